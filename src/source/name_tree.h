// The look-up of a typed name or place in a PAF database's NAME2.DAT.
//
// NAME2.DAT is a binary search tree of texts rooted at name number 1; each
// node leads to the texts that sort before it and those that sort after it,
// compared in upper case byte by byte. The descent trusts nothing it reads:
// a link that loops back, points outside the file or is negative ends it, so
// a damaged tree never hangs it, and the scan that follows a failed descent
// still finds a name the file holds.
#ifndef ORVANT_SOURCE_NAME_TREE_H_
#define ORVANT_SOURCE_NAME_TREE_H_

#include <cstdint>
#include <string_view>

#include "platform/file_system.h"
#include "platform/status.h"

namespace source {

/// The name number whose text equals `text`, without regard to case. The
/// tree is descended first, comparing with a-z raised to A-Z as the tree
/// is ordered; when that finds nothing (a letter such as Å or ö typed in
/// the other case, or a damaged tree), every record is scanned for a text
/// equal without regard to the case of any letter of code page 437, and
/// the first by name number is given. 0 when neither finds it (an empty
/// text is never looked for). A record's text is read as the family model
/// reads it (paf::NameTextOf: up to its NUL, trailing blanks dropped), so a
/// name is found as the reports show it; `text` itself is taken as given.
/// Fails only when NAME2.DAT cannot be opened or read. `directory` ends in
/// a separator.
platform::Result<std::int16_t> LookUpNameNumber(platform::FileReader& files,
                                                std::string_view directory,
                                                std::string_view text);

}  // namespace source

#endif  // ORVANT_SOURCE_NAME_TREE_H_
