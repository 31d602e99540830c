/*
 * Checks that sort keys put names in the order readers expect, and that the keys made for ASCII
 * texts equal ICU's. The ordering tests go through Collated, which sorts by the keys alone, so a
 * wrong key shows up as a name out of place. The byte comparison opens its own ICU root collator
 * as the reference, and the last test looks at the form of a key rather than its order.
 */
#include "report/walk/collation.h"

#include <gtest/gtest.h>
#include <unicode/ucol.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace report {
namespace {

std::vector<std::string> Collated(const Collation& collation,
                                  std::vector<std::string> texts) {
  std::stable_sort(texts.begin(), texts.end(),
                   [&collation](const std::string& a, const std::string& b) {
                     // Both start empty at each comparison, because AppendKey adds to what the
                     // string already holds.
                     std::string keyA, keyB;
                     collation.AppendKey(a, &keyA);
                     collation.AppendKey(b, &keyB);
                     return std::lexicographical_compare(
                         keyA.begin(), keyA.end(), keyB.begin(), keyB.end(),
                         [](char x, char y) {
                           // Where char is signed, a key byte of 0x80 or more would otherwise
                           // compare as negative and sort before the smaller ones.
                           return static_cast<unsigned char>(x) <
                                  static_cast<unsigned char>(y);
                         });
                   });
  return texts;
}

// Letters with marks go with their base letters, case and marks decide only
// between texts otherwise equal, punctuation and blanks before letters.
TEST(CollationTest, RootOrdersAsReadersDo) {
  const Collation root;
  EXPECT_EQ(root.locale(), "root");
  EXPECT_EQ(
      Collated(root, {"YARROW, Bo", "ÖBERG, Jon", "ÅNGSTRÖM, Anna",
                      "ZETTERLUND, Al", "ANDERSSON, Eva", "Émile", "Eve", "eve",
                      "SMITHE, Al", "SMITH, Anna", "ŁUKASZ", "LUKAS"}),
      (std::vector<std::string>{"ANDERSSON, Eva", "ÅNGSTRÖM, Anna", "Émile",
                                "eve", "Eve", "LUKAS", "ŁUKASZ", "ÖBERG, Jon",
                                "SMITH, Anna", "SMITHE, Al", "YARROW, Bo",
                                "ZETTERLUND, Al"}));
}

TEST(CollationTest, TheLocaleNamedByLcCollateWhereIcuKnowsIt) {
  // Root collation would put ÅNGSTRÖM second and ÖBERG before ZETTERLUND, so this order shows that
  // the Swedish rules are in use.
  EXPECT_EQ(Collated(Collation("sv_SE.UTF-8"),
                     {"ÖBERG", "ÅNGSTRÖM", "ZETTERLUND", "ANDERSSON"}),
            (std::vector<std::string>{"ANDERSSON", "ZETTERLUND", "ÅNGSTRÖM",
                                      "ÖBERG"}));
  for (const char* root : {"", "C", "POSIX", "C.UTF-8", "xx_YY.UTF-8"}) {
    EXPECT_EQ(Collation(root).locale(), "root") << root;
  }
}

// The keys of ASCII texts made without ICU are ICU's own, byte for byte,
// for texts of every printable character in many lengths.
TEST(CollationTest, AsciiKeysAreIcusOwn) {
  const Collation root;
  // If this were false, the loop below would only compare ICU with itself.
  EXPECT_TRUE(root.asciiFastPath());
  EXPECT_FALSE(Collation("da_DK").asciiFastPath());  // "aa" is "å"
  UErrorCode status = U_ZERO_ERROR;
  UCollator* icu = ucol_open("root", &status);
  ASSERT_TRUE(U_SUCCESS(status));
  // The fixed seed makes every run build the same texts, so a failure can be repeated.
  std::uint32_t seed = 99;
  for (int n = 0; n < 5000; ++n) {
    std::string text;
    seed = seed * 1103515245u + 12345u;
    for (std::uint32_t length = (seed >> 16) % 160; length > 0; --length) {
      seed = seed * 1103515245u + 12345u;
      // Pick 0 draws from all 95 printable characters, 1 gives a capital, 2 and 3 a small letter,
      // so texts look mostly like words.
      const std::uint32_t pick = (seed >> 8) % 4;
      text += pick == 0   ? static_cast<char>(' ' + (seed >> 16) % 95)
              : pick == 1 ? static_cast<char>('A' + (seed >> 16) % 26)
                          : static_cast<char>('a' + (seed >> 16) % 26);
    }
    // The text is pure ASCII, so widening each char gives its UTF-16 unit.
    std::u16string units(text.begin(), text.end());
    std::string expected(2000, '\0');
    // The length ICU returns counts the closing NUL, which therefore stays in the expected key.
    expected.resize(static_cast<std::size_t>(ucol_getSortKey(
        icu, units.data(), static_cast<std::int32_t>(units.size()),
        reinterpret_cast<std::uint8_t*>(expected.data()), 2000)));
    std::string key;
    root.AppendKey(text, &key);
    ASSERT_EQ(key, expected) << text;
  }
  ucol_close(icu);
}

TEST(CollationTest, EachKeyEndsInItsOneNul) {
  const Collation root;
  for (const char* text : {"", "A", "SMITH, Anna - c", "ÅNGSTRÖM"}) {
    // The byte already there must survive, which shows that the key is appended and does not
    // replace the string.
    std::string key = "x";
    root.AppendKey(text, &key);
    ASSERT_GE(key.size(), 2u);
    EXPECT_EQ(key[0], 'x');
    EXPECT_EQ(key.back(), '\0') << text;
    EXPECT_EQ(key.find('\0'), key.size() - 1) << text;
  }
}

}  // namespace
}  // namespace report
