// The chart of how two people are related, as genealogists draw it: the
// common ancestors on top and the two lines of generations going down from
// them to A and to B side by side, one box per person with the name and the
// years, and under it the relationship's words, its place among the
// relationships found and the number of pairs of lines that make it.
//
// The layout is made once from the finder's answer (the lines it gives for
// each relationship, as the text explanation lists them) and drawn by each
// format: the SVG file and the HTML page here, the PDF through Cairo. A
// half relationship leaves the ancestor through two families; each line's
// first link is then marked with the family it goes through (the ancestor's
// spouse in it). A relationship by marriage is drawn as its two
// relationships by blood, A to the relative who married and that relative's
// spouse to B.
#ifndef ORVANT_REPORT_DOCUMENTS_RELATIONSHIP_CHART_H_
#define ORVANT_REPORT_DOCUMENTS_RELATIONSHIP_CHART_H_

#include <cstdint>
#include <string>
#include <vector>

#include "family/family_model.h"
#include "report/kinship/relationship.h"

namespace report {

inline constexpr int kChartBoxWidth = 220;
inline constexpr int kChartBoxHeight = 44;

/// One person's box; its corner at (x, y), kChartBoxWidth by
/// kChartBoxHeight.
struct ChartBox {
  enum class Role { kAncestor, kLineToA, kLineToB };
  int x = 0;
  int y = 0;
  Role role = Role::kAncestor;
  bool end = false;  // A or B themselves
  std::int32_t rin = 0;
  std::string name;   // the documents' display form, UTF-8
  std::string years;  // "1820-1881" or empty
};

/// A line of the chart: a link of descent, or the marriage of a couple.
struct ChartSegment {
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
  bool marriage = false;
};

/// A text of the chart, placed by its baseline; `centred` on x, else
/// starting there.
struct ChartText {
  enum class Style { kWords, kNote, kFamily };
  int x = 0;
  int y = 0;
  Style style = Style::kWords;
  bool centred = true;
  std::string text;  // UTF-8
};

/// One relationship drawn: its size and what is in it, boxes in the order
/// the ancestors, the line to A and the line to B give them.
struct RelationshipChart {
  int width = 0;
  int height = 0;
  bool half = false;
  std::vector<ChartBox> boxes;
  std::vector<ChartSegment> segments;
  std::vector<ChartText> texts;
};

/// The charts of how `b` is related to `a` in `model` by `kinship`: one per
/// relationship the text explanation shows in full (the closest first), by
/// blood or else through an adopted, foster, step or sealing link; or the
/// two of a relationship by marriage (each left out when its relative is
/// the person itself); or none when they are not related.
std::vector<RelationshipChart> LayOutRelationshipCharts(
    const family::FamilyModel& model, std::int32_t a, std::int32_t b,
    const Kinship& kinship);

/// The first sentence of the explanation: "B is the X of A.", UTF-8.
std::string ExplanationHeadline(const family::FamilyModel& model,
                                std::int32_t a, std::int32_t b,
                                const Kinship& kinship);

/// `chart` as one <svg> element, no prolog; `number` (from 1) names it in
/// the page's data-relationship attribute.
void AppendChartSvg(const RelationshipChart& chart, std::size_t number,
                    std::string* out);

/// An SVG file: the headline, then every chart one below the other.
std::string RelationshipChartsSvg(const family::FamilyModel& model,
                                  std::int32_t a, std::int32_t b,
                                  const Kinship& kinship);

/// A page standing alone (its style inside it, nothing fetched): the
/// headline, every chart, and the text explanation whole.
std::string RelationshipChartsHtml(const family::FamilyModel& model,
                                   std::int32_t a, std::int32_t b,
                                   const Kinship& kinship);

}  // namespace report

#endif  // ORVANT_REPORT_DOCUMENTS_RELATIONSHIP_CHART_H_
