// The report on the console.
#ifndef ORVANT_REPORT_TEXT_SCREEN_SINK_H_
#define ORVANT_REPORT_TEXT_SCREEN_SINK_H_

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/status.h"
#include "report/walk/report_sink.h"

namespace report {

/// How many of the report's rows the screen keeps for scrolling back.
inline constexpr std::size_t kScrollbackRows = 100000;

/// The console: clears it for the heading, keeps "Hit any key to quit" on
/// row 25 while the report runs and scrolls the report in rows 1-24, in the
/// colours in force. It keeps the rows it showed (the last kScrollbackRows)
/// for scrolling back once the report is over, in the lines' own encoding:
/// a GEDCOM source's names keep every letter, on the screen as in the rows.
class ScreenSink : public ReportSink {
 public:
  /// `encoding` is the lines' encoding, in which the console shows them.
  explicit ScreenSink(
      platform::Console& console,
      platform::TextEncoding encoding = platform::TextEncoding::kCp437)
      : console_(console), encoding_(encoding) {}
  platform::Status Heading(std::string_view heading) override;
  platform::Status RelativeLine(std::string_view line) override;
  platform::Status SectionTitle(std::string_view centredTitle) override;
  platform::Status SectionCount(std::string_view text) override;
  platform::Status EndOfRelatives() override;
  platform::Status IndexTitle() override;
  platform::Status IndexLine(std::string_view text) override;
  /// Removes the row-25 hint, for nothing stops the report any more; the
  /// cursor stays below the last line.
  platform::Status Finish() override;
  void Notice(std::string_view text) override;
  /// The rows shown so far, oldest first, in the lines' encoding; the sink
  /// keeps none after.
  std::deque<std::string> TakeRows() { return std::move(rows_); }

 private:
  void ShowLine(std::string_view text);

  platform::Console& console_;
  platform::TextEncoding encoding_;
  bool scrolling_ = false;
  std::deque<std::string> rows_;
};

}  // namespace report

#endif  // ORVANT_REPORT_TEXT_SCREEN_SINK_H_
