/*
 * Translates screen colours and character bytes into what a curses terminal can show. Both
 * functions are pure table lookups without shared state, so results depend on the argument alone.
 */
#include "platform/posix/cell_style.h"

#include <array>

namespace platform::posix {

int CursesColour(int paletteColour) {
  static constexpr int kBase[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  // Masking keeps the table index in range for any int. The low three bits pick the hue and bit 3
  // passes through as brightness: 12 gives kBase[4] + 8 = 9.
  paletteColour &= 15;
  return kBase[paletteColour & 7] + (paletteColour & 8);
}

NarrowGlyph FallbackGlyph(std::uint8_t byte) {
  if (byte >= 32 && byte < 127) return {0, static_cast<char>(byte)};
  if (byte == 0 || byte == 255) return {0, ' '};
  // Single and double box drawing lines share the one line set.
  static constexpr char kBoxes[] = "xuuukkuxkjjjkmvwtqnttmlvwtqnvvwwmmllnnjl";
  // One entry per byte from 179 to 218, less the terminating NUL; a dropped letter would shift
  // every later glyph.
  static_assert(sizeof(kBoxes) - 1 == 218 - 179 + 1);
  if (byte >= 179 && byte <= 218) return {kBoxes[byte - 179], '+'};
  // clang-format off
  switch (byte) {
    case 176: case 177: case 178: return {'a', '#'};
    case 219: case 220: case 221: case 222: case 223: return {'0', '#'};
    case 24: case 30: return {'-', '^'};
    case 25: case 31: return {'.', 'v'};
    case 16: case 26: return {'+', '>'};
    case 17: case 27: return {',', '<'};
    case 248: return {'f', 'o'};
    case 241: return {'g', '+'};
    case 7: case 249: case 250: return {'~', '.'};
    case 4: return {'`', '*'};
    case 227: return {'{', 'p'};
    case 243: return {'y', '<'};
    case 242: return {'z', '>'};
    case 156: return {'}', 'L'};
    default: break;
      // clang-format on
  }
  // Accented letters lose their accents.
  static constexpr char kLatin[] = "CueaaaaceeeiiiAAEaAooouuyOUcLYPfaiounNao?";
  // Byte 130 reads index 2, "e". Byte 156 never gets here, as the switch has already returned for
  // it.
  if (byte >= 128 && byte <= 168) return {0, kLatin[byte - 128]};
  if (byte == 173) return {0, '!'};
  if (byte == 174) return {0, '<'};
  if (byte == 175) return {0, '>'};
  return {0, '?'};
}

}  // namespace platform::posix
