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

/// A number as it stands in a screen line and in ORVANT.CFG: a blank (or the
/// minus sign) before the digits and one blank after them, " 27 ".
std::string NumberText(std::int64_t value);

/// Item texts padded with blanks to `width`, which fixes the window's width.
std::vector<std::string> MenuItems(std::span<const std::string_view> texts,
                                   std::size_t width);

/// `text` when it has at most `width` characters; otherwise "..." and as
/// much of its end as fits, because the end of a path (the file's own name)
/// is what tells it apart. Host characters a path carries (platform/
/// host_text.h) are shown as "?".
std::string ShortenKeepingEnd(std::string_view text, std::size_t width);

/// Clears `row` (80 blanks in the normal colours), then writes `text` at
/// `column` in `colours`, cut at column 80 so nothing wraps onto the next
/// row. Callers shorten any name inside `text` first.
void ShowOnRow(platform::Console& console, int row, int column,
               std::string_view text, screen::ColourPair colours);

/// The room from `column` to the end of the row.
constexpr std::size_t RoomFrom(int column) {
  return static_cast<std::size_t>(platform::kScreenColumns - column + 1);
}

}  // namespace session

#endif  // ORVANT_SESSION_SCREEN_TEXT_H_
