// The CSV form of a run's reports, for spreadsheets: a header row, then one
// row per listed person, UTF-8 with CR LF ends and RFC 4180 quoting.
#ifndef ORVANT_REPORT_CSV_REPORT_H_
#define ORVANT_REPORT_CSV_REPORT_H_

#include <string>
#include <string_view>

#include "report/report_document.h"

namespace report {

/// One cell: quoted when it holds a comma, a quote, CR or LF (its quotes
/// doubled); a text that begins with =, +, - or @ gets a ' in front first,
/// so that no spreadsheet takes a name for a formula.
std::string CsvCell(std::string_view text);

std::string CsvReport(const ReportDocument& document);

}  // namespace report

#endif  // ORVANT_REPORT_CSV_REPORT_H_
