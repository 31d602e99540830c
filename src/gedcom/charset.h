// The character sets a GEDCOM file may be written in, and their conversion
// to UTF-8 (the form of every value the reader gives) and to code page 437
// (the form of a database's texts).
#ifndef ORVANT_GEDCOM_CHARSET_H_
#define ORVANT_GEDCOM_CHARSET_H_

#include <optional>
#include <string>
#include <string_view>

namespace gedcom {

enum class Charset {
  kUtf8,
  kAnsel,  // combining diacritics come before the letter they mark
  kAscii,  // bytes above 127 are not characters
  kAnsi,   // read as Windows-1252
  kIbmPc,  // already code page 437
};

/// The character set a header's CHAR value names ("UTF-8", "ANSEL",
/// "ASCII", "ANSI", "IBMPC", upper or lower case); nullopt for any other.
std::optional<Charset> CharsetNamed(std::string_view name);

/// Converts text in `charset` to code page 437. A letter followed by a
/// combining mark (preceded by it in ANSEL) becomes the precomposed letter
/// when code page 437 has it; any character it lacks (a marked letter
/// included) becomes "?", and a combining mark with no letter is dropped.
std::string ToCp437(std::string_view text, Charset charset);

/// The UTF-8 text from its first character that is no combining mark.
/// ToCp437 drops the marks a text starts with, as they mark no letter; a
/// text quoted inside another, cut so, converts there as it does alone.
std::string_view WithoutLeadingMarks(std::string_view utf8);

/// Converts text in `charset` to UTF-8. ANSEL's combining marks move after
/// the letter they mark, as Unicode writes them; a byte that is no
/// character in its set (or a malformed UTF-8 sequence) becomes U+FFFD, and
/// a combining mark with no letter after it is dropped.
std::string ToUtf8(std::string_view text, Charset charset);

}  // namespace gedcom

#endif  // ORVANT_GEDCOM_CHARSET_H_
