/*
 * Lays out how two people are related as charts of boxes and links, and writes them as an SVG
 * picture or an HTML page. Each relationship goes through LayOut, which fixes the places of boxes,
 * links and notes in whole pixels; AppendChartSvg then draws that chart without going back to the
 * model. LayOutRelationshipCharts picks which relationships get a chart, and both the picture and
 * the page start from its list. The drawn charts carry class names but no styles, so whoever
 * embeds one must also write kChartStyle.
 */
#include "report/documents/relationship_chart.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "report/documents/document_output.h"
#include "report/documents/report_document.h"
#include "report/documents/svg_map.h"
#include "report/kinship/explain_output.h"

namespace report {
namespace {

constexpr int kMargin = 12;
constexpr int kColumnGap = 48;
constexpr int kRowGap = 34;
// Two margins, two boxes and the gap between them. A chart with a single column keeps this width
// too, so charts stacked in one picture line up.
constexpr int kChartWidth = 2 * kMargin + 2 * kChartBoxWidth + kColumnGap;
// About the width of a character of the boxes' 12-pixel bold text and of
// the 14-pixel words, for squeezing a text that would not fit.
constexpr double kNameCharacterWidth = 7.2;
constexpr double kWordsCharacterWidth = 8.4;
// Used for the years and notes at 11 pixels and for the family marks at 10. These widths go with
// the font sizes in kChartStyle: a larger font there needs a larger width here, or long texts run
// out of their boxes.
constexpr double kNoteCharacterWidth = 6.2;

// Drops the first three characters of a longer code, so "ABCDE" becomes "DE". A code of three
// characters or fewer stays whole, which keeps the brackets in the words from being empty.
std::string ShortCode(const std::string& code) {
  return code.size() > 3 ? code.substr(3) : code;
}

// `person` is only working space, lent by the caller so that one record serves a whole chart. Its
// texts are copied into the box, because the next read replaces them. For RIN 0 it is not touched.
ChartBox Box(const family::FamilyModel& model, std::int32_t rin,
             ChartBox::Role role, int x, int y, DocumentPerson* person) {
  ChartBox box;
  box.x = x;
  box.y = y;
  box.role = role;
  if (rin == 0) {
    // Siblings of a family that records no parents: the family stands on
    // top, and no person is drawn for it.
    box.name = "Parents not recorded";
    return box;
  }
  ReadPerson(model, rin, "", person, PersonFields::kShown);
  box.rin = rin;
  box.name = person->name;
  box.years = person->years;
  return box;
}

// The family a line leaves the ancestor through, as a mark on its first
// link: "with " and the ancestor's partner in it, or the family's number
// when it names no other partner. Empty when none of the first person's
// parents' families names the ancestor.
std::string FamilyMark(const family::FamilyModel& model, std::int32_t ancestor,
                       std::int32_t child, DocumentPerson* person) {
  std::int32_t family = 0;
  model.ForEachParentLink(child, [&](const family::ParentLink& link) {
    // The number is checked against the file's range before the family is looked up, since a
    // record may name a family that does not exist. The first family that has the ancestor as a
    // partner wins and later ones are passed over.
    if (family == 0 && link.family >= 1 &&
        link.family <= model.marriageCount() &&
        model.SlotOf(ancestor, link.family)) {
      family = link.family;
    }
  });
  if (family == 0) return {};
  std::int32_t spouse = 0;
  model.ForEachPartner(family, [&](const family::Partner& partner) {
    // A partner who is not recorded, or whose number is past the last person, is not taken, so
    // ReadPerson below gets only a RIN within range.
    if (spouse == 0 && partner.rin != ancestor && partner.rin >= 1 &&
        partner.rin <= model.individualCount()) {
      spouse = partner.rin;
    }
  });
  // For an ancestor who is the only partner in family 12 the mark is "family 12", which still
  // tells two families of the same person apart.
  if (spouse == 0) return "family " + std::to_string(family);
  ReadPerson(model, spouse, "", person, PersonFields::kShown);
  return "with " + person->name;
}

// The kind of the link of `child` to `parent` when it is not of birth
// ("adopted", "foster", "sealing", "step"); empty for a link of birth or
// of no stated kind, and when none of the child's parents' families names
// the parent.
std::string_view LinkMark(const family::FamilyModel& model, std::int32_t parent,
                          std::int32_t child) {
  std::optional<family::LinkKind> kind;
  model.ForEachParentLink(child, [&](const family::ParentLink& link) {
    // Once a kind is found the rest are skipped, so the first family naming the parent decides,
    // the same choice as in FamilyMark. When both marks are written for one link they therefore
    // speak of the same family.
    if (kind || link.family < 1 || link.family > model.marriageCount()) return;
    if (const auto slot = model.SlotOf(parent, link.family)) {
      // A link states its kind for the father and the mother separately, and the parent's place in
      // the family tells which one to read. A child may be the father's by birth and adopted by
      // the mother.
      kind = *slot == family::Slot::kHusband ? link.kinds.father()
                                             : link.kinds.mother();
    }
  });
  if (!kind || family::IsBlood(*kind)) return {};
  switch (*kind) {
    case family::LinkKind::kAdopted:
      return "adopted";
    case family::LinkKind::kFoster:
      return "foster";
    case family::LinkKind::kSealing:
      return "sealing";
    case family::LinkKind::kStep:
      return "step";
    case family::LinkKind::kUnknown:
    case family::LinkKind::kBirth:
      break;
  }
  return {};
}

// Places one relationship from the top down: the ancestors, the line to `a`, the line to `b`, then
// the words and the note. Each line is expected to start with the ancestor, who is drawn once in
// the top row, so the lines are walked from their second entry. The order of the boxes is part of
// the result, since the drawing follows it.
RelationshipChart LayOut(const family::FamilyModel& model, std::int32_t a,
                         std::int32_t b, const BloodRelationship& relationship,
                         std::string note) {
  RelationshipChart chart;
  chart.width = kChartWidth;
  chart.half = relationship.half;
  DocumentPerson person;
  const int leftX = kMargin;
  const int rightX = kMargin + kChartBoxWidth + kColumnGap;
  const int centreX = kChartWidth / 2;
  const int singleX = centreX - kChartBoxWidth / 2;
  const int top = kMargin;
  // For one and the same person the box on top is that person, whatever ancestor the relationship
  // carries.
  const std::int32_t ancestor = a == b ? a : relationship.ancestor;

  // The ancestors' row, and where the lines leave it.
  int fromY = top + kChartBoxHeight;
  if (relationship.ancestorSpouse != 0) {
    chart.boxes.push_back(
        Box(model, ancestor, ChartBox::Role::kAncestor, leftX, top, &person));
    chart.boxes.push_back(Box(model, relationship.ancestorSpouse,
                              ChartBox::Role::kAncestor, rightX, top, &person));
    const int middle = top + kChartBoxHeight / 2;
    // A marriage is two parallel lines, two pixels above and two below the middle of the boxes.
    for (int offset : {-2, 2}) {
      chart.segments.push_back({leftX + kChartBoxWidth, middle + offset, rightX,
                                middle + offset, /*marriage=*/true});
    }
    // The link to the children starts at the lower marriage line. The middle of the chart is also
    // the middle of the gap, so it runs down between the two boxes and crosses neither.
    fromY = middle + 2;
  } else {
    chart.boxes.push_back(
        Box(model, ancestor, ChartBox::Role::kAncestor, singleX, top, &person));
  }
  // In a direct line the ancestor is one of the two people asked about, and must be marked as an
  // end here because no line below ends with them.
  chart.boxes.front().end = ancestor == a || ancestor == b;
  if (relationship.ancestorSpouse != 0) {
    // Index 1 is the partner, since so far only the two boxes of the couple have been added.
    chart.boxes[1].end =
        relationship.ancestorSpouse == a || relationship.ancestorSpouse == b;
  }

  // The two lines below it, side by side; one alone goes under the middle.
  const std::vector<std::int32_t>* lines[2] = {&relationship.lineToA,
                                               &relationship.lineToB};
  // A line of one entry holds just the ancestor and needs no column. Two columns are used only
  // when both lines go below the top row.
  const bool both =
      relationship.lineToA.size() > 1 && relationship.lineToB.size() > 1;
  const int firstRowY = top + kChartBoxHeight + kRowGap;
  // The fork lies halfway down the gap, 17 pixels above the first row, so both lines turn at the
  // same height.
  const int forkY = firstRowY - kRowGap / 2;
  std::size_t rows = 0;
  for (int side = 0; side < 2; ++side) {
    const std::vector<std::int32_t>& line = *lines[side];
    if (line.size() <= 1) continue;
    // The longer line sets how far down the words go. With lines of 4 and 2 entries there are 3
    // rows, and the shorter column just ends early.
    rows = std::max(rows, line.size() - 1);
    const int x = both ? (side == 0 ? leftX : rightX) : singleX;
    const int lineCentre = x + kChartBoxWidth / 2;
    const ChartBox::Role role =
        side == 0 ? ChartBox::Role::kLineToA : ChartBox::Role::kLineToB;
    // The link from the ancestors: down to the fork, across, and down.
    chart.segments.push_back({centreX, fromY, centreX, forkY});
    // A single line is already under the middle and needs no piece across.
    if (lineCentre != centreX) {
      chart.segments.push_back({centreX, forkY, lineCentre, forkY});
    }
    chart.segments.push_back({lineCentre, forkY, lineCentre, firstRowY});
    for (std::size_t i = 1; i < line.size(); ++i) {
      const int y =
          firstRowY + static_cast<int>(i - 1) * (kChartBoxHeight + kRowGap);
      if (i > 1) {
        // Runs from the foot of the box above to the top of this one, the height of the gap. The
        // first box has its link from the fork instead.
        chart.segments.push_back({lineCentre, y - kRowGap, lineCentre, y});
      }
      // The link's mark: for the first, the family a half line leaves the
      // ancestor through; for any, a link not of birth.
      std::string mark;
      if (i == 1 && relationship.half) {
        mark = FamilyMark(model, ancestor, line[1], &person);
      }
      // The entry before this one is the parent. On the first step that is the ancestor, so a half
      // line through an adoption can get both marks, as "with Clara KESTREL, adopted".
      if (std::string_view kind = LinkMark(model, line[i - 1], line[i]);
          !kind.empty()) {
        if (!mark.empty()) mark += ", ";
        mark += kind;
      }
      if (!mark.empty()) {
        // The mark sits just right of the link and four pixels above the box it leads to, so it
        // reads as belonging to that link.
        chart.texts.push_back({lineCentre + 6, y - 4, ChartText::Style::kFamily,
                               false, std::move(mark)});
      }
      chart.boxes.push_back(Box(model, line[i], role, x, y, &person));
      // The last of the line is the person asked about.
      chart.boxes.back().end = i + 1 == line.size();
    }
  }

  // Rows times box and gap reaches one gap too far, so one gap is taken off to get the foot of the
  // last box; the words' baseline is 26 pixels below it. With no rows that sum would not give the
  // foot of the top box, so the next line measures from there.
  int y = firstRowY + static_cast<int>(rows) * (kChartBoxHeight + kRowGap) -
          kRowGap + 26;
  if (rows == 0) y = top + kChartBoxHeight + 26;
  std::string words = relationship.words;
  if (!relationship.code.empty()) {
    words += " (" + ShortCode(relationship.code) + ")";
  }
  chart.texts.push_back(
      {centreX, y, ChartText::Style::kWords, true, std::move(words)});
  y += 20;
  chart.texts.push_back(
      {centreX, y, ChartText::Style::kNote, true, std::move(note)});
  chart.height = y + kMargin;
  return chart;
}

// "1 line", "2 lines", "1,000 lines", "more than 1,000 lines": how many
// pairs of lines make the relationship, as the finder counts them.
std::string LinesNote(const BloodRelationship& relationship) {
  const auto thousands = [](std::uint32_t n) {
    std::string digits = std::to_string(n);
    // The place is signed on purpose: for 12 it starts at -1 and the loop does not run, where an
    // unsigned one would wrap. For 1234567 commas go in at 4 and then at 1, giving "1,234,567";
    // working from the right keeps the places still to come valid.
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0;
         at -= 3) {
      digits.insert(static_cast<std::size_t>(at), ",");
    }
    return digits;
  };
  // Past the limit the number is not shown, only that there are more. Exactly kLinesCounted lines
  // are still given as a number.
  if (relationship.lines > kLinesCounted) {
    return "more than " + thousands(kLinesCounted) + " lines";
  }
  return thousands(relationship.lines) +
         (relationship.lines == 1 ? " line" : " lines");
}

std::string GenerationsNote(const BloodRelationship& relationship) {
  // Without this the same person would read "0 generations up, 0 down". A child to a parent reads
  // "1 generation up, 0 down".
  if (relationship.up == 0 && relationship.down == 0) return "the same person";
  return std::to_string(relationship.up) +
         (relationship.up == 1 ? " generation up, " : " generations up, ") +
         std::to_string(relationship.down) + " down";
}

// A text of the chart as SVG: squeezed to `width` when its characters
// would run past it.
void AppendSvgText(int x, int y, std::string_view text, std::string_view kind,
                   bool centred, double characterWidth, int width,
                   std::string* out) {
  *out += "<text class=\"";
  *out += kind;
  *out += "\" x=\"";
  AppendNumber(x, out);
  *out += "\" y=\"";
  AppendNumber(y, out);
  *out += '"';
  if (centred) *out += " text-anchor=\"middle\"";
  // Counts letters and not bytes: in UTF-8 every byte after a letter's first has 10 as its top
  // bits and is skipped. A Greek name of five letters takes ten bytes, and counting those would
  // squeeze it for nothing.
  const auto characters = static_cast<std::size_t>(std::count_if(
      text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
  // The length is set only when the estimate is too wide, because textLength forces the text to
  // exactly that width and would stretch a short one. At 7.2 a name of 20 letters counts as 144
  // pixels.
  if (static_cast<double>(characters) * characterWidth > width) {
    *out += " textLength=\"";
    AppendNumber(width, out);
    *out += "\" lengthAdjust=\"spacingAndGlyphs\"";
  }
  *out += '>';
  AppendMarkupEscaped(text, out);
  *out += "</text>";
}

// These names are the classes written into the SVG. kChartStyle relies on "ancestor", so a change
// here must be made there too.
std::string_view RoleName(ChartBox::Role role) {
  switch (role) {
    case ChartBox::Role::kAncestor:
      return "ancestor";
    case ChartBox::Role::kLineToA:
      return "to-a";
    case ChartBox::Role::kLineToB:
      return "to-b";
  }
  return "";
}

// Order matters here. The rules for an ancestor and for an end weigh the same, so the later one
// wins and an ancestor who was asked about gets the colour of an end. Each rule starts with
// svg.chart, which keeps it off the rest of an HTML page.
constexpr std::string_view kChartStyle =
    "svg.chart text{font:12px \"DejaVu Sans\",sans-serif;fill:#1a1a1a}"
    "svg.chart .person rect{fill:#eef3fa;stroke:#1b3f7a;stroke-width:1}"
    "svg.chart .person.ancestor rect{fill:#c6dbef}"
    "svg.chart .person.end rect{fill:#f2c14e;stroke:#8a5a00}"
    "svg.chart.half .person.ancestor rect{stroke-dasharray:4 2}"
    "svg.chart .name{font-weight:bold}"
    "svg.chart .years{fill:#444;font-size:11px}"
    "svg.chart line{stroke:#555;stroke-width:1.5}"
    "svg.chart line.marriage{stroke-width:1}"
    "svg.chart .words{font-size:14px;font-weight:bold}"
    "svg.chart .note{fill:#555;font-size:11px}"
    "svg.chart .family{fill:#8a5a00;font-size:10px;font-style:italic}"
    "svg.chart .headline{font-size:14px}";

// A strip 36 pixels high for the sentence above the charts. RelationshipChartsSvg starts its first
// chart at that same 36, so the two must change together.
void AppendHeadlineSvg(std::string_view headline, int width, std::string* out) {
  *out += "<svg class=\"chart\" width=\"";
  AppendNumber(width, out);
  *out += "\" height=\"36\" viewBox=\"0 0 ";
  AppendNumber(width, out);
  *out += " 36\">";
  AppendSvgText(kMargin, 24, headline, "headline", false, 7.5,
                width - 2 * kMargin, out);
  *out += "</svg>";
}

}  // namespace

// The first line of the full explanation, so the headline cannot differ from the text under "In
// words". A text without a line break is taken whole.
std::string ExplanationHeadline(const family::FamilyModel& model,
                                std::int32_t a, std::int32_t b,
                                const Kinship& kinship) {
  std::string text = ExplainText(model, a, b, kinship);
  const std::size_t end = text.find('\n');
  if (end != std::string::npos) text.resize(end);
  return text;
}

std::vector<RelationshipChart> LayOutRelationshipCharts(
    const family::FamilyModel& model, std::int32_t a, std::int32_t b,
    const Kinship& kinship) {
  std::vector<RelationshipChart> charts;
  // The lines of blood, or else those through an adopted, foster, step or
  // sealing link, as the text explanation lists them.
  const std::vector<BloodRelationship>& lines =
      kinship.blood.empty() ? kinship.adoption : kinship.blood;
  // Only the first kShownRelationships get a chart, but the note counts them all, so a reader can
  // see from "Relationship 1 of 12" that more were found.
  const std::size_t shown = std::min(lines.size(), kShownRelationships);
  for (std::size_t i = 0; i < shown; ++i) {
    const BloodRelationship& relationship = lines[i];
    constexpr std::string_view kDot = " \xC2\xB7 ";
    std::string note = "Relationship " + std::to_string(i + 1) + " of " +
                       std::to_string(lines.size());
    note += kDot;
    note += "by " + LinesNote(relationship);
    note += kDot;
    note += GenerationsNote(relationship);
    if (relationship.half) {
      note += kDot;
      note += "half: two families";
    }
    charts.push_back(LayOut(model, a, b, relationship, std::move(note)));
  }
  // Reached only when neither blood nor an adopted or similar link joins the two. The tie then has
  // a blood part on each side of a marriage, and each part gets a chart of its own.
  if (lines.empty() && kinship.marriage) {
    const MarriageRelationship& marriage = *kinship.marriage;
    DocumentPerson person;
    ReadPerson(model, marriage.relativeOfA, "", &person, PersonFields::kShown);
    // The first name must be copied out before the second read, which fills the same record again.
    std::string married = person.name + " married ";
    ReadPerson(model, marriage.relativeOfB, "", &person, PersonFields::kShown);
    married += person.name;
    // When A is the one who married there is no blood part on this side to draw, and likewise for
    // B below. For a husband and wife both are skipped and the list stays empty, so callers must
    // manage without a chart.
    if (marriage.relativeOfA != a) {
      charts.push_back(LayOut(model, a, marriage.relativeOfA,
                              marriage.toRelativeOfA,
                              "By blood, on one side; " + married));
    }
    if (marriage.relativeOfB != b) {
      charts.push_back(LayOut(model, marriage.relativeOfB, b,
                              marriage.fromRelativeOfB,
                              "By blood, on the other side; " + married));
    }
  }
  return charts;
}

// Writes one chart as an <svg> element without a namespace or a style, ready to go inside an HTML
// page or another SVG. `number` counts from 1 and only labels the element. What is drawn later
// covers what came before, so the links go first, then the boxes over them, then the texts.
void AppendChartSvg(const RelationshipChart& chart, std::size_t number,
                    std::string* out) {
  *out += "<svg class=\"chart";
  if (chart.half) *out += " half";
  *out += "\" data-relationship=\"";
  AppendNumber(static_cast<long long>(number), out);
  *out += "\" width=\"";
  AppendNumber(chart.width, out);
  *out += "\" height=\"";
  AppendNumber(chart.height, out);
  *out += "\" viewBox=\"0 0 ";
  AppendNumber(chart.width, out);
  *out += ' ';
  AppendNumber(chart.height, out);
  *out += "\" role=\"img\">";
  for (const ChartSegment& segment : chart.segments) {
    *out += segment.marriage ? "<line class=\"marriage\" x1=\"" : "<line x1=\"";
    AppendNumber(segment.x1, out);
    *out += "\" y1=\"";
    AppendNumber(segment.y1, out);
    *out += "\" x2=\"";
    AppendNumber(segment.x2, out);
    *out += "\" y2=\"";
    AppendNumber(segment.y2, out);
    *out += "\"/>";
  }
  for (const ChartBox& box : chart.boxes) {
    *out += "<g class=\"person ";
    *out += RoleName(box.role);
    if (box.end) *out += " end";
    *out += '"';
    if (box.rin != 0) {
      *out += " data-rin=\"";
      AppendNumber(box.rin, out);
      *out += '"';
    }
    *out += "><title>";
    // The title is what a browser shows when the pointer rests on the box, as "7. Eleanor ASHDOWN
    // (1930-)". It gives the name in full even where the drawn one is squeezed.
    if (box.rin != 0) {
      AppendNumber(box.rin, out);
      *out += ". ";
    }
    AppendMarkupEscaped(box.name, out);
    if (!box.years.empty()) {
      *out += " (";
      AppendMarkupEscaped(box.years, out);
      *out += ')';
    }
    *out += "</title><rect x=\"";
    AppendNumber(box.x, out);
    *out += "\" y=\"";
    AppendNumber(box.y, out);
    *out += "\" width=\"";
    AppendNumber(kChartBoxWidth, out);
    *out += "\" height=\"";
    AppendNumber(kChartBoxHeight, out);
    *out += "\" rx=\"4\"/>";
    const int centre = box.x + kChartBoxWidth / 2;
    // Six pixels are kept free on each side of the name. The baselines, 19 and 35 below the top of
    // the box, put the years under the name.
    AppendSvgText(centre, box.y + 19, box.name, "name", true,
                  kNameCharacterWidth, kChartBoxWidth - 12, out);
    if (!box.years.empty()) {
      AppendSvgText(centre, box.y + 35, box.years, "years", true,
                    kNoteCharacterWidth, kChartBoxWidth - 12, out);
    }
    *out += "</g>";
  }
  for (const ChartText& text : chart.texts) {
    const std::string_view kind =
        text.style == ChartText::Style::kWords  ? "words"
        : text.style == ChartText::Style::kNote ? "note"
                                                : "family";
    const double characterWidth = text.style == ChartText::Style::kWords
                                      ? kWordsCharacterWidth
                                      : kNoteCharacterWidth;
    // A centred text may use the whole width between the margins. A family mark starts beside its
    // link, so it has only what is left from there to the right margin.
    const int room = text.centred ? chart.width - 2 * kMargin
                                  : chart.width - kMargin - text.x;
    AppendSvgText(text.x, text.y, text.text, kind, text.centred, characterWidth,
                  room, out);
  }
  *out += "</svg>";
}

std::string RelationshipChartsSvg(const family::FamilyModel& model,
                                  std::int32_t a, std::int32_t b,
                                  const Kinship& kinship) {
  const std::vector<RelationshipChart> charts =
      LayOutRelationshipCharts(model, a, b, kinship);
  int height = 36;
  // Must match the steps of `top` below, or the last chart is cut off or followed by a blank
  // strip. Charts 300 and 250 high give 36 + 312 + 262 = 610, and the second starts at 348.
  for (const RelationshipChart& chart : charts) height += chart.height + 12;
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"";
  AppendNumber(kChartWidth, &out);
  out += "\" height=\"";
  AppendNumber(height, &out);
  out += "\" viewBox=\"0 0 ";
  AppendNumber(kChartWidth, &out);
  out += ' ';
  AppendNumber(height, &out);
  out += "\" role=\"img\"><style>svg.chart{overflow:visible}";
  out += kChartStyle;
  out += "</style><rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>";
  AppendHeadlineSvg(ExplanationHeadline(model, a, b, kinship), kChartWidth,
                    &out);
  // Each chart is an <svg> of its own at its place, as on the page.
  int top = 36;
  for (std::size_t i = 0; i < charts.size(); ++i) {
    std::string chart;
    AppendChartSvg(charts[i], i + 1, &chart);
    // AppendChartSvg gives its element no place of its own, so an outer <svg> moves each chart
    // down to its turn.
    out += "<svg x=\"0\" y=\"";
    AppendNumber(top, &out);
    out += "\">";
    out += chart;
    out += "</svg>";
    top += charts[i].height + 12;
  }
  out += "</svg>\n";
  return out;
}

std::string RelationshipChartsHtml(const family::FamilyModel& model,
                                   std::int32_t a, std::int32_t b,
                                   const Kinship& kinship) {
  const std::vector<RelationshipChart> charts =
      LayOutRelationshipCharts(model, a, b, kinship);
  DocumentPerson person;
  // B is read first because the title runs from B to A: "How B is related to A". The name goes
  // into the title before the record is filled again for A.
  ReadPerson(model, b, "", &person, PersonFields::kShown);
  std::string title = "How " + person.name + " is related to ";
  ReadPerson(model, a, "", &person, PersonFields::kShown);
  title += person.name;
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, "
      "initial-scale=1\">\n<title>";
  AppendMarkupEscaped(title, &out);
  out +=
      "</title>\n<style>\n"
      "body{font-family:Georgia,\"DejaVu Serif\",serif;margin:0 auto;"
      "padding:0 12px 24px;max-width:60em;color:#1a1a1a;background:#fff;"
      "line-height:1.4}\n"
      "h1{font-size:1.5em;margin:.8em 0 .2em}\n"
      "h2{font-size:1.15em;margin:1.4em 0 .4em;"
      "border-bottom:1px solid #c6dbef}\n"
      "figure{margin:1em 0;overflow-x:auto}\n"
      "figure svg{display:block;max-width:100%;height:auto}\n"
      "pre{white-space:pre-wrap;font-size:.9em;background:#f6f8fb;"
      "padding:.6em;overflow-x:auto}\n"
      "@media print{figure{break-inside:avoid;page-break-inside:avoid}}\n";
  out += kChartStyle;
  out += "\n</style>\n</head>\n<body>\n<h1>";
  AppendMarkupEscaped(title, &out);
  out += "</h1>\n<p class=\"headline\">";
  AppendMarkupEscaped(ExplanationHeadline(model, a, b, kinship), &out);
  out += "</p>\n";
  for (std::size_t i = 0; i < charts.size(); ++i) {
    // The figure's id and the number inside its chart both count from 1, so a link to
    // relationship-2 leads to the chart whose note says it is the second.
    out += "<figure id=\"relationship-";
    AppendNumber(static_cast<long long>(i + 1), &out);
    out += "\">";
    AppendChartSvg(charts[i], i + 1, &out);
    out += "</figure>\n";
  }
  out += "<h2>In words</h2>\n<pre>";
  // Written even when there are no charts, so two people without a drawn relationship still get
  // their explanation. The text is escaped like the names, and <pre> with pre-wrap keeps its line
  // breaks while folding long lines.
  AppendMarkupEscaped(ExplainText(model, a, b, kinship), &out);
  out += "</pre>\n</body>\n</html>\n";
  return out;
}

}  // namespace report
