#include "gedcom/warning.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace gedcom
