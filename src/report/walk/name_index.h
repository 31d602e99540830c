// The index of names of one report: the index line of each listed person,
// formed once when the walk lists the person, and the order in which the
// index is written.
//
// The lines lie end to end in one text, in listing order. The sort orders
// small items instead of the lines: each item holds the first sixteen bytes
// of its line as two numbers (the first byte most significant, so numbers
// and bytes order alike) and where its line lies, so most comparisons never
// touch the text (names that share a surname and a first given name are
// mostly told apart there). Items whose numbers agree compare the rest of
// their lines; equal lines keep their listing order, as a stable sort would
// leave them.
#ifndef ORVANT_REPORT_WALK_NAME_INDEX_H_
#define ORVANT_REPORT_WALK_NAME_INDEX_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "paf/names.h"

namespace report {

/// An index line of a PAF database is cut to this many bytes; lines compare
/// as if filled with blanks.
inline constexpr std::size_t kIndexLineLength = 79;

class NameIndex {
 public:
  /// The texts' encoding decides the case rules of the surname and the cut:
  /// code page 437 lines are cut to kIndexLineLength, as a PAF report's
  /// index has them; UTF-8 lines (a GEDCOM source, whose names have any
  /// length) are never cut, so a long name keeps its relationship code.
  explicit NameIndex(
      platform::TextEncoding encoding = platform::TextEncoding::kCp437)
      : encoding_(encoding) {}

  /// Adds the line of the person listed next: the index name of `names`,
  /// then `code`. A carriage return or line feed byte inside a (damaged)
  /// name becomes a blank, so every person stays one line of the index.
  void Add(const paf::NameViews& names, std::string_view code);

  std::size_t size() const { return items_.size(); }

  /// Room for up to `lines` lines made at once: memory a large index would
  /// otherwise copy as it doubles. Room not written costs nothing.
  void Reserve(std::size_t lines);

  /// Puts the lines in index order: code page 437 lines by their bytes as
  /// unsigned values, blank-filled; UTF-8 lines as people read them, by
  /// IndexCollation (collation.h), each line's key made once, on several
  /// threads for a large index; lines that order alike in listing order.
  void Sort();

  /// Line `i` in the present order (listing order until Sort), without
  /// trailing blanks and NUL bytes, as the index shows it. Valid until the
  /// next Add.
  std::string_view line(std::size_t i) const;

 private:
  // The sort key of a code page 437 line is the line itself; that of a
  // UTF-8 line lies in one of keys_, made by MakeKeys.
  struct Item {
    std::uint64_t head[2];  // bytes 0 .. 15 of the blank-filled key
    std::uint32_t offset;   // where the line starts in text_
    std::uint32_t length;
    std::uint32_t keyOffset;       // in keys_[keyPart]
    std::uint32_t keyLength : 24;  // a key is a few hundred bytes at most
    std::uint32_t keyPart : 8;
  };

  // The keys of the UTF-8 lines from keyed_ on.
  void MakeKeys();

  platform::TextEncoding encoding_;
  std::string text_;
  std::vector<std::string> keys_;
  std::size_t keyed_ = 0;
  std::vector<Item> items_;
};

}  // namespace report

#endif  // ORVANT_REPORT_WALK_NAME_INDEX_H_
