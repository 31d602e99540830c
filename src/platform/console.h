// The text console: an 80 x 25 screen of cells, each holding a letter (or
// the right half of a wide one) with a foreground and a background colour
// (0-15 of the text palette).
//
// Rows and columns count from 1. Writing puts letters at the cursor in the
// current colours and moves the cursor on; past column 80 it wraps to the next
// row. Text is written as code page 437 bytes (one letter and one cell a
// byte, the PAF screens) or as UTF-8 (a GEDCOM source's names, each letter
// with its marks in one cell, a wide letter in two; text_cells.h). A line end
// moves the cursor to column 1 of the next row. Moving below the last row of
// the scroll region scrolls the region up one row (rows outside the region
// stay), so a report can scroll rows 1-24 while row 25 keeps its hint.
#ifndef ORVANT_PLATFORM_CONSOLE_H_
#define ORVANT_PLATFORM_CONSOLE_H_

#include <string_view>

#include "platform/cp437.h"

namespace platform {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;

struct Position {
  int row = 1;
  int column = 1;
  friend bool operator==(const Position&, const Position&) = default;
};

class Console {
 public:
  virtual ~Console() = default;

  /// Moves the cursor; positions outside the screen are clamped to it.
  virtual void MoveCursor(int row, int column) = 0;
  virtual Position CursorPosition() const = 0;
  virtual void SetCursorVisible(bool visible) = 0;
  /// Cursor shape by first and last scan line: 6-7 is the low line cursor,
  /// 1-7 the block cursor of overwrite mode.
  virtual void SetCursorShape(int firstScanLine, int lastScanLine) = 0;
  virtual void SetColours(int foreground, int background) = 0;
  virtual int Foreground() const = 0;
  virtual int Background() const = 0;
  /// Writes code page 437 bytes at the cursor, without a line end. The bell
  /// byte 7 is a byte like any other here; Sound rings the bell.
  virtual void Write(std::string_view cp437) = 0;
  /// Writes the bytes, then a line end.
  virtual void WriteLine(std::string_view cp437) = 0;
  /// Writes UTF-8 text at the cursor, a letter (a grapheme cluster) a cell,
  /// a wide letter in two; a wide letter that would start in column 80 leaves
  /// it blank and goes to the next row. A control character or a byte of no
  /// well-formed sequence shows as "?", so the text cannot drive the
  /// terminal.
  virtual void WriteUtf8(std::string_view utf8) = 0;
  /// Writes `text` in `encoding` (Write or WriteUtf8).
  void WriteText(std::string_view text, TextEncoding encoding) {
    if (encoding == TextEncoding::kCp437) {
      Write(text);
    } else {
      WriteUtf8(text);
    }
  }
  /// Writes `text` in `encoding`, then a line end.
  void WriteTextLine(std::string_view text, TextEncoding encoding) {
    if (encoding == TextEncoding::kCp437) {
      WriteLine(text);
    } else {
      WriteUtf8(text);
      WriteLine("");
    }
  }
  /// Fills the whole screen with blanks in the current colours; the cursor
  /// goes to row 1, column 1.
  virtual void Clear() = 0;
  /// Rows that scroll on a line end at the bottom: 1-24 for the report,
  /// 1-25 (the whole screen) otherwise.
  virtual void SetScrollRegion(int topRow, int bottomRow) = 0;
  /// Makes everything written so far visible. The real console also does
  /// this whenever the program waits or polls for a key.
  virtual void Flush() = 0;
};

}  // namespace platform

#endif  // ORVANT_PLATFORM_CONSOLE_H_
