/*
 * Runs the GEDZIP reader over archives kept among the test data. Good ones must give the whole
 * GEDCOM text, and damaged ones a message that begins with the name passed in. Two hand-written
 * byte strings cover input too short to be an archive.
 */
#include "source/gedzip.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/repository_files.h"

namespace source {
namespace {

// Empty bytes are reported here by name, because ReadGedzipEntry fails on them too and the cause
// would be harder to see there.
std::string Archive(const std::string& name) {
  std::string bytes =
      testing_support::RepositoryFile("tests/data/gedzip/" + name);
  EXPECT_FALSE(bytes.empty()) << name;
  return bytes;
}

TEST(GedzipTest, ReadsTheGedcomEntryAndNothingElse) {
  for (const char* name : {"tree.gdz", "stored.gdz"}) {
    SCOPED_TRACE(name);
    const std::string bytes = Archive(name);
    EXPECT_TRUE(LooksLikeGedzip(bytes));
    auto text = ReadGedzipEntry(bytes, name);
    ASSERT_TRUE(text.ok()) << text.status().message();
    EXPECT_TRUE(text->starts_with("0 HEAD\n"));
    EXPECT_TRUE(text->ends_with("0 TRLR\n"));
    EXPECT_EQ(text->find("not really a photo"), std::string::npos);
  }
  EXPECT_FALSE(LooksLikeGedzip("0 HEAD\n"));
  EXPECT_FALSE(LooksLikeGedzip("PK"));
}

// Each archive that cannot give its text says why, naming the archive; the
// one built to fill memory is stopped at the size it declares.
TEST(GedzipTest, ADamagedArchiveIsToldWithoutInflatingPastItsSize) {
  // lying.gdz is refused before inflating: deflate could give at most 4291 * 1032 = 4428312 bytes.
  // bomb.gdz is caught by the one byte read beyond its declared 1000.
  const struct {
    const char* name;
    const char* message;
  } kCases[] = {
      {"no_gedcom.gdz", "a.gdz: is a zip archive without gedcom.ged"},
      {"bomb.gdz",
       "a.gdz: gedcom.ged inflates past the 1000 bytes it declares; the "
       "archive is damaged"},
      {"lying.gdz",
       "a.gdz: gedcom.ged declares 4000000000 bytes, more than its 4291 "
       "compressed bytes hold; the archive is damaged"},
      {"cut.gdz", "a.gdz: cannot be read as a GEDZIP archive: "},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    auto text = ReadGedzipEntry(Archive(c.name), "a.gdz");
    ASSERT_FALSE(text.ok());
    // Only the beginning is compared, since the message for cut.gdz goes on in the zip library's
    // own words.
    EXPECT_EQ(text.status().message().substr(0, std::string(c.message).size()),
              c.message);
  }
  EXPECT_FALSE(ReadGedzipEntry("PK\x03\x04", "a.gdz").ok());
  EXPECT_FALSE(ReadGedzipEntry("", "a.gdz").ok());
}

}  // namespace
}  // namespace source
