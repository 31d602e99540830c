// A report target for the benchmarks that writes nothing and counts the
// index lines, so a benchmark can find the person with most relatives
// without the cost of an output.
#ifndef ORVANT_BENCH_COUNTING_SINK_H_
#define ORVANT_BENCH_COUNTING_SINK_H_

#include <string_view>

#include "platform/status.h"
#include "report/walk/discarding_sink.h"

namespace bench {

class CountingSink : public report::DiscardingSink {
 public:
  platform::Status IndexLine(std::string_view) override {
    ++indexLines;
    return Ok();
  }
  /// The lines are made, as for a text report, so the time of a report
  /// counted here is the time of one written.
  bool TakesLines() const override { return true; }
  long indexLines = 0;
};

}  // namespace bench

#endif  // ORVANT_BENCH_COUNTING_SINK_H_
