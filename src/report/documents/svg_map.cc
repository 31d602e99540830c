#include "report/documents/svg_map.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/cp437.h"
#include "report/documents/map_layout.h"

namespace report {
namespace {

constexpr int kCellWidth = kMapCellWidth;
constexpr int kCellHeight = kMapCellHeight;
constexpr int kGap = kMapGap;
constexpr int kRowLabelWidth = kMapRowLabelWidth;
constexpr int kHeaderHeight = kMapHeaderHeight;
// About the width of a character of the cells' 11-pixel text.
constexpr double kCharacterWidth = 6.0;

void AppendShade(int count, int most, std::string* out) {
  const MapColour shade = MapShade(count, most);
  char colour[8];
  std::snprintf(colour, sizeof colour, "#%02x%02x%02x", shade.red, shade.green,
                shade.blue);
  out->append(colour, 7);
}

// A line of text that fits `width`, squeezed when it would not.
void AppendText(int x, int y, std::string_view text, int width,
                std::string_view attributes, std::string* out) {
  *out += "<text x=\"";
  AppendNumber(x, out);
  *out += "\" y=\"";
  AppendNumber(y, out);
  *out += '"';
  if (!attributes.empty()) {
    *out += ' ';
    *out += attributes;
  }
  const auto characters = static_cast<std::size_t>(std::count_if(
      text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
  if (static_cast<double>(characters) * kCharacterWidth > width) {
    *out += " textLength=\"";
    AppendNumber(width, out);
    *out += "\" lengthAdjust=\"spacingAndGlyphs\"";
  }
  *out += '>';
  AppendMarkupEscaped(text, out);
  *out += "</text>";
}

void AppendHeadings(const MapGrid& grid, std::string* out) {
  const MapPlan& plan = grid.plan;
  const int top = grid.top;
  AppendText(0, top + 14, "Relatives of " + plan.name, 600, "class=\"heading\"",
             out);
  for (int down = 0; down <= plan.maxDown; ++down) {
    AppendText(grid.ColumnX(down, false) + 4, top + kHeaderHeight - 8,
               MapColumnTitle(down, false), kCellWidth - 8, "class=\"column\"",
               out);
  }
  for (int down = 1; down <= plan.maxHalfDown; ++down) {
    AppendText(grid.ColumnX(down, true) + 4, top + kHeaderHeight - 8,
               MapColumnTitle(down, true), kCellWidth - 8, "class=\"column\"",
               out);
  }
}

// A line whose dashes are a row (`across`) or a column of `cells` cells
// from (x, y): each dash is a cell grown by half of `grow` on every side (a
// negative `grow` shrinks it), and the gaps between dashes are the cells'
// gaps less `grow`.
void AppendDashes(int x, int y, int cells, bool across, int grow,
                  std::string_view kind, std::string* out) {
  const int along = across ? kCellWidth : kCellHeight;
  const int breadth = across ? kCellHeight : kCellWidth;
  const int from = across ? x : y;
  const int to = from + cells * (along + kGap) - kGap;
  // In tenths of a pixel: the cells' edges lie on whole pixels and their
  // lines half a pixel either side.
  const auto tenths = [out](int value) {
    AppendNumber(value / 10, out);
    if (value % 10 != 0) {
      *out += '.';
      AppendNumber(value % 10, out);
    }
  };
  const int start = 10 * from - 5 * grow;
  const int end = 10 * to + 5 * grow;
  const int centre = 10 * (across ? y : x) + 5 * breadth;
  *out += "<line class=\"";
  *out += kind;
  *out += "\" x1=\"";
  tenths(across ? start : centre);
  *out += "\" y1=\"";
  tenths(across ? centre : start);
  *out += "\" x2=\"";
  tenths(across ? end : centre);
  *out += "\" y2=\"";
  tenths(across ? centre : end);
  *out += "\" stroke-width=\"";
  AppendNumber(breadth + grow, out);
  *out += "\" stroke-dasharray=\"";
  AppendNumber(along + grow, out);
  *out += ' ';
  AppendNumber(kGap - grow, out);
  *out += "\"/>";
}

// The empty places of one block of the grid, `rows` by `columns` cells
// from (x, y), of which `filled` hold a cell: light squares with a line
// round each, drawn as one pair of dashed lines per row or per column
// (whichever are fewer) that the cells are drawn over, so that a map of
// many generations costs its rows and columns, never their product. True
// when there were any.
bool AppendEmptyPlaces(int x, int y, int rows, int columns, std::size_t filled,
                       std::string* out) {
  if (rows <= 0 || columns <= 0 ||
      filled >=
          static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns)) {
    return false;
  }
  const bool byRow = rows <= columns;
  const int lines = byRow ? rows : columns;
  const int cells = byRow ? columns : rows;
  // Each empty square's line is a pixel wide, on its edge: a dash a pixel
  // larger than the square in that colour, and one a pixel smaller over it.
  for (const auto& [grow, kind] :
       {std::pair<int, std::string_view>{1, "empty"}, {-1, "empty inside"}}) {
    for (int i = 0; i < lines; ++i) {
      const int lineX = byRow ? x : x + i * (kCellWidth + kGap);
      const int lineY = byRow ? y + i * (kCellHeight + kGap) : y;
      AppendDashes(lineX, lineY, cells, byRow, grow, kind, out);
    }
  }
  return true;
}

// The cell of one place. Over the empty places' lines (`overLines`) it
// first clears its square and the pixel round it, so that its edge shows
// on the page's white as where no lines are.
void AppendCell(const MapPlan& plan, const MapGrid& grid,
                const MapPlan::Cell& cell, bool overLines,
                std::size_t reportIndex, MapLinks links, std::string* out) {
  const int x = grid.ColumnX(cell.down, cell.half);
  const int y = grid.RowY(cell.up);
  if (overLines) {
    *out += "<rect class=\"clear\" x=\"";
    AppendNumber(x - 1, out);
    *out += "\" y=\"";
    AppendNumber(y - 1, out);
    *out += "\" width=\"";
    AppendNumber(kCellWidth + 2, out);
    *out += "\" height=\"";
    AppendNumber(kCellHeight + 2, out);
    *out += "\"/>";
  }
  const bool self = IsSelfCell(cell);
  const std::string_view title = MapCellTitle(plan, cell);
  const bool linked = links == MapLinks::kSections && !self;
  if (linked) {
    *out += "<a href=\"#r";
    AppendNumber(static_cast<long long>(reportIndex + 1), out);
    *out += "-s";
    AppendNumber(static_cast<long long>(cell.section + 1), out);
    *out += "\">";
  }
  *out += "<g class=\"cell";
  if (cell.half) *out += " half";
  if (self) *out += " self";
  *out += '"';
  if (!self) {
    *out += " data-up=\"";
    AppendNumber(cell.up, out);
    *out += "\" data-down=\"";
    AppendNumber(cell.down, out);
    *out += "\" data-half=\"";
    *out += cell.half ? "true" : "false";
    *out += "\" data-count=\"";
    AppendNumber(cell.count, out);
    *out += '"';
  }
  *out += "><title>";
  AppendMarkupEscaped(title, out);
  *out += ": ";
  AppendNumber(self ? 1 : cell.count, out);
  *out += "</title><rect x=\"";
  AppendNumber(x, out);
  *out += "\" y=\"";
  AppendNumber(y, out);
  *out += "\" width=\"";
  AppendNumber(kCellWidth, out);
  *out += "\" height=\"";
  AppendNumber(kCellHeight, out);
  *out += "\" fill=\"";
  if (self) {
    *out += "#f2c14e";
  } else {
    AppendShade(cell.count, plan.most, out);
  }
  *out += "\"/>";
  const std::string_view ink =
      !self && MapDarkShade(cell.count, plan.most) ? "class=\"ink\"" : "";
  AppendText(x + 6, y + 17, title, kCellWidth - 12, ink, out);
  if (!self) {
    std::string count;
    AppendNumber(cell.count, &count);
    AppendText(x + 6, y + 35, count, kCellWidth - 12,
               ink.empty() ? "class=\"count\"" : "class=\"count ink\"", out);
  }
  *out += "</g>";
  if (linked) *out += "</a>";
}

// The map's body at (0, top), passed on to `pass` as it grows when there is
// one; its height.
int AppendMap(const MapPlan& plan, std::size_t reportIndex, MapLinks links,
              int top, std::string* out, DocumentOutput* pass) {
  const MapGrid grid{plan, top};
  AppendHeadings(grid, out);
  std::size_t fullCells = 0;
  std::size_t halfCells = 0;
  for (const MapPlan::Cell& cell : plan.cells) {
    ++(cell.half ? halfCells : fullCells);
  }
  const bool fullLines =
      AppendEmptyPlaces(grid.ColumnX(0, false), grid.RowY(0), plan.maxUp + 1,
                        plan.maxDown + 1, fullCells, out);
  const bool halfLines =
      AppendEmptyPlaces(grid.ColumnX(1, true), grid.RowY(1), plan.maxUp,
                        plan.maxHalfDown, halfCells, out);
  // Row by row, as the cells lie in the plan.
  auto cell = plan.cells.begin();
  for (int up = 0; up <= plan.maxUp; ++up) {
    AppendText(0, grid.RowY(up) + kCellHeight / 2 + 4, MapRowTitle(up),
               kRowLabelWidth - 8, "class=\"row\"", out);
    for (; cell != plan.cells.end() && cell->up == up; ++cell) {
      AppendCell(plan, grid, *cell, cell->half ? halfLines : fullLines,
                 reportIndex, links, out);
      if (pass != nullptr) pass->Pass();
    }
    if (pass != nullptr) pass->Pass();
  }
  return MapHeight(plan);
}

constexpr std::string_view kStyleRules =
    "text{font:11px sans-serif;fill:#1a1a1a}"
    ".heading{font-size:14px;font-weight:bold}"
    ".column,.row{font-size:11px;fill:#444}"
    ".count{font-weight:bold}"
    "text.ink{fill:#ffffff}"
    "line.empty{stroke:#e3e7ee}"
    "line.inside{stroke:#f4f6f9}"
    "rect.clear{fill:#ffffff}"
    ".cell rect{stroke:#ffffff}"
    ".half rect{stroke:#8a5a00;stroke-dasharray:4 2}";

void AppendSvgOpening(int width, int height, std::string* out) {
  *out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"";
  AppendNumber(width, out);
  *out += "\" height=\"";
  AppendNumber(height, out);
  *out += "\" viewBox=\"0 0 ";
  AppendNumber(width, out);
  *out += ' ';
  AppendNumber(height, out);
  *out += "\" role=\"img\">";
}

}  // namespace

void AppendMarkupEscaped(std::string_view text, std::string* out) {
  static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
  // Runs of plain characters go in whole; most names have nothing to
  // escape. A character XML 1.0 has no place for (a control other than
  // TAB, LF and CR, U+FFFE, U+FFFF, or a byte of no well-formed UTF-8
  // sequence) becomes U+FFFD, so the page and the map stay well-formed
  // whatever a name holds.
  std::size_t plain = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t at = i;
    std::string_view reference;
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x80) {
      const std::optional<char32_t> code_point = platform::DecodeUtf8(text, &i);
      if (code_point && *code_point != 0xFFFE && *code_point != 0xFFFF) {
        continue;
      }
      reference = kReplacement;
    } else {
      ++i;
      switch (byte) {
        case '&':
          reference = "&amp;";
          break;
        case '<':
          reference = "&lt;";
          break;
        case '>':
          reference = "&gt;";
          break;
        case '"':
          reference = "&quot;";
          break;
        case '\'':
          reference = "&#39;";
          break;
        case '\t':
        case '\n':
        case '\r':
          continue;
        default:
          if (byte >= 0x20) continue;
          reference = kReplacement;
          break;
      }
    }
    out->append(text.substr(plain, at - plain));
    out->append(reference);
    plain = i;
  }
  out->append(text.substr(plain));
}

std::string_view MapStyleRules() { return kStyleRules; }

void AppendSvgMap(const DocumentReport& report, std::size_t reportIndex,
                  MapLinks links, std::string* out, DocumentOutput* pass) {
  const MapPlan plan = PlanMap(report);
  AppendSvgOpening(MapWidth(plan), MapHeight(plan), out);
  AppendMap(plan, reportIndex, links, 0, out, pass);
  *out += "</svg>";
}

void SvgWriter::WriteReport(const DocumentReport& report) {
  // The file's size is known once every report is in, so each report's
  // map waits for the end as what it needs alone.
  plans_.push_back(PlanMap(report));
}

void SvgWriter::End() {
  int height = 0;
  int width = 600;
  for (const MapPlan& plan : plans_) {
    height += MapHeight(plan) + kHeaderHeight;
    width = std::max(width, MapWidth(plan));
  }
  std::string& out = out_.text();
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  AppendSvgOpening(width, std::max(height, 40), &out);
  out += "<style>";
  out += kStyleRules;
  out += "</style>";
  int top = 0;
  for (std::size_t r = 0; r < plans_.size(); ++r) {
    top += AppendMap(plans_[r], r, MapLinks::kNone, top, &out, &out_);
    top += kHeaderHeight;
    plans_[r] = {};
  }
  out += "</svg>\n";
  out_.Pass();
}

}  // namespace report
