// A report target for the benchmarks that writes nothing and counts the
// index lines, so a benchmark can find the person with most relatives
// without the cost of an output.
#ifndef ORVANT_BENCH_COUNTING_SINK_H_
#define ORVANT_BENCH_COUNTING_SINK_H_

#include <string_view>

#include "platform/status.h"
#include "report/report_sink.h"

namespace bench {

class CountingSink : public report::ReportSink {
 public:
  platform::Status Heading(std::string_view) override { return Ok(); }
  platform::Status RelativeLine(std::string_view) override { return Ok(); }
  platform::Status SectionTitle(std::string_view) override { return Ok(); }
  platform::Status SectionCount(std::string_view) override { return Ok(); }
  platform::Status EndOfRelatives() override { return Ok(); }
  platform::Status IndexTitle() override { return Ok(); }
  platform::Status IndexLine(std::string_view) override {
    ++indexLines;
    return Ok();
  }
  platform::Status Finish() override { return Ok(); }
  long indexLines = 0;

 private:
  static platform::Status Ok() { return platform::Status::Ok(); }
};

}  // namespace bench

#endif  // ORVANT_BENCH_COUNTING_SINK_H_
