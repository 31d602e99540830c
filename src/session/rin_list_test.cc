/*
 * Checks which entries ParseRinList takes as RINs when it has no model, and how
 * SkippedEntriesMessage shortens its line.
 */
#include "session/rin_list.h"

#include <gtest/gtest.h>

namespace session {
namespace {

TEST(RinListTest, EntriesFollowTheFileOrderWithRepeats) {
  RinList list = ParseRinList("12\r\n7\r\n12\r\n\r\n  \r\n", 20);
  EXPECT_EQ(list.rins, (std::vector<std::int32_t>{12, 7, 12}));
  EXPECT_TRUE(list.skipped.empty());

  // The mark \x1a ends the text, so 99 is never read. The literal is split there because the
  // escape would otherwise take the 9s as further hex digits.
  list = ParseRinList(
      " 3, 4  5,6\n+7\x1a"
      "99",
      20);
  EXPECT_EQ(list.rins, (std::vector<std::int32_t>{3, 4, 5, 6, 7}));
  EXPECT_TRUE(list.skipped.empty());

  EXPECT_TRUE(ParseRinList("", 20).rins.empty());
}

TEST(RinListTest, EntriesThatAreNoRinInRangeAreSkippedAndKept) {
  RinList list = ParseRinList("0\n20\n21\n-3\nabc\n5x\n99999999999\n1\n", 20);
  EXPECT_EQ(list.rins, (std::vector<std::int32_t>{20, 1}));
  EXPECT_EQ(list.skipped, (std::vector<std::string>{"0", "21", "-3", "abc",
                                                    "5x", "99999999999"}));
}

TEST(RinListTest, SkippedMessageFitsItsWidth) {
  EXPECT_EQ(SkippedEntriesMessage({"0", "abc"}, 20, 80),
            "Not reported, no RIN from 1 to 20: 0, abc");
  std::vector<std::string> many(40, "12345");
  // The opening takes 34 characters and five entries bring it to 68. A sixth would need 75, more
  // than the 74 allowed, so ", ..." ends the line at 73.
  std::string message = SkippedEntriesMessage(many, 20, 79);
  EXPECT_LE(message.size(), 79u);
  EXPECT_EQ(message.substr(message.size() - 5), ", ...");
  EXPECT_EQ(SkippedEntriesMessage({std::string(100, 'x')}, 20, 79),
            "Not reported, no RIN from 1 to 20: xxxxxxxxxxxx...");
}

}  // namespace
}  // namespace session
