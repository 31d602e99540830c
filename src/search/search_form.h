// The individual search: a full-screen form of 26 fields in which the user
// describes a person, then a scan of every individual for those that meet
// all the given criteria, each offered for confirmation.
//
// Names and places are looked up in NAME2.DAT as each field is left, so the
// scan compares plain name numbers (a GEDCOM file's texts are looked for and
// compared whole, and its name fields take texts longer than they are wide,
// scrolling within them); dates are compared as whole encoded values. F1
// starts the scan, F2 offers to give up.
#ifndef ORVANT_SEARCH_SEARCH_FORM_H_
#define ORVANT_SEARCH_SEARCH_FORM_H_

#include <cstdint>
#include <string_view>

#include "platform/console.h"
#include "platform/platform.h"
#include "search/search_source.h"

namespace search {

/// Clears the screen and draws the empty individual form (rows 1-21) in the
/// current colours. Used by the search and, before an individual's summary,
/// by the starting-individual menu.
void DrawSearchForm(platform::Console& console);

/// Runs the search form and, on F1, the scan of `source`. The caller sets
/// *result to 0 before the call; afterwards it is:
///   - a RIN (1 or more) the user accepted;
///   - -1 when the user gave up (F2 then Y, or N to "Continue with the
///     search?"), or when the database could not be read (after a message
///     on row 23 that names the file);
///   - unchanged (0) when the scan tested every individual and none was
///     accepted.
/// The form and its prompts use the normal colours; the key labels on row 25
/// and the match prompts the message colours. The PAF files are only read.
void SearchIndividual(platform::Platform& platform, const SearchSource& source,
                      std::int32_t& result, int normalForeground,
                      int normalBackground, int messageForeground,
                      int messageBackground);

}  // namespace search

#endif  // ORVANT_SEARCH_SEARCH_FORM_H_
