// One report's lines to the screen and to the printer or file target.
#ifndef ORVANT_REPORT_WALK_REPORT_OUTPUT_H_
#define ORVANT_REPORT_WALK_REPORT_OUTPUT_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "report/walk/report_sink.h"

namespace report {

/// The screen (when there is one) and the printer or file target (when
/// there is one) together. A target that fails is dropped: the failure is
/// noted on the screen once, kept in failure(), and the screen goes on.
class ReportOutput {
 public:
  /// `targetName` names the target in the failure message.
  ReportOutput(ReportSink* screen, ReportSink* target, std::string targetName)
      : screen_(screen),
        target_(target),
        entries_(target != nullptr && target->TakesEntries() ? target
                                                             : nullptr),
        targetName_(std::move(targetName)) {}
  void Heading(std::string_view heading);
  void RelativeLine(std::string_view line);
  void SectionTitle(std::string_view centredTitle);
  void SectionCount(std::string_view text);
  void EndOfRelatives();
  void IndexTitle();
  void IndexLine(std::string_view text);
  void Stopped();
  void Finish();
  /// Whether a relative's line reaches anyone (the screen, or a target
  /// that takes lines); a walk need not make the lines otherwise.
  bool takesLines() const {
    return screen_ != nullptr || (target_ != nullptr && target_->TakesLines());
  }
  /// Whether the structured calls below reach anyone; a walk need not
  /// gather what they carry otherwise.
  bool takesEntries() const { return entries_ != nullptr; }
  void ReportStarted(const ReportStart& start) {
    if (entries_ != nullptr) entries_->ReportStarted(start);
  }
  void SectionOpened(const SectionOpening& section) {
    if (entries_ != nullptr) entries_->SectionOpened(section);
  }
  void PersonListed(const ListedPerson& person) {
    if (entries_ != nullptr) entries_->PersonListed(person);
  }
  void SectionClosed(int count) {
    if (entries_ != nullptr) entries_->SectionClosed(count);
  }
  /// A line for the screen only (a failure of the report itself).
  void Notice(std::string_view text);
  const std::string& failure() const { return failure_; }
  /// How many writes have gone out so far.
  std::uint64_t writes() const { return writes_; }

 private:
  template <typename Call>
  void Each(Call call);

  ReportSink* screen_;
  ReportSink* target_;
  ReportSink* entries_;  // the target when it takes entries, else null
  std::string targetName_;
  std::string failure_;
  std::uint64_t writes_ = 0;
};

}  // namespace report

#endif  // ORVANT_REPORT_WALK_REPORT_OUTPUT_H_
