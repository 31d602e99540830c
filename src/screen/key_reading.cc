/*
 * Passes single keystrokes on from the keyboard and builds a three-digit entry on top of WaitKey.
 */
#include "screen/key_reading.h"

namespace screen {

using platform::KeyCode;

KeyCode PollKey(platform::Keyboard& keyboard) { return keyboard.PollKey(); }

KeyCode WaitKey(platform::Keyboard& keyboard) {
  KeyCode key;
  // Reads again as long as the keyboard reports no key, so callers can treat what they get as a
  // keystroke.
  do {
    key = keyboard.WaitKey();
  } while (key == platform::keys::kNone);
  return key;
}

std::string EnterThreeDigits(platform::Console& console,
                             platform::Keyboard& keyboard,
                             platform::Sound& sound) {
  std::string text;
  while (text.size() < 3) {
    KeyCode key = WaitKey(keyboard);
    if (key >= '0' && key <= '9') {
      char digit = static_cast<char>(key);
      text.push_back(digit);
      console.Write(std::string_view(&digit, 1));
    } else if (key == platform::keys::kEnter) {
      break;
    } else {
      sound.Bell();
    }
  }
  // An entry of "5" becomes "005", while Enter without a digit stays empty and can be told from
  // "000".
  if (!text.empty()) text.insert(0, 3 - text.size(), '0');
  return text;
}

}  // namespace screen
