/*
 * Checks the record readers against small in-memory files whose individual and marriage records
 * are filled with their own number, so a decoded value shows which record was read. The fixture
 * writes all three files before each test, and single tests then replace or remove one to try
 * truncated, changed, overstated or missing files. Both the free functions and an opened Database
 * are covered. Several tests end by checking that nothing was written or created.
 */
#include "paf/database.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/fakes.h"

namespace paf {
namespace {

using testing_support::MemoryFileSystem;

constexpr char kDir[] = "C:\\PAF\\";

// `count` records of `size` bytes after a header; record n's bytes all hold
// n, so a read shows which record it took.
std::string NumberedFile(int count, std::size_t size) {
  // The header is as long as one record, which puts record n at n * size: with 92 bytes, record 1
  // takes 92..183.
  std::string bytes = EncodeHeader(count, size);
  for (int n = 1; n <= count; ++n)
    bytes += std::string(size, static_cast<char>(n));
  return bytes;
}

std::string NameRecordBytes(std::string_view text) {
  NameRecord record;
  // Text longer than the record's field is cut off at its end.
  for (std::size_t i = 0; i < text.size() && i < record.text.size(); ++i) {
    record.text[i] = static_cast<std::uint8_t>(text[i]);
  }
  return EncodeNameRecord(record);
}

class DatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sizes 92, 28 and 21 are written out rather than taken from the layout constants, so a
    // changed constant makes these tests fail.
    files.AddFile("C:\\PAF\\INDIV2.DAT", NumberedFile(3, 92));
    files.AddFile("C:\\PAF\\MARR2.DAT", NumberedFile(2, 28));
    // A header of 21 zero bytes is enough, since no count is read from the name file.
    std::string names(21, '\0');
    for (const char* text : {"Smith", "John", "New York"})
      names += NameRecordBytes(text);
    files.AddFile("C:\\PAF\\NAME2.DAT", names);
  }
  MemoryFileSystem files;
};

TEST_F(DatabaseTest, ReadsRecordNumberPlusOne) {
  IndividualRecord individual;
  ASSERT_TRUE(ReadIndividual(files, kDir, 1, &individual).ok());
  // A two-byte field of record n reads as n in both bytes, here 0x0101.
  EXPECT_EQ(individual.surnameName, 0x0101);  // bytes 92..183
  ASSERT_TRUE(ReadIndividual(files, kDir, 3, &individual).ok());
  EXPECT_EQ(individual.extraValue, 0x0303);
  MarriageRecord marriage;
  ASSERT_TRUE(ReadMarriage(files, kDir, 2, &marriage).ok());
  EXPECT_EQ(marriage.husbandRin, 0x0202);  // bytes 56..83
  EXPECT_EQ(marriage.lastChar, 2);
  auto text = ReadNameText(files, kDir, 3);  // bytes 63..83
  ASSERT_TRUE(text.ok());
  EXPECT_EQ(*text, "New York");
  // Number 0 is the header record, read like any other.
  ASSERT_TRUE(ReadIndividual(files, kDir, 0, &individual).ok());
  EXPECT_EQ(individual.sex, '3');  // the count's last digit, at offset 10
  // Name 0 is the all-zero header, hence an empty text.
  EXPECT_EQ(*ReadNameText(files, kDir, 0), "");
}

TEST_F(DatabaseTest, RecordsBeyondTheEndReadAsZeros) {
  IndividualRecord individual;
  // Set beforehand to show that a read past the end overwrites the record with zeros rather than
  // leaving it alone.
  individual.sex = 'M';
  individual.parentsMarriage = 9;
  ASSERT_TRUE(ReadIndividual(files, kDir, 4, &individual).ok());
  EXPECT_EQ(individual, IndividualRecord{});
  // 40000 does not fit a signed 16-bit number, so this also shows that the RIN is not narrowed on
  // its way to the offset.
  ASSERT_TRUE(ReadIndividual(files, kDir, 40000, &individual).ok());
  EXPECT_EQ(individual, IndividualRecord{});
  MarriageRecord marriage;
  marriage.wifeRin = 5;
  ASSERT_TRUE(ReadMarriage(files, kDir, 32767, &marriage).ok());
  EXPECT_EQ(marriage, MarriageRecord{});
  EXPECT_EQ(*ReadNameText(files, kDir, 4), "");

  // A file cut inside a record: the part it holds, then zeros.
  std::string cut = NumberedFile(2, 92);
  // Keeps the header, record 1 and bytes 0..9 of record 2. titleName lies within those ten bytes,
  // while sex, at offset 10, is the first field to read as zero.
  cut.resize(92 + 92 + 10);
  files.AddFile("C:\\PAF\\INDIV2.DAT", cut);
  ASSERT_TRUE(ReadIndividual(files, kDir, 2, &individual).ok());
  EXPECT_EQ(individual.titleName, 0x0202);
  EXPECT_EQ(individual.sex, '\0');
  EXPECT_EQ(individual.nextSiblingRin, 0);
  EXPECT_TRUE(files.written.empty());
}

TEST_F(DatabaseTest, FailuresAreReportedAndNothingIsCreated) {
  MemoryFileSystem empty;
  // The directory exists, so the failures below come from the missing files alone.
  empty.AddDirectory(kDir);
  IndividualRecord individual;
  MarriageRecord marriage;
  platform::Status status = ReadIndividual(empty, kDir, 1, &individual);
  EXPECT_EQ(status.code(), platform::StatusCode::kNotFound);
  EXPECT_NE(status.message().find("INDIV2.DAT"), std::string::npos);
  EXPECT_FALSE(ReadMarriage(empty, kDir, 1, &marriage).ok());
  EXPECT_FALSE(ReadNameText(empty, kDir, 1).ok());
  EXPECT_FALSE(ReadHeaderCount(empty, "C:\\PAF\\MARR2.DAT").ok());
  // A failed open must not leave an empty file behind.
  EXPECT_TRUE(empty.Files().empty());
  EXPECT_TRUE(empty.written.empty());

  // Uses the filled file system, so only the number can be the reason for the refusal.
  EXPECT_EQ(ReadIndividual(files, kDir, -1, &individual).code(),
            platform::StatusCode::kInvalidArgument);
  EXPECT_EQ(ReadNameText(files, kDir, -32768).status().code(),
            platform::StatusCode::kInvalidArgument);
}

TEST_F(DatabaseTest, HeaderCounts) {
  EXPECT_EQ(*ReadHeaderCount(files, "C:\\PAF\\INDIV2.DAT"), 3);
  // Lower case and forward slashes name the same file in the in-memory file system.
  EXPECT_EQ(*ReadHeaderCount(files, "c:/paf/marr2.dat"), 2);
  files.AddFile("C:\\PAF\\MARR2.DAT", " 12");  // shorter than its header
  EXPECT_EQ(*ReadHeaderCount(files, "C:\\PAF\\MARR2.DAT"), 12);
}

TEST_F(DatabaseTest, OpenDatabaseReadsCountsAndRecords) {
  auto database = Database::Open(files, kDir);
  ASSERT_TRUE(database.ok()) << database.status().message();
  // The first * opens the Result, the second the unique_ptr inside it.
  Database& db = **database;
  EXPECT_EQ(db.individualCount(), 3);
  EXPECT_EQ(db.marriageCount(), 2);
  EXPECT_EQ(db.directory(), kDir);

  IndividualRecord individual;
  ASSERT_TRUE(db.ReadIndividual(2, &individual).ok());
  EXPECT_EQ(individual.given1Name, 0x0202);
  MarriageRecord marriage;
  ASSERT_TRUE(db.ReadMarriage(1, &marriage).ok());
  EXPECT_EQ(marriage.wifeRin, 0x0101);
  EXPECT_EQ(*db.ReadNameText(2), "John");
  NameRecord name;
  ASSERT_TRUE(db.ReadNameRecord(1, &name).ok());
  EXPECT_EQ(name.text[0], 'S');
  ASSERT_TRUE(db.ReadIndividual(99, &individual).ok());
  EXPECT_EQ(individual, IndividualRecord{});
  // The held handles refuse negative numbers just as the free functions do.
  EXPECT_FALSE(db.ReadMarriage(-2, &marriage).ok());

  // Each read sees the file as it is now, not as it was at Open.
  std::string changed = NumberedFile(3, 92);
  // Offset 186 is the third byte of record 2, the low byte of given1Name. The high byte stays
  // 0x02, so the little-endian field becomes 0x0244.
  changed[2 * 92 + 2] = 0x44;
  files.AddFile("C:\\PAF\\INDIV2.DAT", changed);
  ASSERT_TRUE(db.ReadIndividual(2, &individual).ok());
  EXPECT_EQ(individual.given1Name, 0x0244);
  EXPECT_TRUE(files.written.empty());
}

TEST_F(DatabaseTest, AHeaderCountLargerThanTheFileIsHarmless) {
  // The header claims 30000 records, but only one follows.
  std::string claims = EncodeHeader(30000, 92) + std::string(92, '\x01');
  files.AddFile("C:\\PAF\\INDIV2.DAT", claims);
  auto database = Database::Open(files, kDir);
  ASSERT_TRUE(database.ok());
  EXPECT_EQ((*database)->individualCount(), 30000);
  IndividualRecord individual;
  ASSERT_TRUE((*database)->ReadIndividual(1, &individual).ok());
  EXPECT_EQ(individual.surnameName, 0x0101);
  // Within the claimed count but past the end of the file: zeros, not an error.
  ASSERT_TRUE((*database)->ReadIndividual(30000, &individual).ok());
  EXPECT_EQ(individual, IndividualRecord{});
}

TEST_F(DatabaseTest, OpenNamesTheMissingFile) {
  for (const char* missing : {"INDIV2.DAT", "MARR2.DAT", "NAME2.DAT"}) {
    // Puts back the file removed in the round before, so exactly one is missing each time.
    SetUp();
    ASSERT_TRUE(files.Remove(std::string(kDir) + missing).ok());
    auto database = Database::Open(files, kDir);
    ASSERT_FALSE(database.ok());
    EXPECT_NE(database.status().message().find(missing), std::string::npos)
        << database.status().message();
    // Open must not have created the file it could not find.
    EXPECT_FALSE(files.Exists(std::string(kDir) + missing));
  }
}

}  // namespace
}  // namespace paf
