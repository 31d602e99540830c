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
//
// Places where nobody is are drawn a row or a column at a time, so a map
// costs the generations it spans and its sections, never their product.
// The map needs only each place's title and count and the starting
// person's name, so the SVG file keeps those of each report (never its
// people or its sections) until the run ends and it knows its size.
#ifndef ORVANT_REPORT_DOCUMENTS_SVG_MAP_H_
#define ORVANT_REPORT_DOCUMENTS_SVG_MAP_H_

#include <string>
#include <string_view>
#include <vector>

#include "report/documents/document_output.h"
#include "report/documents/report_document.h"

namespace report {

/// How the map's cells are tied to the page around it.
enum class MapLinks {
  kNone,      // a map standing alone
  kSections,  // each counted cell links to "#r<report>-s<section>"
};

/// What the map of a report needs of it: its places, each with its count
/// and title, and the starting person's name.
struct SvgMapPlan {
  struct Cell {
    int up = 0;
    int down = 0;
    bool half = false;
    int count = 0;
    std::size_t section = 0;     // the last section of the place, from 0
    std::size_t titleStart = 0;  // the title's place in `titles`
    std::size_t titleSize = 0;
  };
  std::string name;
  /// The starting individual's place first, then row by row (up), in each
  /// row the full places and then the half ones, by their columns (down).
  std::vector<Cell> cells;
  std::string titles;  // the cells' titles, one after another
  int maxUp = 0;
  int maxDown = 0;
  int maxHalfDown = 0;
  int most = 1;  // the largest count
};

/// The plan of `report`'s map: sections of one place make one cell, with
/// the last one's title and link.
SvgMapPlan PlanSvgMap(const DocumentReport& report);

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
  std::vector<SvgMapPlan> plans_;  // one a report, until the end
};

/// The UTF-8 `text` with &, <, >, " and ' as character references, for XML
/// and HTML, and U+FFFD for each character XML 1.0 forbids (the controls
/// but TAB, LF and CR; U+FFFE and U+FFFF) and each malformed byte, added
/// to *out.
void AppendMarkupEscaped(std::string_view text, std::string* out);

}  // namespace report

#endif  // ORVANT_REPORT_DOCUMENTS_SVG_MAP_H_
