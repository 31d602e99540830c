#include "platform/text_cells.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

using Encoding = TextEncoding;

TEST(TextCellsTest, LettersAndTheirWidths) {
  struct Case {
    const char* text;
    std::size_t letters;
    int width;
  };
  // clang-format off
  const Case cases[] = {
      {"Hans M\xC3\xBCller", 11, 11},              // Müller, precomposed
      {"Z\xC3\xB3\xC5\x82\xC4\x87", 4, 4},         // Żółć less its Ż: Zółć
      {"\xCE\xA3\xCE\xBF\xCF\x86\xCE\xAF\xCE\xB1", 5, 5},  // Σοφία
      {"\xE5\xB1\xB1\xE7\x94\xB0 \xE5\xA4\xAA\xE9\x83\x8E", 5, 9},  // 山田 太郎
      {"Jose\xCC\x81", 4, 4},                      // e + combining acute
      {"a\xCC\x81\xCC\xA3", 1, 1},                 // a with two marks
      {"\xCC\x81x", 2, 2},                         // a mark with no letter
      {"\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xA8", 1, 2},  // Hangul jamo L V T
      {"a\x01" "b", 3, 3},                         // a control: a cell
      {"a\xFF" "b", 3, 3},                         // a malformed byte: a cell
      {"", 0, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(LetterCount(c.text, Encoding::kUtf8), c.letters) << c.text;
    EXPECT_EQ(DisplayWidth(c.text, Encoding::kUtf8), c.width) << c.text;
  }
  // Code page 437 is a letter and a cell a byte, whatever the byte.
  EXPECT_EQ(DisplayWidth("M\x81ller\xCC", Encoding::kCp437), 7);
  EXPECT_EQ(LetterCount("\xE5\xB1\xB1", Encoding::kCp437), 3u);
}

TEST(TextCellsTest, ShortensByWidthNeverInsideALetter) {
  struct Case {
    const char* text;
    int columns;
    const char* expected;
  };
  // clang-format off
  const Case cases[] = {
      {"M\xC3\xBCller", 3, "M\xC3\xBCl"},
      {"Jose\xCC\x81 Mar\xC3\xAD" "a", 4, "Jose\xCC\x81"},  // the mark stays
      {"\xE5\xB1\xB1\xE7\x94\xB0", 4, "\xE5\xB1\xB1\xE7\x94\xB0"},
      // A wide letter that would overrun the last cell is a blank there.
      {"\xE5\xB1\xB1\xE7\x94\xB0", 3, "\xE5\xB1\xB1 "},
      {"a\xE5\xB1\xB1", 2, "a "},
      {"short", 10, "short"},                     // never padded when it fits
      {"abc", 0, ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(ShortenToColumns(c.text, Encoding::kUtf8, c.columns), c.expected)
        << c.text << " in " << c.columns;
  }
  int width = 0;
  EXPECT_EQ(FitToColumns("a\xE5\xB1\xB1"
                         "b",
                         Encoding::kUtf8, 2, &width),
            1u);
  EXPECT_EQ(width, 1);
  EXPECT_EQ(ShortenToColumns("\xE5\xB1\xB1\xE7\x94\xB0", Encoding::kCp437, 4),
            "\xE5\xB1\xB1\xE7");
}

TEST(TextCellsTest, StepsBackAWholeLetter) {
  const std::string text =
      "Jose\xCC\x81"
      "b";  // J o s e+mark b
  EXPECT_EQ(PreviousLetterStart(text, text.size(), Encoding::kUtf8), 6u);
  EXPECT_EQ(PreviousLetterStart(text, 6, Encoding::kUtf8), 3u);
  EXPECT_EQ(PreviousLetterStart(text, 0, Encoding::kUtf8), 0u);
  EXPECT_EQ(PreviousLetterStart(text, 6, Encoding::kCp437), 5u);
}

}  // namespace
}  // namespace platform
