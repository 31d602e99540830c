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
      "@I1@", "@I2@", "@I07@", "@I7@", "@F1@", "@X@", "@I999999999@",
      "@I3@", "@1@",  "@@",    "@I@",  "@i4@", "@I12345@"};
  XrefTable table;
  table.Reserve(4);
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

}  // namespace
}  // namespace gedcom
