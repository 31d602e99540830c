/*
 * Applies console calls to a grid of cells, with rows and columns counted from 1 outside and from
 * 0 in the array. Text goes byte by byte through Put, which wraps by way of LineFeed, which in
 * turn scrolls the region when the cursor stands on its bottom row. Colours set earlier apply to
 * later writes and to blanked cells.
 */
#include "platform/screen_model.h"

#include <algorithm>

namespace platform {

ScreenModel::ScreenModel() { Clear(); }

void ScreenModel::MoveCursor(int row, int column) {
  cursor_.row = std::clamp(row, 1, kScreenRows);
  cursor_.column = std::clamp(column, 1, kScreenColumns);
  pendingWrap_ = false;
}

void ScreenModel::SetCursorShape(int firstScanLine, int lastScanLine) {
  firstScanLine_ = firstScanLine;
  lastScanLine_ = lastScanLine;
}

void ScreenModel::SetColours(int foreground, int background) {
  foreground_ = foreground & 15;
  background_ = background & 15;
}

void ScreenModel::Write(std::string_view cp437) {
  for (char c : cp437) Put(static_cast<std::uint8_t>(c));
}

void ScreenModel::WriteLine(std::string_view cp437) {
  Write(cp437);
  // A row just filled owes a wrap; dropping it here keeps LineFeed from running twice.
  pendingWrap_ = false;
  LineFeed();
}

void ScreenModel::Clear() {
  for (auto& row : cells_) {
    for (auto& cell : row) {
      cell = Cell{' ', static_cast<std::uint8_t>(foreground_),
                  static_cast<std::uint8_t>(background_)};
    }
  }
  cursor_ = Position{1, 1};
  pendingWrap_ = false;
}

void ScreenModel::SetScrollRegion(int topRow, int bottomRow) {
  topRow = std::clamp(topRow, 1, kScreenRows);
  // The top is clamped first and bounds the bottom, so the region has at least one row: (10, 5)
  // becomes 10 to 10.
  bottomRow = std::clamp(bottomRow, topRow, kScreenRows);
  scrollTop_ = topRow;
  scrollBottom_ = bottomRow;
}

const Cell& ScreenModel::At(int row, int column) const {
  row = std::clamp(row, 1, kScreenRows);
  column = std::clamp(column, 1, kScreenColumns);
  return cells_[row - 1][column - 1];
}

std::string ScreenModel::RowText(int row) const {
  std::string text;
  text.reserve(kScreenColumns);
  for (int column = 1; column <= kScreenColumns; ++column) {
    text.push_back(static_cast<char>(At(row, column).byte));
  }
  return text;
}

void ScreenModel::Put(std::uint8_t byte) {
  if (pendingWrap_) {
    pendingWrap_ = false;
    LineFeed();
  }
  cells_[cursor_.row - 1][cursor_.column - 1] =
      Cell{byte, static_cast<std::uint8_t>(foreground_),
           static_cast<std::uint8_t>(background_)};
  if (cursor_.column == kScreenColumns) {
    pendingWrap_ = true;
  } else {
    ++cursor_.column;
  }
}

// Only the region's bottom row scrolls. With region 1 to 24, a line feed on row 25 stays there and
// returns to column 1.
void ScreenModel::LineFeed() {
  cursor_.column = 1;
  if (cursor_.row == scrollBottom_) {
    ScrollRegionUp();
  } else if (cursor_.row < kScreenRows) {
    ++cursor_.row;
  }
}

void ScreenModel::ScrollRegionUp() {
  // Index row is the line below 1-based row; going downwards copies each line before it is
  // overwritten.
  for (int row = scrollTop_; row < scrollBottom_; ++row) {
    cells_[row - 1] = cells_[row];
  }
  for (auto& cell : cells_[scrollBottom_ - 1]) {
    cell = Cell{' ', static_cast<std::uint8_t>(foreground_),
                static_cast<std::uint8_t>(background_)};
  }
}

}  // namespace platform
