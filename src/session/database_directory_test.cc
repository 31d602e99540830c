/*
 * Checks how the text of a directory becomes a path and which directories pass as a database.
 * CommandLineDirectory drops leading blanks and WithFinalBackslash adds the separator that
 * CheckDatabaseDirectory relies on when it appends file names. The check itself runs on a
 * MemoryFileSystem.
 */
#include "session/database_directory.h"

#include <gtest/gtest.h>

#include "paf/records.h"
#include "tests/support/fakes.h"

namespace session {
namespace {

using testing_support::MemoryFileSystem;

TEST(DatabaseDirectoryTest, CommandLineAndTypedTextsAreNormalised) {
  // The letters stay as given: /x/data must not open a sibling /x/DATA.
  EXPECT_EQ(WithFinalBackslash(CommandLineDirectory(" c:\\paf\\data")),
            "c:\\paf\\data\\");
  // A path with "/" and no "\" goes on with "/"; one with neither, such as A: or the empty text,
  // gets "\".
  EXPECT_EQ(WithFinalBackslash(CommandLineDirectory("/x/data")), "/x/data/");
  EXPECT_EQ(WithFinalBackslash("/x/data/"), "/x/data/");
  EXPECT_EQ(CommandLineDirectory("   "), "");
  EXPECT_EQ(WithFinalBackslash("A:"), "A:\\");
  EXPECT_EQ(WithFinalBackslash(""), "\\");
  EXPECT_EQ(WithFinalBackslash("C:\\PAF\\DATA\\"), "C:\\PAF\\DATA\\");
}

class DatabaseCheckTest : public ::testing::Test {
 protected:
  // dir must end in a separator, since the names are appended as they are. NAME2.DAT only has to
  // exist; the check does not read it.
  void AddDatabase(const std::string& dir, int individuals, int marriages) {
    files_.AddFile(dir + "INDIV2.DAT", paf::EncodeHeader(individuals, 92));
    files_.AddFile(dir + "MARR2.DAT", paf::EncodeHeader(marriages, 28));
    files_.AddFile(dir + "NAME2.DAT", std::string(21, '\0'));
  }
  MemoryFileSystem files_;
};

TEST_F(DatabaseCheckTest, AcceptsADatabaseAndReadsItsCounts) {
  AddDatabase("C:\\PAF\\", 27, 9);
  DirectoryCheck check = CheckDatabaseDirectory(files_, "c:\\paf\\");
  EXPECT_EQ(check.problem, DirectoryProblem::kNone);
  EXPECT_EQ(check.individualCount, 27);
  EXPECT_EQ(check.marriageCount, 9);
}

TEST_F(DatabaseCheckTest, RefusesWhatIsNoUsableDatabaseWithoutCreatingFiles) {
  struct Case {
    const char* what;
    const char* directory;
    DirectoryProblem problem;
  };
  AddDatabase("C:\\GOOD\\", 5, 2);
  files_.AddFile("C:\\AFILE", "x");
  files_.AddFile("C:\\NONAMES\\INDIV2.DAT", paf::EncodeHeader(5, 92));
  files_.AddFile("C:\\NONAMES\\MARR2.DAT", paf::EncodeHeader(2, 28));
  files_.AddFile("C:\\NOMARR\\INDIV2.DAT", paf::EncodeHeader(5, 92));
  // An empty name file is enough, so this directory fails for its marriage file alone.
  files_.AddFile("C:\\NOMARR\\NAME2.DAT", "");
  // 40000 exceeds paf::kMaxEntityNumber, so HeaderCount gives -1, just as for a missing file.
  AddDatabase("C:\\HUGE\\", 40000, 2);
  const Case cases[] = {
      {"missing", "C:\\NOWHERE\\", DirectoryProblem::kMissing},
      {"a file, not a directory", "C:\\AFILE\\", DirectoryProblem::kMissing},
      {"no NAME2.DAT", "C:\\NONAMES\\", DirectoryProblem::kNoDatabase},
      {"no MARR2.DAT", "C:\\NOMARR\\", DirectoryProblem::kNoDatabase},
      {"count beyond any RIN", "C:\\HUGE\\", DirectoryProblem::kNoDatabase},
  };
  const std::vector<std::string> before = files_.Files();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CheckDatabaseDirectory(files_, c.directory).problem, c.problem);
  }
  // The list shows files created or removed; the written record also covers writes to files
  // already there.
  EXPECT_EQ(files_.Files(), before);
  EXPECT_TRUE(files_.written.empty());
}

}  // namespace
}  // namespace session
