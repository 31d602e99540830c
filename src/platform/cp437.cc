/*
 * Converts text between code page 437 bytes and UTF-8, with one glyph table serving both
 * directions. Going out, a byte indexes the table and AppendUtf8 encodes the glyph; coming in,
 * DecodeUtf8 yields one code point at a time and UnicodeToCp437 searches a sorted copy of the
 * table for its byte. Malformed input is reported by nullopt, never by an exception.
 */
#include "platform/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

namespace platform {
namespace {

constexpr std::array<char32_t, 256> kGlyphs = {
#include "platform/cp437_table.inc"
};

// (code point, byte) pairs sorted by code point, for the way back.
const std::array<std::pair<char32_t, std::uint8_t>, 256>& ReverseTable() {
  // Built and sorted on the first call, then only read; the language makes that first
  // initialisation safe between threads.
  static const auto table = [] {
    std::array<std::pair<char32_t, std::uint8_t>, 256> pairs{};
    for (int b = 0; b < 256; ++b) {
      pairs[b] = {kGlyphs[b], static_cast<std::uint8_t>(b)};
    }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
  }();
  return table;
}

}  // namespace

char32_t Cp437Glyph(std::uint8_t byte) { return kGlyphs[byte]; }

std::optional<std::uint8_t> UnicodeToCp437(char32_t code_point) {
  // More than a shortcut: byte 0 also has the blank as its glyph and sorts before byte 32, so a
  // search for 32 would find byte 0 and give nullopt.
  if (code_point >= 32 && code_point < 127) {
    return static_cast<std::uint8_t>(code_point);
  }
  const auto& table = ReverseTable();
  auto it = std::lower_bound(
      table.begin(), table.end(), code_point,
      [](const auto& entry, char32_t cp) { return entry.first < cp; });
  if (it == table.end() || it->first != code_point) return std::nullopt;
  if (it->second == 0) return std::nullopt;  // the blank of byte 0 is 32
  return it->second;
}

void AppendUtf8(char32_t cp, std::string* out) {
  if (cp < 0x80) {
    out->push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    // U+00E9 becomes 0xC3 0xA9: 0xE9 >> 6 is 3, and the low six bits are 0x29.
    out->push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t* index) {
  const auto byte = [&](std::size_t i) {
    return static_cast<unsigned char>(text[i]);
  };
  const std::size_t i = *index;
  // *index must be less than text.size(); it is not checked here.
  const unsigned char lead = byte(i);
  int length = 0;
  char32_t cp = 0;
  if (lead < 0x80) {
    *index = i + 1;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    cp = lead & 0x07;
  } else {
    *index = i + 1;
    return std::nullopt;
  }
  // Checked before the loop, so that no continuation byte is read past the end.
  if (i + length > text.size()) {
    *index = i + 1;
    return std::nullopt;
  }
  for (int k = 1; k < length; ++k) {
    // Advancing by one only lets the byte that broke the sequence be decoded afresh, so a blank
    // after a stray 0xC3 is kept.
    if ((byte(i + k) & 0xC0) != 0x80) {
      *index = i + 1;
      return std::nullopt;
    }
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  // Indexed by length: the smallest code point that needs that many bytes. 0xC0 0x80 decodes to 0,
  // below 0x80, and is refused as overlong.
  static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMinimum[length] || cp > 0x10FFFF ||
      (cp >= 0xD800 && cp <= 0xDFFF)) {
    *index = i + 1;
    return std::nullopt;
  }
  *index = i + length;
  return cp;
}

std::string Cp437ToUtf8(std::string_view cp437, bool keepControls) {
  std::string out;
  out.reserve(cp437.size());
  AppendCp437AsUtf8(cp437, &out, keepControls);
  return out;
}

void AppendCp437AsUtf8(std::string_view cp437, std::string* out,
                       bool keepControls) {
  // Runs of bytes that stay as they are go in whole.
  std::size_t plain = 0;
  for (std::size_t i = 0; i < cp437.size(); ++i) {
    const auto b = static_cast<std::uint8_t>(cp437[i]);
    // 127 goes through the table even with keepControls, since its glyph lies outside ASCII.
    if (b < 128 && (b >= 32 || keepControls) && b != 127) continue;
    out->append(cp437.substr(plain, i - plain));
    AppendUtf8(kGlyphs[b], out);
    plain = i + 1;
  }
  out->append(cp437.substr(plain));
}

std::string Utf8ToCp437(std::string_view utf8, char replacement) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    auto cp = DecodeUtf8(utf8, &i);
    if (!cp) {
      out.push_back(replacement);
    } else if (*cp < 128) {
      // Control characters must bypass the table, which lists bytes 1-31 under their graphic
      // glyphs and would not find them.
      out.push_back(static_cast<char>(*cp));
    } else if (auto b = UnicodeToCp437(*cp)) {
      out.push_back(static_cast<char>(*b));
    } else {
      out.push_back(replacement);
    }
  }
  return out;
}

}  // namespace platform
