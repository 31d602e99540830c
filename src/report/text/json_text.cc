#include "report/text/json_text.h"

#include <array>
#include <cstdint>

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

// What each code page 437 byte becomes inside a JSON string: nothing for a
// byte that stays as it is, else its glyph in UTF-8, escaped where JSON
// wants it (quote and backslash).
struct Cp437Form {
  std::uint8_t size = 0;
  char bytes[7] = {};
};

const std::array<Cp437Form, 256>& Cp437Forms() {
  static const std::array<Cp437Form, 256> forms = [] {
    std::array<Cp437Form, 256> made{};
    for (int byte = 0; byte < 256; ++byte) {
      const char b = static_cast<char>(byte);
      std::string glyph;
      platform::AppendCp437AsUtf8(std::string_view(&b, 1), &glyph,
                                  /*keepControls=*/false);
      const std::string form = JsonString(glyph);
      const std::string_view inside =
          std::string_view(form).substr(1, form.size() - 2);
      if (inside == std::string_view(&b, 1)) continue;
      made[byte].size = static_cast<std::uint8_t>(inside.size());
      inside.copy(made[byte].bytes, sizeof made[byte].bytes);
    }
    return made;
  }();
  return forms;
}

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

void AppendJsonText(platform::TextEncoding encoding, std::string_view text,
                    std::string* out) {
  if (encoding == platform::TextEncoding::kUtf8) {
    AppendJsonString(text, out);
    return;
  }
  const std::array<Cp437Form, 256>& forms = Cp437Forms();
  *out += '"';
  // Runs of bytes that stay as they are go in whole.
  std::size_t plain = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const Cp437Form& form = forms[static_cast<unsigned char>(text[i])];
    if (form.size == 0) continue;
    out->append(text.substr(plain, i - plain));
    out->append(form.bytes, form.size);
    plain = i + 1;
  }
  out->append(text.substr(plain));
  *out += '"';
}

}  // namespace report
