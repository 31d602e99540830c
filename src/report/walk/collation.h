// The order in which people read names: sort keys by the Unicode collation
// algorithm (through ICU), for the index of a GEDCOM source.
//
// Root collation, which orders the letters of every script as a reader
// expects whatever the language (Å and Ö with A and O, case and accents
// deciding only between names otherwise equal), or the rules of the locale
// the user's LC_COLLATE names, where ICU knows it ("sv_SE": Å after Z).
#ifndef ORVANT_REPORT_WALK_COLLATION_H_
#define ORVANT_REPORT_WALK_COLLATION_H_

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

 private:
  UCollator* collator_ = nullptr;
  std::string locale_;
};

/// The locale whose rules order a GEDCOM source's index, as LC_COLLATE
/// names it; the program sets it once at its start, before any report
/// (unset: root collation).
void SetIndexCollationLocale(std::string_view locale);

/// The collation of SetIndexCollationLocale's locale, made at its first use.
const Collation& IndexCollation();

}  // namespace report

#endif  // ORVANT_REPORT_WALK_COLLATION_H_
