// Where report lines go: the screen, the printer and the output file.
//
// The walks produce lines; a ReportSink puts each kind of line on its target
// in that target's shape. The screen scrolls rows 1-24 under the row-25 hint;
// the printer gets margins, page breaks and the compressed-print codes and
// keeps SessionSettings::pageLine up to date; the file gets the bare lines
// with CR LF ends, through a ByteWriter, so the same bytes can go to a file,
// standard output or a converter. A sink answers the first failure of its
// device; the report then stops using it.
#ifndef ORVANT_REPORT_REPORT_SINK_H_
#define ORVANT_REPORT_REPORT_SINK_H_

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "family/family_model.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/file_system.h"
#include "platform/printer.h"
#include "platform/status.h"
#include "report/labels.h"
#include "report/run_report.h"
#include "report/session_settings.h"

namespace report {

/// Where a section's people sit in the canon of kinship: `up` generations
/// from the starting individual to the ancestors they descend from (0 for
/// the descendants), `down` generations from those ancestors to them (0 for
/// the ancestors themselves); `half` for a line through another marriage of
/// those ancestors.
struct SectionPlace {
  int up = 0;
  int down = 0;
  bool half = false;
};

/// The structured form of a report, beside its lines: who starts it, each
/// section as it opens and closes, and each person it lists. The texts are
/// the source's own (code page 437 for a PAF database) and live only for the
/// call; `model` outlives the report but not the run.
struct ReportStart {
  const family::FamilyModel& model;
  std::int32_t rin;
  platform::CalendarDate today;
};
struct SectionOpening {
  std::string_view title;  // without the centring blanks
  SectionPlace place;
  SectionKind kind;
};
struct ListedPerson {
  std::int32_t rin;
  std::string_view code;  // the index code, " - gf"
};

class ReportSink {
 public:
  virtual ~ReportSink() = default;
  /// Opens the report with its heading line.
  virtual platform::Status Heading(std::string_view heading) = 0;
  /// One relative's line (RIN field, name, years).
  virtual platform::Status RelativeLine(std::string_view line) = 0;
  /// The block that opens a section: empty line, centred title, empty line.
  virtual platform::Status SectionTitle(std::string_view centredTitle) = 0;
  /// The block that closes a section: empty line, count line.
  virtual platform::Status SectionCount(std::string_view text) = 0;
  /// After the last relative, before the index.
  virtual platform::Status EndOfRelatives() = 0;
  virtual platform::Status IndexTitle() = 0;
  virtual platform::Status IndexLine(std::string_view text) = 0;
  /// The last line of a report a key stopped, before Finish. The screen
  /// leaves it to the session, which shows it beside "Hit <Enter>".
  virtual platform::Status Stopped() { return platform::Status::Ok(); }
  /// The end of every report that got past its start, stopped ones included.
  virtual platform::Status Finish() = 0;

  // The structured calls, made only to a sink whose TakesEntries() is true,
  // alongside the lines; the text sinks take lines alone. A report that
  // never got its heading has no ReportStarted.
  virtual bool TakesEntries() const { return false; }
  virtual void ReportStarted(const ReportStart& /*start*/) {}
  virtual void SectionOpened(const SectionOpening& /*section*/) {}
  virtual void PersonListed(const ListedPerson& /*person*/) {}
  virtual void SectionClosed(int /*count*/) {}
};

/// The console: clears it for the heading, keeps "Hit any key to quit" on
/// row 25 while the report runs and scrolls the report in rows 1-24, in the
/// colours in force. It keeps the rows it showed (the last kScrollbackRows)
/// for scrolling back once the report is over.
class ScreenSink : public ReportSink {
 public:
  /// `encoding` is the lines' encoding; the console shows code page 437.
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
  /// A line of its own about a failed printer or output file.
  void Notice(std::string_view text);
  /// The rows shown so far, oldest first; the sink keeps none after.
  std::deque<std::string> TakeRows() { return std::move(rows_); }

 private:
  void ShowLine(std::string_view text);

  platform::Console& console_;
  platform::TextEncoding encoding_;
  bool scrolling_ = false;
  std::deque<std::string> rows_;
};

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
};

/// Takes blocks of bytes, each one or a few whole lines.
class ByteWriter {
 public:
  virtual ~ByteWriter() = default;
  virtual platform::Status Append(std::string_view bytes) = 0;
  /// `text` and CR LF as one block. `scratch` is the caller's room for
  /// joining them; a writer that gathers blocks takes the two parts as they
  /// are.
  virtual platform::Status AppendLine(std::string_view text,
                                      std::string& scratch);
  /// Makes everything appended so far reach its destination (the end of
  /// every report).
  virtual platform::Status Flush() { return platform::Status::Ok(); }
};

/// Appends each block to a file. The file is opened by the first block of a
/// report and stays open until Flush (the end of the report) or the
/// writer's end, so a report costs one open however many lines it has;
/// every block is written as it comes, so the file is whole after every
/// line. A block that cannot be written closes the file again: the next
/// block opens it anew.
class AppendingFile : public ByteWriter {
 public:
  AppendingFile(platform::FileSystem& files, std::string path)
      : files_(files), path_(std::move(path)) {}
  ~AppendingFile() override { (void)Flush(); }
  AppendingFile(const AppendingFile&) = delete;
  AppendingFile& operator=(const AppendingFile&) = delete;
  platform::Status Append(std::string_view bytes) override;
  /// Closes the file; a failure the close reports (a full disk) comes back.
  platform::Status Flush() override;
  const std::string& path() const { return path_; }

 private:
  platform::FileSystem& files_;
  std::string path_;
  std::unique_ptr<platform::WritableFile> open_;
};

/// Appends to a file in large blocks through an AppendingFile: a long
/// report costs a few writes instead of one per line, and the file is
/// closed at the end of every report. For reports that nobody watches line
/// by line (batch reports).
class BlockAppendingFile : public ByteWriter {
 public:
  BlockAppendingFile(platform::FileSystem& files, std::string path)
      : file_(files, std::move(path)) {}
  ~BlockAppendingFile() override { (void)Flush(); }
  platform::Status Append(std::string_view bytes) override;
  platform::Status AppendLine(std::string_view text,
                              std::string& scratch) override;
  platform::Status Flush() override;

 private:
  /// Hands the gathered bytes to the file, which stays open.
  platform::Status WriteBuffer();

  AppendingFile file_;
  std::string buffer_;
};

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

/// The screen (when there is one) and the printer or file target (when
/// there is one) together. A target that fails is dropped: the failure is
/// noted on the screen once, kept in failure(), and the screen goes on.
class ReportOutput {
 public:
  /// `targetName` names the target in the failure message.
  ReportOutput(ScreenSink* screen, ReportSink* target, std::string targetName)
      : screen_(screen),
        target_(target),
        entries_(target != nullptr && target->TakesEntries() ? target
                                                             : nullptr),
        targetName_(std::move(targetName)) {}
  void Heading(std::string_view heading);
  void RelativeLine(std::string_view line);
  void SectionTitle(std::string_view centredTitle);
  void SectionCount(std::string_view text);
  void EndOfRelatives();
  void IndexTitle();
  void IndexLine(std::string_view text);
  void Stopped();
  void Finish();
  /// Whether the structured calls below reach anyone; a walk need not
  /// gather what they carry otherwise.
  bool takesEntries() const { return entries_ != nullptr; }
  void ReportStarted(const ReportStart& start) {
    if (entries_ != nullptr) entries_->ReportStarted(start);
  }
  void SectionOpened(const SectionOpening& section) {
    if (entries_ != nullptr) entries_->SectionOpened(section);
  }
  void PersonListed(const ListedPerson& person) {
    if (entries_ != nullptr) entries_->PersonListed(person);
  }
  void SectionClosed(int count) {
    if (entries_ != nullptr) entries_->SectionClosed(count);
  }
  /// A line for the screen only (a failure of the report itself).
  void Notice(std::string_view text);
  const std::string& failure() const { return failure_; }
  /// How many writes have gone out so far.
  std::uint64_t writes() const { return writes_; }

 private:
  template <typename Call>
  void Each(Call call);

  ScreenSink* screen_;
  ReportSink* target_;
  ReportSink* entries_;  // the target when it takes entries, else null
  std::string targetName_;
  std::string failure_;
  std::uint64_t writes_ = 0;
};

}  // namespace report

#endif  // ORVANT_REPORT_REPORT_SINK_H_
