#include "platform/unicode_normal.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(UnicodeNormalTest, ComposesAndReordersMarks) {
  const struct {
    const char* text;
    const char* nfc;
  } cases[] = {
      {"Jose\xCC\x81", "Jos\xC3\xA9"},                    // e + acute
      {"Jos\xC3\xA9", "Jos\xC3\xA9"},                     // already composed
      {"N\xCC\x83u\xCC\x81", "\xC3\x91\xC3\xBA"},         // Ñú
      {"Dvor\xCC\x8C\xC3\xA1k", "Dvo\xC5\x99\xC3\xA1k"},  // r + caron
      // Dot below before circumflex and after it: one canonical form.
      {"a\xCC\x82\xCC\xA3", "\xE1\xBA\xAD"},
      {"a\xCC\xA3\xCC\x82", "\xE1\xBA\xAD"},
      // A mark no letter composes with stays, after its letter.
      {"q\xCC\x81", "q\xCC\x81"},
      {"\xCC\x81"
       "a",
       "\xCC\x81"
       "a"},
      {"plain", "plain"},
  };
  for (const auto& c : cases) EXPECT_EQ(ToNfc(c.text), c.nfc) << c.text;
}

// A hostile run of marks keeps 30 of them and takes no longer than its
// length.
TEST(UnicodeNormalTest, AVeryLongRunOfMarksIsCutToThirty) {
  std::string marks;
  for (int i = 0; i < 200000; ++i) marks += i % 2 ? "\xCC\x81" : "\xCC\xA3";
  const std::string nfc = ToNfc("a" + marks + "b");
  EXPECT_EQ(nfc.size(), 3u + 2 * 29 + 1);  // ạ precomposed, 29 more marks
  EXPECT_EQ(nfc.substr(0, 3), "\xE1\xBA\xA1");
  EXPECT_EQ(nfc.back(), 'b');
}

TEST(UnicodeNormalTest, QuickCheckPassesOnlyTextBelowTheMarks) {
  EXPECT_TRUE(IsQuickNfc("M\xC3\xBCller \xC5\x81ukasz \xC7\xBF"));
  EXPECT_FALSE(IsQuickNfc("Jose\xCC\x81"));
  EXPECT_FALSE(IsQuickNfc("\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD"));  // Cyrillic
}

}  // namespace
}  // namespace platform
