// What the session keeps for the whole run, and the states of its flow.
//
// The driver owns one SessionData and hands it to each screen's handler; a
// handler does its screen's work and answers the state that comes next.
#ifndef ORVANT_SESSION_SESSION_DATA_H_
#define ORVANT_SESSION_SESSION_DATA_H_

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "family/family_model.h"
#include "platform/platform.h"
#include "platform/progress.h"
#include "report/driver/run_report.h"
#include "report/walk/session_settings.h"
#include "screen/menu_window.h"
#include "source/source.h"

namespace session {

enum class State {
  kLocation,  // title screen and location menu
  kCheck,     // directory and database checks
  kOpen,      // settings file and record counts of an accepted directory
  kOutput,    // output menu
  kPrinter,   // printer settings screen and menu
  kIdentify,  // starting-individual menu and the reports
  kExit,
};

struct SessionData {
  SessionData();

  report::SessionSettings settings;
  /// The database directory as typed or given, ending in "\" once it has
  /// been normalised; kept whole, whatever its length.
  std::string directory;
  /// The GEDCOM file in use, as typed or given, when the source is one;
  /// `directory` is then the file's own directory (empty for the current
  /// one), where a bare RIN list name is looked for. Empty for a PAF
  /// database.
  std::string gedcomFile;
  /// The location as typed or given, from which `directory` or `gedcomFile`
  /// was made; empty for a fixed item of the location menu.
  std::string typed;
  /// The source the last successful check opened, taken over on opening.
  std::unique_ptr<source::Source> checked;
  /// The source in use: its counts and, for a GEDCOM file, its model, read
  /// once on opening and kept for the whole run (a PAF database's files are
  /// read afresh by each report and each search).
  std::unique_ptr<source::Source> source;
  /// The model the summary of a "Know RIN" answer read, which the report of
  /// that answer reads too, so a PAF database is read once for both; null
  /// otherwise.
  std::shared_ptr<const family::FamilyModel> summaryModel;
  /// What opening the database had to warn of (a short file, a damaged
  /// ORVANT.CFG), shown under the next output menu, then dropped.
  std::vector<std::string> openWarnings;
  std::int32_t rin = 0;
  screen::MenuWindow window;
  std::string menuHint;
  /// The five-item list shared by the location, output and starting-
  /// individual menus, refilled before each of them.
  std::vector<std::string> menuItems;
  /// The eleven printer-menu items, filled once.
  std::vector<std::string> printerItems;
  /// Told how far the reading of a GEDCOM file has come (the program shows
  /// it on the screen); none when null.
  platform::Progress* loadProgress = nullptr;
};

/// Runs one report with the session's settings and source. The program
/// passes report::RunReport; tests pass a recorder.
using ReportCall = std::function<report::ReportResult(
    platform::Platform& platform, std::int32_t rin, SessionData& data)>;

/// Makes `location` (typed or given) the source to check: a file that looks
/// like a GEDCOM file is one, anything else names a PAF database directory.
void TakeLocation(platform::FileReader& files, SessionData& data,
                  std::string location);

/// Where the printer settings of the source are read from and saved to:
/// the database directory, or for a GEDCOM file the user's own settings
/// directory (nothing is ever written beside the file).
std::string SettingsDirectory(platform::FileSystem& files,
                              const SessionData& data);

/// The report driver itself, on the session's settings and the model of
/// its source (the summary's, when there is one).
report::ReportResult RunSessionReport(platform::Platform& platform,
                                      std::int32_t rin, SessionData& data);

}  // namespace session

#endif  // ORVANT_SESSION_SESSION_DATA_H_
