/*
 * Sends each report line to the screen first and then to the printer or file target, through one
 * helper that also counts the writes. The target's first failed status drops it for good, so later
 * lines reach at most the screen. The structured calls stop with it, since they go through a
 * second pointer to the same sink.
 */
#include "report/walk/report_output.h"

namespace report {

template <typename Call>
void ReportOutput::Each(Call call) {
  ++writes_;
  // The screen's status is ignored, so only the target can be dropped.
  if (screen_ != nullptr) (void)call(*screen_);
  if (target_ == nullptr) return;
  platform::Status status = call(*target_);
  if (status.ok()) return;
  failure_ = targetName_ + ": " + status.message();
  if (screen_ != nullptr)
    failure_ += " (the report goes on on the screen only)";
  target_ = nullptr;
  entries_ = nullptr;
  // Notice bypasses Each, so this line does not add to writes_.
  Notice(failure_);
}

void ReportOutput::Heading(std::string_view heading) {
  Each([&](ReportSink& sink) { return sink.Heading(heading); });
}
void ReportOutput::RelativeLine(std::string_view line) {
  Each([&](ReportSink& sink) { return sink.RelativeLine(line); });
}
void ReportOutput::SectionTitle(std::string_view centredTitle) {
  Each([&](ReportSink& sink) { return sink.SectionTitle(centredTitle); });
}
void ReportOutput::SectionCount(std::string_view text) {
  Each([&](ReportSink& sink) { return sink.SectionCount(text); });
}
void ReportOutput::EndOfRelatives() {
  Each([&](ReportSink& sink) { return sink.EndOfRelatives(); });
}
void ReportOutput::IndexTitle() {
  Each([&](ReportSink& sink) { return sink.IndexTitle(); });
}
void ReportOutput::IndexLine(std::string_view text) {
  Each([&](ReportSink& sink) { return sink.IndexLine(text); });
}
void ReportOutput::Stopped() {
  Each([&](ReportSink& sink) { return sink.Stopped(); });
}
void ReportOutput::Finish() {
  Each([&](ReportSink& sink) { return sink.Finish(); });
}
void ReportOutput::Notice(std::string_view text) {
  if (screen_ != nullptr) screen_->Notice(text);
}

}  // namespace report
