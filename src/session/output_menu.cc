#include "session/output_menu.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report/driver/batch_report.h"
#include "screen/colours.h"
#include "screen/key_reading.h"
#include "screen/line_entry.h"
#include "session/config_file.h"
#include "session/screen_text.h"
#include "session/title_menu.h"

namespace session {
namespace {

using report::OutputTarget;

constexpr std::array<std::string_view, 5> kOutputItems = {
    "1.  Screen", "2.  Printer", "3.  File", "4.  Change directory",
    "0.  Return to System"};

constexpr TitleMenu kMenu{kOutputItems, " What is the location of the output?",
                          /*topRow=*/11, /*centreColumn=*/38};
constexpr int kEntryRow = 18;
constexpr int kEntryColumn = 15;
constexpr int kWarningsEnd = 23;

// Row 18 in the message colours until a key is read, then cleared.
void Tell(platform::Platform& platform, int column, std::string_view text) {
  ShowOnRow(platform.console, kEntryRow, column, text,
            screen::colours::kMessage);
  screen::WaitKey(platform.keyboard);
  BlankRow(platform.console, kEntryRow, platform::kScreenColumns,
           screen::colours::kNormal);
}

// The source's own files: the database's three (or the GEDCOM file) and
// the ORVANT.CFG its settings are kept in.
std::vector<report::SourceFile> SourceFiles(platform::Platform& platform,
                                            const SessionData& data) {
  return report::SourceFiles(
      data.gedcomFile, data.directory,
      SettingsDirectory(platform.files, data) + kConfigFileName);
}

// True (and told until a key) when `output` is one of the source's own
// files, which no report may write over. The whole of row 18 is the
// message's, so as much of the name shows as can; "Hit <Enter>" goes below
// it.
bool RefusedAsSource(platform::Platform& platform, const SessionData& data,
                     const std::string& output, std::string_view another) {
  if (output.empty()) return false;
  const std::vector<report::SourceFile> sources = SourceFiles(platform, data);
  const report::SourceFile* source =
      report::FileOfTheSource(platform.files, output, sources);
  if (source == nullptr) return false;
  const std::string why = report::OverSourceMessage("", *source, another);
  constexpr int kHitEnterColumn = 35;
  WriteAt(platform.console, kEntryRow + 1, kHitEnterColumn, "Hit <Enter>",
          screen::colours::kMessage);
  Tell(platform, 1, ShortenKeepingEnd(output, RoomFrom(1) - why.size()) + why);
  BlankRow(platform.console, kEntryRow + 1, platform::kScreenColumns,
           screen::colours::kNormal);
  return true;
}

// Takes the name typed at the file prompt: the state that comes next, or
// nothing to ask for a name again.
std::optional<State> TakeFileName(platform::Platform& platform,
                                  SessionData& data, const std::string& typed) {
  platform::Console& console = platform.console;
  // A name without a directory part is used as typed: it names a file in the
  // current directory, not in the database directory. The letters stay as
  // typed, so a new file is made with them; an existing file whose name
  // differs only in case is still found. Nothing goes beside a GEDCOM file
  // unless the user names it there, so its default is in the current
  // directory too.
  const std::string defaultName = data.gedcomFile.empty()
                                      ? data.directory + kDefaultOutputFileName
                                      : std::string(kDefaultOutputFileName);
  const std::string name = typed.empty() ? defaultName : typed;
  const std::size_t room = RoomFrom(kEntryColumn);

  if (RefusedAsSource(platform, data, name, "file")) return State::kOutput;
  if (platform.files.FileExists(name)) {
    constexpr std::string_view kQuestion =
        " already exists.  Overwrite it? (Y/N) ";
    ShowOnRow(console, kEntryRow, kEntryColumn,
              ShortenKeepingEnd(name, room - kQuestion.size()) +
                  std::string(kQuestion),
              screen::colours::kNormal);
    const platform::KeyCode key = screen::WaitKey(platform.keyboard);
    BlankRow(console, kEntryRow, platform::kScreenColumns,
             screen::colours::kNormal);
    if (key == platform::keys::kEsc) return std::nullopt;
    // Any other answer but Y keeps the file, and the reports are appended
    // to it.
    if (key == 'Y' || key == 'y') {
      if (platform::Status removed = platform.files.Remove(name);
          !removed.ok()) {
        // Appending to a file the user asked to empty would mix old and new
        // reports, so nothing is stored and the menu comes again.
        constexpr std::string_view kCannot = " cannot be deleted.  Hit <Enter>";
        Tell(platform, kEntryColumn,
             ShortenKeepingEnd(name, room - kCannot.size()) +
                 std::string(kCannot));
        return State::kOutput;
      }
    }
  }
  // Told now, while the name is on the user's mind, rather than after a
  // whole report that went nowhere.
  if (platform::Status writable = platform.files.CheckWritable(name);
      !writable.ok()) {
    // From column 1, for the reason needs the room.
    const std::string why =
        " cannot be written: " + writable.message() + ".  Hit <Enter>";
    Tell(platform, 1,
         ShortenKeepingEnd(name, RoomFrom(1) - 1 - why.size()) + why);
    return State::kOutput;
  }
  data.settings.outputFileName = name;
  return State::kIdentify;
}

State EnterFileName(platform::Platform& platform, SessionData& data) {
  platform::Console& console = platform.console;
  // Esc at the question whether to overwrite comes back here.
  for (;;) {
    WriteAt(console, kEntryRow, kEntryColumn,
            "Location and name of file: ", screen::colours::kNormal);
    std::optional<std::string> typed =
        screen::ReadLine(console, platform.keyboard);
    BlankRow(console, kEntryRow, platform::kScreenColumns,
             screen::colours::kNormal);
    if (!typed) return State::kOutput;  // Esc: choose again
    const std::optional<State> next = TakeFileName(platform, data, *typed);
    if (next) return *next;
  }
}

}  // namespace

State RunOutputMenu(platform::Platform& platform, SessionData& data) {
  DrawSessionTitle(platform, data);
  // The warnings of the database just opened, one row each above row 24,
  // shortened from the start so the file's name and the reason stay.
  const std::size_t shown = std::min<std::size_t>(data.openWarnings.size(), 4);
  for (std::size_t i = 0; i < shown; ++i) {
    const int row = kWarningsEnd - static_cast<int>(shown - 1 - i);
    ShowOnRow(
        platform.console, row, 1,
        ShortenKeepingEnd(data.openWarnings[i], platform::kScreenColumns - 1),
        screen::colours::kMessage);
  }
  data.openWarnings.clear();
  switch (ChooseFromTitleMenu(platform, data, kMenu)) {
    case 1:
      data.settings.outputTarget = OutputTarget::kScreen;
      return State::kIdentify;
    case 2:
      if (RefusedAsSource(platform, data, platform.printer.DeviceFile(),
                          "printer device")) {
        return State::kOutput;
      }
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
