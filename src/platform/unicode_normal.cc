#include "platform/unicode_normal.h"

#include <utf8proc.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace platform {

bool IsQuickNfc(std::string_view utf8) {
  // The lead byte of every code point from U+0300 on is 0xCC or above; a
  // continuation byte (0x80-0xBF) or a lower lead byte is never one.
  for (const char c : utf8) {
    if (static_cast<unsigned char>(c) >= 0xCC) return false;
  }
  return true;
}

namespace {

// The most combining marks in a row that are kept, the limit of Unicode's
// stream-safe text format: putting marks in their canonical order sorts each
// run, in time that grows with the square of its length, and no writing
// system needs more than a few marks on one letter.
constexpr int kMostMarksInARow = 30;

// `utf8` without the marks of any run beyond kMostMarksInARow, or nullopt
// when no run is so long.
std::optional<std::string> CutLongMarkRuns(std::string_view utf8) {
  std::optional<std::string> cut;
  int run = 0;
  utf8proc_ssize_t at = 0;
  const auto size = static_cast<utf8proc_ssize_t>(utf8.size());
  const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(utf8.data());
  while (at < size) {
    utf8proc_int32_t point = 0;
    const utf8proc_ssize_t length =
        utf8proc_iterate(bytes + at, size - at, &point);
    if (length <= 0) return std::nullopt;  // malformed: left as it is
    run = utf8proc_get_property(point)->combining_class != 0 ? run + 1 : 0;
    if (run > kMostMarksInARow && !cut) {
      cut = std::string(utf8.substr(0, static_cast<std::size_t>(at)));
    }
    if (cut && run <= kMostMarksInARow) {
      cut->append(utf8.substr(static_cast<std::size_t>(at),
                              static_cast<std::size_t>(length)));
    }
    at += length;
  }
  return cut;
}

}  // namespace

std::string ToNfc(std::string_view utf8) {
  if (IsQuickNfc(utf8)) return std::string(utf8);
  const std::optional<std::string> cut = CutLongMarkRuns(utf8);
  const std::string_view text = cut ? std::string_view(*cut) : utf8;
  utf8proc_uint8_t* mapped = nullptr;
  const utf8proc_ssize_t length = utf8proc_map(
      reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
      static_cast<utf8proc_ssize_t>(text.size()), &mapped,
      static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
  if (length < 0) return std::string(utf8);
  const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owned(
      mapped, &std::free);
  return {reinterpret_cast<const char*>(mapped),
          static_cast<std::size_t>(length)};
}

}  // namespace platform
