// One individual's details written into the blank places of the individual
// form (drawn first by DrawSearchForm), so the user can confirm that this is
// the person meant.
#ifndef ORVANT_SEARCH_INDIVIDUAL_SUMMARY_H_
#define ORVANT_SEARCH_INDIVIDUAL_SUMMARY_H_

#include <string_view>

#include "platform/platform.h"

namespace paf {
struct IndividualRecord;
}  // namespace paf

namespace search {

/// Writes the individual's five name texts, sex, the years of the four
/// events and their sixteen place texts at the form's field positions, in
/// the given colours, which stay set afterwards. Each value is written as it
/// is, nothing cleared after it. Name texts are read afresh from dbDir +
/// "NAME2.DAT" (ending in "\"); a text that cannot be read shows as nothing.
/// Changes nothing but the screen.
void ShowIndividualSummary(platform::Platform& platform, std::string_view dbDir,
                           int foreground, int background,
                           const paf::IndividualRecord& individual);

}  // namespace search

#endif  // ORVANT_SEARCH_INDIVIDUAL_SUMMARY_H_
