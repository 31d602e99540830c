/*
 * Tables of typed texts, stored bytes and bit strings pin down the conversions declared in date.h.
 * Encoded dates are compared as hex text, so a mismatch prints readable bytes, and two of them are
 * also read back through the EncodedDate accessors.
 */
#include "paf/date.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace paf {
namespace {

// Four two-digit groups and three blanks take 11 characters plus the NUL, so 16 are enough.
std::string Hex(const EncodedDate& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%02X %02X %02X %02X", date.bytes[0],
                date.bytes[1], date.bytes[2], date.bytes[3]);
  return text;
}

// For 12 JAN 1900 the year is 76C in the upper twelve bits, then 1 * 128 + 12 * 4 + 2 = 0B2,
// giving 76 C0 B2. An oversized day is dropped, not masked: 40 gives 82, where its low five bits
// would give day 8 and A2.
TEST(DateTest, EncodeDateText) {
  struct Case {
    const char* text;
    const char* bytes;
  } cases[] = {
      {"12 JAN 1900", "76 C0 B2 00"},
      {"ABT 3 MAR 1850", "73 A1 8D 00"},
      {"BEF 31 DEC 1799", "70 76 7C 00"},
      {"AFT 1 JAN 2000", "7D 00 87 00"},
      {"12 jan 1900", "76 C0 B2 00"},
      {"12 January 1900", "76 C0 B2 00"},
      {"12 JAN 1900/01", "76 C0 B2 00"},
      {"12 SEE NOTE 1900", "76 C6 B2 00"},
      {"12 SEENOTE 1900", "76 C6 B2 00"},
      {"12 1900", "76 C0 32 00"},
      {"12 JAN", "00 00 B2 00"},
      {"40 JAN 1900", "76 C0 82 00"},
      {"12 JAN 5000", "00 00 B2 00"},
      {"ABT BEF 12 JAN 1900", "76 C0 B0 00"},
      {"BEFORE 12 JAN 1900", "76 C0 B0 00"},
      // Texts without a day: the one number is the year, the rest 0.
      {"1900", "76 C0 02 00"},
      {"JAN 1900", "76 C0 82 00"},
      {"ABT 1900", "76 C0 01 00"},
      {"aft 1900/01", "76 C0 03 00"},
      {"JAN 1900  ", "76 C0 82 00"},
      {"SEE NOTE", "00 06 82 00"},
      {"SEENOTE", "00 06 82 00"},
      {"UNKNOWN", "00 00 02 00"},
      {"?", "00 00 02 00"},
      // Numbers too large for their field, or for any integer, give 0 there.
      {"99999 JAN 1900", "76 C0 82 00"},
      {"12 JAN 99999999999999999999999", "00 00 B2 00"},
      {"99999999999999999999999", "00 00 02 00"},
      {"4095", "FF F0 02 00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Hex(EncodeDateText(c.text)), c.bytes) << c.text;
  }
}

// Equality covers the fourth byte too, since operator== compares the whole array.
TEST(DateTest, EncodedTextsMatchTheFieldsTheyName) {
  EncodedDate date = EncodeDateText("ABT 1900");
  EXPECT_EQ(date, EncodedDate::FromFields(1900, 0, 0, kQualifierAbout));
  EXPECT_EQ(date.year(), 1900);
  EXPECT_EQ(date.month(), 0);
  EXPECT_EQ(date.day(), 0);
  EXPECT_EQ(date.qualifier(), kQualifierAbout);
  EncodedDate full = EncodeDateText("BEF 31 DEC 1799");
  EXPECT_EQ(full.year(), 1799);
  EXPECT_EQ(full.month(), 12);
  EXPECT_EQ(full.day(), 31);
  EXPECT_EQ(full.qualifier(), kQualifierBefore);
}

// The year starts at bit 12: 00 10 00 is 4096 and gives year 1, while 00 0F FF is 4095 and gives
// no year.
TEST(DateTest, DateYearText) {
  struct Case {
    EncodedDate date;
    const char* text;
  } cases[] = {
      {EncodedDate{{0x76, 0xC0, 0xB2, 0x00}}, "1900"},
      {EncodedDate{{0x76, 0xC0, 0xB2, 0xFF}}, "1900"},
      {EncodedDate{{0x00, 0x10, 0x00, 0x00}}, "1"},
      {EncodedDate{{0x00, 0x0F, 0xFF, 0xFF}}, ""},
      {EncodedDate{{0xFF, 0xF0, 0x00, 0x00}}, "4095"},
      {EncodedDate{}, ""},
      {EncodeDateText("12 JAN"), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(DateYearText(c.date), c.text);
}

// 178 and 255 stay positive because a short text leaves the sign place clear.
TEST(DateTest, BitsToNumber) {
  struct Case {
    const char* bits;
    std::int16_t value;
  } cases[] = {
      {"", 0},
      {"1", 1},
      {"10110010", 178},
      {"11111111", 255},
      {"0111111111111111", 32767},
      {"1000000000000000", -32768},
      {"1111111111111111", -1},
      {"11000000000000001", -32767},  // longer than 16: the last 16 count
      {"12x1", 9},                    // only "1" sets a bit
  };
  for (const Case& c : cases)
    EXPECT_EQ(BitsToNumber(c.bits), c.value) << c.bits;
}

}  // namespace
}  // namespace paf
