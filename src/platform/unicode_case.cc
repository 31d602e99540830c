#include "platform/unicode_case.h"

#include <locale.h>
#include <wctype.h>

#include "platform/ascii_case.h"
#include "platform/cp437.h"

namespace platform {
namespace {

// The C library's UTF-8 tables, whatever the user's own locale; nullptr
// where the C library has none (then only a-z change case).
locale_t Utf8Tables() {
  static const locale_t tables =
      newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  return tables;
}

char32_t Upper(char32_t c) {
  if (c < 0x80)
    return static_cast<unsigned char>(UpperAscii(static_cast<char>(c)));
  locale_t tables = Utf8Tables();
  if (tables == nullptr) return c;
  return static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), tables));
}

char32_t Fold(char32_t c) {
  c = Upper(c);
  if (c < 0x80) return c;
  locale_t tables = Utf8Tables();
  if (tables == nullptr) return c;
  return static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), tables));
}

}  // namespace

void AppendUpperCaseUtf8(std::string_view utf8, std::string* out) {
  // The ASCII letters are raised in place after one copy: most names are
  // mostly that. From the first other byte on, character by character (an
  // upper-case letter may take more or fewer bytes than its small one).
  const std::size_t start = out->size();
  out->append(utf8);
  char* const raised = out->data() + start;
  std::size_t at = 0;
  while (at < utf8.size() && static_cast<unsigned char>(utf8[at]) < 0x80) {
    raised[at] = UpperAscii(raised[at]);
    ++at;
  }
  if (at == utf8.size()) return;
  out->resize(start + at);
  while (at < utf8.size()) {
    const auto byte = static_cast<unsigned char>(utf8[at]);
    if (byte < 0x80) {
      out->push_back(UpperAscii(static_cast<char>(byte)));
      ++at;
      continue;
    }
    const std::size_t first = at;
    std::optional<char32_t> c = DecodeUtf8(utf8, &at);
    if (!c) {
      out->append(utf8.substr(first, at - first));
      continue;
    }
    AppendUtf8(Upper(*c), out);
  }
}

std::string UpperCaseUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  AppendUpperCaseUtf8(utf8, &out);
  return out;
}

bool EqualIgnoringCaseUtf8(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const std::size_t startA = i, startB = j;
    std::optional<char32_t> x = DecodeUtf8(a, &i);
    std::optional<char32_t> y = DecodeUtf8(b, &j);
    if (!x || !y) {
      // Bytes that are no characters match only themselves.
      if (a.substr(startA, i - startA) != b.substr(startB, j - startB))
        return false;
      continue;
    }
    if (*x != *y && Fold(*x) != Fold(*y)) return false;
  }
  return i == a.size() && j == b.size();
}

}  // namespace platform
