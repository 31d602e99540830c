#include "platform/terminal_text.h"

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

bool IsTerminalControl(char32_t code_point) {
  return code_point < 0x20 || (code_point >= 0x7f && code_point < 0xa0);
}

std::string EscapeForTerminal(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = at;
    std::optional<char32_t> code_point = DecodeUtf8(text, &at);
    std::string_view sequence = text.substr(start, at - start);
    if (!code_point || IsTerminalControl(*code_point)) {
      AppendEscaped(sequence, &out);
    } else {
      out.append(sequence);
    }
  }
  return out;
}

void AppendShownOnTerminal(std::string_view text, TextEncoding encoding,
                           std::string_view lineEnd, std::string* out) {
  out->reserve(out->size() + text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    if (text.substr(at, lineEnd.size()) == lineEnd) {
      out->append(lineEnd);
      at += lineEnd.size();
      continue;
    }
    if (encoding == TextEncoding::kCp437) {
      // Code page 437 has one byte a character, and only the C0 controls
      // and DEL among them are controls.
      const auto byte = static_cast<unsigned char>(text[at++]);
      out->push_back(byte < 0x20 || byte == 0x7f ? '?'
                                                 : static_cast<char>(byte));
      continue;
    }
    const std::size_t start = at;
    const std::optional<char32_t> code_point = DecodeUtf8(text, &at);
    if (!code_point) {
      // A byte of no well-formed sequence is shown as one `?` each, as a
      // terminal that reads 8-bit controls could obey it.
      out->append(at - start, '?');
    } else if (IsTerminalControl(*code_point)) {
      out->push_back('?');
    } else {
      out->append(text.substr(start, at - start));
    }
  }
}

}  // namespace platform
