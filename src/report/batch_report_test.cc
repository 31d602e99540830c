/*
 * Runs the batch report pipeline against an in-memory file system, clock and printer, and compares
 * the bytes and error lines that come out. The fixture builds a four-person database anew for each
 * test. Its tests either hand a sink to RunBatchReports through Batch, or give RunBatch a whole
 * request together with the source rules of TestRules. Error lines are gathered by callbacks in
 * the order they are told. The last test builds a GEDCOM model in memory instead, because it needs
 * numbers far larger than the fixture's.
 */
#include "report/batch_report.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "report/appending_file.h"
#include "report/file_sink.h"
#include "report/printer_sink.h"
#include "report/run_report.h"
#include "tests/support/fakes.h"
#include "tests/support/family_builder.h"
#include "tests/support/model_reports.h"
#include "tests/support/string_writer.h"

namespace report {
namespace {

using testing_support::FamilyBuilder;

using ::testing::ElementsAre;

// Ends in a backslash, the form in which DatabaseSnapshot::Open expects a directory.
constexpr char kDirectory[] = "C:\\DB\\";

using testing_support::StringWriter;

// RINs follow the order of the Person calls: Tom 1, Ann 2, Kid 3, Del 4. The tests ask for persons
// by these numbers and expect the range 1 .. 4, so adding or moving a person changes the expected
// texts.
class BatchReportTest : public ::testing::Test {
 protected:
  BatchReportTest() {
    // The byte 81 is a u with diaeresis in code page 437, the encoding of a PAF database. It lets
    // the tests see whether text is passed through or converted.
    std::int32_t tom = family_.Person("Tom", "M\x81ller", 'M', 1850);
    std::int32_t ann = family_.Person("Ann", "Roe", 'F');
    std::int32_t kid = family_.Person("Kid", "M\x81ller", 'F');
    // Sex 'D' makes this a deleted record. It still counts as an individual, so RIN 4 is within
    // range and is refused only once its record is looked at.
    family_.Person("Del", "Gone", 'D');
    family_.Marriage(tom, ann, {kid});
    family_.WriteTo(fake_.files, kDirectory);
    settings_.databaseDir = kDirectory;
    settings_.individualCount = family_.individualCount();
    settings_.marriageCount = family_.marriageCount();
  }

  // Returns the batch's status, 0 when all went well and 1 when some RIN failed. The name
  // "standard output" is what an error line calls the target, whatever sink is passed.
  int Batch(std::string_view list, ReportSink& sink) {
    return RunBatchReports(
        TokenizeRins(list), settings_, fake_.files, fake_.clock, sink,
        "standard output",
        [&](const std::string& line) { errors_.push_back(line); });
  }

  testing_support::FakePlatform fake_;
  FamilyBuilder family_;
  SessionSettings settings_;
  std::vector<std::string> errors_;
};

// The batch bytes are exactly what the interactive file target appends.
TEST_F(BatchReportTest, WritesTheFileTargetsBytes) {
  settings_.outputTarget = OutputTarget::kFile;
  settings_.outputFileName = "C:\\DB\\PRINT.DAT";
  platform::Platform platform = fake_.platform();
  // Two interactive runs append to the same file, which gives the bytes expected of one batch over
  // the list "1,3".
  for (std::int32_t rin : {1, 3}) {
    ASSERT_EQ(RunReport(platform, rin, settings_).outcome,
              ReportOutcome::kCompleted);
  }
  StringWriter out;
  FileSink sink(out);
  EXPECT_EQ(Batch("1,3", sink), 0);
  // The file is read after the batch has run, so a batch that also appended to the file target
  // would make the two differ.
  EXPECT_EQ(out.text, fake_.files.Contents("C:\\DB\\PRINT.DAT"));
  EXPECT_TRUE(errors_.empty());
}

TEST_F(BatchReportTest, NamesEveryBadRinAndReportsTheOthers) {
  StringWriter out;
  FileSink sink(out);
  // The bad items stand between two good ones, so RIN 1 at the end is reported only if the batch
  // goes on after each failure. One status of 1 stands for all four errors.
  EXPECT_EQ(Batch("3,abc,0,5,4,1", sink), 1);
  EXPECT_THAT(errors_,
              ElementsAre("RIN \"abc\" is not a number",
                          "RIN 0 is outside 1 .. 4", "RIN 5 is outside 1 .. 4",
                          "RIN 4: Individual record is deleted."));
  // Surnames are printed in capitals, but the byte 81 stays as it is.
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
  // The byte 81 has become the UTF-8 pair C3 BC, and the blank line after the heading shows as two
  // bare line feeds.
  EXPECT_NE(out.text.find("Relatives of Kid M\xC3\xBCLLER  12-22-2026\n\n"),
            std::string::npos);
  EXPECT_NE(out.text.find("\nM\xC3\xBCLLER, Tom - f\n"), std::string::npos);
}

// One printer stream for the list: each report its own pages, ending in a
// form feed; the page position runs on in the settings.
TEST_F(BatchReportTest, PrintsEveryReportOntoOneStream) {
  settings_.topMargin = 1;
  // The sink and the batch share settings_, so the page position can be read back from it after
  // the run.
  PrinterSink sink(fake_.printer, settings_);
  EXPECT_EQ(Batch("1,3", sink), 0);
  const std::string& printed = fake_.printer.output;
  std::size_t second = printed.find("Relatives of Kid");
  // Must stop the test on failure: with npos, the rfind below would search from the end of the
  // output and find some other line.
  ASSERT_NE(second, std::string::npos);
  // Start of the line that holds the second heading. The five bytes before it are the form feed
  // with its CR LF, then one empty line for the top margin of 1.
  std::size_t lineStart = printed.rfind('\n', second) + 1;
  // The first report's closing form feed, the top margin, the heading.
  EXPECT_EQ(printed.substr(lineStart - 5, 5), "\f\r\n\r\n");
  EXPECT_EQ(printed.substr(printed.size() - 3), "\f\r\n");
  EXPECT_EQ(settings_.pageLine, 1 + 3);  // the index page: margin, 3 names
}

TEST_F(BatchReportTest, AnOutputThatFailsIsNamed) {
  fake_.files.AddDirectory("C:\\RO");
  // The directory exists but takes no writes, so the failure comes from the output and not from
  // the source or the RIN.
  fake_.files.MakeReadOnly("C:\\RO");
  AppendingFile file(fake_.files, "C:\\RO\\OUT.TXT");
  FileSink sink(file);
  EXPECT_EQ(Batch("1", sink), 1);
  // Asserted, not just expected, because errors_[0] is read next. Only the start of the line is
  // compared, which leaves the wording of the file error free.
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_THAT(errors_[0], ::testing::StartsWith("RIN 1: standard output: "));
}

// The session's rules as the pipeline meets them: a name ending in .GED is
// a GEDCOM file, a directory with INDIV2.DAT a database, and ORVANT.CFG
// cannot be read.
SourceRules TestRules() {
  // The rules are given by position, so their order must match the members of SourceRules.
  return {[](platform::FileReader&, std::string_view path) {
            return path.ends_with(".GED");
          },
          [](std::string path) {
            // Adds the backslash only where it is missing: "C:\DB" becomes "C:\DB\". The check
            // below joins "INDIV2.DAT" straight onto the result.
            return path.ends_with("\\") ? path : path + "\\";
          },
          [](platform::FileReader& files, std::string_view directory) {
            using Problem = DirectoryCheckResult::Problem;
            // Asked first, since a directory that does not exist has no INDIV2.DAT either and
            // would be told as one without a database.
            if (!files.DirectoryExists(directory)) {
              return DirectoryCheckResult{Problem::kMissing};
            }
            if (!files.FileExists(std::string(directory) + "INDIV2.DAT")) {
              return DirectoryCheckResult{Problem::kNoDatabase};
            }
            // The 4 and 1 agree with the four persons and one marriage that the fixture writes.
            return DirectoryCheckResult{Problem::kNone, 4, 1};
          },
          [](platform::FileReader&, std::string_view, SessionSettings*) {
            // Fails for every source, which is how the printer test gets its warning and its
            // default settings.
            return platform::Status::IoError("ORVANT.CFG cannot be read");
          },
          "ORVANT.CFG"};
}

// RIN 1 is valid in itself, so the source is the only thing that can fail. Each case must end with
// status 1, a single line told and no output.
TEST_F(BatchReportTest, TheWholeBatchTellsASourceItCannotUse) {
  fake_.files.AddDirectory("C:\\EMPTY");
  fake_.files.AddFile("C:\\NOTES.TXT", "notes");
  // The literal is split because A is a hex digit and would otherwise be read as part of the
  // escape before it.
  fake_.files.AddFile("C:\\BAD.GED",
                      "\xFF\xFE"
                      "A");  // odd UTF-16
  const struct {
    const char* source;
    // The start of the expected line; for BAD.GED the reason after the colon is left open.
    const char* told;
  } kCases[] = {
      {"C:\\NONE", "C:\\NONE does not exist"},
      {"C:\\EMPTY", "C:\\EMPTY is not a PAF database"},
      {"C:\\NOTES.TXT",
       "C:\\NOTES.TXT is neither a GEDCOM file nor a PAF database directory"},
      {"C:\\BAD.GED", "C:\\BAD.GED: "},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.source);
    BatchRequest request;
    request.rins = TokenizeRins("1");
    request.source = c.source;
    request.sourceName = c.source;
    StringWriter out;
    std::vector<std::string> told;
    const BatchOutcome outcome =
        RunBatch(request,
                 {fake_.files, fake_.clock, fake_.printer, out,
                  [&told](const std::string& line) { told.push_back(line); }},
                 TestRules());
    EXPECT_FALSE(outcome.sourceOpened);
    EXPECT_EQ(outcome.status, 1);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_THAT(told[0], ::testing::StartsWith(c.told));
    EXPECT_TRUE(out.text.empty());
  }
}

// Each target gets the reports as the file target writes them: appended to
// the output file, on standard output, or printed with the default settings
// when ORVANT.CFG cannot be read (which is told, and fails the batch).
TEST_F(BatchReportTest, TheWholeBatchWritesEachTarget) {
  // The reports as RunBatchReports gives them to a file sink, kept as the yardstick for the whole
  // batch below.
  StringWriter alone;
  FileSink sink(alone);
  ASSERT_EQ(Batch("1,3", sink), 0);

  // The target is left at its default here, and the reports are expected on standard output.
  BatchRequest request;
  request.rins = TokenizeRins("1,3");
  request.source = "C:\\DB";
  request.sourceName = "C:\\DB";
  std::vector<std::string> told;
  StringWriter standardOutput;
  const BatchIo io{fake_.files, fake_.clock, fake_.printer, standardOutput,
                   [&told](const std::string& line) { told.push_back(line); }};
  EXPECT_EQ(RunBatch(request, io, TestRules()).status, 0);
  EXPECT_EQ(standardOutput.text, alone.text);

  request.target = BatchTarget::kFile;
  request.outputFile = "C:\\DB\\OUT.TXT";
  request.outputName = "out.txt";
  // Text already in the file must survive, which shows that this target appends and does not
  // replace.
  fake_.files.AddFile(request.outputFile, "before\r\n");
  EXPECT_EQ(RunBatch(request, io, TestRules()).status, 0);
  EXPECT_EQ(fake_.files.Contents(request.outputFile),
            "before\r\n" + alone.text);
  // All three runs share this list, so it has to be empty here for the check after the printer run
  // to speak of that run alone.
  EXPECT_TRUE(told.empty());

  request.target = BatchTarget::kPrinter;
  // The reports are printed all the same; the status is 1 only because the settings could not be
  // read.
  EXPECT_EQ(RunBatch(request, io, TestRules()).status, 1);
  EXPECT_THAT(told, ElementsAre("ORVANT.CFG cannot be read (using the "
                                "default printer settings)"));
  EXPECT_NE(fake_.printer.output.find("Relatives of Kid"), std::string::npos);
  EXPECT_EQ(fake_.printer.output.substr(fake_.printer.output.size() - 3),
            "\f\r\n");
}

// A printer that appends to a file, as --printer-device does.
class DevicePrinter : public testing_support::MemoryPrinter {
 public:
  explicit DevicePrinter(std::string device) : device_(std::move(device)) {}
  // The path the batch compares with the source's files. The cases that write to a file pass an
  // empty one.
  std::string DeviceFile() const override { return device_; }

 private:
  std::string device_;
};

// An output that is one of the source's own files, however it is named, is
// refused before anything is written, and the batch ends with status 2.
TEST_F(BatchReportTest, TheWholeBatchRefusesToWriteOverItsSource) {
  fake_.files.AddFile("C:\\DB\\ORVANT.CFG", "settings");
  // A name outside the database that leads to MARR2.DAT, so comparing paths as text would not be
  // enough to refuse it.
  fake_.files.AddLink("C:\\OUT\\LINK.DAT", "C:\\DB\\MARR2.DAT");
  fake_.files.AddFile("C:\\TREE.GED",
                      "0 HEAD\n0 @I1@ INDI\n1 NAME Ann /Roe/\n0 TRLR\n");
  fake_.files.AddFile("C:\\HOME\\.CONFIG\\ORVANT\\ORVANT.CFG", "settings");
  // Names and contents are noted before the first case and compared after the last, so a change
  // made by any case shows up.
  const std::vector<std::string> before = fake_.files.Files();
  std::map<std::string, std::string> bytes;
  for (const std::string& name : before)
    bytes[name] = fake_.files.Contents(name);
  const struct {
    const char* source;
    BatchTarget target;
    const char* output;  // the output file or printer device
    // Whether the request brings its own run, which must be refused just as the plain reports are.
    bool document;
    const char* told;
  } kCases[] = {
      {"C:\\DB", BatchTarget::kFile, "c:\\db\\indiv2.dat", false,
       "c:\\db\\indiv2.dat is the database's own INDIV2.DAT; choose another "
       "file."},
      {"C:\\DB", BatchTarget::kFile, "C:\\OUT\\LINK.DAT", true,
       "C:\\OUT\\LINK.DAT is the database's own MARR2.DAT; choose another "
       "file."},
      {"C:\\DB", BatchTarget::kFile, "C:\\DB\\ORVANT.CFG", false,
       "C:\\DB\\ORVANT.CFG is the database's own ORVANT.CFG; choose another "
       "file."},
      {"C:\\DB", BatchTarget::kPrinter, "C:\\DB\\NAME2.DAT", false,
       "C:\\DB\\NAME2.DAT is the database's own NAME2.DAT; choose another "
       "printer device."},
      {"C:\\TREE.GED", BatchTarget::kFile, "C:\\TREE.GED", true,
       "C:\\TREE.GED is the open GEDCOM file; choose another file."},
      {"C:\\TREE.GED", BatchTarget::kPrinter,
       "C:\\HOME\\.CONFIG\\ORVANT\\ORVANT.CFG", false,
       "C:\\HOME\\.CONFIG\\ORVANT\\ORVANT.CFG is the printer settings file "
       "ORVANT.CFG; choose another printer device."},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.output);
    BatchRequest request;
    request.rins = TokenizeRins("1");
    request.source = c.source;
    request.sourceName = c.source;
    request.target = c.target;
    if (c.target == BatchTarget::kFile) {
      request.outputFile = c.output;
      request.outputName = c.output;
    }
    bool documentRun = false;
    if (c.document) {
      // Only records that it was called. The flag staying false shows that the refusal comes
      // before the request's own run.
      request.ownRun = [&documentRun](SessionSettings&,
                                      const family::FamilyModel*) {
        documentRun = true;
        return 0;
      };
    }
    DevicePrinter printer(c.target == BatchTarget::kPrinter ? c.output : "");
    StringWriter out;
    std::vector<std::string> told;
    const BatchOutcome outcome =
        RunBatch(request,
                 {fake_.files, fake_.clock, printer, out,
                  [&told](const std::string& line) { told.push_back(line); }},
                 TestRules());
    EXPECT_EQ(outcome.status, 2);
    EXPECT_THAT(told, ElementsAre(c.told));
    EXPECT_FALSE(documentRun);
    EXPECT_TRUE(printer.output.empty());
    EXPECT_TRUE(out.text.empty());
  }
  EXPECT_EQ(fake_.files.Files(), before);
  for (const auto& [name, contents] : bytes) {
    EXPECT_EQ(fake_.files.Contents(name), contents) << name;
  }
  EXPECT_TRUE(fake_.files.written.empty());

  // A file beside the database is no file of it.
  BatchRequest beside;
  // Runs after the comparisons above because it does write a file. PRINT.DAT lies in the database
  // directory but is not one of its files, so status 0 is expected.
  beside.rins = TokenizeRins("1");
  beside.source = "C:\\DB";
  beside.target = BatchTarget::kFile;
  beside.outputFile = "C:\\DB\\PRINT.DAT";
  DevicePrinter printer("");
  StringWriter out;
  EXPECT_EQ(RunBatch(beside,
                     {fake_.files, fake_.clock, printer, out,
                      [](const std::string&) {}},
                     TestRules())
                .status,
            0);
  EXPECT_FALSE(fake_.files.Contents("C:\\DB\\PRINT.DAT").empty());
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
  // Families are numbered as they are added, so the next one is 40,001. Held in a signed 16-bit
  // number, that would turn into -25,535.
  for (int i = 1; i <= 40000; ++i) family.Marriage(0, 0, {});
  const std::int32_t kid = family.Person("Kid", "Doe", '\0');
  const std::int32_t dad = family.Person("Dad", "Doe", 'M');
  family.Marriage(dad, 0, {kid});
  // Kid is 1 and Dad 2, so these take RINs 3 to 33,002 and Gramps becomes 33,003.
  for (int i = 0; i < 33000; ++i) family.Add("", "", '\0');
  const std::int32_t gramps = family.Person("Gramps", "Doe", 'M');
  family.Marriage(gramps, 0, {dad});
  // Stored with its @ signs but asked for below as plain "K".
  family.set_crossReference(kid, "@K@");
  const family::FamilyModel model = family.GedcomModel();
  const testing_support::ModelReports reports =
      testing_support::ReportsOfModel(model, "K");
  EXPECT_EQ(reports.status, 0);
  EXPECT_TRUE(reports.errors.empty());
  const std::string& text = reports.text;
  // RINs are set right-aligned in six columns, hence five spaces before 2 and one before 33003.
  EXPECT_NE(text.find("     2.  Dad DOE\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" 33003.  Gramps DOE\n"), std::string::npos);
  EXPECT_NE(text.find("DOE, Gramps - gf\n"), std::string::npos);
}

}  // namespace
}  // namespace report
