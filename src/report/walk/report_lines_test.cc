#include "report/walk/report_lines.h"

#include <gtest/gtest.h>

#include <utility>

namespace report {
namespace {

paf::EncodedDate Year(int year) {
  return paf::EncodedDate::FromFields(year, 3, 4, 2);
}

TEST(DisplayNameTest, GivenNamesThenSurnameInCapitalsThenTitle) {
  EXPECT_EQ(DisplayName({"Smith", "John", "William", "", "Jr"}),
            "John William SMITH Jr");
  EXPECT_EQ(DisplayName({"Jones", "", "Mary", "", std::nullopt}),
            "________________ Mary JONES");
  EXPECT_EQ(DisplayName({"McDonald", "Al", "B", "C", std::nullopt}),
            "Al B C MCDONALD");
  // A title number whose text is empty adds a blank that is taken off again.
  EXPECT_EQ(DisplayName({"Smith", "Ann", "", "", ""}), "Ann SMITH");
}

// Both name forms added in place give what the whole-text forms give, and
// neither eats into text already on the line (the trailing-blank trim stops
// at the start of the name).
TEST(IndexNameTest, AppendedFormsKeepTheTextAlreadyOnTheLine) {
  const paf::NameTexts cases[] = {
      {"Smith", "John", "William", "", "Jr"},
      {"mcDonald", "", "Mary", "Ann", std::nullopt},
      {"", "", "", "", std::nullopt},
      {"Lee", "Al", "", "", ""},
      {"\x9A"
       "berg",
       "j\xF6n", "", "B", "Sr."},
  };
  for (const paf::NameTexts& names : cases) {
    std::string line = "x  ";
    AppendIndexName(ViewsOf(names), &line);
    EXPECT_EQ(line, "x  " + paf::FormatIndexName(names));
    line = "  ";
    AppendDisplayName(ViewsOf(names), &line);
    EXPECT_EQ(line, "  " + DisplayName(names));
  }
}

TEST(YearsTextTest, BirthOrChristeningThenDeathOrBurial) {
  struct Case {
    int birth, christening, death, burial;
    const char* expected;
  };
  const Case cases[] = {
      {0, 0, 0, 0, ""},
      {1820, 0, 1881, 0, " (1820-1881)"},
      {1850, 0, 0, 0, " (1850-)"},
      {0, 0, 1900, 0, " (1900)"},
      {0, 1851, 0, 1902, " (1851-1902)"},
      {1850, 1851, 1900, 1902, " (1850-1900)"},
  };
  for (const auto& c : cases) {
    paf::IndividualRecord record;
    if (c.birth) record.birthDate = Year(c.birth);
    if (c.christening) record.christeningDate = Year(c.christening);
    if (c.death) record.deathDate = Year(c.death);
    if (c.burial) record.burialDate = Year(c.burial);
    EXPECT_EQ(YearsText(record), c.expected);
  }
}

TEST(RelativeLineTextTest, RinRightAlignedInSixPlaces) {
  EXPECT_EQ(RelativeLineText(12, "John SMITH"), "    12.  John SMITH");
  EXPECT_EQ(RelativeLineText(32767, "A B"), " 32767.  A B");
}

// Six places hold every PAF RIN; a larger source's largest RIN sets the
// field for the whole report.
TEST(RelativeLineTextTest, RinFieldWidensToTheLargestRin) {
  const std::pair<std::int32_t, int> widths[] = {
      {0, 6},       {1, 6},        {32767, 6},      {999999, 6},
      {1000000, 7}, {12345678, 8}, {2147483647, 10}};
  for (const auto& [largest, width] : widths) {
    EXPECT_EQ(RinFieldWidth(largest), width) << largest;
  }
  EXPECT_EQ(RelativeLineText(12, "A B", 7), "     12.  A B");
  EXPECT_EQ(RelativeLineText(1000000, "A B", 7), "1000000.  A B");
}

TEST(CentreTitleTest, CentresOnEightyColumns) {
  EXPECT_EQ(CentreTitle("Parents"), std::string(36, ' ') + "Parents");
  EXPECT_EQ(CentreTitle(" Aunts and Uncles"),
            std::string(31, ' ') + " Aunts and Uncles");
  EXPECT_EQ(CentreTitle("X"), "X");
}

TEST(ReportHeadingTest, NameAndDateCentredUnlessEightyOrLonger) {
  EXPECT_EQ(ReportHeading("John SMITH", {2026, 3, 7}),
            std::string(22, ' ') + "Relatives of John SMITH  03-07-2026");
  std::string longName(55, 'N');  // 13 + 55 + 2 + 10 = 80 characters
  EXPECT_EQ(ReportHeading(longName, {2026, 12, 22}),
            "Relatives of " + longName + "  12-22-2026");
  // A GEDCOM name is centred by the columns its letters take: Zofia ŻÓŁĆ
  // is ten columns in 14 bytes (as John SMITH's ten), 山田 太郎 nine
  // columns in 13 bytes.
  EXPECT_EQ(ReportHeading("Zofia \xC5\xBB\xC3\x93\xC5\x81\xC4\x86",
                          {2026, 3, 7}, TextEncoding::kUtf8),
            std::string(22, ' ') +
                "Relatives of Zofia \xC5\xBB\xC3\x93\xC5\x81\xC4\x86  "
                "03-07-2026");
  EXPECT_EQ(ReportHeading("\xE5\xB1\xB1\xE7\x94\xB0 "
                          "\xE5\xA4\xAA\xE9\x83\x8E",
                          {2026, 3, 7}, TextEncoding::kUtf8),
            std::string(23, ' ') +
                "Relatives of \xE5\xB1\xB1\xE7\x94\xB0 "
                "\xE5\xA4\xAA\xE9\x83\x8E  03-07-2026");
}

}  // namespace
}  // namespace report
