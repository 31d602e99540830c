// The HTML form of a run's reports, for people: one self-contained UTF-8
// page (inline style, no script, nothing fetched) that reads on a phone,
// prints cleanly and links its index to its people.
//
// Each report is one part of the page: its heading, a table of contents of
// its sections, the map of its relatives (whose cells link to the
// sections), each section as a heading with its count and a table of its
// people (RIN, name, years; each row an anchor), and the Index of Names in
// the text report's order, each entry a link to the person's row. Anchors
// are "r<report>-p<RIN>" for a person and "r<report>-s<section>" for a
// section, counted from 1 in the order of the run, so several reports of
// one run never share one.
#ifndef ORVANT_REPORT_HTML_REPORT_H_
#define ORVANT_REPORT_HTML_REPORT_H_

#include <string>

#include "report/report_document.h"

namespace report {

std::string HtmlReport(const ReportDocument& document);

}  // namespace report

#endif  // ORVANT_REPORT_HTML_REPORT_H_
