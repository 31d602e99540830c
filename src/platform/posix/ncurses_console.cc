#include "platform/posix/ncurses_console.h"

#include <curses.h>
#include <langinfo.h>
#include <term.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

#include "platform/cp437.h"
#include "platform/posix/cell_style.h"

namespace platform::posix {

// nl_langinfo reports the locale in force now, and the terminfo and colour calls need curses
// running, so both must be set up before construction.
NcursesConsole::NcursesConsole() {
  const char* codeset = nl_langinfo(CODESET);
  utf8_ = codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 ||
                                 std::strcmp(codeset, "utf8") == 0);
  // DECSCUSR, where the terminal description has it, sets the cursor's
  // shape; curses itself can only make the cursor "very visible".
  char* shape = tigetstr(const_cast<char*>("Ss"));
  // tigetstr gives null for an absent capability and -1 for one that is not a string; either way
  // Flush falls back to curs_set for the shape.
  if (shape != nullptr && shape != reinterpret_cast<char*>(-1)) {
    setCursorShape_ = shape;
  }
  if (has_colors() && start_color() == OK) {
    colours_ = (COLORS >= 16 && COLOR_PAIRS > 256) ? Colours::kSixteen
                                                   : Colours::kEight;
    // Pair 0 is reserved by curses, so 8 x 8 = 64 pairs need a count of 65, just as 16 x 16 = 256
    // need more than 256 above.
    if (COLORS < 8 || COLOR_PAIRS < 65) colours_ = Colours::kNone;
  }
}

NcursesConsole::CursorState NcursesConsole::Cursor() const {
  // The 1-7 block of overwrite mode against the low line of 6-7.
  bool block = cursorLastScanLine() - cursorFirstScanLine() >= 3;
  return CursorState{CursorPosition(), cursorVisible(), block};
}

bool NcursesConsole::HasUnpresentedChanges() const {
  if (!valid_ || !(Cursor() == presentedCursor_)) return true;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      if (!(At(row, column) == presented_[row - 1][column - 1])) return true;
    }
  }
  return false;
}

void NcursesConsole::Invalidate() { valid_ = false; }

int NcursesConsole::Attributes(const Cell& cell) {
  switch (colours_) {
    case Colours::kSixteen: {
      // Pairs count from 1, the ready bits from 0: foreground 7 on background 1 is pair 1 + 112 +
      // 1 = 114, bit 113. Both colours must stay within 0 to 15.
      int pair = 1 + cell.foreground * 16 + cell.background;
      if (!pairReady_[pair - 1]) {
        init_pair(static_cast<short>(pair),
                  static_cast<short>(CursesColour(cell.foreground)),
                  static_cast<short>(CursesColour(cell.background)));
        pairReady_[pair - 1] = true;
      }
      return static_cast<int>(COLOR_PAIR(pair));
    }
    case Colours::kEight: {
      // Only the low three bits choose a colour: foreground 14 is looked up as 6, and its bit 8
      // comes back as bold. A bright background loses its brightness.
      int foreground = CursesColour(cell.foreground & 7);
      int background = CursesColour(cell.background & 7);
      int pair = 1 + foreground * 8 + background;
      if (!pairReady_[pair - 1]) {
        init_pair(static_cast<short>(pair), static_cast<short>(foreground),
                  static_cast<short>(background));
        pairReady_[pair - 1] = true;
      }
      return static_cast<int>(COLOR_PAIR(pair)) |
             ((cell.foreground & 8) ? static_cast<int>(A_BOLD) : 0);
    }
    case Colours::kNone:
      break;
  }
  // No colours: light on dark is normal, anything on a light background is
  // shown reversed, bright foregrounds bold.
  int attributes = (cell.background & 7) != 0 ? static_cast<int>(A_REVERSE)
                                              : static_cast<int>(A_NORMAL);
  if (cell.foreground & 8) attributes |= static_cast<int>(A_BOLD);
  return attributes;
}

void NcursesConsole::DrawCell(int row, int column, const Cell& cell) {
  int attributes = Attributes(cell);
  if (utf8_) {
    // The right half of a wide letter is drawn with its left half.
    if (cell.width == 0) return;
    wchar_t text[CCHARW_MAX + 1] = {};
    std::size_t count = 0;
    if (cell.glyph >= kFirstCluster) {
      for (char32_t code_point : Cluster(cell.glyph)) {
        if (count == CCHARW_MAX) break;
        text[count++] = static_cast<wchar_t>(code_point);
      }
    }
    if (count == 0) text[count++] = static_cast<wchar_t>(cell.glyph);
    // A letter code page 437 lacks must take on the terminal the cells it
    // takes in the model, or the rest of the row would shift; where the C
    // library counts it otherwise it is shown as "?" (and a blank).
    bool padded = false;
    if (cell.byte == '?' && cell.glyph != U'?' &&
        wcwidth(text[0]) != cell.width) {
      text[0] = L'?';
      text[1] = L'\0';
      padded = cell.width == 2;
    }
    const auto colour = static_cast<short>(PAIR_NUMBER(attributes));
    const auto attribute = static_cast<attr_t>(attributes & ~A_COLOR);
    cchar_t wide;
    if (setcchar(&wide, text, attribute, colour, nullptr) == ERR) {
      // Marks curses will not join to their letter: the letter alone.
      text[1] = L'\0';
      setcchar(&wide, text, attribute, colour, nullptr);
    }
    mvadd_wch(row - 1, column - 1, &wide);
    if (padded) {
      const wchar_t blank[2] = {L' ', L'\0'};
      setcchar(&wide, blank, attribute, colour, nullptr);
      mvadd_wch(row - 1, column, &wide);
    }
  } else {
    NarrowGlyph glyph = FallbackGlyph(cell.byte);
    chtype character =
        glyph.lineDrawing != 0
            ? NCURSES_ACS(glyph.lineDrawing)
            : static_cast<chtype>(static_cast<unsigned char>(glyph.ascii));
    mvaddch(row - 1, column - 1, character | static_cast<chtype>(attributes));
  }
}

void NcursesConsole::ShowTooSmall() {
  erase();
  const std::string parts[] = {"Orvant needs a terminal of at least 80 x 25;",
                               "this one is " + std::to_string(COLS) + " x " +
                                   std::to_string(LINES) + ".",
                               "Enlarge it or press a key."};
  // Each part on a line of its own, words wrapped to the width there is.
  int row = 0;
  const std::size_t width = COLS > 0 ? static_cast<std::size_t>(COLS) : 1;
  for (const auto& part : parts) {
    std::string line;
    std::size_t begin = 0;
    while (begin < part.size() && row < LINES) {
      std::size_t end = part.find(' ', begin);
      if (end == std::string::npos) end = part.size();
      std::string word = part.substr(begin, end - begin);
      // The 1 is the joining space. At width 20, "Orvant needs a" has 14 characters and "terminal"
      // 8, and 14 + 1 + 8 = 23, so the word starts a new line.
      if (!line.empty() && line.size() + 1 + word.size() > width) {
        mvaddnstr(row++, 0, line.c_str(), static_cast<int>(width));
        line.clear();
      }
      line += (line.empty() ? "" : " ") + word;
      begin = end + 1;
    }
    if (!line.empty() && row < LINES) {
      mvaddnstr(row++, 0, line.c_str(), static_cast<int>(width));
    }
  }
  if (lastCursorSetting_ != 0) {
    curs_set(0);
    lastCursorSetting_ = 0;
  }
  refresh();
}

void NcursesConsole::Flush() {
  if (LINES < kScreenRows || COLS < kScreenColumns) {
    ShowTooSmall();
    // The message has replaced the cells on the terminal, so presented_ must not be compared
    // against until a full redraw.
    valid_ = false;
    return;
  }
  if (!HasUnpresentedChanges()) return;
  if (!valid_) erase();  // also clears what lies outside the 80 x 25 corner
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell& cell = At(row, column);
      Cell& shown = presented_[row - 1][column - 1];
      if (!valid_ || !(cell == shown)) {
        DrawCell(row, column, cell);
        shown = cell;
      }
    }
  }
  CursorState cursor = Cursor();
  int setting = !cursor.visible ? 0 : cursor.block ? 2 : 1;
  bool newShape = false;
  if (setting != lastCursorSetting_) {
    // With a shape string, curs_set only shows or hides the cursor and the shape follows after the
    // refresh. A hidden cursor gets none; showing it again changes the setting from 0, which sends
    // the shape then.
    if (setCursorShape_ != nullptr) {
      curs_set(cursor.visible ? 1 : 0);
      newShape = cursor.visible;
    } else if (curs_set(setting) == ERR && setting == 2) {
      curs_set(1);  // a terminal that cannot change the shape keeps its own
    }
    lastCursorSetting_ = setting;
  }
  // Drawing moves the curses cursor, so it is placed only after the last cell.
  move(cursor.position.row - 1, cursor.position.column - 1);
  refresh();
  if (newShape) {
    // Steady block for overwrite, steady underline for insert; sent after
    // curses has written its own output, so the two do not interleave.
    putp(tiparm(setCursorShape_, cursor.block ? 2 : 4));
    std::fflush(stdout);
  }
  presentedCursor_ = cursor;
  valid_ = true;
  // Counts completed draws only; the too-small message and a Flush without changes return earlier.
  ++presentations_;
}

}  // namespace platform::posix
