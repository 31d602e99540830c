/*
 * Pins the documents' kinship words to exact strings, then sets them against the text report's.
 * The first two tests are tables of places with the phrases expected there, covering plural
 * titles, counts and single relatives by sex. The last one walks a square of distances and
 * compares the two separate word builders once hyphens, blanks and case are put aside. A wrong
 * degree, removal or branch in either can thus show even at a place the tables do not list.
 */
#include "report/walk/document_words.h"

#include <gtest/gtest.h>

#include <string>

#include "report/walk/labels.h"

namespace report {
namespace {

// One section with its plural title and its count line for a single relative; the place is written
// as up, down, half.
struct TitleCase {
  SectionPlace place;
  const char* title;
  const char* one;  // the count of one
};

// Every kind of section at its first places and deep in its pattern, where
// the text report's table has its house spellings.
TEST(DocumentWordsTest, SectionTitlesAndCountsOfOne) {
  // The deep rows aim at the seams of the number words: 14 generations give the ordinal 12, 32 and
  // 42 the round tens 30 and 40, 45 a hyphenated 43, and 113 the digits "111th", where the last
  // digit alone would suggest "st".
  const TitleCase cases[] = {
      {{0, 1, false}, "Children", "1 Child"},
      {{0, 2, false}, "Grandchildren", "1 Grandchild"},
      {{0, 3, false}, "Great-Grandchildren", "1 Great-Grandchild"},
      {{0, 14, false},
       "Twelfth Great-Grandchildren",
       "1 Twelfth Great-Grandchild"},
      {{1, 0, false}, "Parents", "1 Parent"},
      {{2, 0, false}, "Grandparents", "1 Grandparent"},
      {{4, 0, false},
       "Second Great-Grandparents",
       "1 Second Great-Grandparent"},
      {{21, 0, false},
       "Nineteenth Great-Grandparents",
       "1 Nineteenth Great-Grandparent"},
      {{32, 0, false},
       "Thirtieth Great-Grandparents",
       "1 Thirtieth Great-Grandparent"},
      {{42, 0, false},
       "Fortieth Great-Grandparents",
       "1 Fortieth Great-Grandparent"},
      {{45, 0, false},
       "Forty-Third Great-Grandparents",
       "1 Forty-Third Great-Grandparent"},
      {{113, 0, false},
       "111th Great-Grandparents",
       "1 111th Great-Grandparent"},
      {{1, 1, false}, "Siblings", "1 Sibling"},
      {{1, 1, true}, "Half Siblings", "1 Half Sibling"},
      {{2, 1, false}, "Aunts and Uncles", "1 Aunt or Uncle"},
      {{3, 1, false},
       "Grandaunts and Granduncles",
       "1 Grandaunt or Granduncle"},
      {{4, 1, false},
       "Great-Grandaunts and Great-Granduncles",
       "1 Great-Grandaunt or Great-Granduncle"},
      {{1, 2, false}, "Nieces and Nephews", "1 Niece or Nephew"},
      {{1, 3, false},
       "Grandnieces and Grandnephews",
       "1 Grandniece or Grandnephew"},
      {{2, 2, false}, "First Cousins", "1 First Cousin"},
      {{2, 2, true}, "Half First Cousins", "1 Half First Cousin"},
      {{3, 2, false},
       "First Cousins Once Removed",
       "1 First Cousin Once Removed"},
      {{2, 4, false},
       "First Cousins Twice Removed",
       "1 First Cousin Twice Removed"},
      {{21, 2, false},
       "First Cousins Nineteen Times Removed",
       "1 First Cousin Nineteen Times Removed"},
      {{13, 13, false}, "Twelfth Cousins", "1 Twelfth Cousin"},
      {{40, 4, false},
       "Third Cousins Thirty-Six Times Removed",
       "1 Third Cousin Thirty-Six Times Removed"},
      {{150, 2, false},
       "First Cousins 148 Times Removed",
       "1 First Cousin 148 Times Removed"},
  };
  for (const TitleCase& c : cases) {
    // Names the row in a failure message, since all rows share the same three checks.
    SCOPED_TRACE(c.title);
    EXPECT_EQ(DocumentSectionTitle(c.place), c.title);
    // A count of one goes through DocumentRelativeWords with no sex given, so this also checks the
    // "Aunt or Uncle" forms.
    EXPECT_EQ(DocumentCount(1, c.place), c.one);
    // Any count but 1 must be the number followed by the plural title unchanged.
    EXPECT_EQ(DocumentCount(4, c.place), std::string("4 ") + c.title);
  }
}

// Distances here run from the starting person up to the common ancestor, then down to the
// relative: {3, 2} is a first cousin once removed, as min(3, 2) - 1 = 1 and 3 - 2 = 1.
TEST(DocumentWordsTest, OneRelativeBySex) {
  struct Case {
    int up;
    int down;
    char sex;
    bool half;
    const char* words;
  } const cases[] = {
      {0, 0, 'M', false, "Self"},
      {0, 1, 'F', false, "Daughter"},
      {0, 3, 'F', false, "Great-Granddaughter"},
      {0, 2, 'M', false, "Grandson"},
      {3, 0, 'M', false, "Great-Grandfather"},
      {1, 0, '\0', false, "Parent"},
      {1, 1, 'M', true, "Half Brother"},
      {2, 1, 'F', false, "Aunt"},
      {3, 1, 'M', false, "Granduncle"},
      {1, 4, 'F', false, "Great-Grandniece"},
      {3, 2, 'F', false, "First Cousin Once Removed"},
      {3, 3, 'M', true, "Half Second Cousin"},
      // A direct line has no half.
      {2, 0, 'F', true, "Grandmother"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DocumentRelativeWords(c.up, c.down, c.sex, c.half), c.words);
  }
  // The lower-casing must reach the letter after the hyphen as well as the first one.
  EXPECT_EQ(InSentence(DocumentRelativeWords(0, 3, 'F', false)),
            "great-granddaughter");
  EXPECT_EQ(InSentence("First Cousin Nineteen Times Removed"),
            "first cousin nineteen times removed");
}

// The two tables name the same places: wherever the text report's words
// are spelled as a reader expects, the documents' are the same words with
// the hyphens and the lower case of compound nouns alone.
TEST(DocumentWordsTest, NamesTheTextReportsPlaces) {
  // Going to 60 both ways passes each kind of relative, the ordinals and removals above twenty,
  // and the round tens.
  for (int up = 0; up <= 60; ++up) {
    for (int down = 0; down <= 60; ++down) {
      const std::string text = RelativeWords(up, down, 'M', false);
      std::string loose;
      for (char c : DocumentRelativeWords(up, down, 'M', false)) {
        // The tables separate words differently: "Great GrandFather" in one is "Great-Grandfather"
        // in the other. Without hyphens and blanks both leave the same letters, apart from case.
        if (c != '-' && c != ' ') loose += c;
      }
      std::string textLoose;
      for (char c : text) {
        if (c != '-' && c != ' ') textLoose += c;
      }
      // These fragments mark the text report's own spellings, which the documents write otherwise,
      // so such places cannot match letter for letter. "Ninteen" catches both the ordinal and the
      // cardinal.
      if (text.find("Twelvth") != std::string::npos ||
          text.find("Ninteen") != std::string::npos ||
          text.find("Thirtith") != std::string::npos ||
          text.find("Fortith") != std::string::npos) {
        continue;
      }
      // InSentence serves here only to level the case of the two strings.
      EXPECT_EQ(InSentence(loose), InSentence(textLoose))
          << up << "," << down << ": " << text;
    }
  }
}

}  // namespace
}  // namespace report
