/*
 * Runs ReadHeaderCount against an in-memory file system: a full header, a truncated one and a
 * missing file.
 */
#include "paf/header_count.h"

#include <gtest/gtest.h>

#include "paf/records.h"
#include "tests/support/fakes.h"

namespace paf {
namespace {

TEST(HeaderCountTest, ReadsTheCountAndOnlyReads) {
  testing_support::MemoryFileSystem files;
  files.AddFile("C:\\PAF\\INDIV2.DAT",
                EncodeHeader(3, kIndividualRecordSize) + std::string(92, 'x'));
  // Three bytes: the first lies before the count field, which then holds just "12".
  files.AddFile("C:\\PAF\\MARR2.DAT", " 12");  // shorter than its header
  EXPECT_EQ(*ReadHeaderCount(files, "C:\\PAF\\INDIV2.DAT"), 3);
  // Lower case and forward slashes must still find the file added above.
  EXPECT_EQ(*ReadHeaderCount(files, "c:/paf/marr2.dat"), 12);

  platform::Result<std::int32_t> missing =
      ReadHeaderCount(files, "C:\\PAF\\NAME2.DAT");
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.status().code(), platform::StatusCode::kNotFound);
  EXPECT_NE(missing.status().message().find("NAME2.DAT"), std::string::npos);
  EXPECT_TRUE(files.written.empty());
}

}  // namespace
}  // namespace paf
