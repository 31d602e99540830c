// The keyboard: one signed 16-bit key code per keystroke.
//
// An ordinary key gives its code page 437 character code (1-255); an extended
// key gives 256 x its scan code. PollKey gives 0 when no key is waiting.
#ifndef ORVANT_PLATFORM_KEYBOARD_H_
#define ORVANT_PLATFORM_KEYBOARD_H_

#include <cstdint>

namespace platform {

using KeyCode = std::int16_t;

namespace keys {
inline constexpr KeyCode kNone = 0;
inline constexpr KeyCode kBackspace = 8;
inline constexpr KeyCode kTab = 9;
inline constexpr KeyCode kEnter = 13;
inline constexpr KeyCode kEsc = 27;
inline constexpr KeyCode kShiftTab = 3840;
inline constexpr KeyCode kF1 = 15104;
inline constexpr KeyCode kF2 = 15360;
inline constexpr KeyCode kF3 = 15616;
inline constexpr KeyCode kF4 = 15872;
inline constexpr KeyCode kF5 = 16128;
inline constexpr KeyCode kF6 = 16384;
inline constexpr KeyCode kF7 = 16640;
inline constexpr KeyCode kF8 = 16896;
inline constexpr KeyCode kF9 = 17152;
inline constexpr KeyCode kF10 = 17408;
inline constexpr KeyCode kHome = 18176;
inline constexpr KeyCode kUp = 18432;
inline constexpr KeyCode kPageUp = 18688;
inline constexpr KeyCode kLeft = 19200;
inline constexpr KeyCode kRight = 19712;
inline constexpr KeyCode kEnd = 20224;
inline constexpr KeyCode kDown = 20480;
inline constexpr KeyCode kPageDown = 20736;
inline constexpr KeyCode kInsert = 20992;
inline constexpr KeyCode kDelete = 21248;
inline constexpr KeyCode kCtrlLeft = 29440;
inline constexpr KeyCode kCtrlRight = 29696;
inline constexpr KeyCode kCtrlEnd = 29952;

/// Ctrl+A .. Ctrl+Z give 1 .. 26.
constexpr KeyCode Ctrl(char letter) {
  return static_cast<KeyCode>((letter | 0x20) - 'a' + 1);
}
/// True for a code that stands for a character (1-255), false for an
/// extended key or no key.
constexpr bool IsCharacter(int code) { return code > 0 && code < 256; }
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
