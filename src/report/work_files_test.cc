/*
 * Checks the work-file writer and reader against an in-memory file system: RINs and index lines
 * must come back unchanged across blocks, and running out of space must show as a failed status.
 */
#include "report/work_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/fakes.h"

namespace report {
namespace {

// Large enough that numbers and lines straddle the reader's block ends.
TEST(WorkFilesTest, ReadsBackWhatWasWrittenAcrossBlocks) {
  testing_support::MemoryFileSystem files;
  files.AddDirectory("C:\\W");
  WorkFileWriter writer;
  ASSERT_TRUE(writer.Create(files, "C:\\W\\PARENTS.DAT").ok());
  std::vector<std::int32_t> written;
  for (std::int32_t i = 0; i < 30000; ++i) {
    // 7919 and 32767 share no factor, so the 30000 numbers all differ and lie in 1 to 32767. Their
    // lines fill more than three blocks of 64 KB.
    written.push_back(1 + (i * 7919) % 32767);
    ASSERT_TRUE(writer.WriteRin(written.back()).ok());
  }
  ASSERT_TRUE(writer.Close().ok());
  // The second number is 7920, so its line starts with a blank and a 7.
  EXPECT_EQ(files.Contents("C:\\W\\PARENTS.DAT").substr(0, 7), " 1 \r\n 7");

  WorkFileReader reader;
  ASSERT_TRUE(reader.Open(files, "C:\\W\\PARENTS.DAT").ok());
  std::vector<std::int32_t> read;
  std::int32_t rin = 0;
  while (reader.NextRin(&rin)) read.push_back(rin);
  EXPECT_TRUE(reader.status().ok());
  EXPECT_EQ(read, written);

  // The same writer and reader serve a second file, so state left from the first would show.
  ASSERT_TRUE(writer.Create(files, "C:\\W\\OV.IDX").ok());
  std::vector<std::string> lines;
  for (int i = 0; i < 5000; ++i) {
    lines.push_back("NAME" + std::to_string(i) + ", Given - c");
    ASSERT_TRUE(writer.Write(lines.back() + "\r\n").ok());
  }
  lines.push_back("");  // an empty line is a line too
  ASSERT_TRUE(writer.Write("\r\n").ok());
  ASSERT_TRUE(writer.Close().ok());
  ASSERT_TRUE(reader.Open(files, "C:\\W\\OV.IDX").ok());
  std::vector<std::string> back;
  std::string line;
  while (reader.NextLine(&line)) back.push_back(line);
  EXPECT_EQ(back, lines);
}

TEST(WorkFilesTest, AFullDiskIsAFailureOfTheWriter) {
  testing_support::MemoryFileSystem files;
  files.AddDirectory("C:\\W");
  files.LimitSpace(100);
  WorkFileWriter writer;
  ASSERT_TRUE(writer.Create(files, "C:\\W\\AUNTS.DAT").ok());
  platform::Status status;
  // The writer holds back 64 KB, so the lack of space cannot show before i is 8330, when the first
  // block goes out.
  for (int i = 0; i < 20000 && status.ok(); ++i) status = writer.WriteRin(i);
  if (status.ok()) status = writer.Close();
  EXPECT_FALSE(status.ok());
}

}  // namespace
}  // namespace report
