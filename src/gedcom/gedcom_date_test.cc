#include "gedcom/gedcom_date.h"

#include <gtest/gtest.h>

#include <string>

#include "paf/date.h"

namespace gedcom {
namespace {

TEST(GedcomDateTest, StoredForms) {
  struct Case {
    const char* value;
    const char* stored;  // as FormatStoredDate writes it; "-" = no date
  } cases[] = {
      {"12 JAN 1900", "12 JAN 1900"},
      {"12 Jan 1900", "12 JAN 1900"},
      {"1900", "1900"},
      {"JAN 1900", "JAN 1900"},
      {"ABT 1900", "ABT 1900"},
      {"EST 3 MAR 1850", "ABT 3 MAR 1850"},
      {"CAL 1850", "ABT 1850"},
      {"BEF 31 DEC 1799", "BEF 31 DEC 1799"},
      {"AFT 2000", "AFT 2000"},
      {"BET MAY 1979 AND AUG 1979", "MAY 1979"},
      {"BET 5 APR 1712/13 AND 28 SEP 1714/15", "5 APR 1713"},
      {"FROM 31 DEC 1997 TO 2 JAN 1998", "31 DEC 1997"},
      {"FROM 31 DEC 1997", "31 DEC 1997"},
      {"TO 31 DEC 1997", "31 DEC 1997"},
      {"INT 31 DEC 1997 (a test)", "31 DEC 1997"},
      // A dual year is the later year, as the year is counted today.
      {"27 OCT 1699/00", "27 OCT 1700"},
      {"11 FEB 1731/32", "11 FEB 1732"},
      {"1648/49", "1649"},
      {"ABT 1648/9", "ABT 1649"},
      {"1731/1732", "1732"},
      {"1731/x", "-"},
      {"@#DJULIAN@ 5 MAY 1700", "5 MAY 1700"},
      {"ABT @#DGREGORIAN@ 1700", "ABT 1700"},
      // The calendar words of GEDCOM 7, in front of each date of a range.
      {"JULIAN 1 JAN 1700", "1 JAN 1700"},
      {"GREGORIAN 1850", "1850"},
      {"ABT JULIAN 1700", "ABT 1700"},
      {"BET JULIAN 1700 AND 1710", "1700"},
      {"FROM GREGORIAN 3 MAR 1850 TO JULIAN 1860", "3 MAR 1850"},
      {"TO julian 1860", "1860"},
      {"INT JULIAN 1700 (_a phrase)", "1700"},
      {"HEBREW 2 TVT 5758", "-"},
      {"FRENCH_R 5 VEND 10", "-"},
      {"_MAYA 1 2 3", "-"},
      {"9 SEPTEMBER 1812", "9 SEP 1812"},
      {"12 JAN 5000", "12 JAN"},
      {"(about the time of the flood)", "-"},
      {"@#DFRENCH R@ 5 VEND 0010", "-"},
      {"@#DHEBREW@ 2 TVT 5758", "-"},
      {"5 AUG 1100 B.C.", "-"},
      {"WILL PROVED 19 MAY 1725", "-"},
      {"32 JAN 1900", "-"},
      {"", "-"},
      {"@#DJULIAN", "-"},
  };
  for (const Case& c : cases) {
    std::optional<paf::EncodedDate> date = ParseGedcomDate(c.value);
    EXPECT_EQ(date ? FormatStoredDate(*date) : std::string("-"), c.stored)
        << c.value;
  }
}

// A year past what a stored date holds is stored as no year, and told.
TEST(GedcomDateTest, AYearPastTheLargestIsToldWhenLeftOut) {
  const struct {
    const char* value;
    int leftOut;
  } kCases[] = {
      {"12 JAN 5000", 5000},
      {"4096", 4096},
      {"ABT 9999", 9999},
      {"BET 4100 AND 4200", 4100},
      {"1999/5001", 5001},
      {"4095", 0},
      {"12 JAN 1900", 0},
      {"not a date 5000", 0},
      // Five digits are a year too: one past what any date holds.
      {"12 JAN 10000", 10000},
      {"FROM 123456 TO 7", 123456},
  };
  for (const auto& c : kCases) {
    int leftOut = -1;
    ParseGedcomDate(c.value, &leftOut);
    EXPECT_EQ(leftOut, c.leftOut) << c.value;
  }
}

// The usual forms are read at once: each must read as its words do when
// they are set apart by tabs and one ends the text, which only the full
// reading takes.
TEST(GedcomDateTest, UsualFormsReadAsTheirWords) {
  for (const char* value : {"1850",
                            "0",
                            "9999",
                            "4096",
                            "JUN 1850",
                            "12 JUN 1850",
                            "0 JUN 1850",
                            "31 DEC 1799",
                            "32 JUN 1850",
                            "123 JUN 1850",
                            "012 JUN 1850",
                            "12 JUX 1850",
                            "12 JUNE 1850",
                            "JUN 18500",
                            "12 JUN 1850/51",
                            "JULIAN 12 JUN 1850",
                            "ABT 1850",
                            "EST 3 MAR 1850",
                            "CAL JAN 2",
                            "BEF 31 DEC 1799",
                            "AFT 2000",
                            "ABT",
                            "ABT ABT 1850",
                            "INT 1850",
                            "TO 1850",
                            "1850 1851",
                            "12 JUN 1850 X",
                            "1 2 3 4",
                            "ABT 1 JAN 1850 X",
                            "ABT JUN 1850",
                            "BEF 1 JAN 1850",
                            "A JUN 1850",
                            "A12 JUN 1850",
                            "XABT 12 JUN 1850",
                            "ABT 123 JUN 1850",
                            "JUN1850",
                            "1 JUN  1850",
                            "ABT  1850",
                            "JUN",
                            "12 JUN"}) {
    std::string apart(value);
    for (char& c : apart) c = c == ' ' ? '\t' : c;
    apart += '\t';
    EXPECT_EQ(ParseGedcomDate(value), ParseGedcomDate(apart)) << value;
  }
}

// The search encodes what the user types; a stored date must compare equal
// to the same date typed in.
TEST(GedcomDateTest, StoredDatesMatchTypedSearchDates) {
  for (const char* text :
       {"12 JAN 1900", "ABT 1900", "JAN 1900", "1900", "BEF 31 DEC 1799",
        "AFT 1 JAN 2000", "ABT 3 MAR 1850"}) {
    // The encoded dates are compared, not their texts: "1900" must leave month and day 0 on both
    // sides.
    EXPECT_EQ(ParseGedcomDate(text), paf::EncodeDateText(text)) << text;
  }
}

}  // namespace
}  // namespace gedcom
