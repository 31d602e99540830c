// SearchCriteria: what the form has collected, and the test of one record
// against it.
//
// The criteria are kept per form field, so the form, the match and the
// summary all go through the one field table. A criterion is given when its
// name number is not 0, its sex text not empty or its date not four zero
// bytes; the rest are ignored. Matching is exact: names and places by name
// number, dates by their whole encoded value.
#ifndef ORVANT_SEARCH_CRITERIA_H_
#define ORVANT_SEARCH_CRITERIA_H_

#include <array>
#include <cstdint>
#include <string>

#include "paf/records.h"
#include "search/form_layout.h"

namespace search {

struct SearchCriteria {
  /// What each field shows, trailing blanks removed (the sex upper-cased).
  std::array<std::string, kFieldCount> texts;
  /// Name number of each name and place field; 0 = no criterion.
  std::array<std::int16_t, kFieldCount> nameNumbers{};
  /// Encoded date of each date field; four zero bytes = no criterion.
  std::array<paf::EncodedDate, kFieldCount> dates{};
};

/// The record's name number for a name or place field.
std::int16_t NameNumberOf(const paf::IndividualRecord& record,
                          const FormField& field);
/// The record's date for a date field.
const paf::EncodedDate& DateOf(const paf::IndividualRecord& record,
                               const FormField& field);

/// True when every given criterion holds for the record.
bool Matches(const SearchCriteria& criteria,
             const paf::IndividualRecord& record);

}  // namespace search

#endif  // ORVANT_SEARCH_CRITERIA_H_
