// The look-up of a typed name or place in NAME2.DAT, or in the texts of a
// GEDCOM file.
//
// NAME2.DAT is a binary search tree of texts rooted at name number 1; each
// node leads to the texts that sort before it and those that sort after it,
// compared in upper case byte by byte. The descent trusts nothing it reads:
// a link that loops back, points outside the file or is negative ends it, so
// a damaged tree gives "not found" rather than a hang.
#ifndef ORVANT_SEARCH_NAME_LOOKUP_H_
#define ORVANT_SEARCH_NAME_LOOKUP_H_

#include <cstdint>
#include <string_view>

#include "platform/file_system.h"
#include "platform/platform.h"
#include "platform/status.h"
#include "search/search_source.h"

namespace search {

/// The name number whose text equals `text` with a-z raised to A-Z, or 0
/// when the tree does not hold it (an empty text is never looked for). A
/// node's text is read as the family model reads it (paf::NameTextOf: up
/// to its NUL, trailing blanks dropped), so a name is found as the reports
/// show it; `text` itself is taken as given.
/// Fails only when NAME2.DAT cannot be opened or read. dbDir ends in "\".
platform::Result<std::int16_t> LookUpNameNumber(platform::FileReader& files,
                                                std::string_view dbDir,
                                                std::string_view text);

/// True when some name text of the model equals `utf8` without regard to
/// case by Unicode's rules (an empty text is never looked for).
bool HoldsName(const family::FamilyModel& model, std::string_view utf8);

/// The look-up for the form, of `text` as typed (code page 437). For a PAF
/// database it gives LookUpNameNumber's number; for a GEDCOM file 1 when
/// HoldsName finds the text in UTF-8. When the name is not there (or
/// NAME2.DAT cannot be read) it says so on row 23 in the current colours,
/// naming NAME2.DAT or the GEDCOM file, waits for any key, blanks the
/// message and returns 0.
std::int32_t FindNameNumber(platform::Platform& platform,
                            const SearchSource& source, std::string_view text);

}  // namespace search

#endif  // ORVANT_SEARCH_NAME_LOOKUP_H_
