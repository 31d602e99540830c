// The colour pairs the program uses again and again, named in one place.
//
// Colours are numbers 0-15 of the 16-colour text palette; backgrounds in use
// are 0 (black), 1 (blue), 4 (red) and 7 (light grey).
#ifndef ORVANT_SCREEN_COLOURS_H_
#define ORVANT_SCREEN_COLOURS_H_

#include "platform/console.h"

namespace screen {

struct ColourPair {
  int foreground;
  int background;
  friend bool operator==(const ColourPair&, const ColourPair&) = default;
};

namespace colours {
/// Prompts, entry lines, cleared lines and the printer-settings screen.
inline constexpr ColourPair kNormal{7, 1};
/// Error lines, confirmation lines and "Hit <Enter>".
inline constexpr ColourPair kMessage{14, 4};
/// The shaded title screen behind the five-item menus.
inline constexpr ColourPair kTitle{7, 0};

// The menu window's start-up look.
inline constexpr ColourPair kMenuFrame{14, 7};
inline constexpr ColourPair kMenuItem{0, 7};
inline constexpr ColourPair kMenuHighlight{15, 0};
inline constexpr ColourPair kMenuTitle{14, 7};
inline constexpr ColourPair kMenuHint{14, 7};
}  // namespace colours

inline void SetColours(platform::Console& console, ColourPair pair) {
  console.SetColours(pair.foreground, pair.background);
}

}  // namespace screen

#endif  // ORVANT_SCREEN_COLOURS_H_
