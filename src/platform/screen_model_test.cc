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

// Each row as the user reads it (its letters in UTF-8) and as code page 437
// bytes, where a letter the code page lacks is "?" and the right half of a
// wide letter a blank.
TEST(ScreenModelTest, LettersTakeTheirCells) {
  struct Case {
    const char* name;
    const char* utf8;
    const char* letters;  // the row's first letters
    const char* bytes;    // the row's first 12 cells in code page 437
    int cursorColumn;
  };
  // clang-format off
  const Case cases[] = {
      {"Polish", "\xC5\xBB\xC3\xB3\xC5\x82\xC4\x87 \xC5\x81\xC3\xB3" "d\xC5\xBA",
       "\xC5\xBB\xC3\xB3\xC5\x82\xC4\x87 \xC5\x81\xC3\xB3" "d\xC5\xBA   ",
       "?\xA2?? ?\xA2" "d?   ", 10},
      {"Greek", "\xCE\xA3\xCE\xBF\xCF\x86\xCE\xAF\xCE\xB1",
       "\xCE\xA3\xCE\xBF\xCF\x86\xCE\xAF\xCE\xB1       ",
       "\xE4?\xED?\xE0       ", 6},
      {"CJK", "\xE5\xB1\xB1\xE7\x94\xB0 \xE5\xA4\xAA\xE9\x83\x8E|",
       "\xE5\xB1\xB1\xE7\x94\xB0 \xE5\xA4\xAA\xE9\x83\x8E|   ",
       "? ?  ? ? |  ", 11},
      {"a mark kept with its letter", "Jose\xCC\x81!",
       "Jose\xCC\x81!       ", "Jos?!       ", 6},
      {"controls and bad bytes", "a\x1b[1mb\xFF",
       "a?[1mb?     ", "a?[1mb?     ", 8},
  };
  // clang-format on
  for (const Case& c : cases) {
    ScreenModel screen;
    screen.MoveCursor(2, 1);
    screen.WriteUtf8(c.utf8);
    const std::string letters = c.letters;
    EXPECT_EQ(screen.RowLetters(2).substr(0, letters.size()), letters)
        << c.name;
    EXPECT_EQ(screen.RowText(2).substr(0, 12), c.bytes) << c.name;
    EXPECT_EQ(screen.CursorPosition(), (Position{2, c.cursorColumn})) << c.name;
  }
}

// A wide letter with no room in column 80 leaves it blank and goes to the
// next row, as a terminal places it.
TEST(ScreenModelTest, WideLetterInTheLastColumnWraps) {
  ScreenModel screen;
  screen.MoveCursor(2, 80);
  screen.WriteUtf8("\xE5\xB1\xB1");
  EXPECT_EQ(screen.RowLetters(2).substr(79), " ");
  EXPECT_EQ(screen.RowLetters(3).substr(0, 4), "\xE5\xB1\xB1 ");
  EXPECT_EQ(screen.At(3, 1).width, 2);
  EXPECT_EQ(screen.At(3, 2).width, 0);
  EXPECT_EQ(screen.CursorPosition(), (Position{3, 3}));
}

// Writing over half of a wide letter blanks its other half, so the terminal
// and the model never disagree on where a letter stands.
TEST(ScreenModelTest, OverwritingHalfAWideLetterBlanksTheOtherHalf) {
  ScreenModel screen;
  screen.WriteUtf8("\xE5\xB1\xB1\xE7\x94\xB0\xE5\xA4\xAA");  // three, cells 1-6
  screen.MoveCursor(1, 2);
  screen.Write("x");  // over the right half of the first
  screen.MoveCursor(1, 5);
  screen.Write("y");  // over the left half of the third
  EXPECT_EQ(screen.RowLetters(1).substr(0, 7), " x\xE7\x94\xB0y ");
  EXPECT_EQ(screen.At(1, 3).width, 2);
  EXPECT_EQ(screen.At(1, 4).width, 0);
  EXPECT_EQ(screen.At(1, 6).width, 1);
}

// Code page 437 text keeps its glyphs: the bytes 1-31 are the graphic
// glyphs, 0 a blank that stays byte 0.
TEST(ScreenModelTest, CodePage437BytesShowTheirGlyphs) {
  ScreenModel screen;
  const std::string bytes("\x01\xC4\xB2\x82\0", 5);
  screen.Write(bytes);
  EXPECT_EQ(screen.RowLetters(1).substr(0, 12),
            "\xE2\x98\xBA\xE2\x94\x80\xE2\x96\x93\xC3\xA9 ");
  EXPECT_EQ(screen.RowText(1).substr(0, 5), bytes);
}

}  // namespace
}  // namespace platform
