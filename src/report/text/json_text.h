// JSON's string form, shared by every JSON output.
#ifndef ORVANT_REPORT_TEXT_JSON_TEXT_H_
#define ORVANT_REPORT_TEXT_JSON_TEXT_H_

#include <string>
#include <string_view>

#include "platform/cp437.h"

namespace report {

/// `text` (UTF-8) as a JSON string with its quotes: quote and backslash
/// escaped, control characters as \u00XX, everything else as it is.
std::string JsonString(std::string_view text);
/// The same, added to *out.
void AppendJsonString(std::string_view text, std::string* out);
/// `text` in `encoding` as a JSON string in UTF-8, added to *out: code page
/// 437 bytes become their glyphs (as the documents show a PAF name, control
/// bytes included) as they are escaped, in one pass.
void AppendJsonText(platform::TextEncoding encoding, std::string_view text,
                    std::string* out);

}  // namespace report

#endif  // ORVANT_REPORT_TEXT_JSON_TEXT_H_
