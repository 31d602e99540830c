#include "bench/hostile_gedcom.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gedcom/gedcom_reader.h"
#include "gedcom/importer.h"

namespace bench {
namespace {

// Each shape is of about the size asked for, reads without a warning, and
// is the shape its benchmark needs.
TEST(HostileGedcomTest, EachShapeIsItsSizeAndWhatItsNameSays) {
  for (const char* name : {"conc", "fams", "deep", "lines"}) {
    const HostileShape shape = *HostileShapeNamed(name);
    HostileCounts counts;
    const std::string text = GenerateHostileGedcom(shape, 50000, &counts);
    EXPECT_EQ(counts.bytes, text.size()) << name;
    EXPECT_GT(text.size(), 45000u) << name;
    EXPECT_LT(text.size(), 55000u) << name;
    EXPECT_TRUE(text.starts_with("0 HEAD\n1 CHAR UTF-8\n")) << name;
    EXPECT_TRUE(text.ends_with("\n0 TRLR\n")) << name;
    auto imported = gedcom::ImportGedcom(text);
    ASSERT_TRUE(imported.ok()) << name;
    EXPECT_TRUE(imported->warnings.empty()) << name;
    const gedcom::FamilyTree& tree = imported->tree;
    ASSERT_EQ(static_cast<int>(tree.persons.size()), counts.persons) << name;
    ASSERT_EQ(static_cast<int>(tree.families.size()), counts.families) << name;
    const gedcom::Person& made =
        tree.persons[static_cast<std::size_t>(counts.reportRin - 1)];
    switch (shape) {
      case HostileShape::kInterruptedConc: {
        // The note, continued after each of its deeper lines was.
        auto file = gedcom::ReadGedcom(text);
        const auto& note = file->records[1].children.at(1);
        EXPECT_EQ(note.tag, "NOTE");
        EXPECT_GT(note.value.size(), text.size() * 9 / 10);
        EXPECT_GT(note.children.size(), 100u);
        EXPECT_TRUE(note.value.ends_with("qqq"));
        break;
      }
      case HostileShape::kManyFamilies:
        EXPECT_GT(counts.families, 1000);
        EXPECT_EQ(static_cast<int>(made.spouseFamilies.size()),
                  counts.families);
        for (const gedcom::Family& family : tree.families) {
          EXPECT_EQ(family.husband, 1);
        }
        break;
      case HostileShape::kDeepLine: {
        // From the last-born up, every other person is an ancestor.
        int ancestors = 0;
        for (int family = made.parentsFamily; family != 0;) {
          const gedcom::Family& parents =
              tree.families[static_cast<std::size_t>(family - 1)];
          ancestors += 2;
          family = tree.persons[static_cast<std::size_t>(parents.husband - 1)]
                       .parentsFamily;
        }
        EXPECT_EQ(counts.reportRin, counts.persons);
        EXPECT_EQ(ancestors, counts.persons - 1);
        EXPECT_EQ(counts.families * 2 + 1, counts.persons);
        break;
      }
      case HostileShape::kTwoLines: {
        // Each line goes up to the couple of the first family in as many
        // generations, and the last-born of the second line is the last
        // person.
        std::vector<int> depths;
        for (int last : {counts.reportRin, counts.persons}) {
          int depth = 0;
          int family =
              tree.persons[static_cast<std::size_t>(last - 1)].parentsFamily;
          for (; family != 1 && family != 0; ++depth) {
            const gedcom::Family& parents =
                tree.families[static_cast<std::size_t>(family - 1)];
            family = tree.persons[static_cast<std::size_t>(parents.husband - 1)]
                         .parentsFamily;
          }
          EXPECT_EQ(family, 1) << last;
          depths.push_back(depth);
        }
        EXPECT_GT(depths[0], 50);
        EXPECT_EQ(depths[0], depths[1]);
        EXPECT_EQ(counts.persons, counts.reportRin + 1);
        EXPECT_EQ(counts.families * 2 + 2, counts.persons);
        break;
      }
    }
  }
  EXPECT_FALSE(HostileShapeNamed("usual"));
}

}  // namespace
}  // namespace bench
