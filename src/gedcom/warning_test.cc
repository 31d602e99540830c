#include "gedcom/warning.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace gedcom {
namespace {

// Shown in code page 437 with its line, however large the number; one
// about the whole file without.
TEST(WarningTest, IsShownWithItsLineInCodePage437) {
  EXPECT_EQ(ShownWarning({12, "date \"M\xC3\xBCller\" cannot be stored"}),
            "line 12: date \"M\x81ller\" cannot be stored");
  EXPECT_EQ(ShownWarning({3000000000, "x"}), "line 3000000000: x");
  EXPECT_EQ(ShownWarning({0, "character set \"X\" is not known"}),
            "character set \"X\" is not known");
}

// By line, past what an int counts; those of one line as they came.
TEST(WarningTest, SortByLineKeepsTheOrderWithinALine) {
  std::vector<Warning> warnings = {{3000000000, "c"}, {5, "a"},
                                   {2147483648, "b"}, {0, "file"},
                                   {5, "a2"},         {1, "first"}};
  SortByLine(&warnings);
  const std::vector<Warning> sorted = {{0, "file"},       {1, "first"},
                                       {5, "a"},          {5, "a2"},
                                       {2147483648, "b"}, {3000000000, "c"}};
  EXPECT_EQ(warnings, sorted);
}

// Gathered in parts, with many of one line, a list keeps what sorting every
// warning and keeping the first would keep, and counts them all.
TEST(WarningTest, AListKeepsTheFirstByLineAndCountsTheRest) {
  std::vector<Warning> all;
  std::uint32_t random = 12345;
  for (int i = 0; i < 1000; ++i) {
    random = random * 1103515245 + 12345;
    // Mostly increasing, as a piece of the file gives them, with lines
    // that come again and some that come late.
    const std::int64_t line = i % 7 == 0 ? (random >> 16) % 60 : 30 + i / 3;
    all.push_back({line, "w" + std::to_string(i)});
  }
  for (const std::size_t kept :
       {kKeptWarnings, std::size_t{1}, std::size_t{0}, kEveryWarning}) {
    // Three parts, as the pieces of a file gather them, put together in
    // turn.
    std::vector<WarningList> parts(3, WarningList(kept));
    for (std::size_t i = 0; i < all.size(); ++i) {
      parts[i * 3 / all.size()].push_back(all[i]);
    }
    WarningList gathered(kept);
    for (WarningList& part : parts) gathered.Append(std::move(part));
    EXPECT_EQ(gathered.count(), 1000);
    std::vector<Warning> expected = all;
    SortByLine(&expected);
    if (kept < expected.size()) expected.resize(kept);
    EXPECT_EQ(gathered.Take(), expected) << kept;
    EXPECT_EQ(gathered.count(), 0);
  }
}

}  // namespace
}  // namespace gedcom
