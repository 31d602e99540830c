// A typed date text: its encoding is repeatable and its year reads back.
#include <charconv>
#include <cstddef>
#include <string>

#include "fuzz/fuzz_entries.h"
#include "fuzz/fuzz_support.h"
#include "paf/date.h"

namespace fuzz {

int FuzzDateText(const std::uint8_t* data, std::size_t size) {
  std::string_view text = AsText(data, size);
  paf::EncodedDate date = paf::EncodeDateText(text);
  Require(date.bytes[3] == 0, "a typed date has a zero fourth byte");
  // Encoding the same text twice must give equal dates, so the result cannot depend on state kept
  // between calls.
  Require(paf::EncodeDateText(text) == date, "the encoding is repeatable");
  std::string year = paf::DateYearText(date);
  if (date.year() == 0) {
    Require(year.empty(), "year 0 has no text");
  } else {
    // from_chars leaves this at -1 when it finds no number.
    int parsed = -1;
    auto [end, failure] =
        std::from_chars(year.data(), year.data() + year.size(), parsed);
    // The end must be reached as well: "1850x" would parse as 1850 but stop one character early.
    Require(failure == std::errc() && end == year.data() + year.size() &&
                parsed == date.year(),
            "the year text gives back the year");
  }
  (void)paf::BitsToNumber(text);
  return 0;
}

}  // namespace fuzz
