// Where a document's bytes go, and the run that writes one.
//
// The format writers append to a DocumentOutput's text and pass it on in
// blocks as it grows, so a document of many megabytes is never held whole
// (the HTML page keeps its body until it knows its title). The blocks go to
// a ByteWriter: a ReplacingFile for --output FILE, standard output, or a
// string in the tests.
#ifndef ORVANT_REPORT_DOCUMENTS_DOCUMENT_OUTPUT_H_
#define ORVANT_REPORT_DOCUMENTS_DOCUMENT_OUTPUT_H_

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "family/family_model.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/status.h"
#include "report/documents/report_document.h"
#include "report/driver/produce_report.h"
#include "report/text/byte_writer.h"
#include "report/walk/rin_tokens.h"
#include "report/walk/session_settings.h"

namespace report {

/// The text of a document on its way to a ByteWriter. After the writer's
/// first failure nothing more is passed on; Close gives that failure.
class DocumentOutput {
 public:
  explicit DocumentOutput(ByteWriter& out);
  DocumentOutput(const DocumentOutput&) = delete;
  DocumentOutput& operator=(const DocumentOutput&) = delete;
  /// Where the writers append.
  std::string& text() { return text_; }
  /// Passes the text on once it makes a block; cheap to call often.
  void Pass() {
    if (text_.size() >= kBlockSize) PassAll();
  }
  /// Passes on the text, then `bytes` as they are (a large piece, never
  /// copied).
  void PassWith(std::string_view bytes);
  /// Passes on the rest and flushes the writer.
  platform::Status Close();

 private:
  static constexpr std::size_t kBlockSize = 256 * 1024;
  void PassAll();

  ByteWriter& out_;
  std::string text_;
  platform::Status status_ = platform::Status::Ok();
};

/// Writes `path` anew, replacing a file that exists only when the document
/// is whole: the blocks go to a work file beside it (made at the first block
/// or at Flush, whichever comes first), which Flush gives the name. After a
/// failed block, Flush drops the work file and `path` stays as it was; so it
/// does when the program is ended meanwhile. A link is followed, and a FIFO
/// or a device is written directly (platform::FileSystem::CreatePending).
class ReplacingFile : public ByteWriter {
 public:
  ReplacingFile(platform::FileSystem& files, std::string path)
      : files_(files), path_(std::move(path)) {}
  platform::Status Append(std::string_view bytes) override;
  /// Gives the work file its name; a failure the close reports (a full
  /// disk) comes back, and so does the failure of an earlier block.
  platform::Status Flush() override;

 private:
  platform::Status Open();

  platform::FileSystem& files_;
  std::string path_;
  std::unique_ptr<platform::PendingFile> open_;
  bool opened_ = false;
  platform::Status failure_ = platform::Status::Ok();
};

/// `value` in decimal, added to *out.
void AppendNumber(long long value, std::string* out);

/// A PDF's value names its paper.
enum class DocumentFormat { kHtml, kJson, kCsv, kSvg, kPdfA4, kPdfLetter };

/// The writer of `format`, writing to `out`, for a run asked for
/// `reportsAsked` RINs.
std::unique_ptr<DocumentWriter> MakeDocumentWriter(DocumentFormat format,
                                                   const DocumentSource& source,
                                                   DocumentOutput& out,
                                                   std::size_t reportsAsked);

struct DocumentRun {
  int status = 0;  // RunBatchReports' status
  /// The first failure of the output.
  platform::Status written = platform::Status::Ok();
};

/// Runs the reports of `items` as RunBatchReports does (the same arguments)
/// and writes them as one document of `format` to `out`, report by report,
/// flushing it at the end.
DocumentRun RunDocumentReports(
    DocumentFormat format, const DocumentSource& source,
    const std::vector<RinToken>& items, SessionSettings& settings,
    platform::Clock& clock, ByteWriter& out, const std::string& targetName,
    const std::function<void(const std::string&)>& error,
    const ReportModel& model, HalfRelatives half = HalfRelatives::kLeftOut);

}  // namespace report

#endif  // ORVANT_REPORT_DOCUMENTS_DOCUMENT_OUTPUT_H_
