/*
 * Checks the decoders and encoders of individual, marriage and name records, the rules for a
 * name's text and the count in a header. The offset tests decode a ramp, in which a byte's value
 * is its position, so a field taken from the wrong place shows a wrong number. Other tests decode
 * hand-made bytes for sign, short input and text rules, and random bytes go through decode and
 * encode to show that nothing is lost. The tests share only the small builders and run in any
 * order.
 */
#include "paf/records.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace paf {
namespace {

// A record whose byte i holds i: every field then shows where it was taken.
std::string Ramp(std::size_t size) {
  std::string bytes(size, '\0');
  // The bytes differ from one another up to a size of 256; the longest ramp used here is 92.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i);
  return bytes;
}

// The little-endian value of bytes (k, k + 1) of a ramp.
std::int16_t RampValue(int offset) {
  // Offset 2 gives 2 + 256 * 3 = 770. The largest offset used, 90, gives 23386, so the cast stays
  // within 16 bits.
  return static_cast<std::int16_t>(offset + 256 * (offset + 1));
}

TEST(RecordsTest, IndividualFieldsComeFromTheirOffsets) {
  // 92 bytes is a full record: the last field starts at 90 and takes two.
  IndividualRecord r = DecodeIndividual(Ramp(92));
  EXPECT_EQ(r.surnameName, RampValue(0));
  EXPECT_EQ(r.given1Name, RampValue(2));
  EXPECT_EQ(r.given2Name, RampValue(4));
  EXPECT_EQ(r.given3Name, RampValue(6));
  EXPECT_EQ(r.titleName, RampValue(8));
  EXPECT_EQ(r.sex, 10);
  EXPECT_EQ(r.birthDate.bytes, (std::array<std::uint8_t, 4>{11, 12, 13, 14}));
  // The place starts at odd offset 15, right after the date's four bytes: fields are packed, with
  // no padding for alignment.
  EXPECT_EQ(r.birthPlace, (Place{RampValue(15), RampValue(17), RampValue(19),
                                 RampValue(21)}));
  // Each event takes 12 bytes, a 4-byte date and four 2-byte place parts, so they start at 11, 23,
  // 35 and 47. One element at either end is enough to pin these: deathPlace[3] is at 35 + 4 + 3 *
  // 2 = 45.
  EXPECT_EQ(r.christeningDate.bytes[0], 23);
  EXPECT_EQ(r.christeningPlace[0], RampValue(27));
  EXPECT_EQ(r.deathDate.bytes[0], 35);
  EXPECT_EQ(r.deathPlace[3], RampValue(45));
  EXPECT_EQ(r.burialDate.bytes[3], 50);
  EXPECT_EQ(r.burialPlace[0], RampValue(51));
  // Three groups of three bytes and a 16-bit value follow, 5 bytes apart: 59, 64 and 69.
  EXPECT_EQ(r.block1Bytes, (BlockBytes{59, 60, 61}));
  EXPECT_EQ(r.block1Value, RampValue(62));
  EXPECT_EQ(r.block2Bytes, (BlockBytes{64, 65, 66}));
  EXPECT_EQ(r.block2Value, RampValue(67));
  EXPECT_EQ(r.block3Bytes, (BlockBytes{69, 70, 71}));
  EXPECT_EQ(r.block3Value, RampValue(72));
  EXPECT_EQ(r.nextSiblingRin, RampValue(74));
  EXPECT_EQ(r.firstMarriage, RampValue(76));
  EXPECT_EQ(r.parentsMarriage, RampValue(78));
  EXPECT_EQ(r.alternateId[0], 80);
  EXPECT_EQ(r.alternateId[9], 89);
  EXPECT_EQ(r.extraValue, RampValue(90));
}

TEST(RecordsTest, MarriageAndNameFieldsComeFromTheirOffsets) {
  MarriageRecord m = DecodeMarriage(Ramp(28));
  EXPECT_EQ(m.husbandRin, RampValue(0));
  EXPECT_EQ(m.wifeRin, RampValue(2));
  EXPECT_EQ(m.firstChildRin, RampValue(4));
  EXPECT_EQ(m.eventDate, (std::array<std::uint8_t, 4>{6, 7, 8, 9}));
  EXPECT_EQ(m.eventPlace, (Place{RampValue(10), RampValue(12), RampValue(14),
                                 RampValue(16)}));
  EXPECT_EQ(m.blockBytes, (BlockBytes{18, 19, 20}));
  EXPECT_EQ(m.blockValue, RampValue(21));
  EXPECT_EQ(m.husbandNextMarriage, RampValue(23));
  EXPECT_EQ(m.wifeNextMarriage, RampValue(25));
  EXPECT_EQ(m.lastChar, 27);

  // A name record is a 2-byte link, 17 bytes of text (2 to 18) and another link at 19, 21 bytes in
  // all.
  NameRecord n = DecodeNameRecord(Ramp(21));
  EXPECT_EQ(n.beforeName, RampValue(0));
  EXPECT_EQ(n.text[0], 2);
  EXPECT_EQ(n.text[16], 18);
  EXPECT_EQ(n.afterName, RampValue(19));
}

TEST(RecordsTest, SixteenBitFieldsAreSignedLittleEndian) {
  // The low byte comes first: 0x34 + 256 * 0x12 = 4660. The pairs around 0x7FFF and 0x8000 show
  // where the sign turns.
  struct Case {
    char low, high;
    std::int16_t value;
  } cases[] = {{'\x34', '\x12', 4660},
               {'\xFF', '\x7F', 32767},
               {'\x00', '\x80', -32768},
               {'\xFF', '\xFF', -1}};
  for (const Case& c : cases) {
    std::string bytes(92, '\0');
    bytes[74] = c.low;
    bytes[75] = c.high;
    EXPECT_EQ(DecodeIndividual(bytes).nextSiblingRin, c.value);
  }
}

TEST(RecordsTest, ShortInputDecodesAsZeroFilled) {
  // Twelve bytes end one byte into birthDate, so its first byte is kept and the other three read
  // as 0.
  IndividualRecord r = DecodeIndividual(Ramp(12));
  EXPECT_EQ(r.titleName, RampValue(8));
  EXPECT_EQ(r.sex, 10);
  EXPECT_EQ(r.birthDate.bytes, (std::array<std::uint8_t, 4>{11, 0, 0, 0}));
  EXPECT_EQ(r.extraValue, 0);
  EXPECT_EQ(DecodeIndividual(""), IndividualRecord{});
  // Half a field counts too: the low byte is 5 and the absent high byte 0.
  EXPECT_EQ(DecodeMarriage(std::string(1, '\x05')).husbandRin, 5);
  EXPECT_EQ(DecodeNameRecord("").afterName, 0);
}

TEST(RecordsTest, EncodeGivesBackTheExactBytes) {
  // The fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 random(7);
  for (int round = 0; round < 50; ++round) {
    std::string individual(92, '\0'), marriage(28, '\0'), name(21, '\0');
    for (std::string* bytes : {&individual, &marriage, &name}) {
      for (char& c : *bytes) c = static_cast<char>(random());
    }
    // Starting from bytes, not from records, means that leftovers such as what follows a NUL in a
    // name's text must survive as well.
    EXPECT_EQ(EncodeIndividual(DecodeIndividual(individual)), individual);
    EXPECT_EQ(EncodeMarriage(DecodeMarriage(marriage)), marriage);
    EXPECT_EQ(EncodeNameRecord(DecodeNameRecord(name)), name);
  }
}

// A NAME2.DAT record: links 0 unless given, `text` from offset 2.
std::string NameBytes(std::string_view text,
                      std::string_view after = {"\0\0", 2}) {
  std::string bytes(21, '\0');
  // Replaces as many bytes as it puts in, so the record stays 21 long. Text may be up to 17 bytes;
  // a shorter one is followed by NULs.
  bytes.replace(2, text.size(), text);
  bytes.replace(19, 2, after);
  return bytes;
}

TEST(RecordsTest, NameTextRules) {
  using namespace std::string_literals;
  // Text ends at the first NUL or after 17 bytes, then loses its trailing blanks; leading and
  // inner blanks and letter case stay. The s suffix keeps the bytes after a NUL in a literal.
  struct Case {
    std::string record;
    std::string text;
  } cases[] = {
      {NameBytes("Smith"), "Smith"},
      {NameBytes("Smith   "), "Smith"},
      {NameBytes("\0Smith"s), ""},
      {NameBytes("     "), ""},
      {NameBytes("New York"), "New York"},
      {NameBytes("  Lead"), "  Lead"},
      {NameBytes("mcDonald"), "mcDonald"},
      {NameBytes("Abc\0def"s), "Abc"},
      // A text of 17 bytes has no NUL of its own; the link after it is never
      // read as text, whatever it holds.
      {NameBytes("Bartholomew-Smyth"), "Bartholomew-Smyth"},
      {NameBytes("Bartholomew-Smyth", "AB"), "Bartholomew-Smyth"},
      {NameBytes("Bartholomew Smy  ", "A\0"s), "Bartholomew Smy"},
      {"\0\0Smi"s, "Smi"},  // a record cut short
      {""s, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NameTextOf(c.record), c.text) << c.record;
  }
}

TEST(RecordsTest, HeaderCount) {
  // The count is read from the ten bytes after the first, whatever that first byte is. Blanks
  // before the digits are skipped, the first non-digit ends them, and a value too large becomes
  // 2147483647. Of 1234567890123 only the first ten digits lie in the field.
  struct Case {
    std::string header;
    std::int32_t count;
  } cases[] = {
      {"x      1234", 1234},
      {"x1234      ", 1234},
      {"x          ", 0},
      {"x12a4      ", 12},
      {"x   -5     ", 0},
      {"x1234567890123", 1234567890},
      {"x9999999999", 2147483647},
      {"x 12", 12},
      {"", 0},
      {"9      1234", 1234},
      {std::string("x\0\0\0\0\0\0\0\0\0\0", 11), 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseHeaderCount(c.header), c.count) << c.header;
  }
  for (std::int32_t count : {0, 7, 32767}) {
    std::string header = EncodeHeader(count, 92);
    EXPECT_EQ(header.size(), 92u);
    EXPECT_EQ(ParseHeaderCount(header), count);
  }
}

}  // namespace
}  // namespace paf
