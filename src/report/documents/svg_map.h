// The map of a report's relatives as SVG, drawn from its layout
// (map_layout.h). Cells keep one size however deep the report goes, so a
// deep report makes a large map that its page scrolls, never one shrunk
// past reading.
//
// Places where nobody is are drawn a row or a column at a time, so a map
// costs the generations it spans and its sections, never their product.
// The SVG file keeps each report's plan until the run ends and it knows
// its size.
#ifndef ORVANT_REPORT_DOCUMENTS_SVG_MAP_H_
#define ORVANT_REPORT_DOCUMENTS_SVG_MAP_H_

#include <string>
#include <string_view>
#include <vector>

#include "report/documents/document_output.h"
#include "report/documents/map_layout.h"
#include "report/documents/report_document.h"

namespace report {

/// How the map's cells are tied to the page around it.
enum class MapLinks {
  kNone,      // a map standing alone
  kSections,  // each counted cell links to "#r<report>-s<section>"
};

/// The map of `report`, the run's report number `reportIndex` (from 0), as
/// one <svg> element (no XML prolog and no style of its own: the page gives
/// it MapStyleRules), added to *out; when `pass` is given, *out is its
/// text, passed on as the map grows. Every counted cell carries data-up,
/// data-down, data-half and data-count, for tools that read the map.
void AppendSvgMap(const DocumentReport& report, std::size_t reportIndex,
                  MapLinks links, std::string* out,
                  DocumentOutput* pass = nullptr);

/// The CSS rules of the map's texts and cells.
std::string_view MapStyleRules();

/// A whole SVG file: the map of every report of the run, one below the other.
class SvgWriter : public DocumentWriter {
 public:
  explicit SvgWriter(DocumentOutput& out) : out_(out) {}
  void WriteReport(const DocumentReport& report) override;
  void End() override;
  bool TakesIndex() const override { return false; }

 private:
  DocumentOutput& out_;
  std::vector<MapPlan> plans_;  // one a report, until the end
};

/// The UTF-8 `text` with &, <, >, " and ' as character references, for XML
/// and HTML, and U+FFFD for each character XML 1.0 forbids (the controls
/// but TAB, LF and CR; U+FFFE and U+FFFF) and each malformed byte, added
/// to *out.
void AppendMarkupEscaped(std::string_view text, std::string* out);

}  // namespace report

#endif  // ORVANT_REPORT_DOCUMENTS_SVG_MAP_H_
