/*
 * Checks, against a file system held in memory, how a typed directory text is normalised, which
 * files are taken for GEDCOM by their first bytes, and which directories pass as a database. The
 * first two tests set up what they need themselves. The database tests share a fixture whose
 * headers may count records the files do not hold. Some files are then overwritten to damage a
 * database, so the whole set is written before its replacements.
 */
#include "source/database_directory.h"

#include <gtest/gtest.h>

#include "paf/records.h"
#include "tests/support/fakes.h"
#include "tests/support/family_builder.h"

namespace source {
namespace {

using testing_support::MemoryFileSystem;

TEST(DatabaseDirectoryTest, CommandLineAndTypedTextsAreNormalised) {
  // The letters stay as given: /x/data must not open a sibling /x/DATA.
  EXPECT_EQ(WithFinalBackslash(CommandLineDirectory(" c:\\paf\\data")),
            "c:\\paf\\data\\");
  // The separator added follows the text: "/" where only "/" is written, "\" otherwise, as for the
  // bare drive below.
  EXPECT_EQ(WithFinalBackslash(CommandLineDirectory("/x/data")), "/x/data/");
  EXPECT_EQ(WithFinalBackslash("/x/data/"), "/x/data/");
  EXPECT_EQ(CommandLineDirectory("   "), "");
  EXPECT_EQ(WithFinalBackslash("A:"), "A:\\");
  EXPECT_EQ(WithFinalBackslash(""), "\\");
  EXPECT_EQ(WithFinalBackslash("C:\\PAF\\DATA\\"), "C:\\PAF\\DATA\\");
}

TEST(DatabaseDirectoryTest, AFileIsTakenForGedcomByItsFirstLine) {
  using std::string_literals::operator""s;
  // The UTF-16 literals are split after an escape because "\0" followed directly by "0" would be
  // read as one octal escape, and "\xFE" would take the "0" as a further hex digit.
  const struct {
    const char* what;
    // A std::string, since some cases hold zero bytes. Without the s suffix the text would end at
    // the first one: the marked UTF-16 case would keep three bytes, the unmarked one none.
    std::string bytes;
    bool gedcom;
  } cases[] = {
      {"a head record", "0 HEAD\r\n1 CHAR ANSEL\r\n", true},
      {"a mark, blank lines and a tab", "\xEF\xBB\xBF\r\n  0\tHEAD\n", true},
      {"UTF-16 with its mark",
       "\xFF\xFE"
       "0\0 \0H\0"s,
       true},
      {"UTF-16 without",
       "\0"
       "0\0 \0H"s,
       true},
      {"a GEDZIP archive", "PK\x03\x04\x14\0"s, true},
      {"a PAF file", paf::EncodeHeader(3, 92), false},
      {"a text", "Dear diary\n", false},
      {"level 1 first", "1 HEAD\n", false},
      {"a 0 without a separator", "0HEAD\n", false},
      {"nothing", "", false},
  };
  for (const auto& c : cases) {
    MemoryFileSystem files;
    files.AddFile("C:\\TREE.GED", c.bytes);
    EXPECT_EQ(LooksLikeGedcomFile(files, "C:\\TREE.GED"), c.gedcom) << c.what;
  }
  // The path that named a file in every case above now names a directory, so the refusal rests on
  // its kind and not on its name.
  MemoryFileSystem files;
  files.AddDirectory("C:\\TREE.GED");
  EXPECT_FALSE(LooksLikeGedcomFile(files, "C:\\TREE.GED"));
  EXPECT_FALSE(LooksLikeGedcomFile(files, "C:\\MISSING.GED"));
  EXPECT_FALSE(LooksLikeGedcomFile(files, ""));
}

class DatabaseCheckTest : public ::testing::Test {
 protected:
  // Headers that count `individuals` and `marriages`, and no records.
  void AddDatabase(const std::string& dir, int individuals, int marriages) {
    testing_support::FamilyBuilder empty;
    empty.set_individualHeaderCount(individuals);
    empty.set_marriageHeaderCount(marriages);
    empty.WriteTo(files_, dir);
  }
  MemoryFileSystem files_;
};

TEST_F(DatabaseCheckTest, AcceptsADatabaseAndReadsItsCounts) {
  AddDatabase("C:\\PAF\\", 27, 9);
  // Asked for in lower case though stored in upper case. The counts come from the headers alone:
  // 27 individuals are reported although no record follows, and that is no problem of its own.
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
  // Both headers here are readable, so the absent NAME2.DAT is the only reason left to refuse.
  files_.AddFile("C:\\NONAMES\\INDIV2.DAT", paf::EncodeHeader(5, 92));
  files_.AddFile("C:\\NONAMES\\MARR2.DAT", paf::EncodeHeader(2, 28));
  files_.AddFile("C:\\NOMARR\\INDIV2.DAT", paf::EncodeHeader(5, 92));
  // An empty NAME2.DAT gives only a warning, so this directory is refused for its absent
  // MARR2.DAT.
  files_.AddFile("C:\\NOMARR\\NAME2.DAT", "");
  AddDatabase("C:\\HUGE\\", 40000, 2);
  const Case cases[] = {
      {"missing", "C:\\NOWHERE\\", DirectoryProblem::kMissing},
      {"a file, not a directory", "C:\\AFILE\\", DirectoryProblem::kMissing},
      {"no NAME2.DAT", "C:\\NONAMES\\", DirectoryProblem::kNoDatabase},
      {"no MARR2.DAT", "C:\\NOMARR\\", DirectoryProblem::kNoDatabase},
      {"count beyond any RIN", "C:\\HUGE\\", DirectoryProblem::kNoDatabase},
  };
  // Taken after the set-up and compared after the loop, so a file created by any of the checks
  // would show as an extra name.
  const std::vector<std::string> before = files_.Files();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CheckDatabaseDirectory(files_, c.directory).problem, c.problem);
  }
  EXPECT_EQ(files_.Files(), before);
  EXPECT_TRUE(files_.written.empty());
}

// A database whose files hold fewer records than their headers count, or
// none, still opens, with a warning that names the file and the count of
// the individuals held (a part of a record counts as one).
TEST_F(DatabaseCheckTest, ShortOrEmptyFilesOpenWithAWarning) {
  const std::string individuals =
      paf::EncodeHeader(2, 92) + std::string(2 * 92, '\0');
  files_.AddFile("C:\\WHOLE\\INDIV2.DAT", individuals);
  files_.AddFile("C:\\WHOLE\\MARR2.DAT", paf::EncodeHeader(0, 28));
  files_.AddFile("C:\\WHOLE\\NAME2.DAT", std::string(21, '\0'));
  AddDatabase("C:\\SHORT\\", 27, 0);
  // Replaces the file AddDatabase wrote. After the header come 3 * 92 + 50 = 326 bytes, three
  // whole records and 50 bytes of a fourth: the warning counts the 3 whole ones, individualsHeld
  // counts 4.
  files_.AddFile("C:\\SHORT\\INDIV2.DAT",
                 paf::EncodeHeader(27, 92) + std::string(3 * 92 + 50, '\0'));
  AddDatabase("C:\\EMPTY\\", 2, 0);
  // A whole file takes the place of the one without records, so the two empty files below are the
  // only cause of warnings.
  files_.AddFile("C:\\EMPTY\\INDIV2.DAT", individuals);
  // With no bytes there is not even a header to take a count from, yet the database must still
  // open.
  files_.AddFile("C:\\EMPTY\\MARR2.DAT", "");
  files_.AddFile("C:\\EMPTY\\NAME2.DAT", "");

  DirectoryCheck whole = CheckDatabaseDirectory(files_, "C:\\WHOLE\\");
  EXPECT_TRUE(whole.warnings.empty());
  EXPECT_EQ(whole.individualsHeld, 2);
  DirectoryCheck short_ = CheckDatabaseDirectory(files_, "C:\\SHORT\\");
  EXPECT_EQ(short_.problem, DirectoryProblem::kNone);
  EXPECT_EQ(short_.individualCount, 27);
  EXPECT_EQ(short_.individualsHeld, 4);
  EXPECT_EQ(short_.warnings,
            (std::vector<std::string>{"C:\\SHORT\\INDIV2.DAT holds 3 of the "
                                      "27 records its header counts."}));
  DirectoryCheck empty = CheckDatabaseDirectory(files_, "C:\\EMPTY\\");
  EXPECT_EQ(empty.problem, DirectoryProblem::kNone);
  EXPECT_EQ(empty.individualsHeld, 2);
  // The vectors are compared in order, so MARR2.DAT must be reported before NAME2.DAT.
  EXPECT_EQ(empty.warnings,
            (std::vector<std::string>{"C:\\EMPTY\\MARR2.DAT is empty.",
                                      "C:\\EMPTY\\NAME2.DAT is empty."}));
}

}  // namespace
}  // namespace source
