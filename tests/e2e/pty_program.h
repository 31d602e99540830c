// PtyProgram: the real orvant in a pseudo-terminal, with a terminal
// emulator (libvterm) reading its output, so a test sees the screen as a
// user would.
//
// A test starts the program, types keys, waits until a text shows at a
// place (every wait has a timeout and fails with a dump of the screen), and
// reads rows, cells and colours back:
//
//   PtyProgram program;
//   ASSERT_TRUE(program.Start({"/path/to/database"}));
//   ASSERT_TRUE(program.WaitForText(10, 38, "Orvant"));
//   program.Press("Enter");
//   EXPECT_EQ(program.WaitExit(), 0);
//
// Colours come back as text palette numbers (0-15), so they compare with the
// numbers the program draws in.
#ifndef ORVANT_TESTS_E2E_PTY_PROGRAM_H_
#define ORVANT_TESTS_E2E_PTY_PROGRAM_H_

#include <gtest/gtest.h>
#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace e2e {

using std::chrono::milliseconds;
inline constexpr milliseconds kDefaultTimeout{10000};

/// The orvant executable under test: $ORVANT_EXECUTABLE when set, else the
/// one this build made.
std::string OrvantExecutable();
/// The key_echo tool of these tests (the real console and keyboard alone).
std::string KeyEchoExecutable();

class PtyProgram {
 public:
  PtyProgram();
  ~PtyProgram();  // kills the program if it still runs
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  /// Runs `executable` instead of orvant at the next Start.
  void UseExecutable(std::string executable) {
    executable_ = std::move(executable);
  }
  /// Starts orvant with `arguments` in a rows x columns terminal, with
  /// TERM=xterm-256color and a UTF-8 locale; `environment` adds or replaces
  /// "NAME=VALUE" entries.
  ::testing::AssertionResult Start(
      const std::vector<std::string>& arguments,
      const std::vector<std::string>& environment = {}, int rows = 25,
      int columns = 80);

  /// Sends bytes as typed (UTF-8).
  void Type(std::string_view bytes);
  /// Sends a named key as an xterm sends it: "Enter", "Esc", "Tab",
  /// "ShiftTab", "Backspace", "Up", "Down", "Left", "Right", "Home", "End",
  /// "PageUp", "PageDown", "Insert", "Delete", "F1".."F10", "CtrlLeft",
  /// "CtrlRight", "CtrlEnd", or "Ctrl+A".."Ctrl+Z".
  void Press(std::string_view key);

  /// Waits until `utf8` shows at row, column (from 1; a column is a cell,
  /// and a wide letter takes two).
  ::testing::AssertionResult WaitForText(
      int row, int column, std::string_view utf8,
      milliseconds timeout = kDefaultTimeout);
  /// Waits until `utf8` shows anywhere on one row.
  ::testing::AssertionResult WaitForTextAnywhere(
      std::string_view utf8, milliseconds timeout = kDefaultTimeout);
  /// Reads output for a while (to let the screen settle).
  void Pump(milliseconds duration);
  /// Reads output until `done` holds, asked after every read (and before
  /// the first); false when it did not hold within `timeout`.
  bool PumpUntil(const std::function<bool()>& done,
                 milliseconds timeout = kDefaultTimeout);

  /// Row text as UTF-8, every column (trailing blanks included): each
  /// letter with the marks the terminal joined to it, a wide letter once.
  std::string Row(int row) const;
  /// The row's cells, each its letter in UTF-8; empty for the right half of
  /// a wide letter.
  std::vector<std::string> RowCells(int row) const;
  /// The whole screen, one line per row, for failure messages.
  std::string ScreenDump() const;
  /// The text palette numbers (foreground, background) of a cell; -1 for the
  /// terminal's default colour.
  std::pair<int, int> CellColours(int row, int column) const;
  /// Row and column of the cursor, from 1.
  std::pair<int, int> Cursor() const;
  bool cursorVisible() const { return cursorVisible_; }
  /// The shape the program last set (DECSCUSR); a block at start.
  enum class CursorShape { kBlock, kUnderline, kBar };
  CursorShape cursorShape() const { return cursorShape_; }
  bool alternateScreen() const { return alternateScreen_; }

  /// Changes the terminal size (the program gets SIGWINCH).
  void Resize(int rows, int columns);
  void Signal(int signal);
  /// Closes the user's side of the terminal, as when its window is closed:
  /// the program gets SIGHUP (unless it ignores it) and then end of input.
  void CloseTerminal();
  /// Waits for the program to end, reading its output meanwhile. The exit
  /// status, or 128 + the signal that ended it; nullopt on timeout.
  std::optional<int> WaitExit(milliseconds timeout = kDefaultTimeout);
  bool running() const { return child_ > 0; }
  pid_t pid() const { return child_; }
  /// How many times the program has gone to sleep or been taken off the
  /// processor so far; a program blocked in a read that nothing wakes adds
  /// none.
  long ContextSwitches() const;

  /// Every byte the program wrote to the terminal.
  const std::string& output() const { return output_; }
  /// The terminal modes as they are now (the program may have changed them).
  termios TerminalModes() const;

 private:
  friend struct PtyCallbacks;
  bool ReadOutput(milliseconds wait);
  bool CheckExited();

  std::string executable_;
  int master_ = -1;
  int slave_ = -1;
  pid_t child_ = -1;
  std::optional<int> exitStatus_;
  VTerm* terminal_ = nullptr;
  VTermScreen* screen_ = nullptr;
  int rows_ = 25;
  int columns_ = 80;
  std::string output_;
  bool cursorVisible_ = true;
  CursorShape cursorShape_ = CursorShape::kBlock;
  bool alternateScreen_ = false;
};

}  // namespace e2e

#endif  // ORVANT_TESTS_E2E_PTY_PROGRAM_H_
