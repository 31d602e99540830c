#include "family/family_links.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace family {
namespace {

// Numbers are 32-bit: a family of forty thousand children, each with a
// marriage of its own, chains them all.
TEST(FamilyLinksTest, ChainsBeyondSixteenBits) {
  constexpr std::int32_t kChildren = 40000;
  FamilyLinks links;
  std::vector<std::int32_t> children;
  links.AddPerson(0, std::vector<std::int32_t>{1});  // RIN 1, the father
  for (std::int32_t i = 0; i < kChildren; ++i) {
    children.push_back(i + 2);
    const std::int32_t own = i + 2;  // family of RIN i + 2
    links.AddPerson(1, std::vector<std::int32_t>{own});
  }
  links.AddFamily(1, 0, children);
  for (std::int32_t i = 0; i < kChildren; ++i) links.AddFamily(i + 2, 0, {});
  std::vector<Person> persons;
  std::vector<Marriage> marriages;
  std::move(links).Derive(&persons, &marriages);
  ASSERT_EQ(persons.size(), static_cast<std::size_t>(kChildren) + 2);
  EXPECT_EQ(marriages[1].firstChildRin, 2);
  std::int32_t count = 0, rin = marriages[1].firstChildRin, last = 0;
  for (; rin != 0;
       rin = persons[static_cast<std::size_t>(rin)].nextSiblingRin) {
    ++count;
    last = rin;
    EXPECT_EQ(persons[static_cast<std::size_t>(rin)].firstMarriage, rin);
  }
  EXPECT_EQ(count, kChildren);
  EXPECT_EQ(last, kChildren + 1);
  EXPECT_EQ(marriages[static_cast<std::size_t>(kChildren) + 1].husbandRin,
            kChildren + 1);
}

// One person in tens of thousands of families, listed out of order, some
// twice, some not at all, among numbers of no family and families of
// others: the chain holds each family that names the person once, the
// person's order first and then the rest by number. The person's wife in
// some of them, who lists none, gets those by number, and a family whose
// husband and wife are one person is in that person's chain once.
TEST(FamilyLinksTest, ManyMarriagesOfOnePersonEachOnceInOrder) {
  constexpr std::int32_t kFamilies = 30000;
  // Person 1 is the husband of every family but each seventh, whose
  // husband is person 3; person 2 is the wife of every even one.
  const auto husband = [](std::int32_t number) { return number % 7 ? 1 : 3; };
  std::vector<std::int32_t> listed;
  for (std::int32_t i = 0; i < kFamilies / 2; ++i) {
    listed.push_back(static_cast<std::int32_t>(
        static_cast<std::int64_t>(i) * 7919 % kFamilies + 1));
    if (i % 100 == 0) listed.push_back(listed[static_cast<std::size_t>(i)]);
    if (i % 1000 == 0) listed.insert(listed.end(), {0, -1, kFamilies + 1});
  }
  FamilyLinks links;
  links.AddPerson(0, listed);
  links.AddPerson(0, {});
  links.AddPerson(0, {});
  for (std::int32_t number = 1; number <= kFamilies; ++number) {
    links.AddFamily(husband(number), number % 2 ? 0 : 2, {});
  }
  // Person 3 is both husband and wife of the last family.
  links.AddFamily(3, 3, {});
  std::vector<Person> persons;
  std::vector<Marriage> marriages;
  std::move(links).Derive(&persons, &marriages);

  std::vector<std::int32_t> expected;
  std::vector<bool> taken(kFamilies + 1, false);
  for (std::int32_t number : listed) {
    if (number >= 1 && number <= kFamilies && husband(number) == 1 &&
        !taken[static_cast<std::size_t>(number)]) {
      taken[static_cast<std::size_t>(number)] = true;
      expected.push_back(number);
    }
  }
  for (std::int32_t number = 1; number <= kFamilies; ++number) {
    if (husband(number) == 1 && !taken[static_cast<std::size_t>(number)]) {
      expected.push_back(number);
    }
  }
  const auto chainOf = [&](std::int32_t rin) {
    std::vector<std::int32_t> chain;
    for (std::int32_t number =
             persons[static_cast<std::size_t>(rin)].firstMarriage;
         number != 0 && chain.size() <= kFamilies;) {
      chain.push_back(number);
      const Marriage& m = marriages[static_cast<std::size_t>(number)];
      number = m.husbandRin == rin ? m.husbandNextMarriage : m.wifeNextMarriage;
    }
    return chain;
  };
  EXPECT_EQ(chainOf(1), expected);
  std::vector<std::int32_t> wife;
  for (std::int32_t number = 2; number <= kFamilies; number += 2) {
    wife.push_back(number);
  }
  EXPECT_EQ(chainOf(2), wife);
  const std::vector<std::int32_t> third = chainOf(3);
  EXPECT_EQ(third.size(), static_cast<std::size_t>(kFamilies / 7) + 1);
  EXPECT_EQ(third.back(), kFamilies + 1);
}

}  // namespace
}  // namespace family

namespace family {
namespace {

// The lists past the records: a person's further parents' families in its
// own order, each once, then the families that list it without being
// named, by number; the kinds a family states replace those of the
// person's own link, side by side; partners past the husband and wife in
// their order, each once, with the families they are in.
TEST(FamilyLinksTest, ListsOfParentsAndPartners) {
  const LinkKinds adopted(LinkKind::kAdopted, LinkKind::kAdopted);
  const LinkKinds birth(LinkKind::kBirth, LinkKind::kBirth);
  FamilyLinks links;
  // RIN 1: of families 3 (adopted), 1, 3 again and 9 (none); family 2
  // lists it too. RINs 2 to 4: partners.
  const ParentLink more[] = {{1, birth}, {3, adopted}, {9, birth}};
  links.AddPerson(3, {}, {more});
  for (int i = 0; i < 3; ++i) links.AddPerson(0, {});
  const FamilyLinks::StatedKinds stated[] = {
      {1, std::nullopt, LinkKind::kStep}};
  const Partner partners[] = {{4, Slot::kHusband},
                              {2, Slot::kWife},
                              {4, Slot::kWife},
                              {9, Slot::kWife}};
  links.AddFamily(2, 3, std::vector<std::int32_t>{1}, {partners, stated});
  links.AddFamily(0, 0, std::vector<std::int32_t>{1});
  links.AddFamily(0, 0, {});
  std::vector<Person> persons(5);
  persons[1].parentKinds = adopted;  // the caller's, of its first link
  std::vector<Marriage> marriages;
  FamilyLists lists;
  std::move(links).Derive(&persons, &marriages, &lists);

  EXPECT_EQ(persons[1].parentsMarriage, 3);
  EXPECT_EQ(persons[1].parentKinds, adopted);
  EXPECT_TRUE(persons[1].Has(Person::kMoreParents));
  ASSERT_EQ(lists.parents.size(), 2u);
  EXPECT_EQ(lists.parents[0].link.family, 1);
  // Family 1 says the link is a step one toward its wives.
  EXPECT_EQ(lists.parents[0].link.kinds,
            LinkKinds(LinkKind::kBirth, LinkKind::kStep));
  EXPECT_EQ(lists.parents[1].link.family, 2);
  EXPECT_EQ(lists.parents[1].link.kinds, LinkKinds());
  ASSERT_EQ(lists.children.size(), 2u);
  EXPECT_EQ(lists.children[0].family, 1);
  EXPECT_EQ(lists.children[1].family, 2);

  // Husband 2 and wife 3 are the couple; 4 is named once more, 2 again.
  EXPECT_EQ(marriages[1].husbandRin, 2);
  EXPECT_EQ(marriages[1].wifeRin, 3);
  ASSERT_EQ(lists.partners.size(), 1u);
  EXPECT_EQ(lists.partners[0].partner.rin, 4);
  EXPECT_EQ(lists.partners[0].partner.slot, Slot::kHusband);
  ASSERT_EQ(lists.partnerFamilies.size(), 1u);
  EXPECT_EQ(lists.partnerFamilies[0].rin, 4);
  EXPECT_TRUE(persons[4].Has(Person::kMorePartnerFamilies));
  EXPECT_FALSE(persons[2].Has(Person::kMorePartnerFamilies));
}

}  // namespace
}  // namespace family
