#include "report/walk/collation.h"

#include <unicode/ucol.h>
#include <unicode/uloc.h>
#include <unicode/ustring.h>

#include <cstdint>
#include <vector>

namespace report {
namespace {

// The ICU name of a POSIX locale name: its language and territory, without
// the character set and modifier ("sv_SE.UTF-8@euro" is "sv_SE").
std::string IcuLocale(std::string_view posix) {
  posix = posix.substr(0, posix.find_first_of(".@"));
  if (posix.empty() || posix == "C" || posix == "POSIX") return "root";
  return std::string(posix);
}

std::string& IndexLocaleSetting() {
  static std::string locale;
  return locale;
}

}  // namespace

Collation::Collation(std::string_view locale) {
  const std::string name = IcuLocale(locale);
  UErrorCode status = U_ZERO_ERROR;
  collator_ = ucol_open(name.c_str(), &status);
  if (U_FAILURE(status)) {
    ucol_close(collator_);
    collator_ = nullptr;
    return;
  }
  const char* valid =
      ucol_getLocaleByType(collator_, ULOC_VALID_LOCALE, &status);
  locale_ =
      U_SUCCESS(status) && valid != nullptr && *valid != '\0' ? valid : "root";
}

Collation::~Collation() { ucol_close(collator_); }

void Collation::AppendKey(std::string_view utf8, std::string* key) const {
  const std::size_t start = key->size();
  if (collator_ == nullptr) {
    // No rules to be had (ICU without its data): the bytes, as UTF-8 orders
    // them.
    key->append(utf8);
    key->push_back('\0');
    return;
  }
  // UTF-16 takes no more units than UTF-8 takes bytes.
  thread_local std::vector<UChar> units;
  units.resize(utf8.size() + 1);
  std::int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(units.data(), static_cast<std::int32_t>(units.size()),
                       &length, utf8.data(),
                       static_cast<std::int32_t>(utf8.size()), 0xFFFD, nullptr,
                       &status);
  if (U_FAILURE(status)) length = 0;
  // Most keys take a little more than two bytes a letter.
  std::int32_t room = 3 * length + 16;
  for (;;) {
    key->resize(start + static_cast<std::size_t>(room));
    const std::int32_t needed = ucol_getSortKey(
        collator_, units.data(), length,
        reinterpret_cast<std::uint8_t*>(key->data() + start), room);
    if (needed <= room) {
      key->resize(start + static_cast<std::size_t>(needed));
      if (needed == 0) key->push_back('\0');
      return;
    }
    room = needed;
  }
}

void SetIndexCollationLocale(std::string_view locale) {
  IndexLocaleSetting() = std::string(locale);
}

const Collation& IndexCollation() {
  static const Collation collation(IndexLocaleSetting());
  return collation;
}

}  // namespace report
