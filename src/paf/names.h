// The index form of an individual's name: "SURNAME, Given1 Given2 Given3
// Title", only the surname raised to upper case (a-z only).
#ifndef ORVANT_PAF_NAMES_H_
#define ORVANT_PAF_NAMES_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "paf/records.h"
#include "platform/cp437.h"

namespace paf {

/// The name texts of one individual as NAME2.DAT holds them. `title` is
/// empty (nullopt) when `titleName` is 0; a title number whose text is empty
/// gives an empty string.
struct NameTexts {
  std::string surname;
  std::string given1;
  std::string given2;
  std::string given3;
  std::optional<std::string> title;
};

/// Each byte through platform::UpperAscii: a-z raised to A-Z, every other
/// byte, those above 127 included, unchanged.
std::string UpperCase(std::string_view text);
/// `text` without its trailing blanks (code 32).
std::string_view TrimTrailingBlanks(std::string_view text);

/// The five name texts of a person as views, so a line can be built
/// without copying them first.
struct NameViews {
  std::string_view surname;
  std::string_view given1;
  std::string_view given2;
  std::string_view given3;
  std::optional<std::string_view> title;  // none when the title number is 0
};
NameViews ViewsOf(const NameTexts& names);

/// The index form of the name added to the end of *line; the blanks at the
/// end of what it adds are dropped, text already on the line is kept. The
/// surname is upper-cased by the case rules of the texts' encoding.
void AppendIndexName(
    const NameViews& names, std::string* line,
    platform::TextEncoding encoding = platform::TextEncoding::kCp437);

/// The index form from the texts: surname upper-cased; ", " + given1 (or ","
/// alone when given1 is empty); " " + each non-empty given2, given3; " " +
/// the title when there is one; trailing blanks removed.
std::string FormatIndexName(const NameTexts& texts);

}  // namespace paf

#endif  // ORVANT_PAF_NAMES_H_
