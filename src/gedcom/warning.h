// A warning about a GEDCOM file: the line it is about and what is wrong
// there. The reader and the mapping make them as they go, the mapping sorts
// them by line, and only what shows them turns them into lines of code page
// 437 ("line 12: ..."), for as many as it shows.
#ifndef ORVANT_GEDCOM_WARNING_H_
#define ORVANT_GEDCOM_WARNING_H_

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace gedcom {

struct Warning {
  /// The line it is about, counted from 1; 0 for one about the whole file.
  /// A file may hold more lines than an int counts.
  std::int64_t line = 0;
  std::string text;  // UTF-8: it may quote the file

  bool operator==(const Warning&) const = default;
};

/// The warning as a line of code page 437: "line 12: " and its text, or
/// its text alone when it is about the whole file.
std::string ShownWarning(const Warning& warning);

/// Orders the warnings by their lines, those about the whole file first
/// and those of one line in the order they came.
void SortByLine(std::vector<Warning>* warnings);

/// How a test shows a warning: "line 12: " and its text in UTF-8.
void PrintTo(const Warning& warning, std::ostream* out);

}  // namespace gedcom

#endif  // ORVANT_GEDCOM_WARNING_H_
