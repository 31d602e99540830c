#include "report/documents/pdf_report.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp437.h"
#include "report/documents/map_layout.h"
#include "report/documents/relationship_chart.h"
#include "report/kinship/explain_output.h"

namespace report {
namespace {

// Page sizes in points (1/72 inch), and the margin of 15 mm on each side.
constexpr double kA4Width = 595.276;
constexpr double kA4Height = 841.890;
constexpr double kLetterWidth = 612.0;
constexpr double kLetterHeight = 792.0;
constexpr double kMargin = 42.52;
constexpr double kHeadingRoom = 24.0;  // the running heading and its rule
constexpr double kRowHeight = 12.0;    // a line of the explanation in words
// A section's heading stays with at least this many of its rows.
constexpr int kRowsKeptWithHeading = 2;
// One map pixel or chart pixel as points, at most.
constexpr double kPixel = 0.75;

// `text` with each byte of no well-formed UTF-8 sequence and each control
// character as U+FFFD, which Pango takes as text.
std::string ShownText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      if (byte < 0x20 || byte == 0x7F) {
        out += "\xEF\xBF\xBD";
      } else {
        out += static_cast<char>(byte);
      }
      ++i;
      continue;
    }
    const std::size_t at = i;
    if (platform::DecodeUtf8(text, &i)) {
      out.append(text.substr(at, i - at));
    } else {
      out += "\xEF\xBF\xBD";
      if (i == at) ++i;
    }
  }
  return out;
}

cairo_status_t WriteToOutput(void* closure, const unsigned char* data,
                             unsigned int length) {
  auto* out = static_cast<DocumentOutput*>(closure);
  out->text().append(reinterpret_cast<const char*>(data), length);
  out->Pass();
  return CAIRO_STATUS_SUCCESS;
}

// The fonts by use; the map's and the chart's are in their own pixels.
enum class Font {
  kBody,
  kBold,
  kSmall,
  kTitle,
  kMono,
  kMapText,
  kChartName,
  kChartYears,
  kChartWords,
  kChartNote
};

}  // namespace

// The pages of one PDF file as they are drawn: the surface writing into
// the output, the cursor down the page, and the running heading.
class PdfPages {
 public:
  PdfPages(DocumentOutput& out, PaperSize paper,
           const std::optional<platform::CalendarDate>& date,
           const std::string& title)
      : width_(paper == PaperSize::kLetter ? kLetterWidth : kA4Width),
        height_(paper == PaperSize::kLetter ? kLetterHeight : kA4Height) {
    surface_ = cairo_pdf_surface_create_for_stream(WriteToOutput, &out, width_,
                                                   height_);
    cairo_pdf_surface_restrict_to_version(surface_, CAIRO_PDF_VERSION_1_5);
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR,
                                   "orvant");
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE,
                                   ShownText(title).c_str());
    if (date) {
      char stamp[32];
      std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02dT00:00:00Z", date->year,
                    date->month, date->day);
      cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATE_DATE,
                                     stamp);
      cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_MOD_DATE,
                                     stamp);
    }
    cr_ = cairo_create(surface_);
    // A font map of the file's own, not Pango's process-wide one, so that
    // the fonts it found are let go with the file.
    fontMap_ = pango_cairo_font_map_new();
    PangoContext* context =
        pango_font_map_create_context(PANGO_FONT_MAP(fontMap_));
    // Sizes are in points: a point is a unit of the page.
    pango_cairo_context_set_resolution(context, 72);
    pango_cairo_update_context(cr_, context);
    layout_ = pango_layout_new(context);
    g_object_unref(context);
    const char* fonts[] = {"DejaVu Sans 9",       "DejaVu Sans Bold 9",
                           "DejaVu Sans 7.5",     "DejaVu Sans Bold 15",
                           "DejaVu Sans Mono 8",  "DejaVu Sans 11",
                           "DejaVu Sans Bold 12", "DejaVu Sans 10.5",
                           "DejaVu Sans Bold 14", "DejaVu Sans 10.5"};
    static_assert(std::size(fonts) ==
                  static_cast<std::size_t>(Font::kChartNote) + 1);
    for (const char* font : fonts) {
      fonts_.push_back(pango_font_description_from_string(font));
    }
  }
  ~PdfPages() {
    Finish();
    for (PangoFontDescription* font : fonts_) {
      pango_font_description_free(font);
    }
  }
  PdfPages(const PdfPages&) = delete;
  PdfPages& operator=(const PdfPages&) = delete;

  /// Writes the file's end; nothing is drawn after.
  void Finish() {
    if (surface_ == nullptr) return;
    if (page_ == 0) NewPage();
    g_object_unref(layout_);
    if (rowLayout_ != nullptr) g_object_unref(rowLayout_);
    if (indexLayout_ != nullptr) g_object_unref(indexLayout_);
    cairo_destroy(cr_);
    cairo_surface_finish(surface_);
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
    ReleaseFonts();
  }

  void SetHeading(std::string heading) { heading_ = ShownText(heading); }

 private:
  // Lets go of the font map, then of what Cairo and fontconfig keep of the
  // fonts it found (their font faces and configuration, held until told),
  // so that a run leaves nothing behind. The font map may be held a while
  // longer by Pango's thread that reads the fontconfig configuration; the
  // rest is let go only once it is gone (a weak reference tells), since
  // Cairo's caches must be empty then. After five seconds they are kept.
  void ReleaseFonts() {
    GWeakRef map;
    g_weak_ref_init(&map, fontMap_);
    g_object_unref(fontMap_);
    fontMap_ = nullptr;
    bool released = false;
    for (int wait = 0; wait < 5000; ++wait) {
      gpointer held = g_weak_ref_get(&map);
      if (held == nullptr) {
        released = true;
        break;
      }
      g_object_unref(held);
      g_usleep(1000);
    }
    g_weak_ref_clear(&map);
    if (!released) return;
    cairo_debug_reset_static_data();
    FcFini();
  }

 public:
  void NewPage() {
    if (page_ > 0) cairo_show_page(cr_);
    ++page_;
    cairo_set_source_rgb(cr_, 0.33, 0.33, 0.33);
    Text(kMargin, kMargin - 14, heading_, Font::kSmall, ContentWidth() - 60);
    Text(width_ - kMargin, kMargin - 14, "Page " + std::to_string(page_),
         Font::kSmall, 60, /*right=*/true);
    cairo_set_line_width(cr_, 0.5);
    cairo_move_to(cr_, kMargin, kMargin - 2);
    cairo_line_to(cr_, width_ - kMargin, kMargin - 2);
    cairo_stroke(cr_);
    cairo_set_source_rgb(cr_, 0.1, 0.1, 0.1);
    y_ = kMargin + kHeadingRoom - 14;
  }

  /// Starts a new page unless `room` points are left on this one.
  void Keep(double room) {
    if (page_ == 0 || y_ + room > Bottom()) NewPage();
  }

  double ContentWidth() const { return width_ - 2 * kMargin; }
  double Bottom() const { return height_ - kMargin; }
  double Left() const { return kMargin; }
  double y() const { return y_; }
  void Advance(double points) { y_ += points; }
  cairo_t* cr() { return cr_; }

  /// `text` (UTF-8, shown as it is) from (x, y), its top there; right-aligned
  /// to x when `right`; cut with an ellipsis past `width` points when
  /// `cut`, else wrapped. Its height.
  double Text(double x, double y, std::string_view text, Font font,
              double width, bool right = false, bool cut = false) {
    pango_layout_set_font_description(layout_,
                                      fonts_[static_cast<std::size_t>(font)]);
    pango_layout_set_text(layout_, text.data(), static_cast<int>(text.size()));
    pango_layout_set_width(layout_, static_cast<int>(width * PANGO_SCALE));
    pango_layout_set_ellipsize(
        layout_, cut ? PANGO_ELLIPSIZE_END : PANGO_ELLIPSIZE_NONE);
    pango_layout_set_wrap(layout_, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_alignment(layout_,
                               right ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT);
    cairo_move_to(cr_, right ? x - width : x, y);
    pango_cairo_show_layout(cr_, layout_);
    int w = 0;
    int h = 0;
    pango_layout_get_size(layout_, &w, &h);
    return static_cast<double>(h) / PANGO_SCALE;
  }

  /// A listed person's line "\tRIN\tname\tyears" from (x, y): the RIN set
  /// right to 40 points, the name from 48, the years right to the
  /// content's edge, one layout of its own kept for these lines (the
  /// costly part of a PDF of many persons). False, with nothing drawn,
  /// when the line would not fit the page's width.
  bool TableLine(double x, double y, std::string_view text) {
    if (rowLayout_ == nullptr) {
      rowLayout_ = pango_layout_copy(layout_);
      pango_layout_set_font_description(
          rowLayout_, fonts_[static_cast<std::size_t>(Font::kBody)]);
      pango_layout_set_width(rowLayout_, -1);
      pango_layout_set_ellipsize(rowLayout_, PANGO_ELLIPSIZE_NONE);
      pango_layout_set_alignment(rowLayout_, PANGO_ALIGN_LEFT);
      PangoTabArray* tabs =
          pango_tab_array_new(3, /*positions_in_pixels=*/TRUE);
      pango_tab_array_set_tab(tabs, 0, PANGO_TAB_RIGHT, 40);
      pango_tab_array_set_tab(tabs, 1, PANGO_TAB_LEFT, 48);
      pango_tab_array_set_tab(tabs, 2, PANGO_TAB_RIGHT,
                              static_cast<int>(ContentWidth()) - 1);
      pango_layout_set_tabs(rowLayout_, tabs);
      pango_tab_array_free(tabs);
    }
    return ShowLine(rowLayout_, x, y, text, ContentWidth());
  }

  /// An index line from (x, y) in a layout kept for them; false, with
  /// nothing drawn, when it is wider than `width`.
  bool IndexLine(double x, double y, std::string_view text, double width) {
    if (indexLayout_ == nullptr) {
      indexLayout_ = pango_layout_copy(layout_);
      pango_layout_set_font_description(
          indexLayout_, fonts_[static_cast<std::size_t>(Font::kSmall)]);
      pango_layout_set_width(indexLayout_, -1);
      pango_layout_set_ellipsize(indexLayout_, PANGO_ELLIPSIZE_NONE);
      pango_layout_set_alignment(indexLayout_, PANGO_ALIGN_LEFT);
    }
    return ShowLine(indexLayout_, x, y, text, width);
  }

  /// The height of a line of `font`.
  double LineHeight(Font font) {
    double& height = lineHeights_[static_cast<std::size_t>(font)];
    if (height == 0) {
      pango_layout_set_font_description(layout_,
                                        fonts_[static_cast<std::size_t>(font)]);
      pango_layout_set_text(layout_, "Ag", 2);
      pango_layout_set_width(layout_, -1);
      int w = 0;
      int h = 0;
      pango_layout_get_size(layout_, &w, &h);
      height = static_cast<double>(h) / PANGO_SCALE;
    }
    return height;
  }

  /// `text` as one line of `layout` at (x, y) when it is one line no
  /// wider than `width`.
  bool ShowLine(PangoLayout* layout, double x, double y, std::string_view text,
                double width) {
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    PangoRectangle ink;
    PangoRectangle logical;
    pango_layout_get_extents(layout, &ink, &logical);
    if (logical.width > width * PANGO_SCALE ||
        pango_layout_get_line_count(layout) != 1) {
      return false;
    }
    cairo_move_to(cr_, x, y);
    pango_cairo_show_layout(cr_, layout);
    return true;
  }

  /// The same, centred on x.
  void CentredText(double x, double y, std::string_view text, Font font,
                   double width) {
    pango_layout_set_font_description(layout_,
                                      fonts_[static_cast<std::size_t>(font)]);
    pango_layout_set_text(layout_, text.data(), static_cast<int>(text.size()));
    pango_layout_set_width(layout_, static_cast<int>(width * PANGO_SCALE));
    pango_layout_set_ellipsize(layout_, PANGO_ELLIPSIZE_END);
    pango_layout_set_alignment(layout_, PANGO_ALIGN_CENTER);
    cairo_move_to(cr_, x - width / 2, y);
    pango_cairo_show_layout(cr_, layout_);
  }

 private:
  double width_;
  double height_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  PangoFontMap* fontMap_ = nullptr;
  PangoLayout* layout_ = nullptr;
  PangoLayout* rowLayout_ = nullptr;    // TableLine's
  PangoLayout* indexLayout_ = nullptr;  // IndexLine's
  std::vector<PangoFontDescription*> fonts_;
  double lineHeights_[10] = {};
  std::string heading_;
  int page_ = 0;
  double y_ = 0;
};

namespace {

void SetColour(cairo_t* cr, const MapColour& colour) {
  cairo_set_source_rgb(cr, colour.red / 255.0, colour.green / 255.0,
                       colour.blue / 255.0);
}

// A row (`across`) or column of `cells` empty places from (x, y) in the
// map's pixels, as one dashed line: the same drawing as the SVG map's, so
// that a map costs its rows and columns, never their product.
void DashedPlaces(cairo_t* cr, int x, int y, int cells, bool across, int grow) {
  const int along = across ? kMapCellWidth : kMapCellHeight;
  const int breadth = across ? kMapCellHeight : kMapCellWidth;
  const double dashes[] = {static_cast<double>(along + grow),
                           static_cast<double>(kMapGap - grow)};
  cairo_set_dash(cr, dashes, 2, 0);
  cairo_set_line_width(cr, breadth + grow);
  const double from = (across ? x : y) - grow / 2.0;
  const double to =
      (across ? x : y) + cells * (along + kMapGap) - kMapGap + grow / 2.0;
  const double centre = (across ? y : x) + breadth / 2.0;
  if (across) {
    cairo_move_to(cr, from, centre);
    cairo_line_to(cr, to, centre);
  } else {
    cairo_move_to(cr, centre, from);
    cairo_line_to(cr, centre, to);
  }
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
}

void EmptyPlaces(cairo_t* cr, int x, int y, int rows, int columns) {
  if (rows <= 0 || columns <= 0) return;
  const bool byRow = rows <= columns;
  const int lines = byRow ? rows : columns;
  const int cells = byRow ? columns : rows;
  for (const auto& [grow, colour] :
       {std::pair<int, MapColour>{1, {0xe3, 0xe7, 0xee}},
        {-1, {0xf4, 0xf6, 0xf9}}}) {
    SetColour(cr, colour);
    for (int i = 0; i < lines; ++i) {
      DashedPlaces(cr, byRow ? x : x + i * (kMapCellWidth + kMapGap),
                   byRow ? y + i * (kMapCellHeight + kMapGap) : y, cells, byRow,
                   grow);
    }
  }
}

// The map of `plan` at the cursor, scaled to the room left on the page (at
// most kPixel points a pixel).
void DrawMap(PdfPages& pages, const MapPlan& plan) {
  const double width = MapWidth(plan);
  const double height = MapHeight(plan);
  const double room = pages.Bottom() - pages.y();
  const double scale =
      std::min({kPixel, pages.ContentWidth() / width, room / height});
  cairo_t* cr = pages.cr();
  cairo_save(cr);
  cairo_translate(cr, pages.Left(), pages.y());
  cairo_scale(cr, scale, scale);
  const MapGrid grid{plan, 0};
  for (int down = 0; down <= plan.maxDown; ++down) {
    pages.Text(grid.ColumnX(down, false) + 4, kMapHeaderHeight - 20,
               MapColumnTitle(down, false), Font::kMapText, kMapCellWidth - 8,
               false, true);
  }
  for (int down = 1; down <= plan.maxHalfDown; ++down) {
    pages.Text(grid.ColumnX(down, true) + 4, kMapHeaderHeight - 20,
               MapColumnTitle(down, true), Font::kMapText, kMapCellWidth - 8,
               false, true);
  }
  EmptyPlaces(cr, grid.ColumnX(0, false), grid.RowY(0), plan.maxUp + 1,
              plan.maxDown + 1);
  EmptyPlaces(cr, grid.ColumnX(1, true), grid.RowY(1), plan.maxUp,
              plan.maxHalfDown);
  std::string count;
  for (int up = 0; up <= plan.maxUp; ++up) {
    cairo_set_source_rgb(cr, 0.27, 0.27, 0.27);
    pages.Text(0, grid.RowY(up) + kMapCellHeight / 2.0 - 7, MapRowTitle(up),
               Font::kMapText, kMapRowLabelWidth - 8, false, true);
  }
  for (const MapPlan::Cell& cell : plan.cells) {
    const int x = grid.ColumnX(cell.down, cell.half);
    const int y = grid.RowY(cell.up);
    const bool self = IsSelfCell(cell);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, x - 1, y - 1, kMapCellWidth + 2, kMapCellHeight + 2);
    cairo_fill(cr);
    if (self) {
      SetColour(cr, {0xf2, 0xc1, 0x4e});
    } else {
      SetColour(cr, MapShade(cell.count, plan.most));
    }
    cairo_rectangle(cr, x, y, kMapCellWidth, kMapCellHeight);
    cairo_fill(cr);
    if (cell.half) {
      const double dash[] = {4, 2};
      cairo_set_dash(cr, dash, 2, 0);
      cairo_set_line_width(cr, 1);
      SetColour(cr, {0x8a, 0x5a, 0x00});
      cairo_rectangle(cr, x + 0.5, y + 0.5, kMapCellWidth - 1,
                      kMapCellHeight - 1);
      cairo_stroke(cr);
      cairo_set_dash(cr, nullptr, 0, 0);
    }
    const bool ink = !self && MapDarkShade(cell.count, plan.most);
    if (ink) {
      cairo_set_source_rgb(cr, 1, 1, 1);
    } else {
      cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    }
    pages.Text(x + 6, y + 5, MapCellTitle(plan, cell), Font::kMapText,
               kMapCellWidth - 12, false, true);
    if (!self) {
      count.clear();
      AppendNumber(cell.count, &count);
      pages.Text(x + 6, y + 23, count, Font::kMapText, kMapCellWidth - 12,
                 false, true);
    }
  }
  cairo_restore(cr);
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
  pages.Advance(height * scale + 12);
}

// A section's people, a line each: RIN, name and years, set by the tabs
// of one layout.
void DrawSection(PdfPages& pages, const DocumentReport& report,
                 const DocumentSection& section, DocumentPerson* person) {
  const double line = pages.LineHeight(Font::kBody);
  const std::size_t kept =
      std::min<std::size_t>(section.count, kRowsKeptWithHeading);
  pages.Keep(22 + static_cast<double>(kept) * line);
  pages.Advance(6);
  std::string heading =
      ShownText(section.title) + " (" + std::to_string(section.count) + ")";
  pages.Advance(pages.Text(pages.Left(), pages.y(), heading, Font::kBold,
                           pages.ContentWidth()) +
                4);
  std::string row;
  std::string name;
  for (std::size_t i = section.first; i < section.first + section.count; ++i) {
    ReadListed(report, i, person, PersonFields::kShown);
    pages.Keep(line);
    name = ShownText(person->name);
    row = "\t";
    AppendNumber(person->rin, &row);
    row += '\t';
    row += name;
    row += '\t';
    row += person->years;
    if (pages.TableLine(pages.Left(), pages.y(), row)) {
      pages.Advance(line);
      continue;
    }
    // A name too long for its line wraps in its own column.
    const double y = pages.y();
    row.erase(row.find('\t', 1));
    pages.Text(pages.Left() + 40, y, std::string_view(row).substr(1),
               Font::kBody, 40, /*right=*/true);
    const double height = pages.Text(pages.Left() + 48, y, name, Font::kBody,
                                     pages.ContentWidth() - 48 - 76);
    pages.Text(pages.Left() + pages.ContentWidth(), y, person->years,
               Font::kBody, 70, /*right=*/true);
    pages.Advance(std::max(line, height));
  }
  pages.Advance(2);
}

// The index of names in two columns, from the top of a new page.
void DrawIndex(PdfPages& pages, const DocumentReport& report) {
  if (report.index.empty()) return;
  pages.NewPage();
  pages.Advance(pages.Text(pages.Left(), pages.y(), "Index of names",
                           Font::kBold, pages.ContentWidth()) +
                6);
  const double columnWidth = (pages.ContentWidth() - 16) / 2;
  const double line = pages.LineHeight(Font::kSmall);
  const double top = pages.y();
  int column = 0;
  double y = top;
  std::string entry;
  for (const DocumentIndexEntry& index : report.index) {
    if (y + line > pages.Bottom()) {
      if (column == 0) {
        column = 1;
      } else {
        column = 0;
        pages.NewPage();
      }
      y = column == 1 ? top : pages.y();
    }
    entry.clear();
    AppendInUtf8(*report.model, index.text, &entry);
    const std::string shown = ShownText(entry);
    const double x = pages.Left() + column * (columnWidth + 16);
    y += pages.IndexLine(x, y, shown, columnWidth)
             ? line
             : pages.Text(x, y, shown, Font::kSmall, columnWidth);
  }
}

void DrawChart(PdfPages& pages, const RelationshipChart& chart) {
  const double scale = std::min(kPixel, pages.ContentWidth() / chart.width);
  pages.Keep(chart.height * scale);
  cairo_t* cr = pages.cr();
  cairo_save(cr);
  cairo_translate(
      cr, pages.Left() + (pages.ContentWidth() - chart.width * scale) / 2,
      pages.y());
  cairo_scale(cr, scale, scale);
  cairo_set_source_rgb(cr, 0.33, 0.33, 0.33);
  for (const ChartSegment& segment : chart.segments) {
    cairo_set_line_width(cr, segment.marriage ? 1 : 1.5);
    cairo_move_to(cr, segment.x1, segment.y1);
    cairo_line_to(cr, segment.x2, segment.y2);
    cairo_stroke(cr);
  }
  for (const ChartBox& box : chart.boxes) {
    const MapColour fill = box.end ? MapColour{0xf2, 0xc1, 0x4e}
                           : box.role == ChartBox::Role::kAncestor
                               ? MapColour{0xc6, 0xdb, 0xef}
                               : MapColour{0xee, 0xf3, 0xfa};
    SetColour(cr, fill);
    cairo_rectangle(cr, box.x, box.y, kChartBoxWidth, kChartBoxHeight);
    cairo_fill_preserve(cr);
    SetColour(cr, box.end ? MapColour{0x8a, 0x5a, 0x00}
                          : MapColour{0x1b, 0x3f, 0x7a});
    cairo_set_line_width(cr, 1);
    if (chart.half && box.role == ChartBox::Role::kAncestor) {
      const double dash[] = {4, 2};
      cairo_set_dash(cr, dash, 2, 0);
    }
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    const double centre = box.x + kChartBoxWidth / 2.0;
    pages.CentredText(centre, box.y + 5, ShownText(box.name), Font::kChartName,
                      kChartBoxWidth - 12);
    if (!box.years.empty()) {
      pages.CentredText(centre, box.y + 23, box.years, Font::kChartYears,
                        kChartBoxWidth - 12);
    }
  }
  for (const ChartText& text : chart.texts) {
    const Font font =
        text.style == ChartText::Style::kWords ? Font::kBold : Font::kSmall;
    const double top = text.y - (font == Font::kBold ? 12 : 10);
    if (text.style == ChartText::Style::kFamily) {
      SetColour(cr, {0x8a, 0x5a, 0x00});
    } else {
      cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    }
    if (text.centred) {
      pages.CentredText(text.x, top, ShownText(text.text), font,
                        chart.width - 24);
    } else {
      pages.Text(text.x, top, ShownText(text.text), font,
                 chart.width - 12 - text.x, false, true);
    }
  }
  cairo_restore(cr);
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
  pages.Advance(chart.height * scale + 10);
}

}  // namespace

PaperSize PaperForMillimetres(int width, int height) {
  return std::abs(width - 216) <= 2 && std::abs(height - 279) <= 2
             ? PaperSize::kLetter
             : PaperSize::kA4;
}

PdfWriter::PdfWriter(const DocumentSource& source, DocumentOutput& out,
                     PaperSize paper)
    : pages_(std::make_unique<PdfPages>(out, paper, source.date, "Relatives")),
      out_(out) {
  date_ = HeadingDateText(source.date);
}

PdfWriter::~PdfWriter() = default;

void PdfWriter::WriteReport(const DocumentReport& report) {
  ++reports_;
  PdfPages& pages = *pages_;
  pages.SetHeading("Relatives of " + report.start.name);
  pages.NewPage();
  pages.Advance(pages.Text(pages.Left(), pages.y(),
                           ShownText("Relatives of " + report.start.name),
                           Font::kTitle, pages.ContentWidth()) +
                2);
  std::string meta = "RIN " + std::to_string(report.start.rin);
  if (!report.start.xref.empty()) meta += " (" + report.start.xref + ")";
  if (!report.start.years.empty()) meta += " \xC2\xB7 " + report.start.years;
  meta += " \xC2\xB7 " + date_;
  cairo_set_source_rgb(pages.cr(), 0.33, 0.33, 0.33);
  pages.Advance(pages.Text(pages.Left(), pages.y(), ShownText(meta),
                           Font::kBody, pages.ContentWidth()) +
                8);
  cairo_set_source_rgb(pages.cr(), 0.1, 0.1, 0.1);
  if (!report.complete) {
    pages.Advance(pages.Text(pages.Left(), pages.y(),
                             "This report was cut short.", Font::kBold,
                             pages.ContentWidth()) +
                  6);
  }
  DrawMap(pages, PlanMap(report));
  DocumentPerson person;
  for (const DocumentSection& section : report.sections) {
    DrawSection(pages, report, section, &person);
    out_.Pass();
  }
  DrawIndex(pages, report);
}

void PdfWriter::End() {
  if (reports_ == 0) {
    pages_->NewPage();
    pages_->Text(pages_->Left(), pages_->y(), "No report could be written.",
                 Font::kBody, pages_->ContentWidth());
  }
  pages_->Finish();
}

platform::Status WriteExplanationPdf(
    const family::FamilyModel& model, std::int32_t a, std::int32_t b,
    const Kinship& kinship, PaperSize paper,
    const std::optional<platform::CalendarDate>& date, ByteWriter& out) {
  DocumentOutput output(out);
  {
    DocumentPerson person;
    ReadPerson(model, b, "", &person, PersonFields::kShown);
    std::string title = "How " + person.name + " is related to ";
    ReadPerson(model, a, "", &person, PersonFields::kShown);
    title += person.name;
    PdfPages pages(output, paper, date, title);
    pages.SetHeading(title);
    pages.NewPage();
    pages.Advance(pages.Text(pages.Left(), pages.y(), ShownText(title),
                             Font::kTitle, pages.ContentWidth()) +
                  4);
    pages.Advance(
        pages.Text(pages.Left(), pages.y(),
                   ShownText(ExplanationHeadline(model, a, b, kinship)),
                   Font::kBody, pages.ContentWidth()) +
        10);
    for (const RelationshipChart& chart :
         LayOutRelationshipCharts(model, a, b, kinship)) {
      DrawChart(pages, chart);
    }
    pages.Keep(40);
    pages.Advance(pages.Text(pages.Left(), pages.y(), "In words", Font::kBold,
                             pages.ContentWidth()) +
                  4);
    const std::string words = ExplainText(model, a, b, kinship);
    std::size_t start = 0;
    while (start < words.size()) {
      std::size_t end = words.find('\n', start);
      if (end == std::string::npos) end = words.size();
      const std::string line =
          ShownText(std::string_view(words).substr(start, end - start));
      pages.Keep(kRowHeight);
      pages.Advance(std::max(kRowHeight - 1.5,
                             pages.Text(pages.Left(), pages.y(), line,
                                        Font::kMono, pages.ContentWidth())));
      start = end + 1;
    }
  }
  return output.Close();
}

}  // namespace report
