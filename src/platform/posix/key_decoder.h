// Terminal input to key codes.
//
// The terminal sends a character for an ordinary key and an escape sequence
// for a function, cursor or editing key; curses turns the sequences it knows
// from the terminal description into KEY_ codes. This component maps all of
// these to the program's key codes (platform/keyboard.h): the Unicode
// character of an ordinary key, the code of an extended key. It is plain data
// and functions, so the whole mapping is tested without a terminal.
#ifndef ORVANT_PLATFORM_POSIX_KEY_DECODER_H_
#define ORVANT_PLATFORM_POSIX_KEY_DECODER_H_

#include <optional>
#include <span>
#include <string_view>

#include "platform/keyboard.h"

namespace platform::posix {

struct KeySequence {
  std::string_view bytes;
  KeyCode code;
};

/// Escape sequences of the common terminals (xterm, the Linux console, rxvt,
/// tmux, screen) for the extended keys the program knows. They are taught to
/// curses at start-up, so they work even where the terminal description
/// lacks them.
std::span<const KeySequence> KnownSequences();

/// The curses key code under which KnownSequences()[i] is taught:
/// kFirstTaughtKey + i. Far above the codes curses uses itself.
inline constexpr int kFirstTaughtKey = 0x5000;

/// The key code of a complete escape sequence from KnownSequences().
std::optional<KeyCode> DecodeSequence(std::string_view bytes);

/// The key code of a curses KEY_ code (as get_wch gives with KEY_CODE_YES),
/// taught codes included; nullopt for a key the program has no use for.
std::optional<KeyCode> DecodeCursesKey(int cursesKey);

/// The key code of a typed character (a Unicode code point in the user's
/// locale): control characters are Ctrl+letter 1-26 and Tab, Enter, Esc as
/// they are; both 8 and 127 are Backspace (8); any other character is
/// itself, and a C1 control or a surrogate is no key (nullopt).
std::optional<KeyCode> DecodeCharacter(char32_t character);

/// For an escape sequence curses did not recognise and handed over byte by
/// byte: given the bytes after ESC seen so far, true while more bytes belong
/// to the sequence (CSI "[" parameters up to a final byte, or "O" and one
/// more byte).
bool SequenceContinues(std::string_view afterEscape);

}  // namespace platform::posix

#endif  // ORVANT_PLATFORM_POSIX_KEY_DECODER_H_
