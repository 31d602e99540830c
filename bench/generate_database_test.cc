/*
 * Checks both generators by their results: the large database is written to two in-memory file
 * systems, compared file by file and then loaded again through the PAF reader, while the deep
 * pedigree is examined directly as a tree. Person and family numbers start at 1, and a parents'
 * number of 0 means no parents, which is where a walk up the tree ends.
 */
#include "bench/generate_database.h"

#include <gtest/gtest.h>

#include "family/paf_source.h"
#include "tests/support/fakes.h"

namespace bench {
namespace {

TEST(GenerateDatabaseTest, FullSizeAndTheSameEveryTime) {
  testing_support::MemoryFileSystem first;
  testing_support::MemoryFileSystem second;
  first.AddDirectory("C:\\BIG");
  second.AddDirectory("C:\\BIG");
  ASSERT_TRUE(GenerateLargeDatabase(first, "C:\\BIG\\").ok());
  ASSERT_TRUE(GenerateLargeDatabase(second, "C:\\BIG\\").ok());
  for (const char* name :
       {"C:\\BIG\\INDIV2.DAT", "C:\\BIG\\MARR2.DAT", "C:\\BIG\\NAME2.DAT"}) {
    EXPECT_EQ(first.Contents(name), second.Contents(name)) << name;
  }
  auto database = family::LoadPafDatabase(first, "C:\\BIG\\");
  ASSERT_TRUE(database.ok()) << database.status().message();
  EXPECT_EQ(database->individualCount(), 32767);
  EXPECT_GT(database->marriageCount(), 5000);
  const family::Person& last = database->person(32767);
  EXPECT_NE(last.parentsMarriage, 0);
  EXPECT_FALSE(database->NameText(last.surnameName).empty());
}

// The deep pedigree's last person reaches the founders through every one of
// its generations, on the father's side and on the mother's, and no couple
// is a brother and a sister.
TEST(GenerateDatabaseTest, DeepPedigreeLinesRunTheWholeDepth) {
  constexpr int kGenerations = 180;
  constexpr int kCouples = 10;
  const gedcom::FamilyTree tree = GenerateDeepPedigree(kGenerations, kCouples);
  // The founders come without extra children: 2 x 10 + 179 x (2 x 10 + 10 / 2) = 20 + 4475 = 4495
  // persons.
  EXPECT_EQ(
      tree.persons.size(),
      2u * kCouples + (kGenerations - 1) * (2u * kCouples + kCouples / 2));
  auto person = [&](int rin) -> const gedcom::Person& {
    return tree.persons[static_cast<std::size_t>(rin - 1)];
  };
  auto family = [&](int number) -> const gedcom::Family& {
    return tree.families[static_cast<std::size_t>(number - 1)];
  };
  for (bool fathers : {true, false}) {
    int depth = 1;
    // The depth counts persons, not steps, so it starts at 1 and a line of 180 generations takes
    // 179 steps up.
    for (int rin = static_cast<int>(tree.persons.size());
         person(rin).parentsFamily != 0; ++depth) {
      const gedcom::Family& parents = family(person(rin).parentsFamily);
      rin = fathers ? parents.husband : parents.wife;
    }
    EXPECT_EQ(depth, kGenerations) << (fathers ? "fathers" : "mothers");
  }
  for (const gedcom::Family& couple : tree.families) {
    const int his = person(couple.husband).parentsFamily;
    // Founders have 0 here, so equal numbers mean siblings only when they are not 0.
    EXPECT_TRUE(his == 0 || his != person(couple.wife).parentsFamily);
  }
}

}  // namespace
}  // namespace bench
