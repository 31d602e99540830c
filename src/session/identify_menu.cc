#include "session/identify_menu.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "paf/database.h"
#include "platform/line_input.h"
#include "screen/colours.h"
#include "screen/key_reading.h"
#include "search/individual_summary.h"
#include "search/search_form.h"
#include "session/rin_list.h"
#include "session/screen_text.h"
#include "session/title_screen.h"

namespace session {
namespace {

using screen::colours::kMessage;
using screen::colours::kNormal;

constexpr std::array<std::string_view, 5> kIdentifyItems = {
    "1.  Know RIN", "2.  Do not know RIN", "3.  File input",
    "4.  Change output", "0.  Return to System"};

constexpr std::string_view kTitle = "Identify Starting Individual";
constexpr int kTopRow = 10;
constexpr std::size_t kItemWidth = 35;
constexpr int kEntryRow = 18;
constexpr int kEntryColumn = 15;
constexpr int kMessageRow = 23;
constexpr screen::ColourPair kAfterRangeMessage{7, 0};

bool IsYes(platform::KeyCode key) { return key == 'Y' || key == 'y'; }
bool IsNo(platform::KeyCode key) { return key == 'N' || key == 'n'; }

// What the reports of one menu answer had to say, shown with the closing
// "Hit <Enter>".
using Notes = std::vector<std::string>;

void Report(platform::Platform& platform, SessionData& data,
            const ReportCall& runReport, std::int32_t rin, Notes* notes) {
  report::ReportResult result = runReport(platform, rin, data);
  if (!result.message.empty()) {
    bool known = false;
    for (const std::string& note : *notes)
      known = known || note == result.message;
    if (!known) notes->push_back(result.message);
  }
}

// "Hit <Enter>" over the last report's screen, with any notes on the rows
// just above it; any key clears the screen for the menu.
State AfterReports(platform::Platform& platform, const Notes& notes) {
  platform::Console& console = platform.console;
  constexpr std::size_t kMostNotes = 3;
  const std::size_t shown = std::min(notes.size(), kMostNotes);
  const std::size_t first = notes.size() - shown;  // the latest ones
  for (std::size_t i = 0; i < shown; ++i) {
    std::string line = notes[first + i].substr(0, platform::kScreenColumns - 1);
    const int row = kMessageRow - static_cast<int>(shown - 1 - i);
    BlankRow(console, row, platform::kScreenColumns, kNormal);
    WriteAt(console, row, 1, line, kMessage);
  }
  WriteAt(console, 24, 35, "Hit <Enter>", kMessage);
  screen::WaitKey(platform.keyboard);
  screen::SetColours(console, kNormal);
  console.SetScrollRegion(1, platform::kScreenRows);
  console.Clear();
  return State::kIdentify;
}

State KnowRin(platform::Platform& platform, SessionData& data,
              const ReportCall& runReport) {
  platform::Console& console = platform.console;
  WriteAt(console, 17, 33, "Which RIN", kNormal);
  data.rin = platform::ReadNumber(console, platform.keyboard);
  const std::int32_t count = data.settings.individualCount;
  if (data.rin < 1 || data.rin > count) {
    WriteAt(console, kEntryRow, kEntryColumn,
            "RINs must be between 1 and" + NumberText(count) + ".  Hit <Enter>",
            kMessage);
    screen::SetColours(console, kAfterRangeMessage);
    screen::WaitKey(platform.keyboard);
    return State::kIdentify;
  }

  search::DrawSearchForm(console);
  platform::Status read = paf::ReadIndividual(platform.files, data.directory,
                                              data.rin, &data.individual);
  if (!read.ok()) {
    WriteAt(console, kMessageRow, 1,
            read.message().substr(0, 60) + "  Hit <Enter>", kMessage);
    screen::SetColours(console, kNormal);
    screen::WaitKey(platform.keyboard);
    return State::kIdentify;
  }
  search::ShowIndividualSummary(platform, data.directory, kNormal.foreground,
                                kNormal.background, data.individual);
  WriteAt(console, kMessageRow, 1,
          "RIN =" + NumberText(data.rin) + " Is this the individual? (Y/N)",
          kMessage);
  screen::SetColours(console, kNormal);
  for (;;) {
    const platform::KeyCode key = screen::WaitKey(platform.keyboard);
    if (IsNo(key)) return State::kIdentify;
    if (IsYes(key)) break;
  }
  Notes notes;
  Report(platform, data, runReport, data.rin, &notes);
  return AfterReports(platform, notes);
}

State DoNotKnowRin(platform::Platform& platform, SessionData& data,
                   const ReportCall& runReport) {
  data.rin = 0;
  search::SearchIndividual(platform, data.directory, data.rin,
                           kNormal.foreground, kNormal.background,
                           kMessage.foreground, kMessage.background,
                           data.individual);
  if (data.rin < 0) return State::kIdentify;
  if (data.rin == 0) {
    WriteAt(platform.console, kMessageRow, 1, "No match found.  Hit <Enter>",
            kMessage);
    screen::WaitKey(platform.keyboard);
    BlankRow(platform.console, kMessageRow, 29, kNormal);
    return State::kIdentify;
  }
  Notes notes;
  Report(platform, data, runReport, data.rin, &notes);
  return AfterReports(platform, notes);
}

State FileInput(platform::Platform& platform, SessionData& data,
                const ReportCall& runReport) {
  platform::Console& console = platform.console;
  WriteAt(console, kEntryRow, kEntryColumn,
          "Location and name of input file: ", kNormal);
  std::string entry = platform::ReadLine(console, platform.keyboard);
  BlankRow(console, kEntryRow, platform::kScreenColumns, kNormal);
  if (entry.empty()) entry = kDefaultRinListName;
  // The list always lives in the database directory, whatever was typed.
  const std::string path = data.directory + entry;
  platform::Result<std::string> text = platform::Status::NotFound(path);
  if (platform.files.FileExists(path))
    text = platform.files.ReadWholeFile(path);
  if (!text.ok()) {
    WriteAt(console, kEntryRow, kEntryColumn,
            entry + " doesn't exists.  Hit any key to continue.", kNormal);
    screen::WaitKey(platform.keyboard);
    BlankRow(console, kEntryRow, platform::kScreenColumns, kNormal);
    return State::kIdentify;
  }

  const RinList list = ParseRinList(*text, data.settings.individualCount);
  Notes notes;
  // Between two reports there is no pause: each follows the other at once.
  for (std::int32_t rin : list.rins) {
    data.rin = rin;
    Report(platform, data, runReport, rin, &notes);
  }
  if (!list.skipped.empty()) {
    notes.push_back(SkippedEntriesMessage(list.skipped,
                                          data.settings.individualCount,
                                          platform::kScreenColumns - 1));
  }
  return AfterReports(platform, notes);
}

}  // namespace

State RunIdentifyMenu(platform::Platform& platform, SessionData& data,
                      const ReportCall& runReport) {
  data.settings.pageLine = 0;
  DrawTitleScreen(platform.console);
  data.menuItems = MenuItems(kIdentifyItems, kItemWidth);
  data.window.topRow = kTopRow;
  data.window.leftColumn = static_cast<std::int16_t>(34 - kTitle.size() / 2);
  data.window.choice = 1;
  screen::ShowMenuWindow(platform, data.window, data.menuItems, kTitle,
                         data.menuHint);
  switch (data.window.choice) {
    case 1:
      return KnowRin(platform, data, runReport);
    case 2:
      return DoNotKnowRin(platform, data, runReport);
    case 3:
      return FileInput(platform, data, runReport);
    case 4:
    case -1:  // Esc goes back one menu
      return State::kOutput;
    default:
      return State::kExit;
  }
}

}  // namespace session
