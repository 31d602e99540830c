/*
 * Measures and cuts text by the letters a reader sees, not by bytes. NextUtf8Letter finds one
 * letter's length and width with utf8proc, and the UTF-8 branches of the other functions step
 * through the text with it; code page 437 text takes shortcuts, as a byte there is one letter and
 * one cell. The stepping loops end because a letter is at least one byte long, even a malformed
 * one.
 */
#include "platform/text_cells.h"

#include <utf8proc.h>

#include <algorithm>

namespace platform {
namespace {

bool IsControl(utf8proc_int32_t code_point) {
  return code_point < 0x20 || (code_point >= 0x7f && code_point < 0xa0);
}

// The code point at text[at] and its length, or a length of 0 for a byte
// of no well-formed sequence.
struct Decoded {
  utf8proc_int32_t code_point = 0;
  std::size_t length = 0;
};

Decoded DecodeAt(std::string_view text, std::size_t at) {
  Decoded decoded;
  const utf8proc_ssize_t length = utf8proc_iterate(
      reinterpret_cast<const utf8proc_uint8_t*>(text.data() + at),
      static_cast<utf8proc_ssize_t>(text.size() - at), &decoded.code_point);
  // utf8proc_iterate returns a negative number for a malformed sequence; length then stays 0 and
  // code_point is not to be used.
  if (length > 0) decoded.length = static_cast<std::size_t>(length);
  return decoded;
}

}  // namespace

Letter NextUtf8Letter(std::string_view text, std::size_t at) {
  const auto byte = static_cast<unsigned char>(text[at]);
  // Two ASCII characters in a row are two letters (carriage return and
  // line feed aside, which the screen never holds), so the usual text needs
  // no table.
  if (byte < 0x80 && (at + 1 == text.size() ||
                      static_cast<unsigned char>(text[at + 1]) < 0x80)) {
    return Letter{};
  }
  const Decoded first = DecodeAt(text, at);
  if (first.length == 0) return Letter{};
  if (IsControl(first.code_point)) return Letter{first.length, 1};
  // The first code point alone sets the width, so marks joined below add bytes but no cells.
  const int width = std::clamp(utf8proc_charwidth(first.code_point), 1, 2);
  // Carried from pair to pair, as some breaks depend on more than two neighbours: flags, for one,
  // are pairs of regional indicators.
  utf8proc_int32_t state = 0;
  utf8proc_int32_t previous = first.code_point;
  std::size_t end = at + first.length;
  while (end < text.size()) {
    const Decoded next = DecodeAt(text, end);
    if (next.length == 0 || IsControl(next.code_point) ||
        utf8proc_grapheme_break_stateful(previous, next.code_point, &state)) {
      break;
    }
    end += next.length;
    previous = next.code_point;
  }
  return Letter{end - at, width};
}

std::size_t PreviousLetterStart(std::string_view text, std::size_t at,
                                TextEncoding encoding) {
  if (at == 0) return 0;
  if (encoding == TextEncoding::kCp437) return at - 1;
  // Walks from the start of the text, because where a letter begins depends on what precedes it;
  // the cost grows with `at`.
  std::size_t start = 0;
  std::size_t next = 0;
  while (next < at) {
    start = next;
    next += NextUtf8Letter(text, next).length;
  }
  return start;
}

int DisplayWidth(std::string_view text, TextEncoding encoding) {
  if (encoding == TextEncoding::kCp437) return static_cast<int>(text.size());
  int width = 0;
  for (std::size_t at = 0; at < text.size();) {
    const Letter letter = NextUtf8Letter(text, at);
    width += letter.width;
    at += letter.length;
  }
  return width;
}

std::size_t LetterCount(std::string_view text, TextEncoding encoding) {
  if (encoding == TextEncoding::kCp437) return text.size();
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); ++count) {
    at += NextUtf8Letter(text, at).length;
  }
  return count;
}

std::size_t FitToColumns(std::string_view text, TextEncoding encoding,
                         int columns, int* width) {
  // A negative count would turn into a huge one in the cast to std::size_t below.
  columns = std::max(columns, 0);
  if (encoding == TextEncoding::kCp437) {
    const std::size_t length =
        std::min(text.size(), static_cast<std::size_t>(columns));
    if (width != nullptr) *width = static_cast<int>(length);
    return length;
  }
  std::size_t at = 0;
  int used = 0;
  while (at < text.size()) {
    // The ASCII run first, a byte a cell, stopping before the character a
    // mark may follow.
    while (at + 1 < text.size() && used < columns &&
           static_cast<unsigned char>(text[at + 1]) < 0x80 &&
           static_cast<unsigned char>(text[at]) < 0x80) {
      ++at;
      ++used;
    }
    if (at >= text.size()) break;
    const Letter letter = NextUtf8Letter(text, at);
    // A letter takes at least one cell, so this also ends the loop once `used` reaches `columns`.
    if (used + letter.width > columns) break;
    used += letter.width;
    at += letter.length;
  }
  if (width != nullptr) *width = used;
  return at;
}

std::string ShortenToColumns(std::string_view text, TextEncoding encoding,
                             int columns) {
  int width = 0;
  const std::size_t length = FitToColumns(text, encoding, columns, &width);
  std::string shortened(text.substr(0, length));
  if (length < text.size()) {
    // Only a text that was cut is padded. Two wide letters in 3 columns keep the first, of width
    // 2, and gain one blank; a negative `columns` adds none.
    shortened.append(static_cast<std::size_t>(std::max(columns - width, 0)),
                     ' ');
  }
  return shortened;
}

}  // namespace platform
