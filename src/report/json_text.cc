#include "report/json_text.h"

#include <array>

namespace report {
namespace {

// The bytes a JSON string cannot hold as they are: quote, backslash and
// the control characters.
constexpr std::array<bool, 256> kEscaped = [] {
  std::array<bool, 256> escaped{};
  for (int byte = 0; byte < 0x20; ++byte) escaped[byte] = true;
  escaped['"'] = true;
  escaped['\\'] = true;
  return escaped;
}();

}  // namespace

std::string JsonString(std::string_view text) {
  std::string out;
  AppendJsonString(text, &out);
  return out;
}

void AppendJsonString(std::string_view text, std::string* out) {
  static constexpr char kHex[] = "0123456789abcdef";
  *out += '"';
  // Runs of characters that need no escape go in whole.
  std::size_t plain = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (!kEscaped[byte]) continue;
    out->append(text.substr(plain, i - plain));
    if (byte < 0x20) {
      const char escape[] = {
          '\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xf]};
      out->append(escape, sizeof escape);
    } else {
      *out += '\\';
      *out += text[i];
    }
    plain = i + 1;
  }
  out->append(text.substr(plain));
  *out += '"';
}

}  // namespace report
