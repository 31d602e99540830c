// The a-z case rule: code page 437 text (a PAF database's names and places,
// what is typed on the screens) and the keywords of files change case by it
// alone. UTF-8 text has Unicode's rules instead (unicode_case.h).
#ifndef ORVANT_PLATFORM_ASCII_CASE_H_
#define ORVANT_PLATFORM_ASCII_CASE_H_

#include <cstddef>
#include <string_view>

namespace platform {

/// `c` with a-z raised to A-Z; every other byte, those above 127 included,
/// as it is.
constexpr char UpperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

/// Whether `a` and `b` are the same text but for the case of a-z.
constexpr bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  }
  return true;
}

}  // namespace platform

#endif  // ORVANT_PLATFORM_ASCII_CASE_H_
