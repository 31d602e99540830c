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
#include "report/walk/labels.h"

namespace report {
namespace {

constexpr int kCellWidth = 150;
constexpr int kCellHeight = 44;
constexpr int kGap = 4;
constexpr int kRowLabelWidth = 170;
constexpr int kHeaderHeight = 40;
constexpr int kHalfGap = 24;
// About the width of a character of the cells' 11-pixel text.
constexpr double kCharacterWidth = 6.0;

// From a light blue for one person to a deep one for the most crowded
// place; the logarithm keeps a place of three people from vanishing beside
// one of three thousand.
void AppendShade(int count, int most, std::string* out) {
  const double t =
      most <= 1 ? 1.0
                : std::log1p(count) / std::log1p(static_cast<double>(most));
  const auto mix = [t](int light, int dark) {
    return static_cast<int>(std::lround(light + (dark - light) * t));
  };
  char colour[8];
  std::snprintf(colour, sizeof colour, "#%02x%02x%02x", mix(0xc6, 0x1b),
                mix(0xdb, 0x3f), mix(0xef, 0x7a));
  out->append(colour, 7);
}

bool DarkShade(int count, int most) {
  return most <= 1 ||
         std::log1p(count) / std::log1p(static_cast<double>(most)) > 0.45;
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

// Where the map of `plan` puts its columns and rows, the map starting at
// `top`.
struct Grid {
  const SvgMapPlan& plan;
  int top = 0;

  int ColumnX(int down, bool half) const {
    const int fullWidth = (plan.maxDown + 1) * (kCellWidth + kGap);
    const int halfLeft = kRowLabelWidth + fullWidth + kHalfGap;
    return half ? halfLeft + (down - 1) * (kCellWidth + kGap)
                : kRowLabelWidth + down * (kCellWidth + kGap);
  }
  int RowY(int up) const {
    return top + kHeaderHeight + up * (kCellHeight + kGap);
  }
};

void AppendHeadings(const Grid& grid, std::string* out) {
  const SvgMapPlan& plan = grid.plan;
  const int top = grid.top;
  AppendText(0, top + 14, "Relatives of " + plan.name, 600, "class=\"heading\"",
             out);
  for (int down = 0; down <= plan.maxDown; ++down) {
    AppendText(grid.ColumnX(down, false) + 4, top + kHeaderHeight - 8,
               down == 0 ? "Ancestors" : DescendantTitle(down), kCellWidth - 8,
               "class=\"column\"", out);
  }
  for (int down = 1; down <= plan.maxHalfDown; ++down) {
    AppendText(grid.ColumnX(down, true) + 4, top + kHeaderHeight - 8,
               "Half: " + DescendantTitle(down), kCellWidth - 8,
               "class=\"column\"", out);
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
void AppendCell(const SvgMapPlan& plan, const Grid& grid,
                const SvgMapPlan::Cell& cell, bool overLines,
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
  const bool self = cell.up == 0 && cell.down == 0 && !cell.half;
  const std::string_view title =
      self ? std::string_view("Self")
           : std::string_view(plan.titles)
                 .substr(cell.titleStart, cell.titleSize);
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
      !self && DarkShade(cell.count, plan.most) ? "class=\"ink\"" : "";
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

int MapHeight(const SvgMapPlan& plan) {
  return kHeaderHeight + (plan.maxUp + 1) * (kCellHeight + kGap) + kGap;
}

// The map's body at (0, top), passed on to `pass` as it grows when there is
// one; its height.
int AppendMap(const SvgMapPlan& plan, std::size_t reportIndex, MapLinks links,
              int top, std::string* out, DocumentOutput* pass) {
  const Grid grid{plan, top};
  AppendHeadings(grid, out);
  std::size_t fullCells = 0;
  std::size_t halfCells = 0;
  for (const SvgMapPlan::Cell& cell : plan.cells) {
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
    AppendText(0, grid.RowY(up) + kCellHeight / 2 + 4,
               up == 0 ? "Self" : AncestorTitle(up), kRowLabelWidth - 8,
               "class=\"row\"", out);
    for (; cell != plan.cells.end() && cell->up == up; ++cell) {
      AppendCell(plan, grid, *cell, cell->half ? halfLines : fullLines,
                 reportIndex, links, out);
      if (pass != nullptr) pass->Pass();
    }
    if (pass != nullptr) pass->Pass();
  }
  return MapHeight(plan);
}

int MapWidth(const SvgMapPlan& plan) {
  int width = kRowLabelWidth + (plan.maxDown + 1) * (kCellWidth + kGap);
  if (plan.maxHalfDown > 0) {
    width += kHalfGap + plan.maxHalfDown * (kCellWidth + kGap);
  }
  return std::max(width, 600);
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

SvgMapPlan PlanSvgMap(const DocumentReport& report) {
  SvgMapPlan plan;
  plan.name = report.start.name;
  std::vector<std::size_t> order(report.sections.size());
  for (std::size_t s = 0; s < order.size(); ++s) order[s] = s;
  // Row by row; in a row the full places, then the half ones, each from
  // the ancestors' column out.
  const auto place = [&report](std::size_t s) {
    const SectionPlace& at = report.sections[s].place;
    return std::tuple(at.up, at.half, at.down);
  };
  std::stable_sort(
      order.begin(), order.end(),
      [&place](std::size_t a, std::size_t b) { return place(a) < place(b); });
  std::size_t titles = 0;
  for (const DocumentSection& section : report.sections) {
    titles += section.title.size();
  }
  plan.titles.reserve(titles);
  plan.cells.reserve(report.sections.size() + 1);
  plan.cells.push_back({});  // the starting individual at (0, 0)
  for (std::size_t s : order) {
    const DocumentSection& section = report.sections[s];
    const SectionPlace& at = section.place;
    plan.maxUp = std::max(plan.maxUp, at.up);
    int& maxDown = at.half ? plan.maxHalfDown : plan.maxDown;
    maxDown = std::max(maxDown, at.down);
    SvgMapPlan::Cell* cell = &plan.cells.back();
    if (cell->up != at.up || cell->down != at.down || cell->half != at.half) {
      cell = &plan.cells.emplace_back();
      cell->up = at.up;
      cell->down = at.down;
      cell->half = at.half;
    } else {
      plan.titles.resize(cell->titleStart);
    }
    cell->count += static_cast<int>(section.count);
    cell->section = s;
    cell->titleStart = plan.titles.size();
    cell->titleSize = section.title.size();
    plan.titles += section.title;
    plan.most = std::max(plan.most, cell->count);
  }
  // A place of no row or column of the map (a half one of the starting
  // individual's own row or column) is left out, as is anything told of the
  // starting individual's own place.
  std::erase_if(plan.cells, [](const SvgMapPlan::Cell& cell) {
    return cell.up < 0 || cell.down < 0 ||
           (cell.half && (cell.up == 0 || cell.down == 0));
  });
  plan.cells.front() = {};
  return plan;
}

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
  const SvgMapPlan plan = PlanSvgMap(report);
  AppendSvgOpening(MapWidth(plan), MapHeight(plan), out);
  AppendMap(plan, reportIndex, links, 0, out, pass);
  *out += "</svg>";
}

void SvgWriter::WriteReport(const DocumentReport& report) {
  // The file's size is known once every report is in, so each report's
  // map waits for the end as what it needs alone.
  plans_.push_back(PlanSvgMap(report));
}

void SvgWriter::End() {
  int height = 0;
  int width = 600;
  for (const SvgMapPlan& plan : plans_) {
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
