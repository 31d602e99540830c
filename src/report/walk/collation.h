// The order in which people read names: sort keys by the Unicode collation
// algorithm (through ICU), for the index of a GEDCOM source.
//
// Root collation, which orders the letters of every script as a reader
// expects whatever the language (Å and Ö with A and O, case and accents
// deciding only between names otherwise equal), or the rules of the locale
// the user's LC_COLLATE names, where ICU knows it ("sv_SE": Å after Z).
#ifndef ORVANT_REPORT_WALK_COLLATION_H_
#define ORVANT_REPORT_WALK_COLLATION_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct UCollator;

namespace report {

class Collation {
 public:
  /// The rules of `locale`, a POSIX locale name as LC_COLLATE gives it
  /// ("de_DE.UTF-8", "sv_SE@euro"); root collation for "", "C", "POSIX" and
  /// a locale ICU has no rules for.
  explicit Collation(std::string_view locale = "");
  ~Collation();
  Collation(const Collation&) = delete;
  Collation& operator=(const Collation&) = delete;

  /// Appends the sort key of the UTF-8 text to *key: bytes that compare as
  /// unsigned values (a shorter key first where one begins the other) as
  /// the texts collate. Each key ends in its one NUL byte, so no key begins
  /// another. Safe to call on several threads at once.
  void AppendKey(std::string_view utf8, std::string* key) const;

  /// The locale whose rules are used: "root" or the ICU name ("sv_SE").
  std::string_view locale() const { return locale_; }

  /// True when the keys of printable ASCII texts are made here rather than
  /// by ICU: under rules with no tailoring of their own, whose ASCII keys
  /// this class has checked it makes byte for byte as ICU does.
  bool asciiFastPath() const { return asciiFast_; }

 private:
  // A printable ASCII character's weights, as ICU gives them: its primary
  // weight's bytes (none: the character is left to ICU) and its tertiary
  // weight (0x05 the common one).
  struct AsciiWeights {
    std::array<std::uint8_t, 3> primary{};
    std::uint8_t primaryLength = 0;
    std::uint8_t tertiary = 0;
  };

  void AppendIcuKey(std::string_view utf8, std::string* key) const;
  // False, with nothing appended, when `text` holds a character outside
  // the table.
  bool AppendAsciiKey(std::string_view text, std::string* key) const;
  void LearnAsciiWeights();

  UCollator* collator_ = nullptr;
  std::string locale_;
  std::array<AsciiWeights, 95> ascii_{};  // from ' ' to '~'
  bool asciiFast_ = false;
};

/// The locale whose rules order a GEDCOM source's index, as LC_COLLATE
/// names it; the program sets it once at its start, before any report
/// (unset: root collation).
void SetIndexCollationLocale(std::string_view locale);

/// The collation of SetIndexCollationLocale's locale, made at its first use.
const Collation& IndexCollation();

}  // namespace report

#endif  // ORVANT_REPORT_WALK_COLLATION_H_
