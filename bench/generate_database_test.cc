#include "bench/generate_database.h"

#include <gtest/gtest.h>

#include "paf/database.h"
#include "tests/support/fakes.h"

namespace bench {
namespace {

TEST(GenerateDatabaseTest, FullSizeAndTheSameEveryTime) {
  testing_support::MemoryFileSystem first;
  testing_support::MemoryFileSystem second;
  first.AddDirectory("C:\\BIG");
  second.AddDirectory("C:\\BIG");
  ASSERT_TRUE(GenerateLargeDatabase(first, "C:\\BIG\\").ok());
  ASSERT_TRUE(GenerateLargeDatabase(second, "C:\\BIG\\").ok());
  for (const char* name :
       {"C:\\BIG\\INDIV2.DAT", "C:\\BIG\\MARR2.DAT", "C:\\BIG\\NAME2.DAT"}) {
    EXPECT_EQ(first.Contents(name), second.Contents(name)) << name;
  }
  auto database = paf::Database::Open(first, "C:\\BIG\\");
  ASSERT_TRUE(database.ok());
  EXPECT_EQ((*database)->individualCount(), 32767);
  EXPECT_GT((*database)->marriageCount(), 5000);
  paf::IndividualRecord last;
  ASSERT_TRUE((*database)->ReadIndividual(32767, &last).ok());
  EXPECT_NE(last.parentsMarriage, 0);
  EXPECT_FALSE((*database)->ReadNameText(last.surnameName)->empty());
}

}  // namespace
}  // namespace bench
