#include "gedcom/xref_table.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gedcom {
namespace {

// What the dense form is: the prefix before the digits that close the key,
// the number without a leading zero and of nine digits at most; anything
// else is a key for the hash.
TEST(XrefTableTest, SplitsKeysOfTheDenseForm) {
  struct Case {
    std::string_view key;
    std::optional<std::string_view> prefix;  // nothing: not of the form
    std::int64_t number = 0;
  };
  const Case cases[] = {
      {"@I1@", "I", 1},
      {"@I123@", "I", 123},
      {"@F0@", "F", 0},
      {"@IND42@", "IND", 42},
      {"@1@", "", 1},
      {"@I1X2@", "I1X", 2},
      {"@I999999999@", "I", 999999999},
      {"@I1234567890@", std::nullopt},  // ten digits
      {"@I07@", std::nullopt},          // a leading zero
      {"@I00@", std::nullopt},
      {"@I@", std::nullopt},
      {"@@", std::nullopt},
      {"@", std::nullopt},
      {"", std::nullopt},
      {"I1", std::nullopt},
      {"@I1", std::nullopt},
      {"I1@", std::nullopt},
      {"@I-1@", "I-", 1},
      {"@I 1@", "I ", 1},
  };
  for (const Case& c : cases) {
    const std::optional<DenseKey> key = SplitDenseKey(c.key);
    ASSERT_EQ(key.has_value(), c.prefix.has_value()) << c.key;
    if (!key) continue;
    EXPECT_EQ(key->prefix, *c.prefix) << c.key;
    EXPECT_EQ(key->number, c.number) << c.key;
  }
}

// The inline reading of a key by a known prefix, which every look-up
// takes, agrees with the general split on every key and prefix: a number
// exactly where the split gives that prefix, the same number.
TEST(XrefTableTest, TheInlineReadingAgreesWithTheSplit) {
  std::vector<std::string> keys = {"",     "@",     "@@",    "@@@",   "@I@",
                                   "@I0@", "@I00@", "@I07@", "@i1@",  "@1@",
                                   "@12@", "@01@",  "@II1@", "@I1I@", "@I1X2@",
                                   "@X2@", "@I/1@", "@I:1@", "@F1@",  "@IF1@"};
  for (int digits = 1; digits <= 11; ++digits) {
    keys.push_back("@I" + std::string(static_cast<std::size_t>(digits), '9') +
                   "@");
    keys.push_back(
        "@I1" + std::string(static_cast<std::size_t>(digits - 1), '0') + "@");
  }
  const std::string_view prefixes[] = {"", "I", "F", "II", "IF", "I1X", "X"};
  for (const std::string& key : keys) {
    const std::optional<DenseKey> split = SplitDenseKey(key);
    for (std::string_view prefix : prefixes) {
      const std::int64_t expected =
          split && split->prefix == prefix ? split->number : -1;
      EXPECT_EQ(DenseKeyNumber(key, prefix), expected)
          << key << " with prefix \"" << prefix << "\"";
    }
  }
}

// Keys of the dense form and any others, duplicates refused in both, and
// keys that only look alike ("@I07@" and "@I7@") kept apart.
TEST(XrefTableTest, FindsWhatWasAddedWhateverItsForm) {
  const std::vector<std::string> keys = {
      "@I1@", "@I2@", "@I07@", "@I7@", "@F1@", "@X@",     "@I999999999@",
      "@I3@", "@1@",  "@@",    "@I@",  "@i4@", "@I12345@"};
  XrefTable table;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_TRUE(table.Insert(keys[i], static_cast<std::int32_t>(i + 1)))
        << keys[i];
  }
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(table.Find(keys[i]), static_cast<std::int32_t>(i + 1)) << keys[i];
    EXPECT_FALSE(table.Insert(keys[i], 99)) << keys[i];
  }
  for (const char* missing : {"@I4@", "@I0@", "@F2@", "@Y@", "I1", ""}) {
    EXPECT_EQ(table.Find(missing), 0) << missing;
  }
}

// A key whose number was beyond the array when it came stays found, and
// stays the only one, once the array has grown past it.
TEST(XrefTableTest, KeysStayFoundAsTheArrayGrows) {
  std::vector<std::string> keys;
  for (int i = 1; i <= 20000; ++i)
    keys.push_back("@I" + std::to_string(i) + "@");
  XrefTable table;
  ASSERT_TRUE(table.Insert(keys[19999], 1));  // far beyond a new array
  for (int i = 0; i < 19999; ++i) {
    ASSERT_TRUE(table.Insert(keys[static_cast<std::size_t>(i)], i + 2));
  }
  EXPECT_FALSE(table.Insert(keys[19999], 7));
  EXPECT_EQ(table.Find(keys[19999]), 1);
  EXPECT_EQ(table.Find(keys[0]), 2);
  EXPECT_EQ(table.Find(keys[19998]), 20000);
  EXPECT_EQ(table.Find("@I20001@"), 0);
}

}  // namespace
}  // namespace gedcom
