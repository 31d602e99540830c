/*
 * Produces one report on a person's relatives, from the check of the RIN to the sorted index of
 * names. Run opens the database, reads the starting person, creates OV.IDX, lets the walk list
 * descendants and then ancestors, and has WriteIndex sort the collected lines through the name
 * array. Failures are recorded in result_ by Fail, where the first one stays, and End then closes
 * the output and clears away files and array. Run must set up output_ before anything calls End,
 * which uses it unconditionally.
 */
#include "report/produce_report.h"

#include <memory>
#include <optional>
#include <utility>

#include "paf/names.h"
#include "report/database_snapshot.h"
#include "report/labels.h"
#include "report/relatives_walk.h"
#include "report/report_lines.h"
#include "report/work_files.h"

namespace report {
namespace {

// The session's colour pairs, used by the one message the report shows
// itself.
constexpr int kNormalForeground = 7;
constexpr int kNormalBackground = 1;
constexpr int kMessageForeground = 14;
constexpr int kMessageBackground = 4;
constexpr int kMessageRow = 23;
constexpr std::string_view kDeletedMessage =
    "Individual record is deleted.  Hit <Enter>";

// Shows the message on its row, waits for a key if there is a keyboard, and blanks the row again.
// The 60 blanks cover the 42 characters of the message.
void ShowDeletedMessage(platform::Console& console,
                        platform::Keyboard* keyboard) {
  const std::string blanks(60, ' ');
  console.SetColours(kNormalForeground, kNormalBackground);
  console.MoveCursor(kMessageRow, 1);
  console.Write(blanks);
  console.MoveCursor(kMessageRow, 1);
  console.SetColours(kMessageForeground, kMessageBackground);
  console.Write(kDeletedMessage);
  // Normal colours return before the wait, so the blanks written afterwards do not leave a bar in
  // the message colours.
  console.SetColours(kNormalForeground, kNormalBackground);
  if (keyboard != nullptr) {
    // The message has to be on the screen before WaitKey holds up the program.
    console.Flush();
    (void)keyboard->WaitKey();
  }
  console.MoveCursor(kMessageRow, 1);
  console.Write(blanks);
}

// One report from its start to its end; End() is the single way out, so the
// printer's form feed, the removal of OV.IDX and the release of the name
// array happen on every path.
class Driver {
 public:
  // Keeps references to all arguments except the RIN, so they must outlive the driver. What the
  // report leaves in the records, the name text and the array is seen by the caller.
  Driver(const ReportEnvironment& environment, std::int32_t rin,
         paf::IndividualRecord& individual, paf::MarriageRecord& marriage,
         SessionSettings& settings, std::string& nameText, NameArray& nameArray)
      : environment_(environment),
        rin_(rin),
        individual_(individual),
        marriage_(marriage),
        settings_(settings),
        nameText_(nameText),
        nameArray_(nameArray) {}

  DriverResult Run();

 private:
  // Without a keyboard these checks find no stop.
  bool StopRequested() {
    return environment_.keyboard != nullptr &&
           environment_.keyboard->PollKey() != 0;
  }
  /// Puts OV.IDX (and with it every work file) in the database directory,
  /// or in a temporary directory of its own when that cannot be written.
  bool StartWorkFiles();
  void WriteIndex();
  void Fail(ReportOutcome outcome, std::string message);
  void TakeWalkFailure();
  DriverResult End(ReportOutcome outcome);

  const ReportEnvironment& environment_;
  std::int32_t rin_;
  paf::IndividualRecord& individual_;
  paf::MarriageRecord& marriage_;
  SessionSettings& settings_;
  std::string& nameText_;
  NameArray& nameArray_;

  DriverResult result_;
  std::string directory_;
  std::string workDirectory_;
  // Set when workDirectory_ was made for this report; End then removes the directory as well.
  bool temporaryDirectory_ = false;
  bool headingWritten_ = false;
  std::unique_ptr<DatabaseSnapshot> database_;
  // Stands before output_, which holds a pointer to it: members are destroyed in reverse order, so
  // the screen outlives the output.
  std::optional<ScreenSink> screen_;
  std::optional<ReportOutput> output_;
  std::optional<RelativesWalk> walk_;
  WorkFileWriter indexFile_;
};

// Records a failure unless an earlier one is recorded already; a completed or stopped outcome
// gives way to it. The notice uses the stored text because `message` has been moved from.
void Driver::Fail(ReportOutcome outcome, std::string message) {
  if (result_.result.outcome != ReportOutcome::kCompleted &&
      result_.result.outcome != ReportOutcome::kStopped) {
    return;
  }
  result_.result.outcome = outcome;
  result_.result.message = std::move(message);
  if (output_) output_->Notice(result_.result.message);
}

// A walk that ends early without a failure text was stopped, so the outcome is left for End to
// set.
void Driver::TakeWalkFailure() {
  if (walk_->failure().empty()) return;
  Fail(walk_->databaseFailed() ? ReportOutcome::kDatabaseUnreadable
                               : ReportOutcome::kWorkFilesFailed,
       walk_->failure());
}

bool Driver::StartWorkFiles() {
  workDirectory_ = directory_;
  std::string path = workDirectory_ + std::string(kIndexFile);
  // Creating the file is itself the test whether the directory can be written.
  if (indexFile_.Create(environment_.files, path).ok()) return true;
  auto temporary = environment_.files.MakeTemporaryDirectory();
  if (!temporary.ok()) {
    Fail(ReportOutcome::kWorkFilesFailed,
         "Cannot write the work files in " + directory_ + " or in a " +
             "temporary directory: " + temporary.status().message());
    return false;
  }
  workDirectory_ = *temporary;
  // Set before the second attempt, so that End removes the new directory even if OV.IDX cannot be
  // created in it.
  temporaryDirectory_ = true;
  platform::Status status = indexFile_.Create(
      environment_.files, workDirectory_ + std::string(kIndexFile));
  if (!status.ok()) {
    Fail(ReportOutcome::kWorkFilesFailed, status.message());
    return false;
  }
  return true;
}

// Reads OV.IDX back into the array, sorts it and prints the index. The early returns after the
// creation leave the array to End, which releases it.
void Driver::WriteIndex() {
  // The file must be closed before it is read back, and a write error that shows up at closing
  // must not pass for a short index.
  platform::Status closed = indexFile_.Close();
  if (!closed.ok()) {
    Fail(ReportOutcome::kWorkFilesFailed, closed.message());
    return;
  }
  const std::int32_t count = walk_->indexCount();
  // Element 0 is unused: three index lines need four elements and fill 1 to 3.
  std::int32_t handle =
      CreateNameArray(nameArray_, count + 1, kNameEntryLength,
                      NameStorage::kOrdinaryMemory, nameText_);
  // A failed creation or sort is reported through index and indexError, not through Fail. The
  // relatives are already listed, so the outcome can still be kCompleted.
  if (handle < 0) {
    result_.index = DriverResult::Index::kCreateFailed;
    result_.indexError = handle;
    return;
  }
  WorkFileReader reader;
  platform::Status opened =
      reader.Open(environment_.files, workDirectory_ + std::string(kIndexFile));
  if (!opened.ok()) {
    Fail(ReportOutcome::kWorkFilesFailed, opened.message());
    return;
  }
  std::string line;
  char entry[kNameEntryLength];
  for (std::int32_t i = 1; i <= count; ++i) {
    // If the file has fewer lines than the walk counted, the remaining entries become blank, so no
    // element keeps its initial text.
    if (!reader.NextLine(&line)) line.clear();
    FillNameEntry(line, entry);
    (void)PutNameEntry(nameArray_, handle, i,
                       std::string_view(entry, sizeof entry));
  }
  std::int32_t sorted = SortNameArray(
      nameArray_, handle, 1, count, 0, kNameEntryLength, SortKeyType::kText,
      SortDirection::kAscending, SortCase::kExact);
  if (sorted < 0) {
    result_.index = DriverResult::Index::kSortFailed;
    result_.indexError = sorted;
    return;
  }
  output_->IndexTitle();
  for (std::int32_t i = 1; i <= count; ++i) {
    (void)GetNameEntry(nameArray_, handle, i, &nameText_);
    // The view points into nameText_ and must be used before the next GetNameEntry overwrites it.
    // After the loop nameText_ holds the last entry of the index.
    output_->IndexLine(IndexLineView(nameText_));
  }
  ReleaseNameArray(nameArray_, handle);
  result_.index = DriverResult::Index::kWritten;
}

// Ends the report with `outcome`, unless a failure or another outcome is recorded already.
DriverResult Driver::End(ReportOutcome outcome) {
  if (walk_) walk_->LoadLastIndividual();
  if (result_.result.outcome == ReportOutcome::kCompleted) {
    result_.result.outcome = outcome;
  }
  (void)indexFile_.Close();
  // A cut report ends with a line that says so, on the printer and in the
  // file, so nobody takes it for a whole one; a report stopped before its
  // heading left nothing to mark.
  if (result_.result.outcome == ReportOutcome::kStopped && headingWritten_) {
    output_->Stopped();
  }
  output_->Finish();
  // Taken after Finish, so that rows added by the closing steps are included.
  if (screen_) result_.result.screenRows = screen_->TakeRows();
  platform::FileSystem& files = environment_.files;
  // Empty when the report ended before StartWorkFiles, so there is no file to look for.
  if (!workDirectory_.empty()) {
    std::string index = workDirectory_ + std::string(kIndexFile);
    if (files.FileExists(index)) (void)files.Remove(index);
  }
  if (temporaryDirectory_) {
    // Nothing of a report is left in a directory of its own, a stopped
    // report's generation files included.
    for (std::string_view name :
         {kParentsFile, kChildrenFile, kAuntsFile, kCousinsFile}) {
      std::string path = workDirectory_ + std::string(name);
      if (files.FileExists(path)) (void)files.Remove(path);
    }
    (void)files.RemoveDirectory(workDirectory_);
  }
  // A positive handle here means that WriteIndex left early. The descriptor is used again by the
  // next report, whose creation would answer -4 if the array stayed.
  if (nameArray_.arrayHandle > 0) {
    ReleaseNameArray(nameArray_, nameArray_.arrayHandle);
  }
  // An output failure supplies the message if there is none yet but leaves the outcome as it is,
  // so a completed report can carry a message.
  if (result_.result.message.empty() && !output_->failure().empty()) {
    result_.result.message = output_->failure();
  }
  return result_;
}

DriverResult Driver::Run() {
  // This return and the one for an unreadable database bypass End, because output_ does not exist
  // yet and there is nothing to clear away.
  if (rin_ < 1 || rin_ > settings_.individualCount) {
    result_.result.outcome = ReportOutcome::kRinOutOfRange;
    result_.result.message = "RIN " + std::to_string(rin_) +
                             " is not in 1 .. " +
                             std::to_string(settings_.individualCount);
    return result_;
  }
  directory_ = std::string(paf::TrimTrailingBlanks(settings_.databaseDir));
  auto database = DatabaseSnapshot::Open(environment_.files, directory_);
  if (!database.ok()) {
    result_.result.outcome = ReportOutcome::kDatabaseUnreadable;
    result_.result.message = database.status().message();
    return result_;
  }
  database_ = std::move(*database);
  if (environment_.console != nullptr) screen_.emplace(*environment_.console);
  output_.emplace(screen_ ? &*screen_ : nullptr, environment_.target,
                  environment_.targetName);

  if (StopRequested()) return End(ReportOutcome::kStopped);
  platform::Status read = database_->ReadIndividual(rin_, &individual_);
  if (!read.ok()) {
    Fail(ReportOutcome::kDatabaseUnreadable, read.message());
    // Fail has set the outcome already, so the argument does not change it.
    return End(ReportOutcome::kDatabaseUnreadable);
  }
  if (individual_.sex == 'D') {
    // Set directly instead of through Fail, so no notice goes to the output.
    result_.result.outcome = ReportOutcome::kDeletedIndividual;
    result_.result.message = "Individual record is deleted.";
    if (environment_.console != nullptr) {
      ShowDeletedMessage(*environment_.console, environment_.keyboard);
    }
    // No heading was written and no OV.IDX either, so there is no index.
    output_->EndOfRelatives();
    return End(ReportOutcome::kDeletedIndividual);
  }
  auto names = ReadNamesOf(*database_, individual_);
  if (!names.ok()) {
    Fail(ReportOutcome::kDatabaseUnreadable, names.status().message());
    return End(ReportOutcome::kDatabaseUnreadable);
  }
  // A stop at this point leaves no work files, since none has been created.
  if (StopRequested()) return End(ReportOutcome::kStopped);

  std::string heading =
      ReportHeading(DisplayName(*names), environment_.clock.Today());
  if (!StartWorkFiles()) return End(ReportOutcome::kWorkFilesFailed);
  walk_.emplace(*database_, environment_.files, workDirectory_,
                settings_.individualCount, settings_.marriageCount, individual_,
                marriage_, *output_, indexFile_, environment_.keyboard);
  walk_->MarkListed(rin_);
  // The starting person's line is written here, not by the walk, and so the count starts at 1.
  // WriteIndex reads as many lines as the count says, so the two must agree.
  if (!indexFile_.Write(IndexFileLine(*names, kStartingIndividualCode)).ok()) {
    Fail(ReportOutcome::kWorkFilesFailed,
         "Cannot write " + workDirectory_ + std::string(kIndexFile));
    return End(ReportOutcome::kWorkFilesFailed);
  }
  walk_->set_indexCount(1);
  // Written once the work files are ready, so a failure to create them leaves no heading behind.
  output_->Heading(heading);
  headingWritten_ = true;

  // The ancestors are walked only if the descendant walk ran to its end. If either ends early
  // there is no index; End keeps a recorded failure and otherwise reports a stop.
  if (!walk_->DescendantWalk(rin_) || !walk_->AncestorWalk(rin_)) {
    TakeWalkFailure();
    return End(ReportOutcome::kStopped);
  }
  output_->EndOfRelatives();
  WriteIndex();
  return End(ReportOutcome::kCompleted);
}

}  // namespace

// Each call builds a new Driver, so one report hands on to the next only what the referenced
// arguments hold.
DriverResult ProduceReport(const ReportEnvironment& environment,
                           std::int32_t rin, paf::IndividualRecord& individual,
                           paf::MarriageRecord& marriage,
                           SessionSettings& settings, std::string& nameText,
                           NameArray& nameArray) {
  Driver driver(environment, rin, individual, marriage, settings, nameText,
                nameArray);
  return driver.Run();
}

}  // namespace report
