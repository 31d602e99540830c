#include "session/output_menu.h"

#include <array>
#include <string_view>

#include "platform/line_input.h"
#include "screen/colours.h"
#include "screen/key_reading.h"
#include "session/screen_text.h"
#include "session/title_screen.h"

namespace session {
namespace {

using report::OutputTarget;

constexpr std::array<std::string_view, 5> kOutputItems = {
    "1.  Screen", "2.  Printer", "3.  File", "4.  Change directory",
    "0.  Return to System"};

constexpr std::string_view kTitle = " What is the location of the output?";
constexpr int kTopRow = 11;
constexpr std::size_t kItemWidth = 35;
constexpr int kEntryRow = 18;
constexpr int kEntryColumn = 15;

State EnterFileName(platform::Platform& platform, SessionData& data) {
  platform::Console& console = platform.console;
  WriteAt(console, kEntryRow, kEntryColumn,
          "Location and name of file: ", screen::colours::kNormal);
  std::string name = platform::ReadLine(console, platform.keyboard);
  BlankRow(console, kEntryRow, platform::kScreenColumns,
           screen::colours::kNormal);
  // A name without a directory part is used as typed: it names a file in the
  // current directory, not in the database directory.
  if (name.empty()) name = data.directory + kDefaultOutputFileName;

  if (platform.files.FileExists(name)) {
    WriteAt(console, kEntryRow, kEntryColumn,
            name + " already exists.  Overwrite it? (Y/N) ");
    const platform::KeyCode key = screen::WaitKey(platform.keyboard);
    BlankRow(console, kEntryRow, platform::kScreenColumns,
             screen::colours::kNormal);
    if (key != 'Y' && key != 'y') {
      // The old file stays. Reports go on to the name stored earlier; with
      // none stored yet there is nowhere to write, so the user chooses again.
      return data.settings.outputFileName.empty() ? State::kOutput
                                                  : State::kIdentify;
    }
    if (platform::Status removed = platform.files.Remove(name); !removed.ok()) {
      // Appending to a file the user asked to empty would mix old and new
      // reports, so nothing is stored and the menu comes again.
      WriteAt(console, kEntryRow, kEntryColumn,
              name + " cannot be deleted.  Hit <Enter>",
              screen::colours::kMessage);
      screen::WaitKey(platform.keyboard);
      BlankRow(console, kEntryRow, platform::kScreenColumns,
               screen::colours::kNormal);
      return State::kOutput;
    }
  }
  data.settings.outputFileName = UpperCase(name);
  return State::kIdentify;
}

}  // namespace

State RunOutputMenu(platform::Platform& platform, SessionData& data) {
  DrawTitleScreen(platform.console);
  data.menuItems = MenuItems(kOutputItems, kItemWidth);
  data.window.topRow = kTopRow;
  data.window.leftColumn = static_cast<std::int16_t>(38 - kTitle.size() / 2);
  data.window.choice = 1;
  screen::ShowMenuWindow(platform, data.window, data.menuItems, kTitle,
                         data.menuHint);
  switch (data.window.choice) {
    case 1:
      data.settings.outputTarget = OutputTarget::kScreen;
      return State::kIdentify;
    case 2:
      return State::kPrinter;
    case 3:
      data.settings.outputTarget = OutputTarget::kFile;
      return EnterFileName(platform, data);
    case 5:
      return State::kExit;
    default:  // "4.  Change directory", and Esc, which goes back one menu
      return State::kLocation;
  }
}

}  // namespace session
