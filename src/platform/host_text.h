// Host bytes carried inside the program's own texts.
//
// The program's texts are code page 437, but a host name can hold any
// character (and, on a POSIX host, any bytes at all). A path that comes from
// the host — an argument on the command line, an environment variable —
// keeps each character code page 437 spells as its byte, so that it reads,
// splits and matches as every path typed into the program does, and carries
// every other byte as it is, behind a NUL mark: "/data/Łódź" is "/data/",
// NUL, 0xC5, NUL, 0x81, "\xA2d", NUL, 0xC5, NUL, 0xBA. A NUL can stand in no
// path the program makes, and the marked bytes are never a separator, a drive
// colon or a blank, so joining, splitting and trimming such a text work as on
// any other; only the host's file system and the messages read the marks.
#ifndef ORVANT_PLATFORM_HOST_TEXT_H_
#define ORVANT_PLATFORM_HOST_TEXT_H_

#include <string>
#include <string_view>

namespace platform {

/// The mark before a host byte carried as it is.
inline constexpr char kHostByteMark = '\0';

/// The program's form of host (UTF-8) text: each character that code page
/// 437 holds and gives back unchanged as its byte; every other byte (a
/// character code page 437 lacks, a byte that is not UTF-8) marked.
std::string HostToProgramText(std::string_view host);

/// Back to the host's form: code page 437 bytes as UTF-8, marked bytes as
/// they are. A mark before anything but DEL or a byte from 128 on (or at the
/// end) stays a NUL, which no host name can hold. For names on the host and
/// messages to its terminal.
std::string ProgramToHostText(std::string_view text);

/// The text as the screen can show it, in code page 437: each character
/// carried by marked bytes becomes "?".
std::string ProgramTextForScreen(std::string_view text);

}  // namespace platform

#endif  // ORVANT_PLATFORM_HOST_TEXT_H_
