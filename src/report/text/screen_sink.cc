#include "report/text/screen_sink.h"

#include <algorithm>

#include "platform/text_cells.h"
#include "report/walk/report_lines.h"

namespace report {
namespace {

constexpr std::string_view kStopHint = "Hit any key to quit";
constexpr int kHintRow = 25;
constexpr int kHintColumn = 25;
constexpr int kLastReportRow = 24;

}  // namespace

// Each line as the rows it takes on the screen: a line of up to 80 cells
// is one row (an empty one too), a longer one wraps, and a row is cut where
// the console wraps it: between letters, a wide letter that would overrun
// column 80 going to the next row.
void ScreenSink::ShowLine(std::string_view text) {
  console_.WriteTextLine(text, encoding_);
  // No letter takes more cells than it has bytes, so a line of up to 80
  // bytes is one row whatever its letters.
  if (text.size() <= static_cast<std::size_t>(platform::kScreenColumns)) {
    rows_.emplace_back(text);
    while (rows_.size() > kScrollbackRows) rows_.pop_front();
    return;
  }
  std::size_t at = 0;
  do {
    const std::size_t length = platform::FitToColumns(
        text.substr(at), encoding_, platform::kScreenColumns);
    rows_.emplace_back(text.substr(at, length));
    at += std::max<std::size_t>(length, 1);
  } while (at < text.size());
  while (rows_.size() > kScrollbackRows) rows_.pop_front();
}

platform::Status ScreenSink::Heading(std::string_view heading) {
  console_.Clear();
  console_.MoveCursor(kHintRow, kHintColumn);
  console_.Write(kStopHint);
  console_.SetScrollRegion(1, kLastReportRow);
  scrolling_ = true;
  console_.MoveCursor(1, 1);
  rows_.clear();
  ShowLine(heading);
  return platform::Status::Ok();
}

platform::Status ScreenSink::RelativeLine(std::string_view line) {
  ShowLine(line);
  return platform::Status::Ok();
}

platform::Status ScreenSink::SectionTitle(std::string_view centredTitle) {
  ShowLine("");
  ShowLine(centredTitle);
  ShowLine("");
  return platform::Status::Ok();
}

platform::Status ScreenSink::SectionCount(std::string_view text) {
  ShowLine("");
  ShowLine(text);
  return platform::Status::Ok();
}

platform::Status ScreenSink::EndOfRelatives() { return platform::Status::Ok(); }

platform::Status ScreenSink::IndexTitle() {
  return SectionTitle(IndexTitleLine());
}

platform::Status ScreenSink::IndexLine(std::string_view text) {
  ShowLine(text);
  return platform::Status::Ok();
}

platform::Status ScreenSink::Finish() {
  // The report's last screen stays; the session's own screens use all rows.
  if (scrolling_) {
    console_.SetScrollRegion(1, platform::kScreenRows);
    const platform::Position end = console_.CursorPosition();
    console_.MoveCursor(kHintRow, kHintColumn);
    console_.Write(std::string(kStopHint.size(), ' '));
    console_.MoveCursor(end.row, end.column);
  }
  scrolling_ = false;
  console_.Flush();
  return platform::Status::Ok();
}

void ScreenSink::Notice(std::string_view text) { ShowLine(text); }

}  // namespace report
