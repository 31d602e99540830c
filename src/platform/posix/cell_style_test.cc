/*
 * Pins the colour and fallback glyph tables to values written out by hand, so a shifted or swapped
 * table entry shows up as a failure naming the colour or byte.
 */
#include "platform/posix/cell_style.h"

#include <gtest/gtest.h>

namespace platform::posix {
namespace {

TEST(CellStyleTest, PaletteColoursAsCursesColours) {
  // curses: 0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan,
  // 7 white, and 8-15 their bright forms.
  const int expected[16] = {0, 4,  2,  6,  1, 5,  3,  7,
                            8, 12, 10, 14, 9, 13, 11, 15};
  for (int colour = 0; colour < 16; ++colour) {
    EXPECT_EQ(CursesColour(colour), expected[colour]) << colour;
  }
}

TEST(CellStyleTest, FallbackGlyphsWithoutUtf8) {
  struct Case {
    // An int rather than std::uint8_t, so that a failure prints the byte as a number and not as a
    // character.
    int byte;
    char lineDrawing;
    char ascii;
  };
  // clang-format off
  const Case cases[] = {
      {'A', 0, 'A'},   {0, 0, ' '},     {179, 'x', '+'}, {186, 'x', '+'},
      {196, 'q', '+'}, {205, 'q', '+'}, {201, 'l', '+'}, {187, 'k', '+'},
      {200, 'm', '+'}, {188, 'j', '+'}, {217, 'j', '+'}, {218, 'l', '+'},
      {197, 'n', '+'}, {178, 'a', '#'}, {24, '-', '^'},  {25, '.', 'v'},
      {17, ',', '<'},  {130, 0, 'e'},   {154, 0, 'U'},   {168, 0, '?'},
      {1, 0, '?'},
  };
  // clang-format on
  for (const auto& c : cases) {
    // The cases touch each branch's neighbours: 179 and 218 are the ends of the box range, 168 the
    // last Latin entry, and 1 falls through to "?".
    NarrowGlyph glyph = FallbackGlyph(static_cast<std::uint8_t>(c.byte));
    EXPECT_EQ(glyph.lineDrawing, c.lineDrawing) << c.byte;
    EXPECT_EQ(glyph.ascii, c.ascii) << c.byte;
  }
}

}  // namespace
}  // namespace platform::posix
