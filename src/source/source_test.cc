#include "source/source.h"

#include <gtest/gtest.h>

#include "tests/support/fakes.h"
#include "tests/support/family_builder.h"
#include "tests/support/repository_files.h"

namespace source {
namespace {

using family::SourceKind;
using testing_support::MemoryFileSystem;

// A file system on which C:\LOCKED.GED and C:\LOCKED\MARR2.DAT cannot be
// opened.
class LockedFile : public MemoryFileSystem {
 public:
  platform::Result<std::unique_ptr<platform::ReadableFile>> OpenForReading(
      std::string_view path) override {
    if (path == "C:\\LOCKED.GED" || path == "C:\\LOCKED\\MARR2.DAT") {
      return platform::Status::IoError(std::string(path) +
                                       ": Permission denied");
    }
    return MemoryFileSystem::OpenForReading(path);
  }
};

// A GEDZIP archive of this folder's test data.
std::string Archive(const std::string& name) {
  std::string bytes =
      testing_support::RepositoryFile("tests/data/gedzip/" + name);
  EXPECT_FALSE(bytes.empty()) << name;
  return bytes;
}

// A database in C:\DB and one in C:\LOCKED whose MARR2.DAT cannot be read,
// a GEDCOM file with one warning and one that cannot be read, a text file,
// an empty directory, a device and a file that looks like GEDCOM but is no
// text.
class SourceTest : public ::testing::Test {
 protected:
  SourceTest() {
    testing_support::FamilyBuilder family;
    const std::int32_t tom = family.Person("Tom", "Doe", 'M');
    family.Marriage(tom, 0, {});
    family.WriteTo(files_, "C:\\DB\\");
    family.WriteTo(files_, "C:\\LOCKED\\");
    files_.AddFile("C:\\TREE.GED",
                   "0 HEAD\n0 @I1@ INDI\n1 FAMC @F9@\n0 @I2@ INDI\n0 TRLR\n");
    files_.AddFile("C:\\NOTES.TXT", "notes");
    files_.AddDirectory("C:\\EMPTY");
    files_.AddSpecialEntry("C:\\DEV\\NULL");
    files_.AddFile("C:\\LOCKED.GED", "0 HEAD\n0 TRLR\n");
    files_.AddFile("C:\\EMPTY.GED", "0 HEAD\n1 GEDC\n2 VERS 7.0\n0 TRLR\n");
    files_.AddFile("C:\\TREE.GDZ", Archive("tree.gdz"));
    files_.AddFile("C:\\NOGED.GDZ", Archive("no_gedcom.gdz"));
    files_.AddFile("C:\\BOMB.GDZ", Archive("bomb.gdz"));
    files_.AddFile("C:\\EMPTY.GDZ", Archive("no_person.gdz"));
    files_.AddFile("C:\\BAD.GED",
                   "\xFF\xFE"
                   "A");  // odd UTF-16
  }

  LockedFile files_;
};

TEST_F(SourceTest, TheRuleTellsAGedcomFileFromADirectory) {
  const struct {
    const char* given;
    SourceKind kind;
    const char* path;
  } kCases[] = {
      {"C:\\TREE.GED", SourceKind::kGedcom, "C:\\TREE.GED"},
      {"C:\\TREE.GDZ", SourceKind::kGedcom, "C:\\TREE.GDZ"},
      {"C:\\DB", SourceKind::kPaf, "C:\\DB\\"},
      {"/x/db", SourceKind::kPaf, "/x/db/"},
      // A file that does not begin as GEDCOM does names a directory.
      {"C:\\NOTES.TXT", SourceKind::kPaf, "C:\\NOTES.TXT\\"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.given);
    const Location location = Locate(files_, c.given);
    EXPECT_EQ(location.kind, c.kind);
    EXPECT_EQ(location.given, c.given);
    EXPECT_EQ(location.path, c.path);
  }
}

TEST_F(SourceTest, OpensEachKindWithItsCountsAndSettings) {
  const Opened gedcom = Open(files_, Locate(files_, "C:\\TREE.GED"), "t.ged");
  ASSERT_NE(gedcom.source, nullptr) << gedcom.message;
  EXPECT_TRUE(gedcom.source->gedcom());
  EXPECT_EQ(gedcom.source->path(), "C:\\TREE.GED");
  EXPECT_EQ(gedcom.source->settingsDirectory(), files_.userConfigDirectory);
  EXPECT_EQ(gedcom.source->individualCount(), 2);
  ASSERT_EQ(gedcom.source->warnings().size(), 1u);
  EXPECT_EQ(gedcom.source->warnings()[0].line, 3);
  auto model = gedcom.source->ReadModel(files_);
  ASSERT_TRUE(model.ok());
  // The file was read once, on opening; its model is the one kept.
  EXPECT_EQ(model->get(), gedcom.source->ReadModel(files_)->get());
  EXPECT_EQ((*model)->individualCount(), 2);

  const Opened paf = Open(files_, Locate(files_, "C:\\DB"), "db");
  ASSERT_NE(paf.source, nullptr) << paf.message;
  EXPECT_EQ(paf.source->kind(), SourceKind::kPaf);
  EXPECT_EQ(paf.source->path(), "C:\\DB\\");
  EXPECT_EQ(paf.source->settingsDirectory(), "C:\\DB\\");
  EXPECT_EQ(paf.source->individualCount(), 1);
  EXPECT_EQ(paf.source->marriageCount(), 1);
  // A database's files are read afresh for every model.
  auto first = paf.source->ReadModel(files_);
  auto second = paf.source->ReadModel(files_);
  ASSERT_TRUE(first.ok() && second.ok());
  EXPECT_NE(first->get(), second->get());
  EXPECT_EQ((*first)->individualCount(), 1);
}

// A GEDZIP archive is a GEDCOM source: its gedcom.ged gives the model,
// the archive stays the source's file, and its settings are the user's.
TEST_F(SourceTest, AGedzipArchiveOpensAsItsGedcomFile) {
  const Opened opened = Open(files_, Locate(files_, "C:\\TREE.GDZ"), "t.gdz");
  ASSERT_NE(opened.source, nullptr) << opened.message;
  EXPECT_TRUE(opened.source->gedcom());
  EXPECT_EQ(opened.source->path(), "C:\\TREE.GDZ");
  EXPECT_EQ(opened.source->settingsDirectory(), files_.userConfigDirectory);
  EXPECT_EQ(opened.source->individualCount(), 2);
  EXPECT_EQ(opened.source->marriageCount(), 1);
  EXPECT_TRUE(opened.source->warnings().empty());
  auto model = opened.source->ReadModel(files_);
  ASSERT_TRUE(model.ok());
  EXPECT_EQ((*model)->NameText((*model)->person(2).surnameName), "Zipper");
  EXPECT_TRUE(files_.written.empty());
}

TEST_F(SourceTest, ASourceThatCannotBeOpenedIsToldOnce) {
  const struct {
    const char* given;
    OpenProblem problem;
    const char* message;
  } kCases[] = {
      {"C:\\NONE", OpenProblem::kMissing, "C:\\NONE does not exist"},
      {"C:\\EMPTY", OpenProblem::kNoDatabase,
       "C:\\EMPTY is not a PAF database"},
      {"C:\\NOTES.TXT", OpenProblem::kNotASource,
       "C:\\NOTES.TXT is neither a GEDCOM file nor a PAF database directory"},
      // Read as no text, or as a text with no individual.
      {"C:\\BAD.GED", OpenProblem::kUnreadableFile, "C:\\BAD.GED"},
      // A device or FIFO is there, but is neither a directory nor a file.
      {"C:\\DEV\\NULL", OpenProblem::kNotRegularFile,
       "C:\\DEV\\NULL is not a regular file"},
      // Whether it is a GEDCOM file cannot be told: why is said instead.
      {"C:\\LOCKED.GED", OpenProblem::kCannotRead,
       "C:\\LOCKED.GED: Permission denied"},
      {"C:\\LOCKED", OpenProblem::kCannotRead,
       "C:\\LOCKED\\MARR2.DAT: Permission denied"},
      // A file named with a separator after it is still the file.
      {"C:\\NOTES.TXT\\", OpenProblem::kNotASource,
       "C:\\NOTES.TXT\\ is neither a GEDCOM file nor a PAF database "
       "directory"},
      // A GEDCOM source with no individual is no tree to report on.
      {"C:\\EMPTY.GED", OpenProblem::kUnreadableFile,
       "C:\\EMPTY.GED holds no individual"},
      {"C:\\EMPTY.GDZ", OpenProblem::kUnreadableFile,
       "C:\\EMPTY.GDZ holds no individual"},
      {"C:\\NOGED.GDZ", OpenProblem::kUnreadableFile,
       "C:\\NOGED.GDZ: is a zip archive without gedcom.ged"},
      {"C:\\BOMB.GDZ", OpenProblem::kUnreadableFile,
       "C:\\BOMB.GDZ: gedcom.ged inflates past the 1000 bytes it declares"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.given);
    const Opened opened = Open(files_, Locate(files_, c.given), c.given);
    EXPECT_EQ(opened.source, nullptr);
    EXPECT_EQ(opened.problem, c.problem);
    EXPECT_EQ(opened.message.substr(0, std::string(c.message).size()),
              c.message);
  }
}

// A file the host does not let be read gives the screens the file and the
// host's reason apart.
TEST_F(SourceTest, AFileThatCannotBeReadIsNamedWithTheHostsReason) {
  const struct {
    const char* given;
    const char* unreadable;
  } kCases[] = {
      {"C:\\LOCKED.GED", "C:\\LOCKED.GED"},
      {"C:\\LOCKED", "C:\\LOCKED\\MARR2.DAT"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.given);
    const Opened opened = Open(files_, Locate(files_, c.given), c.given);
    EXPECT_EQ(opened.problem, OpenProblem::kCannotRead);
    EXPECT_EQ(opened.unreadable, c.unreadable);
    EXPECT_EQ(opened.reason, "Permission denied");
  }
}

}  // namespace
}  // namespace source
