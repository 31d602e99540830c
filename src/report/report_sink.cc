/*
 * Writes the lines of a report to the console, a printer or a file, and sends each line to the
 * screen and one further target together. ReportOutput calls the screen sink first and then the
 * target, and drops the target at its first failure while the screen goes on. The printer sink
 * keeps its place on the page in the settings' pageLine, and the file sink passes its bytes to a
 * ByteWriter that writes at once or in blocks. Heading has to come first, as it sets up the scroll
 * region and the page count; Finish comes last, to give the screen back and flush the target.
 */
#include "report/report_sink.h"

#include <algorithm>

#include "report/report_lines.h"

namespace report {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kStopHint = "Hit any key to quit";
constexpr int kHintRow = 25;
constexpr int kHintColumn = 25;
constexpr int kLastReportRow = 24;

// Returns an owned string, so a block of several lines can be joined with + and go out in a single
// Write or Append.
std::string Line(std::string_view text) {
  std::string line(text);
  line += kLineEnd;
  return line;
}

}  // namespace

// ScreenSink

// Each line as the rows it takes on the screen: a line of up to 80
// characters is one row (an empty one too), a longer one wraps.
void ScreenSink::ShowLine(std::string_view line) {
  // The screen shows code page 437; UTF-8 lines lose what it lacks ("?").
  std::string converted;
  // `converted` is declared outside the branch because `text` below is a view into it and is used
  // to the end of the method.
  if (encoding_ == platform::TextEncoding::kUtf8) {
    converted = platform::Utf8ToCp437(line);
  }
  std::string_view text =
      encoding_ == platform::TextEncoding::kUtf8 ? converted : line;
  console_.WriteLine(text);
  const std::size_t width = platform::kScreenColumns;
  std::size_t at = 0;
  // The test comes last so that an empty line still adds one row. With 80 columns, 170 characters
  // give rows at 0, 80 and 160, while 160 characters give two, since `at` has then reached the
  // size.
  do {
    rows_.emplace_back(text.substr(at, width));
    at += width;
  } while (at < text.size());
  while (rows_.size() > kScrollbackRows) rows_.pop_front();
}

platform::Status ScreenSink::Heading(std::string_view heading) {
  // The hint sits on row 25, outside the scroll region of rows 1 to 24, so scrolling report lines
  // never move it. Clearing rows_ makes the scrollback start with this report's heading.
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

// Undoes what Heading set up. Without a Heading, scrolling_ is false and the region and row 25 are
// left as they are.
platform::Status ScreenSink::Finish() {
  // The report's last screen stays; the session's own screens use all rows.
  if (scrolling_) {
    console_.SetScrollRegion(1, platform::kScreenRows);
    // The cursor position is saved before the hint is blanked and restored afterwards, so the
    // cursor ends where the report left it. The blanks are as many as the hint has characters.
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

// PrinterSink

std::string PrinterSink::Margin() const {
  // The test keeps a negative margin from being converted to a huge unsigned length.
  return settings_.leftMargin > 0 ? std::string(settings_.leftMargin, ' ')
                                  : std::string();
}

void PrinterSink::AddLines(int lines) {
  settings_.pageLine = static_cast<std::int16_t>(settings_.pageLine + lines);
}

// The form feed's own line end counts as the first line of the top margin, so the loop starts at
// 1: a margin of 2 sends a form feed and two line ends, and pageLine becomes 2. A margin of 0
// still sends the one line end.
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
  platform::Status status = printer_.Write(Margin() + Line(text));
  if (!status.ok()) return status;
  AddLines(1);
  // The line is counted only once it has been written. With a paper height of 10 and a bottom
  // margin of 2, the page breaks as soon as pageLine reaches 8.
  if (settings_.pageLine >= settings_.paperHeight - settings_.bottomMargin) {
    return StartPrinterPage();
  }
  return platform::Status::Ok();
}

// Starts at the current paper position, without a form feed, so all topMargin lines are sent here.
// A margin of 2 leaves pageLine at 3, the heading included.
platform::Status PrinterSink::Heading(std::string_view heading) {
  std::string bytes;
  if (settings_.compressedPrint && settings_.compressedOnCount > 0) {
    // The count comes from the settings; the cap at kMaxPrinterCodes bounds how far the code table
    // is read.
    int count = std::min<int>(settings_.compressedOnCount, kMaxPrinterCodes);
    for (int i = 0; i < count; ++i) {
      bytes += static_cast<char>(settings_.compressedOnCodes[i]);
    }
  }
  for (int i = 0; i < settings_.topMargin; ++i) bytes += kLineEnd;
  bytes += Margin() + Line(heading);
  settings_.pageLine = static_cast<std::int16_t>(settings_.topMargin + 1);
  return printer_.Write(bytes);
}

platform::Status PrinterSink::RelativeLine(std::string_view line) {
  return PagedLine(line);
}

platform::Status PrinterSink::SectionTitle(std::string_view centredTitle) {
  AddLines(3);
  return printer_.Write(Line("") + Margin() + Line(centredTitle) + Line(""));
}

platform::Status PrinterSink::SectionCount(std::string_view text) {
  AddLines(2);
  return printer_.Write(Line("") + Margin() + Line(text));
}

// Sends the codes that end compressed print, before the index starts its page. They carry no line
// end, so pageLine stays as it is.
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
// follows it.
platform::Status PrinterSink::Stopped() {
  AddLines(1);
  return printer_.Write(Margin() + Line(kStoppedLine));
}

platform::Status PrinterSink::Finish() {
  std::string bytes = "\f";
  bytes += kLineEnd;
  platform::Status status = printer_.Write(bytes);
  // The flush is tried even after a failed write; the write's failure is the one returned.
  platform::Status flushed = printer_.Flush();
  return status.ok() ? flushed : status;
}

// ByteWriter

platform::Status ByteWriter::AppendLine(std::string_view text,
                                        std::string& scratch) {
  // Text and line end go out in one Append. The caller's scratch string is reused from line to
  // line to save allocations.
  scratch.assign(text);
  scratch += kLineEnd;
  return Append(scratch);
}

// AppendingFile

platform::Status AppendingFile::Append(std::string_view bytes) {
  // The file is opened by the first Append, so a report that writes nothing creates no file. Flush
  // closes it, and a later Append opens it again at its end.
  if (open_ == nullptr) {
    auto file = files_.OpenForWriting(path_, platform::WriteMode::kAppend);
    if (!file.ok()) return file.status();
    open_ = std::move(*file);
  }
  platform::Status written = open_->Write(bytes);
  if (written.ok()) return written;
  (void)open_->Close();
  // Dropping the handle after a failure makes the next Append open the file anew.
  open_.reset();
  return written;
}

platform::Status AppendingFile::Flush() {
  if (open_ == nullptr) return platform::Status::Ok();
  platform::Status closed = open_->Close();
  open_.reset();
  return closed;
}

// BlockAppendingFile

namespace {
constexpr std::size_t kBlockSize = 64 * 1024;
}  // namespace

platform::Status BlockAppendingFile::Append(std::string_view bytes) {
  // The buffer holds less than one block between calls, so with two blocks reserved an addition of
  // up to 64 KiB fits without reallocation.
  if (buffer_.capacity() < kBlockSize) buffer_.reserve(2 * kBlockSize);
  buffer_.append(bytes);
  if (buffer_.size() < kBlockSize) return platform::Status::Ok();
  return WriteBuffer();
}

platform::Status BlockAppendingFile::AppendLine(std::string_view text,
                                                std::string& /*scratch*/) {
  if (buffer_.capacity() < kBlockSize) buffer_.reserve(2 * kBlockSize);
  buffer_.append(text);
  buffer_.append(kLineEnd);
  if (buffer_.size() < kBlockSize) return platform::Status::Ok();
  return WriteBuffer();
}

platform::Status BlockAppendingFile::WriteBuffer() {
  if (buffer_.empty()) return platform::Status::Ok();
  platform::Status status = file_.Append(buffer_);
  // Cleared after a failure too, so a block that failed is not sent a second time with the next
  // one.
  buffer_.clear();
  return status;
}

platform::Status BlockAppendingFile::Flush() {
  platform::Status written = WriteBuffer();
  // The file is closed even if the last block failed, and the earlier failure is returned.
  platform::Status closed = file_.Flush();
  return written.ok() ? closed : written;
}

// FileSink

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
  return writer_.Append(Line("") + Line(centredTitle) + Line(""));
}

platform::Status FileSink::SectionCount(std::string_view text) {
  return writer_.Append(Line("") + Line(text));
}

platform::Status FileSink::EndOfRelatives() { return platform::Status::Ok(); }

platform::Status FileSink::IndexTitle() {
  return SectionTitle(IndexTitleLine());
}

platform::Status FileSink::IndexLine(std::string_view text) {
  return AppendLine(text);
}

platform::Status FileSink::Stopped() { return AppendLine(kStoppedLine); }

platform::Status FileSink::Finish() { return writer_.Flush(); }

// ReportOutput

template <typename Call>
void ReportOutput::Each(Call call) {
  ++writes_;
  if (screen_ != nullptr) (void)call(*screen_);
  if (target_ == nullptr) return;
  platform::Status status = call(*target_);
  if (status.ok()) return;
  failure_ = targetName_ + ": " + status.message();
  if (screen_ != nullptr)
    failure_ += " (the report goes on on the screen only)";
  target_ = nullptr;
  entries_ = nullptr;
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
