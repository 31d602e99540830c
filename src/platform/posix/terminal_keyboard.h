// The keyboard of a real terminal, through ncursesw.
//
// Keys arrive as characters in the user's locale or as escape sequences;
// the key decoder turns both into key codes. Before it looks for a key the
// WaitKey presents the console and then blocks until a key, a resize or a
// signal comes, so a waiting program shows everything written so far and
// wakes for nothing else. PollKey (a running report looking for the key that
// stops it) never waits and presents at most every 40 ms.
//
// While the terminal is too small for the screen, keys are not handed on:
// each only makes the keyboard check the size again.
//
// When the terminal goes away the program ends through ProgramEnd.
#ifndef ORVANT_PLATFORM_POSIX_TERMINAL_KEYBOARD_H_
#define ORVANT_PLATFORM_POSIX_TERMINAL_KEYBOARD_H_

#include <chrono>
#include <optional>

#include "platform/keyboard.h"
#include "platform/posix/ncurses_console.h"
#include "platform/program_end.h"

namespace platform::posix {

class TerminalKeyboard : public Keyboard {
 public:
  TerminalKeyboard(NcursesConsole& console, ProgramEnd& end);

  KeyCode PollKey() override;
  KeyCode WaitKey() override;

 private:
  // What one read from the terminal gave.
  enum class Outcome { kKey, kNothing, kUnusable };
  Outcome ReadOnce(int timeoutMs, KeyCode* key);
  KeyCode FinishEscape();
  void Present();
  bool SwallowedWhileTooSmall();
  bool TookUnseenResize();

  NcursesConsole& console_;
  ProgramEnd& end_;
  std::chrono::steady_clock::time_point lastPresent_{};
  int failedReads_ = 0;
};

}  // namespace platform::posix

#endif  // ORVANT_PLATFORM_POSIX_TERMINAL_KEYBOARD_H_
