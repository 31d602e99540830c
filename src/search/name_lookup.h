// The look-up of a typed name or place in NAME2.DAT.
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

namespace search {

/// The name number whose text equals `text` with a-z raised to A-Z, or 0
/// when the tree does not hold it (an empty text is never looked for).
/// Fails only when NAME2.DAT cannot be opened or read. dbDir ends in "\".
platform::Result<std::int16_t> LookUpNameNumber(platform::FileReader& files,
                                                std::string_view dbDir,
                                                std::string_view text);

/// LookUpNameNumber for the form: when the name is not there (or NAME2.DAT
/// cannot be read) it says so on row 23 in the current colours, waits for
/// any key, blanks the message and returns 0.
std::int16_t FindNameNumber(platform::Platform& platform,
                            std::string_view dbDir, std::string_view text);

}  // namespace search

#endif  // ORVANT_SEARCH_NAME_LOOKUP_H_
