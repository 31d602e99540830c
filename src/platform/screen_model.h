// ScreenModel: the console's cells, cursor and colours as plain data.
//
// Both the in-memory console of the tests and the real terminal console keep
// one ScreenModel and apply every Console call to it; the real one then turns
// the model into terminal output in one step when the program waits for a key.
// So the writing, wrapping and scrolling rules live here, once, and a test of
// the model is a test of what the user sees.
#ifndef ORVANT_PLATFORM_SCREEN_MODEL_H_
#define ORVANT_PLATFORM_SCREEN_MODEL_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace platform {

struct Cell {
  std::uint8_t byte = ' ';
  std::uint8_t foreground = 7;
  std::uint8_t background = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
};

class ScreenModel : public Console {
 public:
  ScreenModel();

  void MoveCursor(int row, int column) override;
  Position CursorPosition() const override { return cursor_; }
  void SetCursorVisible(bool visible) override { cursorVisible_ = visible; }
  void SetCursorShape(int firstScanLine, int lastScanLine) override;
  void SetColours(int foreground, int background) override;
  int Foreground() const override { return foreground_; }
  int Background() const override { return background_; }
  void Write(std::string_view cp437) override;
  void WriteLine(std::string_view cp437) override;
  void Clear() override;
  void SetScrollRegion(int topRow, int bottomRow) override;
  void Flush() override {}

  /// The cell at row, column (both from 1).
  const Cell& At(int row, int column) const;
  /// Row text as 80 code page 437 bytes.
  std::string RowText(int row) const;
  bool cursorVisible() const { return cursorVisible_; }
  int cursorFirstScanLine() const { return firstScanLine_; }
  int cursorLastScanLine() const { return lastScanLine_; }

 private:
  void Put(std::uint8_t byte);
  void LineFeed();
  void ScrollRegionUp();

  std::array<std::array<Cell, kScreenColumns>, kScreenRows> cells_{};
  Position cursor_;
  int foreground_ = 7;
  int background_ = 0;
  bool cursorVisible_ = true;
  int firstScanLine_ = 6;
  int lastScanLine_ = 7;
  int scrollTop_ = 1;
  int scrollBottom_ = kScreenRows;
  // A write that fills column 80 leaves the cursor there with a pending wrap,
  // as a DOS console does: the next byte (or a line end) moves to the next
  // row, so a full 80-column row followed by a line end gives one row, not two.
  bool pendingWrap_ = false;
};

}  // namespace platform

#endif  // ORVANT_PLATFORM_SCREEN_MODEL_H_
