// The console on a real terminal, through ncursesw.
//
// Every Console call changes the screen model only; Flush presents the model
// in one step, drawing just the cells that changed since the last time. The
// keyboard calls Flush whenever the program waits or polls for a key, so a
// report that writes thousands of lines costs a few screen updates, not one
// per character. The model's 80 x 25 screen sits in the top-left corner of a
// larger terminal; a smaller one gets a message asking for more room. On a
// UTF-8 terminal each cell's letter goes out through the wide-character
// calls (a wide letter once, over its two cells; a letter with its marks as
// one); on another the cell's code page 437 byte is shown through the
// terminal's own line-drawing and ASCII glyphs, a letter the code page
// lacks as "?". The cursor's two shapes (insert and overwrite) are set with
// DECSCUSR where the terminal description has it.
//
// Needs curses started (TerminalSession) for its whole life.
#ifndef ORVANT_PLATFORM_POSIX_NCURSES_CONSOLE_H_
#define ORVANT_PLATFORM_POSIX_NCURSES_CONSOLE_H_

#include <array>
#include <bitset>
#include <cstdint>

#include "platform/screen_model.h"

namespace platform::posix {

class NcursesConsole : public ScreenModel {
 public:
  NcursesConsole();

  /// Presents the model on the terminal.
  void Flush() override;
  /// True when the model differs from what was last presented (cells or
  /// cursor).
  bool HasUnpresentedChanges() const;
  /// Forgets what the terminal shows, so the next Flush draws everything
  /// (after a resize).
  void Invalidate();
  /// How many times Flush drew on the terminal.
  std::uint64_t presentations() const { return presentations_; }

 private:
  struct CursorState {
    Position position;
    bool visible = true;
    bool block = false;
    friend bool operator==(const CursorState&, const CursorState&) = default;
  };
  CursorState Cursor() const;
  void DrawCell(int row, int column, const Cell& cell);
  int Attributes(const Cell& cell);
  void ShowTooSmall();

  using Cells = std::array<std::array<Cell, kScreenColumns>, kScreenRows>;
  Cells presented_{};
  CursorState presentedCursor_;
  bool valid_ = false;
  bool utf8_ = false;
  // The colour scheme the terminal allows: 16 colours in pairs, 8 colours
  // with bold for the bright foregrounds, or none.
  enum class Colours { kSixteen, kEight, kNone };
  Colours colours_ = Colours::kNone;
  std::bitset<256> pairReady_;
  int lastCursorSetting_ = -1;
  // The terminal's DECSCUSR string, or null when it has none.
  const char* setCursorShape_ = nullptr;
  std::uint64_t presentations_ = 0;
};

}  // namespace platform::posix

#endif  // ORVANT_PLATFORM_POSIX_NCURSES_CONSOLE_H_
