// Text from outside the program (arguments, file names, a RIN list, a GEDCOM
// line, a name in a report) on its way to the user's terminal.
#ifndef ORVANT_PLATFORM_TERMINAL_TEXT_H_
#define ORVANT_PLATFORM_TERMINAL_TEXT_H_

#include <string>
#include <string_view>

#include "platform/cp437.h"

namespace platform {

/// True for a character a terminal obeys rather than shows: the C0 controls,
/// DEL and the C1 controls (U+0080 to U+009F).
bool IsTerminalControl(char32_t code_point);

/// The UTF-8 `text` with every control character (C0, DEL and C1) and every
/// byte that is not part of a well-formed UTF-8 sequence written as `\xNN`,
/// one escape per byte, so the text cannot move the cursor, change colours or
/// send any other sequence to a terminal. Printable characters, line ends
/// excepted, pass unchanged; a line end inside the text is escaped too, so a
/// message stays one line.
std::string EscapeForTerminal(std::string_view text);

/// Report text on its way to a terminal, as `encoding` bytes whose lines end
/// in `lineEnd` ("\r\n" or "\n"): each line end passes as it is, and every
/// other control character (of a name, a place or a note) is shown as one
/// `?`, so the text cannot drive the terminal. In code page 437 these are the
/// C0 controls and DEL (its bytes 0x80 to 0x9F are letters); in UTF-8 the C1
/// controls too, and each byte that is not part of a well-formed sequence.
/// Appends to *out; `text` is whole lines, so no line end or character is
/// split between two calls.
void AppendShownOnTerminal(std::string_view text, TextEncoding encoding,
                           std::string_view lineEnd, std::string* out);

}  // namespace platform

#endif  // ORVANT_PLATFORM_TERMINAL_TEXT_H_
