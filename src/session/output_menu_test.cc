#include "session/output_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/session_test_support.h"
#include "tests/support/memory_printers.h"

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

// No report may write over what it reads: a name that is one of the
// source's own files, however it is spelled (another case, a link, the
// default name), is refused with what it is, before the question whether
// to overwrite it, and the output menu comes again.
TEST_F(OutputMenuTest, ASourceFileIsRefusedWhateverItsName) {
  files().AddFile("C:\\PAF\\DATA\\ORVANT.CFG", "settings");
  files().AddLink("C:\\OUT\\TREE.LNK", "C:\\PAF\\DATA\\NAME2.DAT");
  files().AddLink("C:\\PAF\\DATA\\PRINT.DAT", "C:\\PAF\\DATA\\MARR2.DAT");
  const std::vector<std::string> before = files().Files();
  std::vector<std::string> contents;
  for (const std::string& name : before)
    contents.push_back(files().Contents(name));
  const struct {
    const char* typed;
    const char* message;
  } cases[] = {
      {"c:\\paf\\data\\indiv2.dat",
       "c:\\paf\\data\\indiv2.dat is the database's own INDIV2.DAT; choose "
       "another file."},
      {"C:\\OUT\\TREE.LNK",
       "C:\\OUT\\TREE.LNK is the database's own NAME2.DAT; choose another "
       "file."},
      {"",
       "C:\\PAF\\DATA\\PRINT.DAT is the database's own MARR2.DAT; choose "
       "another file."},
      {"C:\\PAF\\DATA\\ORVANT.CFG",
       "C:\\PAF\\DATA\\ORVANT.CFG is the database's own ORVANT.CFG; choose "
       "another file."},
  };
  for (const auto& c : cases) {
    keys().Press('3');
    keys().TypeLine(c.typed);
    keys().Press('Y');  // the key that would have deleted it
    EXPECT_EQ(RunOutputMenu(platform_, data_), State::kOutput) << c.typed;
    const auto& message = keyboard_.Showing("choose another file");
    EXPECT_EQ(message.Row(18), c.message);
    EXPECT_EQ(message.TextAt(19, 35, 11), "Hit <Enter>");
    EXPECT_TRUE(testing::HasColours(message.At(18, 1), 14, 4));
    EXPECT_EQ(data_.settings.outputFileName, "");
  }
  EXPECT_EQ(console().RowText(19), std::string(80, ' '));
  EXPECT_TRUE(files().removed.empty());
  EXPECT_EQ(files().Files(), before);
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(files().Contents(before[i]), contents[i]) << before[i];
  }

  // A GEDCOM source's own file, and the settings file of the user's it uses.
  files().AddFile("C:\\TREES\\TREE.GED", "0 HEAD\n0 TRLR\n");
  files().AddFile("C:\\HOME\\.CONFIG\\ORVANT\\ORVANT.CFG", "settings");
  data_.gedcomFile = "C:\\TREES\\TREE.GED";
  data_.directory = "C:\\TREES\\";
  for (const char* typed :
       {"c:\\trees\\tree.ged", "C:\\HOME\\.CONFIG\\ORVANT\\orvant.cfg"}) {
    keys().Press('3');
    keys().TypeLine(typed);
    keys().Press(platform::keys::kEnter);
    EXPECT_EQ(RunOutputMenu(platform_, data_), State::kOutput) << typed;
  }
  EXPECT_NE(
      keyboard_.Showing("open GEDCOM file")
          .Row(18)
          .find("c:\\trees\\tree.ged is the open GEDCOM file; choose another "
                "file."),
      std::string::npos);
  EXPECT_NE(keyboard_.Showing("printer settings file")
                .Row(18)
                .find("is the printer settings file ORVANT.CFG"),
            std::string::npos);
  EXPECT_EQ(files().Contents("C:\\TREES\\TREE.GED"), "0 HEAD\n0 TRLR\n");
}

// A printer that appends to a file, as --printer-device does.
class DevicePrinter : public testing_support::MemoryPrinter {
 public:
  explicit DevicePrinter(std::string device) : device_(std::move(device)) {}
  std::string DeviceFile() const override { return device_; }

 private:
  std::string device_;
};

TEST_F(OutputMenuTest, APrinterDeviceThatIsASourceFileIsRefused) {
  DevicePrinter printer("C:\\paf\\data\\INDIV2.DAT");
  platform::Platform platform{console(), keyboard_, fakes_.sound, fakes_.clock,
                              files(),   printer,   fakes_.end};
  keys().Press('2');
  keys().Press(platform::keys::kEnter);
  EXPECT_EQ(RunOutputMenu(platform, data_), State::kOutput);
  EXPECT_EQ(keyboard_.Showing("choose another").Row(18),
            "...a\\INDIV2.DAT is the database's own INDIV2.DAT; choose another "
            "printer device.");

  DevicePrinter elsewhere("C:\\OUT\\PRINTER.PRN");
  platform::Platform other{console(), keyboard_, fakes_.sound, fakes_.clock,
                           files(),   elsewhere, fakes_.end};
  keys().Press('2');
  EXPECT_EQ(RunOutputMenu(other, data_), State::kPrinter);
}

// Esc at the question goes back to the name, and nothing is kept or
// deleted; the next name is taken as usual.
TEST_F(OutputMenuTest, EscAtTheOverwriteQuestionAsksForTheNameAgain) {
  files().AddFile("C:\\PAF\\DATA\\PRINT.DAT", "old");
  keys().Press('3');
  keys().TypeLine("");
  keys().Press(kEsc);
  keys().TypeLine("C:\\OUT.TXT");
  EXPECT_EQ(RunOutputMenu(platform_, data_), State::kIdentify);
  EXPECT_EQ(data_.settings.outputFileName, "C:\\OUT.TXT");
  EXPECT_EQ(files().Contents("C:\\PAF\\DATA\\PRINT.DAT"), "old");
  EXPECT_TRUE(files().removed.empty());
  // The name was asked for again after the question.
  const auto& again = keyboard_.pictures.back();
  EXPECT_EQ(again.TextAt(18, 15, 27), "Location and name of file: ");
}

}  // namespace
}  // namespace session
