/*
 * Builds English kinship phrases from two distances: up to the common ancestor and down from
 * there. DocumentSectionTitle (plural) and DocumentRelativeWords (singular) choose a pattern by
 * similar chains of tests, then take a prefix from DocumentGeneration or a degree and removal from
 * Cousins. Numbers below 100 become words through the tables, larger ones stay digits. WithHalf
 * comes last, so that "Half" stands before the finished phrase. Nothing is kept between calls.
 */
#include "report/walk/document_words.h"

#include <array>
#include <string>

namespace report {
namespace {

// The empty first entry lets a number be its own index; callers handle 0 and the round tens before
// they look here.
constexpr std::array<std::string_view, 20> kOrdinals = {
    "",          "First",     "Second",      "Third",      "Fourth",
    "Fifth",     "Sixth",     "Seventh",     "Eighth",     "Ninth",
    "Tenth",     "Eleventh",  "Twelfth",     "Thirteenth", "Fourteenth",
    "Fifteenth", "Sixteenth", "Seventeenth", "Eighteenth", "Nineteenth"};
constexpr std::array<std::string_view, 20> kCardinals = {
    "",        "One",     "Two",       "Three",    "Four",
    "Five",    "Six",     "Seven",     "Eight",    "Nine",
    "Ten",     "Eleven",  "Twelve",    "Thirteen", "Fourteen",
    "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen"};
// Index n / 10 for n = 20 .. 99.
constexpr std::array<std::string_view, 10> kTens = {
    "",      "",      "Twenty",  "Thirty", "Forty",
    "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};
// Round tens need their own ordinals: 40 is "Fortieth", while 43 joins "Forty" from kTens with
// "Third".
constexpr std::array<std::string_view, 10> kTensOrdinals = {
    "",         "",         "Twentieth",  "Thirtieth", "Fortieth",
    "Fiftieth", "Sixtieth", "Seventieth", "Eightieth", "Ninetieth"};

std::string DigitsWithSuffix(int n) {
  std::string text = std::to_string(n);
  const int lastTwo = n % 100;
  // The teens must be tested before the last digit: 111 ends in 1 but is "111th", while 121 is
  // "121st".
  if (lastTwo >= 11 && lastTwo <= 13) return text + "th";
  switch (n % 10) {
    case 1:
      return text + "st";
    case 2:
      return text + "nd";
    case 3:
      return text + "rd";
    default:
      return text + "th";
  }
}

// Takes 0 to 99 only, since larger numbers would index past kTens; DocumentRemoval keeps to that
// range. 36 gives "Thirty" + "-" + "Six".
std::string Cardinal(int n) {
  if (n < 20) return std::string(kCardinals[static_cast<std::size_t>(n)]);
  std::string words(kTens[static_cast<std::size_t>(n / 10)]);
  if (n % 10 != 0) {
    words += '-';
    words += kCardinals[static_cast<std::size_t>(n % 10)];
  }
  return words;
}

// The prefix and a noun after it: "Grand" + "parents" is "Grandparents",
// and with no prefix the noun stands capitalised ("Parents").
std::string Prefixed(const std::string& prefix, std::string_view noun) {
  std::string words = prefix;
  if (prefix.empty()) {
    words = noun;
  } else {
    // This lowers the first letter by ASCII arithmetic, so a noun must be non-empty and begin with
    // a capital from A to Z.
    words += static_cast<char>(noun[0] - 'A' + 'a');
    words += noun.substr(1);
  }
  return words;
}

// "Aunts and Uncles", "Grandaunts and Granduncles": the prefix on both.
std::string Pair(const std::string& prefix, std::string_view first,
                 std::string_view joint, std::string_view second) {
  return Prefixed(prefix, first) + std::string(joint) +
         Prefixed(prefix, second);
}

std::string_view BySex(char sex, std::string_view male, std::string_view female,
                       std::string_view unknown) {
  return sex == 'M' ? male : sex == 'F' ? female : unknown;
}

// Cousins at `up` generations to the common ancestors and `down` from them
// (both 2 or more): their degree is the nearer of the two lines less one,
// their removal how far the lines differ.
std::string Cousins(int up, int down, std::string_view noun) {
  // For up 40 and down 4 the degree is 4 - 1 = 3 and the removal 36: "Third Cousins Thirty-Six
  // Times Removed". Both distances being 2 or more keeps the degree at 1 or above, so its ordinal
  // is never empty.
  const int degree = (up < down ? up : down) - 1;
  const int removal = up > down ? up - down : down - up;
  std::string words = DocumentOrdinal(degree) + " " + std::string(noun);
  if (removal > 0) words += " " + DocumentRemoval(removal) + " Removed";
  return words;
}

// A direct line, with up or down at 0, ignores the half flag.
std::string WithHalf(std::string words, const SectionPlace& place) {
  if (place.half && place.up > 0 && place.down > 0) return "Half " + words;
  return words;
}

}  // namespace

std::string DocumentOrdinal(int n) {
  if (n <= 0) return "";
  if (n < 20) return std::string(kOrdinals[static_cast<std::size_t>(n)]);
  if (n < 100) {
    if (n % 10 == 0) {
      return std::string(kTensOrdinals[static_cast<std::size_t>(n / 10)]);
    }
    return std::string(kTens[static_cast<std::size_t>(n / 10)]) + "-" +
           std::string(kOrdinals[static_cast<std::size_t>(n % 10)]);
  }
  return DigitsWithSuffix(n);
}

std::string DocumentRemoval(int n) {
  if (n <= 0) return "";
  if (n == 1) return "Once";
  if (n == 2) return "Twice";
  if (n < 100) return Cardinal(n) + " Times";
  return std::to_string(n) + " Times";
}

std::string DocumentGeneration(int n) {
  if (n <= 1) return "";
  if (n == 2) return "Grand";
  if (n == 3) return "Great-Grand";
  // The first two generations are "Grand" and "Great-Grand" itself, so the ordinal is n less two:
  // 14 generations give "Twelfth Great-Grand".
  return DocumentOrdinal(n - 2) + " Great-Grand";
}

// The order of the tests matters: direct lines and siblings are gone before down == 1 or up == 1
// is tried, which leaves Cousins only distances of 2 or more.
std::string DocumentSectionTitle(const SectionPlace& place) {
  const int up = place.up;
  const int down = place.down;
  std::string title;
  if (up <= 0) {
    title = Prefixed(DocumentGeneration(down), "Children");
  } else if (down <= 0) {
    title = Prefixed(DocumentGeneration(up), "Parents");
  } else if (up == 1 && down == 1) {
    title = "Siblings";
  } else if (down == 1) {
    // An aunt is a sister of the ancestor one generation nearer, hence up - 1: up 3 gives the
    // prefix "Grand" and "Grandaunts and Granduncles".
    title = Pair(DocumentGeneration(up - 1), "Aunts", " and ", "Uncles");
  } else if (up == 1) {
    title = Pair(DocumentGeneration(down - 1), "Nieces", " and ", "Nephews");
  } else {
    title = Cousins(up, down, "Cousins");
  }
  return WithHalf(std::move(title), place);
}

std::string DocumentRelativeWords(int up, int down, char sex, bool half) {
  if (up <= 0 && down <= 0) return "Self";
  std::string words;
  if (up <= 0) {
    words = Prefixed(DocumentGeneration(down),
                     BySex(sex, "Son", "Daughter", "Child"));
  } else if (down <= 0) {
    words = Prefixed(DocumentGeneration(up),
                     BySex(sex, "Father", "Mother", "Parent"));
  } else if (up == 1 && down == 1) {
    words = BySex(sex, "Brother", "Sister", "Sibling");
  } else if (down == 1) {
    const std::string prefix = DocumentGeneration(up - 1);
    // With the sex not known both nouns are written, each with the prefix: "Grandaunt or
    // Granduncle".
    words = sex == 'M'   ? Prefixed(prefix, "Uncle")
            : sex == 'F' ? Prefixed(prefix, "Aunt")
                         : Pair(prefix, "Aunt", " or ", "Uncle");
  } else if (up == 1) {
    const std::string prefix = DocumentGeneration(down - 1);
    words = sex == 'M'   ? Prefixed(prefix, "Nephew")
            : sex == 'F' ? Prefixed(prefix, "Niece")
                         : Pair(prefix, "Niece", " or ", "Nephew");
  } else {
    words = Cousins(up, down, "Cousin");
  }
  return WithHalf(std::move(words), {up, down, half});
}

std::string DocumentCount(long long count, const SectionPlace& place) {
  // Only a count of exactly 1 takes the singular, with '\0' as a sex not known; 0 takes the plural
  // title, as in "0 Parents".
  const std::string words =
      count == 1 ? DocumentRelativeWords(place.up, place.down, '\0', place.half)
                 : DocumentSectionTitle(place);
  return std::to_string(count) + " " + words;
}

std::string InSentence(std::string_view words) {
  std::string text(words);
  for (char& c : text) {
    // Only A to Z change, so digits, hyphens and blanks pass through and the length stays the
    // same.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

}  // namespace report
