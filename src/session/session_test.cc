#include "session/session.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "session/config_file.h"
#include "session/session_test_support.h"

namespace session {
namespace {

using platform::keys::kEnter;
using platform::keys::kEsc;
using testing::kDbDir;

class SessionTest : public testing::SessionFixture {
 protected:
  SessionTest() : session_(platform_, reports_.Function()) {}
  void SetUp() override {
    testing::AddDatabase(files(), kDbDir, {"ADAMS", "BAKER", "CLARK"}, 1);
  }
  bool ScreenIsBlank() const {
    for (int row = 1; row <= 25; ++row) {
      if (!fakes_.console.Row(row).empty()) return false;
    }
    return true;
  }
  Session session_;
};

TEST_F(SessionTest, StartUpValues) {
  const SessionData& data = session_.data();
  EXPECT_EQ(data.window.mode, 2);
  EXPECT_EQ(data.window.edgeType, 2);
  EXPECT_EQ(data.menuHint.size(), 23u);
  ASSERT_EQ(data.printerItems.size(), 11u);
  EXPECT_EQ(data.printerItems[10], "S.  Save configuration           ");
  EXPECT_EQ(data.settings.outputTarget, report::OutputTarget::kNone);
  EXPECT_EQ(data.settings.paperHeight, 66);
}

TEST_F(SessionTest, CommandLineDirectoryIsOpenedWithoutTheLocationMenu) {
  // The one key answers the output menu: the location menu never came.
  keys().Press('0');
  EXPECT_EQ(session_.Run("  c:\\paf\\data"), 0);
  EXPECT_EQ(session_.data().directory, "c:\\paf\\data\\");
  EXPECT_EQ(session_.data().settings.individualCount, 3);
  EXPECT_FALSE(keyboard_.EverShowed("Where is the PAF database located?"));
  EXPECT_TRUE(ScreenIsBlank());
}

TEST_F(SessionTest, FailedCommandLineDirectoryLeadsToTheLocationMenu) {
  keys().Press({'x', '0'});
  EXPECT_EQ(session_.Run("c:\\nowhere"), 0);
  EXPECT_TRUE(keyboard_.EverShowed("does not exist"));
  EXPECT_TRUE(keyboard_.pictures.back().Shows("Where is the PAF database"));
}

TEST_F(SessionTest, EscStepsBackOneMenuAtATime) {
  keys().Press('3');   // location: C:\PAF\DATA
  keys().Press('1');   // output: screen
  keys().Press(kEsc);  // identify -> output
  keys().Press('2');   // output -> printer
  keys().Press(kEsc);  // printer -> output
  keys().Press(kEsc);  // output -> location
  keys().Press(kEsc);  // location: nothing
  keys().Press('0');
  EXPECT_EQ(session_.Run(""), 0);
  std::vector<std::string> titles;
  for (const auto& picture : keyboard_.pictures) {
    for (const char* title : {"Where is the PAF", "location of the output",
                              "Identify Starting", "Output to the printer"}) {
      if (picture.Shows(title)) titles.push_back(title);
    }
  }
  EXPECT_EQ(titles, (std::vector<std::string>{
                        "Where is the PAF", "location of the output",
                        "Identify Starting", "location of the output",
                        "Output to the printer", "location of the output",
                        "Where is the PAF", "Where is the PAF"}));
  EXPECT_TRUE(reports_.calls.empty());
}

TEST_F(SessionTest, SettingsComeBackFromTheDirectoryFileAndStayElsewhere) {
  testing::AddDatabase(files(), "C:\\OTHER\\", {"ONE"});
  // Printer: top margin 12, save, proceed; change output and directory to
  // one without a file; change the margin there; back to the first one.
  keys().Press({'3', '2', '4', '1', '2', kEnter, 'S', '0'});
  keys().Press({'4', '4', '4'});
  keys().TypeLine("C:\\OTHER");
  keys().Press({'2', '5', '3', kEnter, '0'});  // bottom margin 3, unsaved
  keys().Press({'4', '4', '3'});               // back to C:\PAF\DATA
  keys().Press('0');
  session_.Run("");
  const report::SessionSettings& settings = session_.data().settings;
  EXPECT_EQ(settings.topMargin, 12);
  EXPECT_EQ(settings.bottomMargin, 6);  // the file's value, not the change
  EXPECT_EQ(settings.individualCount, 3);
  EXPECT_FALSE(files().Exists("C:\\OTHER\\ORVANT.CFG"));
  // In C:\OTHER the settings of the first directory were in force.
  EXPECT_EQ(keyboard_.Showing(" 12 lines").Row(8).substr(42), " 12 lines");
}

TEST_F(SessionTest, ReportsRunWithTheChosenOutputAndAFreshPageLine) {
  keys().Press({'3', '3'});
  keys().TypeLine("");  // PRINT.DAT in the database directory
  keys().Press('1');
  keys().TypeLine("2");
  keys().Press({'Y', kEnter});
  keys().Press('1');
  keys().TypeLine("3");
  keys().Press({'y', kEnter, '0'});
  session_.Run("");
  ASSERT_EQ(reports_.calls.size(), 2u);
  EXPECT_EQ(reports_.calls[0].target, report::OutputTarget::kFile);
  EXPECT_EQ(reports_.calls[0].outputFileName, "C:\\PAF\\DATA\\PRINT.DAT");
  EXPECT_EQ(reports_.calls[1].pageLine, 0);  // reset when the menu came back
  EXPECT_TRUE(ScreenIsBlank());
}

// The real report driver on the session's settings: the report reaches the
// file chosen, and the PAF files are only read.
TEST_F(SessionTest, TheReportDriverWritesToTheChosenFile) {
  Session session(platform_, [this](platform::Platform& platform,
                                    std::int32_t rin, SessionData& data) {
    keyboard_.quiet = true;  // no key stops the report
    report::ReportResult result = RunSessionReport(platform, rin, data);
    keyboard_.quiet = false;
    return result;
  });
  keys().Press({'3', '3'});
  keys().TypeLine("C:\\OUT.TXT");
  keys().Press('1');
  keys().TypeLine("2");
  keys().Press({'y', kEnter, '0'});
  const std::vector<std::string> before = files().Files();
  session.Run("");
  const std::string report = files().Contents("C:\\OUT.TXT");
  EXPECT_NE(report.find("Relatives of "), std::string::npos);
  EXPECT_NE(report.find("BAKER"), std::string::npos);
  std::vector<std::string> after = files().Files();
  after.erase(std::remove(after.begin(), after.end(), "C:\\OUT.TXT"),
              after.end());
  EXPECT_EQ(after, before);  // no work file left behind
  for (const std::string& written : files().written) {
    for (const char* paf : {"INDIV2.DAT", "MARR2.DAT", "NAME2.DAT"}) {
      EXPECT_EQ(written.find(paf), std::string::npos) << written;
    }
  }
}

}  // namespace
}  // namespace session
