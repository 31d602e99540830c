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

// A report on a terminal: its own line ends pass, and every control
// character of the text inside the lines shows as one `?`.
TEST(AppendShownOnTerminalTest, ShowsTheControlsOfTheTextAsQuestionMarks) {
  const struct {
    TextEncoding encoding;
    std::string_view lineEnd;
    std::string_view text;
    std::string_view shown;
  } cases[] = {
      {TextEncoding::kCp437, "\r\n", "Ann\r\nBo\r\n", "Ann\r\nBo\r\n"},
      {TextEncoding::kCp437, "\r\n", "\x1b]52;c;eA==\x07\x1b[2J\r\n",
       "?]52;c;eA==??[2J\r\n"},
      // Lone CR and LF, TAB, DEL and NUL are a name's, not the report's.
      {TextEncoding::kCp437, "\r\n",
       std::string_view("a\rb\nc\td\x7f\0e\r\n", 12), "a?b?c?d??e\r\n"},
      // 0x80 to 0x9F are letters in code page 437: \x80 is C-cedilla, and
      // "\xC2\x9B" is two box and currency letters, not a UTF-8 CSI.
      {TextEncoding::kCp437, "\r\n", "\x80\x81\x9b\xC2\x9B\xFF\r\n",
       "\x80\x81\x9b\xC2\x9B\xFF\r\n"},
      {TextEncoding::kUtf8, "\n", "M\xC3\xBCller \xE2\x95\x90\n",
       "M\xC3\xBCller \xE2\x95\x90\n"},
      {TextEncoding::kUtf8, "\n",
       "\x1b[31mred\r\xC2\x9B"
       "2J\xC2\x85\n",
       "?[31mred??2J?\n"},
      {TextEncoding::kUtf8, "\n", "bad \x9b\xFF\xC3 end\n", "bad ??? end\n"},
      {TextEncoding::kUtf8, "\r\n", "a,\"b\x1b\"\r\n", "a,\"b?\"\r\n"},
  };
  for (const auto& c : cases) {
    std::string out = "kept:";
    AppendShownOnTerminal(c.text, c.encoding, c.lineEnd, &out);
    EXPECT_EQ(out, "kept:" + std::string(c.shown)) << c.shown;
  }
}

}  // namespace
}  // namespace platform
