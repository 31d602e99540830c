/*
 * Turns the report's parts into lines ending in CR LF and passes them to the writer, whose status
 * comes back unchanged. Single lines share block_ as scratch; titles and counts are joined first.
 */
#include "report/text/file_sink.h"

#include "report/walk/report_lines.h"

namespace report {

platform::Status FileSink::AppendLine(std::string_view text) {
  return writer_.AppendLine(text, block_);
}

platform::Status FileSink::Heading(std::string_view heading) {
  return AppendLine(heading);
}

platform::Status FileSink::RelativeLine(std::string_view line) {
  return AppendLine(line);
}

platform::Status FileSink::SectionTitle(std::string_view centredTitle) {
  // "T" becomes CR LF, T, CR LF, CR LF in a single Append.
  return writer_.Append(WithLineEnd("") + WithLineEnd(centredTitle) +
                        WithLineEnd(""));
}

platform::Status FileSink::SectionCount(std::string_view text) {
  return writer_.Append(WithLineEnd("") + WithLineEnd(text));
}

platform::Status FileSink::EndOfRelatives() { return platform::Status::Ok(); }

platform::Status FileSink::IndexTitle() {
  return SectionTitle(IndexTitleLine());
}

platform::Status FileSink::IndexLine(std::string_view text) {
  return AppendLine(text);
}

platform::Status FileSink::Stopped() { return AppendLine(kStoppedLine); }

// A writer that gathers blocks may report a failed write only here.
platform::Status FileSink::Finish() { return writer_.Flush(); }

}  // namespace report
