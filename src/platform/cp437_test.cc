/*
 * Checks the glyph table against known characters, its reverse lookup for bytes 1 to 255, and
 * whole strings converted each way.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Cp437Test, GlyphsOfTheBytesTheScreensUse) {
  struct Case {
    int byte;
    char32_t glyph;
  } cases[] = {
      {17, U'\u25C4'},  {24, U'\u2191'},  {25, U'\u2193'},  {127, U'\u2302'},
      {178, U'\u2593'}, {179, U'\u2502'}, {196, U'\u2500'}, {201, U'\u2554'},
      {205, U'\u2550'}, {217, U'\u2518'}, {218, U'\u250C'}, {130, U'\u00E9'},
      {65, U'A'},       {1, U'\u263A'},   {0, U' '},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cp437Glyph(static_cast<std::uint8_t>(c.byte)), c.glyph)
        << "byte " << c.byte;
  }
}

TEST(Cp437Test, EveryByteFrom1RoundTripsThroughUnicode) {
  // Byte 0 is left out because its blank maps back to 32.
  for (int b = 1; b < 256; ++b) {
    auto back = UnicodeToCp437(Cp437Glyph(static_cast<std::uint8_t>(b)));
    ASSERT_TRUE(back.has_value()) << b;
    EXPECT_EQ(*back, b);
  }
}

TEST(Cp437Test, Utf8ConversionsBothWays) {
  EXPECT_EQ(Utf8ToCp437("Jos\xC3\xA9 M\xC3\xBCller"), "Jos\x82 M\x81ller");
  // The euro sign is three bytes but one character, so it gives a single "?".
  EXPECT_EQ(Utf8ToCp437("\xE2\x82\xAC and \xE6\x97\xA5"),
            "? and ?");  // no euro
  // Only the stray lead byte is replaced; the blank after it survives.
  EXPECT_EQ(Utf8ToCp437("bad \xC3 byte"), "bad ? byte");
  EXPECT_EQ(Cp437ToUtf8("\xC9\xCD\xBB\r\n"),
            "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97\r\n");
  EXPECT_EQ(Cp437ToUtf8("\x18", /*keepControls=*/false), "\xE2\x86\x91");
}

}  // namespace
}  // namespace platform
