// The menu window: a framed box of item lines through which every menu of
// the program is shown and answered.
//
// One MenuWindow descriptor, owned by the session, carries the look of every
// window (frame style, colours) and the current choice. ShowMenuWindow paints
// over whatever is on the screen and does not restore it; callers repaint
// their screen before each menu.
#ifndef ORVANT_SCREEN_MENU_WINDOW_H_
#define ORVANT_SCREEN_MENU_WINDOW_H_

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "screen/colours.h"

namespace screen {

/// The fifteen fields of the descriptor, in their fixed order. The defaults
/// are the program's start-up values; callers set topRow, leftColumn and
/// choice before each call.
struct MenuWindow {
  /// 1: draw, wait for one key and return its key code in choice;
  /// 2: draw and let the user choose an item; any other value: draw only.
  std::int16_t mode = 2;
  /// Frame style: 0 blanks, 1 single line, 2 double line.
  std::int16_t edgeType = 2;
  std::int16_t topRow = 1;      // screen row (1-25) of the top frame line
  std::int16_t leftColumn = 1;  // screen column (1-80) of the left frame line
  std::int16_t frameForeground = colours::kMenuFrame.foreground;
  std::int16_t frameBackground = colours::kMenuFrame.background;
  std::int16_t itemForeground = colours::kMenuItem.foreground;
  std::int16_t itemBackground = colours::kMenuItem.background;
  std::int16_t highlightForeground = colours::kMenuHighlight.foreground;
  std::int16_t highlightBackground = colours::kMenuHighlight.background;
  std::int16_t titleForeground = colours::kMenuTitle.foreground;
  std::int16_t titleBackground = colours::kMenuTitle.background;
  std::int16_t hintForeground = colours::kMenuHint.foreground;
  std::int16_t hintBackground = colours::kMenuHint.background;
  /// In (mode 2): the item highlighted first; any value outside 1..n starts
  /// on item 1. Out: mode 2 the accepted item 1..n or -1 for Esc; mode 1 the
  /// key code pressed (platform/keyboard.h); any other mode 0.
  std::int32_t choice = 1;
};

/// The 23-character hint every menu shows in its bottom edge:
/// " <Character> ", up arrow, down arrow, "or " and an Enter-key symbol, as
/// code page 437 bytes.
std::string StandardMenuHint();

/// Draws the window for `items` (item 1 is items[0]; each text begins with
/// its key character) with `title` in the top edge and `hint` in the bottom
/// edge (either may be empty), then acts by window.mode and writes
/// window.choice. Mode 2 lets the user move the highlight with Up and Down,
/// accept with Enter, give up with Esc or pick an item at once by typing its
/// key character. The window is drawn whole (the highlight too) before the
/// menu waits for a key, and the wait blocks.
///
/// On return the cursor is back where it was and is hidden. The active
/// colours are those of the last thing drawn: after mode 2 always the
/// highlight colours; otherwise the hint colours, or the title colours when
/// there is no hint, or the frame colours when there is neither.
///
/// An unusable descriptor or item list is a programming error of the caller:
/// the message ("Error: Windows - ...") is written at the cursor and the
/// program ends through platform.end. No items, a window off the screen and
/// an unknown edgeType fail before anything is drawn; items that cannot all
/// get a distinct key character fail after the window is drawn (mode 2 only).
void ShowMenuWindow(const platform::Platform& platform, MenuWindow& window,
                    std::span<const std::string> items, std::string_view title,
                    std::string_view hint);

}  // namespace screen

#endif  // ORVANT_SCREEN_MENU_WINDOW_H_
