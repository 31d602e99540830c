// A warning about a GEDCOM file: the line it is about and what is wrong
// there. The reader and the mapping make them as they go, a WarningList
// gathers them (keeping the first ones by line and counting the rest), and
// only what shows them turns them into lines of code page 437 ("line 12:
// ..."), for as many as it shows.
#ifndef ORVANT_GEDCOM_WARNING_H_
#define ORVANT_GEDCOM_WARNING_H_

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <limits>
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

/// How many warnings a load keeps unless asked for all: as many as the
/// batch report shows before it says how many more there were.
inline constexpr std::size_t kKeptWarnings = 20;
/// The `kept` of a WarningList that keeps every warning.
inline constexpr std::size_t kEveryWarning =
    std::numeric_limits<std::size_t>::max();

/// The warnings of a file as they are gathered: every one counted, and the
/// first `kept` of them in line order (as SortByLine orders them) kept, the
/// others dropped as they come, so that a file with a warning on every
/// line costs no memory for them. It holds at most twice `kept` at a time:
/// when full it is sorted and cut back to `kept`. The names of its adding
/// call and its size are a vector's, so a gatherer may take either.
class WarningList {
 public:
  explicit WarningList(std::size_t kept = kKeptWarnings) : kept_(kept) {}

  /// Counts the warning, and keeps it while it may be among the first.
  void push_back(Warning warning);
  /// Adds `later`'s, all of which came after every one of these: the list
  /// is then the one gathered from this one's warnings and `later`'s in turn.
  void Append(WarningList&& later);
  /// How many were added, kept or not.
  std::int64_t count() const { return count_; }
  /// The first `kept` by line; the list is left empty (its count too).
  std::vector<Warning> Take();

 private:
  void CutBack();

  std::size_t kept_;
  std::int64_t count_ = 0;
  std::vector<Warning> warnings_;  // in the order they came, or cut back
};

/// How a test shows a warning: "line 12: " and its text in UTF-8.
void PrintTo(const Warning& warning, std::ostream* out);

}  // namespace gedcom

#endif  // ORVANT_GEDCOM_WARNING_H_
