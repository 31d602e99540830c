/*
 * Paints the title screen from back to front: shading, the blank bottom row, then the framed name
 * block over the shading. The block's text is a list of lines, each centred between two frame
 * edges, with the database line last. DatabaseInUse makes that line separately, already short
 * enough for the frame.
 */
#include "session/title_screen.h"

#include <string>
#include <string_view>

#include "screen/colours.h"
#include "session/screen_text.h"

#ifndef ORVANT_VERSION
#define ORVANT_VERSION "0"
#endif

namespace session {
namespace {

constexpr char kShade = '\xB2';

// The name block: a double frame of 52 columns, centred on the 80-column
// screen, over rows 2 to 8.
constexpr int kBlockTop = 2;
constexpr int kBlockLeft = 15;
constexpr int kBlockInside = 50;
constexpr screen::ColourPair kBlockFrame{15, 1};
constexpr screen::ColourPair kBlockName{14, 1};
constexpr screen::ColourPair kBlockText{7, 1};

std::string Centred(std::string_view text) {
  // Needs a text of at most kBlockInside bytes, as the subtraction is unsigned. An odd blank goes
  // to the right: 45 characters get 2 before and 3 after.
  std::string line((kBlockInside - text.size()) / 2, ' ');
  line += text;
  line.resize(kBlockInside, ' ');
  return line;
}

}  // namespace

std::string DatabaseInUse(std::string_view directory,
                          std::int32_t individualCount) {
  if (directory.empty()) return "";
  // Built first because only the directory is shortened: for 32767 individuals this takes 19 of
  // the 48 columns, leaving 29.
  const std::string count =
      ", " + std::to_string(individualCount) +
      (individualCount == 1 ? " individual" : " individuals");
  // A blank each side inside the frame.
  const std::size_t room = kBlockInside - 2 - count.size();
  return ShortenKeepingEnd(directory, room) + count;
}

void DrawTitleScreen(platform::Console& console, std::string_view databaseLine,
                     bool gedcom) {
  screen::SetColours(console, screen::colours::kTitle);
  const std::string shaded(platform::kScreenColumns, kShade);
  for (int row = 1; row < platform::kScreenRows; ++row) {
    WriteAt(console, row, 1, shaded);
  }
  WriteAt(console, platform::kScreenRows, 1,
          std::string(platform::kScreenColumns, ' '));

  const std::string lines[] = {
      "",
      "O  R  V  A  N  T",
      gedcom ? "The relatives of one person, from a GEDCOM file"
             : "The relatives of one person, from a PAF database",
      std::string("Version ") + ORVANT_VERSION,
      std::string(databaseLine.substr(0, kBlockInside)),
  };
  const std::string edge(kBlockInside, '\xCD');
  WriteAt(console, kBlockTop, kBlockLeft, "\xC9" + edge + "\xBB", kBlockFrame);
  int row = kBlockTop + 1;
  for (const std::string& text : lines) {
    WriteAt(console, row, kBlockLeft, "\xBA", kBlockFrame);
    // Row 4 holds the list's second entry, the name; another entry above it would shift the name
    // off this row.
    screen::SetColours(console, row == kBlockTop + 2 ? kBlockName : kBlockText);
    console.Write(Centred(text));
    screen::SetColours(console, kBlockFrame);
    console.Write("\xBA");
    ++row;
  }
  // The loop leaves row just past the last text, 3 + 5 = 8, so the bottom edge follows the list's
  // length.
  WriteAt(console, row, kBlockLeft, "\xC8" + edge + "\xBC", kBlockFrame);
  screen::SetColours(console, screen::colours::kTitle);
}

}  // namespace session
