// Unicode normalisation form C for UTF-8 text, through utf8proc: a name
// written as a letter and its combining marks ("e" + U+0301) and the same
// name written precomposed ("é") become the same bytes, so they compare,
// sort and convert to code page 437 alike. A GEDCOM source's values pass
// through it; code page 437 text never does.
#ifndef ORVANT_PLATFORM_UNICODE_NORMAL_H_
#define ORVANT_PLATFORM_UNICODE_NORMAL_H_

#include <string>
#include <string_view>

namespace platform {

/// True when `utf8` is surely in NFC already, told from its bytes alone
/// with no table: every code point below U+0300 (ASCII, Latin-1 and the
/// Latin extensions, none of which composes with what precedes it nor
/// decomposes in NFC). False means only that ToNfc must decide.
bool IsQuickNfc(std::string_view utf8);

/// `utf8` in normalisation form C. `utf8` must be well-formed UTF-8 (a
/// malformed text is given back as it is). A run of more than 30
/// combining marks keeps its first 30, as Unicode's stream-safe format
/// does, so that the time stays in proportion to the text's length.
std::string ToNfc(std::string_view utf8);

}  // namespace platform

#endif  // ORVANT_PLATFORM_UNICODE_NORMAL_H_
