/*
 * Checks upper-casing and case-blind comparison on Latin, Greek and Cyrillic letters and on bytes
 * that are not UTF-8; the non-ASCII cases need a C library that has the C.UTF-8 locale.
 */
#include "platform/unicode_case.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(UnicodeCaseTest, UpperCasesEveryLetter) {
  // The literal is split after \xFF because the "c" that follows is itself a hex digit.
  const struct {
    std::string_view text, upper;
  } cases[] = {
      {"M\xC3\xBCller", "M\xC3\x9CLLER"},  // Müller
      {"\xC5\x82ukasz \xC3\xB8ster", "\xC5\x81UKASZ \xC3\x98STER"},
      {"\xCF\x83\xCE\xB1", "\xCE\xA3\xCE\x91"},  // σα
      {"\xD0\xB6", "\xD0\x96"},                  // ж
      {"ab\xFF"
       "c",
       "AB\xFF"
       "C"},  // not UTF-8: kept
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(UpperCaseUtf8(c.text), c.upper);
}

TEST(UnicodeCaseTest, ComparesWithoutRegardToCase) {
  EXPECT_TRUE(EqualIgnoringCaseUtf8("M\xC3\xBCller", "M\xC3\x9CLLER"));
  EXPECT_TRUE(EqualIgnoringCaseUtf8("smith", "SMITH"));
  EXPECT_TRUE(EqualIgnoringCaseUtf8("\xCF\x83", "\xCE\xA3"));  // σ Σ
  EXPECT_FALSE(EqualIgnoringCaseUtf8("Muller", "M\xC3\xBCller"));
  // The first four letters match and the shorter text runs out, so only the final length check
  // tells these apart.
  EXPECT_FALSE(EqualIgnoringCaseUtf8("Smith", "Smit"));
  EXPECT_TRUE(EqualIgnoringCaseUtf8("a\xFF", "A\xFF"));
  // Undecodable bytes are compared as they stand, with no folding.
  EXPECT_FALSE(EqualIgnoringCaseUtf8("a\xFF", "a\xFE"));
}

}  // namespace
}  // namespace platform
