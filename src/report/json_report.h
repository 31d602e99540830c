// The JSON form of a run's reports, for scripts: one document, its shape
// written up in docs/report-json.md and docs/report.schema.json.
#ifndef ORVANT_REPORT_JSON_REPORT_H_
#define ORVANT_REPORT_JSON_REPORT_H_

#include <string>

#include "report/report_document.h"

namespace report {

/// The whole document as one JSON object and a line end, a person or an
/// index entry a line.
std::string JsonReport(const ReportDocument& document);

}  // namespace report

#endif  // ORVANT_REPORT_JSON_REPORT_H_
