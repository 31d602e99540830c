/*
 * Writes a run's reports as a single HTML page, and provides the page style and report heading for
 * use elsewhere. WriteReport appends heading, contents, map, section tables and index, in that
 * order, to the string body_ points to. That string is the output's own text when at most one
 * report was asked for; otherwise it is kept_, held back until End, since the title in the head
 * depends on how many reports were written. Links and their targets agree because both are built
 * by the same anchor methods.
 */
#include "report/documents/html_report.h"

#include <cstdio>

#include "report/documents/svg_map.h"
#include "report/walk/document_words.h"

namespace report {
namespace {

// Narrow screens get the table at full width and smaller type; print gets
// A4 and Letter margins alike (the page size is the printer's), sections
// that do not start at a page's foot and rows that are never split. Every
// rule costs the browser in step with the page: no multi-column lists (a
// browser balances their columns over the whole list, and a page of a
// hundred thousand names then takes minutes to open), and tables of fixed
// layout, whose columns are set by their first row rather than by every
// cell of the table.
constexpr std::string_view kStyle = R"(
html{-webkit-text-size-adjust:100%}
body{font-family:Georgia,"DejaVu Serif",serif;margin:0 auto;padding:0 12px 24px;max-width:60em;color:#1a1a1a;background:#fff;line-height:1.4}
h1{font-size:1.5em;margin:.8em 0 .2em}
h2{font-size:1.15em;margin:1.4em 0 .4em;border-bottom:1px solid #c6dbef}
.count{color:#555;font-weight:normal}
p.count{margin:.3em 0 0}
.meta{color:#555;margin:0 0 1em}
nav ol{padding-left:2.4em}
.map{overflow:auto;max-height:80vh;border:1px solid #e3e7ee;margin:1em 0;-webkit-overflow-scrolling:touch}
.map svg{display:block}
table{border-collapse:collapse;width:100%;table-layout:fixed}
th,td{text-align:left;padding:.15em .5em;border-bottom:1px solid #eee;vertical-align:top;overflow-wrap:break-word}
th.rin{text-align:right;width:4.5em}
td.rin{text-align:right;white-space:nowrap;font-variant-numeric:tabular-nums}
th.xref{width:5.5em}
th.years{width:7em}
td.years{white-space:nowrap}
tr:target,li:target,p:target{background:#fff3c4}
ul.index{list-style:none;padding:0}
ul.index li{padding:.05em 0}
a{color:#1b3f7a}
@media (max-width:480px){body{padding:0 6px 16px;font-size:15px}th.years{width:5.5em}th.xref{width:4em}td.years{white-space:normal}th,td{padding:.15em .25em}}
@media print{
@page{margin:15mm}
body{max-width:none;padding:0;font-size:10.5pt}
a{color:inherit;text-decoration:none}
.map{overflow:visible;max-height:none;border:0}
.map svg{max-width:100%;height:auto}
h1,h2{break-after:avoid;page-break-after:avoid}
tr,li{break-inside:avoid;page-break-inside:avoid}
section.report+section.report{break-before:page;page-break-before:always}
thead{display:table-header-group}
}
)";

// " (3)", the count after a section's title.
void AppendCount(const DocumentSection& section, std::string* out) {
  *out += " <span class=\"count\">(";
  AppendNumber(static_cast<long long>(section.count), out);
  *out += ")</span>";
}

}  // namespace

// The view is of a constant, so it stays valid for the whole run.
std::string_view HtmlPageStyle() { return kStyle; }

// Leaves the section element open; the caller closes it after adding the report's content. With
// part "r1" and starting RIN 5 the ids are "r1" and "r1-p5". `part` and `date` go in unescaped, so
// they must hold nothing that is special in markup.
void AppendReportHeading(const DocumentReport& report, std::string_view part,
                         std::string_view date, std::string* out) {
  *out += "<section class=\"report\" id=\"";
  *out += part;
  *out += "\">\n<h1>Relatives of ";
  AppendMarkupEscaped(report.start.name, out);
  *out += "</h1>\n<p class=\"meta\" id=\"";
  *out += part;
  *out += "-p";
  AppendNumber(report.start.rin, out);
  *out += "\">RIN ";
  AppendNumber(report.start.rin, out);
  // Reference and years are each left out together with their separator or brackets when empty, so
  // the line has no stray punctuation.
  if (!report.start.xref.empty()) {
    *out += " &middot; ";
    AppendMarkupEscaped(BareCrossReference(report.start.xref), out);
  }
  if (!report.start.years.empty()) {
    *out += " (";
    AppendMarkupEscaped(report.start.years, out);
    *out += ")";
  }
  *out += " &middot; ";
  *out += date;
  *out += "</p>\n";
  if (!report.complete) {
    *out += "<p><strong>This report was cut short.</strong></p>\n";
  }
}

// With one report asked for, the title is known as soon as that report arrives, so the page can be
// streamed; with more, the body has to wait. body_ is chosen by streamed_, so streamed_ must be
// declared before it in the class, since members are set up in that order.
HtmlWriter::HtmlWriter(const DocumentSource& source, DocumentOutput& out,
                       std::size_t reportsAsked)
    : out_(out),
      date_(HeadingDateText(source.date)),
      streamed_(reportsAsked <= 1),
      body_(streamed_ ? &out.text() : &kept_) {}

void HtmlWriter::AppendHead() {
  std::string title = "Relatives";
  // Counts the reports written, not those asked for: if three were asked for and one came through,
  // the title still names its starting person. firstName_ and reports_ must therefore be up to
  // date before the call.
  if (reports_ == 1) title += " of " + firstName_;
  std::string& out = out_.text();
  out +=
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, "
      "initial-scale=1\">\n<title>";
  AppendMarkupEscaped(title, &out);
  out += "</title>\n<style>";
  out += HtmlPageStyle();
  out += MapStyleRules();
  out += "\n</style>\n</head>\n<body>\n";
  if (reports_ == 0) out += "<p>No report could be written.</p>\n";
  // Keeps End from writing a second head on a streamed page.
  headWritten_ = true;
}

// Section 2 of the first report gives "r1-s3". The contents list and the section's id both use
// this; the map's links have the same form.
void HtmlWriter::AppendSectionAnchor(std::size_t section) {
  *body_ += part_;
  *body_ += "-s";
  AppendNumber(static_cast<long long>(section + 1), body_);
}

// The report's prefix is needed because one page may list the same person in several reports. The
// heading's id has this form too, so an index line for the starting person leads there.
void HtmlWriter::AppendPersonAnchor(std::int32_t rin) {
  *body_ += part_;
  *body_ += "-p";
  AppendNumber(rin, body_);
}

void HtmlWriter::WriteReport(const DocumentReport& report) {
  if (reports_ == 0) firstName_ = report.start.name;
  part_ = "r" + std::to_string(++reports_);
  // Comes after the name and the count are set, as the head's title is made from both.
  if (streamed_) AppendHead();
  std::string& out = *body_;
  AppendReportHeading(report, part_, date_, &out);
  AppendContents(report);
  out += "<div class=\"map\">";
  // The output itself is handed over only when the map is appended to its text. A kept body goes
  // to another string, so the map then gets a null pointer.
  AppendSvgMap(report, reports_ - 1, MapLinks::kSections, &out,
               streamed_ ? &out_ : nullptr);
  out += "</div>\n";
  AppendSections(report);
  AppendIndex(report);
  // Closes the section element AppendReportHeading opened.
  out += "</section>\n";
}

void HtmlWriter::AppendContents(const DocumentReport& report) {
  std::string& out = *body_;
  out += "<nav><h2>Contents</h2>\n<ol>\n";
  for (std::size_t s = 0; s < report.sections.size(); ++s) {
    const DocumentSection& section = report.sections[s];
    out += "<li><a href=\"#";
    AppendSectionAnchor(s);
    out += "\">";
    AppendMarkupEscaped(section.title, &out);
    out += "</a>";
    AppendCount(section, &out);
    out += "</li>\n";
    Pass();
  }
  out += "<li><a href=\"#" + part_ + "-index\">Index of Names</a></li>\n";
  out += "</ol></nav>\n";
}

void HtmlWriter::AppendSections(const DocumentReport& report) {
  std::string& out = *body_;
  // A GEDCOM file's persons have their cross-references beside the RIN.
  const bool xrefs = report.model->kind() == family::SourceKind::kGedcom;
  for (std::size_t s = 0; s < report.sections.size(); ++s) {
    const DocumentSection& section = report.sections[s];
    out += "<section class=\"relatives\" id=\"";
    AppendSectionAnchor(s);
    out += "\">\n<h2>";
    AppendMarkupEscaped(section.title, &out);
    AppendCount(section, &out);
    out +=
        "</h2>\n"
        "<table><thead><tr><th class=\"rin\">RIN</th>";
    // Must follow the same condition as the cell in the rows below, or the columns would shift.
    // The style's fixed table layout also takes the column widths from this heading row.
    if (xrefs) out += "<th class=\"xref\">Ref</th>";
    out +=
        "<th>Name</th><th class=\"years\">Years</th></tr></thead>\n<tbody>\n";
    // A section is a run of `count` persons from `first` in the report's list, so `i` is a
    // position in the whole list, not in the section.
    for (std::size_t i = section.first; i < section.first + section.count;
         ++i) {
      ReadListed(report, i, &person_, PersonFields::kShown);
      out += "<tr id=\"";
      AppendPersonAnchor(person_.rin);
      out += "\"><td class=\"rin\">";
      AppendNumber(person_.rin, &out);
      if (xrefs) {
        out += "</td><td class=\"xref\">";
        AppendMarkupEscaped(BareCrossReference(person_.xref), &out);
      }
      out += "</td><td>";
      AppendMarkupEscaped(person_.name, &out);
      out += "</td><td class=\"years\">";
      AppendMarkupEscaped(person_.years, &out);
      out += "</td></tr>\n";
      Pass();
    }
    out += "</tbody></table>\n<p class=\"count\">";
    out += DocumentCount(static_cast<long long>(section.count), section.place);
    out += "</p>\n</section>\n";
  }
}

void HtmlWriter::AppendIndex(const DocumentReport& report) {
  std::string& out = *body_;
  // This id is the target of the last line of the contents list.
  out += "<section class=\"index\" id=\"" + part_ +
         "-index\">\n<h2>Index of Names</h2>\n<ul class=\"index\">\n";
  std::string text;
  for (const DocumentIndexEntry& entry : report.index) {
    out += "<li><a href=\"#";
    AppendPersonAnchor(entry.rin);
    out += "\">";
    // The buffer is shared by all lines; without this, each would begin with the names before it.
    text.clear();
    AppendInUtf8(*report.model, entry.text, &text);
    AppendMarkupEscaped(text, &out);
    out += "</a></li>\n";
    Pass();
  }
  out += "</ul>\n</section>\n";
}

void HtmlWriter::End() {
  // True for a page of several reports, whose title is settled only now, and for a run in which no
  // report was written.
  if (!headWritten_) AppendHead();
  // PassWith sends the text, here the head, before the kept body, so the order on the page is
  // right. On a streamed page kept_ is empty, because the body went to the output's text.
  out_.PassWith(kept_);
  out_.text() += "</body>\n</html>\n";
  // This does not close the output: a rest smaller than a block stays in its text until Close is
  // called.
  out_.Pass();
}

}  // namespace report
