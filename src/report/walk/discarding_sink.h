// A sink that takes every call of a report and keeps none of it: the base
// of a sink that wants only a few of them (the structured calls, the index
// lines), which overrides just those.
#ifndef ORVANT_REPORT_WALK_DISCARDING_SINK_H_
#define ORVANT_REPORT_WALK_DISCARDING_SINK_H_

#include <string_view>

#include "platform/status.h"
#include "report/walk/report_sink.h"

namespace report {

class DiscardingSink : public ReportSink {
 public:
  platform::Status Heading(std::string_view) override { return Ok(); }
  platform::Status RelativeLine(std::string_view) override { return Ok(); }
  platform::Status SectionTitle(std::string_view) override { return Ok(); }
  platform::Status SectionCount(std::string_view) override { return Ok(); }
  platform::Status EndOfRelatives() override { return Ok(); }
  platform::Status IndexTitle() override { return Ok(); }
  platform::Status IndexLine(std::string_view) override { return Ok(); }
  platform::Status Finish() override { return Ok(); }
  /// The relatives' lines are dropped, so a walk need not make them.
  bool TakesLines() const override { return false; }

 protected:
  static platform::Status Ok() { return platform::Status::Ok(); }
};

}  // namespace report

#endif  // ORVANT_REPORT_WALK_DISCARDING_SINK_H_
