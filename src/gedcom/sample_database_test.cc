// The sample database keeps the promises its README makes about RINs.
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "family/family_model.h"
#include "family/paf_source.h"
#include "gedcom/importer.h"
#include "paf/names.h"
#include "tests/support/fakes.h"
#include "tests/support/repository_files.h"

namespace gedcom {
namespace {

// Imports the sample file into a file system held in memory and loads the database back from what
// was written, so each test sees the import and the load together.
class SampleDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string bytes =
        testing_support::RepositoryFile("data/sample/sample.ged");
    // Skipping here, like a failed ASSERT below, also keeps the test body from running, so no test
    // reads database while it is empty.
    if (bytes.empty()) GTEST_SKIP() << "data/sample/sample.ged is not there";
    files.AddFile("C:\\SAMPLE.GED", bytes);
    files.AddDirectory("C:\\DB");
    std::vector<Warning> warnings;
    ASSERT_TRUE(
        ImportGedcomFile(files, "C:\\SAMPLE.GED", "C:\\DB", &warnings).ok());
    // front() is reached only when the check fails, which means that the list has a warning.
    EXPECT_TRUE(warnings.empty()) << ShownWarning(warnings.front());
    auto loaded = family::LoadPafDatabase(files, "C:\\DB\\");
    ASSERT_TRUE(loaded.ok()) << loaded.status().message();
    database.emplace(std::move(*loaded));
  }

  const family::Person& Individual(int rin) { return database->person(rin); }
  std::string Name(int rin) {
    return paf::FormatIndexName(
        family::NameTextsOf(*database, Individual(rin)));
  }
  // 0 when there is no such parent.
  int Parent(int rin, bool father) {
    const int parents = Individual(rin).parentsMarriage;
    if (parents == 0) return 0;
    const family::Marriage& marriage = database->marriage(parents);
    return father ? marriage.husbandRin : marriage.wifeRin;
  }
  // The persons exactly that many generations up, each once even when reached by two lines: for 1
  // and one generation, 2 and 18.
  std::set<int> AncestorsAt(int rin, int generations) {
    std::set<int> level{rin};
    for (int g = 0; g < generations; ++g) {
      std::set<int> up;
      for (int person : level) {
        for (bool father : {true, false}) {
          // A missing parent gives 0 and is left out, so the next round never looks up person 0.
          if (int parent = Parent(person, father)) up.insert(parent);
        }
      }
      level = up;
    }
    return level;
  }

  testing_support::MemoryFileSystem files;
  std::optional<family::FamilyModel> database;
};

TEST_F(SampleDatabaseTest, StartingPointsAreWhoTheReadmeSays) {
  EXPECT_EQ(database->individualCount(), 198);
  EXPECT_EQ(database->marriageCount(), 84);
  EXPECT_EQ(Name(1), "ASHDOWN, Eleanor Mary");
  EXPECT_EQ(Parent(1, true), 2);
  EXPECT_EQ(Parent(1, false), 18);
  // Edmund (4) through the father's father's father and the mother's
  // mother's father.
  EXPECT_EQ(Parent(Parent(2, true), true), 4);
  EXPECT_EQ(Parent(Parent(18, false), true), 4);
  EXPECT_EQ(AncestorsAt(1, 7).count(8), 1u);
  EXPECT_EQ(Name(8), "ASHDOWN, Simon");
  EXPECT_EQ(Parent(48, true), 2);
  // 48 and 1 share the father only. A 0 for no mother would pass here too.
  EXPECT_NE(Parent(48, false), 18);
  EXPECT_EQ(Parent(23, false), 18);
  // Third cousins share great-great-grandparents, and no nearer ones.
  EXPECT_EQ(AncestorsAt(130, 4).count(5), 1u);
  EXPECT_EQ(AncestorsAt(1, 4).count(5), 1u);
  // Parents, grandparents and great-grandparents are compared within the same generation only.
  for (int g = 1; g <= 3; ++g) {
    for (int a : AncestorsAt(130, g))
      EXPECT_EQ(AncestorsAt(1, g).count(a), 0u) << g;
  }
  EXPECT_EQ(AncestorsAt(174, 3).count(1), 1u);
}

TEST_F(SampleDatabaseTest, ParticularRecords) {
  // The comma stays even with no given name after it.
  EXPECT_EQ(Name(194), "ASHDOWN,");
  const family::Person& unlinked = Individual(195);
  EXPECT_EQ(Name(195), "PENNOCK, Nora");
  EXPECT_EQ(unlinked.parentsMarriage, 0);
  EXPECT_EQ(unlinked.firstMarriage, 0);
  EXPECT_EQ(unlinked.nextSiblingRin, 0);
  EXPECT_EQ(Individual(196).sex, 'D');
  EXPECT_EQ(Name(197), "THORNE, Julian Dr.");
  EXPECT_EQ(Name(2), "ASHDOWN, Walter Jr");
  // In code page 437 \x94 is a small ö, which stays small among the raised letters.
  EXPECT_EQ(Name(130),
            "\x8FNGSTR\x94M, Judith");  // Å stays, only a-z are raised
}

}  // namespace
}  // namespace gedcom
