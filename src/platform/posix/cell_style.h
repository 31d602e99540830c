// How a screen cell looks on a terminal: the colour numbers of the text
// palette as curses colours, and a stand-in for glyphs a terminal without
// UTF-8 cannot show.
#ifndef ORVANT_PLATFORM_POSIX_CELL_STYLE_H_
#define ORVANT_PLATFORM_POSIX_CELL_STYLE_H_

#include <cstdint>

namespace platform::posix {

/// The curses colour (0-15) of a text palette colour (0-15). The palette
/// counts blue, green, cyan, red, magenta, brown, grey; curses counts red,
/// green, yellow, blue, magenta, cyan, white. 8-15 are the bright ones in
/// both.
int CursesColour(int paletteColour);

/// A glyph for a terminal whose locale is not UTF-8: `lineDrawing` is the
/// character of the terminal's line-drawing set (the letter NCURSES_ACS
/// takes, "q" for a horizontal line), 0 when none fits; `ascii` is the
/// plain character to show otherwise.
struct NarrowGlyph {
  char lineDrawing = 0;
  char ascii = '?';
};
NarrowGlyph FallbackGlyph(std::uint8_t byte);

}  // namespace platform::posix

#endif  // ORVANT_PLATFORM_POSIX_CELL_STYLE_H_
