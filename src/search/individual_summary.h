// One individual's details written into the blank places of the individual
// form (drawn first by DrawSearchForm), so the user can confirm that this is
// the person meant.
#ifndef ORVANT_SEARCH_INDIVIDUAL_SUMMARY_H_
#define ORVANT_SEARCH_INDIVIDUAL_SUMMARY_H_

#include "family/family_model.h"
#include "platform/platform.h"

namespace search {

/// Writes the person's five name texts, sex, the years of the four events
/// and their sixteen place texts, all from `model`, at the form's field
/// positions, in the given colours, which stay set afterwards. Each value is
/// written as it is, nothing cleared after it; a GEDCOM file's texts are
/// shown with all their letters and shortened by display width to their
/// field's, for they may be of any length (never inside a letter, a wide
/// letter that would overrun the field's last cell a blank there). Changes
/// nothing but the screen.
void ShowIndividualSummary(platform::Platform& platform,
                           const family::FamilyModel& model, int foreground,
                           int background, const family::Person& person);

}  // namespace search

#endif  // ORVANT_SEARCH_INDIVIDUAL_SUMMARY_H_
