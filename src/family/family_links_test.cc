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

}  // namespace
}  // namespace family
