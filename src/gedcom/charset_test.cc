/*
 * Checks the conversion to code page 437 from each of the five character sets, and the lookup of a
 * set by its header name. The conversions are a table of input and expected bytes run through one
 * loop, so a new case is one more row.
 */
#include "gedcom/charset.h"

#include <gtest/gtest.h>

namespace gedcom {
namespace {

TEST(CharsetTest, ConvertsToCodePage437) {
  struct Case {
    Charset charset;
    // A literal is split where a hex digit follows an escape: "\xE2e" would read as one escape,
    // not as a mark and a letter.
    std::string text;
    std::string cp437;
  } cases[] = {
      {Charset::kUtf8, "Jos\xC3\xA9", "Jos\x82"},   // precomposed é
      {Charset::kUtf8, "Jose\xCC\x81", "Jos\x82"},  // e + combining acute
      {Charset::kUtf8, "M\xC3\xBCller \xC3\x9F", "M\x81ller \xE1"},
      {Charset::kUtf8,
       "\xC5\x81"
       "ukasz",
       "?ukasz"},  // Ł is not in 437
      {Charset::kUtf8, "Dvor\xCC\x8C\xC3\xA1k", "Dvo?\xA0k"},  // r + caron
      {Charset::kUtf8,
       "a\xFF"
       "b",
       "a?b"},  // malformed byte
      {Charset::kAnsel,
       "Jos\xE2"
       "e",
       "Jos\x82"},  // mark before letter
      {Charset::kAnsel, "\xE8U\xE8u", "\x9A\x81"},
      {Charset::kAnsel,
       "Fran\xF0"
       "cois",
       "Fran\x87ois"},
      {Charset::kAnsel, "\xB1\xCF", "?\xE1"},  // ł, ß
      {Charset::kAnsel, "\xE9r", "?"},         // ř
      {Charset::kAnsel, "end\xE2", "end"},     // a mark with no letter
      {Charset::kAnsi, "Jos\xE9 \x80", "Jos\x82 ?"},
      {Charset::kAscii, "Jos\xE9", "Jos?"},
      {Charset::kIbmPc, "Jos\x82", "Jos\x82"},
  };
  for (const Case& c : cases) {
    // The input is streamed because a failure in any row reports the same source line.
    EXPECT_EQ(ToCp437(c.text, c.charset), c.cp437) << c.text;
  }
}

TEST(CharsetTest, NamesOfCharacterSets) {
  EXPECT_EQ(CharsetNamed("UTF-8"), Charset::kUtf8);
  EXPECT_EQ(CharsetNamed("utf-8"), Charset::kUtf8);
  EXPECT_EQ(CharsetNamed("ANSEL"), Charset::kAnsel);
  EXPECT_EQ(CharsetNamed("ASCII"), Charset::kAscii);
  EXPECT_EQ(CharsetNamed("ANSI"), Charset::kAnsi);
  // Spaces are dropped before the comparison, so this matches as IBMPC.
  EXPECT_EQ(CharsetNamed("IBM PC"), Charset::kIbmPc);
  EXPECT_EQ(CharsetNamed("UNICODE"), std::nullopt);
}

}  // namespace
}  // namespace gedcom
