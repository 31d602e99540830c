// Unicode's case rules for UTF-8 text (a GEDCOM source's names), from the C
// library's UTF-8 character tables: "Müller" upper-cases to "MÜLLER", and
// names compare without regard to case for every letter, not just a-z.
// Code page 437 text keeps its own a-z rules (paf/names.h).
#ifndef ORVANT_PLATFORM_UNICODE_CASE_H_
#define ORVANT_PLATFORM_UNICODE_CASE_H_

#include <string>
#include <string_view>

namespace platform {

/// Each character's simple upper-case form; a byte that is not part of a
/// well-formed sequence is kept as it is.
std::string UpperCaseUtf8(std::string_view utf8);
/// Appends UpperCaseUtf8(utf8) to *out.
void AppendUpperCaseUtf8(std::string_view utf8, std::string* out);

/// True when the two texts are equal once every letter is upper-cased and
/// then lower-cased (so "ß" matches itself, "Σ" matches "σ" and "ς").
bool EqualIgnoringCaseUtf8(std::string_view a, std::string_view b);

}  // namespace platform

#endif  // ORVANT_PLATFORM_UNICODE_CASE_H_
