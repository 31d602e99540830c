/*
 * Runs a table of raw texts through the escaper and compares each result with the exact text a
 * user should see.
 */
#include "platform/terminal_text.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(EscapeForTerminalTest, EscapesWhatATerminalWouldObey) {
  // The C1 case is split into two literals because "31" would otherwise be read as more hex
  // digits, and the NUL case gives its length, 5, because the view would otherwise end at the NUL.
  const struct {
    std::string_view text;
    std::string_view shown;
  } cases[] = {
      {"RIN 12", "RIN 12"},
      {"C:\\PAF\\DATA", "C:\\PAF\\DATA"},  // backslashes stay
      {"M\xC3\xBCller \xE2\x95\x90", "M\xC3\xBCller \xE2\x95\x90"},
      {"\x1b[2J\x1b]0;owned\x07", "\\x1b[2J\\x1b]0;owned\\x07"},
      {"a\r\nb\tc\x7f", "a\\x0d\\x0ab\\x09c\\x7f"},
      {"\xC2\x9B"
       "31m",
       "\\xc2\\x9b31m"},                           // C1 introducer, UTF-8
      {"bad \xFF\xC3 end", "bad \\xff\\xc3 end"},  // not UTF-8
      {std::string_view("nul\0x", 5), "nul\\x00x"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EscapeForTerminal(c.text), c.shown) << c.shown;
  }
}

}  // namespace
}  // namespace platform
