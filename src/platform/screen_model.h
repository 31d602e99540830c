// ScreenModel: the console's cells, cursor and colours as plain data.
//
// Both the in-memory console of the tests and the real terminal console keep
// one ScreenModel and apply every Console call to it; the real one then turns
// the model into terminal output in one step when the program waits for a key.
// So the writing, wrapping and scrolling rules live here, once, and a test of
// the model is a test of what the user sees.
//
// A cell holds its letter twice: as a Unicode glyph, which a UTF-8 terminal
// shows, and as its code page 437 byte ("?" when the code page lacks it),
// which a terminal of another character set shows through its own glyphs
// and which the PAF screens' tests read. A letter of several code points (a
// base and its marks with no precomposed form) is kept once in the model's
// table of clusters and named in its cells by its number there.
#ifndef ORVANT_PLATFORM_SCREEN_MODEL_H_
#define ORVANT_PLATFORM_SCREEN_MODEL_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/console.h"

namespace platform {

struct Cell {
  Cell() = default;
  Cell(char32_t glyph, std::uint8_t byte, std::uint8_t foreground,
       std::uint8_t background, std::uint8_t width)
      : glyph(glyph),
        byte(byte),
        foreground(foreground),
        background(background),
        width(width) {}
  /// A cell of code page 437 `byte` (its glyph) in the two colours.
  Cell(std::uint8_t byte, std::uint8_t foreground, std::uint8_t background);

  /// The letter's code point, or kFirstCluster + its number in the model's
  /// table of clusters; 0 in the right half of a wide letter.
  char32_t glyph = U' ';
  /// The letter in code page 437, "?" when it has none; a blank in the right
  /// half of a wide letter.
  std::uint8_t byte = ' ';
  std::uint8_t foreground = 7;
  std::uint8_t background = 0;
  /// Cells the letter takes: 1, 2 in the left half of a wide letter, 0 in
  /// its right half.
  std::uint8_t width = 1;
  friend bool operator==(const Cell&, const Cell&) = default;
};

/// Glyphs from here on name a cluster of the model's table.
inline constexpr char32_t kFirstCluster = 0x110000;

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
  void WriteUtf8(std::string_view utf8) override;
  void Clear() override;
  void SetScrollRegion(int topRow, int bottomRow) override;
  void Flush() override {}

  /// The cell at row, column (both from 1).
  const Cell& At(int row, int column) const;
  /// Row text as 80 code page 437 bytes, a letter the code page lacks as
  /// "?" and the right half of a wide letter as a blank.
  std::string RowText(int row) const;
  /// The row's letters in UTF-8, each once (a wide letter's right half adds
  /// nothing), the blanks at its end included: the row as the user reads it.
  std::string RowLetters(int row) const;
  /// The UTF-8 letter of a cell; empty for the right half of a wide letter.
  std::string Letter(const Cell& cell) const;
  /// The code points of a cluster's glyph (kFirstCluster and above), in
  /// order.
  const std::u32string& Cluster(char32_t glyph) const;
  bool cursorVisible() const { return cursorVisible_; }
  int cursorFirstScanLine() const { return firstScanLine_; }
  int cursorLastScanLine() const { return lastScanLine_; }

 private:
  void Put(char32_t glyph, std::uint8_t byte, int width);
  void LineFeed();
  void ScrollRegionUp();
  char32_t ClusterGlyph(std::u32string_view codePoints);

  using Row = std::array<Cell, kScreenColumns>;
  Row& RowAt(int row) { return cells_[rowOf_[row - 1]]; }
  const Row& RowAt(int row) const { return cells_[rowOf_[row - 1]]; }

  std::array<Row, kScreenRows> cells_{};
  // Where each screen row's cells are kept: scrolling rotates these, so a
  // line end at the bottom moves no cells but the one row it blanks.
  std::array<std::uint8_t, kScreenRows> rowOf_{};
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
  // The clusters written so far, each once; a cell names one by its index.
  // The table only grows (the real console compares the cells it presented
  // with these), up to kMostClusters.
  std::vector<std::u32string> clusters_;
  std::unordered_map<std::u32string, char32_t> clusterGlyphs_;
};

}  // namespace platform

#endif  // ORVANT_PLATFORM_SCREEN_MODEL_H_
