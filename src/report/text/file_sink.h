// The report as the output file's bytes.
#ifndef ORVANT_REPORT_TEXT_FILE_SINK_H_
#define ORVANT_REPORT_TEXT_FILE_SINK_H_

#include <string>
#include <string_view>

#include "platform/status.h"
#include "report/text/byte_writer.h"
#include "report/walk/report_sink.h"

namespace report {

/// The output file's lines: heading, lines, blocks and index, CR LF ends,
/// no margins.
class FileSink : public ReportSink {
 public:
  explicit FileSink(ByteWriter& writer) : writer_(writer) {}
  platform::Status Heading(std::string_view heading) override;
  platform::Status RelativeLine(std::string_view line) override;
  platform::Status SectionTitle(std::string_view centredTitle) override;
  platform::Status SectionCount(std::string_view text) override;
  platform::Status EndOfRelatives() override;
  platform::Status IndexTitle() override;
  platform::Status IndexLine(std::string_view text) override;
  platform::Status Stopped() override;
  platform::Status Finish() override;

 private:
  /// `text` and its CR LF as one block.
  platform::Status AppendLine(std::string_view text);

  ByteWriter& writer_;
  // The block being built, kept from line to line so its room is found once.
  std::string block_;
};

}  // namespace report

#endif  // ORVANT_REPORT_TEXT_FILE_SINK_H_
