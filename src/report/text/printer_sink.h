// The report on the printer, in pages.
#ifndef ORVANT_REPORT_TEXT_PRINTER_SINK_H_
#define ORVANT_REPORT_TEXT_PRINTER_SINK_H_

#include <string>
#include <string_view>

#include "platform/printer.h"
#include "platform/status.h"
#include "report/walk/report_sink.h"
#include "report/walk/session_settings.h"

namespace report {

/// The printer: compressed-print codes, top and left margins, page breaks by
/// paperHeight - bottomMargin, and a form feed at the end.
class PrinterSink : public ReportSink {
 public:
  PrinterSink(platform::Printer& printer, SessionSettings& settings)
      : printer_(printer), settings_(settings) {}
  platform::Status Heading(std::string_view heading) override;
  platform::Status RelativeLine(std::string_view line) override;
  platform::Status SectionTitle(std::string_view centredTitle) override;
  platform::Status SectionCount(std::string_view text) override;
  platform::Status EndOfRelatives() override;
  platform::Status IndexTitle() override;
  platform::Status IndexLine(std::string_view text) override;
  platform::Status Stopped() override;
  platform::Status Finish() override;
  /// Form feed and line end, then topMargin - 1 empty lines; pageLine
  /// becomes topMargin.
  platform::Status StartPrinterPage();

 private:
  std::string Margin() const;
  void AddLines(int lines);
  platform::Status PagedLine(std::string_view text);

  platform::Printer& printer_;
  SessionSettings& settings_;
  bool headingPrinted_ = false;
};

}  // namespace report

#endif  // ORVANT_REPORT_TEXT_PRINTER_SINK_H_
