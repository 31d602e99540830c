/*
 * Splits the text into decoded sequences and either copies each one through or rewrites it byte by
 * byte as hex escapes.
 */
#include "platform/terminal_text.h"

#include "platform/cp437.h"

namespace platform {
namespace {

void AppendEscaped(std::string_view bytes, std::string* out) {
  static constexpr char kHex[] = "0123456789abcdef";
  // An unsigned byte keeps the shift within 0 to 15: 0x9b gives 9 and 11, written as `\x9b`.
  for (unsigned char byte : bytes) {
    out->append("\\x");
    out->push_back(kHex[byte >> 4]);
    out->push_back(kHex[byte & 15]);
  }
}

}  // namespace

std::string EscapeForTerminal(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = at;
    // The loop ends only because `at` moves forward even when nothing is decoded; `sequence` then
    // holds the rejected bytes.
    std::optional<char32_t> code_point = DecodeUtf8(text, &at);
    std::string_view sequence = text.substr(start, at - start);
    const bool control =
        code_point &&
        (*code_point < 0x20 || (*code_point >= 0x7f && *code_point < 0xa0));
    if (!code_point || control) {
      AppendEscaped(sequence, &out);
    } else {
      out.append(sequence);
    }
  }
  return out;
}

}  // namespace platform
