// The keyboard: one key code per keystroke.
//
// A key that types a letter or sign gives its Unicode code point (U+0020 and
// up), whatever the source's text; the keys that type a control character
// give it: Backspace 8, Tab 9, Enter 13, Esc 27 and Ctrl+A .. Ctrl+Z 1 .. 26.
// An extended key (a function, cursor or editing key) gives kExtendedKeys +
// 256 x its scan code, above every code point, so no typed character is
// ever taken for one. PollKey gives 0 when no key is waiting.
#ifndef ORVANT_PLATFORM_KEYBOARD_H_
#define ORVANT_PLATFORM_KEYBOARD_H_

#include <cstdint>

namespace platform {

using KeyCode = std::int32_t;

namespace keys {
/// The first code of the extended keys: above U+10FFFF.
inline constexpr KeyCode kExtendedKeys = 0x200000;
/// The code of the extended key with `scanCode`.
constexpr KeyCode Extended(int scanCode) {
  return kExtendedKeys + 256 * scanCode;
}

inline constexpr KeyCode kNone = 0;
inline constexpr KeyCode kBackspace = 8;
inline constexpr KeyCode kTab = 9;
inline constexpr KeyCode kEnter = 13;
inline constexpr KeyCode kEsc = 27;
inline constexpr KeyCode kShiftTab = Extended(15);
inline constexpr KeyCode kF1 = Extended(59);
inline constexpr KeyCode kF2 = Extended(60);
inline constexpr KeyCode kF3 = Extended(61);
inline constexpr KeyCode kF4 = Extended(62);
inline constexpr KeyCode kF5 = Extended(63);
inline constexpr KeyCode kF6 = Extended(64);
inline constexpr KeyCode kF7 = Extended(65);
inline constexpr KeyCode kF8 = Extended(66);
inline constexpr KeyCode kF9 = Extended(67);
inline constexpr KeyCode kF10 = Extended(68);
inline constexpr KeyCode kHome = Extended(71);
inline constexpr KeyCode kUp = Extended(72);
inline constexpr KeyCode kPageUp = Extended(73);
inline constexpr KeyCode kLeft = Extended(75);
inline constexpr KeyCode kRight = Extended(77);
inline constexpr KeyCode kEnd = Extended(79);
inline constexpr KeyCode kDown = Extended(80);
inline constexpr KeyCode kPageDown = Extended(81);
inline constexpr KeyCode kInsert = Extended(82);
inline constexpr KeyCode kDelete = Extended(83);
inline constexpr KeyCode kCtrlLeft = Extended(115);
inline constexpr KeyCode kCtrlRight = Extended(116);
inline constexpr KeyCode kCtrlEnd = Extended(117);

/// Ctrl+A .. Ctrl+Z give 1 .. 26.
constexpr KeyCode Ctrl(char letter) {
  return static_cast<KeyCode>((letter | 0x20) - 'a' + 1);
}
/// True for a code that stands for a character, a control character
/// included; false for an extended key or no key.
constexpr bool IsCharacter(KeyCode code) {
  return code > 0 && code <= 0x10FFFF;
}
/// True for a character that is typed into a text: not a control (C0, DEL,
/// C1) and not a surrogate.
constexpr bool IsTypedCharacter(KeyCode code) {
  return IsCharacter(code) && code >= 0x20 && !(code >= 0x7f && code < 0xa0) &&
         !(code >= 0xd800 && code < 0xe000);
}
/// The scan code of an extended key (its code less kExtendedKeys, over
/// 256); 0 for any other code.
constexpr int ScanCode(KeyCode code) {
  return code >= kExtendedKeys ? (code - kExtendedKeys) / 256 : 0;
}
}  // namespace keys

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  /// The next waiting keystroke, or 0 at once when none is waiting; never
  /// waits. For work that a key may stop (a running report).
  virtual KeyCode PollKey() = 0;
  /// Shows everything written to the console so far, then waits for a
  /// keystroke without using the processor; never returns 0.
  virtual KeyCode WaitKey() = 0;
};

}  // namespace platform

#endif  // ORVANT_PLATFORM_KEYBOARD_H_
