#include "session/location_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "session/config_file.h"
#include "session/output_menu.h"
#include "session/session_test_support.h"
#include "tests/support/memory_file_system.h"
#include "tests/support/repository_files.h"

namespace session {
namespace {

using platform::keys::kEnter;
using platform::keys::kEsc;
using testing::SessionFixture;

class LocationMenuTest : public SessionFixture {};

TEST_F(LocationMenuTest, MenuItemsTitleAndPosition) {
  keys().Press('0');
  EXPECT_EQ(RunLocationMenu(platform_, data_), State::kExit);
  const auto& menu = keyboard_.pictures.back();
  // Window from row 11, column 20; items 35 wide, so the right edge is 58.
  EXPECT_EQ(menu.At(11, 20).byte, 0xC9);
  EXPECT_EQ(menu.At(11, 58).byte, 0xBB);
  EXPECT_EQ(menu.At(17, 20).byte, 0xC8);
  EXPECT_EQ(menu.TextAt(11, 21, 36), " Where is the PAF database located? ");
  EXPECT_EQ(menu.TextAt(12, 22, 6), "1.  A:");
  EXPECT_EQ(menu.TextAt(13, 22, 6), "2.  B:");
  EXPECT_EQ(menu.TextAt(14, 22, 16), "3.  C:\\PAF\\DATA ");
  EXPECT_EQ(menu.TextAt(15, 22, 9), "4.  Other");
  EXPECT_EQ(menu.TextAt(16, 22, 20), "0.  Return to System");
  // The standard hint in the bottom edge, and the title screen around it.
  EXPECT_EQ(menu.TextAt(17, 28, 13), " <Character> ");
  EXPECT_EQ(menu.At(1, 1).byte, 0xB2);
}

TEST_F(LocationMenuTest, FixedItemsNameTheirDirectories) {
  const struct {
    platform::KeyCode key;
    const char* directory;
  } cases[] = {{'1', "A:\\"}, {'2', "B:\\"}, {'3', "C:\\PAF\\DATA\\"}};
  for (const auto& c : cases) {
    keys().Press(c.key);
    EXPECT_EQ(RunLocationMenu(platform_, data_), State::kCheck);
    EXPECT_EQ(data_.directory, c.directory);
  }
}

TEST_F(LocationMenuTest, OtherReadsATypedDirectoryAfterItsPrompt) {
  keys().Press('4');
  keys().TypeLine("d:\\Family");
  EXPECT_EQ(RunLocationMenu(platform_, data_), State::kCheck);
  EXPECT_EQ(data_.directory, "d:\\Family\\");  // as typed, "\" added
  EXPECT_EQ(console().TextAt(18, 25, 35),
            "Location of PAF database: d:\\Family");
  // In the highlight colours the menu window leaves behind.
  EXPECT_TRUE(testing::HasColours(console().At(18, 25), 15, 0));

  keys().Press(kEnter);  // Enter on the highlighted first item
  EXPECT_EQ(RunLocationMenu(platform_, data_), State::kCheck);
  EXPECT_EQ(data_.directory, "A:\\");

  keys().Press('4');
  keys().TypeLine("");
  EXPECT_EQ(RunLocationMenu(platform_, data_), State::kCheck);
  EXPECT_EQ(data_.directory, "\\");
}

TEST_F(LocationMenuTest, EscShowsTheMenuAgain) {
  keys().Press(kEsc);
  EXPECT_EQ(RunLocationMenu(platform_, data_), State::kLocation);
}

TEST_F(LocationMenuTest, FailedChecksSayWhyAndLeadBackToTheMenu) {
  testing::AddDatabase(files(), "C:\\NONAMES\\", {"A"});
  ASSERT_TRUE(files().Remove("C:\\NONAMES\\NAME2.DAT").ok());
  files().AddFile("C:\\AFILE", "");
  const struct {
    const char* directory;
    const char* message;
  } cases[] = {
      {"C:\\NOWHERE\\", "The directory you have selected does not exist."},
      // A file, named with a separator after it as a directory would be.
      {"C:\\AFILE\\",
       "What you have selected is a file, but not a GEDCOM file."},
      {"C:\\NONAMES\\",
       "The directory you have selected does not contain a PAF database."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.directory);
    data_.directory = c.directory;
    keys().Press('x');
    EXPECT_EQ(RunDirectoryCheck(platform_, data_), State::kLocation);
    const auto& screen = keyboard_.pictures.back();
    EXPECT_EQ(screen.Row(1), c.message);
    EXPECT_EQ(screen.Row(2), std::string("Tried: ") + c.directory);
    EXPECT_EQ(screen.Row(3), "");
    EXPECT_EQ(screen.Row(4), "Hit any key to try again.");
  }
  EXPECT_TRUE(files().written.empty());
  EXPECT_EQ(data_.settings.individualCount, 0);
}

// Files the host does not let be read, as the real file system refuses
// them: C:\\LOCKED.GED, C:\\GONE.GED and C:\\LOCKED\\MARR2.DAT.
class LockedFiles : public testing_support::MemoryFileSystem {
 public:
  platform::Result<std::unique_ptr<platform::ReadableFile>> OpenForReading(
      std::string_view path) override {
    if (Locked(path)) return Refused(path);
    return MemoryFileSystem::OpenForReading(path);
  }
  platform::Result<std::string> ReadWholeFile(std::string_view path) override {
    if (Locked(path)) return Refused(path);
    return MemoryFileSystem::ReadWholeFile(path);
  }

 private:
  static bool Locked(std::string_view path) {
    return path == "C:\\LOCKED.GED" || path == "C:\\GONE.GED" ||
           path == "C:\\LOCKED\\MARR2.DAT";
  }
  static platform::Status Refused(std::string_view path) {
    return platform::Status::IoError(std::string(path) + ": Permission denied");
  }
};

// What stops a source is said as it is: the host's reason for a file it
// does not let be read, a device or FIFO, a file that is no GEDCOM file.
TEST_F(LocationMenuTest, AFailedCheckSaysWhatStoppedTheSource) {
  LockedFiles files;
  testing::AddDatabase(files, "C:\\LOCKED\\", {"A"});
  files.AddFile("C:\\LOCKED.GED", "0 HEAD\n0 @I1@ INDI\n0 TRLR\n");
  files.AddFile("C:\\GONE.GED", "0 HEAD\n0 @I1@ INDI\n0 TRLR\n");
  files.AddFile("C:\\NOTES.TXT", "Dear diary\n");
  files.AddSpecialEntry("C:\\DEV\\NULL");
  platform::Platform platform{fakes_.console, keyboard_, fakes_.sound,
                              fakes_.clock,   files,     fakes_.printer,
                              fakes_.end};
  const struct {
    const char* typed;  // at "4. Other", or the GEDCOM file named before
    bool named;
    const char* message;
    const char* tried;
  } kCases[] = {
      {"C:\\LOCKED.GED", false,
       "The file you have selected cannot be read: Permission denied.",
       "C:\\LOCKED.GED"},
      {"C:\\GONE.GED", true,
       "The file you have selected cannot be read: Permission denied.",
       "C:\\GONE.GED"},
      {"C:\\LOCKED", false,
       "The database you have selected cannot be read: Permission denied.",
       "C:\\LOCKED\\MARR2.DAT"},
      {"C:\\DEV\\NULL", false, "What you have selected is not a regular file.",
       "C:\\DEV\\NULL"},
      {"C:\\NOTES.TXT", false,
       "What you have selected is a file, but not a GEDCOM file.",
       "C:\\NOTES.TXT"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.typed);
    data_ = SessionData();
    if (c.named) {
      data_.gedcomFile = c.typed;
    } else {
      TakeLocation(files, data_, c.typed);
    }
    keys().Press('x');
    EXPECT_EQ(RunDirectoryCheck(platform, data_), State::kLocation);
    const auto& screen = keyboard_.pictures.back();
    EXPECT_EQ(screen.Row(1), c.message);
    EXPECT_EQ(screen.Row(2), std::string("Tried: ") + c.tried);
  }
  EXPECT_TRUE(files.written.empty());
}

// A GEDZIP archive typed at "4. Other" is a GEDCOM source: it is opened
// from its gedcom.ged, and a RIN list named without a directory is looked
// for beside the archive.
TEST_F(LocationMenuTest, AGedzipArchiveIsTakenAsAGedcomFile) {
  const std::string archive =
      testing_support::RepositoryFile("tests/data/gedzip/tree.gdz");
  ASSERT_FALSE(archive.empty());
  files().AddFile("C:\\TREES\\TREE.GDZ", archive);
  keys().Press('4');
  keys().TypeLine("c:\\trees\\tree.gdz");
  ASSERT_EQ(RunLocationMenu(platform_, data_), State::kCheck);
  EXPECT_EQ(data_.gedcomFile, "c:\\trees\\tree.gdz");
  EXPECT_EQ(data_.directory, "c:\\trees\\");
  ASSERT_EQ(RunDirectoryCheck(platform_, data_), State::kOpen);
  EXPECT_TRUE(data_.checked->gedcom());
  EXPECT_EQ(data_.checked->individualCount(), 2);
  EXPECT_TRUE(files().written.empty());
}

// Once a GEDCOM file has been named, the title screen, the menu's title
// and the prompt say so; for a PAF database they stay as they are (above).
TEST_F(LocationMenuTest, TheScreensNameAGedcomFileOnceOneIsNamed) {
  data_.gedcomFile = "C:\\TREES\\FAMILY.GED";
  keys().Press('4');
  keys().TypeLine("c:\\trees\\other.ged");
  EXPECT_EQ(RunLocationMenu(platform_, data_), State::kCheck);
  const auto& menu = keyboard_.pictures.front();
  EXPECT_EQ(menu.TextAt(11, 23, 35), " Where is the GEDCOM file located? ");
  EXPECT_TRUE(menu.Shows("The relatives of one person, from a GEDCOM file"));
  EXPECT_EQ(console().TextAt(18, 25, 43),
            "Location of GEDCOM file: c:\\trees\\other.ged");
}

// The menu's drives exist only when the command line maps them; picking one
// that is not gets a line that says how to give it.
TEST_F(LocationMenuTest, AnUnmappedDriveOfTheMenuSaysHowToGiveIt) {
  const struct {
    platform::KeyCode item;
    const char* tried;
    const char* hint;
  } cases[] = {
      {'1', "A:\\",
       "Drive A: is not given: start orvant with --drive A=DIR (DIR a host "
       "directory)."},
      {'3', "C:\\PAF\\DATA\\", ""},  // C: is there, PAF\DATA is not
  };
  files().AddDirectory("C:\\");
  for (const auto& c : cases) {
    keys().Press({c.item, 'x'});
    ASSERT_EQ(RunLocationMenu(platform_, data_), State::kCheck);
    EXPECT_EQ(RunDirectoryCheck(platform_, data_), State::kLocation);
    const auto& screen = keyboard_.pictures.back();
    EXPECT_EQ(screen.Row(2), std::string("Tried: ") + c.tried);
    EXPECT_EQ(screen.Row(3), c.hint);
  }
}

// A damaged settings file and a short database are told under the output
// menu, one row each, naming the file.
TEST_F(LocationMenuTest, OpeningWarnsOfAShortFileAndADamagedSettingsFile) {
  testing::AddDatabase(files(), "C:\\ONE\\", {"A", "B"}, 1);
  files().AddFile("C:\\ONE\\ORVANT.CFG", "nonsense");
  data_.directory = "C:\\ONE\\";
  ASSERT_EQ(RunDirectoryCheck(platform_, data_), State::kOpen);
  EXPECT_EQ(OpenDatabase(platform_, data_), State::kOutput);
  keys().Press('0');
  RunOutputMenu(platform_, data_);
  const testing::Picture menu = keyboard_.pictures.back();  // a copy: more come
  EXPECT_EQ(menu.Row(22),
            "C:\\ONE\\MARR2.DAT holds 0 of the 1 records its header counts.");
  EXPECT_EQ(menu.Row(23),
            "C:\\ONE\\ORVANT.CFG holds no printer settings; the settings in "
            "force stay.");
  EXPECT_TRUE(testing::HasColours(menu.At(23, 1), 14, 4));
  // Shown once: the next output menu has the plain title screen.
  keys().Press('0');
  RunOutputMenu(platform_, data_);
  EXPECT_FALSE(keyboard_.pictures.back().Shows("ORVANT.CFG"));
  // The title block names the database in use.
  EXPECT_EQ(
      menu.Row(7).substr(15, 50),
      std::string(14, ' ') + "C:\\ONE\\, 2 individuals" + std::string(14, ' '));
}

TEST_F(LocationMenuTest, AcceptedDirectoryBringsItsCountsAndSettings) {
  testing::AddDatabase(files(), "C:\\ONE\\", {"A", "B", "C"}, 1);
  testing::AddDatabase(files(), "C:\\TWO\\", {"A"}, 0);
  report::SessionSettings stored;
  stored.topMargin = 20;
  files().AddFile("C:\\ONE\\ORVANT.CFG", FormatConfigFile(stored));

  data_.directory = "C:\\ONE\\";
  ASSERT_EQ(RunDirectoryCheck(platform_, data_), State::kOpen);
  data_.settings.topMargin = 9;  // an unsaved change: the file wins
  EXPECT_EQ(OpenDatabase(platform_, data_), State::kOutput);
  EXPECT_EQ(data_.settings.individualCount, 3);
  EXPECT_EQ(data_.settings.marriageCount, 1);
  EXPECT_EQ(data_.settings.databaseDir, "C:\\ONE\\");
  EXPECT_EQ(data_.settings.topMargin, 20);

  // A directory without its own file keeps the settings in force; its
  // smaller count lowers the RIN limit at once.
  data_.settings.topMargin = 11;
  data_.directory = "C:\\TWO\\";
  ASSERT_EQ(RunDirectoryCheck(platform_, data_), State::kOpen);
  OpenDatabase(platform_, data_);
  EXPECT_EQ(data_.settings.individualCount, 1);
  EXPECT_EQ(data_.settings.topMargin, 11);
}

}  // namespace
}  // namespace session
