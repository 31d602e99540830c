// The look-up of a typed name or place: in a PAF database's NAME2.DAT,
// through the look-up its source gives, or in the texts of a GEDCOM file.
#ifndef ORVANT_SEARCH_NAME_LOOKUP_H_
#define ORVANT_SEARCH_NAME_LOOKUP_H_

#include <cstdint>
#include <string_view>

#include "platform/file_system.h"
#include "platform/platform.h"
#include "platform/status.h"
#include "search/search_source.h"

namespace search {

/// True when some name text of the model equals `utf8` without regard to
/// case by Unicode's rules (an empty text is never looked for).
bool HoldsName(const family::FamilyModel& model, std::string_view utf8);

/// The look-up for the form, of `text` as typed (code page 437 for a PAF
/// database, UTF-8 for a GEDCOM file). For a PAF database it gives the number
/// of the source's NAME2.DAT look-up; for a GEDCOM file 1 when HoldsName
/// finds the text. When the name is not there
/// (or NAME2.DAT cannot be read) it says so on row 23 in the current colours,
/// naming NAME2.DAT or the GEDCOM file, waits for any key, blanks the
/// message and returns 0.
std::int32_t FindNameNumber(platform::Platform& platform,
                            const SearchSource& source, std::string_view text);

}  // namespace search

#endif  // ORVANT_SEARCH_NAME_LOOKUP_H_
