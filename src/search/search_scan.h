// The second phase of the search: every individual in RIN order tested
// against the criteria, each match shown on the form and offered to the user.
#ifndef ORVANT_SEARCH_SEARCH_SCAN_H_
#define ORVANT_SEARCH_SEARCH_SCAN_H_

#include <cstdint>
#include <string_view>

#include "platform/platform.h"
#include "screen/colours.h"
#include "search/criteria.h"
#include "search/search_source.h"

namespace search {

/// Scans the individuals from RIN 1 to the individual count (a PAF database
/// read afresh for the scan, or the GEDCOM file's model). *result becomes
/// the RIN the user accepts, -1 when the user stops the search or the
/// database cannot be read (after a message), and is left alone when no
/// match was accepted.
void ScanIndividuals(platform::Platform& platform, const SearchSource& source,
                     const SearchCriteria& criteria, std::int32_t& result,
                     screen::ColourPair normal, screen::ColourPair message);

}  // namespace search

#endif  // ORVANT_SEARCH_SEARCH_SCAN_H_
