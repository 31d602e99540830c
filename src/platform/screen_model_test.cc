/*
 * Checks the wrapping, scrolling and clearing rules through the public calls alone, reading the
 * results back from cells, row text and the cursor position.
 */
#include "platform/screen_model.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

TEST(ScreenModelTest, WritesInCurrentColoursAndWrapsAtColumn80) {
  ScreenModel screen;
  screen.SetColours(14, 4);
  screen.MoveCursor(3, 79);
  // Here 'a' takes column 79 and 'b' column 80, leaving the wrap pending; 'c' then moves to row 4
  // and leaves the cursor at column 2.
  screen.Write("abc");
  EXPECT_EQ(screen.At(3, 79), (Cell{'a', 14, 4}));
  EXPECT_EQ(screen.At(3, 80).byte, 'b');
  EXPECT_EQ(screen.At(4, 1).byte, 'c');
  EXPECT_EQ(screen.CursorPosition(), (Position{4, 2}));
}

TEST(ScreenModelTest, FullRowThenLineEndTakesOneRow) {
  ScreenModel screen;
  screen.WriteLine(std::string(80, 'x'));
  screen.Write("y");
  EXPECT_EQ(screen.At(2, 1).byte, 'y');
}

TEST(ScreenModelTest, ScrollRegionKeepsTheRowsOutsideIt) {
  ScreenModel screen;
  screen.MoveCursor(25, 1);
  screen.Write("Hit any key to quit");
  screen.SetScrollRegion(1, 24);
  screen.MoveCursor(1, 1);
  for (int i = 1; i <= 30; ++i) screen.WriteLine("line " + std::to_string(i));
  // Each line end at row 24 scrolls, so the last line sits on row 23 with
  // the cursor on the fresh row 24 below it.
  EXPECT_EQ(screen.RowText(1).substr(0, 7), "line 8 ");
  EXPECT_EQ(screen.RowText(23).substr(0, 7), "line 30");
  EXPECT_EQ(screen.RowText(24), std::string(80, ' '));
  EXPECT_EQ(screen.RowText(25).substr(0, 19), "Hit any key to quit");
  EXPECT_EQ(screen.CursorPosition(), (Position{24, 1}));
}

TEST(ScreenModelTest, ClearFillsWithCurrentColoursAndHomesCursor) {
  ScreenModel screen;
  screen.SetColours(7, 1);
  screen.MoveCursor(10, 10);
  screen.Clear();
  // The last cell shows that the whole grid was filled.
  EXPECT_EQ(screen.At(25, 80), (Cell{' ', 7, 1}));
  EXPECT_EQ(screen.CursorPosition(), (Position{1, 1}));
}

}  // namespace
}  // namespace platform
