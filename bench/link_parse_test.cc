/*
 * Checks ParseLinks in two ways: against the tree the GEDCOM importer builds from the same
 * generated text, and against a small hand-written text with known answers. The first test matches
 * records to the importer's persons and families by their order in the file, then compares the
 * links one by one and in total.
 */
#include "bench/link_parse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <unordered_map>

#include "bench/generate_gedcom.h"
#include "gedcom/importer.h"

namespace bench {
namespace {

// The floor finds every link the importer makes: the same records, and
// each pointer leading to the family or person the importer linked.
TEST(LinkParseTest, FindsTheLinksTheImporterMakes) {
  const std::string text = GenerateGedcom({3000});
  const LinkParse parse = ParseLinks(text);
  auto imported = gedcom::ImportGedcom(text);
  ASSERT_TRUE(imported.ok()) << imported.status().message();
  const gedcom::FamilyTree& tree = imported->tree;
  ASSERT_EQ(parse.persons, tree.persons.size());
  ASSERT_EQ(parse.families, tree.families.size());

  // The keys are views into `text`, so it must outlive both tables.
  std::unordered_map<std::string_view, int> persons;
  std::unordered_map<std::string_view, int> families;
  for (const LinkRecord& record : parse.records) {
    auto& table = record.family ? families : persons;
    // Numbers count from 1 within each kind, in file order: the size is taken before the
    // insertion, so the first family gets 1 and the second 2.
    table.emplace(record.xref, static_cast<int>(table.size()) + 1);
  }
  std::size_t familyLinks = 0;
  std::size_t personLinks = 0;
  for (const gedcom::Family& family : tree.families) {
    // A husband or wife of 0 means none, so each comparison adds 0 or 1.
    familyLinks +=
        (family.husband != 0) + (family.wife != 0) + family.children.size();
  }
  for (const gedcom::Person& person : tree.persons) {
    personLinks += (person.parentsFamily != 0) + person.spouseFamilies.size();
  }
  std::size_t foundFamilyLinks = 0;
  std::size_t foundPersonLinks = 0;
  int person = 0;
  for (const LinkRecord& record : parse.records) {
    if (!record.family) ++person;
    for (std::uint32_t i = 0; i < record.linkCount; ++i) {
      const std::string_view pointer = parse.links[record.firstLink + i];
      if (record.family) {
        EXPECT_TRUE(persons.contains(pointer)) << pointer;
        ++foundFamilyLinks;
      } else {
        ASSERT_TRUE(families.contains(pointer)) << pointer;
        const int family = families.at(pointer);
        // The equal person counts asserted above keep this index in range.
        const gedcom::Person& linked =
            tree.persons[static_cast<std::size_t>(person - 1)];
        EXPECT_TRUE(linked.parentsFamily == family ||
                    std::find(linked.spouseFamilies.begin(),
                              linked.spouseFamilies.end(),
                              family) != linked.spouseFamilies.end())
            << "RIN " << person << " " << pointer;
        ++foundPersonLinks;
      }
    }
  }
  // The loop sees only links that were found; the totals also catch missed ones.
  EXPECT_EQ(foundFamilyLinks, familyLinks);
  EXPECT_EQ(foundPersonLinks, personLinks);
}

TEST(LinkParseTest, ReadsCrLfLinesAndSkipsOtherRecords) {
  // The NOTE record ends the current record, so the CHIL below it is dropped. The FAMC is at level
  // 2, and CHILD has a D where the space after a four-letter tag must stand.
  const LinkParse parse = ParseLinks(
      "0 HEAD\r\n1 CHAR UTF-8\r\n0 @N1@ NOTE text\r\n1 CHIL @X@\r\n"
      "0 @I1@ INDI\r\n1 FAMS @F1@\r\n2 FAMC @F9@\r\n0 @F1@ FAM\r\n"
      "1 HUSB @I1@\r\n1 CHILD @I2@\r\n0 TRLR");
  ASSERT_EQ(parse.records.size(), 2u);
  EXPECT_EQ(parse.persons, 1u);
  EXPECT_EQ(parse.families, 1u);
  EXPECT_EQ(parse.records[0].xref, "@I1@");
  EXPECT_EQ(parse.records[1].xref, "@F1@");
  ASSERT_EQ(parse.links.size(), 2u);
  EXPECT_EQ(parse.links[0], "@F1@");
  EXPECT_EQ(parse.links[1], "@I1@");
}

}  // namespace
}  // namespace bench
