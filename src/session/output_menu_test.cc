#include "session/output_menu.h"

#include <gtest/gtest.h>

#include "session/session_test_support.h"

namespace session {
namespace {

using platform::keys::kEsc;
using platform::keys::kUp;
using report::OutputTarget;
using testing::kDbDir;

class OutputMenuTest : public testing::SessionFixture {
 protected:
  void SetUp() override { OpenSampleDatabase(); }
};

TEST_F(OutputMenuTest, MenuItemsTitleAndPosition) {
  keys().Press('0');
  EXPECT_EQ(RunOutputMenu(platform_, data_), State::kExit);
  const auto& menu = keyboard_.pictures.back();
  EXPECT_EQ(menu.At(11, 20).byte, 0xC9);
  EXPECT_EQ(menu.TextAt(11, 21, 36), " What is the location of the output?");
  const char* items[] = {"1.  Screen", "2.  Printer", "3.  File",
                         "4.  Change directory", "0.  Return to System"};
  for (int i = 0; i < 5; ++i) {
    const std::string item = items[i];
    EXPECT_EQ(menu.TextAt(12 + i, 22, item.size()), item);
    EXPECT_EQ(menu.At(12 + i, 58).byte, 0xBA);  // items padded to 35
  }
}

TEST_F(OutputMenuTest, EachItemLeadsOn) {
  const struct {
    platform::KeyCode key;
    State next;
  } cases[] = {{'1', State::kIdentify},
               {'2', State::kPrinter},
               {'4', State::kLocation},
               {kEsc, State::kLocation},
               {'0', State::kExit}};
  for (const auto& c : cases) {
    keys().Press(c.key);
    EXPECT_EQ(RunOutputMenu(platform_, data_), c.next) << c.key;
  }
  keys().Press('1');
  RunOutputMenu(platform_, data_);
  EXPECT_EQ(data_.settings.outputTarget, OutputTarget::kScreen);
}

TEST_F(OutputMenuTest, EmptyFileNameMeansPrintDatInTheDatabaseDirectory) {
  keys().Press('3');
  keys().TypeLine("");
  EXPECT_EQ(RunOutputMenu(platform_, data_), State::kIdentify);
  EXPECT_EQ(data_.settings.outputTarget, OutputTarget::kFile);
  EXPECT_EQ(data_.settings.outputFileName, "C:\\PAF\\DATA\\PRINT.DAT");
  const auto& entry = keyboard_.Showing("Location and name of file: ");
  EXPECT_EQ(entry.TextAt(18, 15, 27), "Location and name of file: ");
  EXPECT_TRUE(testing::HasColours(entry.At(18, 15), 7, 1));
  // The entry line is removed afterwards, in the normal colours.
  EXPECT_EQ(console().RowText(18), std::string(80, ' '));
  EXPECT_TRUE(testing::HasColours(console().At(18, 80), 7, 1));
  EXPECT_TRUE(files().written.empty());  // the report creates the file
}

// The name is kept with its letters as typed, so a new file is made with
// them; the file system still finds an existing one whatever its case.
TEST_F(OutputMenuTest, TypedNameIsTestedAndStoredAsTyped) {
  files().AddFile("C:\\OUT\\REPORT.TXT", "old");
  keys().Press('3');
  keys().TypeLine("c:\\out\\report.txt");
  keys().Press('y');
  EXPECT_EQ(RunOutputMenu(platform_, data_), State::kIdentify);
  EXPECT_EQ(data_.settings.outputFileName, "c:\\out\\report.txt");
  EXPECT_FALSE(files().Exists("C:\\OUT\\REPORT.TXT"));  // deleted at once
  const auto& question = keyboard_.Showing("Overwrite");
  EXPECT_EQ(question.Row(18),
            std::string(14, ' ') +
                "c:\\out\\report.txt already exists.  Overwrite it? (Y/N)");

  keys().Press('3');
  keys().TypeLine("myreport.txt");
  EXPECT_EQ(RunOutputMenu(platform_, data_), State::kIdentify);
  EXPECT_EQ(data_.settings.outputFileName, "myreport.txt");
}

// Any answer but Y keeps the existing file and makes it the output, whatever
// was stored before; the reports are appended to it.
TEST_F(OutputMenuTest, DeclinedOverwriteKeepsTheFileAsTheOutput) {
  files().AddFile("C:\\PAF\\DATA\\PRINT.DAT", "old");
  for (const char* earlier : {"", "C:\\EARLIER.TXT"}) {
    for (platform::KeyCode answer :
         {platform::KeyCode{'n'}, kUp, platform::keys::kEnter}) {
      data_.settings.outputFileName = earlier;
      keys().Press('3');
      keys().TypeLine("");
      keys().Press(answer);
      EXPECT_EQ(RunOutputMenu(platform_, data_), State::kIdentify);
      EXPECT_EQ(data_.settings.outputFileName, "C:\\PAF\\DATA\\PRINT.DAT");
    }
  }
  EXPECT_EQ(files().Contents("C:\\PAF\\DATA\\PRINT.DAT"), "old");
  EXPECT_TRUE(files().removed.empty());

  // Choosing the screen keeps the stored name.
  keys().Press('1');
  RunOutputMenu(platform_, data_);
  EXPECT_EQ(data_.settings.outputFileName, "C:\\PAF\\DATA\\PRINT.DAT");
}

// A long name is shortened from its start so the whole question, "N)"
// included, stays on row 18.
TEST_F(OutputMenuTest, TheOverwriteQuestionFitsItsRow) {
  const std::string name =
      "C:\\A\\VERY\\LONG\\DIRECTORY\\NAME\\FOR\\THE\\OUTPUT\\report one.txt";
  files().AddFile(name, "old");
  keys().Press('3');
  keys().TypeLine(name);
  keys().Press('n');
  EXPECT_EQ(RunOutputMenu(platform_, data_), State::kIdentify);
  const auto& question = keyboard_.Showing("Overwrite");
  EXPECT_EQ(question.Row(18), std::string(14, ' ') +
                                  "...THE\\OUTPUT\\report one.txt already "
                                  "exists.  Overwrite it? (Y/N)");
  EXPECT_EQ(data_.settings.outputFileName, name);
}

// A name that cannot be written is refused when it is typed, with the name
// as typed and the reason on one row, and nothing is created.
TEST_F(OutputMenuTest, ANameThatCannotBeWrittenIsRefusedAtOnce) {
  files().AddDirectory("C:\\LOCKED");
  files().MakeReadOnly("C:\\LOCKED");
  files().AddDirectory("C:\\OUT\\SUB");
  const struct {
    const char* typed;
    const char* message;
  } cases[] = {
      {"C:\\NOWHERE\\report.txt",
       "C:\\NOWHERE\\report.txt cannot be written: no such directory."},
      {"C:\\OUT\\SUB", "C:\\OUT\\SUB cannot be written: it is a directory."},
      {"C:\\LOCKED\\new.txt",
       "C:\\LOCKED\\new.txt cannot be written: no permission to create it."},
  };
  for (const auto& c : cases) {
    keys().Press('3');
    keys().TypeLine(c.typed);
    keys().Press(platform::keys::kEnter);
    EXPECT_EQ(RunOutputMenu(platform_, data_), State::kOutput) << c.typed;
    const auto& message = keyboard_.Showing("cannot be written");
    EXPECT_EQ(message.Row(18), std::string(c.message) + "  Hit <Enter>");
    EXPECT_TRUE(testing::HasColours(message.At(18, 1), 14, 4));
    EXPECT_EQ(data_.settings.outputFileName, "");
  }
  EXPECT_TRUE(files().written.empty());
}

TEST_F(OutputMenuTest, EscAtTheFileNameGoesBackToTheMenu) {
  keys().Press('3');
  keys().Type("abc");
  keys().Press(kEsc);
  EXPECT_EQ(RunOutputMenu(platform_, data_), State::kOutput);
  EXPECT_EQ(data_.settings.outputFileName, "");
}

TEST_F(OutputMenuTest, AFileThatCannotBeDeletedIsNotTaken) {
  files().AddFile("C:\\LOCKED\\PRINT.DAT", "old");
  files().MakeReadOnly("C:\\LOCKED");
  keys().Press('3');
  keys().TypeLine("C:\\LOCKED\\PRINT.DAT");
  keys().Press({'Y', 'x'});
  EXPECT_EQ(RunOutputMenu(platform_, data_), State::kOutput);
  EXPECT_EQ(data_.settings.outputFileName, "");
  const auto& message = keyboard_.Showing("cannot be deleted");
  EXPECT_EQ(message.TextAt(18, 15, 20), "C:\\LOCKED\\PRINT.DAT ");
  EXPECT_TRUE(testing::HasColours(message.At(18, 15), 14, 4));
}

}  // namespace
}  // namespace session
