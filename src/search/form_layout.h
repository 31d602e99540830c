// The individual form as data: the 21 rows that DrawSearchForm prints and
// the 26 fields with their positions, lengths, kinds, the record value each
// is compared with, and where Up and Down lead.
//
// The same positions serve the search (where the user types) and the
// individual summary (where a record's values are written), so the two
// always line up with the labels.
#ifndef ORVANT_SEARCH_FORM_LAYOUT_H_
#define ORVANT_SEARCH_FORM_LAYOUT_H_

#include <array>
#include <string_view>

#include "platform/console.h"

namespace search {

enum class FieldKind { kName, kSex, kDate };

/// Which part of an individual record a field stands for. The four events
/// name a date field (kind kDate) or one level of a place (kind kName).
enum class RecordValue {
  kSurname,
  kGiven1,
  kGiven2,
  kGiven3,
  kTitle,
  kSex,
  kBirth,
  kChristening,
  kDeath,
  kBurial,
};

struct FormField {
  std::string_view label;
  platform::Position position;  // first character of the field's text
  int maxLength;
  FieldKind kind;
  RecordValue value;
  int placeLevel;  // 1-4 for a place field, 0 otherwise
  int up;          // field number (1-26) that Up leads to
  int down;        // field number (1-26) that Down leads to
};

inline constexpr int kFieldCount = 26;
inline constexpr int kFormRowCount = 21;

/// Fields in the order of Enter and Tab; index 0 is field number 1.
extern const std::array<FormField, kFieldCount> kFormFields;

/// Rows 1-21 of the form as printed, each from column 1.
extern const std::array<std::string_view, kFormRowCount> kFormRows;

/// Row 25's key labels, shown in the message colours.
inline constexpr platform::Position kSearchKeyPosition{25, 1};
inline constexpr std::string_view kSearchKeyLabel = "F1 - Search";
inline constexpr platform::Position kQuitKeyPosition{25, 15};
inline constexpr std::string_view kQuitKeyLabel = "F2 - Quit";

/// Row 23 carries the form's prompts and messages.
inline constexpr platform::Position kPromptPosition{23, 1};

/// The field that follows / precedes field number `field` (1-26), wrapping.
constexpr int NextField(int field) { return field % kFieldCount + 1; }
constexpr int PreviousField(int field) {
  return (field + kFieldCount - 2) % kFieldCount + 1;
}

/// The field numbers in the order the summary writes a record's values:
/// the names and title, then the sex, then each event's year and places.
extern const std::array<int, kFieldCount> kSummaryOrder;

}  // namespace search

#endif  // ORVANT_SEARCH_FORM_LAYOUT_H_
