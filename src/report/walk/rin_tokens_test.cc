/*
 * Checks one mixed list against a table of expected tokens in the same order, covering signs,
 * overflow, malformed numbers and repeated separators.
 */
#include "report/walk/rin_tokens.h"

#include <gtest/gtest.h>

namespace report {
namespace {

TEST(TokenizeRinsTest, OneGrammarForTheCommandLineAndListFiles) {
  const struct {
    std::string_view text;
    bool isNumber;
    std::int32_t rin;
  } expected[] = {
      {"1", true, 1},
      {"27", true, 27},
      {"+7", true, 7},
      {"-7", true, -7},
      {"007", true, 7},
      {"99999999999", true, -1},
      {"-99999999999", true, -1},
      {"x", false, 0},
      {"5x", false, 0},
      {"+", false, 0},
      {"-", false, 0},
      {"+-3", false, 0},
      {"1.5", false, 0},
  };
  // The mark and "42" are separate literals because a hex escape would take the digits into
  // itself; the 42 must yield no token.
  std::vector<RinToken> tokens = TokenizeRins(
      " 1, 27 ,+7\t-7\r\n007,,99999999999 -99999999999\nx 5x + - +-3 1.5\n"
      "\x1a"
      "42");
  // A fatal check, since the loop indexes expected by the token count.
  ASSERT_EQ(tokens.size(), std::size(expected));
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    EXPECT_EQ(tokens[i].text, expected[i].text);
    EXPECT_EQ(tokens[i].isNumber, expected[i].isNumber) << expected[i].text;
    if (expected[i].isNumber) {
      EXPECT_EQ(tokens[i].rin, expected[i].rin) << expected[i].text;
    }
  }
  EXPECT_TRUE(TokenizeRins(" ,\r\n").empty());
}

}  // namespace
}  // namespace report
