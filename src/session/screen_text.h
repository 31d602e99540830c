// Small writing helpers shared by the session's screens.
#ifndef ORVANT_SESSION_SCREEN_TEXT_H_
#define ORVANT_SESSION_SCREEN_TEXT_H_

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "screen/colours.h"

namespace session {

/// Writes `text` at row, column in the given colours, which stay set.
void WriteAt(platform::Console& console, int row, int column,
             std::string_view text, screen::ColourPair colours);
/// Writes `text` at row, column in the colours in force.
void WriteAt(platform::Console& console, int row, int column,
             std::string_view text);
/// Writes `count` blanks from column 1 of `row`: how a prompt or message line
/// is removed.
void BlankRow(platform::Console& console, int row, int count,
              screen::ColourPair colours);

/// A number as it stands in a screen line: a blank (or the minus sign) before
/// the digits and one blank after them, " 27 ".
std::string NumberText(std::int64_t value);

/// Item texts padded with blanks to `width`, which fixes the window's width.
std::vector<std::string> MenuItems(std::span<const std::string_view> texts,
                                   std::size_t width);

/// The text with the letters a-z raised to upper case.
std::string UpperCase(std::string_view text);

}  // namespace session

#endif  // ORVANT_SESSION_SCREEN_TEXT_H_
