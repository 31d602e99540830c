#include "paf/date.h"

#include <algorithm>
#include <array>

#include "paf/names.h"

namespace paf {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The value of the run of digits that starts at `at`, stopping at the first
// non-digit; a value past any field width is held at a ceiling so that long
// runs cannot overflow (it then encodes as 0 like any too-large number).
long DigitRunValue(std::string_view text, std::size_t at) {
  constexpr long kCeiling = 1'000'000;
  long value = 0;
  for (; at < text.size() && IsDigit(text[at]); ++at) {
    value = std::min(value * 10 + (text[at] - '0'), kCeiling);
  }
  return value;
}

std::size_t Find(std::string_view text, char c, std::size_t from) {
  return from < text.size() ? text.find(c, from) : std::string_view::npos;
}

// Writes `value` as `width` binary digits from the highest place down: a
// place is "1" only when the remaining value divided by it is exactly 1, so a
// value of 2^width or more comes out as all zeros.
void AppendBits(long value, int width, std::string* bits) {
  for (int place = width - 1; place >= 0; --place) {
    long placeValue = 1L << place;
    if (value / placeValue == 1) {
      bits->push_back('1');
      value -= placeValue;
    } else {
      bits->push_back('0');
    }
  }
}

struct Word {
  std::string_view text;
  int code;
};

constexpr std::array<Word, 2> kNoteWords = {
    {{"SEENOTE", kMonthSeeNote}, {"SEE NOTE", kMonthSeeNote}}};

constexpr std::array<Word, 3> kQualifierWords = {{{"BEF", kQualifierBefore},
                                                  {"ABT", kQualifierAbout},
                                                  {"AFT", kQualifierAfter}}};

template <std::size_t N>
int FirstWordFound(std::string_view text, const std::array<Word, N>& words,
                   int none) {
  for (const Word& word : words) {
    if (text.find(word.text) != std::string_view::npos) return word.code;
  }
  return none;
}

// The month of the first month word the text holds, in calendar order, then
// the note's month; 0 for none.
int MonthFound(std::string_view text) {
  for (std::size_t i = 0; i < kMonthWords.size(); ++i) {
    if (text.find(kMonthWords[i]) != std::string_view::npos) {
      return static_cast<int>(i) + 1;
    }
  }
  return FirstWordFound(text, kNoteWords, 0);
}

}  // namespace

std::string DateYearText(const EncodedDate& date) {
  const int year = date.year();
  return year == 0 ? std::string() : std::to_string(year);
}

std::string DateYearText(const std::array<std::uint8_t, kDateSize>& bytes) {
  return DateYearText(EncodedDate{bytes});
}

EncodedDate EncodeDateText(std::string_view typed, int* typedYear) {
  std::string text = UpperCase(typed);
  // Trailing blanks carry no date; the search form never passes them, and
  // without this "JAN 1900 " would lose its year.
  while (!text.empty() && text.back() == ' ') text.pop_back();

  long day = 0;
  long year = 0;
  auto isDigit = [](char c) { return IsDigit(c); };
  auto firstDigit = std::find_if(text.begin(), text.end(), isDigit);
  if (firstDigit != text.end()) {
    std::size_t d = static_cast<std::size_t>(firstDigit - text.begin());
    std::size_t f = Find(text, ' ', d);
    if (f == std::string::npos) {
      // One number with no blank after it ("1900", "JAN 1900", "ABT
      // 1900/01"): there is no day, and the number is the year.
      year = DigitRunValue(text, d);
    } else {
      day = DigitRunValue(text, d);
      auto next = std::find_if(text.begin() + static_cast<long>(f) + 1,
                               text.end(), isDigit);
      if (next != text.end()) {
        year =
            DigitRunValue(text, static_cast<std::size_t>(next - text.begin()));
      }
    }
  }
  if (typedYear != nullptr) *typedYear = static_cast<int>(year);
  int month = MonthFound(text);
  int qualifier = FirstWordFound(text, kQualifierWords, kQualifierPlain);

  std::string bits;
  AppendBits(year, 12, &bits);
  AppendBits(month, 5, &bits);
  AppendBits(day, 5, &bits);
  AppendBits(qualifier, 2, &bits);
  EncodedDate date;
  for (std::size_t i = 0; i < 3; ++i) {
    date.bytes[i] = static_cast<std::uint8_t>(
        BitsToNumber(std::string_view(bits).substr(8 * i, 8)));
  }
  date.bytes[3] = 0;
  return date;
}

std::int16_t BitsToNumber(std::string_view bits) {
  if (bits.size() > 16) bits = bits.substr(bits.size() - 16);
  std::uint16_t value = 0;
  // The text is right-aligned: its last character carries the bit of value 1.
  for (std::size_t i = 0; i < bits.size(); ++i) {
    if (bits[i] == '1') {
      value |= static_cast<std::uint16_t>(1u << (bits.size() - 1 - i));
    }
  }
  return static_cast<std::int16_t>(value);
}

}  // namespace paf
