#include "gedcom/xref_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gedcom {
namespace {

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
