// The JSON form of a run's reports, for scripts: one document, its shape
// written up in docs/report-json.md and docs/report.schema.json.
#ifndef ORVANT_REPORT_DOCUMENTS_JSON_REPORT_H_
#define ORVANT_REPORT_DOCUMENTS_JSON_REPORT_H_

#include <string>

#include "report/documents/document_output.h"
#include "report/documents/report_document.h"

namespace report {

/// The whole document as one JSON object and a line end, a person or an
/// index entry a line, each report written as it comes.
class JsonWriter : public DocumentWriter {
 public:
  JsonWriter(const DocumentSource& source, DocumentOutput& out);
  void WriteReport(const DocumentReport& report) override;
  void End() override;

 private:
  void AppendSection(const DocumentReport& report,
                     const DocumentSection& section);

  DocumentOutput& out_;
  bool privacy_;  // DocumentSource::privacy
  std::size_t reports_ = 0;
  SourcePerson person_;  // room for the person being written
};

}  // namespace report

#endif  // ORVANT_REPORT_DOCUMENTS_JSON_REPORT_H_
