#include "report/driver/produce_report.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "report/text/screen_sink.h"
#include "report/walk/labels.h"
#include "report/walk/model_encoding.h"
#include "report/walk/name_index.h"
#include "report/walk/relatives_walk.h"
#include "report/walk/report_lines.h"
#include "report/walk/report_output.h"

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

void ShowDeletedMessage(platform::Console& console,
                        platform::Keyboard* keyboard) {
  const std::string blanks(60, ' ');
  console.SetColours(kNormalForeground, kNormalBackground);
  console.MoveCursor(kMessageRow, 1);
  console.Write(blanks);
  console.MoveCursor(kMessageRow, 1);
  console.SetColours(kMessageForeground, kMessageBackground);
  console.Write(kDeletedMessage);
  console.SetColours(kNormalForeground, kNormalBackground);
  if (keyboard != nullptr) {
    console.Flush();
    (void)keyboard->WaitKey();
  }
  console.MoveCursor(kMessageRow, 1);
  console.Write(blanks);
}

// One report from its start to its end; End() is the single way out, so the
// printer's form feed and the line of a stopped report happen on every path.
class Driver {
 public:
  Driver(const ReportEnvironment& environment, std::int32_t rin,
         SessionSettings& settings)
      : environment_(environment), rin_(rin), settings_(settings) {}

  ReportResult Run();

 private:
  bool StopRequested() {
    return environment_.keyboard != nullptr &&
           environment_.keyboard->PollKey() != 0;
  }
  bool OpenDatabase();
  void OpenOutput();
  ReportResult EndDeleted();
  void StartWalk();
  void WriteHeading(const paf::NameTexts& names);
  void WriteIndex();
  ReportResult End(ReportOutcome outcome);

  const ReportEnvironment& environment_;
  std::int32_t rin_;
  SessionSettings& settings_;

  ReportResult result_;
  std::shared_ptr<const family::FamilyModel> model_;
  platform::TextEncoding encoding_ = platform::TextEncoding::kCp437;
  std::optional<ScreenSink> screen_;
  std::optional<ReportOutput> output_;
  std::optional<RelativesWalk> walk_;
  NameIndex index_;
};

void Driver::WriteIndex() {
  index_.Sort();
  output_->IndexTitle();
  for (std::size_t i = 0; i < index_.size(); ++i) {
    output_->IndexLine(index_.line(i));
  }
}

ReportResult Driver::End(ReportOutcome outcome) {
  if (result_.outcome == ReportOutcome::kCompleted) result_.outcome = outcome;
  // A cut report ends with a line that says so, on the printer and in the
  // file, so nobody takes it for a whole one, however little of it was
  // written.
  if (result_.outcome == ReportOutcome::kStopped) output_->Stopped();
  output_->Finish();
  if (screen_) result_.screenRows = screen_->TakeRows();
  if (result_.message.empty() && !output_->failure().empty()) {
    result_.message = output_->failure();
  }
  return result_;
}

// False, with the outcome and message set, when there is nothing to report
// on: a RIN out of range or a database that cannot be read.
bool Driver::OpenDatabase() {
  if (rin_ < 1 || rin_ > settings_.individualCount) {
    result_.outcome = ReportOutcome::kRinOutOfRange;
    result_.message = "RIN " + std::to_string(rin_) + " is not in 1 .. " +
                      std::to_string(settings_.individualCount);
    return false;
  }
  auto model = environment_.model.read();
  if (!model.ok()) {
    result_.outcome = ReportOutcome::kDatabaseUnreadable;
    result_.message = model.status().message();
    return false;
  }
  model_ = std::move(*model);
  return true;
}

void Driver::OpenOutput() {
  encoding_ = EncodingOf(*model_);
  index_ = NameIndex(encoding_);
  if (environment_.console != nullptr) {
    screen_.emplace(*environment_.console, encoding_);
  }
  output_.emplace(screen_ ? &*screen_ : nullptr, environment_.target,
                  environment_.targetName);
}

ReportResult Driver::EndDeleted() {
  result_.outcome = ReportOutcome::kDeletedIndividual;
  result_.message = "Individual record is deleted.";
  if (environment_.console != nullptr) {
    ShowDeletedMessage(*environment_.console, environment_.keyboard);
  }
  // No heading was written, so there is no index either.
  output_->EndOfRelatives();
  return End(ReportOutcome::kDeletedIndividual);
}

// The walk that writes the report, told first, when half-relatives are
// listed, whom the full sections list.
void Driver::StartWalk() {
  walk_.emplace(*model_, settings_.individualCount, settings_.marriageCount,
                *output_, index_, environment_.keyboard);
  walk_->MarkListed(rin_);
  const bool half = environment_.halfRelatives == HalfRelatives::kListed;
  // A walk that writes nothing finds whom the full sections list, with or
  // without adopted links; a failure it meets, the real walk meets again
  // and tells.
  const auto listed = [&](bool adopted, std::vector<std::uint8_t> fullListed) {
    RelativesWalk listing(*model_, settings_.individualCount,
                          settings_.marriageCount, *output_, index_, nullptr);
    listing.ListOnly();
    if (adopted) listing.FollowAdopted();
    if (!fullListed.empty()) listing.AddHalfSections(std::move(fullListed));
    listing.MarkListed(rin_);
    if (listing.DescendantWalk(rin_)) (void)listing.AncestorWalk(rin_);
    return listing.TakeListed();
  };
  if (settings_.followAdopted) {
    walk_->FollowAdopted();
    // Whom blood alone reaches, half sections and all: the others are
    // reached only through an adopted or foster link.
    walk_->MarkReachedByBlood(
        listed(false, half ? listed(false, {}) : std::vector<std::uint8_t>()));
  }
  if (half) walk_->AddHalfSections(listed(settings_.followAdopted, {}));
}

void Driver::WriteHeading(const paf::NameTexts& names) {
  const platform::CalendarDate today = environment_.clock.Today();
  output_->Heading(
      ReportHeading(DisplayName(names, encoding_), today, encoding_));
  output_->ReportStarted({*model_, rin_, today});
}

ReportResult Driver::Run() {
  if (!OpenDatabase()) return result_;
  OpenOutput();
  const family::Person& start = model_->person(rin_);
  // A report stopped before its first line still gets its heading, so the
  // stop line that follows says whose report was cut; a deleted record has
  // no heading to give, and its report is the stop line alone.
  const bool deleted = start.sex == 'D';
  const bool stoppedAtOnce = StopRequested();
  if (deleted) {
    return stoppedAtOnce ? End(ReportOutcome::kStopped) : EndDeleted();
  }
  const paf::NameTexts names = family::NameTextsOf(*model_, start);
  if (stoppedAtOnce || StopRequested()) {
    WriteHeading(names);
    return End(ReportOutcome::kStopped);
  }

  StartWalk();
  index_.Add(ViewsOf(names), kStartingIndividualCode);
  WriteHeading(names);

  if (!walk_->DescendantWalk(rin_) || !walk_->AncestorWalk(rin_)) {
    return End(ReportOutcome::kStopped);
  }
  output_->EndOfRelatives();
  WriteIndex();
  return End(ReportOutcome::kCompleted);
}

}  // namespace

ReportModel::ReportModel(const family::FamilyModel& model)
    : kind(model.kind()),
      // Shares no ownership: the caller keeps the model alive.
      read([&model]()
               -> platform::Result<std::shared_ptr<const family::FamilyModel>> {
        return std::shared_ptr<const family::FamilyModel>(
            std::shared_ptr<const family::FamilyModel>(), &model);
      }) {}

ReportResult ProduceReport(const ReportEnvironment& environment,
                           std::int32_t rin, SessionSettings& settings) {
  Driver driver(environment, rin, settings);
  return driver.Run();
}

}  // namespace report
