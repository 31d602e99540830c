// The keyboard of a real terminal, through ncursesw.
//
// Keys arrive as characters in the user's locale or as escape sequences;
// the key decoder turns both into key codes. Before it looks for a key the
// keyboard presents the console, so the user sees everything written so far.
// Neither call spins the processor: WaitKey blocks, and PollKey, when asked
// again and again with nothing new on the screen (a menu waiting for its
// answer), sleeps up to 50 ms before it answers 0. While the screen keeps
// changing between polls (a report running), PollKey answers at once and
// redraws at most every 40 ms.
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

  NcursesConsole& console_;
  ProgramEnd& end_;
  std::chrono::steady_clock::time_point lastPresent_{};
  int failedReads_ = 0;
};

}  // namespace platform::posix

#endif  // ORVANT_PLATFORM_POSIX_TERMINAL_KEYBOARD_H_
