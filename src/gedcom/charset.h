// The character sets a GEDCOM file may be written in, and their conversion
// to code page 437, the program's own text form.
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

}  // namespace gedcom

#endif  // ORVANT_GEDCOM_CHARSET_H_
