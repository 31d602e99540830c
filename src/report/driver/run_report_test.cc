/*
 * Runs RunReport over small families built in memory and checks what reaches the output file, the
 * printer, the screen and the returned result. A typical test adds persons and marriages to
 * family_, adjusts settings_ and calls Run, which writes the family out as database files and
 * produces the report. The output is then compared whole or taken apart into listed names, section
 * titles and index codes. Persons get their RINs from 1 in the order they are added, and many
 * expectations rest on those numbers. The output file is appended to, so tests that compare a
 * second run's file text remove it first.
 */
#include "report/driver/run_report.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "report/walk/labels.h"
#include "tests/support/fakes.h"
#include "tests/support/family_builder.h"
#include "tests/support/model_reports.h"

namespace report {
namespace {

using testing_support::FamilyBuilder;

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

constexpr char kDirectory[] = "C:\\DB\\";
constexpr char kOutput[] = "C:\\OUT\\REPORT.TXT";

// Lets expected texts be written with plain LF ends. A CR is put before every LF without looking
// at what precedes it, so the input must not hold CR LF already: "a\r\n" would come out as
// "a\r\r\n".
std::string Crlf(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// Splits at CR LF only; a lone CR or LF stays inside its line. A CR LF at the very end adds no
// empty last line, while one in the middle does: "a\r\n\r\nb\r\n" gives "a", "" and "b". Text
// without a closing CR LF still yields its last line, because the end is then taken as the text's
// size and the next start lies past it.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// Holds the fake platform, the family under construction and the settings, and offers readers that
// take the finished output file apart. The file target is the default here; a test for the screen
// or the printer changes settings_.outputTarget before it calls Run.
class RunReportTest : public ::testing::Test {
 protected:
  RunReportTest() {
    fake_.files.AddDirectory("C:\\OUT");
    fake_.files.AddDirectory("C:\\DB");
    settings_.databaseDir = kDirectory;
    settings_.outputTarget = OutputTarget::kFile;
    settings_.outputFileName = kOutput;
  }

  // Writes the family out again on each call, so changes a test makes to family_ between two runs
  // take effect, and takes both counts from it, since the RIN check relies on individualCount. The
  // file-system state is noted after the family's files are in place; what OtherChanges reports is
  // therefore the report's doing and not the fixture's.
  ReportResult Run(std::int32_t rin) {
    family_.WriteTo(fake_.files, kDirectory);
    settings_.individualCount = family_.individualCount();
    settings_.marriageCount = family_.marriageCount();
    writtenBefore_ = fake_.files.written.size();
    removedBefore_ = fake_.files.removed.size();
    renamedBefore_ = fake_.files.renamed.size();
    filesBefore_ = fake_.files.Files();
    platform::Platform platform = fake_.platform();
    return RunReport(platform, rin, settings_, database_);
  }

  // Reads kOutput whatever settings_.outputFileName says, so a test that changes the name has to
  // look for its file itself.
  std::string Output() const { return fake_.files.Contents(kOutput); }

  /// The names of the relative lines in the order listed ("John SMITH").
  std::vector<std::string> ListedNames() const {
    // Matches a right-aligned RIN, a point, two blanks, the name and an optional bracketed part
    // for the years. The name is matched lazily so that the years fall into the last group: "
    // 7.  Sue SMITH (1877-)" gives "Sue SMITH". Title, count and index lines do not begin with a
    // number and a point, so they drop out.
    static const std::regex kRelative(R"(^ *(\d+)\.  (.*?)( \(.*\))?$)");
    std::vector<std::string> names;
    std::smatch match;
    for (const std::string& line : Lines(Output())) {
      if (std::regex_match(line, match, kRelative)) names.push_back(match[2]);
    }
    return names;
  }

  /// Section titles in order, leading blanks removed.
  std::vector<std::string> Titles() const {
    std::vector<std::string> lines = Lines(Output());
    std::vector<std::string> titles;
    // Starts at the third line, past the heading and the blank line under it. A title is an
    // indented line with a blank line on either side. A section with one relative has such a line
    // too, as "     8.  Kim LEE (1880-)" does, and the search for ".  " is what keeps it out;
    // count lines fail because they are not indented.
    for (std::size_t i = 2; i + 1 < lines.size(); ++i) {
      if (lines[i - 1].empty() && lines[i + 1].empty() && !lines[i].empty() &&
          lines[i][0] == ' ' && lines[i].find(".  ") == std::string::npos) {
        titles.push_back(lines[i].substr(lines[i].find_first_not_of(' ')));
      }
    }
    return titles;
  }

  /// Index lines as given name -> code, from "SURNAME, Given - code".
  std::map<std::string, std::string> Codes() const {
    std::vector<std::string> lines = Lines(Output());
    std::map<std::string, std::string> codes;
    // Begins at the index title so that nothing in the sections above can be taken for an entry.
    // If there is no index, the search ends at lines.end() and the map stays empty.
    auto title = std::find_if(lines.begin(), lines.end(), [](const auto& l) {
      return l.find("Index of Names") != std::string::npos;
    });
    for (auto it = title; it != lines.end(); ++it) {
      std::size_t comma = it->find(", ");
      std::size_t dash = it->find(" - ");
      if (comma == std::string::npos || dash == std::string::npos) continue;
      // For "LEE, Kim - n" the comma is at 3 and the dash mark at 8, so the key is the 3
      // characters from 5, "Kim", and the value starts at 11, "n". The key is the given name
      // alone: two persons who share one leave a single entry, the later of the two, so tests that
      // use Codes give each person a different name.
      codes[it->substr(comma + 2, dash - comma - 2)] = it->substr(dash + 3);
    }
    return codes;
  }

  /// What the last Run did to the files besides writing its output file:
  /// empty when the report only read (no work file, nothing removed or
  /// renamed, no new file in any directory).
  std::vector<std::string> OtherChanges() const {
    // The name is normalised before it is compared, since the fake's lists are matched against it
    // as plain strings.
    const std::string output =
        testing_support::MemoryFileSystem::Normalise(settings_.outputFileName);
    const testing_support::MemoryFileSystem& files = fake_.files;
    std::vector<std::string> changes;
    for (std::size_t i = writtenBefore_; i < files.written.size(); ++i) {
      if (files.written[i] != output)
        changes.push_back("wrote " + files.written[i]);
    }
    for (std::size_t i = removedBefore_; i < files.removed.size(); ++i) {
      changes.push_back("removed " + files.removed[i]);
    }
    for (std::size_t i = renamedBefore_; i < files.renamed.size(); ++i) {
      changes.push_back("renamed " + files.renamed[i].first);
    }
    // Compares the file names with those noted before the run, so a file that appeared without
    // being logged as written shows up as well.
    for (const std::string& name : files.Files()) {
      if (name != output && std::find(filesBefore_.begin(), filesBefore_.end(),
                                      name) == filesBefore_.end()) {
        changes.push_back("new " + name);
      }
    }
    return changes;
  }

  // Looks through the whole of both logs and not just the last run's part, so it covers each run
  // the test has made so far. A database file is recognised by "2.DAT" in its name.
  bool PafFilesOnlyRead() const {
    for (const std::string& name : fake_.files.written) {
      if (name.find("2.DAT") != std::string::npos) return false;
    }
    for (const std::string& name : fake_.files.removed) {
      if (name.find("2.DAT") != std::string::npos) return false;
    }
    return true;
  }

  // Must stay ahead of database_, whose initializer takes fake_.files; members are initialized in
  // the order they are declared.
  testing_support::FakePlatform fake_;
  FamilyBuilder family_;
  SessionSettings settings_;
  // One model serves every Run of a test, although Run rewrites the files beneath it. Tests that
  // change the family between runs therefore depend on its reading the files anew for each report.
  const ReportModel database_ =
      testing_support::PafReportModel(fake_.files, kDirectory);
  std::size_t writtenBefore_ = 0;
  std::size_t removedBefore_ = 0;
  std::size_t renamedBefore_ = 0;
  std::vector<std::string> filesBefore_;
};

// Tom, his parents, his sister Ann with her daughter, his wife and children.
class SmallFamilyTest : public RunReportTest {
 protected:
  // The RINs come out as Tom 1, John 2, Mary 3, Ann 4, Eve 5, Bob 6, Sue 7, Kim 8 and Joe 9, which
  // are the numbers seen in the expected report. Adding a person anywhere but at the end would
  // shift them, and the out-of-range test relies on 9 being the last.
  SmallFamilyTest() {
    tom_ = family_.Person("Tom", "Smith", 'M', 1850, 1910);
    std::int32_t john = family_.Person("John", "Smith", 'M', 1820, 1881);
    std::int32_t mary = family_.Person("Mary", "Brown", 'F', 1825);
    std::int32_t ann = family_.Person("Ann", "Smith", 'F', 1852);
    std::int32_t eve = family_.Person("Eve", "Jones", 'F');
    std::int32_t bob = family_.Person("Bob", "Smith", 'M', 1875);
    std::int32_t sue = family_.Person("Sue", "Smith", 'F', 1877);
    std::int32_t kim = family_.Person("Kim", "Lee", 'F', 1880);
    std::int32_t joe = family_.Person("Joe", "Lee", 'M');
    family_.Marriage(john, mary, {tom_, ann});
    family_.Marriage(tom_, eve, {bob, sue});
    family_.Marriage(joe, ann, {kim});
  }
  std::int32_t tom_ = 0;
};

// The complete report of Tom with LF ends. A family's children come last-born first, so Sue (7)
// stands above Bob (6), while the index is sorted by surname and then given name. Eve and Joe, who
// are related by marriage alone, appear in neither. The heading is 34 characters long and follows
// 23 blanks, which centres it in 80 columns.
constexpr char kSmallFamilyReport[] =
    R"(                       Relatives of Tom SMITH  12-22-2026

                                    Children

     7.  Sue SMITH (1877-)
     6.  Bob SMITH (1875-)

There are 2 Children

                                    Parents

     2.  John SMITH (1820-1881)
     3.  Mary BROWN (1825-)

There are 2 Parents

                                    Siblings

     4.  Ann SMITH (1852-)

There are 1 Siblings

                               Nieces and Nephews

     8.  Kim LEE (1880-)

There are 1 Nieces and Nephews

                                  Index of Names

BROWN, Mary - m
LEE, Kim - n
SMITH, Ann - s
SMITH, Bob - c
SMITH, John - f
SMITH, Sue - c
SMITH, Tom - i
)";

// The file exists beforehand so that the comparison proves two things at once: the earlier text is
// kept, and the report follows it directly, with no separator of its own.
TEST_F(SmallFamilyTest, AppendsTheWholeReportToTheOutputFile) {
  fake_.files.AddFile(kOutput, "earlier report\r\n");
  ReportResult result = Run(tom_);
  EXPECT_EQ(result.outcome, ReportOutcome::kCompleted);
  EXPECT_EQ(result.message, "");
  EXPECT_EQ(Output(), "earlier report\r\n" + Crlf(kSmallFamilyReport));
  EXPECT_THAT(OtherChanges(), IsEmpty());
  EXPECT_TRUE(PafFilesOnlyRead());
  EXPECT_EQ(settings_.pageLine, 0);  // only the printer moves it
}

TEST_F(SmallFamilyTest, WritesTheSameLinesToTheScreen) {
  settings_.outputTarget = OutputTarget::kScreen;
  ReportResult result = Run(tom_);
  ASSERT_EQ(result.outcome, ReportOutcome::kCompleted);
  EXPECT_FALSE(fake_.files.Exists(kOutput));
  // 38 lines have scrolled through rows 1-24; the row-25 hint is gone once
  // the report is over, and every line is kept for scrolling back.
  std::vector<std::string> expected = Lines(Crlf(kSmallFamilyReport));
  // The last report line ended with a line break, which left the cursor on row 24 and row 24
  // empty. Row 23 thus holds the last line, "SMITH, Tom - i", and row 1 the 23rd from the end,
  // "There are 2 Parents".
  for (int row = 1; row <= 23; ++row) {
    EXPECT_EQ(fake_.console.Row(row), expected[expected.size() - 23 + row - 1])
        << "row " << row;
  }
  EXPECT_EQ(fake_.console.Row(24), "");
  EXPECT_EQ(fake_.console.Row(25), "");
  EXPECT_EQ(fake_.console.CursorPosition(), (platform::Position{24, 1}));
  // Unlike the console, the result keeps the lines that scrolled off as well. No line here is
  // wider than the screen, so rows and report lines correspond one to one.
  EXPECT_EQ(std::vector<std::string>(result.screenRows.begin(),
                                     result.screenRows.end()),
            expected);
}

TEST_F(SmallFamilyTest, PrintsWithMarginsAndTheIndexOnAPageOfItsOwn) {
  settings_.outputTarget = OutputTarget::kPrinter;
  settings_.compressedPrint = true;
  settings_.topMargin = 2;
  settings_.leftMargin = 4;
  ASSERT_EQ(Run(tom_).outcome, ReportOutcome::kCompleted);
  const std::string& printed = fake_.printer.output;
  std::string heading =
      std::string(23, ' ') + "Relatives of Tom SMITH  12-22-2026\r\n";
  // The 5 bytes are one control byte and two CR LF pairs for the top margin of 2; the 4 are the
  // left margin's blanks, which also stand before the heading. The heading's own CR LF is already
  // counted in its size.
  EXPECT_EQ(printed.substr(0, 5 + 4 + heading.size()),
            "\x0f\r\n\r\n    " + heading);
  // Nine blanks before the 7: four of the left margin, then the five that right-align the RIN in
  // its column.
  EXPECT_THAT(printed, HasSubstr("\r\n         7.  Sue SMITH (1877-)\r\n"));
  // The second control byte and the form feed come straight after the last count line, and the
  // index entries begin under a fresh top margin. On the printer the index has no title, which the
  // next check confirms, whereas the file and the screen do show one.
  EXPECT_THAT(printed, HasSubstr("There are 1 Nieces and Nephews\r\n\x12"
                                 "\f\r\n\r\n    BROWN, Mary - m\r\n"));
  EXPECT_THAT(printed, Not(HasSubstr("Index of Names")));
  // 23 bytes are the margin's 4 blanks, the 14 characters of "SMITH, Tom - i", its CR LF and the
  // closing form feed with another CR LF.
  EXPECT_EQ(printed.substr(printed.size() - 23),
            "    SMITH, Tom - i\r\n\f\r\n");
  // 3 for the heading, 3 per title block, 2 per count, 1 per relative,
  // then a new page of 2 and the 7 index lines.
  EXPECT_EQ(settings_.pageLine, 2 + 7);
}

TEST_F(SmallFamilyTest, AKeyStopsTheReportAtTheNextCheckPoint) {
  settings_.outputTarget = OutputTarget::kPrinter;
  // Polls: before reading, before the heading, at the first generation of
  // children, then after Tom's one marriage is handled.
  using testing_support::ScriptedKeyboard;
  // Each scripted entry answers one poll, and kNoKey answers it with nothing waiting, so the
  // position of 'q' decides at which check point the report stops. If a check point is added or
  // removed on this path, the stop moves and this script has to follow; the check that nothing
  // remains catches a report that polls less often.
  fake_.keyboard.Press({ScriptedKeyboard::kNoKey, ScriptedKeyboard::kNoKey,
                        ScriptedKeyboard::kNoKey, 'q'});
  ReportResult result = Run(tom_);
  EXPECT_EQ(result.outcome, ReportOutcome::kStopped);
  EXPECT_EQ(fake_.keyboard.remaining(), 0u);
  const std::string& printed = fake_.printer.output;
  // The cut report says so before its form feed.
  EXPECT_THAT(printed,
              HasSubstr("Bob SMITH (1875-)\r\nReport stopped by a key.\r\n"
                        "\f\r\n"));
  // Both children had been listed when the key was seen, but the section's count comes after the
  // marriages are walked, so the stop line takes its place.
  EXPECT_THAT(printed, Not(HasSubstr("There are 2 Children")));
  EXPECT_EQ(printed.substr(printed.size() - 3), "\f\r\n");
  // Nothing of the cut walk is left behind.
  EXPECT_THAT(OtherChanges(), IsEmpty());
}

TEST_F(SmallFamilyTest, AStoppedReportEndsTheFileWithTheStopLine) {
  settings_.outputTarget = OutputTarget::kFile;
  using testing_support::ScriptedKeyboard;
  // The same script as for the printer, so the cut falls at the same spot, after Bob's line.
  fake_.keyboard.Press({ScriptedKeyboard::kNoKey, ScriptedKeyboard::kNoKey,
                        ScriptedKeyboard::kNoKey, 'q'});
  ASSERT_EQ(Run(tom_).outcome, ReportOutcome::kStopped);
  EXPECT_THAT(Output(), HasSubstr("     6.  Bob SMITH (1875-)\r\n"
                                  "Report stopped by a key.\r\n"));
  // 26 is the length of the stop line with its CR LF. The file ends there: the form feed that
  // closes a printed report is not written to a file.
  EXPECT_EQ(Output().substr(Output().size() - 26),
            "Report stopped by a key.\r\n");
}

// Stopped before its first line, by a key waiting at either check point
// before the heading, a report is its heading and the stop line on every
// target, so the file and the printed sheet say whose report was cut. A
// deleted record's report, stopped at once, is the stop line alone.
TEST_F(SmallFamilyTest, AReportStoppedAtItsStartIsItsHeadingAndTheStopLine) {
  using testing_support::ScriptedKeyboard;
  const std::string heading =
      std::string(23, ' ') + "Relatives of Tom SMITH  12-22-2026";
  const std::string stop = "Report stopped by a key.\r\n";
  // Makes one stopped run from a clean start. The output file and the printer's text are emptied
  // first, because both would otherwise still hold the previous run's report and the whole-text
  // comparisons below would fail. The keys are queued one at a time, and the check on remaining()
  // makes sure the report asked for each of them.
  const auto runStopped = [&](OutputTarget target,
                              const std::vector<platform::KeyCode>& keys) {
    settings_.outputTarget = target;
    settings_.compressedPrint = true;
    settings_.topMargin = 2;
    settings_.leftMargin = 4;
    (void)fake_.files.Remove(kOutput);
    fake_.printer.output.clear();
    for (platform::KeyCode key : keys) fake_.keyboard.Press(key);
    ReportResult result = Run(tom_);
    EXPECT_EQ(result.outcome, ReportOutcome::kStopped);
    EXPECT_EQ(fake_.keyboard.remaining(), 0u);
    return result;
  };
  // The two scripts stop the report at its first poll, before the model is read, and at its
  // second, just before the heading. The expected output is the same for both.
  const std::vector<platform::KeyCode> scripts[] = {
      {'q'}, {ScriptedKeyboard::kNoKey, 'q'}};
  for (const std::vector<platform::KeyCode>& keys : scripts) {
    SCOPED_TRACE(keys.size());
    const ReportResult shown = runStopped(OutputTarget::kFile, keys);
    EXPECT_EQ(Output(), heading + "\r\n" + stop);
    // The stop line goes to the target but not into the rows kept for scrolling back, so the
    // heading is the only row.
    EXPECT_THAT(shown.screenRows, ElementsAre(heading));
    (void)runStopped(OutputTarget::kPrinter, keys);
    // The stopped sheet is laid out like a full one: the top margin, the left margin before both
    // lines, and the form feed at the end.
    EXPECT_EQ(fake_.printer.output,
              "\x0f\r\n\r\n    " + heading + "\r\n    " + stop + "\f\r\n");
  }

  // A sex of 'D' marks the record as deleted. The key is already waiting at the first poll, so the
  // run ends as stopped and the message about the deleted record, which would wait for an answer,
  // is not reached.
  family_.individual(tom_).sex = 'D';
  (void)runStopped(OutputTarget::kFile, {'q'});
  EXPECT_EQ(Output(), stop);
  (void)runStopped(OutputTarget::kPrinter, {'q'});
  // Compressed print is still switched on in settings_, yet no control byte is sent ahead of the
  // margin here, unlike in the sheets above that carry a heading.
  EXPECT_EQ(fake_.printer.output, "\r\n\r\n    " + stop + "\f\r\n");
}

TEST_F(SmallFamilyTest, RefusesARinOutsideTheDatabase) {
  // The family has 9 persons, so 0 and 10 are the nearest refused values on either side of the
  // valid range; the other two lie further out. The message has to repeat the number that was
  // asked for.
  for (std::int32_t rin : {0, -3, 10, 40000}) {
    ReportResult result = Run(rin);
    EXPECT_EQ(result.outcome, ReportOutcome::kRinOutOfRange) << rin;
    EXPECT_THAT(result.message, HasSubstr(std::to_string(rin)));
  }
  // Checked once after the four refusals, since the logs, the console and the printer text collect
  // whatever any of them might have left.
  EXPECT_TRUE(fake_.files.written.empty());
  EXPECT_EQ(fake_.console.Row(1), "");
  EXPECT_EQ(fake_.printer.output, "");
}

// Read-only media: the report has nothing to write there.
TEST_F(SmallFamilyTest, RunsFromAReadOnlyDirectory) {
  // The files are put in place before the directory is made read-only, so the database is there to
  // be read whatever Run's own attempt to write it again achieves. The output goes to C:\OUT,
  // which stays writable.
  family_.WriteTo(fake_.files, kDirectory);
  fake_.files.MakeReadOnly("C:\\DB");
  EXPECT_EQ(Run(tom_).outcome, ReportOutcome::kCompleted);
  EXPECT_EQ(Output(), Crlf(kSmallFamilyReport));
  EXPECT_THAT(OtherChanges(), IsEmpty());
  EXPECT_TRUE(PafFilesOnlyRead());
}

// A GEDCOM file's lines may hold any character: the file and the printer
// get them as UTF-8 with LF ends, while the screen shows code page 437.
TEST_F(RunReportTest, AGedcomModelsReportIsUtf8WithLfOnTheFileAndThePrinter) {
  const std::int32_t zoe = family_.Person("Zoë", "Müller", 'F');
  const std::int32_t jurgen = family_.Person("Jürgen", "Müller", 'M');
  family_.Marriage(jurgen, 0, {zoe});
  // The model is held in a local variable and turned into a ReportModel implicitly at each call.
  // It must outlive both reports, since a held model is referred to and not read again. Run is not
  // used here because it reports from the database files.
  const family::FamilyModel model = family_.GedcomModel();
  settings_.individualCount = model.individualCount();
  settings_.marriageCount = model.marriageCount();
  platform::Platform platform = fake_.platform();
  ASSERT_EQ(RunReport(platform, 1, settings_, model).outcome,
            ReportOutcome::kCompleted);
  settings_.outputTarget = OutputTarget::kPrinter;
  ASSERT_EQ(RunReport(platform, 1, settings_, model).outcome,
            ReportOutcome::kCompleted);
  // Output() still holds the first run's report, as the second went to the printer. Looking for
  // any CR covers line ends and margins together, and the capital Ü shows that surnames are put in
  // capitals beyond ASCII too.
  for (const std::string& text : {Output(), fake_.printer.output}) {
    EXPECT_THAT(text, HasSubstr("Relatives of Zoë MÜLLER  12-22-2026\n"));
    EXPECT_THAT(text, HasSubstr("MÜLLER, Jürgen - f\n"));
    EXPECT_THAT(text, Not(HasSubstr("\r")));
  }
  EXPECT_THAT(fake_.printer.output, HasSubstr("\f"));
  // The report is short enough not to scroll, so the heading is still on row 1. The console holds
  // code page 437 bytes, hence the conversion of the expected text.
  EXPECT_THAT(fake_.console.Row(1),
              HasSubstr(platform::Utf8ToCp437("Relatives of Zoë MÜLLER")));
}

// A failing output file does not fail the report: the outcome is still kCompleted, and the message
// names the file. The person has no relatives, which keeps the screen short enough to check by
// row.
TEST_F(RunReportTest, AnOutputFileThatCannotBeWrittenLeavesTheScreenGoing) {
  std::int32_t rin = family_.Person("Al", "Lone", 'M');
  fake_.files.AddDirectory("C:\\LOCKED");
  fake_.files.MakeReadOnly("C:\\LOCKED");
  settings_.outputFileName = "C:\\LOCKED\\REPORT.TXT";
  ReportResult result = Run(rin);
  EXPECT_EQ(result.outcome, ReportOutcome::kCompleted);
  EXPECT_THAT(result.message, HasSubstr("C:\\LOCKED\\REPORT.TXT"));
  EXPECT_THAT(fake_.console.Row(2), HasSubstr("C:\\LOCKED\\REPORT.TXT"));
  // The notice wraps onto a second row; the index follows it.
  EXPECT_EQ(fake_.console.Row(5), std::string(34, ' ') + "Index of Names");
  // Row 1 is the heading, rows 2 and 3 the notice, row 5 the index title and row 7 the entry.
  // Without the notice the entry would be on row 5.
  EXPECT_EQ(fake_.console.Row(7), "LONE, Al - i");
  EXPECT_FALSE(fake_.files.Exists("C:\\LOCKED\\REPORT.TXT"));
}

TEST_F(RunReportTest, APrinterThatIsNotReadyIsToldOnceAndLeftAlone) {
  std::int32_t rin = family_.Person("Al", "Lone", 'M');
  family_.WriteTo(fake_.files, kDirectory);
  settings_.individualCount = family_.individualCount();
  settings_.outputTarget = OutputTarget::kPrinter;
  testing_support::FailingPrinter printer;
  // Built by hand, because fake_.platform() would supply the working printer. Everything else is
  // the fixture's, so the console can be checked as usual.
  platform::Platform platform{fake_.console, fake_.keyboard, fake_.sound,
                              fake_.clock,   fake_.files,    printer,
                              fake_.end};
  ReportResult result = RunReport(platform, rin, settings_, database_);
  EXPECT_EQ(result.outcome, ReportOutcome::kCompleted);
  EXPECT_THAT(result.message, HasSubstr("Printer not ready"));
  // A single write means that after the first failure nothing more is sent, neither later lines
  // nor the closing form feed.
  EXPECT_EQ(printer.writes, 1);
  EXPECT_THAT(fake_.console.Row(2), HasSubstr("Printer not ready"));
  // This notice fits on one row, so the entry is one row lower than in a report without trouble
  // and one higher than with the two-row notice for a file.
  EXPECT_EQ(fake_.console.Row(6), "LONE, Al - i");
}

// Sections with nobody to look for leave no title and no count, so the index follows the heading
// directly. The starting person is always in the index, with the code "i".
TEST_F(RunReportTest, APersonWithNoLinksGetsTheHeadingAndAOneLineIndex) {
  std::int32_t rin = family_.Person("Al", "Lone", 'M');
  ASSERT_EQ(Run(rin).outcome, ReportOutcome::kCompleted);
  EXPECT_EQ(Output(),
            Crlf(std::string(24, ' ') + "Relatives of Al LONE  12-22-2026\n\n" +
                 std::string(34, ' ') + "Index of Names\n\nLONE, Al - i\n"));
  EXPECT_EQ(fake_.console.Row(1),
            std::string(24, ' ') + "Relatives of Al LONE  12-22-2026");
  EXPECT_EQ(fake_.console.Row(5), "LONE, Al - i");
  EXPECT_THAT(OtherChanges(), IsEmpty());
}

TEST_F(RunReportTest, ADeletedStartingIndividualGetsTheMessageAndNothingElse) {
  std::int32_t rin = family_.Person("Del", "Gone", 'D');
  settings_.outputTarget = OutputTarget::kPrinter;
  // Puts text on the screen first, so the test can tell whether the message leaves the rest of the
  // screen as it was.
  fake_.console.MoveCursor(5, 1);
  fake_.console.Write("the session's screen");
  // The message is on row 23 while the report waits for the key.
  struct Watch : testing_support::ScriptedKeyboard {
    // Runs at the moment the report waits for the answer, the one time the message can be seen,
    // since row 23 is blank again once the report returns. It copies the row and the colours and
    // then answers with Enter. Nothing is scripted for the earlier poll, so no key stops the
    // report before it gets this far.
    platform::KeyCode WaitKey() override {
      seen = console->Row(23);
      colours = {console->Foreground(), console->Background()};
      return platform::keys::kEnter;
    }
    testing_support::MemoryConsole* console = nullptr;
    std::string seen;
    std::pair<int, int> colours;
  } watch;
  watch.console = &fake_.console;
  family_.WriteTo(fake_.files, kDirectory);
  settings_.individualCount = family_.individualCount();
  platform::Platform platform{fake_.console, watch,       fake_.sound,
                              fake_.clock,   fake_.files, fake_.printer,
                              fake_.end};
  ReportResult result = RunReport(platform, rin, settings_, database_);
  EXPECT_EQ(result.outcome, ReportOutcome::kDeletedIndividual);
  EXPECT_EQ(watch.seen, "Individual record is deleted.  Hit <Enter>");
  // Foreground 7 on background 1, as read while the message was showing.
  EXPECT_EQ(watch.colours, std::make_pair(7, 1));
  EXPECT_EQ(fake_.console.Row(23), "");
  EXPECT_EQ(fake_.console.Row(5), "the session's screen");
  EXPECT_EQ(fake_.printer.output, "\f\r\n");  // compressed print is off
  EXPECT_TRUE(fake_.files.written.empty());
}

// Every kind of section in its order: descendants, then each ancestor
// generation followed by the relatives that branch off there.
TEST_F(RunReportTest, ListsEverySectionKindInOrder) {
  // Gives everybody the surname Doe, so the lists can be compared by given name. The given names
  // all differ, as Codes needs.
  auto person = [&](const char* given, char sex = 'M') {
    return family_.Person(given, "Doe", sex);
  };
  std::int32_t pat = person("Pat");
  std::int32_t c = person("C"), gc = person("Gc"), ggc = person("Ggc");
  std::int32_t f = person("F"), m = person("M", 'F'), s = person("S", 'F');
  std::int32_t n = person("N", 'F'), gn = person("Gn");
  std::int32_t ff = person("Ff"), fm = person("Fm", 'F');
  std::int32_t mf = person("Mf"), mm = person("Mm", 'F');
  std::int32_t u1 = person("U1"), a1 = person("A1", 'F');
  std::int32_t k1 = person("K1"), k1c = person("K1c");
  std::int32_t ggf = person("Ggf"), ggm = person("Ggm", 'F');
  std::int32_t gu = person("Gu"), guc = person("Guc"), gucc = person("Gucc");
  // Pat's three generations of descendants, one person each. Passing 0 for a spouse leaves that
  // side of the marriage unrecorded, and the children must be found all the same.
  family_.Marriage(pat, 0, {c});
  family_.Marriage(c, 0, {gc});
  family_.Marriage(gc, 0, {ggc});
  family_.Marriage(f, m, {pat, s});
  family_.Marriage(0, s, {n});
  family_.Marriage(0, n, {gn});
  // Each side of the family has one further child here: U1 is the father's brother and A1 the
  // mother's sister. Both belong under "Aunts and Uncles", the father's side first, which gives
  // the count of 2 checked below.
  family_.Marriage(ff, fm, {f, u1});
  family_.Marriage(mf, mm, {a1, m});
  family_.Marriage(u1, 0, {k1});
  family_.Marriage(k1, 0, {k1c});
  // Gu is the brother of Pat's grandfather Ff, so his line gives a grand-uncle, his child Guc a
  // first cousin once removed and his grandchild Gucc a second cousin. K1c is a first cousin once
  // removed as well, but by way of U1's line, which is why that title is expected twice.
  family_.Marriage(ggf, ggm, {gu, ff});
  family_.Marriage(gu, 0, {guc});
  family_.Marriage(guc, 0, {gucc});

  ASSERT_EQ(Run(pat).outcome, ReportOutcome::kCompleted);
  EXPECT_THAT(
      Titles(),
      ElementsAre("Children", "GrandChildren", "Great GrandChildren", "Parents",
                  "Siblings", "Nieces and Nephews", "Grand Nieces and Nephews",
                  "GrandParents", "Aunts and Uncles", "First Cousins",
                  "First Cousins Once Removed", "Great GrandParents",
                  "Grand Aunts and Uncles", "First Cousins Once Removed",
                  "Second Cousins", "Index of Names"));
  EXPECT_THAT(
      ListedNames(),
      ElementsAre("C DOE", "Gc DOE", "Ggc DOE", "F DOE", "M DOE", "S DOE",
                  "N DOE", "Gn DOE", "Ff DOE", "Fm DOE", "Mf DOE", "Mm DOE",
                  "U1 DOE", "A1 DOE", "K1 DOE", "K1c DOE", "Ggf DOE", "Ggm DOE",
                  "Gu DOE", "Guc DOE", "Gucc DOE"));
  std::map<std::string, std::string> expected = {
      {"Pat", "i"},    {"C", "c"},     {"Gc", "gc"},   {"Ggc", "ggc"},
      {"F", "f"},      {"M", "m"},     {"S", "s"},     {"N", "n"},
      {"Gn", "gn"},    {"Ff", "gf"},   {"Fm", "gm"},   {"Mf", "gf"},
      {"Mm", "gm"},    {"U1", "u"},    {"A1", "a"},    {"K1", "1c"},
      {"K1c", "1c1r"}, {"Ggf", "ggf"}, {"Ggm", "ggm"}, {"Gu", "gu"},
      {"Guc", "1c1r"}, {"Gucc", "2c"}};
  EXPECT_EQ(Codes(), expected);
  EXPECT_THAT(Output(), HasSubstr("\r\nThere are 2 Aunts and Uncles\r\n"));
  EXPECT_THAT(Output(), HasSubstr("\r\nThere are 4 GrandParents\r\n"));
  // The 32 blanks centre the 16 characters of the title in 80 columns.
  EXPECT_THAT(Output(), HasSubstr("\r\n" + std::string(32, ' ') +
                                  "Aunts and Uncles\r\n"));
  EXPECT_THAT(OtherChanges(), IsEmpty());
}

// Tom's parents are cousins: their shared grandparents are listed once, at
// the first line that reaches them.
TEST_F(RunReportTest, ListsAnAncestorReachedTwiceOnce) {
  std::int32_t tom = family_.Person("Tom", "Doe", 'M');
  std::int32_t f = family_.Person("F", "Doe", 'M');
  std::int32_t m = family_.Person("M", "Roe", 'F');
  std::int32_t ff = family_.Person("Ff", "Doe", 'M');
  std::int32_t mm = family_.Person("Mm", "Doe", 'F');
  std::int32_t g1 = family_.Person("G1", "Doe", 'M');
  std::int32_t g2 = family_.Person("G2", "Doe", 'F');
  family_.Marriage(f, m, {tom});
  family_.Marriage(ff, 0, {f});
  family_.Marriage(0, mm, {m});
  // Ff and Mm are brother and sister, and G1 and G2 are reached through each of them. Each is also
  // the other's sibling, but both are already listed as grandparents, so no section of grand aunts
  // and uncles is opened.
  family_.Marriage(g1, g2, {ff, mm});
  ASSERT_EQ(Run(tom).outcome, ReportOutcome::kCompleted);
  EXPECT_THAT(ListedNames(), ElementsAre("F DOE", "M ROE", "Ff DOE", "Mm DOE",
                                         "G1 DOE", "G2 DOE"));
  EXPECT_THAT(Titles(), ElementsAre("Parents", "GrandParents",
                                    "Great GrandParents", "Index of Names"));
  // The count follows the lines written, so it is 2 and not 4.
  EXPECT_THAT(Output(), HasSubstr("There are 2 Great GrandParents"));
}

// Tom's father married his first cousin's daughter: Ann, his aunt's
// daughter, is listed as a first cousin, then met again as a great
// grandmother in a generation that lists nobody new. She is walked from all
// the same, so her father Yves, whom no other line reaches, is listed as a
// great-great-grandfather, the title over him alone.
TEST_F(RunReportTest, WalksOnFromAnAncestorListedUnderAnotherTitle) {
  std::int32_t tom = family_.Person("Tom", "Doe", 'M');
  std::int32_t f = family_.Person("F", "Doe", 'M');
  std::int32_t m = family_.Person("M", "Roe", 'F');
  std::int32_t g1 = family_.Person("G1", "Doe", 'M');
  std::int32_t g2 = family_.Person("G2", "Doe", 'F');
  std::int32_t aunt = family_.Person("Aunt", "Doe", 'F');
  std::int32_t yves = family_.Person("Yves", "Poe", 'M');
  std::int32_t ann = family_.Person("Ann", "Poe", 'F');
  std::int32_t mm = family_.Person("Mm", "Poe", 'F');
  std::int32_t mf = family_.Person("Mf", "Roe", 'M');
  family_.Marriage(f, m, {tom});
  family_.Marriage(g1, g2, {f, aunt});
  // Ann is the child of Tom's aunt and so a first cousin. The next two marriages make her Mm's
  // mother too, and Mm is the mother of M, Tom's mother: counting up from Tom, Ann is in
  // generation 3 and her father Yves in generation 4.
  family_.Marriage(yves, aunt, {ann});
  family_.Marriage(0, ann, {mm});
  family_.Marriage(mf, mm, {m});
  ASSERT_EQ(Run(tom).outcome, ReportOutcome::kCompleted);
  EXPECT_THAT(ListedNames(),
              ElementsAre("F DOE", "M ROE", "G1 DOE", "G2 DOE", "Mf ROE",
                          "Mm POE", "Aunt DOE", "Ann POE", "Yves POE"));
  // "Great GrandParents" is expected although nobody is listed under it, because the title is
  // written before it turns out that Ann is already known. Mm, a first cousin's daughter, is
  // listed as a grandmother earlier, so no section of cousins once removed appears.
  EXPECT_THAT(Titles(),
              ElementsAre("Parents", "GrandParents", "Aunts and Uncles",
                          "First Cousins", "Great GrandParents",
                          AncestorTitle(4), "Index of Names"));
  EXPECT_THAT(Output(), HasSubstr("There are 1 " + AncestorTitle(4)));
  // The first three characters of FatherCode's text are dropped, because the expected entry
  // already spells out the separator between name and code.
  EXPECT_THAT(Output(), HasSubstr("POE, Yves - " + FatherCode(4).substr(3)));
}

// A family that records no parents still makes brothers and sisters, and a
// parent's brothers and sisters, when no grandparent is recorded, are
// still aunts and uncles.
TEST_F(RunReportTest, ListsSiblingsOfAFamilyWithNoParentsOnRecord) {
  std::int32_t tom = family_.Person("Tom", "Doe", 'M');
  std::int32_t sue = family_.Person("Sue", "Doe", 'F');
  family_.Marriage(0, 0, {tom, sue});
  ASSERT_EQ(Run(tom).outcome, ReportOutcome::kCompleted);
  EXPECT_THAT(ListedNames(), ElementsAre("Sue DOE"));
  EXPECT_THAT(Output(), HasSubstr("There are 1 Siblings"));

  // The second half makes Tom a father and reports on his child. Sue can then be reached only
  // through the marriage without parents, and no title for grandparents is expected on the way to
  // her.
  std::int32_t kid = family_.Person("Kid", "Doe", 'M');
  std::int32_t wife = family_.Person("Wife", "Roe", 'F');
  family_.Marriage(tom, wife, {kid});
  (void)fake_.files.Remove(kOutput);
  ASSERT_EQ(Run(kid).outcome, ReportOutcome::kCompleted);
  EXPECT_THAT(ListedNames(), ElementsAre("Tom DOE", "Wife ROE", "Sue DOE"));
  EXPECT_THAT(Titles(),
              ElementsAre("Parents", "Aunts and Uncles", "Index of Names"));
}

// Tom's parents are brother and sister: their sister Ann is met again when
// the mother's siblings are collected, and is listed once all the same.
TEST_F(RunReportTest, ListsASiblingOfBothParentsOnce) {
  std::int32_t tom = family_.Person("Tom", "Doe", 'M');
  std::int32_t f = family_.Person("F", "Doe", 'M');
  std::int32_t m = family_.Person("M", "Doe", 'F');
  std::int32_t ann = family_.Person("Ann", "Doe", 'F');
  std::int32_t g1 = family_.Person("G1", "Doe", 'M');
  std::int32_t g2 = family_.Person("G2", "Doe", 'F');
  family_.Marriage(f, m, {tom});
  // F's siblings are M and Ann, and M's are F and Ann. F and M are already listed as parents, so
  // Ann remains, once.
  family_.Marriage(g1, g2, {f, m, ann});
  ASSERT_EQ(Run(tom).outcome, ReportOutcome::kCompleted);
  EXPECT_THAT(ListedNames(),
              ElementsAre("F DOE", "M DOE", "G1 DOE", "G2 DOE", "Ann DOE"));
  EXPECT_THAT(Output(), HasSubstr("There are 1 Aunts and Uncles"));
}

// Children of the first marriage first, each marriage's children from the
// last of the chain to the first; a wife's marriages follow her own chain.
TEST_F(RunReportTest, ListsTheChildrenOfEveryMarriageInChainOrder) {
  std::int32_t hal = family_.Person("Hal", "Doe", 'M');
  std::int32_t ivy = family_.Person("Ivy", "Roe", 'F');
  std::int32_t wyn = family_.Person("Wyn", "Poe", 'F');
  std::int32_t xan = family_.Person("Xan", "Coe", 'M');
  std::int32_t a1 = family_.Person("A1", "Doe", 'M');
  std::int32_t a2 = family_.Person("A2", "Doe", 'F');
  std::int32_t b1 = family_.Person("B1", "Doe", 'M');
  std::int32_t b2 = family_.Person("B2", "Doe", 'F');
  std::int32_t c1 = family_.Person("C1", "Coe", 'M');
  // Wyn's marriage to Xan is entered first, so her chain runs through marriages 1 and 3 while
  // Hal's runs through 2 and 3. Following the wrong spouse's link out of a marriage would lose
  // children or bring in strangers in one of the two reports.
  family_.Marriage(xan, wyn, {c1});
  family_.Marriage(hal, ivy, {a1, a2});
  family_.Marriage(hal, wyn, {b1, b2});

  ASSERT_EQ(Run(hal).outcome, ReportOutcome::kCompleted);
  EXPECT_THAT(ListedNames(),
              ElementsAre("A2 DOE", "A1 DOE", "B2 DOE", "B1 DOE"));
  (void)fake_.files.Remove(kOutput);
  ASSERT_EQ(Run(wyn).outcome, ReportOutcome::kCompleted);
  // C1 comes from Wyn's first marriage; B2 and B1 come from the one she shares with Hal, in the
  // same order as in his report.
  EXPECT_THAT(ListedNames(), ElementsAre("C1 COE", "B2 DOE", "B1 DOE"));
}

// Tom's parents turn up among his own descendants (a damaged file): the
// Parents title is written, then nothing, not even a count line.
TEST_F(RunReportTest, BothParentsAlreadyListedLeaveATitleAlone) {
  std::int32_t tom = family_.Person("Tom", "Doe", 'M');
  std::int32_t son = family_.Person("Sid", "Doe", 'M');
  std::int32_t daughter = family_.Person("Dee", "Doe", 'F');
  family_.Marriage(tom, 0, {son, daughter});
  // Closes the circle: Sid and Dee, Tom's children by marriage 1, are also his parents by marriage
  // 2.
  family_.Marriage(son, daughter, {tom});
  family_.individual(tom).firstMarriage = 1;
  ASSERT_EQ(Run(tom).outcome, ReportOutcome::kCompleted);
  // Under "Parents" stand two blank lines, the one that belongs to the title and the one that
  // precedes the index title. Tom meets himself as his children's child and as his parents'
  // father, and neither adds a line or opens a section.
  EXPECT_EQ(
      Output(),
      Crlf(std::string(24, ' ') + "Relatives of Tom DOE  12-22-2026\n\n" +
           std::string(36, ' ') + "Children\n\n" +
           "     3.  Dee DOE\n     2.  Sid DOE\n\nThere are 2 Children\n\n" +
           std::string(36, ' ') + "Parents\n\n\n" + std::string(34, ' ') +
           "Index of Names\n\n" +
           "DOE, Dee - c\nDOE, Sid - c\nDOE, Tom - i\n"));
}

// Damaged links are absent and looping chains end where they come back:
// the report finishes and lists everyone it can reach once.
TEST_F(RunReportTest, SurvivesHostileLinks) {
  // One way to break a link, and the names that must still be listed, in order. The change is a
  // function over the builder so that each case can reach into any record.
  struct Case {
    const char* name;
    std::function<void(FamilyBuilder&)> damage;
    std::vector<std::string> listed;
  };
  // Each case damages the same family: Tom 1, Ma 2, Al 3, Bo 4 and Cy 5, with Tom's marriage to
  // nobody recorded as 1 and Ma's, whose child he is, as 2. Undamaged, it lists Cy, Bo, Al and
  // then Ma. A bad link costs what lies behind it: when Bo's sibling link points to 999, Cy is
  // lost but Bo, Al and Ma remain. A link that loops back costs nobody.
  const std::vector<Case> cases = {
      {"looped sibling chain",
       [](FamilyBuilder& f) { f.individual(5).nextSiblingRin = 3; },
       {"Cy DOE", "Bo DOE", "Al DOE", "Ma DOE"}},
      {"sibling link past the count",
       [](FamilyBuilder& f) { f.individual(4).nextSiblingRin = 999; },
       {"Bo DOE", "Al DOE", "Ma DOE"}},
      {"negative sibling link",
       [](FamilyBuilder& f) { f.individual(3).nextSiblingRin = -7; },
       {"Al DOE", "Ma DOE"}},
      {"first marriage past the count",
       [](FamilyBuilder& f) { f.individual(1).firstMarriage = 300; },
       {"Ma DOE"}},
      {"parents' marriage negative",
       [](FamilyBuilder& f) { f.individual(1).parentsMarriage = -2; },
       {"Cy DOE", "Bo DOE", "Al DOE"}},
      {"mother past the count",
       [](FamilyBuilder& f) { f.marriage(2).wifeRin = 32000; },
       {"Cy DOE", "Bo DOE", "Al DOE"}},
      {"first child past the count",
       [](FamilyBuilder& f) { f.marriage(1).firstChildRin = 12345; },
       {"Ma DOE"}},
      {"marriage chain looping back",
       [](FamilyBuilder& f) { f.marriage(1).husbandNextMarriage = 1; },
       {"Cy DOE", "Bo DOE", "Al DOE", "Ma DOE"}},
      {"marriage chain past the count",
       [](FamilyBuilder& f) { f.marriage(1).husbandNextMarriage = 77; },
       {"Cy DOE", "Bo DOE", "Al DOE", "Ma DOE"}},
      {"a person who is his own father",
       [](FamilyBuilder& f) { f.marriage(2).husbandRin = 1; },
       {"Cy DOE", "Bo DOE", "Al DOE", "Ma DOE"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh builder starts the RINs and marriage numbers at 1 again, which the fixed numbers in
    // the cases rely on; it also clears the previous case's damage.
    family_ = FamilyBuilder();
    std::int32_t tom = family_.Person("Tom", "Doe", 'M');
    std::int32_t ma = family_.Person("Ma", "Doe", 'F');
    std::int32_t al = family_.Person("Al", "Doe", 'M');
    std::int32_t bo = family_.Person("Bo", "Doe", 'M');
    std::int32_t cy = family_.Person("Cy", "Doe", 'F');
    family_.Marriage(tom, 0, {al, bo, cy});
    family_.Marriage(0, ma, {tom});
    // Must come after the marriages are entered, since entering them sets the links that the
    // damage then overwrites.
    c.damage(family_);
    (void)fake_.files.Remove(kOutput);
    EXPECT_EQ(Run(tom).outcome, ReportOutcome::kCompleted);
    EXPECT_EQ(ListedNames(), c.listed);
    EXPECT_THAT(OtherChanges(), IsEmpty());
  }
}

// A line break inside a damaged name must not split its index entry: the
// index would then lose the last person.
TEST_F(RunReportTest, ALineBreakInANameKeepsTheIndexWhole) {
  std::int32_t tom = family_.Person("Tom", "Doe", 'M');
  std::int32_t kid = family_.Person("K\r\nX", "Doe", 'F');
  std::int32_t zed = family_.Person("Zed", "Doe", 'M');
  family_.Marriage(tom, 0, {kid, zed});
  ASSERT_EQ(Run(tom).outcome, ReportOutcome::kCompleted);
  std::string output = Output();
  // The CR and the LF each become one blank, so "K\r\nX" is indexed as "K  X" with two. Looking
  // for three neighbouring entries shows that Zed, the last person, is still there.
  EXPECT_NE(output.find("\r\nDOE, K  X - c\r\nDOE, Tom - i\r\n"
                        "DOE, Zed - c\r\n"),
            std::string::npos)
      << output;
}

// Royal and noble lines run to scores of generations: each title still
// names its generation and each code its number.
TEST_F(RunReportTest, NamesEveryGenerationOfALongLine) {
  std::int32_t child = family_.Person("G0", "Doe", 'M');
  const std::int32_t start = child;
  // Each round adds a father with the previous person as his only child, so G60 is 60 generations
  // above G0 and no section but those of ancestors can arise.
  for (int g = 1; g <= 60; ++g) {
    std::int32_t father = family_.Person("G" + std::to_string(g), "Doe", 'M');
    family_.Marriage(father, 0, {child});
    child = father;
  }
  ASSERT_EQ(Run(start).outcome, ReportOutcome::kCompleted);
  std::vector<std::string> titles = Titles();
  // 60 ancestor titles and the index title. Generation g has its title at g - 1, and from the
  // third on it is the (g - 2)th "Great": titles[51] is generation 52, the fiftieth, and
  // titles[59] is generation 60, the fifty-eighth. The code "58ggf" carries the same number.
  ASSERT_EQ(titles.size(), 61u);
  EXPECT_EQ(titles[51], "Fiftieth Great GrandParents");
  EXPECT_EQ(titles[59], "Fifty-Eighth Great GrandParents");
  EXPECT_EQ(Codes()["G60"], "58ggf");
  EXPECT_THAT(Output(),
              HasSubstr("There are 1 Fifty-Eighth Great GrandParents"));
}

TEST_F(RunReportTest, ReportsLargeFamiliesWhole) {
  std::int32_t tom = family_.Person("Tom", "Doe", 'M');
  std::vector<std::int32_t> forty;
  // The children take RINs 2 to 41 and share one name, so the test also shows that persons are
  // told apart by record and not by name. Listed from the last, they begin with 41 and 40.
  for (int i = 0; i < 40; ++i) forty.push_back(family_.Person("K", "Doe", 'F'));
  family_.Marriage(tom, 0, forty);
  std::int32_t ann = family_.Person("Ann", "Roe", 'F');
  // A long chain of marriages in place of a long chain of children: Ann has 25 husbands with one
  // child each, and the count must add up over all of them.
  for (int i = 0; i < 25; ++i) {
    std::int32_t child = family_.Person("R", "Roe", 'M');
    family_.Marriage(family_.Person("H", "Poe", 'M'), ann, {child});
  }
  ASSERT_EQ(Run(tom).outcome, ReportOutcome::kCompleted);
  EXPECT_EQ(ListedNames().size(), 40u);
  EXPECT_THAT(Output(), HasSubstr("There are 40 Children"));
  EXPECT_EQ(ListedNames().front(), "K DOE");
  EXPECT_THAT(Output(), HasSubstr("    41.  K DOE\r\n    40.  K DOE"));

  (void)fake_.files.Remove(kOutput);
  ASSERT_EQ(Run(ann).outcome, ReportOutcome::kCompleted);
  EXPECT_THAT(Output(), HasSubstr("There are 25 Children"));
}

}  // namespace
}  // namespace report

namespace report {
namespace {

// 600 marriages with nobody in them: long silent stretches of check points.
// The keyboard is not asked at every one of them, but a key still stops the
// report inside the stretch.
TEST_F(RunReportTest, ASilentStretchStillListensForAKey) {
  std::int32_t tom = family_.Person("Tom", "Doe", 'M');
  for (int i = 0; i < 600; ++i) family_.Marriage(tom, 0, {});
  using testing_support::ScriptedKeyboard;
  // The first three polls are those of a report's start, as in the tests above. The fourth and
  // fifth have to fall within the walk over the 600 marriages, where the 'q' ends it.
  fake_.keyboard.Press({ScriptedKeyboard::kNoKey, ScriptedKeyboard::kNoKey,
                        ScriptedKeyboard::kNoKey, ScriptedKeyboard::kNoKey,
                        'q'});
  EXPECT_EQ(Run(tom).outcome, ReportOutcome::kStopped);
  // Counts how often the keyboard was really asked. Asking after every marriage would not be
  // noticed by the outcome alone, which is why the script needs two polls inside the stretch.
  EXPECT_EQ(fake_.keyboard.polls, 5);
  EXPECT_THAT(Output(), Not(HasSubstr("Index of Names")));
}

}  // namespace
}  // namespace report

namespace report {
namespace {

// First cousins once removed are met twice: as children of first cousins
// (under the grandparents) and as children of grand-aunts and grand-uncles
// (under the great-grandparents); both carry the same title and code.
TEST_F(RunReportTest, FirstCousinsOnceRemovedFromBothSides) {
  const std::int32_t pat = family_.Person("Pat", "Doe", 'M');
  const std::int32_t fa = family_.Person("Fa", "Doe", 'M');
  const std::int32_t gf = family_.Person("Gf", "Doe", 'M');
  const std::int32_t un = family_.Person("Un", "Doe", 'M');
  const std::int32_t co = family_.Person("Co", "Doe", 'F');
  const std::int32_t cr = family_.Person("Cr", "Roe", 'M');
  const std::int32_t gg = family_.Person("Gg", "Doe", 'M');
  const std::int32_t ga = family_.Person("Ga", "Doe", 'F');
  const std::int32_t gc = family_.Person("Gc", "Poe", 'F');
  family_.Marriage(fa, 0, {pat});
  family_.Marriage(gf, 0, {fa, un});
  family_.Marriage(un, 0, {co});
  family_.Marriage(gg, 0, {gf, ga});
  // Cr is the child of Pat's first cousin Co, found under the grandparents. The next line adds Gc,
  // the child of grand-aunt Ga, found under the great-grandparents.
  family_.Marriage(0, co, {cr});
  family_.Marriage(0, ga, {gc});
  // RIN 1 is Pat, the first person added.
  ASSERT_EQ(Run(1).outcome, ReportOutcome::kCompleted);
  EXPECT_THAT(Titles(),
              ElementsAre("Parents", "GrandParents", "Aunts and Uncles",
                          "First Cousins", "First Cousins Once Removed",
                          "Great GrandParents", "Grand Aunts and Uncles",
                          "First Cousins Once Removed", "Index of Names"));
  EXPECT_THAT(ListedNames(),
              ElementsAre("Fa DOE", "Gf DOE", "Un DOE", "Co DOE", "Cr ROE",
                          "Gg DOE", "Ga DOE", "Gc POE"));
  std::map<std::string, std::string> expected = {
      {"Pat", "i"},   {"Fa", "f"},   {"Gf", "gf"}, {"Un", "u"},   {"Co", "1c"},
      {"Cr", "1c1r"}, {"Gg", "ggf"}, {"Ga", "ga"}, {"Gc", "1c1r"}};
  EXPECT_EQ(Codes(), expected);
  EXPECT_TRUE(PafFilesOnlyRead());
}

// A woman married twice: her marriages follow her own chain, each one's
// children last-born first. RIN 1 is deleted.
TEST_F(RunReportTest, ARemarriedWomansChildrenMarriageByMarriage) {
  family_.Person("Old", "Gone", 'D');
  const std::int32_t wyn = family_.Person("Wyn", "Poe", 'F');
  const std::int32_t al = family_.Person("Al", "Coe", 'M', 1850);
  const std::int32_t bo = family_.Person("Bo", "Coe", 'M', 1852, 1900);
  const std::int32_t cy = family_.Person("Cy", "Doe", 'F');
  const std::int32_t di = family_.Person("Di", "Doe", 'F');
  family_.Marriage(0, wyn, {al, bo});
  family_.Marriage(0, wyn, {cy, di});
  // RIN 2 is Wyn. Her first marriage gives Bo (4) and Al (3), her second Di (6) and Cy (5), with a
  // single count for the whole section.
  ASSERT_EQ(Run(2).outcome, ReportOutcome::kCompleted);
  EXPECT_EQ(Output(),
            Crlf(std::string(24, ' ') + "Relatives of Wyn POE  12-22-2026\n\n" +
                 std::string(36, ' ') + "Children\n\n" +
                 "     4.  Bo COE (1852-1900)\n"
                 "     3.  Al COE (1850-)\n"
                 "     6.  Di DOE\n"
                 "     5.  Cy DOE\n\n"
                 "There are 4 Children\n\n" +
                 std::string(34, ' ') + "Index of Names\n\n" +
                 "COE, Al - c\nCOE, Bo - c\nDOE, Cy - c\nDOE, Di - c\n"
                 "POE, Wyn - i\n"));

  (void)fake_.files.Remove(kOutput);
  // No key waiting when the report starts, then the answer to the message.
  fake_.keyboard.Press(
      {testing_support::ScriptedKeyboard::kNoKey, platform::keys::kEnter});
  // The deleted record ends the report before the output file is opened for writing, so the file
  // removed above must not have come back.
  EXPECT_EQ(Run(1).outcome, ReportOutcome::kDeletedIndividual);
  EXPECT_EQ(fake_.keyboard.remaining(), 0u);
  EXPECT_FALSE(fake_.files.Exists(kOutput));
}

// A GEDCOM source of more than 999,999 persons: the names of a report start
// in one column whatever their RINs' digits.
TEST(RelativeLineTextTest, NamesStayInOneColumnPastSixDigitRins) {
  testing_support::FamilyBuilder family;
  const std::int32_t mother = family.Person("Ann", "Ash", 'F');
  const std::int32_t first = family.Person("Bo", "Ash", 'M');
  while (family.individualCount() < 1000000) family.Add();
  // Fills the last record from Bo's before any marriage is entered, so the copy carries no family
  // links of its own. Marriage then links RINs 2 and 1000000 as the two children of Ann, who is
  // RIN 1 and whose report is asked for.
  family.individual(1000000) = family.at(first);
  family.Marriage(0, mother, {first, 1000000});
  const testing_support::ModelReports reports =
      testing_support::ReportsOfModel(family.GedcomModel(), "1");
  ASSERT_EQ(reports.status, 0);
  // The RIN column is seven wide here, six blanks and the 2, so that it lines up with the seven
  // digits of 1000000 below. In the smaller families above it is six wide. The line ends are plain
  // LF, as for any GEDCOM model.
  EXPECT_NE(reports.text.find("\n      2.  Bo ASH\n"), std::string::npos)
      << reports.text;
  EXPECT_NE(reports.text.find("\n1000000.  Bo ASH\n"), std::string::npos)
      << reports.text;
}

}  // namespace
}  // namespace report
