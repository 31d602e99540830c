/*
 * Runs small made-up families through RunBatchReports and checks the bytes, the error lines and
 * the status that come out. The fixture writes a PAF database into a fake file system, and its
 * Batch helper sends a list of RINs to whichever sink a test builds, gathering the errors in
 * errors_. The sinks cover plain bytes, recoded UTF-8, the printer and a file that cannot be
 * written. A separate GEDCOM test builds its model in memory to reach numbers no 16-bit link can
 * hold.
 */
#include "report/driver/batch_report.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "report/driver/run_report.h"
#include "report/text/appending_file.h"
#include "report/text/file_sink.h"
#include "report/text/printer_sink.h"
#include "tests/support/fakes.h"
#include "tests/support/family_builder.h"
#include "tests/support/model_reports.h"
#include "tests/support/string_writer.h"

namespace report {
namespace {

using testing_support::FamilyBuilder;

using ::testing::ElementsAre;

constexpr char kDirectory[] = "C:\\DB\\";

using testing_support::StringWriter;

class BatchReportTest : public ::testing::Test {
 protected:
  // The persons become RIN 1 to 4 in the order they are added, and the tests' lists rely on it.
  // Del's sex 'D' is what marks a record as deleted.
  BatchReportTest() {
    std::int32_t tom = family_.Person("Tom", "M\x81ller", 'M', 1850);
    std::int32_t ann = family_.Person("Ann", "Roe", 'F');
    std::int32_t kid = family_.Person("Kid", "M\x81ller", 'F');
    family_.Person("Del", "Gone", 'D');
    family_.Marriage(tom, ann, {kid});
    family_.WriteTo(fake_.files, kDirectory);
    settings_.databaseDir = kDirectory;
    settings_.individualCount = family_.individualCount();
    settings_.marriageCount = family_.marriageCount();
  }

  int Batch(std::string_view list, ReportSink& sink) {
    return RunBatchReports(
        TokenizeRins(list), settings_, fake_.clock, sink, "standard output",
        [&](const std::string& line) { errors_.push_back(line); }, database_);
  }

  testing_support::FakePlatform fake_;
  FamilyBuilder family_;
  SessionSettings settings_;
  std::vector<std::string> errors_;
  // This initialiser runs before the constructor's body writes the files, so the database can be
  // read only later, when a report asks for it. It also uses fake_, which must stay declared above
  // it.
  const ReportModel database_ =
      testing_support::PafReportModel(fake_.files, kDirectory);
};

// The batch bytes are exactly what the interactive file target appends.
TEST_F(BatchReportTest, WritesTheFileTargetsBytes) {
  settings_.outputTarget = OutputTarget::kFile;
  settings_.outputFileName = "C:\\DB\\PRINT.DAT";
  platform::Platform platform = fake_.platform();
  // Both runs append to the same PRINT.DAT, so the file ends up holding the two reports in the
  // order the batch below is given.
  for (std::int32_t rin : {1, 3}) {
    ASSERT_EQ(RunReport(platform, rin, settings_, database_).outcome,
              ReportOutcome::kCompleted);
  }
  StringWriter out;
  FileSink sink(out);
  EXPECT_EQ(Batch("1,3", sink), 0);
  EXPECT_EQ(out.text, fake_.files.Contents("C:\\DB\\PRINT.DAT"));
  EXPECT_TRUE(errors_.empty());
}

TEST_F(BatchReportTest, NamesEveryBadRinAndReportsTheOthers) {
  StringWriter out;
  FileSink sink(out);
  // Good RINs stand at both ends with the four bad ones between them, so the run has to get past
  // every kind of failure to reach Tom. The errors are expected in list order.
  EXPECT_EQ(Batch("3,abc,0,5,4,1", sink), 1);
  EXPECT_THAT(errors_,
              ElementsAre("RIN \"abc\" is not a number",
                          "RIN 0 is outside 1 .. 4", "RIN 5 is outside 1 .. 4",
                          "RIN 4: Individual record is deleted."));
  // The heading puts the surname in capitals but leaves the byte \x81 as it was.
  EXPECT_NE(out.text.find("Relatives of Kid M\x81LLER"), std::string::npos);
  EXPECT_NE(out.text.find("Relatives of Tom M\x81LLER"), std::string::npos);
  EXPECT_EQ(out.text.find("Gone"), std::string::npos);
}

TEST_F(BatchReportTest, ConvertsToUtf8WithLineFeeds) {
  StringWriter out;
  RecodingWriter utf8(out, ToUtf8Lines);
  FileSink sink(utf8);
  EXPECT_EQ(Batch("3", sink), 0);
  EXPECT_EQ(out.text.find('\r'), std::string::npos);
  // The single code page byte \x81 has become the two bytes C3 BC, and the heading's two line ends
  // are bare LFs.
  EXPECT_NE(out.text.find("Relatives of Kid M\xC3\xBCLLER  12-22-2026\n\n"),
            std::string::npos);
  EXPECT_NE(out.text.find("\nM\xC3\xBCLLER, Tom - f\n"), std::string::npos);
}

// One printer stream for the list: each report its own pages, ending in a
// form feed; the page position runs on in the settings.
TEST_F(BatchReportTest, PrintsEveryReportOntoOneStream) {
  settings_.topMargin = 1;
  PrinterSink sink(fake_.printer, settings_);
  EXPECT_EQ(Batch("1,3", sink), 0);
  const std::string& printed = fake_.printer.output;
  std::size_t second = printed.find("Relatives of Kid");
  // This has to end the test on failure: from npos, the backward search below would settle on the
  // last line of the output instead of the heading's.
  ASSERT_NE(second, std::string::npos);
  std::size_t lineStart = printed.rfind('\n', second) + 1;
  // The first report's closing form feed, the top margin, the heading.
  EXPECT_EQ(printed.substr(lineStart - 5, 5), "\f\r\n\r\n");
  EXPECT_EQ(printed.substr(printed.size() - 3), "\f\r\n");
  EXPECT_EQ(settings_.pageLine, 1 + 3);  // the index page: margin, 3 names
}

TEST_F(BatchReportTest, AnOutputThatFailsIsNamed) {
  fake_.files.AddDirectory("C:\\RO");
  fake_.files.MakeReadOnly("C:\\RO");
  AppendingFile file(fake_.files, "C:\\RO\\OUT.TXT");
  FileSink sink(file);
  EXPECT_EQ(Batch("1", sink), 1);
  // One failure must give one line, although RunBatchReports can tell a message in more than one
  // place. The assertion also guards the access to errors_[0].
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_THAT(errors_[0], ::testing::StartsWith("RIN 1: standard output: "));
}

}  // namespace
}  // namespace report

namespace report {
namespace {

// A GEDCOM source's numbers go past 16 bits: the report follows a parents'
// family numbered 40,001 and a grandfather past RIN 32,767, and names a
// person by cross-reference.
TEST(GedcomBatchReportTest, FollowsLinksBeyondSixteenBits) {
  // As a GEDCOM file lists them: 40,000 empty families, Kid (@K@) and Dad
  // in family 40,001, 33,000 nameless persons, and Gramps in family 40,002.
  FamilyBuilder family;
  // These use up family numbers 1 to 40,000, so that the next two families get numbers that do not
  // fit in 16 bits.
  for (int i = 1; i <= 40000; ++i) family.Marriage(0, 0, {});
  const std::int32_t kid = family.Person("Kid", "Doe", '\0');
  const std::int32_t dad = family.Person("Dad", "Doe", 'M');
  family.Marriage(dad, 0, {kid});
  // Kid is 1 and Dad is 2, so the nameless persons take 3 to 33,002 and Gramps gets 33,003, above
  // the 16-bit limit of 32,767.
  for (int i = 0; i < 33000; ++i) family.Add("", "", '\0');
  const std::int32_t gramps = family.Person("Gramps", "Doe", 'M');
  family.Marriage(gramps, 0, {dad});
  family.set_crossReference(kid, "@K@");
  const family::FamilyModel model = family.GedcomModel();
  // The token is "K" while the stored cross-reference is "@K@", so the lookup has to match without
  // the at signs.
  const testing_support::ModelReports reports =
      testing_support::ReportsOfModel(model, "K");
  EXPECT_EQ(reports.status, 0);
  EXPECT_TRUE(reports.errors.empty());
  const std::string& text = reports.text;
  EXPECT_NE(text.find("     2.  Dad DOE\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" 33003.  Gramps DOE\n"), std::string::npos);
  EXPECT_NE(text.find("DOE, Gramps - gf\n"), std::string::npos);
}

}  // namespace
}  // namespace report
