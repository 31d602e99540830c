// SearchCriteria: what the form has collected, and the test of one record
// against it.
//
// The criteria are kept per form field, so the form, the match and the
// summary all go through the one field table. A criterion is given when its
// name number is not 0 (for a GEDCOM source: its text is not empty), its sex
// text not empty or its date not four zero bytes; the rest are ignored.
// Matching is exact: names and places of a PAF database by name number (the
// number NAME2.DAT gave the typed text) or, for another record of the same
// text as the model reads it, by that text without regard to the case of
// a-z; those of a GEDCOM file by their whole text without regard to case by
// Unicode's rules; dates by their whole encoded value, those of a GEDCOM
// file with the year in full (family::Person::Year).
#ifndef ORVANT_SEARCH_CRITERIA_H_
#define ORVANT_SEARCH_CRITERIA_H_

#include <array>
#include <cstdint>
#include <string>

#include "family/family_model.h"
#include "paf/records.h"
#include "search/form_layout.h"

namespace search {

struct SearchCriteria {
  /// What each field shows, trailing blanks removed (the sex upper-cased).
  std::array<std::string, kFieldCount> texts;
  /// Name number of each name and place field; 0 = no criterion.
  std::array<std::int32_t, kFieldCount> nameNumbers{};
  /// For a GEDCOM source: each name and place field's text in UTF-8, the
  /// criterion when not empty.
  std::array<std::string, kFieldCount> names;
  /// Encoded date of each date field; four zero bytes = no criterion.
  std::array<paf::EncodedDate, kFieldCount> dates{};
  /// For a GEDCOM source: each date field's year as typed, in full, since
  /// its persons' years go past the twelve bits of a date; a criterion
  /// with its date when not 0.
  std::array<int, kFieldCount> years{};
};

/// The person's name number for a name or place field.
std::int32_t NameNumberOf(const family::Person& person, const FormField& field);
/// The event of a date field.
family::PersonEvent EventOf(const FormField& field);
/// The person's date for a date field.
const paf::EncodedDate& DateOf(const family::Person& person,
                               const FormField& field);

/// True when every given criterion holds for the person of `model`.
bool Matches(const SearchCriteria& criteria, const family::Person& person,
             const family::FamilyModel& model);

}  // namespace search

#endif  // ORVANT_SEARCH_CRITERIA_H_
