// The map of a report's relatives as SVG: the canon of kinship filled with
// the report's counts.
//
// One row per generation up from the starting individual (Self, Parents,
// GrandParents ...) and one column per generation down from that row's
// ancestors (the ancestors themselves, their children, grandchildren ...),
// so the cell (up, down) holds the people the section of that place lists:
// siblings at (1, 1), first cousins at (2, 2), first cousins once removed at
// (2, 3). Each cell shows its section's title and count, shaded by the
// count on a logarithmic scale; places with nobody are left light. Half
// sections get a second block of columns of their own to the right, marked
// Half. Cells keep one size however deep the report goes, so a deep report
// makes a large map that its page scrolls, never one shrunk past reading.
#ifndef ORVANT_REPORT_SVG_MAP_H_
#define ORVANT_REPORT_SVG_MAP_H_

#include <string>

#include "report/report_document.h"

namespace report {

/// How the map's cells are tied to the page around it.
enum class MapLinks {
  kNone,      // a map standing alone
  kSections,  // each counted cell links to "#r<report>-s<section>"
};

/// The map of `document.reports[reportIndex]` as one <svg> element (no XML
/// prolog and no style of its own: the page gives it MapStyleRules). Every
/// counted cell carries data-up, data-down, data-half and data-count, for
/// tools that read the map.
std::string SvgMap(const ReportDocument& document, std::size_t reportIndex,
                   MapLinks links);

/// The CSS rules of the map's texts and cells.
std::string_view MapStyleRules();

/// A whole SVG file: the map of every report of the run, one below the other.
std::string SvgDocument(const ReportDocument& document);

/// `text` with &, <, >, " and ' as character references, for XML and HTML.
std::string MarkupEscaped(std::string_view text);

}  // namespace report

#endif  // ORVANT_REPORT_SVG_MAP_H_
