#include "platform/host_text.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"

namespace platform {
namespace {

using std::string_view_literals::operator""sv;

TEST(HostTextTest, KeepsWhatCodePage437SpellsAndMarksTheRest) {
  const struct {
    std::string_view host;
    std::string_view program;
    std::string_view screen;
  } cases[] = {
      // A path that code page 437 spells is its code page 437 text.
      {"/data/paf", "/data/paf", "/data/paf"},
      {"C:\\PAF\\DATA\\", "C:\\PAF\\DATA\\", "C:\\PAF\\DATA\\"},
      {"M\xC3\xBCller", "M\x81ller", "M\x81ller"},
      // Ł and ź are not in code page 437; ó is.
      {"/data/\xC5\x81\xC3\xB3"
       "d\xC5\xBA",
       "/data/\0\xC5\0\x81\xA2"
       "d\0\xC5\0\xBA"sv,
       "/data/?\xA2"
       "d?"},
      // Not UTF-8 (a Latin-1 name): the byte as it is.
      {"caf\xE9.ged", "caf\0\xE9.ged"sv, "caf?.ged"},
      // Greek β is not in code page 437, and DEL would come back as the
      // house glyph: both marked.
      {"\xCE\xB2\x7F", "\0\xCE\0\xB2\0\x7F"sv, "?\x7F"},
  };
  for (const auto& c : cases) {
    const std::string program = HostToProgramText(c.host);
    EXPECT_EQ(program, c.program) << c.host;
    EXPECT_EQ(ProgramToHostText(program), c.host) << c.host;
    EXPECT_EQ(ProgramTextForScreen(program), c.screen) << c.host;
  }
}

TEST(HostTextTest, ReadsAProgramTextWithoutMarksAsCodePage437) {
  EXPECT_EQ(ProgramToHostText("\x8E"
                              "RGER \xCD"),
            Cp437ToUtf8("\x8E"
                        "RGER \xCD"));
  // A mark at the very end, or before a byte code page 437 gives back,
  // carries nothing: it stays a NUL.
  EXPECT_EQ(ProgramToHostText("a\0"sv), "a\0"sv);
  EXPECT_EQ(ProgramToHostText("A\0B"sv), "A\0B"sv);
}

}  // namespace
}  // namespace platform
