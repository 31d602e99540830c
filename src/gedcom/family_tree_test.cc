#include "gedcom/family_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>

#include "paf/names.h"

namespace gedcom {
namespace {

std::string TextOf(const paf::NameRecord& record) {
  return paf::NameTextOf(paf::EncodeNameRecord(record));
}

// Walks the tree from the root checking the search order; gives the texts
// in order and the depth.
void Walk(const std::vector<paf::NameRecord>& names, int number,
          std::vector<std::string>* inOrder, int depth, int* maxDepth) {
  if (number == 0) return;
  ASSERT_GE(number, 1);
  ASSERT_LE(number, static_cast<int>(names.size()));
  const paf::NameRecord& record = names[static_cast<std::size_t>(number - 1)];
  *maxDepth = std::max(*maxDepth, depth);
  Walk(names, record.beforeName, inOrder, depth + 1, maxDepth);
  inOrder->push_back(TextOf(record));
  Walk(names, record.afterName, inOrder, depth + 1, maxDepth);
}

TEST(FamilyTreeTest, NameTreeIsOrderedBalancedAndHoldsEachTextOnce) {
  std::mt19937 random(3);
  FamilyTree tree;
  std::set<std::string> texts;
  for (int i = 0; i < 700; ++i) {
    Person person;
    std::string letters = "abcABC \x81\x9A";
    for (int k = 0; k < 1 + static_cast<int>(random() % 20); ++k) {
      person.surname.push_back(letters[random() % letters.size()]);
    }
    person.given1 = i % 3 ? "Smith" : "SMITH";
    person.birthPlace[0] = person.surname;
    tree.persons.push_back(person);
    texts.insert(StoredText(person.surname));
    texts.insert(person.given1);
  }
  texts.erase("");
  auto records = BuildRecords(tree);
  ASSERT_TRUE(records.ok());
  EXPECT_EQ(records->names.size(), texts.size());
  std::vector<std::string> inOrder;
  int depth = 0;
  Walk(records->names, 1, &inOrder, 1, &depth);
  ASSERT_EQ(inOrder.size(), texts.size());
  EXPECT_EQ(std::set<std::string>(inOrder.begin(), inOrder.end()), texts);
  for (std::size_t i = 1; i < inOrder.size(); ++i) {
    auto a = paf::UpperCase(inOrder[i - 1]);
    auto b = paf::UpperCase(inOrder[i]);
    auto ua = std::basic_string_view<unsigned char>(
        reinterpret_cast<const unsigned char*>(a.data()), a.size());
    auto ub = std::basic_string_view<unsigned char>(
        reinterpret_cast<const unsigned char*>(b.data()), b.size());
    EXPECT_LE(ua, ub) << inOrder[i - 1] << " before " << inOrder[i];
  }
  int perfect = 1;
  while ((1u << perfect) - 1 < texts.size()) ++perfect;
  EXPECT_EQ(depth, perfect);
  // Every text the records name is the text they meant.
  for (std::size_t i = 0; i < tree.persons.size(); ++i) {
    const auto& record = records->individuals[i];
    std::string stored = StoredText(tree.persons[i].surname);
    if (stored.empty()) {
      EXPECT_EQ(record.surnameName, 0);
      continue;
    }
    ASSERT_GE(record.surnameName, 1);
    EXPECT_EQ(
        TextOf(
            records->names[static_cast<std::size_t>(record.surnameName - 1)]),
        stored);
    EXPECT_EQ(record.birthPlace[0], record.surnameName);
  }
}

// A text that fills all 17 bytes has no NUL of its own: a reader that looks
// for it over the whole record finds it in the low byte of afterName, so
// such a text only sits where nothing follows it in its subtree. Runs of
// neighbouring full texts at the start, in the middle, at the end, and a
// tree of nothing else.
TEST(FamilyTreeTest, FullTextsSitWhereNothingFollowsThem) {
  const struct {
    int shortTexts;
    std::vector<int> runs;  // where each run of 6 full texts starts
  } cases[] = {{300, {0}}, {300, {150}},          {300, {294}},
               {0, {0}},   {40, {3, 10, 20, 30}}, {1000, {100, 498, 501, 900}}};
  for (const auto& c : cases) {
    std::vector<std::string> texts;
    // Five digits, so the texts sort as their numbers do.
    auto digits = [](int number) {
      std::string text = std::to_string(number);
      return std::string(5 - text.size(), '0') + text;
    };
    for (int i = 0; i < c.shortTexts; ++i) texts.push_back(digits(i * 10));
    for (int start : c.runs) {
      for (int k = 0; k < 6; ++k) {
        texts.push_back(digits(start * 10 + k + 1) + std::string(12, 'X'));
      }
    }
    FamilyTree tree;
    for (const std::string& text : texts) {
      Person person;
      person.surname = text;
      tree.persons.push_back(person);
    }
    auto records = BuildRecords(tree);
    ASSERT_TRUE(records.ok());
    std::vector<std::string> inOrder;
    int depth = 0;
    Walk(records->names, 1, &inOrder, 1, &depth);
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(inOrder, texts);
    int perfect = 1;
    while ((1u << perfect) - 1 < texts.size()) ++perfect;
    EXPECT_LE(depth, perfect + 6) << texts.size() << " texts";
    for (const paf::NameRecord& record : records->names) {
      if (TextOf(record).size() == paf::kNameTextSize) {
        EXPECT_EQ(record.afterName, 0) << TextOf(record);
      }
    }
  }
}

TEST(FamilyTreeTest, TextsAreTrimmedAndCut) {
  EXPECT_EQ(StoredText("Smith   "), "Smith");
  EXPECT_EQ(StoredText("  Lead"), "  Lead");
  EXPECT_EQ(StoredText("Bartholomew-Smythe-Jones"), "Bartholomew-Smyth");
  EXPECT_EQ(StoredText("Bartholomew Smyt  X"), "Bartholomew Smyt");
  FamilyTree tree;
  tree.persons.resize(1);
  tree.persons[0].surname = "   ";
  tree.persons[0].title = "";
  auto records = BuildRecords(tree);
  ASSERT_TRUE(records.ok());
  EXPECT_TRUE(records->names.empty());
  EXPECT_EQ(records->individuals[0].surnameName, 0);
  EXPECT_EQ(records->individuals[0].titleName, 0);
}

// Four generations with a remarriage, a child listed by a family that is not
// its own, a child no family lists, and dangling numbers.
TEST(FamilyTreeTest, ChildrenAndMarriageChains) {
  FamilyTree tree;
  tree.persons.resize(8);
  tree.persons[0].sex = 'M';  // 1: married to 2 (family 1), then 3 (family 2)
  tree.persons[0].spouseFamilies = {2, 1, 2, 9};
  tree.persons[1].sex = 'F';
  tree.persons[2].sex = 'F';
  tree.persons[2].spouseFamilies = {2};
  tree.persons[3].parentsFamily = 1;  // 4, 5: children of family 1
  tree.persons[4].parentsFamily = 1;
  tree.persons[5].parentsFamily = 2;   // 6: of family 2, also listed by 1
  tree.persons[6].parentsFamily = 2;   // 7: of family 2, listed by none
  tree.persons[7].parentsFamily = 40;  // 8: listed by family 2 only
  tree.families = {{1, 2, {5, 6, 4, 5, 99}}, {1, 3, {8, 6}}};
  auto records = BuildRecords(tree);
  ASSERT_TRUE(records.ok());
  auto& people = records->individuals;
  auto& marriages = records->marriages;

  auto chain = [&](int family) {
    std::vector<int> children;
    for (int child =
             marriages[static_cast<std::size_t>(family - 1)].firstChildRin;
         child != 0 && children.size() < 10;
         child = people[static_cast<std::size_t>(child - 1)].nextSiblingRin) {
      children.push_back(child);
    }
    return children;
  };
  EXPECT_EQ(chain(1), (std::vector<int>{5, 4}));
  EXPECT_EQ(chain(2), (std::vector<int>{8, 6, 7}));
  EXPECT_EQ(people[7].parentsMarriage, 2);
  for (int rin = 4; rin <= 8; ++rin) {
    int family = people[static_cast<std::size_t>(rin - 1)].parentsMarriage;
    auto children = chain(family);
    EXPECT_NE(std::find(children.begin(), children.end(), rin), children.end())
        << rin;
  }

  // Person 1's own order: family 2 first, then 1; each on the husband side.
  EXPECT_EQ(people[0].firstMarriage, 2);
  EXPECT_EQ(marriages[1].husbandNextMarriage, 1);
  EXPECT_EQ(marriages[0].husbandNextMarriage, 0);
  // Person 2 never listed family 1, yet it is hers.
  EXPECT_EQ(people[1].firstMarriage, 1);
  EXPECT_EQ(marriages[0].wifeNextMarriage, 0);
  EXPECT_EQ(people[2].firstMarriage, 2);
  EXPECT_EQ(marriages[1].wifeNextMarriage, 0);
  EXPECT_EQ(people[3].firstMarriage, 0);
}

TEST(FamilyTreeTest, RefusesMoreThanTheLinksCanHold) {
  FamilyTree tree;
  tree.persons.resize(32767);
  EXPECT_TRUE(BuildRecords(tree).ok());
  tree.persons.resize(32768);
  auto records = BuildRecords(tree);
  ASSERT_FALSE(records.ok());
  EXPECT_NE(records.status().message().find("32767"), std::string::npos);
  tree.persons.resize(1);
  tree.families.resize(32768);
  EXPECT_FALSE(BuildRecords(tree).ok());
  tree.families.clear();
  tree.persons.resize(8192);
  for (std::size_t i = 0; i < tree.persons.size(); ++i) {
    for (std::size_t level = 0; level < 4; ++level) {
      tree.persons[i].deathPlace[level] =
          std::to_string(i) + "-" + std::to_string(level);
    }
  }
  tree.persons[0].surname = "one more";
  EXPECT_FALSE(BuildRecords(tree).ok());  // 32769 texts
  tree.persons[0].surname.clear();
  tree.persons[0].deathPlace[0].clear();
  EXPECT_TRUE(BuildRecords(tree).ok());  // 32767
}

}  // namespace
}  // namespace gedcom
