/*
 * Draws a report's section counts as an SVG grid. LayoutOf first sorts the sections into cells by
 * place and finds the grid's extent; AppendMap then writes headings and rows from that finished
 * layout. AppendSvgMap wraps one map for a page that supplies the style, while SvgWriter collects
 * reports and stacks their maps in one styled file when End is called.
 */
#include "report/svg_map.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <tuple>
#include <utility>

#include "platform/cp437.h"
#include "report/labels.h"

namespace report {
namespace {

// Sizes are in SVG units. With the gap added, columns repeat every 154 units and rows every 48.
constexpr int kCellWidth = 150;
constexpr int kCellHeight = 44;
constexpr int kGap = 4;
constexpr int kRowLabelWidth = 170;
constexpr int kHeaderHeight = 40;
constexpr int kHalfGap = 24;
// About the width of a character of the cells' 11-pixel text.
constexpr double kCharacterWidth = 6.0;

// `section` is the zero-based index that the cell's link is made from.
struct Cell {
  int count = 0;
  std::size_t section = 0;
  std::string title;
};

using Place = std::tuple<int, int, bool>;  // up, down, half

// %g writes whole coordinates without a decimal point, so 14.0 becomes "14"; it keeps six
// significant digits.
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// From a light blue for one person to a deep one for the most crowded
// place; the logarithm keeps a place of three people from vanishing beside
// one of three thousand.
std::string Shade(int count, int most) {
  // For 3 people where the largest count is 3000, t is about 0.17; a linear scale would give
  // 0.001.
  const double t =
      most <= 1 ? 1.0
                : std::log1p(count) / std::log1p(static_cast<double>(most));
  const auto mix = [t](int light, int dark) {
    return static_cast<int>(std::lround(light + (dark - light) * t));
  };
  // Room for "#", six hex digits and the terminator. That holds while `count` lies between 0 and
  // `most`, which keeps each colour part within two digits.
  char colour[8];
  std::snprintf(colour, sizeof colour, "#%02x%02x%02x", mix(0xc6, 0x1b),
                mix(0xdb, 0x3f), mix(0xef, 0x7a));
  return colour;
}

// Tells whether a cell needs white text. The ratio must stay the same as in Shade, or the text
// colour no longer suits the fill. With a largest count of 100, cells turn dark from 7 people up.
bool DarkShade(int count, int most) {
  return most <= 1 ||
         std::log1p(count) / std::log1p(static_cast<double>(most)) > 0.45;
}

// A line of text that fits `width`, squeezed when it would not.
std::string Text(double x, double y, std::string_view text, int width,
                 std::string_view attributes) {
  std::string out = "<text x=\"" + Number(x) + "\" y=\"" + Number(y) + "\"";
  if (!attributes.empty()) out += " " + std::string(attributes);
  // Skips UTF-8 continuation bytes, so an accented letter counts as one character.
  const std::size_t characters = static_cast<std::size_t>(std::count_if(
      text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
  // In a cell's 138 units, 23 characters just fit and 24 are squeezed. Shorter text gets no
  // textLength, which would stretch it.
  if (characters * kCharacterWidth > width) {
    out += " textLength=\"" + std::to_string(width) +
           "\" lengthAdjust=\"spacingAndGlyphs\"";
  }
  return out + ">" + MarkupEscaped(text) + "</text>";
}

// The places of a report's map and their extent.
struct Layout {
  std::map<Place, Cell> cells;
  int maxUp = 0;
  int maxDown = 0;
  int maxHalfDown = 0;
  int most = 1;  // the largest count
  int top = 0;   // where the map starts

  // Half columns start at down = 1, hence the down - 1. With maxDown 2 the full columns take 462
  // units, so the first half column starts at 170 + 462 + 24 = 656. The result depends on maxDown,
  // so it is right only once every section has been laid out.
  int ColumnX(int down, bool half) const {
    const int fullWidth = (maxDown + 1) * (kCellWidth + kGap);
    const int halfLeft = kRowLabelWidth + fullWidth + kHalfGap;
    return half ? halfLeft + (down - 1) * (kCellWidth + kGap)
                : kRowLabelWidth + down * (kCellWidth + kGap);
  }
  int RowY(int up) const {
    return top + kHeaderHeight + up * (kCellHeight + kGap);
  }
};

Layout LayoutOf(const DocumentReport& report, int top) {
  Layout layout;
  layout.top = top;
  for (std::size_t s = 0; s < report.sections.size(); ++s) {
    const DocumentSection& section = report.sections[s];
    const SectionPlace& place = section.place;
    // A new place starts with a count of 0. Sections that share a place add up their counts, and
    // the last of them gives the title and the link.
    Cell& cell = layout.cells[{place.up, place.down, place.half}];
    cell.count += static_cast<int>(section.count);
    cell.section = s;
    cell.title = section.title;
    layout.most = std::max(layout.most, cell.count);
    layout.maxUp = std::max(layout.maxUp, place.up);
    int& maxDown = place.half ? layout.maxHalfDown : layout.maxDown;
    maxDown = std::max(maxDown, place.down);
  }
  // Set after the loop so that it replaces whatever a section put at this place. The extents start
  // at 0, so the cell has its row and column even in a report without sections.
  layout.cells[{0, 0, false}] = {1, 0, "Self"};
  return layout;
}

void AppendHeadings(const DocumentReport& report, const Layout& layout,
                    std::string* out) {
  const int top = layout.top;
  *out += Text(0, top + 14, "Relatives of " + report.start.name, 600,
               "class=\"heading\"");
  for (int down = 0; down <= layout.maxDown; ++down) {
    *out += Text(layout.ColumnX(down, false) + 4, top + kHeaderHeight - 8,
                 down == 0 ? "Ancestors" : DescendantTitle(down),
                 kCellWidth - 8, "class=\"column\"");
  }
  for (int down = 1; down <= layout.maxHalfDown; ++down) {
    *out += Text(layout.ColumnX(down, true) + 4, top + kHeaderHeight - 8,
                 "Half: " + DescendantTitle(down), kCellWidth - 8,
                 "class=\"column\"");
  }
}

// The cell of one place, or an empty square where nobody is.
void AppendCell(const Layout& layout, int up, int down, bool half,
                std::size_t reportIndex, MapLinks links, std::string* out) {
  const int x = layout.ColumnX(down, half);
  const int y = layout.RowY(up);
  auto found = layout.cells.find({up, down, half});
  if (found == layout.cells.end()) {
    *out += "<rect class=\"empty\" x=\"" + std::to_string(x) + "\" y=\"" +
            std::to_string(y) + "\" width=\"" + std::to_string(kCellWidth) +
            "\" height=\"" + std::to_string(kCellHeight) + "\"/>";
    return;
  }
  const Cell& cell = found->second;
  const bool self = up == 0 && down == 0;
  std::string group = "<g class=\"cell";
  if (half) group += " half";
  if (self) group += " self";
  group += "\"";
  // The starting individual has no section behind the cell, so it carries no data attributes and,
  // below, no link.
  if (!self) {
    group += " data-up=\"" + std::to_string(up) + "\" data-down=\"" +
             std::to_string(down) + "\" data-half=\"" +
             (half ? "true" : "false") + "\" data-count=\"" +
             std::to_string(cell.count) + "\"";
  }
  group += ">";
  // The target counts from 1: report 0, section 2 becomes "#r1-s3". The page must number its
  // anchors the same way.
  const bool linked = links == MapLinks::kSections && !self;
  if (linked) {
    *out += "<a href=\"#r" + std::to_string(reportIndex + 1) + "-s" +
            std::to_string(cell.section + 1) + "\">";
  }
  *out += group;
  *out += "<title>" + MarkupEscaped(cell.title) + ": " +
          std::to_string(cell.count) + "</title>";
  *out += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
          "\" width=\"" + std::to_string(kCellWidth) + "\" height=\"" +
          std::to_string(kCellHeight) + "\" fill=\"" +
          (self ? std::string("#f2c14e") : Shade(cell.count, layout.most)) +
          "\"/>";
  // Empty for light cells and for Self. The count below needs both classes in one attribute, since
  // an element may not carry `class` twice.
  const std::string ink =
      !self && DarkShade(cell.count, layout.most) ? "class=\"ink\"" : "";
  *out += Text(x + 6, y + 17, cell.title, kCellWidth - 12, ink);
  if (!self) {
    *out += Text(x + 6, y + 35, std::to_string(cell.count), kCellWidth - 12,
                 ink.empty() ? "class=\"count\"" : "class=\"count ink\"");
  }
  *out += "</g>";
  if (linked) *out += "</a>";
}

// The map's body at (0, top), and its height.
int AppendMap(const DocumentReport& report, std::size_t reportIndex,
              MapLinks links, int top, std::string* out) {
  const Layout layout = LayoutOf(report, top);
  AppendHeadings(report, layout, out);
  for (int up = 0; up <= layout.maxUp; ++up) {
    *out += Text(0, layout.RowY(up) + kCellHeight / 2 + 4,
                 up == 0 ? "Self" : AncestorTitle(up), kRowLabelWidth - 8,
                 "class=\"row\"");
    for (int down = 0; down <= layout.maxDown; ++down) {
      AppendCell(layout, up, down, false, reportIndex, links, out);
    }
    // Row 0 holds the starting individual and their own descendants; it gets no half cells, not
    // even empty ones.
    if (up == 0) continue;
    for (int down = 1; down <= layout.maxHalfDown; ++down) {
      AppendCell(layout, up, down, true, reportIndex, links, out);
    }
  }
  // With maxUp 2 this is 40 + 3 * 48 + 4 = 188. End uses it to place the next map.
  return kHeaderHeight + (layout.maxUp + 1) * (kCellHeight + kGap) + kGap;
}

// Repeats the arithmetic of Layout::ColumnX, so the two must change together. With maxDown 2 and
// one half column: 170 + 462 + 24 + 154 = 810. The minimum of 600 is the width allowed for the
// heading.
int MapWidth(const DocumentReport& report) {
  int maxDown = 0;
  int maxHalfDown = 0;
  for (const DocumentSection& section : report.sections) {
    int& most = section.place.half ? maxHalfDown : maxDown;
    most = std::max(most, section.place.down);
  }
  int width = kRowLabelWidth + (maxDown + 1) * (kCellWidth + kGap);
  if (maxHalfDown > 0) width += kHalfGap + maxHalfDown * (kCellWidth + kGap);
  return std::max(width, 600);
}

// The class names must match those written by AppendHeadings and AppendCell.
constexpr std::string_view kStyleRules =
    "text{font:11px sans-serif;fill:#1a1a1a}"
    ".heading{font-size:14px;font-weight:bold}"
    ".column,.row{font-size:11px;fill:#444}"
    ".count{font-weight:bold}"
    "text.ink{fill:#ffffff}"
    "rect.empty{fill:#f4f6f9;stroke:#e3e7ee}"
    ".cell rect{stroke:#ffffff}"
    ".half rect{stroke:#8a5a00;stroke-dasharray:4 2}";

// The viewBox equals the size, so the map is drawn unscaled.
std::string SvgOpening(int width, int height) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
         std::to_string(width) + "\" height=\"" + std::to_string(height) +
         "\" viewBox=\"0 0 " + std::to_string(width) + " " +
         std::to_string(height) + "\" role=\"img\">";
}

}  // namespace

std::string MarkupEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendMarkupEscaped(text, &out);
  return out;
}

void AppendMarkupEscaped(std::string_view text, std::string* out) {
  static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
  // Runs of plain characters go in whole; most names have nothing to
  // escape. A character XML 1.0 has no place for (a control other than
  // TAB, LF and CR, U+FFFE, U+FFFF, or a byte of no well-formed UTF-8
  // sequence) becomes U+FFFD, so the page and the map stay well-formed
  // whatever a name holds.
  std::size_t plain = 0;
  // `plain` is where the text not yet copied begins, `i` where the scan stands. For "A&B" the loop
  // stops at 1, copies "A" and the reference, and sets `plain` to 2; the append after the loop
  // adds "B".
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t at = i;
    std::string_view reference;
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x80) {
      // The loop counts on this call to move `i` forward even when decoding fails; otherwise it
      // would not end.
      const std::optional<char32_t> code_point = platform::DecodeUtf8(text, &i);
      if (code_point && *code_point != 0xFFFE && *code_point != 0xFFFF) {
        // Leaving `plain` alone keeps the whole character in the current run.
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
                  MapLinks links, std::string* out) {
  std::string body;
  // Drawn into its own string first, because the opening tag needs the height.
  const int height = AppendMap(report, reportIndex, links, 0, &body);
  *out += SvgOpening(MapWidth(report), height);
  *out += body;
  *out += "</svg>";
}

void SvgWriter::WriteReport(const DocumentReport& report) {
  // The file's size is known once every report is in, so each report's
  // map waits for the end; it needs the sections and the start's name.
  DocumentReport& kept = reports_.emplace_back();
  // The drawing code reads just these two fields; a map that comes to use another must have it
  // copied here too.
  kept.start.name = report.start.name;
  kept.sections = report.sections;
}

void SvgWriter::End() {
  std::string body;
  int height = 0;
  int width = 600;
  for (std::size_t r = 0; r < reports_.size(); ++r) {
    // `height` is both the total so far and the top of the next map. After a map of 188 units and
    // a gap of 40, the second starts at 228.
    height += AppendMap(reports_[r], r, MapLinks::kNone, height, &body);
    height += kHeaderHeight;
    width = std::max(width, MapWidth(reports_[r]));
  }
  std::string& out = out_.text();
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  // A run without reports still gives a valid picture, 600 by 40.
  out += SvgOpening(width, std::max(height, 40));
  out += "<style>";
  out += kStyleRules;
  out += "</style>";
  out += body;
  out += "</svg>\n";
  out_.Pass();
}

}  // namespace report
