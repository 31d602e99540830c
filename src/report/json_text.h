// JSON's string form, shared by every JSON output.
#ifndef ORVANT_REPORT_JSON_TEXT_H_
#define ORVANT_REPORT_JSON_TEXT_H_

#include <string>
#include <string_view>

namespace report {

/// `text` (UTF-8) as a JSON string with its quotes: quote and backslash
/// escaped, control characters as \u00XX, everything else as it is.
std::string JsonString(std::string_view text);
/// The same, added to *out.
void AppendJsonString(std::string_view text, std::string* out);

}  // namespace report

#endif  // ORVANT_REPORT_JSON_TEXT_H_
