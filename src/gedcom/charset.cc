#include "gedcom/charset.h"

#include <algorithm>
#include <vector>

#include "paf/names.h"
#include "platform/cp437.h"

namespace gedcom {
namespace {

#include "gedcom/charset_tables.inc"

bool IsCombining(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0xFE20 && c <= 0xFE2F);
}

std::optional<char32_t> Compose(char32_t base, char32_t mark) {
  for (const Composition& entry : kCompositions) {
    if (entry.base == base && entry.mark == mark) return entry.composed;
  }
  return std::nullopt;
}

// The text as code points, with ANSEL's leading marks moved after their
// letter so that both orders meet the same composition step. 0 stands for a
// byte that is no character in its set.
std::vector<char32_t> CodePoints(std::string_view text, Charset charset) {
  std::vector<char32_t> points;
  points.reserve(text.size());
  std::vector<char32_t> pendingMarks;  // ANSEL marks waiting for a letter
  for (std::size_t i = 0; i < text.size();) {
    auto byte = static_cast<unsigned char>(text[i]);
    char32_t point = 0;
    switch (charset) {
      case Charset::kUtf8: {
        std::optional<char32_t> decoded = platform::DecodeUtf8(text, &i);
        points.push_back(decoded.value_or(0));
        continue;
      }
      case Charset::kAnsel:
        point = byte < 0x80 ? byte : kAnselHigh[byte - 0x80];
        break;
      case Charset::kAscii:
        point = byte < 0x80 ? byte : 0;
        break;
      case Charset::kAnsi:
        point = byte < 0x80 ? byte : kWindows1252High[byte - 0x80];
        break;
      case Charset::kIbmPc:
        point = platform::Cp437Glyph(byte);
        if (byte < 0x20 || byte == 0x7F) point = byte;
        break;
    }
    ++i;
    if (charset == Charset::kAnsel && IsCombining(point)) {
      pendingMarks.push_back(point);
      continue;
    }
    points.push_back(point);
    points.insert(points.end(), pendingMarks.begin(), pendingMarks.end());
    pendingMarks.clear();
  }
  // Marks left at the very end have no letter to go with: dropped.
  return points;
}

}  // namespace

std::optional<Charset> CharsetNamed(std::string_view name) {
  std::string upper = paf::UpperCase(name);
  upper.erase(std::remove(upper.begin(), upper.end(), ' '), upper.end());
  if (upper == "UTF-8" || upper == "UTF8") return Charset::kUtf8;
  if (upper == "ANSEL") return Charset::kAnsel;
  if (upper == "ASCII") return Charset::kAscii;
  if (upper == "ANSI" || upper == "WINDOWS-1252" || upper == "CP1252" ||
      upper == "ISO-8859-1" || upper == "LATIN1") {
    return Charset::kAnsi;
  }
  if (upper == "IBMPC" || upper == "IBM-PC" || upper == "CP437") {
    return Charset::kIbmPc;
  }
  return std::nullopt;
}

std::string ToCp437(std::string_view text, Charset charset) {
  std::vector<char32_t> points = CodePoints(text, charset);
  std::string out;
  out.reserve(points.size());
  bool lastIsLetter = false;  // whether out's last byte may take a mark
  char32_t lastPoint = 0;
  for (char32_t point : points) {
    if (IsCombining(point)) {
      if (!lastIsLetter) continue;
      // A marked letter that code page 437 lacks is a lacking character like
      // any other, whether it came precomposed or as letter and mark.
      std::optional<char32_t> composed = Compose(lastPoint, point);
      std::optional<std::uint8_t> byte;
      if (composed) byte = platform::UnicodeToCp437(*composed);
      if (!byte) {
        out.back() = '?';
        lastIsLetter = false;
        continue;
      }
      out.back() = static_cast<char>(*byte);
      lastPoint = *composed;
      continue;
    }
    std::optional<std::uint8_t> byte;
    if (point != 0) byte = platform::UnicodeToCp437(point);
    out.push_back(byte ? static_cast<char>(*byte) : '?');
    lastIsLetter = byte.has_value();
    lastPoint = point;
  }
  return out;
}

std::string_view WithoutLeadingMarks(std::string_view utf8) {
  std::size_t at = 0;
  while (at < utf8.size()) {
    std::size_t next = at;
    const std::optional<char32_t> point = platform::DecodeUtf8(utf8, &next);
    if (!point || !IsCombining(*point)) break;
    at = next;
  }
  return utf8.substr(at);
}

std::string ToUtf8(std::string_view text, Charset charset) {
  std::string out;
  out.reserve(text.size() + text.size() / 2);
  for (char32_t point : CodePoints(text, charset)) {
    platform::AppendUtf8(point == 0 ? char32_t{0xFFFD} : point, &out);
  }
  return out;
}

}  // namespace gedcom
