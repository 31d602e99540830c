/*
 * Imports from an in-memory file system that the fixture fills with good and bad sources. One test
 * follows successful imports through to the counts and files written. The other compares each
 * refusal with the message Open gives for the same source, and checks that nothing was written.
 */
#include "source/import_source.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/fakes.h"
#include "tests/support/family_builder.h"
#include "tests/support/repository_files.h"

namespace source {
namespace {

using testing_support::MemoryFileSystem;

std::string Archive(const std::string& name) {
  std::string bytes =
      testing_support::RepositoryFile("tests/data/gedzip/" + name);
  EXPECT_FALSE(bytes.empty()) << name;
  return bytes;
}

class ImportSourceTest : public ::testing::Test {
 protected:
  ImportSourceTest() {
    files_.AddFile("C:\\TREE.GED",
                   "0 HEAD\n0 @I1@ INDI\n1 NAME Tom /Roe/\n0 TRLR\n");
    files_.AddFile("C:\\TREE.GDZ", Archive("tree.gdz"));
    files_.AddFile("C:\\NOTES.TXT", "Dear diary\n");
    // Has a head and a trailer but no INDI record, so it is recognised and mapped, and refused
    // only by the check for individuals.
    files_.AddFile("C:\\EMPTY.GED", "0 HEAD\n1 CHAR UTF-8\n0 TRLR\n");
    files_.AddFile("C:\\EMPTY.GDZ", Archive("no_person.gdz"));
    files_.AddFile("C:\\BOMB.GDZ", Archive("bomb.gdz"));
    files_.AddDirectory("C:\\EMPTY");
    testing_support::FamilyBuilder family;
    // One person makes this a database that Open accepts, which leads to the message that is the
    // import's own.
    family.Person("Tom", "Doe", 'M');
    family.WriteTo(files_, "C:\\DB\\");
  }

  MemoryFileSystem files_;
  std::vector<Warning> warnings_;
};

TEST_F(ImportSourceTest, ImportsAGedcomFileOrAGedzipArchive) {
  gedcom::ImportCounts written;
  ASSERT_TRUE(
      ImportSource(files_, "C:\\TREE.GED", "C:\\OUT1", &warnings_, &written)
          .ok());
  EXPECT_EQ(written.individuals, 1u);
  // A second directory, as the first now holds a database. The same counts object is passed again:
  // 2 individuals and not 3 shows that the counts are set anew, not added up.
  ASSERT_TRUE(
      ImportSource(files_, "C:\\TREE.GDZ", "C:\\OUT2", &warnings_, &written)
          .ok());
  EXPECT_EQ(written.individuals, 2u);
  EXPECT_EQ(written.marriages, 1u);
  EXPECT_FALSE(files_.Contents("C:\\OUT2\\NAME2.DAT").empty());
  // Both imports append to this one list, so neither gave a warning.
  EXPECT_TRUE(warnings_.empty());
}

// What orvant refuses to open is refused with its message, and no
// database, nor its directory, is written.
TEST_F(ImportSourceTest, WhatOrvantRefusesIsRefusedAlike) {
  const struct {
    const char* given;
    const char* message;
  } kCases[] = {
      {"C:\\NOTES.TXT",
       "C:\\NOTES.TXT is neither a GEDCOM file nor a PAF database directory"},
      {"C:\\EMPTY.GED", "C:\\EMPTY.GED holds no individual"},
      {"C:\\EMPTY.GDZ", "C:\\EMPTY.GDZ holds no individual"},
      {"C:\\BOMB.GDZ",
       "C:\\BOMB.GDZ: gedcom.ged inflates past the 1000 bytes it declares; "
       "the archive is damaged"},
      {"C:\\NONE.GED", "C:\\NONE.GED does not exist"},
      {"C:\\EMPTY", "C:\\EMPTY is not a PAF database"},
      {"C:\\DB", "C:\\DB is a PAF database, not a GEDCOM file"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.given);
    const platform::Status status =
        ImportSource(files_, c.given, "C:\\OUT", &warnings_);
    EXPECT_FALSE(status.ok());
    EXPECT_EQ(status.message(), c.message);
    // The message is orvant's own, where orvant opens it at all.
    const Opened opened = Open(files_, Locate(files_, c.given), c.given);
    // For C:\DB Open gives a source and so no refusal to compare; the table alone fixes that
    // message.
    if (opened.source == nullptr) {
      EXPECT_EQ(opened.message, c.message);
    }
    // All cases share this target, so it is checked within the loop, where a directory left behind
    // is laid to the case that made it.
    EXPECT_FALSE(files_.Exists("C:\\OUT"));
  }
  EXPECT_TRUE(files_.written.empty());
}

}  // namespace
}  // namespace source
