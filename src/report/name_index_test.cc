#include "report/name_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace report {
namespace {

std::vector<std::string> SortLines(const std::vector<std::string>& lines) {
  NameArray array;
  auto count = static_cast<std::int32_t>(lines.size());
  std::int32_t handle = CreateNameArray(array, count + 1, kNameEntryLength,
                                        NameStorage::kOrdinaryMemory, "");
  EXPECT_GT(handle, 0);
  for (std::int32_t i = 1; i <= count; ++i) {
    EXPECT_EQ(PutNameEntry(array, handle, i, NameEntryOf(lines[i - 1])), 0);
  }
  EXPECT_EQ(SortNameArray(array, handle, 1, count, 0, kNameEntryLength,
                          SortKeyType::kText, SortDirection::kAscending,
                          SortCase::kExact),
            0);
  std::vector<std::string> sorted;
  std::string entry;
  for (std::int32_t i = 1; i <= count; ++i) {
    EXPECT_EQ(GetNameEntry(array, handle, i, &entry), 0);
    sorted.push_back(IndexLineOf(entry));
  }
  ReleaseNameArray(array, handle);
  return sorted;
}

// Byte order over the blank-filled entry: a prefix first, capitals before
// small letters, blank, comma and hyphen before letters and digits.
TEST(NameIndexSortTest, OrdersEntriesByteByByte) {
  EXPECT_EQ(SortLines({"SMITH, anna - c", "SMITH, Zed - c", "SMITH, - c",
                       "SMITH, Anna - c", "SMITHE, Al - f", "SMITH, Ann - s",
                       "SMITH, Anna - c", "JONES, Mary - m"}),
            (std::vector<std::string>{"JONES, Mary - m", "SMITH, - c",
                                      "SMITH, Ann - s", "SMITH, Anna - c",
                                      "SMITH, Anna - c", "SMITH, Zed - c",
                                      "SMITH, anna - c", "SMITHE, Al - f"}));
}

TEST(NameIndexSortTest, SortsBytesAbove127AfterAscii) {
  EXPECT_EQ(SortLines({"\x9A"
                       "BERG, Jon - u",
                       "ZANE, Al - c"}),
            (std::vector<std::string>{"ZANE, Al - c",
                                      "\x9A"
                                      "BERG, Jon - u"}));
}

TEST(NameEntryTest, CutsTo79BytesAndEndsInNul) {
  std::string longLine(100, 'A');
  std::string entry = NameEntryOf(longLine);
  ASSERT_EQ(entry.size(), 80u);
  EXPECT_EQ(entry.substr(0, 79), std::string(79, 'A'));
  EXPECT_EQ(entry[79], '\0');
  EXPECT_EQ(IndexLineOf(entry), std::string(79, 'A'));
  EXPECT_EQ(NameEntryOf("AB, C - i").substr(0, 12), "AB, C - i   ");
  EXPECT_EQ(IndexLineOf(NameEntryOf("AB, C - i")), "AB, C - i");
}

TEST(NameArrayTest, AnswersItsErrorCodes) {
  NameArray array;
  EXPECT_EQ(CreateNameArray(array, 3, 0, NameStorage::kOrdinaryMemory, ""), -2);
  EXPECT_EQ(CreateNameArray(array, 3, 80, NameStorage::kExpandedMemory, ""),
            -2);
  EXPECT_EQ(CreateNameArray(array, -1, 80, NameStorage::kOrdinaryMemory, ""),
            -1);
  std::int32_t handle =
      CreateNameArray(array, 3, 80, NameStorage::kOrdinaryMemory, "x");
  ASSERT_GT(handle, 0);
  EXPECT_EQ(CreateNameArray(array, 3, 80, NameStorage::kOrdinaryMemory, ""),
            -4);

  std::string entry;
  EXPECT_EQ(GetNameEntry(array, handle, 2, &entry), 0);
  EXPECT_EQ(entry, "x" + std::string(79, ' '));  // the initial content
  EXPECT_EQ(PutNameEntry(array, handle + 1, 1, "a"), -1);
  EXPECT_EQ(PutNameEntry(array, handle, 3, "a"), -2);
  EXPECT_EQ(GetNameEntry(array, handle, -1, &entry), -2);

  auto sort = [&](std::int32_t h, std::int32_t first, std::int32_t last,
                  int keyStart, int keyLength) {
    return SortNameArray(array, h, first, last, keyStart, keyLength,
                         SortKeyType::kText, SortDirection::kAscending,
                         SortCase::kExact);
  };
  EXPECT_EQ(sort(handle + 1, 1, 2, 0, 80), -1);
  EXPECT_EQ(sort(handle, 1, 2, 0, 81), -1);
  EXPECT_EQ(sort(handle, 2, 1, 0, 80), -4);
  EXPECT_EQ(sort(handle, 1, 99, 0, 80), 0);  // last lowered to the end

  ReleaseNameArray(array, handle);
  EXPECT_EQ(GetNameEntry(array, handle, 1, &entry), -1);
  EXPECT_GT(CreateNameArray(array, 2, 80, NameStorage::kOrdinaryMemory, ""), 0);
}

TEST(NameArrayTest, SortFailureMessages) {
  EXPECT_EQ(SortErrorMessage(-1), "Array unsuitable for sorting.");
  EXPECT_EQ(SortErrorMessage(-2), "Not enough memory.");
  EXPECT_EQ(SortErrorMessage(-3), "Insufficient workspace allocated.");
  EXPECT_EQ(SortErrorMessage(-4), "Arrary bounds error.");
  EXPECT_EQ(SortErrorMessage(-9), "Unidentified error in sorting.");
}

}  // namespace
}  // namespace report
