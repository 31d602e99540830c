// The documents as PDF, pages to print and mail: the report of each RIN
// (its map on the first page, then its sections, then its index of names)
// and the chart of how two people are related.
//
// Pages are drawn with Cairo and their text laid out with Pango, its fonts
// found through fontconfig (DejaVu covers Latin, Greek and Cyrillic; a
// letter no installed font has shows as the font's missing-glyph box).
// Cairo's PDF surface writes into the document's output as it goes, never
// into a file of its own, so a test gets the bytes in memory. Each page
// carries a running heading (the starting person and the page's number); a
// section never starts at a page's foot, its heading and first rows stay
// together. The file's creation date is the report's date, so the same run
// on the same date gives the same bytes.
#ifndef ORVANT_REPORT_DOCUMENTS_PDF_REPORT_H_
#define ORVANT_REPORT_DOCUMENTS_PDF_REPORT_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "family/family_model.h"
#include "platform/clock.h"
#include "platform/status.h"
#include "report/documents/document_output.h"
#include "report/documents/report_document.h"
#include "report/kinship/relationship.h"
#include "report/text/byte_writer.h"

namespace report {

enum class PaperSize { kA4, kLetter };

/// Letter for a paper within two millimetres of 216 by 279, else A4.
PaperSize PaperForMillimetres(int width, int height);

class PdfPages;

/// The reports of a run as one PDF file of `paper`'s pages.
class PdfWriter : public DocumentWriter {
 public:
  PdfWriter(const DocumentSource& source, DocumentOutput& out, PaperSize paper);
  ~PdfWriter() override;
  void WriteReport(const DocumentReport& report) override;
  void End() override;

 private:
  std::unique_ptr<PdfPages> pages_;
  DocumentOutput& out_;
  std::string date_;  // "12-22-2026", under each report's title
  std::size_t reports_ = 0;
};

/// How `b` is related to `a` as a PDF: the sentence, each relationship's
/// chart, and the explanation in words, written to `out` and flushed. The
/// file is dated `date`, or the time of writing when none is given.
platform::Status WriteExplanationPdf(
    const family::FamilyModel& model, std::int32_t a, std::int32_t b,
    const Kinship& kinship, PaperSize paper,
    const std::optional<platform::CalendarDate>& date, ByteWriter& out);

}  // namespace report

#endif  // ORVANT_REPORT_DOCUMENTS_PDF_REPORT_H_
