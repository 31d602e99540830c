// Text from outside the program (arguments, file names, a RIN list, a GEDCOM
// line) that is echoed in a message to the user's terminal.
#ifndef ORVANT_PLATFORM_TERMINAL_TEXT_H_
#define ORVANT_PLATFORM_TERMINAL_TEXT_H_

#include <string>
#include <string_view>

namespace platform {

/// The UTF-8 `text` with every control character (C0, DEL and C1) and every
/// byte that is not part of a well-formed UTF-8 sequence written as `\xNN`,
/// one escape per byte, so the text cannot move the cursor, change colours or
/// send any other sequence to a terminal. Printable characters, line ends
/// excepted, pass unchanged; a line end inside the text is escaped too, so a
/// message stays one line.
std::string EscapeForTerminal(std::string_view text);

}  // namespace platform

#endif  // ORVANT_PLATFORM_TERMINAL_TEXT_H_
