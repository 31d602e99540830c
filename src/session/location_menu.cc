#include "session/location_menu.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/key_reading.h"
#include "screen/line_entry.h"
#include "session/config_file.h"
#include "session/screen_text.h"
#include "session/title_menu.h"
#include "source/database_directory.h"

namespace session {
namespace {

enum class LocationAction { kFixed, kTyped, kExit };

struct LocationItem {
  std::string_view text;
  LocationAction action;
  // The directory a fixed item stands for; its text may differ (item 3
  // shows no final "\").
  std::string_view directory;
};

constexpr std::array<LocationItem, 5> kLocationItems = {{
    {"1.  A:", LocationAction::kFixed, "A:"},
    {"2.  B:", LocationAction::kFixed, "B:"},
    {"3.  C:\\PAF\\DATA", LocationAction::kFixed, "C:\\PAF\\DATA\\"},
    {"4.  Other", LocationAction::kTyped, ""},
    {"0.  Return to System", LocationAction::kExit, ""},
}};

// The title and the prompt name a GEDCOM file once one has been named.
std::string_view TitleOf(const SessionData& data) {
  return data.gedcomFile.empty() ? " Where is the PAF database located? "
                                 : " Where is the GEDCOM file located? ";
}
std::string_view PromptOf(const SessionData& data) {
  return data.gedcomFile.empty() ? "Location of PAF database: "
                                 : "Location of GEDCOM file: ";
}
constexpr platform::Position kTypedPrompt{18, 25};

constexpr std::string_view kMissingMessage =
    "The directory you have selected does not exist.";
constexpr std::string_view kNoDatabaseMessage =
    "The directory you have selected does not contain a PAF database.";
constexpr std::string_view kNotAGedcomFileMessage =
    "What you have selected is a file, but not a GEDCOM file.";
constexpr std::string_view kUnreadableGedcomMessage =
    "The file you have selected cannot be read as a GEDCOM file.";
constexpr std::string_view kNotRegularMessage =
    "What you have selected is not a regular file.";

// A file the host does not let be read, with the host's reason: the file
// selected itself, or a file of the database in the directory selected.
std::string CannotReadMessage(const source::Opened& opened,
                              std::string_view selected) {
  const bool file = opened.unreadable.empty() || opened.unreadable == selected;
  return std::string(file ? "The file" : "The database") +
         " you have selected cannot be read: " + opened.reason + ".";
}

// The fixed directories of the menu name drives, which exist here only when
// the command line maps them to host directories; a user who picks one
// without is told how.
std::string DriveHint(platform::FileReader& files, std::string_view tried) {
  for (const LocationItem& item : kLocationItems) {
    if (item.action != LocationAction::kFixed) continue;
    if (source::WithFinalBackslash(std::string(item.directory)) != tried)
      continue;
    const char drive = item.directory.front();
    if (files.DirectoryExists(std::string(1, drive) + ":\\")) return "";
    return std::string("Drive ") + drive +
           ": is not given: start orvant with --drive " + drive +
           "=DIR (DIR a host directory).";
  }
  return "";
}

void ShowFailure(platform::Platform& platform, std::string_view message,
                 std::string_view tried) {
  platform::Console& console = platform.console;
  console.Clear();
  console.WriteLine(message);
  constexpr std::string_view kTried = "Tried: ";
  console.WriteLine(
      std::string(kTried) +
      ShortenKeepingEnd(tried, platform::kScreenColumns - 1 - kTried.size()));
  if (std::string hint = DriveHint(platform.files, tried); !hint.empty()) {
    console.WriteLine(hint);
  }
  console.WriteLine("");
  console.WriteLine("Hit any key to try again.");
  screen::WaitKey(platform.keyboard);
}

}  // namespace

State RunLocationMenu(platform::Platform& platform, SessionData& data) {
  DrawSessionTitle(platform, data);
  std::array<std::string_view, kLocationItems.size()> texts;
  for (std::size_t i = 0; i < texts.size(); ++i)
    texts[i] = kLocationItems[i].text;
  const int choice = ChooseFromTitleMenu(
      platform, data,
      {texts, TitleOf(data), /*topRow=*/11, /*centreColumn=*/38});
  // Esc leaves nothing to go back to here: the menu simply comes again.
  if (choice == -1) return State::kLocation;
  // Every other answer the window can give counts as "4.  Other".
  const LocationItem& item = (choice >= 1 && choice <= 5)
                                 ? kLocationItems[choice - 1]
                                 : kLocationItems[3];
  switch (item.action) {
    case LocationAction::kExit:
      return State::kExit;
    case LocationAction::kFixed:
      data.gedcomFile.clear();
      data.typed.clear();
      data.directory = source::WithFinalBackslash(std::string(item.directory));
      return State::kCheck;
    case LocationAction::kTyped:
      break;
  }
  // The prompt stands in the colours the menu window leaves behind.
  WriteAt(platform.console, kTypedPrompt.row, kTypedPrompt.column,
          PromptOf(data));
  std::optional<std::string> typed =
      screen::ReadLine(platform.console, platform.keyboard);
  if (!typed) return State::kLocation;  // Esc: the menu again
  TakeLocation(platform.files, data, *typed);
  return State::kCheck;
}

// A GEDCOM file is read whole once; its model serves the whole run. A PAF
// database is only checked here.
State RunDirectoryCheck(platform::Platform& platform, SessionData& data) {
  data.checked.reset();
  source::Location location;
  if (!data.gedcomFile.empty()) {
    location.kind = family::SourceKind::kGedcom;
    location.given = data.gedcomFile;
    // Only a successful check leads on from here, so the source in use and
    // its model can go now rather than be held beside the new one while it
    // loads.
    data.source.reset();
  } else {
    location.given = data.typed.empty() ? data.directory : data.typed;
  }
  location.path = data.gedcomFile.empty() ? data.directory : data.gedcomFile;
  location.progress = data.loadProgress;
  source::Opened opened =
      source::Open(platform.files, location, location.given);
  if (opened.source == nullptr) {
    switch (opened.problem) {
      case source::OpenProblem::kUnreadableFile:
        ShowFailure(platform, kUnreadableGedcomMessage,
                    data.gedcomFile.empty() ? data.typed : data.gedcomFile);
        break;
      case source::OpenProblem::kCannotRead:
        ShowFailure(
            platform, CannotReadMessage(opened, location.given),
            opened.unreadable.empty() ? location.given : opened.unreadable);
        break;
      case source::OpenProblem::kNoDatabase:
        ShowFailure(platform, kNoDatabaseMessage, data.directory);
        break;
      case source::OpenProblem::kNotASource:
        // A file named in place of a directory is told as one.
        ShowFailure(platform, kNotAGedcomFileMessage, location.given);
        break;
      case source::OpenProblem::kNotRegularFile:
        ShowFailure(platform, kNotRegularMessage, location.given);
        break;
      case source::OpenProblem::kMissing:
        ShowFailure(platform, kMissingMessage, data.directory);
        break;
    }
    return State::kLocation;
  }
  data.checked = std::move(opened.source);
  return State::kOpen;
}

// What opening the source has to warn of: a database's short files, or a
// GEDCOM file's warnings in the four lines the output menu has room for,
// the first ones and then how many more there were.
std::vector<std::string> OpeningWarnings(const source::Source& opened,
                                         const std::string& gedcomFile) {
  std::vector<std::string> lines = opened.damage();
  const std::vector<source::Warning>& warnings = opened.warnings();
  constexpr std::size_t kRoom = 4;
  const auto count = static_cast<std::size_t>(opened.warningCount());
  const std::size_t shown =
      std::min(count > kRoom ? kRoom - 1 : count, warnings.size());
  for (std::size_t i = 0; i < shown; ++i) {
    lines.push_back(source::ShownWarning(warnings[i]));
  }
  if (shown < count) {
    lines.push_back(std::to_string(count - shown) + " more warnings in " +
                    gedcomFile + ".");
  }
  return lines;
}

State OpenDatabase(platform::Platform& platform, SessionData& data) {
  data.source = std::move(data.checked);
  const source::Source& opened = *data.source;
  data.openWarnings = OpeningWarnings(opened, data.gedcomFile);
  // A settings file that cannot be read leaves the settings in force; the
  // user hears of it under the output menu. A GEDCOM file's settings are the
  // user's own, which may not have been saved yet.
  const std::string settingsDirectory = SettingsDirectory(platform.files, data);
  std::string damaged;
  platform::Status loaded = platform::Status::Ok();
  if (!settingsDirectory.empty()) {
    loaded = LoadConfigFile(platform.files, settingsDirectory, &data.settings,
                            &damaged);
  }
  if (!loaded.ok()) data.openWarnings.push_back(loaded.message());
  if (!damaged.empty()) data.openWarnings.push_back(damaged);
  data.settings.individualCount = opened.individualCount();
  data.settings.marriageCount = opened.marriageCount();
  // The title block names the GEDCOM file itself.
  data.settings.databaseDir =
      data.gedcomFile.empty() ? data.directory : data.gedcomFile;
  return State::kOutput;
}

}  // namespace session
