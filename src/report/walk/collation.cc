#include "report/walk/collation.h"

#include <unicode/ucol.h>
#include <unicode/uloc.h>
#include <unicode/ustring.h>

#include <cstdint>
#include <utility>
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

// How ICU writes runs of the common secondary and tertiary weight in a key
// (the byte of a lone common weight, the byte that stands for a run of the
// most it writes in one byte, and that most; the byte for a run before a
// higher weight counts down from the high one).
constexpr std::uint8_t kCommonWeight = 0x05;
constexpr std::uint8_t kSecondaryMiddle = 0x25;
constexpr unsigned kSecondaryMostCount = 0x21;
constexpr std::uint8_t kTertiaryMiddle = 0x65;
constexpr std::uint8_t kTertiaryHigh = 0xC5;
constexpr unsigned kTertiaryMostCount = 0x61;

// Writes a run of `count` common weights that ends the level at `out`;
// gives where it ends.
char* AppendCommonRun(unsigned count, std::uint8_t middle, unsigned most,
                      char* out) {
  if (count == 0) return out;
  --count;
  for (; count >= most; count -= most) *out++ = static_cast<char>(middle);
  *out++ = static_cast<char>(kCommonWeight + count);
  return out;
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
  std::int32_t tailoring = 0;
  ucol_getRules(collator_, &tailoring);
  // A tailoring may join ASCII letters ("aa" as "å"), which a table of
  // single characters cannot know.
  if (tailoring == 0) LearnAsciiWeights();
}

void Collation::LearnAsciiWeights() {
  for (std::size_t i = 0; i < ascii_.size(); ++i) {
    std::string key;
    AppendIcuKey(std::string(1, static_cast<char>(' ' + i)), &key);
    // Primary bytes, 01, the one common secondary, 01, one tertiary, 00.
    const std::size_t end = key.find('\x01');
    if (end == 0 || end > 3 || key.size() != end + 5 ||
        key.compare(end, 3, "\x01\x05\x01") != 0 || key.back() != '\0') {
      continue;
    }
    AsciiWeights& weights = ascii_[i];
    for (std::size_t b = 0; b < end; ++b) {
      weights.primary[b] = static_cast<std::uint8_t>(key[b]);
    }
    weights.primaryLength = static_cast<std::uint8_t>(end);
    weights.tertiary = static_cast<std::uint8_t>(key[end + 3]);
  }
  // The table is used only when the keys it makes are ICU's, byte for
  // byte: every character alone and in runs long enough for each way ICU
  // writes its levels, and texts of every kind of character.
  std::vector<std::string> texts = {"",
                                    "SMITH, Anna - c",
                                    std::string(120, 'a') + "B",
                                    "B" + std::string(120, 'a'),
                                    std::string(40, 'Z') + "aa",
                                    std::string(70, 'x')};
  std::uint32_t seed = 2027;
  for (int n = 0; n < 400; ++n) {
    std::string text;
    for (std::uint32_t length = (seed >> 8) % 130; length > 0; --length) {
      seed = seed * 1103515245u + 12345u;
      // Mostly letters and blanks, as names are, in long runs of one case.
      const std::uint32_t pick = (seed >> 16) % 100;
      text += pick < 40   ? static_cast<char>('a' + (seed >> 8) % 26)
              : pick < 60 ? static_cast<char>('A' + (seed >> 8) % 26)
              : pick < 75 ? ' '
                          : static_cast<char>(' ' + (seed >> 8) % 95);
    }
    seed = seed * 1103515245u + 12345u;
    texts.push_back(std::move(text));
  }
  for (std::size_t i = 0; i < ascii_.size(); ++i) {
    texts.push_back(std::string(1, static_cast<char>(' ' + i)));
  }
  asciiFast_ = true;
  for (const std::string& text : texts) {
    std::string ours;
    std::string icu;
    if (!AppendAsciiKey(text, &ours)) continue;
    AppendIcuKey(text, &icu);
    if (ours != icu) {
      asciiFast_ = false;
      return;
    }
  }
}

bool Collation::AppendAsciiKey(std::string_view text, std::string* key) const {
  const std::size_t start = key->size();
  // At most three bytes a character's primary weight, two its tertiary (a
  // run's byte before it), a byte for every full run and the separators.
  key->resize(start + 6 * text.size() + 8);
  char* out = key->data() + start;
  for (char c : text) {
    const auto at = static_cast<unsigned char>(c) - static_cast<unsigned>(' ');
    if (at >= ascii_.size() || ascii_[at].primaryLength == 0) {
      key->resize(start);
      return false;
    }
    const AsciiWeights& weights = ascii_[at];
    for (std::uint8_t b = 0; b < weights.primaryLength; ++b) {
      *out++ = static_cast<char>(weights.primary[b]);
    }
  }
  *out++ = '\x01';
  out = AppendCommonRun(static_cast<unsigned>(text.size()), kSecondaryMiddle,
                        kSecondaryMostCount, out);
  *out++ = '\x01';
  unsigned commons = 0;
  for (char c : text) {
    const std::uint8_t tertiary =
        ascii_[static_cast<unsigned char>(c) - ' '].tertiary;
    if (tertiary == kCommonWeight) {
      ++commons;
      continue;
    }
    if (commons > 0) {
      --commons;
      for (; commons >= kTertiaryMostCount; commons -= kTertiaryMostCount) {
        *out++ = static_cast<char>(kTertiaryMiddle);
      }
      *out++ =
          static_cast<char>(tertiary < kCommonWeight ? kCommonWeight + commons
                                                     : kTertiaryHigh - commons);
      commons = 0;
    }
    *out++ = static_cast<char>(tertiary);
  }
  out = AppendCommonRun(commons, kTertiaryMiddle, kTertiaryMostCount, out);
  *out++ = '\0';
  key->resize(static_cast<std::size_t>(out - key->data()));
  return true;
}

Collation::~Collation() { ucol_close(collator_); }

void Collation::AppendKey(std::string_view utf8, std::string* key) const {
  if (asciiFast_ && AppendAsciiKey(utf8, key)) return;
  AppendIcuKey(utf8, key);
}

void Collation::AppendIcuKey(std::string_view utf8, std::string* key) const {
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
