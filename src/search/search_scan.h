// The second phase of the search: every individual in RIN order tested
// against the criteria, each match shown on the form and offered to the user.
#ifndef ORVANT_SEARCH_SEARCH_SCAN_H_
#define ORVANT_SEARCH_SEARCH_SCAN_H_

#include <cstdint>
#include <string_view>

#include "paf/records.h"
#include "platform/platform.h"
#include "screen/colours.h"
#include "search/criteria.h"

namespace search {

/// Scans INDIV2.DAT from RIN 1 to its individual count. *result becomes the
/// RIN the user accepts (`individual` then holds it), -1 when the user stops
/// the search or the database cannot be read (after a message), and is
/// left alone when no match was accepted.
void ScanIndividuals(platform::Platform& platform, std::string_view dbDir,
                     const SearchCriteria& criteria, std::int32_t& result,
                     screen::ColourPair normal, screen::ColourPair message,
                     paf::IndividualRecord& individual);

}  // namespace search

#endif  // ORVANT_SEARCH_SEARCH_SCAN_H_
