// A whole batch report over arbitrary database files: it reads in
// proportion to them, writes nothing but its output, lists each relative
// once and, with printer settings, prints the same database too.
#include "report/driver/batch_report.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/fuzz_entries.h"
#include "fuzz/fuzz_support.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "report/driver/run_report.h"
#include "report/text/appending_file.h"
#include "report/text/file_sink.h"
#include "report/walk/rin_tokens.h"
#include "report/walk/session_settings.h"
#include "session/config_file.h"
#include "source/database_directory.h"
#include "tests/support/fakes.h"
#include "tests/support/model_reports.h"

namespace fuzz {
namespace {

using testing_support::MemoryFileSystem;

// No key is ever waiting, so nothing stops the report; any awaited key is
// Enter.
class NoKeys : public platform::Keyboard {
 public:
  platform::KeyCode PollKey() override { return 0; }
  platform::KeyCode WaitKey() override {
    Require(++waits < 1000, "a report waits for a key only now and then");
    return '\r';
  }
  int waits = 0;
};

// The first RIN of `items` on the screen and the printer, with `config`
// as ORVANT.CFG.
void PrintFirstReport(MemoryFileSystem& files,
                      const source::DirectoryCheck& check,
                      const std::vector<report::RinToken>& items,
                      std::string_view config) {
  report::SessionSettings settings;
  settings.individualCount = check.individualCount;
  settings.marriageCount = check.marriageCount;
  settings.databaseDir = kDirectory;
  session::ApplyConfigFile(config, &settings);
  settings.outputTarget = report::OutputTarget::kPrinter;
  settings.pageLine = 0;
  testing_support::FakePlatform fake;
  NoKeys keyboard;
  platform::Platform platform{fake.console, keyboard, fake.sound,
                              fake.clock,   files,    fake.printer,
                              fake.end};
  for (const report::RinToken& item : items) {
    if (!item.isNumber) continue;
    try {
      (void)report::RunReport(
          platform, item.rin, settings,
          testing_support::PafReportModel(files, kDirectory));
    } catch (const testing_support::ProgramEnded& ended) {
      std::fprintf(stderr, "the program was ended: %s\n",
                   ended.message.c_str());
      Require(false, "a printed report never ends the program");
    }
    return;
  }
}

}  // namespace

int FuzzBatchReport(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string_view> parts = SplitParts(AsText(data, size), 5);
  MemoryFileSystem files;
  AddDatabase(files, parts, 1);
  const std::size_t filesBefore = files.fileCount();

  // The check reads the same whether or not the batch makes it again.
  const std::uint64_t unchecked = files.reads();
  source::DirectoryCheck check =
      source::CheckDatabaseDirectory(files, kDirectory);
  const std::uint64_t checkReads = files.reads() - unchecked;
  std::vector<report::RinToken> items = report::TokenizeRins(parts[0]);
  if (items.size() > 3) items.resize(3);

  batch::BatchRequest request;
  request.rins = items;
  request.target = batch::BatchTarget::kFile;
  request.outputFile = kOutputFile;
  request.outputName = kOutputFile;
  report::AppendingFile output(files, kOutputFile);
  report::FileSink file(output);
  CheckingSink sink(file, check.individualCount);
  request.sink = &sink;
  std::vector<std::string> errors;
  const std::uint64_t readsBefore = files.reads();
  const batch::BatchOutcome outcome =
      RunBatchOnDatabase(files, request, &errors);
  Require(outcome.sourceOpened ==
              (check.problem == source::DirectoryProblem::kNone),
          "the batch takes the databases the check takes");
  if (!outcome.sourceOpened) {
    Require(DatabaseUnchanged(files, parts, 1), "the check only reads");
    return 0;
  }
  const int status = outcome.status;
  Require(status == 0 || status == 1, "the batch status is 0 or 1");
  Require(status == 0 || !errors.empty(), "a failed batch says why");
  Require(status != 0 || errors.empty(), "a clean batch has no complaint");
  Require(files.reads() - readsBefore <=
              checkReads + items.size() * ReadBudget(size),
          "the reports read in proportion to the database");
  Require(DatabaseUnchanged(files, parts, 1),
          "the report never writes the database");
  Require(
      files.fileCount() == filesBefore + (files.Exists(kOutputFile) ? 1 : 0),
      "a report writes no file but its output");
  if (status == 0) {
    bool anyReport = false;
    for (const report::RinToken& item : items) anyReport |= item.isNumber;
    const std::string written = files.Contents(kOutputFile);
    Require(!anyReport || written.find("Index of Names") != std::string::npos,
            "a completed report ends with its index");
  }
  // With a fifth part, the same database once more on the screen and the
  // printer, with that part as ORVANT.CFG: any margins and paper size the
  // forgiving reader lets through.
  if (parts.size() > 4) {
    PrintFirstReport(files, check, items, parts[4]);
    Require(DatabaseUnchanged(files, parts, 1),
            "the printed report never writes the database");
  }
  return 0;
}

}  // namespace fuzz
