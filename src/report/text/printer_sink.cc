#include "report/text/printer_sink.h"

#include <algorithm>

#include "report/walk/report_lines.h"

namespace report {

std::string PrinterSink::Margin() const {
  return settings_.leftMargin > 0 ? std::string(settings_.leftMargin, ' ')
                                  : std::string();
}

void PrinterSink::AddLines(int lines) {
  settings_.pageLine = static_cast<std::int16_t>(settings_.pageLine + lines);
}

platform::Status PrinterSink::StartPrinterPage() {
  std::string bytes = "\f";
  bytes += kLineEnd;
  for (int i = 1; i < settings_.topMargin; ++i) bytes += kLineEnd;
  settings_.pageLine = settings_.topMargin;
  return printer_.Write(bytes);
}

// Relative and index lines are the only ones that test for the end of the
// page, after they are printed, so a title or count block may run into the
// bottom margin and the next person then starts a new page.
platform::Status PrinterSink::PagedLine(std::string_view text) {
  platform::Status status = printer_.Write(Margin() + WithLineEnd(text));
  if (!status.ok()) return status;
  AddLines(1);
  if (settings_.pageLine >= settings_.paperHeight - settings_.bottomMargin) {
    return StartPrinterPage();
  }
  return platform::Status::Ok();
}

platform::Status PrinterSink::Heading(std::string_view heading) {
  std::string bytes;
  if (settings_.compressedPrint && settings_.compressedOnCount > 0) {
    int count = std::min<int>(settings_.compressedOnCount, kMaxPrinterCodes);
    for (int i = 0; i < count; ++i) {
      bytes += static_cast<char>(settings_.compressedOnCodes[i]);
    }
  }
  for (int i = 0; i < settings_.topMargin; ++i) bytes += kLineEnd;
  bytes += Margin() + WithLineEnd(heading);
  settings_.pageLine = static_cast<std::int16_t>(settings_.topMargin + 1);
  headingPrinted_ = true;
  return printer_.Write(bytes);
}

platform::Status PrinterSink::RelativeLine(std::string_view line) {
  return PagedLine(line);
}

platform::Status PrinterSink::SectionTitle(std::string_view centredTitle) {
  AddLines(3);
  return printer_.Write(WithLineEnd("") + Margin() + WithLineEnd(centredTitle) +
                        WithLineEnd(""));
}

platform::Status PrinterSink::SectionCount(std::string_view text) {
  AddLines(2);
  return printer_.Write(WithLineEnd("") + Margin() + WithLineEnd(text));
}

platform::Status PrinterSink::EndOfRelatives() {
  if (!settings_.compressedPrint || settings_.compressedOffCount <= 0) {
    return platform::Status::Ok();
  }
  std::string bytes;
  int count = std::min<int>(settings_.compressedOffCount, kMaxPrinterCodes);
  for (int i = 0; i < count; ++i) {
    bytes += static_cast<char>(settings_.compressedOffCodes[i]);
  }
  return printer_.Write(bytes);
}

// The printed index has no title: it starts on a page of its own.
platform::Status PrinterSink::IndexTitle() { return StartPrinterPage(); }

platform::Status PrinterSink::IndexLine(std::string_view text) {
  return PagedLine(text);
}

// The stop line runs on from the last one printed; the form feed of Finish
// follows it. A report stopped before its heading prints the line alone,
// below the top margin as a heading would be, so its sheet says why it is
// nearly empty.
platform::Status PrinterSink::Stopped() {
  std::string bytes;
  if (!headingPrinted_) {
    for (int i = 0; i < settings_.topMargin; ++i) bytes += kLineEnd;
    settings_.pageLine = settings_.topMargin;
  }
  bytes += Margin() + WithLineEnd(kStoppedLine);
  AddLines(1);
  return printer_.Write(bytes);
}

platform::Status PrinterSink::Finish() {
  headingPrinted_ = false;  // the next report starts a page of its own
  std::string bytes = "\f";
  bytes += kLineEnd;
  platform::Status status = printer_.Write(bytes);
  platform::Status flushed = printer_.Flush();
  return status.ok() ? flushed : status;
}

}  // namespace report
