/*
 * Fills an in-memory grid of cells the way a terminal fills its screen. Write, WriteLine and
 * WriteUtf8 split their input into letters and hand each to Put, which stores cells, advances the
 * cursor and wraps; LineFeed and ScrollRegionUp take over at the end of a row. Cells take the
 * colours in force when they are written, scrolled in or cleared, so SetColours changes nothing
 * already on the grid. Letters of several code points are numbered by ClusterGlyph, and Letter
 * spells them out again through Cluster.
 */
#include "platform/screen_model.h"

#include <algorithm>
#include <optional>

#include "platform/cp437.h"
#include "platform/text_cells.h"

namespace platform {
namespace {

// A screen keeps few letters of several code points; past this many the
// first code point alone stands for a new one.
constexpr std::size_t kMostClusters = 4096;

// The glyph each code page 437 byte shows; 0 shows as a blank.
const std::array<char32_t, 256>& Cp437Glyphs() {
  static const std::array<char32_t, 256> glyphs = [] {
    std::array<char32_t, 256> made{};
    for (int byte = 0; byte < 256; ++byte) {
      const char32_t glyph = Cp437Glyph(static_cast<std::uint8_t>(byte));
      // Only the glyph is replaced. Write still stores the byte itself, so byte 0 shows as a blank
      // but reads back as 0 in RowText.
      made[static_cast<std::size_t>(byte)] = glyph == 0 ? U' ' : glyph;
    }
    return made;
  }();
  return glyphs;
}

bool IsControl(char32_t code_point) {
  return code_point < 0x20 || (code_point >= 0x7f && code_point < 0xa0);
}

}  // namespace

Cell::Cell(std::uint8_t byte, std::uint8_t foreground, std::uint8_t background)
    : glyph(Cp437Glyphs()[byte]),
      byte(byte),
      foreground(foreground),
      background(background) {}

ScreenModel::ScreenModel() {
  // rowOf_ begins as all zeros, which would put every screen row on the same cells. Scrolling
  // later only permutes these numbers, so each row keeps cells of its own.
  for (std::size_t row = 0; row < rowOf_.size(); ++row) {
    rowOf_[row] = static_cast<std::uint8_t>(row);
  }
  Clear();
}

void ScreenModel::MoveCursor(int row, int column) {
  cursor_.row = std::clamp(row, 1, kScreenRows);
  cursor_.column = std::clamp(column, 1, kScreenColumns);
  // Without this, a letter written after a full row and a move would land on the row below the new
  // position.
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
  const std::array<char32_t, 256>& glyphs = Cp437Glyphs();
  for (char c : cp437) {
    const auto byte = static_cast<std::uint8_t>(c);
    Put(glyphs[byte], byte, 1);
  }
}

void ScreenModel::WriteLine(std::string_view cp437) {
  Write(cp437);
  // LineFeed leaves the flag alone; still set, it would make the next Put feed a second time.
  pendingWrap_ = false;
  LineFeed();
}

void ScreenModel::WriteUtf8(std::string_view utf8) {
  std::u32string codePoints;
  std::size_t at = 0;
  while (at < utf8.size()) {
    // An ASCII character followed by another (or by the end) is a letter of
    // its own: the usual report line goes through here without a table.
    const auto byte = static_cast<unsigned char>(utf8[at]);
    if (byte < 0x80 && (at + 1 == utf8.size() ||
                        static_cast<unsigned char>(utf8[at + 1]) < 0x80)) {
      const bool control = byte < 0x20 || byte == 0x7f;
      Put(control ? U'?' : byte, control ? '?' : byte, 1);
      ++at;
      continue;
    }
    const platform::Letter letter = NextUtf8Letter(utf8, at);
    // DecodeUtf8 moves `at` past the first code point, so the end is taken beforehand. Afterwards
    // at == end means the letter was a single code point.
    const std::size_t end = at + letter.length;
    std::optional<char32_t> first = DecodeUtf8(utf8, &at);
    if (!first || IsControl(*first)) {
      at = end;
      Put(U'?', '?', 1);
      continue;
    }
    if (at == end) {
      const std::optional<std::uint8_t> byte = UnicodeToCp437(*first);
      Put(*first, byte ? *byte : '?', letter.width);
      continue;
    }
    codePoints.assign(1, *first);
    while (at < end) {
      const std::optional<char32_t> next = DecodeUtf8(utf8, &at);
      if (next) codePoints.push_back(*next);
    }
    // The byte is "?" even when the base alone is in the code page: "e" with a separate acute mark
    // reads "?" in RowText.
    Put(ClusterGlyph(codePoints), '?', letter.width);
  }
}

// Numbers start just above the last Unicode code point, 0x10FFFF, so they cannot collide with a
// real one: the first cluster is 0x110000, the next 0x110001. The lookup precedes the limit check,
// so known clusters keep their glyphs when the table is full. `codePoints` must not be empty.
char32_t ScreenModel::ClusterGlyph(std::u32string_view codePoints) {
  const std::u32string key(codePoints);
  const auto found = clusterGlyphs_.find(key);
  if (found != clusterGlyphs_.end()) return found->second;
  if (clusters_.size() >= kMostClusters) return codePoints.front();
  const char32_t glyph =
      kFirstCluster + static_cast<char32_t>(clusters_.size());
  clusters_.push_back(key);
  clusterGlyphs_.emplace(key, glyph);
  return glyph;
}

const std::u32string& ScreenModel::Cluster(char32_t glyph) const {
  static const std::u32string kNone;
  // For an ordinary glyph this subtraction wraps round, hence the separate comparison with
  // kFirstCluster. The reference returned lasts only until a write adds a cluster, since the
  // vector may then reallocate.
  const std::size_t index = glyph - kFirstCluster;
  return glyph >= kFirstCluster && index < clusters_.size() ? clusters_[index]
                                                            : kNone;
}

// Blanks the whole grid whatever the scroll region, which stays in force, as does the cluster
// table.
void ScreenModel::Clear() {
  for (auto& row : cells_) {
    for (auto& cell : row) {
      cell = Cell{U' ', ' ', static_cast<std::uint8_t>(foreground_),
                  static_cast<std::uint8_t>(background_), 1};
    }
  }
  cursor_ = Position{1, 1};
  pendingWrap_ = false;
}

void ScreenModel::SetScrollRegion(int topRow, int bottomRow) {
  topRow = std::clamp(topRow, 1, kScreenRows);
  // Using topRow as the lower bound keeps top <= bottom, which ScrollRegionUp's rotation needs:
  // (10, 5) becomes 10 to 10.
  bottomRow = std::clamp(bottomRow, topRow, kScreenRows);
  scrollTop_ = topRow;
  scrollBottom_ = bottomRow;
}

const Cell& ScreenModel::At(int row, int column) const {
  row = std::clamp(row, 1, kScreenRows);
  column = std::clamp(column, 1, kScreenColumns);
  return RowAt(row)[column - 1];
}

std::string ScreenModel::RowText(int row) const {
  std::string text;
  text.reserve(kScreenColumns);
  for (int column = 1; column <= kScreenColumns; ++column) {
    text.push_back(static_cast<char>(At(row, column).byte));
  }
  return text;
}

std::string ScreenModel::Letter(const Cell& cell) const {
  std::string text;
  // Tested first because a right half has glyph 0, which would otherwise be appended as a NUL.
  if (cell.width == 0) return text;
  if (cell.glyph >= kFirstCluster) {
    for (char32_t code_point : Cluster(cell.glyph)) {
      AppendUtf8(code_point, &text);
    }
  } else {
    AppendUtf8(cell.glyph, &text);
  }
  return text;
}

std::string ScreenModel::RowLetters(int row) const {
  std::string text;
  text.reserve(kScreenColumns);
  for (int column = 1; column <= kScreenColumns; ++column) {
    text += Letter(At(row, column));
  }
  return text;
}

// Writes one letter of `width` cells at the cursor. A letter written over
// half of a wide one blanks its other half, so no cell is ever left as half
// a letter; a wide letter with no room left on the row leaves the last cell
// blank and goes to the next row, as a terminal places it.
void ScreenModel::Put(char32_t glyph, std::uint8_t byte, int width) {
  // The wrap waits for a further letter, so filling the last column of the bottom row does not
  // scroll by itself.
  if (pendingWrap_) {
    pendingWrap_ = false;
    LineFeed();
  }
  if (width == 2 && cursor_.column == kScreenColumns) {
    // This inner call also clears the left half of a wide letter that ended in the last column. It
    // leaves a wrap pending, which is carried out here at once.
    Put(U' ', ' ', 1);
    pendingWrap_ = false;
    LineFeed();
  }
  Row& row = RowAt(cursor_.row);
  const int first = cursor_.column - 1;
  const int after = first + width;
  auto blank = [](Cell& cell) {
    cell.glyph = U' ';
    cell.byte = ' ';
    cell.width = 1;
  };
  // The old widths are read before the new cells go in. With wide letters in columns 1-2 and 3-4,
  // a wide one written at column 2 has first = 1 and after = 3, so columns 1 and 4 are blanked.
  // Blanked cells keep their old colours.
  if (row[first].width == 0 && first > 0) blank(row[first - 1]);
  if (after < kScreenColumns && row[after].width == 0) blank(row[after]);
  const auto foreground = static_cast<std::uint8_t>(foreground_);
  const auto background = static_cast<std::uint8_t>(background_);
  row[first] = Cell{glyph, byte, foreground, background,
                    static_cast<std::uint8_t>(width)};
  if (width == 2) row[first + 1] = Cell{0, ' ', foreground, background, 0};
  if (after >= kScreenColumns) {
    cursor_.column = kScreenColumns;
    pendingWrap_ = true;
  } else {
    cursor_.column = after + 1;
  }
}

// Only a cursor exactly on the region's bottom row scrolls. With a region of 1 to 24, a line feed
// on the last screen row, 25, just returns to column 1 of that row.
void ScreenModel::LineFeed() {
  cursor_.column = 1;
  if (cursor_.row == scrollBottom_) {
    ScrollRegionUp();
  } else if (cursor_.row < kScreenRows) {
    ++cursor_.row;
  }
}

void ScreenModel::ScrollRegionUp() {
  // A region of rows 1 to 3 holding 0, 1, 2 becomes 1, 2, 0. The cells that left the top now serve
  // the bottom row, so blanking must follow the rotation; done earlier, it would erase the old
  // bottom line.
  std::rotate(rowOf_.begin() + (scrollTop_ - 1), rowOf_.begin() + scrollTop_,
              rowOf_.begin() + scrollBottom_);
  for (Cell& cell : RowAt(scrollBottom_)) {
    cell = Cell{U' ', ' ', static_cast<std::uint8_t>(foreground_),
                static_cast<std::uint8_t>(background_), 1};
  }
}

}  // namespace platform
