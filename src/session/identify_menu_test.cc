#include "session/identify_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "session/session_test_support.h"

namespace session {
namespace {

using platform::keys::kDown;
using platform::keys::kEnter;
using platform::keys::kEsc;
using platform::keys::kF1;
using platform::keys::kF2;
using platform::keys::kPageDown;
using platform::keys::kPageUp;
using platform::keys::kTab;
using platform::keys::kUp;

// Each test gets a fresh fixture from gtest, so queued keys, pictures and recorded reports do not
// carry over from one test to another.
class IdentifyMenuTest : public testing::SessionFixture {
 protected:
  // Twelve individuals make 1 to 12 the valid RINs; the range messages and the lists with 13 or 99
  // depend on this count.
  void SetUp() override { OpenSampleDatabase(12); }
  // One call is one round of the menu: it returns the next state instead of looping, so coming
  // back to the menu shows as kIdentify and takes another call.
  State Run() { return RunIdentifyMenu(platform_, data_, reports_.Function()); }
};

TEST_F(IdentifyMenuTest, MenuItemsTitleAndPositionAndWhereEachLeads) {
  // A value other than zero, so that the zero expected after the run proves that the menu resets
  // it, even on a way that runs no report.
  data_.settings.pageLine = 17;
  keys().Press('4');
  EXPECT_EQ(Run(), State::kOutput);
  EXPECT_EQ(data_.settings.pageLine, 0);
  const auto& menu = keyboard_.pictures.back();
  EXPECT_EQ(menu.At(10, 20).byte, 0xC9);
  EXPECT_EQ(menu.TextAt(10, 25, 28), "Identify Starting Individual");
  const char* items[] = {"1.  Know RIN", "2.  Do not know RIN",
                         "3.  File input", "4.  Change output",
                         "0.  Return to System"};
  for (int i = 0; i < 5; ++i) {
    // TextAt cuts out exactly the given length without trimming, so the length is taken from the
    // item itself.
    EXPECT_EQ(menu.TextAt(11 + i, 22, std::string(items[i]).size()), items[i]);
  }
  keys().Press(kEsc);
  EXPECT_EQ(Run(), State::kOutput);
  keys().Press('0');
  EXPECT_EQ(Run(), State::kExit);
  EXPECT_TRUE(reports_.calls.empty());
}

TEST_F(IdentifyMenuTest, KnownRinIsShownAndConfirmedBeforeItsReport) {
  keys().Press('1');
  keys().TypeLine("3x");  // not a number: asked again
  keys().TypeLine("3");
  // Enter, Esc and Up do not answer the question; only the 'y' does. The 'x' then ends "Hit
  // <Enter>", which accepts other keys than Enter.
  keys().Press({kEnter, kEsc, kUp, 'y', 'x'});
  EXPECT_EQ(Run(), State::kIdentify);
  EXPECT_EQ(reports_.rins(), (std::vector<std::int32_t>{3}));

  const auto& entry = keyboard_.Showing("Which RIN");
  EXPECT_EQ(entry.TextAt(17, 33, 11), "Which RIN? ");
  EXPECT_TRUE(testing::HasColours(entry.At(17, 33), 7, 1));
  EXPECT_TRUE(keyboard_.EverShowed("Redo from start"));

  const auto& confirm = keyboard_.Showing("Is this the individual?");
  // Row drops the blanks at the end of a row but keeps those at its start, hence the 30 spaces
  // before the title.
  EXPECT_EQ(confirm.Row(1), std::string(30, ' ') + "Individual Search");
  EXPECT_EQ(confirm.TextAt(3, 10, 5), "NAME3");  // the summary fills the form
  EXPECT_EQ(confirm.Row(23), "RIN = 3  Is this the individual? (Y/N)");
  EXPECT_TRUE(testing::HasColours(confirm.At(23, 1), 14, 4));

  // "Hit <Enter>" over the report's last screen, then a cleared screen.
  const auto& after = keyboard_.Showing("Hit <Enter>");
  EXPECT_EQ(after.Row(1), "Report of 3");
  EXPECT_EQ(after.TextAt(24, 35, 11), "Hit <Enter>");
  EXPECT_TRUE(testing::HasColours(after.At(24, 35), 14, 4));
  EXPECT_EQ(console().Row(1), "");
  EXPECT_EQ(console().Foreground(), 7);
  EXPECT_EQ(console().Background(), 1);
}

// The summary of a known RIN and the report of it read one model: a PAF
// database's files are read once for both.
TEST_F(IdentifyMenuTest, AKnownRinsSummaryAndReportReadTheDatabaseOnce) {
  keys().Press('1');
  keys().TypeLine("3");
  keys().Press({'y', 'x'});
  const ReportCall realReport = [this](platform::Platform& platform,
                                       std::int32_t rin, SessionData& data) {
    keyboard_.quiet = true;  // no key stops the report
    report::ReportResult result = RunSessionReport(platform, rin, data);
    keyboard_.quiet = false;
    return result;
  };
  EXPECT_EQ(RunIdentifyMenu(platform_, data_, realReport), State::kIdentify);
  EXPECT_TRUE(keyboard_.EverShowed("Is this the individual?"));
  for (const char* file : {"INDIV2.DAT", "MARR2.DAT", "NAME2.DAT"}) {
    const std::string path = std::string(testing::kDbDir) + file;
    EXPECT_EQ(std::count(files().opened.begin(), files().opened.end(), path), 1)
        << file;
  }
  EXPECT_EQ(data_.summaryModel, nullptr);
}

TEST_F(IdentifyMenuTest, AnsweringNoLeadsBackToTheMenu) {
  keys().Press('1');
  keys().TypeLine("12");
  // No key follows the 'n': the menu must return without waiting for another one.
  keys().Press('n');
  EXPECT_EQ(Run(), State::kIdentify);
  EXPECT_TRUE(reports_.calls.empty());
}

TEST_F(IdentifyMenuTest, RinsOutOfRangeGetTheRangeMessage) {
  // Just below and just above the range, nothing typed, and a negative number. An empty line gets
  // the range message here, not "Redo from start".
  for (const char* typed : {"0", "13", "", "-4"}) {
    SCOPED_TRACE(typed);
    keys().Press('1');
    keys().TypeLine(typed);
    keys().Press('x');
    EXPECT_EQ(Run(), State::kIdentify);
    const auto& message = keyboard_.pictures.back();
    EXPECT_EQ(message.TextAt(18, 15, 44),
              "RINs must be between 1 and 12 .  Hit <Enter>");
    EXPECT_TRUE(testing::HasColours(message.At(18, 15), 14, 4));
  }
  EXPECT_TRUE(reports_.calls.empty());
}

TEST_F(IdentifyMenuTest, SearchResultsLeadToAReportTheMenuOrAMessage) {
  // F1 on the empty form offers every individual: the first is accepted.
  keys().Press({'2', kF1, 'y', 'x'});
  EXPECT_EQ(Run(), State::kIdentify);
  EXPECT_EQ(reports_.rins(), (std::vector<std::int32_t>{1}));

  // Given up: back to the menu without a message.
  keys().Press({'2', kF2, 'y'});
  // Left for the second run: giving up the search takes no further key, so this '0' is still
  // queued when the menu comes again.
  keys().Press('0');
  EXPECT_EQ(Run(), State::kIdentify);
  EXPECT_EQ(Run(), State::kExit);
  // Must stand before the next search, whose picture does show the message and would make this
  // fail.
  EXPECT_FALSE(keyboard_.EverShowed("No match found"));

  // Nobody is female: the scan ends without a match.
  keys().Press({'2', kTab, kTab, 'F', kF1, 'x'});
  EXPECT_EQ(Run(), State::kIdentify);
  const auto& message = keyboard_.Showing("No match found");
  EXPECT_EQ(message.Row(23), "No match found.  Hit <Enter>");
  EXPECT_TRUE(testing::HasColours(message.At(23, 1), 14, 4));
  EXPECT_EQ(console().TextAt(23, 1, 29), std::string(29, ' '));
  // Still the one report from the first search; neither giving up nor finding nobody added a call.
  EXPECT_EQ(reports_.calls.size(), 1u);
}

TEST_F(IdentifyMenuTest, RinListRunsOneReportPerEntryThenOneHitEnter) {
  // The repeated 12 is reported twice and the order of the file is kept; the blank line at the end
  // is no entry.
  files().AddFile("C:\\PAF\\DATA\\INPUT.RIN", "12\r\n7\r\n12\r\n\r\n");
  keys().Press('3');
  // An empty answer stands for INPUT.RIN in the database directory.
  keys().TypeLine("");
  keys().Press('x');
  EXPECT_EQ(Run(), State::kIdentify);
  EXPECT_EQ(reports_.rins(), (std::vector<std::int32_t>{12, 7, 12}));
  int hitEnter = 0;
  for (const auto& picture : keyboard_.pictures) {
    // The comparison counts as 1 or 0, so the sum is the number of key waits that showed the
    // prompt. One 'x' is enough for three reports.
    hitEnter += picture.TextAt(24, 35, 11) == "Hit <Enter>";
  }
  EXPECT_EQ(hitEnter, 1);
  const auto& entry = keyboard_.Showing("Location and name of input file: ");
  EXPECT_EQ(entry.TextAt(18, 15, 33), "Location and name of input file: ");
}

TEST_F(IdentifyMenuTest, EmptyRinListRunsNoReportButStillSaysHitEnter) {
  files().AddFile("C:\\PAF\\DATA\\INPUT.RIN", "\r\n  \r\n");
  keys().Press('3');
  keys().TypeLine("");
  keys().Press('x');
  EXPECT_EQ(Run(), State::kIdentify);
  EXPECT_TRUE(reports_.calls.empty());
  EXPECT_EQ(keyboard_.pictures.back().TextAt(24, 35, 11), "Hit <Enter>");
}

TEST_F(IdentifyMenuTest, RinListEntriesThatAreNoRinAreNamedNotReported) {
  // Commas, blanks and line ends all separate entries. A bad entry does not end the list: the 2
  // after "abc" is still reported.
  files().AddFile("C:\\PAF\\DATA\\LIST.TXT", "5, 0 13\nabc 2\n");
  keys().Press('3');
  keys().TypeLine("list.txt");
  keys().Press('x');
  Run();
  EXPECT_EQ(reports_.rins(), (std::vector<std::int32_t>{5, 2}));
  const auto& after = keyboard_.Showing("Hit <Enter>");
  EXPECT_EQ(after.Row(23), "Not reported, no RIN from 1 to 12: 0, 13, abc");
  EXPECT_TRUE(testing::HasColours(after.At(23, 1), 14, 4));
}

TEST_F(IdentifyMenuTest, MissingRinListIsNamedAsTyped) {
  for (const char* typed : {"", "c:\\paf\\data\\input.rin"}) {
    SCOPED_TRACE(typed);
    keys().Press('3');
    keys().TypeLine(typed);
    keys().Press('x');
    EXPECT_EQ(Run(), State::kIdentify);
    // The message repeats the typed letters in their own case; for an empty answer it names the
    // default without its directory.
    const std::string name = *typed ? typed : "INPUT.RIN";
    const auto& message = keyboard_.pictures.back();
    EXPECT_EQ(message.Row(18),
              std::string(14, ' ') + name +
                  " doesn't exists.  Hit any key to continue.");
  }
  EXPECT_EQ(files().opened.size(), 0u);
  EXPECT_TRUE(reports_.calls.empty());
}

// A bare name is looked for in the database directory; a name with a
// directory part is taken as given.
TEST_F(IdentifyMenuTest, ARinListNamedWithItsDirectoryIsFoundThere) {
  // The same file name in both directories with different RINs, so the 4 and the 5 tell which file
  // was read.
  files().AddFile("D:\\LISTS\\FAMILY.RIN", "4\r\n");
  files().AddFile("C:\\PAF\\DATA\\FAMILY.RIN", "5\r\n");
  for (const char* typed : {"D:\\LISTS\\family.rin", "family.rin"}) {
    keys().Press('3');
    keys().TypeLine(typed);
    keys().Press('x');
    EXPECT_EQ(Run(), State::kIdentify) << typed;
  }
  EXPECT_EQ(reports_.rins(), (std::vector<std::int32_t>{4, 5}));
}

TEST_F(IdentifyMenuTest, RinRetriesStayOnTheirRowsAndEscLeaves) {
  keys().Press('1');
  // Seven wrong answers: a message that moved down one row each time would get from row 18 to row
  // 24.
  for (const char* wrong : {"a", "b", "c", "d", "e", "f", "g"}) {
    keys().TypeLine(wrong);
  }
  keys().Press(kEsc);
  EXPECT_EQ(Run(), State::kIdentify);
  EXPECT_TRUE(reports_.calls.empty());
  const auto& last = keyboard_.pictures.back();
  // Column 33 is index 32. substr throws if the row is shorter than that, so a missing prompt also
  // fails the test.
  EXPECT_EQ(last.Row(17).substr(32), "Which RIN?");
  EXPECT_EQ(last.Row(18).substr(0, 15), "Redo from start");
  // The menu window above is untouched.
  EXPECT_EQ(last.At(10, 20).byte, 0xC9);
  for (int row = 19; row <= 24; ++row) {
    EXPECT_EQ(last.Row(row).find("Redo"), std::string::npos) << row;
  }
}

// The search's last question is cleared before the message takes its row.
TEST_F(IdentifyMenuTest, NoMatchFoundIsWrittenOnAClearedRow) {
  // With a single individual, 'n' turns down the only match and 'y' goes on with a search that has
  // nobody left.
  OpenSampleDatabase(1);
  keys().Press({'2', kF1, 'n', 'y', 'x'});
  EXPECT_EQ(Run(), State::kIdentify);
  // Without this question on the screen first, the check of the cleared row would prove nothing.
  ASSERT_TRUE(keyboard_.EverShowed("Continue with the search?"));
  EXPECT_EQ(keyboard_.Showing("No match found").Row(23),
            "No match found.  Hit <Enter>");
}

// The report's last lines move up above the messages at its end, "Hit any
// key to quit" is gone, a stopped report and a deleted record are named.
TEST_F(IdentifyMenuTest, MessagesAfterAReportLeaveItsLastLineInView) {
  reports_.lines = 30;
  reports_.outcome = report::ReportOutcome::kStopped;
  files().AddFile("C:\\PAF\\DATA\\INPUT.RIN", "1 99");
  keys().Press('3');
  keys().TypeLine("");
  keys().Press('x');
  Run();
  const auto& after = keyboard_.Showing("Hit <Enter>");
  // The heading and 30 lines take 31 rows. Two messages and the prompt need rows 22 to 24, so the
  // last line has to end up on row 21.
  EXPECT_EQ(after.Row(21), "Line 30");
  EXPECT_EQ(after.Row(22), "Not reported, no RIN from 1 to 12: 99");
  EXPECT_EQ(after.Row(23), "Report stopped by a key.");
  EXPECT_EQ(after.TextAt(24, 35, 11), "Hit <Enter>");

  // A short report is not moved.
  reports_.lines = 2;
  reports_.outcome = report::ReportOutcome::kDeletedIndividual;
  files().AddFile("C:\\PAF\\DATA\\INPUT.RIN", "3 4");
  keys().Press('3');
  keys().TypeLine("");
  keys().Press('x');
  Run();
  const auto& deleted = keyboard_.Showing("Hit <Enter>");
  // The screen starts with the last report, not with the report of 3 before it, although both are
  // named below.
  EXPECT_EQ(deleted.Row(1), "Report of 4");
  EXPECT_EQ(deleted.Row(3), "Line 2");
  EXPECT_EQ(deleted.Row(23), "Not reported, the record is deleted: 3, 4");
}

// At "Hit <Enter>" the arrow and page keys scroll back through every report
// of the round; any other key goes on to the menu.
TEST_F(IdentifyMenuTest, TheReportsCanBeScrolledBackAfterwards) {
  reports_.lines = 40;
  files().AddFile("C:\\PAF\\DATA\\INPUT.RIN", "1 2");
  keys().Press('3');
  keys().TypeLine("");
  keys().Press(
      {kPageUp, kPageUp, kPageUp, kPageUp, kUp, kPageDown, kDown, 'x'});
  EXPECT_EQ(Run(), State::kIdentify);
  // 82 rows in all, 23 in view above "Hit <Enter>".
  auto firstRow = [&](std::size_t key) {
    // Eight keys were queued, so size() - 8 is the screen before the first PageUp and firstRow(n)
    // the one after n keys. The 8 must change with the number of keys.
    return keyboard_.pictures[keyboard_.pictures.size() - 8 + key].Row(1);
  };
  EXPECT_EQ(firstRow(0), "Line 18");      // rows 60-82: report 2, lines 18-40
  EXPECT_EQ(firstRow(1), "Line 37");      // 22 up: row 38, report 1's line 37
  // From row 38 the second PageUp leads to row 16; the third would pass the top and stops at row
  // 1, where the fourth and the Up stay.
  EXPECT_EQ(firstRow(4), "Report of 1");  // the top stops at row 1
  EXPECT_EQ(firstRow(5), "Report of 1");
  EXPECT_EQ(firstRow(6), "Line 22");
  EXPECT_EQ(firstRow(7), "Line 23");
  EXPECT_EQ(keyboard_.pictures.back().TextAt(24, 35, 11), "Hit <Enter>");
  EXPECT_EQ(reports_.calls.size(), 2u);
}

// A key already waiting stops the first report of a RIN list before its
// first line: its heading and stop line are its whole output, in its own
// place on the target and the screen, and the next report runs whole, as it
// runs alone, with no stop line under it.
TEST_F(IdentifyMenuTest, AReportStoppedAtItsStartKeepsItsStopLineInItsPlace) {
  testing_support::FamilyBuilder family;
  const std::int32_t tom = family.Person("Tom", "Smith", 'M', 1850);
  const std::int32_t ann = family.Person("Ann", "Brown", 'F', 1852);
  std::vector<std::int32_t> children;
  for (int i = 0; i < 30; ++i) {
    children.push_back(
        family.Person("Child" + std::to_string(i), "Smith", 'M', 1880 + i));
  }
  family.Marriage(tom, ann, children);
  family.WriteTo(files(), testing::kDbDir);
  OpenSource();
  data_.settings.individualCount = family.individualCount();
  data_.settings.marriageCount = family.marriageCount();
  files().AddFile("C:\\PAF\\DATA\\INPUT.RIN", "1\r\n2\r\n");
  constexpr char kOutput[] = "C:\\OUT.TXT";
  constexpr std::string_view kStopLine = "Report stopped by a key.\r\n";

  const ReportCall realReports = [this](platform::Platform& platform,
                                        std::int32_t rin, SessionData& data) {
    keyboard_.quiet = rin != 1;  // only the first report finds the key
    report::ReportResult result = RunSessionReport(platform, rin, data);
    keyboard_.quiet = false;
    return result;
  };
  // What report 2 gives on its own.
  const auto alone = [&] {
    keyboard_.quiet = true;
    (void)RunSessionReport(platform_, ann, data_);
    keyboard_.quiet = false;
  };
  const report::OutputTarget targets[] = {report::OutputTarget::kFile,
                                          report::OutputTarget::kPrinter};
  for (const report::OutputTarget target : targets) {
    SCOPED_TRACE(static_cast<int>(target));
    data_.settings.outputTarget = target;
    data_.settings.outputFileName = kOutput;
    (void)files().Remove(kOutput);
    fakes_.printer.output.clear();
    keys().Press('3');
    keys().TypeLine("");
    keys().Press('q');  // waiting when the first report starts
    for (int i = 0; i < 6; ++i) keys().Press(kPageUp);
    keys().Press('x');
    EXPECT_EQ(RunIdentifyMenu(platform_, data_, realReports), State::kIdentify);
    EXPECT_EQ(keys().remaining(), 0u);
    const std::string both = target == report::OutputTarget::kFile
                                 ? files().Contents(kOutput)
                                 : fakes_.printer.output;

    // The screen at "Hit <Enter>" says nothing of a stop under report 2;
    // scrolled to the top, report 1 is its heading and its stop line.
    ASSERT_GE(keyboard_.pictures.size(), 7u);
    const auto& end = keyboard_.pictures[keyboard_.pictures.size() - 7];
    EXPECT_EQ(end.TextAt(24, 35, 11), "Hit <Enter>");
    for (int row = 1; row <= 23; ++row) {
      EXPECT_EQ(end.Row(row).find("stopped"), std::string::npos) << row;
    }
    const auto& top = keyboard_.pictures.back();
    EXPECT_EQ(top.Row(1).substr(0, 39),
              std::string(23, ' ') + "Relatives of Tom");
    EXPECT_EQ(top.Row(2), "Report stopped by a key.");
    EXPECT_EQ(top.Row(3).substr(0, 39),
              std::string(23, ' ') + "Relatives of Ann");

    (void)files().Remove(kOutput);
    fakes_.printer.output.clear();
    alone();
    const std::string second = target == report::OutputTarget::kFile
                                   ? files().Contents(kOutput)
                                   : fakes_.printer.output;
    ASSERT_GT(both.size(), second.size());
    const std::string first = both.substr(0, both.size() - second.size());
    EXPECT_EQ(both.substr(first.size()), second);
    // Report 1: its heading, then the stop line; on the printer a sheet
    // of those two lines, never one that is blank.
    EXPECT_NE(first.find("Relatives of Tom SMITH"), std::string::npos);
    EXPECT_EQ(first.find("Relatives of Ann"), std::string::npos);
    if (target == report::OutputTarget::kFile) {
      EXPECT_EQ(first.substr(first.size() - kStopLine.size()), kStopLine);
      EXPECT_EQ(first.find("\r\n"), first.size() - kStopLine.size() - 2);
    } else {
      const std::string sheetEnd = std::string(kStopLine) + "\f\r\n";
      EXPECT_EQ(first.substr(first.size() - sheetEnd.size()), sheetEnd);
      EXPECT_EQ(first.find('\f'), first.size() - 3);
    }
    EXPECT_EQ(second.find("stopped"), std::string::npos);
  }
}

TEST_F(IdentifyMenuTest, WhatAReportSaysIsShownWithHitEnter) {
  reports_.message = "Printer not ready";
  files().AddFile("C:\\PAF\\DATA\\INPUT.RIN", "1 2 3");
  keys().Press('3');
  keys().TypeLine("");
  keys().Press('x');
  Run();
  // The message does not end the list: all three entries are still reported.
  EXPECT_EQ(reports_.calls.size(), 3u);
  const auto& after = keyboard_.Showing("Hit <Enter>");
  EXPECT_EQ(after.Row(23), "Printer not ready");  // once, not three times
  // Row 22 is where a second copy of the message would stand.
  EXPECT_NE(after.Row(22), "Printer not ready");
}

}  // namespace
}  // namespace session
