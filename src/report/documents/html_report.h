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
#ifndef ORVANT_REPORT_DOCUMENTS_HTML_REPORT_H_
#define ORVANT_REPORT_DOCUMENTS_HTML_REPORT_H_

#include <string>
#include <string_view>

#include "report/documents/document_output.h"
#include "report/documents/report_document.h"

namespace report {

/// The style of the page, shared by the pages of a folder (html_folder.h).
std::string_view HtmlPageStyle();

/// The opening of report `part` ("r1") on the page and on a folder's
/// contents page: the section, the heading with the starting person (an
/// anchor "r1-p<RIN>"), RIN, cross-reference, years and `date`, and a word
/// when the report was cut short.
void AppendReportHeading(const DocumentReport& report, std::string_view part,
                         std::string_view date, std::string* out);

/// The page. Its title names the starting person when the run has one
/// report alone. A run asked for one RIN has at most one report, so its
/// page is written as it comes; with more, the title waits for the end of
/// the run, and the body is kept until then.
class HtmlWriter : public DocumentWriter {
 public:
  HtmlWriter(const DocumentSource& source, DocumentOutput& out,
             std::size_t reportsAsked);
  void WriteReport(const DocumentReport& report) override;
  void End() override;

 private:
  void AppendHead();
  void AppendContents(const DocumentReport& report);
  void AppendSections(const DocumentReport& report);
  void AppendIndex(const DocumentReport& report);
  /// "r<report>-s<section>" of the present report's `section` (from 0),
  /// added to the body.
  void AppendSectionAnchor(std::size_t section);
  /// "r<report>-p<RIN>" of the present report, added to the body.
  void AppendPersonAnchor(std::int32_t rin);
  /// Passes the body on when it goes straight to the output.
  void Pass() {
    if (streamed_) out_.Pass();
  }

  DocumentOutput& out_;
  std::string date_;  // MM-DD-YYYY
  bool streamed_;
  std::string kept_;   // the body until the end, when not streamed
  std::string* body_;  // where the body goes: the output's text or kept_
  bool headWritten_ = false;
  std::string part_;  // "r<report>" of the present report
  std::size_t reports_ = 0;
  std::string firstName_;  // the first report's starting person
  DocumentPerson person_;  // room for the person being written
};

}  // namespace report

#endif  // ORVANT_REPORT_DOCUMENTS_HTML_REPORT_H_
