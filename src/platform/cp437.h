// Code page 437, the byte form of every text inside the program, and its
// conversion to and from Unicode at the edges (terminal, GEDCOM, --utf8).
#ifndef ORVANT_PLATFORM_CP437_H_
#define ORVANT_PLATFORM_CP437_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// The two forms text takes inside the program: code page 437 bytes (a PAF
/// database's, with a-z case rules) and UTF-8 (a GEDCOM source's, with
/// Unicode's case rules).
enum class TextEncoding { kCp437, kUtf8 };

/// The glyph of a byte as shown on screen: 1-31 and 127 are the graphic
/// glyphs (smileys, arrows, the house), not control characters; 0 is a blank.
char32_t Cp437Glyph(std::uint8_t byte);

/// The byte whose glyph is `code_point`. Plain ASCII 32-126 maps to itself;
/// the control glyphs of 1-31 and 127 map back too. nullopt when code page
/// 437 has no such character.
std::optional<std::uint8_t> UnicodeToCp437(char32_t code_point);

/// Converts code page 437 text to UTF-8. Bytes below 32 other than the
/// glyph range are kept as the control characters they are when
/// `keepControls` (so CR, LF and FF stay line ends and form feeds).
std::string Cp437ToUtf8(std::string_view cp437, bool keepControls = true);
/// The same, appended to `out`.
void AppendCp437AsUtf8(std::string_view cp437, std::string* out,
                       bool keepControls = true);

/// Converts UTF-8 to code page 437; a character it lacks (or a malformed
/// sequence) becomes `replacement`. Control characters pass through.
std::string Utf8ToCp437(std::string_view utf8, char replacement = '?');

/// Decodes one UTF-8 sequence at text[*index], advancing *index; a
/// malformed byte gives nullopt and advances by one.
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t* index);
/// Appends the UTF-8 form of a code point.
void AppendUtf8(char32_t code_point, std::string* out);

}  // namespace platform

#endif  // ORVANT_PLATFORM_CP437_H_
