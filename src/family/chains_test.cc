#include "family/chains.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace family {
namespace {

using Rins = std::vector<std::int32_t>;

Marriage Family(std::int32_t husband, std::int32_t wife,
                std::int32_t firstChild, std::int32_t husbandNext,
                std::int32_t wifeNext) {
  Marriage family;
  family.husbandRin = husband;
  family.wifeRin = wife;
  family.firstChildRin = firstChild;
  family.husbandNextMarriage = husbandNext;
  family.wifeNextMarriage = wifeNext;
  return family;
}

// Persons 1 to 6, a man (1) and two women (2, 3), married 1-2 in family 1
// and 1-3 in family 2; children 4, 5, 6 in family 1, none in family 2.
// Person 3 has a second family, 3, with no husband. Each case damages some
// links before the walks.
FamilyModel Model(const std::function<void(std::vector<Person>&,
                                           std::vector<Marriage>&)>& damage) {
  std::vector<Person> persons(7);
  std::vector<Marriage> marriages(4);
  persons[1].sex = 'M';
  persons[2].sex = 'F';
  persons[3].sex = 'F';
  persons[1].firstMarriage = 1;
  persons[2].firstMarriage = 1;
  persons[3].firstMarriage = 2;
  marriages[1] = Family(1, 2, 4, 2, 0);
  marriages[2] = Family(1, 3, 0, 0, 3);
  marriages[3] = Family(0, 3, 0, 0, 0);
  persons[4].nextSiblingRin = 5;
  persons[5].nextSiblingRin = 6;
  for (std::int32_t rin : {4, 5, 6}) persons[rin].parentsMarriage = 1;
  damage(persons, marriages);
  FamilyModel model;
  model.set_individualCount(6);
  model.set_marriageCount(3);
  model.mutablePersons() = std::move(persons);
  model.mutableMarriages() = std::move(marriages);
  return model;
}

Rins ChildrenOf(Chains& chains, std::int32_t family) {
  Rins seen;
  EXPECT_TRUE(chains.ForEachChild(
      family, [&](std::int32_t rin) { seen.push_back(rin); }));
  return seen;
}

Rins FamiliesOf(Chains& chains, std::int32_t rin) {
  Rins seen;
  EXPECT_TRUE(chains.ForEachPartnerFamily(
      rin, [&](std::int32_t number) { seen.push_back(number); }));
  return seen;
}

// A chain ends at its last link, at a number outside the counts, or where it
// comes back to a record it has passed; a walk after it is the same again,
// so the guard of one walk never leaks into the next.
TEST(ChainsTest, LoopedAndBrokenChainsEndWhereTheyFail) {
  using People = std::vector<Person>;
  using Families = std::vector<Marriage>;
  struct Case {
    const char* name;
    std::function<void(People&, Families&)> damage;
    std::int32_t family;  // whose children are walked
    Rins children;
    std::int32_t partner;  // whose families are walked
    Rins families;
  };
  const auto none = [](People&, Families&) {};
  const std::vector<Case> cases = {
      {"whole chains", none, 1, {4, 5, 6}, 1, {1, 2}},
      {"a woman follows the wife's links", none, 2, {}, 3, {2, 3}},
      {"last child back to the first",
       [](People& p, Families&) { p[6].nextSiblingRin = 4; },
       1,
       {4, 5, 6},
       1,
       {1, 2}},
      {"last child back to the middle",
       [](People& p, Families&) { p[6].nextSiblingRin = 5; },
       1,
       {4, 5, 6},
       1,
       {1, 2}},
      {"a child its own next sibling",
       [](People& p, Families&) { p[4].nextSiblingRin = 4; },
       1,
       {4},
       1,
       {1, 2}},
      {"sibling past the count",
       [](People& p, Families&) { p[5].nextSiblingRin = 7; },
       1,
       {4, 5},
       1,
       {1, 2}},
      {"negative sibling",
       [](People& p, Families&) { p[4].nextSiblingRin = -7; },
       1,
       {4},
       1,
       {1, 2}},
      {"first child past the count",
       [](People&, Families& f) { f[1].firstChildRin = 32000; },
       1,
       {},
       1,
       {1, 2}},
      {"family number outside the count", none, 4, {}, 1, {1, 2}},
      {"negative family number", none, -1, {}, 7, {}},
      {"family chain back to its start",
       [](People&, Families& f) { f[2].husbandNextMarriage = 1; },
       1,
       {4, 5, 6},
       1,
       {1, 2}},
      {"a family its own next",
       [](People&, Families& f) { f[1].husbandNextMarriage = 1; },
       1,
       {4, 5, 6},
       1,
       {1}},
      {"next family past the count",
       [](People&, Families& f) { f[2].wifeNextMarriage = 4; },
       1,
       {4, 5, 6},
       3,
       {2}},
      {"first family negative",
       [](People& p, Families&) { p[1].firstMarriage = -3; },
       1,
       {4, 5, 6},
       1,
       {}},
      {"a man follows the husband's links on either side",
       [](People& p, Families& f) {
         p[4].sex = 'M';
         p[4].firstMarriage = 3;
         f[3].wifeNextMarriage = 1;
       },
       1,
       {4, 5, 6},
       4,
       {3}},
      {"the husband's slot decides, not the sex",
       [](People& p, Families&) { p[1].sex = 'D'; },
       1,
       {4, 5, 6},
       1,
       {1, 2}},
      {"named in neither slot, anyone not a man follows the wife's links",
       [](People& p, Families& f) {
         p[4].sex = 'F';
         p[4].firstMarriage = 3;
         f[3].wifeNextMarriage = 1;
         f[3].husbandNextMarriage = 2;
       },
       1,
       {4, 5, 6},
       4,
       {3, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FamilyModel model = Model(c.damage);
    Chains chains(model);
    for (int round = 0; round < 2; ++round) {
      EXPECT_EQ(ChildrenOf(chains, c.family), c.children);
      EXPECT_EQ(FamiliesOf(chains, c.partner), c.families);
    }
  }
}

// Counts narrower than the model's own bound the numbers as the counts say;
// a stop from the visitor ends the walk at once and the next walk starts
// afresh; a walk of children runs inside a walk of families.
TEST(ChainsTest, CountsStopsAndNestedWalks) {
  const FamilyModel model =
      Model([](std::vector<Person>&, std::vector<Marriage>& marriages) {
        marriages[2].firstChildRin = 5;  // 5 and 6 in family 2's chain too
      });
  Chains narrow(model, 5, 1);
  EXPECT_EQ(ChildrenOf(narrow, 1), (Rins{4, 5}));
  EXPECT_EQ(ChildrenOf(narrow, 2), Rins{});
  EXPECT_EQ(FamiliesOf(narrow, 1), Rins{1});
  EXPECT_EQ(FamiliesOf(narrow, 6), Rins{});

  Chains chains(model);
  Rins seen;
  EXPECT_FALSE(chains.ForEachChild(1, [&](std::int32_t rin) {
    seen.push_back(rin);
    return rin != 5;
  }));
  EXPECT_EQ(seen, (Rins{4, 5}));
  EXPECT_EQ(ChildrenOf(chains, 1), (Rins{4, 5, 6}));

  // Each family's chain has a guard of its own: a child in two of them is
  // met in each.
  seen.clear();
  EXPECT_TRUE(chains.ForEachPartnerFamily(1, [&](std::int32_t number) {
    return chains.ForEachChild(number,
                               [&](std::int32_t rin) { seen.push_back(rin); });
  }));
  EXPECT_EQ(seen, (Rins{4, 5, 6, 5, 6}));
}

}  // namespace
}  // namespace family
