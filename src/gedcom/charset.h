// The character sets a GEDCOM file may be written in, the evidence its
// bytes give of the set they really are in, and their conversion to UTF-8
// (the form of every value the reader gives) and to code page 437 (the form
// of a database's texts).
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
  kIbmPc,  // code page 437
  kCp850,  // the Western European DOS code page
  kMacRoman,
  kWindows1250,
  kIso8859_2,
};

/// The character set a header's CHAR value names ("UTF-8", "ANSEL",
/// "ASCII", "ANSI", "IBMPC", "MACINTOSH", "WINDOWS-1250", "ISO-8859-2",
/// "MSDOS" and their usual other spellings, upper or lower case, blanks
/// ignored); nullopt for any other.
std::optional<Charset> CharsetNamed(std::string_view name);

/// The set's name as the warnings give it: "UTF-8", "ANSEL", "ASCII",
/// "Windows-1252", "code page 437", "code page 850", "Mac Roman",
/// "Windows-1250", "ISO-8859-2".
std::string_view CharsetName(Charset charset);

/// What the bytes of a text say of the set they are written in, gathered
/// in one pass over the whole file. Each field is true when some byte
/// shows it; Add merges the evidence of two parts of one text.
struct CharsetEvidence {
  bool high = false;            // a byte above 127
  bool validUtf8 = true;        // every byte in a well-formed UTF-8 sequence
  bool beyondLatin = false;     // a UTF-8 code point from U+0300 on
  bool controls = false;        // a control character other than LF and CR
  bool anselUndefined = false;  // a byte ANSEL gives no character
  bool anselMarkBeforeBlank = false;  // an ANSEL mark with a blank after it
  // A byte that is a letter in code page 850 but a box-drawing or other
  // graphic character in code page 437, beside an ASCII letter.
  bool cp850Letter = false;
  void Add(const CharsetEvidence& other);
};

/// The evidence of `text`'s bytes. Plain ASCII is passed over sixteen bytes
/// at a time; each other byte is looked at once.
CharsetEvidence GatherEvidence(std::string_view text);

/// Converts text in `charset` to code page 437. A letter followed by a
/// combining mark (preceded by it in ANSEL) becomes the precomposed letter
/// when code page 437 has it; any character it lacks (a marked letter
/// included) becomes "?", and a combining mark with no letter is dropped.
std::string ToCp437(std::string_view text, Charset charset);

/// The UTF-8 text from its first character that is no combining mark.
/// ToCp437 drops the marks a text starts with, as they mark no letter; a
/// text quoted inside another, cut so, converts there as it does alone.
std::string_view WithoutLeadingMarks(std::string_view utf8);

/// What AppendAsUtf8 found in a text that is no character of its own.
struct DecodeFaults {
  bool undefined = false;  // a byte the set lacks, or malformed UTF-8
  bool controls = false;   // a control character other than a tab
};

/// Appends `text` in `charset` to *out as UTF-8, character by character:
/// ANSEL's combining marks stay before the letter they mark (as
/// MoveMarksAfterLetters expects, once a value's pieces are joined); a byte
/// that is no character in its set, or a malformed UTF-8 sequence, becomes
/// U+FFFD (faults->undefined); a control character below 32 other than a
/// tab becomes U+FFFD (faults->controls); a tab becomes a blank.
void AppendAsUtf8(std::string_view text, Charset charset, std::string* out,
                  DecodeFaults* faults);

/// UTF-8 text decoded from ANSEL with its combining marks moved after the
/// letter they precede, as Unicode writes them; marks with no letter after
/// them are dropped.
std::string MoveMarksAfterLetters(std::string_view utf8);

/// Converts text in `charset` to UTF-8 in normalisation form C: the three
/// steps above and the composition, for a text read whole.
std::string ToUtf8(std::string_view text, Charset charset);

}  // namespace gedcom

#endif  // ORVANT_GEDCOM_CHARSET_H_
