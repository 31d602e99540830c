/*
 * Checks the report's wording as exact strings, from the number words up to the titles,
 * relationship codes and count lines. The word functions come first because their spellings recur
 * in the titles: the table's "Twelvth" shows up again in the ancestor title for generation 14.
 * Titles and codes are then checked side by side for the same generation, since the two number
 * generations differently. Odd spellings and plurals are expected values here, so correcting one
 * in the word tables makes these tests fail.
 */
#include "report/walk/labels.h"

#include <gtest/gtest.h>

namespace report {
namespace {

TEST(WordTablesTest, KeepTheHouseSpellings) {
  EXPECT_EQ(OrdinalWords(0), "");
  EXPECT_EQ(OrdinalWords(12), "Twelvth");
  EXPECT_EQ(OrdinalWords(19), "Ninteenth");
  EXPECT_EQ(OrdinalWords(21), "Twenty-First");
  EXPECT_EQ(OrdinalWords(30), "Thirtieth");
  EXPECT_EQ(OrdinalWords(79), "Seventy-Ninth");
  EXPECT_EQ(OrdinalWords(80), "Eightieth");

  EXPECT_EQ(GenerationWords(0), "");
  EXPECT_EQ(GenerationWords(1), "");
  EXPECT_EQ(GenerationWords(2), "Grand");
  EXPECT_EQ(GenerationWords(3), "Great Grand");
  EXPECT_EQ(GenerationWords(4), "Second Great Grand");
  EXPECT_EQ(GenerationWords(14), "Twelvth Great Grand");
  EXPECT_EQ(GenerationWords(21), "Ninteenth Great Grand");
  EXPECT_EQ(GenerationWords(22), "Twentieth Great Grand");
  EXPECT_EQ(GenerationWords(31), "Twenty-Ninth Great Grand");
  // The generation prefix departs from the ordinal words here: OrdinalWords(30) is "Thirtieth",
  // yet generation 32, whose ordinal is also 30, expects "Thirtith". The neighbours 31 and 33
  // follow the ordinals, so the exception must stay confined to its own value.
  EXPECT_EQ(GenerationWords(32), "Thirtith Great Grand");
  EXPECT_EQ(GenerationWords(33), "Thirty-First Great Grand");
  EXPECT_EQ(GenerationWords(42), "Fortith Great Grand");
  EXPECT_EQ(GenerationWords(51), "Forty-Ninth Great Grand");

  EXPECT_EQ(RemovalWords(0), "");
  EXPECT_EQ(RemovalWords(1), "Once");
  EXPECT_EQ(RemovalWords(2), "Twice");
  EXPECT_EQ(RemovalWords(3), "Three Times");
  EXPECT_EQ(RemovalWords(19), "Ninteen Times");
  EXPECT_EQ(RemovalWords(20), "Twenty Times");
}

// Deep royal and noble lines run far past the tables; every title still
// names its generation.
TEST(WordTablesTest, ExtendPastTheTablesByTheirOwnPattern) {
  EXPECT_EQ(OrdinalWords(81), "Eighty-First");
  EXPECT_EQ(OrdinalWords(90), "Ninetieth");
  EXPECT_EQ(OrdinalWords(99), "Ninety-Ninth");
  EXPECT_EQ(OrdinalWords(100), "100th");
  EXPECT_EQ(OrdinalWords(101), "101st");
  EXPECT_EQ(OrdinalWords(102), "102nd");
  EXPECT_EQ(OrdinalWords(103), "103rd");
  // The suffix goes by the last two digits before the last one: 111, 112 and 113 take "th",
  // although 101, 102 and 103 take "st", "nd" and "rd". At 121 the last digit decides again.
  EXPECT_EQ(OrdinalWords(111), "111th");
  EXPECT_EQ(OrdinalWords(112), "112th");
  EXPECT_EQ(OrdinalWords(113), "113th");
  EXPECT_EQ(OrdinalWords(121), "121st");

  EXPECT_EQ(GenerationWords(52), "Fiftieth Great Grand");
  EXPECT_EQ(GenerationWords(53), "Fifty-First Great Grand");
  EXPECT_EQ(GenerationWords(83), "Eighty-First Great Grand");
  // The switch to digits follows the ordinal, not the generation: 102 - 2 = 100 is the first
  // prefix written with digits.
  EXPECT_EQ(GenerationWords(102), "100th Great Grand");
  EXPECT_EQ(AncestorTitle(60), "Fifty-Eighth Great GrandParents");

  EXPECT_EQ(RemovalWords(21), "Twenty-One Times");
  EXPECT_EQ(RemovalWords(30), "Thirty Times");
  EXPECT_EQ(RemovalWords(99), "Ninety-Nine Times");
  EXPECT_EQ(RemovalWords(100), "100 Times");
  EXPECT_EQ(RemovalWords(128), "128 Times");
}

// One row per pair of g and v, with the title and code expected for it. From g = 2 on, the rows
// follow one rule: the cousin degree is the smaller of g - 1 and v, and the removal is the
// distance between those two. For g = 4, v = 2 that is degree 2 and removal 1, "Second Cousins
// Once Removed".
struct CollateralCase {
  int g;
  int v;
  const char* title;
  const char* code;
};

TEST(CollateralLabelsTest, TitleAndCodeAcrossGenerationsAndLevels) {
  // Rows (2, 2) and (3, 1) share a title and a code, because the words don't tell which side is
  // further from the common ancestor. For nieces and nephews the number in the code is v itself,
  // while the title counts v - 2: level 4 is "Second Great Grand" but " - 4ggn".
  const CollateralCase cases[] = {
      {1, 1, "Nieces and Nephews", " - n"},
      {1, 2, "Grand Nieces and Nephews", " - gn"},
      {1, 3, "Great Grand Nieces and Nephews", " - ggn"},
      {1, 4, "Second Great Grand Nieces and Nephews", " - 4ggn"},
      {2, 1, "First Cousins", " - 1c"},
      {2, 2, "First Cousins Once Removed", " - 1c1r"},
      {2, 3, "First Cousins Twice Removed", " - 1c2r"},
      {3, 1, "First Cousins Once Removed", " - 1c1r"},
      {3, 2, "Second Cousins", " - 2c"},
      {3, 3, "Second Cousins Once Removed", " - 2c1r"},
      {4, 1, "First Cousins Twice Removed", " - 1c2r"},
      {4, 2, "Second Cousins Once Removed", " - 2c1r"},
      {4, 3, "Third Cousins", " - 3c"},
      {4, 4, "Third Cousins Once Removed", " - 3c1r"},
      {25, 1, "First Cousins Twenty-Three Times Removed", " - 1c23r"},
      {2, 30, "First Cousins Twenty-Nine Times Removed", " - 1c29r"},
      {90, 90, "Eighty-Ninth Cousins Once Removed", " - 89c1r"},
  };
  for (const auto& c : cases) {
    // Names the row in a failure message, as the expectations let the loop run on after a
    // mismatch.
    SCOPED_TRACE("g=" + std::to_string(c.g) + " v=" + std::to_string(c.v));
    EXPECT_EQ(CollateralTitle(c.g, c.v), c.title);
    EXPECT_EQ(CollateralCode(c.g, c.v), c.code);
  }
}

// The expected words for one generation g in both directions, along with the siblings, aunts and
// uncles found there.
struct LineCase {
  int g;
  const char* descendants;
  const char* descendantCode;
  const char* ancestors;
  const char* fatherCode;
  const char* motherCode;
  const char* siblingStep;
  const char* maleCode;
  const char* femaleCode;
};

TEST(DirectLineLabelsTest, TitlesAndCodesByGeneration) {
  // Numbers in the codes start at generation 4, where descendants carry g and the other codes g -
  // 2: " - 4ggc" beside " - 2ggf" and " - 2gu". The aunt and uncle titles lag one generation
  // behind the ancestors, so g = 14 gives "Twelvth" for grandparents but "Eleventh" for aunts. At
  // g = 2 their prefix is empty and the title keeps a leading blank.
  const LineCase cases[] = {
      {1, "Children", " - c", "Parents", " - f", " - m", "Siblings", " - b",
       " - s"},
      {2, "GrandChildren", " - gc", "GrandParents", " - gf", " - gm",
       " Aunts and Uncles", " - u", " - a"},
      {3, "Great GrandChildren", " - ggc", "Great GrandParents", " - ggf",
       " - ggm", "Grand Aunts and Uncles", " - gu", " - ga"},
      {4, "Second Great GrandChildren", " - 4ggc", "Second Great GrandParents",
       " - 2ggf", " - 2ggm", "Great Grand Aunts and Uncles", " - 2gu",
       " - 2ga"},
      {14, "Twelvth Great GrandChildren", " - 14ggc",
       "Twelvth Great GrandParents", " - 12ggf", " - 12ggm",
       "Eleventh Great Grand Aunts and Uncles", " - 12gu", " - 12ga"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("g=" + std::to_string(c.g));
    EXPECT_EQ(DescendantTitle(c.g), c.descendants);
    EXPECT_EQ(DescendantCode(c.g), c.descendantCode);
    EXPECT_EQ(AncestorTitle(c.g), c.ancestors);
    EXPECT_EQ(FatherCode(c.g), c.fatherCode);
    EXPECT_EQ(MotherCode(c.g), c.motherCode);
    EXPECT_EQ(SiblingStepTitle(c.g), c.siblingStep);
    EXPECT_EQ(SiblingStepCode(c.g, 'M'), c.maleCode);
    EXPECT_EQ(SiblingStepCode(c.g, 'F'), c.femaleCode);
  }
  // Any sex other than "M" counts as female.
  EXPECT_EQ(SiblingStepCode(1, '\0'), " - s");
}

TEST(CountLineTest, OneBlankBeforeTheTitleAndNoSingular) {
  EXPECT_EQ(CountLine(1, "Parents", SectionKind::kOrdinary),
            "There are 1 Parents");
  EXPECT_EQ(CountLine(14, "Second Cousins", SectionKind::kOrdinary),
            "There are 14 Second Cousins");
  // This title has no leading blank, so the count line has to supply one even for the sibling
  // step.
  EXPECT_EQ(CountLine(4, "Siblings", SectionKind::kSiblingStep),
            "There are 4 Siblings");
  // Here the title brings its own blank, and adding another would leave two after the number.
  EXPECT_EQ(CountLine(3, " Aunts and Uncles", SectionKind::kSiblingStep),
            "There are 3 Aunts and Uncles");
}

}  // namespace
}  // namespace report
