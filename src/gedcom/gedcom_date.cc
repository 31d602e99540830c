#include "gedcom/gedcom_date.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "paf/date.h"
#include "platform/ascii_case.h"

namespace gedcom {
namespace {

using paf::kMonthWords;

// The largest year a stored date holds (twelve bits).
constexpr int kLargestYear = 4095;

constexpr std::array<std::string_view, 12> kMonthNames = {
    "JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
    "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};

int MonthOf(std::string_view word) {
  if (word.size() == 3) {
    for (std::size_t i = 0; i < kMonthWords.size(); ++i) {
      if (word[0] == kMonthWords[i][0] && word[1] == kMonthWords[i][1] &&
          word[2] == kMonthWords[i][2]) {
        return static_cast<int>(i) + 1;
      }
    }
    return 0;
  }
  for (std::size_t i = 0; i < kMonthWords.size(); ++i) {
    if (word == kMonthWords[i] || word == kMonthNames[i])
      return static_cast<int>(i) + 1;
  }
  // Some writers abbreviate with a point ("Sept.", "Jan.").
  if (word.size() > 3 && word.back() == '.') {
    word.remove_suffix(1);
    for (std::size_t i = 0; i < kMonthWords.size(); ++i) {
      if (kMonthNames[i].substr(0, word.size()) == word)
        return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

// A number of 1 to `mostDigits` digits, or -1.
int NumberOf(std::string_view word, std::size_t mostDigits = 4) {
  if (word.empty() || word.size() > mostDigits) return -1;
  int value = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

// "1875" -> 1875; a dual year gives its later year, the year of the event
// as the year is counted from 1 January: "1731/32" -> 1732, "1699/00" ->
// 1700 (its digits stand for the last digits of the first year, rolled
// over into the next century when they are smaller). -1 when it is no
// year.
int YearOf(std::string_view word) {
  std::size_t slash = word.find('/');
  // More than four digits are a year too: one past what a date holds is
  // told, not taken for no date (nine stay within an int).
  if (slash == std::string_view::npos) return NumberOf(word, 9);
  const int first = NumberOf(word.substr(0, slash));
  const std::string_view digits = word.substr(slash + 1);
  const int second = NumberOf(digits);
  if (first < 0 || second < 0) return -1;
  int scale = 1;
  for (std::size_t i = 0; i < digits.size(); ++i) scale *= 10;
  int later = first - first % scale + second;
  if (later < first && digits.size() < 4) later += scale;
  return std::max(first, later);
}

// The year as stored: a year past what a stored date holds is left out
// (0), and told through *yearLeftOut when asked for.
int StoredYear(int year, int* yearLeftOut) {
  if (year <= kLargestYear) return year;
  if (yearLeftOut != nullptr) *yearLeftOut = year;
  return 0;
}

// The words of a date text, as views: the first few and the last, which is
// all a date is read by (a date of ours has at most five words before the
// end of its range), and how many there are. Read for every date of a
// file, so nothing is made on the way.
struct DateWords {
  static constexpr std::size_t kKept = 8;
  std::array<std::string_view, kKept> kept;
  std::size_t count = 0;
  std::string_view last;
};

DateWords WordsOf(std::string_view text) {
  DateWords words;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    const std::size_t start = at;
    while (at < text.size() && text[at] != ' ' && text[at] != '\t') ++at;
    if (at == start) break;
    words.last = text.substr(start, at - start);
    if (words.count < DateWords::kKept) words.kept[words.count] = words.last;
    ++words.count;
  }
  return words;
}

// "[day] [month] year": the words of one date without qualifiers.
std::optional<paf::EncodedDate> ParseSimpleDate(const std::string_view* words,
                                                std::size_t count,
                                                int qualifier,
                                                int* yearLeftOut) {
  if (count == 0 || count > 3) return std::nullopt;
  int day = 0;
  int month = 0;
  int year = 0;
  if (count == 3) {
    day = NumberOf(words[0]);
    month = MonthOf(words[1]);
    year = YearOf(words[2]);
  } else if (count == 2) {
    month = MonthOf(words[0]);
    year = YearOf(words[1]);
  } else {
    year = YearOf(words[0]);
    month = 1;  // no month to check
  }
  if (day < 0 || day > 31 || month == 0 || year < 0) return std::nullopt;
  if (count == 1) month = 0;
  return paf::EncodedDate::FromFields(StoredYear(year, yearLeftOut), month, day,
                                      qualifier);
}

// Three bytes as one number, to tell a word of three capitals in one
// compare.
constexpr std::uint32_t Packed3(const char* at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(at[0])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(at[1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(at[2])) << 16;
}

constexpr auto kPackedMonths = [] {
  std::array<std::uint32_t, 12> packed{};
  for (std::size_t i = 0; i < packed.size(); ++i) {
    packed[i] = Packed3(kMonthWords[i].data());
  }
  return packed;
}();

// The qualifier of ABT, EST, CAL, BEF or AFT, or -1.
int QualifierOf(std::uint32_t packed) {
  switch (packed) {
    case Packed3("ABT"):
    case Packed3("EST"):
    case Packed3("CAL"):
      return paf::kQualifierAbout;
    case Packed3("BEF"):
      return paf::kQualifierBefore;
    case Packed3("AFT"):
      return paf::kQualifierAfter;
    default:
      return -1;
  }
}

bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') <= 9; }

// The dates most files hold, "12 JUN 1850", "JUN 1850" or "1850", maybe
// after ABT, EST, CAL, BEF or AFT, in capitals with one blank between the
// words: read at once, from the year back, as the words are read below.
// False for any other text (or a day past 31), which is left to them; a
// file holds a date or two for every person.
bool ReadPlainDate(std::string_view text, paf::EncodedDate* date,
                   int* yearLeftOut) {
  const char* const t = text.data();
  std::size_t at = text.size();
  // The year: one to four digits at the end.
  int year = 0;
  for (int scale = 1; at > 0 && IsDigit(t[at - 1]) && scale <= 1000;
       scale *= 10) {
    year += (t[--at] - '0') * scale;
  }
  if (at == text.size() || (at > 0 && IsDigit(t[at - 1]))) return false;
  int qualifier = paf::kQualifierPlain;
  int month = 0;
  int day = 0;
  if (at > 0) {
    // "MON " or "Q " before it, and what comes before the month.
    if (at < 4 || t[at - 1] != ' ') return false;
    at -= 4;
    if (at > 0 && t[at - 1] != ' ') return false;
    const std::uint32_t word = Packed3(t + at);
    for (std::size_t i = 0; i < kPackedMonths.size(); ++i) {
      if (word == kPackedMonths[i]) month = static_cast<int>(i) + 1;
    }
    if (month == 0) {
      qualifier = QualifierOf(word);
      if (qualifier < 0 || at != 0) return false;
    } else if (at == 4 && !IsDigit(t[2])) {
      // "Q " before the month.
      qualifier = QualifierOf(Packed3(t));
      if (qualifier < 0) return false;
    } else if (at > 0) {
      // "D " or "DD " and maybe "Q " before that.
      --at;
      std::size_t digits = 0;
      while (at > 0 && IsDigit(t[at - 1]) && digits < 3) {
        --at;
        ++digits;
      }
      if (digits == 0 || digits > 2 || (at > 0 && t[at - 1] != ' ')) {
        return false;
      }
      day = t[at] - '0';
      if (digits == 2) day = day * 10 + (t[at + 1] - '0');
      if (day > 31) return false;
      if (at > 0) {
        if (at != 4) return false;
        qualifier = QualifierOf(Packed3(t));
        if (qualifier < 0) return false;
      }
    }
  }
  *date = paf::EncodedDate::FromFields(StoredYear(year, yearLeftOut), month,
                                       day, qualifier);
  return true;
}

// Takes the calendar words of GEDCOM 7 out of `text` (upper case):
// GREGORIAN and JULIAN dates are read as they stand, as their 5.5.1
// escapes are; false for a date of another calendar (FRENCH_R, HEBREW, an
// extension's "_" word), which cannot be stored as a year of ours.
bool TakeOutCalendarWords(std::string* text) {
  std::string kept;
  bool changed = false;
  std::size_t at = 0;
  while (at < text->size()) {
    std::size_t end = text->find_first_of(" \t", at);
    if (end == std::string::npos) end = text->size();
    const std::string_view word = std::string_view(*text).substr(at, end - at);
    if (word == "FRENCH_R" || word == "HEBREW" || word.starts_with('_')) {
      return false;
    }
    if (word == "GREGORIAN" || word == "JULIAN") {
      changed = true;
    } else if (!word.empty()) {
      if (!kept.empty()) kept += ' ';
      kept += word;
    }
    at = end + 1;
  }
  if (changed) *text = std::move(kept);
  return true;
}

}  // namespace

std::optional<paf::EncodedDate> ParseGedcomDate(std::string_view value,
                                                int* yearLeftOut) {
  if (yearLeftOut != nullptr) *yearLeftOut = 0;
  if (paf::EncodedDate date; ReadPlainDate(value, &date, yearLeftOut)) {
    return date;
  }
  std::string text(value);
  for (char& c : text) c = platform::UpperAscii(c);
  // A calendar escape: Gregorian and Julian dates are read as they stand;
  // a date of another calendar cannot be stored as a year of ours.
  for (std::size_t at = text.find("@#"); at != std::string::npos;
       at = text.find("@#")) {
    std::size_t close = text.find('@', at + 2);
    if (close == std::string::npos) return std::nullopt;
    const DateWords calendar =
        WordsOf(std::string_view(text).substr(at + 2, close - at - 2));
    if (calendar.count != 1 ||
        (calendar.kept[0] != "DGREGORIAN" && calendar.kept[0] != "DJULIAN")) {
      return std::nullopt;
    }
    text.erase(at, close + 1 - at);
  }
  // A phrase in parentheses carries no date of its own.
  std::size_t paren = text.find('(');
  if (paren != std::string::npos) text.erase(paren);
  if (!TakeOutCalendarWords(&text)) return std::nullopt;
  const DateWords words = WordsOf(text);
  if (words.count == 0) return std::nullopt;
  if (words.last == "B.C." || words.last == "BC" || words.last == "B.C" ||
      words.last == "(B.C.)") {
    return std::nullopt;
  }

  int qualifier = paf::kQualifierPlain;
  std::string_view first = words.kept[0];
  std::string_view rangeEnd;
  if (first == "ABT" || first == "EST" || first == "CAL") {
    qualifier = paf::kQualifierAbout;
  } else if (first == "BEF") {
    qualifier = paf::kQualifierBefore;
  } else if (first == "AFT") {
    qualifier = paf::kQualifierAfter;
  } else if (first == "BET") {
    rangeEnd = "AND";
  } else if (first == "FROM") {
    rangeEnd = "TO";
  } else if (first != "INT" && first != "TO") {
    return ParseSimpleDate(words.kept.data(), words.count, qualifier,
                           yearLeftOut);
  }
  // The words after the qualifier, up to the end of a range; more than
  // the kept ones are too many to be a date anyway.
  std::size_t count = words.count - 1;
  if (!rangeEnd.empty()) {
    for (std::size_t i = 1; i < std::min(words.count, DateWords::kKept); ++i) {
      if (words.kept[i] == rangeEnd) {
        count = i - 1;
        break;
      }
    }
  }
  return ParseSimpleDate(words.kept.data() + 1, count, qualifier, yearLeftOut);
}

std::string FormatStoredDate(const paf::EncodedDate& date) {
  if (date.number() == 0) return std::string();
  std::string text;
  switch (date.qualifier()) {
    case paf::kQualifierBefore:
      text = "BEF ";
      break;
    case paf::kQualifierAbout:
      text = "ABT ";
      break;
    case paf::kQualifierAfter:
      text = "AFT ";
      break;
    default:
      break;
  }
  if (date.day() != 0) text += std::to_string(date.day()) + " ";
  if (date.month() >= 1 && date.month() <= 12) {
    text +=
        std::string(kMonthWords[static_cast<std::size_t>(date.month() - 1)]) +
        " ";
  } else if (date.month() == paf::kMonthSeeNote) {
    text += "SEE NOTE ";
  } else if (date.month() != 0) {
    text += "MONTH" + std::to_string(date.month()) + " ";
  }
  text += paf::DateYearText(date);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace gedcom
