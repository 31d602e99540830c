#include "report/documents/map_layout.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "report/walk/document_words.h"

namespace report {

MapPlan PlanMap(const DocumentReport& report) {
  MapPlan plan;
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
    MapPlan::Cell* cell = &plan.cells.back();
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
  std::erase_if(plan.cells, [](const MapPlan::Cell& cell) {
    return cell.up < 0 || cell.down < 0 ||
           (cell.half && (cell.up == 0 || cell.down == 0));
  });
  plan.cells.front() = {};
  return plan;
}

int MapHeight(const MapPlan& plan) {
  return kMapHeaderHeight + (plan.maxUp + 1) * (kMapCellHeight + kMapGap) +
         kMapGap;
}

int MapWidth(const MapPlan& plan) {
  int width =
      kMapRowLabelWidth + (plan.maxDown + 1) * (kMapCellWidth + kMapGap);
  if (plan.maxHalfDown > 0) {
    width += kMapHalfGap + plan.maxHalfDown * (kMapCellWidth + kMapGap);
  }
  return std::max(width, 600);
}

// The rows and columns are named in the documents' words, as the sections
// of those places in a line straight up or down are.
std::string MapColumnTitle(int down, bool half) {
  if (down == 0 && !half) return "Ancestors";
  const std::string title = DocumentSectionTitle({0, down, false});
  return half ? "Half: " + title : title;
}

std::string MapRowTitle(int up) {
  return up == 0 ? "Self" : DocumentSectionTitle({up, 0, false});
}

bool IsSelfCell(const MapPlan::Cell& cell) {
  return cell.up == 0 && cell.down == 0 && !cell.half;
}

std::string_view MapCellTitle(const MapPlan& plan, const MapPlan::Cell& cell) {
  if (IsSelfCell(cell)) return "Self";
  return std::string_view(plan.titles).substr(cell.titleStart, cell.titleSize);
}

MapColour MapShade(int count, int most) {
  const double t =
      most <= 1 ? 1.0
                : std::log1p(count) / std::log1p(static_cast<double>(most));
  const auto mix = [t](int light, int dark) {
    return static_cast<int>(std::lround(light + (dark - light) * t));
  };
  return {mix(0xc6, 0x1b), mix(0xdb, 0x3f), mix(0xef, 0x7a)};
}

bool MapDarkShade(int count, int most) {
  return most <= 1 ||
         std::log1p(count) / std::log1p(static_cast<double>(most)) > 0.45;
}

}  // namespace report
