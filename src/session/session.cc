/*
 * Drives the session as a state machine. Each screen function works on the one shared SessionData
 * and returns the state to run next, until kExit ends the loop. An empty gedcomFile marks the
 * source as a database directory, and that test also decides where the settings are kept.
 */
#include "session/session.h"

#include <utility>

#include "session/identify_menu.h"
#include "session/location_menu.h"
#include "session/output_menu.h"
#include "session/printer_menu.h"
#include "source/database_directory.h"
#include "source/source.h"

namespace session {

SessionData::SessionData()
    : menuHint(screen::StandardMenuHint()), printerItems(PrinterMenuItems()) {}

void TakeLocation(platform::FileReader& files, SessionData& data,
                  std::string location) {
  source::Location located = source::Locate(files, std::move(location));
  data.typed = located.given;
  if (located.kind == family::SourceKind::kGedcom) {
    // The directory keeps its final separator: C:\TREES\TREE.GED gives C:\TREES\, C:TREE.GED gives
    // C:, and a bare name gives an empty directory. It is cut out before the path is moved away.
    const std::size_t slash = located.path.find_last_of("\\/:");
    data.directory = slash == std::string::npos
                         ? std::string()
                         : located.path.substr(0, slash + 1);
    data.gedcomFile = std::move(located.path);
    return;
  }
  // A name left from an earlier GEDCOM file would make SettingsDirectory choose the user's
  // directory for a database.
  data.gedcomFile.clear();
  data.directory = std::move(located.path);
}

std::string SettingsDirectory(platform::FileSystem& files,
                              const SessionData& data) {
  return data.gedcomFile.empty() ? data.directory : files.UserConfigDirectory();
}

Session::Session(platform::Platform& platform, ReportCall runReport)
    : platform_(platform), runReport_(std::move(runReport)) {}

int Session::Run(std::string_view commandLineDirectory) {
  State state = State::kLocation;
  const std::string given = source::CommandLineDirectory(commandLineDirectory);
  // A location from the command line skips the location menu and starts at the check.
  if (!given.empty()) {
    TakeLocation(platform_.files, data_, given);
    state = State::kCheck;
  }
  while (state != State::kExit) state = Step(state);
  platform_.console.Clear();
  platform_.console.Flush();
  return 0;
}

State Session::Step(State state) {
  switch (state) {
    case State::kLocation:
      return RunLocationMenu(platform_, data_);
    case State::kCheck:
      return RunDirectoryCheck(platform_, data_);
    case State::kOpen:
      return OpenDatabase(platform_, data_);
    case State::kOutput:
      return RunOutputMenu(platform_, data_);
    case State::kPrinter:
      return RunPrinterMenu(platform_, data_);
    case State::kIdentify:
      return RunIdentifyMenu(platform_, data_, runReport_);
    case State::kExit:
      break;
  }
  return State::kExit;
}

}  // namespace session
