// The a-z case rule: code page 437 text (a PAF database's names and places,
// what is typed on the screens) and the keywords of files change case by it
// alone. UTF-8 text has Unicode's rules instead (unicode_case.h).
#ifndef ORVANT_PLATFORM_ASCII_CASE_H_
#define ORVANT_PLATFORM_ASCII_CASE_H_

namespace platform {

/// `c` with a-z raised to A-Z; every other byte, those above 127 included,
/// as it is.
constexpr char UpperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace platform

#endif  // ORVANT_PLATFORM_ASCII_CASE_H_
