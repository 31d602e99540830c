/*
 * Carries document text from a format's writer to its target. Text gathers in a buffer that is
 * passed on to a ByteWriter, and the first failure is kept while later text is dropped. A
 * ReplacingFile as target collects the bytes in a pending work file and commits it on Flush only
 * if nothing failed. RunDocumentReports joins these: it makes the writer, runs the batch through
 * it, then ends the document and closes the output.
 */
#include "report/documents/document_output.h"

#include <charconv>
#include <utility>

#include "report/documents/csv_report.h"
#include "report/documents/html_report.h"
#include "report/documents/json_report.h"
#include "report/documents/pdf_report.h"
#include "report/documents/svg_map.h"
#include "report/driver/batch_report.h"

namespace report {

DocumentOutput::DocumentOutput(ByteWriter& out) : out_(out) {
  text_.reserve(2 * kBlockSize);
}

void DocumentOutput::PassAll() {
  if (status_.ok() && !text_.empty()) status_ = out_.Append(text_);
  // Cleared after a failure too, so text that can no longer be written does not pile up.
  text_.clear();
}

void DocumentOutput::PassWith(std::string_view bytes) {
  // The buffered text goes first to keep the order; the bytes then go out without being copied
  // into the buffer.
  PassAll();
  if (status_.ok() && !bytes.empty()) status_ = out_.Append(bytes);
}

platform::Status DocumentOutput::Close() {
  PassAll();
  // Flush is called even after a failed Append, but the earlier failure is the one returned.
  platform::Status flushed = out_.Flush();
  return status_.ok() ? flushed : status_;
}

// The work file is named after the file as the user named it.
platform::Status ReplacingFile::Open() {
  // Set before the attempt, so a failed Open is not tried again; later calls return failure_.
  opened_ = true;
  // "C:\OUT\A.HTM" gives the work name "A.HTM.new".
  const std::size_t slash = path_.find_last_of("\\/:");
  const std::string name =
      slash == std::string::npos ? path_ : path_.substr(slash + 1);
  auto file =
      files_.CreatePending(path_, name + ".new", platform::Placing::kReplace);
  if (!file.ok()) return failure_ = file.status();
  open_ = std::move(*file);
  return platform::Status::Ok();
}

platform::Status ReplacingFile::Append(std::string_view bytes) {
  if (!opened_) {
    if (platform::Status status = Open(); !status.ok()) return status;
  }
  if (!failure_.ok()) return failure_;
  // Flush has moved the file away, so an Append after it ends here.
  if (open_ == nullptr) {
    return platform::Status::IoError(path_ + ": not open for writing");
  }
  failure_ = open_->Write(bytes);
  return failure_;
}

platform::Status ReplacingFile::Flush() {
  // A document without a single byte still opens its file here and commits it empty.
  if (!opened_) {
    if (platform::Status status = Open(); !status.ok()) return status;
  }
  std::unique_ptr<platform::PendingFile> pending = std::move(open_);
  if (!failure_.ok() || pending == nullptr) return failure_;
  return pending->Commit();
}

void AppendNumber(long long value, std::string* out) {
  // The longest 64-bit value takes 20 characters with its sign, so to_chars has room enough.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out->append(digits, end);
}

std::unique_ptr<DocumentWriter> MakeDocumentWriter(DocumentFormat format,
                                                   const DocumentSource& source,
                                                   DocumentOutput& out,
                                                   std::size_t reportsAsked) {
  switch (format) {
    case DocumentFormat::kHtml:
      return std::make_unique<HtmlWriter>(source, out, reportsAsked);
    case DocumentFormat::kJson:
      return std::make_unique<JsonWriter>(source, out);
    case DocumentFormat::kCsv:
      return std::make_unique<CsvWriter>(out, source.privacy);
    case DocumentFormat::kSvg:
      return std::make_unique<SvgWriter>(out);
    case DocumentFormat::kPdfA4:
    case DocumentFormat::kPdfLetter:
      return std::make_unique<PdfWriter>(source, out,
                                         format == DocumentFormat::kPdfA4
                                             ? PaperSize::kA4
                                             : PaperSize::kLetter);
  }
  // RunDocumentReports dereferences the result unchecked, so each format needs a case above.
  return nullptr;
}

DocumentRun RunDocumentReports(
    DocumentFormat format, const DocumentSource& source,
    const std::vector<RinToken>& items, SessionSettings& settings,
    platform::Clock& clock, ByteWriter& out, const std::string& targetName,
    const std::function<void(const std::string&)>& error,
    const ReportModel& model, HalfRelatives half) {
  DocumentOutput output(out);
  const std::unique_ptr<DocumentWriter> writer =
      MakeDocumentWriter(format, source, output, items.size());
  DocumentSink sink(*writer);
  DocumentRun run;
  run.status = RunBatchReports(items, settings, clock, sink, targetName, error,
                               model, half);
  // Must come before Close, since the writer may still add text to the output.
  writer->End();
  run.written = output.Close();
  return run;
}

}  // namespace report
