// The relationship chart's layout and the PDF, written in memory.
#include "report/documents/pdf_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/documents/document_output.h"
#include "report/documents/map_layout.h"
#include "report/documents/relationship_chart.h"
#include "report/driver/batch_report.h"
#include "report/kinship/relationship.h"
#include "tests/support/fakes.h"
#include "tests/support/family_builder.h"
#include "tests/support/model_reports.h"
#include "tests/support/string_writer.h"

namespace report {
namespace {

using testing_support::FamilyBuilder;
using testing_support::StringWriter;

// Keeps the order in which the boxes were laid out, so comparing the result checks the order as
// well as the people. A box drawn for parents not recorded gives 0.
std::vector<std::int32_t> BoxRins(const RelationshipChart& chart) {
  std::vector<std::int32_t> rins;
  for (const ChartBox& box : chart.boxes) rins.push_back(box.rin);
  return rins;
}

// The boxes are the finder's lines: the ancestors, then the line down to A
// and the line down to B, each without the ancestor; a half relationship
// marks the family each line leaves the ancestor through.
TEST(RelationshipChartTest, BoxesAreTheFinderLines) {
  // Three generations with two marriages for Walter. Eleanor and Tom are full cousins through
  // Edmund and Margery, while Eleanor and Rupert share only Walter. John Hale is there as a
  // partner outside the blood line and must not get a box.
  FamilyBuilder family;
  const std::int32_t grandad = family.Person("Edmund", "Ashdown", 'M', 1848);
  const std::int32_t grandma = family.Person("Margery", "Vane", 'F', 1844);
  const std::int32_t son = family.Person("Walter", "Ashdown", 'M', 1873);
  const std::int32_t daughter = family.Person("Alice", "Ashdown", 'F', 1875);
  const std::int32_t first = family.Person("Clara", "Kestrel", 'F', 1903);
  const std::int32_t second = family.Person("Ingrid", "Lund", 'F', 1910);
  const std::int32_t cousinA = family.Person("Eleanor", "Ashdown", 'F', 1930);
  const std::int32_t cousinB = family.Person("Tom", "Hale", 'M', 1932);
  const std::int32_t half = family.Person("Rupert", "Ashdown", 'M', 1943);
  const std::int32_t inLaw = family.Person("John", "Hale", 'M', 1870);
  family.Marriage(grandad, grandma, {son, daughter});
  family.Marriage(son, first, {cousinA});
  family.Marriage(son, second, {half});
  family.Marriage(inLaw, daughter, {cousinB});
  const family::FamilyModel model = family.Model();
  RelationshipFinder finder(model);

  // The cousins have two common ancestors, but a couple counts as one relationship, so one chart
  // is expected and not one for each grandparent.
  const Kinship cousins = finder.Find(cousinA, cousinB);
  ASSERT_EQ(cousins.blood.size(), 1u);
  std::vector<RelationshipChart> charts =
      LayOutRelationshipCharts(model, cousinA, cousinB, cousins);
  ASSERT_EQ(charts.size(), 1u);
  // The couple comes first, then the whole of A's line from the top down, then B's. The order is
  // by line and not by row: Eleanor comes before Alice although Alice is drawn a row higher.
  EXPECT_EQ(BoxRins(charts[0]),
            (std::vector<std::int32_t>{grandad, grandma, son, cousinA, daughter,
                                       cousinB}));
  EXPECT_EQ(charts[0].boxes[3].name, "Eleanor ASHDOWN");
  // A birth year with no death year leaves the dash open.
  EXPECT_EQ(charts[0].boxes[3].years, "1930-");
  EXPECT_TRUE(charts[0].boxes[3].end);
  // Box 2 is Walter, a link between the ancestors and Eleanor. In this chart the marked ends are
  // the last boxes of the two lines, the people asked about.
  EXPECT_FALSE(charts[0].boxes[2].end);
  std::string svg;
  AppendChartSvg(charts[0], 1, &svg);
  // Each search starts at the place of the last match, so a person drawn before an earlier one in
  // the list is not found and the test fails. Looking each up from the start would prove only that
  // they are all there.
  std::size_t at = 0;
  for (std::int32_t rin : BoxRins(charts[0])) {
    at = svg.find("data-rin=\"" + std::to_string(rin) + "\"", at);
    ASSERT_NE(at, std::string::npos) << rin << " in order in " << svg;
  }

  // Walter is the one shared parent, so he stands alone on top without a partner's box, and both
  // lines are just one step long.
  const Kinship halves = finder.Find(cousinA, half);
  ASSERT_EQ(halves.blood.size(), 1u);
  ASSERT_TRUE(halves.blood[0].half);
  charts = LayOutRelationshipCharts(model, cousinA, half, halves);
  ASSERT_EQ(charts.size(), 1u);
  EXPECT_EQ(BoxRins(charts[0]),
            (std::vector<std::int32_t>{son, cousinA, half}));
  std::vector<std::string> marks;
  // The words and the note under the chart are texts too, so the family marks are picked out by
  // style. A's mark comes first because its line is laid out first.
  for (const ChartText& text : charts[0].texts) {
    if (text.style == ChartText::Style::kFamily) marks.push_back(text.text);
  }
  EXPECT_EQ(marks, (std::vector<std::string>{"with Clara KESTREL",
                                             "with Ingrid LUND"}));

  // A direct line is one column under the ancestor; the same person, one
  // box.
  const Kinship line = finder.Find(grandad, cousinA);
  // Edmund is both the person asked about and the ancestor. The line to him holds nobody below the
  // ancestor and adds no boxes, and Margery is left out although she is his partner in the same
  // family.
  charts = LayOutRelationshipCharts(model, grandad, cousinA, line);
  ASSERT_EQ(charts.size(), 1u);
  EXPECT_EQ(BoxRins(charts[0]),
            (std::vector<std::int32_t>{grandad, son, cousinA}));
  // With one line below the ancestor there are no left and right columns, so both boxes take the
  // same middle place.
  EXPECT_EQ(charts[0].boxes[1].x, charts[0].boxes[2].x);
  charts = LayOutRelationshipCharts(model, half, half, finder.Find(half, half));
  ASSERT_EQ(charts.size(), 1u);
  EXPECT_EQ(BoxRins(charts[0]), (std::vector<std::int32_t>{half}));
}

// Siblings of a family that records no parents: the family stands on top,
// named so, and no box is drawn for a person 0.
TEST(RelationshipChartTest, ParentsNotRecordedStandOnTopAsTheFamily) {
  FamilyBuilder family;
  const std::int32_t al = family.Person("Al", "Tree", 'M');
  const std::int32_t bea = family.Person("Bea", "Tree", 'F');
  // The zeros stand for a husband and a wife not recorded. The children are still siblings,
  // through the family itself.
  family.Marriage(0, 0, {al, bea});
  const family::FamilyModel model = family.Model();
  RelationshipFinder finder(model);
  const std::vector<RelationshipChart> charts =
      LayOutRelationshipCharts(model, al, bea, finder.Find(al, bea));
  ASSERT_EQ(charts.size(), 1u);
  // One box stands for both missing parents, with a child on each side below it.
  ASSERT_EQ(charts[0].boxes.size(), 3u);
  EXPECT_EQ(charts[0].boxes[0].name, "Parents not recorded");
  EXPECT_EQ(BoxRins(charts[0]), (std::vector<std::int32_t>{0, al, bea}));
  std::string svg;
  AppendChartSvg(charts[0], 1, &svg);
  // A box without a person must carry neither the attribute that ties it to a RIN nor the number
  // that begins a person's title, while its name still shows.
  EXPECT_EQ(svg.find("data-rin=\"0\""), std::string::npos) << svg;
  EXPECT_EQ(svg.find("0. "), std::string::npos) << svg;
  EXPECT_NE(svg.find("<title>Parents not recorded</title>"), std::string::npos)
      << svg;
}

// The PDF goes to the document's writer, never to a file of its own; the
// same run on the same date gives the same bytes, on the paper asked for.
TEST(PdfReportTest, WritesTheSameBytesForTheSameDateOnItsPaper) {
  FamilyBuilder family;
  const std::int32_t dad = family.Person("Walter", "Ashdown", 'M', 1903);
  const std::int32_t mum = family.Person("Clara", "Kestrel", 'F', 1905);
  const std::int32_t kid = family.Person("Eleanor", "Ashdown", 'F', 1930);
  // The first name is five letters of two UTF-8 bytes each, so the run also takes text outside
  // ASCII through to the PDF.
  const std::int32_t greek = family.Person(
      "\xCE\x95\xCE\xBB\xCE\xAD\xCE\xBD\xCE\xB7", "Ashdown", 'F', 1932);
  family.Marriage(dad, mum, {kid, greek});
  testing_support::FakePlatform fake;
  family.WriteTo(fake.files, "C:\\DB\\");
  SessionSettings settings;
  settings.databaseDir = "C:\\DB\\";
  // The counts come from the same builder that wrote the files, so the settings agree with the
  // database the reports read.
  settings.individualCount = family.individualCount();
  settings.marriageCount = family.marriageCount();
  settings.outputTarget = OutputTarget::kFile;
  // The list is taken after the database is written and before any PDF is made. Comparing it again
  // at the end shows that no run left a file behind.
  const std::vector<std::string> files = fake.files.Files();
  // Makes a whole run into a fresh writer on each call, so the bytes of two calls can be compared
  // with nothing carried over. Two RINs are asked for, so the one PDF holds more than one report.
  const auto pdf = [&](DocumentFormat format) {
    StringWriter out;
    const DocumentRun run = RunDocumentReports(
        format, {"C:\\DB\\", "paf", {2026, 12, 22}}, TokenizeRins("3,1"),
        settings, fake.clock, out, "memory", [](const std::string&) {},
        testing_support::PafReportModel(fake.files, "C:\\DB\\"));
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.written.ok());
    return out.text;
  };
  const std::string a4 = pdf(DocumentFormat::kPdfA4);
  // This must be an ASSERT: on an empty text the size minus 6 below would wrap round, and substr
  // would throw.
  ASSERT_GT(a4.size(), 1000u);
  EXPECT_EQ(a4.substr(0, 8), "%PDF-1.5");
  EXPECT_EQ(a4.substr(a4.size() - 6), "%%EOF\n");
  // The creation date is the report's, at midnight in UTC.
  const std::size_t created = a4.find("/CreationDate (");
  ASSERT_NE(created, std::string::npos);
  // The 40 characters are enough: the key with its bracket takes 15, the "D:" of a PDF date 2, and
  // the date sought with its closing bracket 16, together 33.
  EXPECT_NE(a4.substr(created, 40).find("20261222000000Z)"), std::string::npos)
      << a4.substr(created, 40);
  // PDF measures in points, 72 to the inch. A4 is 210 by 297 mm, and 210 / 25.4 * 72 gives
  // 595.276; Letter is 8.5 by 11 inches, so 612 by 792 below.
  EXPECT_NE(a4.find("/MediaBox [ 0 0 595.276 841.89 ]"), std::string::npos);
  EXPECT_EQ(pdf(DocumentFormat::kPdfA4), a4);
  const std::string letter = pdf(DocumentFormat::kPdfLetter);
  EXPECT_NE(letter.find("/MediaBox [ 0 0 612 792 ]"), std::string::npos);
  EXPECT_EQ(fake.files.Files(), files);
}

// The map's rows and columns are named in the documents' words, however
// deep the report goes.
TEST(MapLayoutTest, RowsAndColumnsAreNamedInTheDocumentsWords) {
  // The row is the number of generations up. Row 2 is the grandparents and each further row adds a
  // "great", so row 14 is the twelfth (14 - 2). Columns count generations down, and the flag puts
  // "Half: " in front.
  const std::pair<std::string, std::string> cases[] = {
      {MapRowTitle(0), "Self"},
      {MapRowTitle(2), "Grandparents"},
      {MapRowTitle(14), "Twelfth Great-Grandparents"},
      {MapColumnTitle(0, false), "Ancestors"},
      {MapColumnTitle(3, false), "Great-Grandchildren"},
      {MapColumnTitle(1, true), "Half: Children"},
  };
  for (const auto& [title, words] : cases) EXPECT_EQ(title, words);
}

// A width of 215 is one millimetre short of Letter and still counts as it, which allows for
// rounded sizes. Zeros, where no size is known, fall to A4.
TEST(PdfReportTest, PaperOfTheLocale) {
  EXPECT_EQ(PaperForMillimetres(216, 279), PaperSize::kLetter);
  EXPECT_EQ(PaperForMillimetres(215, 279), PaperSize::kLetter);
  EXPECT_EQ(PaperForMillimetres(210, 297), PaperSize::kA4);
  EXPECT_EQ(PaperForMillimetres(0, 0), PaperSize::kA4);
}

}  // namespace
}  // namespace report
