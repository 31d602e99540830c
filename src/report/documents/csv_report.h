// The CSV form of a run's reports, for spreadsheets: a header row, then one
// row per listed person, UTF-8 with CR LF ends and RFC 4180 quoting.
#ifndef ORVANT_REPORT_DOCUMENTS_CSV_REPORT_H_
#define ORVANT_REPORT_DOCUMENTS_CSV_REPORT_H_

#include <string>
#include <string_view>

#include "report/documents/document_output.h"
#include "report/documents/report_document.h"

namespace report {

/// One cell: quoted when it holds a comma, a quote, CR or LF (its quotes
/// doubled); a text that begins with =, +, -, @, TAB or CR gets a ' in
/// front first, so that no spreadsheet takes a name for a formula.
std::string CsvCell(std::string_view text);
/// The same, added to *out.
void AppendCsvCell(std::string_view text, std::string* out);

/// Writes each row as its report comes.
class CsvWriter : public DocumentWriter {
 public:
  /// With `privacy` (DocumentSource::privacy), a person shown as living
  /// has the given names' cells blank.
  CsvWriter(DocumentOutput& out, bool privacy);
  void WriteReport(const DocumentReport& report) override;
  void End() override { out_.Pass(); }
  bool TakesIndex() const override { return false; }

 private:
  /// The cells of a row from the person's RIN on, and its line end.
  void AppendPersonCells(const DocumentPerson& person, std::string* out) const;

  DocumentOutput& out_;
  bool privacy_;
  DocumentPerson person_;  // room for the person being written
  std::string rowStart_;   // the cells a section's rows begin with
};

}  // namespace report

#endif  // ORVANT_REPORT_DOCUMENTS_CSV_REPORT_H_
