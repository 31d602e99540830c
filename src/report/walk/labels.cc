/*
 * Makes the text report's kinship titles, single-relative words and short codes from generation
 * distances. Number words feed GenerationWords and RemovalWords, which the titles build on;
 * RelativeWords and RelativeCode then choose the right builder for a pair of up and down
 * distances. The collateral functions take g, the steps up, and v, which is one less than the
 * steps down, so callers pass down - 1. All but RoleOf, which reads the family model, work from
 * their arguments and the constant tables alone.
 */
#include "report/walk/labels.h"

#include <array>
#include <cstdlib>
#include <string>

namespace report {
namespace {

// These strings are printed as they stand, so a changed letter changes the report. Entry 0 keeps
// each number at its own index.
constexpr std::array<std::string_view, 21> kOrdinals = {
    "",          "First",     "Second",      "Third",      "Fourth",
    "Fifth",     "Sixth",     "Seventh",     "Eighth",     "Ninth",
    "Tenth",     "Eleventh",  "Twelvth",     "Thirteenth", "Fourteenth",
    "Fifteenth", "Sixteenth", "Seventeenth", "Eighteenth", "Ninteenth",
    "Twentieth"};

// Index t / 10 for t = 20 .. 90.
constexpr std::array<std::string_view, 10> kTensOrdinals = {
    "",         "",         "Twentieth",  "Thirtieth", "Fortieth",
    "Fiftieth", "Sixtieth", "Seventieth", "Eightieth", "Ninetieth"};
// The hyphen is part of the entry here, whereas RemovalWords adds its own to kTensCardinals.
constexpr std::array<std::string_view, 10> kTensPrefixes = {
    "",       "",       "Twenty-",  "Thirty-", "Forty-",
    "Fifty-", "Sixty-", "Seventy-", "Eighty-", "Ninety-"};

constexpr std::array<std::string_view, 21> kCardinals = {
    "",         "One",      "Two",      "Three",   "Four",    "Five",
    "Six",      "Seven",    "Eight",    "Nine",    "Ten",     "Eleven",
    "Twelve",   "Thirteen", "Fourteen", "Fifteen", "Sixteen", "Seventeen",
    "Eighteen", "Ninteen",  "Twenty"};
constexpr std::array<std::string_view, 10> kTensCardinals = {
    "",      "",      "Twenty",  "Thirty", "Forty",
    "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};

std::string DigitsWithSuffix(int n) {
  std::string text = std::to_string(n);
  int lastTwo = n % 100;
  int last = n % 10;
  // 11, 12 and 13 take "th" in every hundred, so this comes before the tests of the last digit:
  // 112 is "112th", 122 "122nd".
  if (lastTwo >= 11 && lastTwo <= 13) return text + "th";
  if (last == 1) return text + "st";
  if (last == 2) return text + "nd";
  if (last == 3) return text + "rd";
  return text + "th";
}

// A number written in decimal with no blanks and no sign, as the codes want.
std::string N(int n) { return std::to_string(n); }

// From the fourth generation on the number counts the greats, g - 2: g 4 with 'f' gives " - 2ggf".
std::string ParentCode(int g, char letter) {
  if (g <= 1) return std::string(" - ") + letter;
  if (g == 2) return std::string(" - g") + letter;
  if (g == 3) return std::string(" - gg") + letter;
  return " - " + N(g - 2) + "gg" + letter;
}

}  // namespace

std::string OrdinalWords(int n) {
  // Guards the table index against negative numbers as well as giving 0 no words.
  if (n <= 0) return "";
  if (n <= 20) return std::string(kOrdinals[n]);
  if (n < 100) {
    int tens = n / 10;
    int units = n % 10;
    if (units == 0) return std::string(kTensOrdinals[tens]);
    return std::string(kTensPrefixes[tens]) + std::string(kOrdinals[units]);
  }
  return DigitsWithSuffix(n);
}

std::string GenerationWords(int n) {
  if (n <= 1) return "";
  if (n == 2) return "Grand";
  if (n == 3) return "Great Grand";
  // The two spellings that have always stood in the generation table.
  if (n == 32) return "Thirtith Great Grand";
  if (n == 42) return "Fortith Great Grand";
  // The two cases above must come first, because OrdinalWords spells 30 and 40 differently.
  // Elsewhere the ordinal is n less two: 4 gives "Second Great Grand".
  return OrdinalWords(n - 2) + " Great Grand";
}

std::string RemovalWords(int n) {
  if (n <= 0) return "";
  if (n == 1) return "Once";
  if (n == 2) return "Twice";
  if (n <= 20) return std::string(kCardinals[n]) + " Times";
  if (n < 100) {
    std::string words(kTensCardinals[n / 10]);
    if (n % 10 != 0) words += "-" + std::string(kCardinals[n % 10]);
    return words + " Times";
  }
  return N(n) + " Times";
}

// No blank is added between prefix and noun, so generation 2 is "GrandChildren".
std::string DescendantTitle(int g) { return GenerationWords(g) + "Children"; }

std::string AncestorTitle(int g) { return GenerationWords(g) + "Parents"; }

std::string SiblingStepTitle(int g) {
  if (g <= 1) return "Siblings";
  // For g 2 the prefix is empty and the title begins with a blank, " Aunts and Uncles"; CountLine
  // allows for it.
  return GenerationWords(g - 1) + " Aunts and Uncles";
}

std::string CollateralTitle(int g, int v) {
  if (g <= 1) {
    if (v <= 1) return "Nieces and Nephews";
    return GenerationWords(v) + " " + "Nieces and Nephews";
  }
  // d is how many more steps lie above than below. With g 3 and v 1 it is 1, giving "First Cousins
  // Once Removed".
  int d = g - v - 1;
  if (d > 0)
    return OrdinalWords(v) + " Cousins " + RemovalWords(d) + " Removed";
  if (d == 0) return OrdinalWords(v) + " Cousins";
  // Here the line down is the longer, so the degree comes from g - 1 and d changes sign: g 2 and v
  // 3 give d = -2, "First Cousins Twice Removed".
  return OrdinalWords(g - 1) + " Cousins " + RemovalWords(-d) + " Removed";
}

std::string CountLine(int count, std::string_view title, SectionKind kind) {
  std::string line = "There are " + N(count);
  // The title's own leading blank serves as the separator, so that only one blank follows the
  // number.
  if (kind == SectionKind::kSiblingStep && !title.empty() && title[0] == ' ') {
    return line + std::string(title);
  }
  return line + " " + std::string(title);
}

std::string DescendantCode(int g) {
  if (g <= 1) return " - c";
  if (g == 2) return " - gc";
  if (g == 3) return " - ggc";
  return " - " + N(g) + "ggc";
}

std::string FatherCode(int g) { return ParentCode(g, 'f'); }

std::string MotherCode(int g) { return ParentCode(g, 'm'); }

std::string SiblingStepCode(int g, char sex) {
  // Any letter but 'M' takes the female code, as there is none for a sex not known.
  bool male = sex == 'M';
  if (g <= 1) return male ? " - b" : " - s";
  char letter = male ? 'u' : 'a';
  if (g == 2) return std::string(" - ") + letter;
  if (g == 3) return std::string(" - g") + letter;
  return " - " + N(g - 2) + "g" + letter;
}

std::string CollateralCode(int g, int v) {
  if (g <= 1) {
    if (v <= 1) return " - n";
    if (v == 2) return " - gn";
    if (v == 3) return " - ggn";
    return " - " + N(v) + "ggn";
  }
  // The degree is the shorter line and the removal the difference, as in CollateralTitle: g 3 and
  // v 1 give " - 1c1r". A removal of 0 is left out of the code.
  int degree = v < g - 1 ? v : g - 1;
  int removal = std::abs(g - 1 - v);
  std::string code = " - " + N(degree) + "c";
  if (removal != 0) code += N(removal) + "r";
  return code;
}

namespace {

// One of three words by sex: male, female, not known.
std::string_view BySex(char sex, std::string_view male, std::string_view female,
                       std::string_view unknown) {
  return sex == 'M' ? male : sex == 'F' ? female : unknown;
}

std::string WithoutLeadingBlanks(std::string text) {
  // If the text is empty or all blanks the search finds nothing and the erase empties it.
  text.erase(0, text.find_first_not_of(' '));
  return text;
}

}  // namespace

// The order of the cases matters: once direct lines, siblings, and down or up of 1 are dealt with,
// both distances are at least 2, which the cousin branch relies on.
std::string RelativeWords(int up, int down, char sex, bool half) {
  if (up <= 0 && down <= 0) return "Self";
  std::string words;
  if (up <= 0) {
    // Singular of the descendant titles: "GrandChildren" -> "GrandSon".
    words = GenerationWords(down) +
            std::string(BySex(sex, "Son", "Daughter", "Child"));
  } else if (down <= 0) {
    words = GenerationWords(up) +
            std::string(BySex(sex, "Father", "Mother", "Parent"));
  } else if (up == 1 && down == 1) {
    words = BySex(sex, "Brother", "Sister", "Sibling");
  } else if (down == 1) {
    // An empty prefix would leave the joining blank in front, so up 2 needs it removed to read
    // "Uncle".
    words = WithoutLeadingBlanks(
        GenerationWords(up - 1) + " " +
        std::string(BySex(sex, "Uncle", "Aunt", "Aunt or Uncle")));
  } else if (up == 1) {
    words = WithoutLeadingBlanks(
        GenerationWords(down - 1) + " " +
        std::string(BySex(sex, "Nephew", "Niece", "Niece or Nephew")));
  } else {
    // The collateral titles name cousins in the plural.
    words = CollateralTitle(up, down - 1);
    // The search always succeeds, because up of 2 or more makes CollateralTitle return a cousin
    // title; 7 is the length of "Cousins".
    words.replace(words.find("Cousins"), 7, "Cousin");
  }
  if (half && up > 0 && down > 0) words = "Half " + words;
  return words;
}

std::string RelativeCode(int up, int down, char role, bool half) {
  if (half && up > 0 && down > 0) {
    // Every code begins with " - ", so dropping three characters and putting " - h" in front turns
    // " - b" into " - hb".
    return " - h" + RelativeCode(up, down, role).substr(3);
  }
  if (up <= 0 && down <= 0) return std::string(kStartingIndividualCode);
  if (up <= 0) return DescendantCode(down);
  // Here too any role but 'M' counts as female.
  if (down <= 0) return role == 'M' ? FatherCode(up) : MotherCode(up);
  if (down == 1) return SiblingStepCode(up, role);
  // The cousin and niece codes count from the ancestor's child, hence down - 1: up 1 and down 2
  // give " - n".
  return CollateralCode(up, down - 1);
}

char RoleOf(const family::FamilyModel& model, std::int32_t rin,
            family::Slot slot) {
  // Only a GEDCOM person's own sex is consulted, and only if it is 'M' or 'F'; otherwise the slot
  // decides, so the result is always one of those two letters.
  if (model.kind() == family::SourceKind::kGedcom) {
    const char sex = model.person(rin).sex;
    if (sex == 'M' || sex == 'F') return sex;
  }
  return slot == family::Slot::kHusband ? 'M' : 'F';
}

}  // namespace report
