// Key reading: every keystroke of the program, apart from typed lines of
// text, comes through here as one key code (the Unicode character of an
// ordinary key, a code above every character for an extended key; see
// platform/keyboard.h for the codes).
#ifndef ORVANT_SCREEN_KEY_READING_H_
#define ORVANT_SCREEN_KEY_READING_H_

#include <string>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/sound.h"

namespace screen {

/// The next waiting keystroke, or 0 at once when none is waiting. Nothing is
/// echoed. For work that goes on until a key stops it; a screen that only
/// waits for its answer uses WaitKey, which shows the screen and blocks.
platform::KeyCode PollKey(platform::Keyboard& keyboard);

/// Waits for a keystroke and returns its code; never returns 0. Nothing is
/// echoed.
platform::KeyCode WaitKey(platform::Keyboard& keyboard);

/// Reads up to three digit keys at the cursor, echoing each digit. Enter ends
/// the entry early; any other key rings the bell and is ignored (there is no
/// correction key). After the third digit it returns at once. Returns "" when
/// Enter came before any digit, otherwise exactly three digits, left-padded
/// with "0" ("7" gives "007").
std::string EnterThreeDigits(platform::Console& console,
                             platform::Keyboard& keyboard,
                             platform::Sound& sound);

}  // namespace screen

#endif  // ORVANT_SCREEN_KEY_READING_H_
