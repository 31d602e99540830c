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
