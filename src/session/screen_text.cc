/*
 * Places text on the console and prepares strings to fit it. The writing helpers all end in the
 * WriteAt without colours, which writes in whatever colours were set last. Those that take colours
 * leave them set, so a caller must set its own again afterwards.
 */
#include "session/screen_text.h"

#include "platform/host_text.h"

namespace session {

void WriteAt(platform::Console& console, int row, int column,
             std::string_view text, screen::ColourPair colours) {
  screen::SetColours(console, colours);
  WriteAt(console, row, column, text);
}

void WriteAt(platform::Console& console, int row, int column,
             std::string_view text) {
  console.MoveCursor(row, column);
  console.Write(text);
}

void BlankRow(platform::Console& console, int row, int count,
              screen::ColourPair colours) {
  WriteAt(console, row, 1, std::string(count, ' '), colours);
}

// A blank stands where the minus would be, and another follows: 42 gives " 42 ".
std::string NumberText(std::int64_t value) {
  std::string text = value < 0 ? "-" : " ";
  text += std::to_string(value < 0 ? -value : value);
  text += ' ';
  return text;
}

std::vector<std::string> MenuItems(std::span<const std::string_view> texts,
                                   std::size_t width) {
  std::vector<std::string> items;
  for (std::string_view text : texts) {
    std::string item(text);
    if (item.size() < width) item.resize(width, ' ');
    items.push_back(std::move(item));
  }
  return items;
}

std::string ShortenKeepingEnd(std::string_view given, std::size_t width) {
  constexpr std::string_view kCut = "...";
  // A path from the command line may carry host characters the screen
  // cannot show; they are shown, and counted, as "?".
  const std::string shown = platform::ProgramTextForScreen(given);
  // The view points into shown, which must outlive it. Lengths are taken after the conversion,
  // since that is what fills the row.
  const std::string_view text = shown;
  if (text.size() <= width) return std::string(text);
  // There is no room for the dots and any text, so the bare end is given.
  if (width <= kCut.size())
    return std::string(text.substr(text.size() - width));
  std::string shortened(kCut);
  // Ten characters at width 7 keep their last four after the dots: "abcdefghij" gives "...ghij".
  shortened += text.substr(text.size() - (width - kCut.size()));
  return shortened;
}

void ShowOnRow(platform::Console& console, int row, int column,
               std::string_view text, screen::ColourPair colours) {
  // The whole row is blanked first, so nothing of a longer earlier message remains.
  BlankRow(console, row, platform::kScreenColumns, screen::colours::kNormal);
  WriteAt(console, row, column, text.substr(0, RoomFrom(column)), colours);
}

}  // namespace session
