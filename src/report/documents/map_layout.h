// Where the map of a report's relatives puts its places, the layout the SVG
// map and the PDF's first page both draw: the canon of kinship filled with
// the report's counts.
//
// One row per generation up from the starting individual (Self, Parents,
// Grandparents ...) and one column per generation down from that row's
// ancestors (the ancestors themselves, their children, grandchildren ...),
// so the cell (up, down) holds the people the section of that place lists:
// siblings at (1, 1), first cousins at (2, 2), first cousins once removed at
// (2, 3). Each cell shows its section's title and count, shaded by the
// count on a logarithmic scale; places with nobody are left light. Half
// sections get a second block of columns of their own to the right, marked
// Half. Cells keep one size however deep the report goes.
//
// The plan keeps only each place's title and count and the starting
// person's name (never the report's people or its sections), so a writer
// that must wait for the end of the run to know its size keeps plans alone.
#ifndef ORVANT_REPORT_DOCUMENTS_MAP_LAYOUT_H_
#define ORVANT_REPORT_DOCUMENTS_MAP_LAYOUT_H_

#include <cstddef>
#include <string>
#include <vector>

#include "report/documents/report_document.h"

namespace report {

inline constexpr int kMapCellWidth = 150;
inline constexpr int kMapCellHeight = 44;
inline constexpr int kMapGap = 4;
inline constexpr int kMapRowLabelWidth = 170;
inline constexpr int kMapHeaderHeight = 40;
inline constexpr int kMapHalfGap = 24;

/// What the map of a report needs of it: its places, each with its count
/// and title, and the starting person's name.
struct MapPlan {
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
MapPlan PlanMap(const DocumentReport& report);

/// Where the map of `plan` puts its columns and rows, the map's top at
/// `top`, in the map's pixels.
struct MapGrid {
  const MapPlan& plan;
  int top = 0;

  int ColumnX(int down, bool half) const {
    const int fullWidth = (plan.maxDown + 1) * (kMapCellWidth + kMapGap);
    const int halfLeft = kMapRowLabelWidth + fullWidth + kMapHalfGap;
    return half ? halfLeft + (down - 1) * (kMapCellWidth + kMapGap)
                : kMapRowLabelWidth + down * (kMapCellWidth + kMapGap);
  }
  int RowY(int up) const {
    return top + kMapHeaderHeight + up * (kMapCellHeight + kMapGap);
  }
};

int MapWidth(const MapPlan& plan);
int MapHeight(const MapPlan& plan);

/// The heading over the map's column `down` (of the half block when
/// `half`), and the label of row `up`.
std::string MapColumnTitle(int down, bool half);
std::string MapRowTitle(int up);

/// A cell's title: "Self" for the starting individual's own.
std::string_view MapCellTitle(const MapPlan& plan, const MapPlan::Cell& cell);
bool IsSelfCell(const MapPlan::Cell& cell);

struct MapColour {
  int red = 0;
  int green = 0;
  int blue = 0;
};

/// From a light blue for one person to a deep one for the most crowded
/// place; the logarithm keeps a place of three people from vanishing beside
/// one of three thousand.
MapColour MapShade(int count, int most);
/// True when the shade is dark enough for white text.
bool MapDarkShade(int count, int most);

}  // namespace report

#endif  // ORVANT_REPORT_DOCUMENTS_MAP_LAYOUT_H_
