/*
 * Builds the whole page as one string. HtmlReport writes the head, joins the page's style rules
 * with the map's, and then has AppendReport add each report in turn. AppendReport walks the
 * sections twice, first for the contents list and then for the tables, and the links work because
 * both passes and the index build their targets with the same anchor functions. Names, years,
 * titles and index texts go through MarkupEscaped before they reach the page.
 */
#include "report/html_report.h"

#include <cstdio>

#include "report/svg_map.h"

namespace report {
namespace {

// Narrow screens get the table at full width and smaller type; print gets
// A4 and Letter margins alike (the page size is the printer's), sections
// that do not start at a page's foot and rows that are never split.
constexpr std::string_view kStyle = R"(
html{-webkit-text-size-adjust:100%}
body{font-family:Georgia,"DejaVu Serif",serif;margin:0 auto;padding:0 12px 24px;max-width:60em;color:#1a1a1a;background:#fff;line-height:1.4}
h1{font-size:1.5em;margin:.8em 0 .2em}
h2{font-size:1.15em;margin:1.4em 0 .4em;border-bottom:1px solid #c6dbef}
.count{color:#555;font-weight:normal}
.meta{color:#555;margin:0 0 1em}
nav ol{padding-left:1.4em;columns:18em}
.map{overflow:auto;max-height:80vh;border:1px solid #e3e7ee;margin:1em 0;-webkit-overflow-scrolling:touch}
.map svg{display:block}
table{border-collapse:collapse;width:100%}
th,td{text-align:left;padding:.15em .5em;border-bottom:1px solid #eee;vertical-align:top}
td.rin,th.rin{text-align:right;white-space:nowrap;width:4.5em;font-variant-numeric:tabular-nums}
td.years{white-space:nowrap;width:7em}
tr:target,li:target,p:target{background:#fff3c4}
ul.index{list-style:none;padding:0;columns:22em}
ul.index li{break-inside:avoid;padding:.05em 0}
a{color:#1b3f7a}
@media (max-width:480px){body{padding:0 6px 16px;font-size:15px}td.years{width:auto;white-space:normal}th,td{padding:.15em .25em}}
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

// Month first, as in 03-07-2024, unlike the JSON form. A four-digit year makes ten characters,
// which fits the buffer with its end mark; snprintf would cut a longer text instead of
// overrunning.
std::string DateText(const platform::CalendarDate& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", date.month, date.day,
                date.year);
  return text;
}

// The report index counts from 0 and the anchor from 1, so report 0 and RIN 12 give "r1-p12". The
// index links and the row ids both come from here, so a change of form reaches both.
std::string PersonAnchor(std::size_t report, std::int32_t rin) {
  return "r" + std::to_string(report + 1) + "-p" + std::to_string(rin);
}

// Report 0, section 2 gives "r1-s3". The map's cells link to sections too, so SvgMap has to write
// the same form.
std::string SectionAnchor(std::size_t report, std::size_t section) {
  return "r" + std::to_string(report + 1) + "-s" + std::to_string(section + 1);
}

// Adds one complete section element, with nothing after its closing tag but a line end. The print
// rule that starts each further report on a new page matches only neighbouring report sections, so
// markup put between two reports would stop it working.
void AppendReport(const ReportDocument& document, std::size_t r,
                  std::string* out) {
  const DocumentReport& report = document.reports[r];
  const std::string part = "r" + std::to_string(r + 1);
  *out += "<section class=\"report\" id=\"" + part + "\">\n";
  *out += "<h1>Relatives of " + MarkupEscaped(report.start.name) + "</h1>\n";
  *out += "<p class=\"meta\" id=\"" + PersonAnchor(r, report.start.rin) +
          "\">RIN " + std::to_string(report.start.rin);
  if (!report.start.years.empty()) {
    *out += " (" + MarkupEscaped(report.start.years) + ")";
  }
  *out += " &middot; " + DateText(document.date) + "</p>\n";
  // A report cut short still gets its map, tables and index below this notice.
  if (!report.complete) {
    *out += "<p><strong>This report was cut short.</strong></p>\n";
  }

  *out += "<nav><h2>Contents</h2>\n<ol>\n";
  // The count comes from the persons held in the section, as in the heading further down, so the
  // two agree.
  for (std::size_t s = 0; s < report.sections.size(); ++s) {
    const DocumentSection& section = report.sections[s];
    *out += "<li><a href=\"#" + SectionAnchor(r, s) + "\">" +
            MarkupEscaped(section.title) + "</a> <span class=\"count\">(" +
            std::to_string(section.persons.size()) + ")</span></li>\n";
  }
  *out += "<li><a href=\"#" + part + "-index\">Index of Names</a></li>\n";
  *out += "</ol></nav>\n";

  *out += "<div class=\"map\">" + SvgMap(document, r, MapLinks::kSections) +
          "</div>\n";

  for (std::size_t s = 0; s < report.sections.size(); ++s) {
    const DocumentSection& section = report.sections[s];
    *out += "<section class=\"relatives\" id=\"" + SectionAnchor(r, s) +
            "\">\n<h2>" + MarkupEscaped(section.title) +
            " <span class=\"count\">(" +
            std::to_string(section.persons.size()) + ")</span></h2>\n";
    *out +=
        "<table><thead><tr><th class=\"rin\">RIN</th><th>Name</th>"
        "<th>Years</th></tr></thead>\n<tbody>\n";
    // An empty section still gets its heading, a count of 0 and a table with only the head row.
    for (const DocumentPerson& person : section.persons) {
      *out += "<tr id=\"" + PersonAnchor(r, person.rin) +
              "\"><td class=\"rin\">" + std::to_string(person.rin) +
              "</td><td>" + MarkupEscaped(person.name) +
              "</td><td class=\"years\">" + MarkupEscaped(person.years) +
              "</td></tr>\n";
    }
    *out += "</tbody></table>\n</section>\n";
  }

  *out += "<section class=\"index\" id=\"" + part +
          "-index\">\n<h2>Index of Names</h2>\n<ul class=\"index\">\n";
  // An entry's link needs a row with its RIN in this same report, or the start person's line at
  // the top, which carries the same kind of anchor.
  for (const DocumentIndexEntry& entry : report.index) {
    *out += "<li><a href=\"#" + PersonAnchor(r, entry.rin) + "\">" +
            MarkupEscaped(entry.text) + "</a></li>\n";
  }
  *out += "</ul>\n</section>\n</section>\n";
}

}  // namespace

std::string HtmlReport(const ReportDocument& document) {
  std::string title = "Relatives";
  // Only a run of one report can be named after its start person; none or several leave the plain
  // "Relatives".
  if (document.reports.size() == 1) {
    // The name is joined as it is because the whole title is escaped below; escaping it here as
    // well would show the reader the escapes.
    title += " of " + document.reports[0].start.name;
  }
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, "
      "initial-scale=1\">\n<title>" +
      MarkupEscaped(title) + "</title>\n<style>" + std::string(kStyle) +
      std::string(MapStyleRules()) + "\n</style>\n</head>\n<body>\n";
  if (document.reports.empty()) {
    out += "<p>No report could be written.</p>\n";
  }
  for (std::size_t r = 0; r < document.reports.size(); ++r) {
    AppendReport(document, r, &out);
  }
  return out + "</body>\n</html>\n";
}

}  // namespace report
