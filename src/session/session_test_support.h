// Test support for the session's screens: a small database in memory, a
// keyboard that takes a picture of the screen each time the program reads
// a key, and a report recorder in place of the report driver.
#ifndef ORVANT_SESSION_SESSION_TEST_SUPPORT_H_
#define ORVANT_SESSION_SESSION_TEST_SUPPORT_H_

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/screen_model.h"
#include "session/session_data.h"
#include "tests/support/capturing_keyboard.h"
#include "tests/support/fakes.h"
#include "tests/support/family_builder.h"

namespace session::testing {

inline constexpr char kDbDir[] = "C:\\PAF\\DATA\\";

/// The screen as it stood when a key was read, and the keyboard that keeps
/// one for every key the program reads.
using testing_support::Picture;
using PictureKeyboard = testing_support::CapturingKeyboard;

/// Writes a database of `surnames.size()` individuals (RIN 1 is the first,
/// born 1901, and so on) to `dir`, one name per surname; MARR2.DAT's header
/// counts `marriages`, with no records.
inline void AddDatabase(testing_support::MemoryFileSystem& files,
                        const std::string& dir,
                        const std::vector<std::string>& surnames,
                        std::int32_t marriages = 0) {
  testing_support::FamilyBuilder family;
  for (const std::string& surname : surnames) {
    family.Person("", surname, 'M', 1900 + family.individualCount() + 1);
  }
  family.set_marriageHeaderCount(marriages);
  family.WriteTo(files, dir);
}

/// Stands in for the report driver: records each call and writes one line.
struct ReportRecorder {
  struct Call {
    std::int32_t rin;
    report::OutputTarget target;
    std::string outputFileName;
    std::int16_t pageLine;
  };
  std::vector<Call> calls;
  std::string message;  // what each report answers for the user
  report::ReportOutcome outcome = report::ReportOutcome::kCompleted;
  /// Lines "Line 1" .. written after the heading, as a report's screen.
  int lines = 0;

  ReportCall Function() {
    return [this](platform::Platform& platform, std::int32_t rin,
                  SessionData& data) {
      calls.push_back({rin, data.settings.outputTarget,
                       data.settings.outputFileName, data.settings.pageLine});
      data.settings.pageLine = 42;
      report::ReportResult result;
      result.outcome = outcome;
      result.message = message;
      platform.console.Clear();
      platform.console.SetScrollRegion(1, 24);
      std::vector<std::string> shown = {"Report of " + std::to_string(rin)};
      for (int i = 1; i <= lines; ++i)
        shown.push_back("Line " + std::to_string(i));
      for (const std::string& line : shown) {
        platform.console.WriteLine(line);
        result.screenRows.push_back(line);
      }
      platform.console.SetScrollRegion(1, 25);
      return result;
    };
  }
  std::vector<std::int32_t> rins() const {
    std::vector<std::int32_t> list;
    for (const Call& call : calls) list.push_back(call.rin);
    return list;
  }
};

/// Owns the fakes, the session data and a recorder; the keyboard takes
/// pictures and fails the test instead of polling past its script.
class SessionFixture : public ::testing::Test {
 protected:
  SessionFixture()
      : keyboard_(fakes_.keyboard, fakes_.console),
        platform_{fakes_.console, keyboard_,      fakes_.sound, fakes_.clock,
                  fakes_.files,   fakes_.printer, fakes_.end} {
    fakes_.keyboard.failPollPastEnd = true;
  }

  /// A database in kDbDir, already opened as the session would.
  void OpenSampleDatabase(std::int32_t individuals = 5) {
    std::vector<std::string> surnames;
    for (std::int32_t i = 1; i <= individuals; ++i) {
      surnames.push_back("NAME" + std::to_string(i));
    }
    AddDatabase(fakes_.files, kDbDir, surnames, 2);
    data_.directory = kDbDir;
    data_.settings.databaseDir = kDbDir;
    data_.settings.individualCount = individuals;
    data_.settings.marriageCount = 2;
    OpenSource();
  }

  /// Opens the database in data_.directory as the session's check does.
  void OpenSource() {
    source::Opened opened = source::Open(
        fakes_.files, source::Locate(fakes_.files, data_.directory),
        data_.directory);
    ASSERT_NE(opened.source, nullptr) << opened.message;
    data_.source = std::move(opened.source);
    // The check belongs to the setting up, not to what a test watches.
    fakes_.files.opened.clear();
  }

  testing_support::ScriptedKeyboard& keys() { return fakes_.keyboard; }
  testing_support::MemoryConsole& console() { return fakes_.console; }
  testing_support::MemoryFileSystem& files() { return fakes_.files; }

  testing_support::FakePlatform fakes_;
  PictureKeyboard keyboard_;
  platform::Platform platform_;
  SessionData data_;
  ReportRecorder reports_;
};

/// True when the cell has these colours (its byte aside).
inline bool HasColours(platform::Cell cell, int foreground, int background) {
  return cell.foreground == foreground && cell.background == background;
}

}  // namespace session::testing

#endif  // ORVANT_SESSION_SESSION_TEST_SUPPORT_H_
