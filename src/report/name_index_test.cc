/*
 * Exercises the name array the way a report uses it: create it, put filled entries from element 1
 * on, sort them, read them back and release it. SortLines wraps that sequence for the tests about
 * byte order, while the stable-sort test spells it out so that it can vary the key and look at the
 * elements beside the sorted range. The remaining tests cover the conversion between index lines
 * and 80-byte entries, the error codes and the sort messages. No descriptor is shared between
 * tests, so they can run in any order.
 */
#include "report/name_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace report {
namespace {

// Element 0 stays unused, hence count + 1 elements and the shift from lines[i - 1] to element i.
// The checks are EXPECT because a fatal ASSERT needs a function that returns void.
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
  // The first differing byte decides. "SMITH, Ann - s" precedes "SMITH, Anna - c" because byte 10
  // is a blank (0x20) against 'a' (0x61), and "SMITHE" follows all of "SMITH," because 'E' (0x45)
  // is above the comma (0x2C) at byte 5.
  EXPECT_EQ(SortLines({"SMITH, anna - c", "SMITH, Zed - c", "SMITH, - c",
                       "SMITH, Anna - c", "SMITHE, Al - f", "SMITH, Ann - s",
                       "SMITH, Anna - c", "JONES, Mary - m"}),
            (std::vector<std::string>{"JONES, Mary - m", "SMITH, - c",
                                      "SMITH, Ann - s", "SMITH, Anna - c",
                                      "SMITH, Anna - c", "SMITH, Zed - c",
                                      "SMITH, anna - c", "SMITHE, Al - f"}));
}

TEST(NameIndexSortTest, SortsBytesAbove127AfterAscii) {
  // The literal is split after \x9A because a hex escape takes in all hex digits that follow, and
  // B and E are hex digits. As an unsigned byte 0x9A is 154 and sorts after 'Z' (90); as a signed
  // char it would be negative and come first.
  EXPECT_EQ(SortLines({"\x9A"
                       "BERG, Jon - u",
                       "ZANE, Al - c"}),
            (std::vector<std::string>{"ZANE, Al - c",
                                      "\x9A"
                                      "BERG, Jon - u"}));
}

// Entries that share long beginnings, and keys that cover part of an entry,
// against a stable sort of the same bytes: equal keys keep their order.
TEST(NameIndexSortTest, MatchesAStableSortForAnyKeyAndDirection) {
  std::vector<std::string> entries;
  // A fixed seed gives the same 600 entries on each run, so a failure can be repeated.
  std::uint32_t seed = 12345;
  auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  for (int i = 0; i < 600; ++i) {
    std::string line = "QUINJENCAL, Quinmor Walros";  // 26 bytes in common
    // Lengths run from 10 to 33. Below 26 the common beginning is cut; above 26 resize appends NUL
    // bytes, so NULs also occur inside the compared keys.
    line.resize(next() % 24 + 10);
    for (int j = 0; j < 3; ++j) line += static_cast<char>('a' + next() % 3);
    // The running number makes all entries distinct, so a swap of two entries with equal partial
    // keys shows up. The longest line has 42 bytes, so the number is not cut off.
    entries.push_back(NameEntryOf(line + " - " + std::to_string(i)));
  }
  struct Case {
    int keyStart, keyLength;
    SortDirection direction;
  };
  // Key 20+6 covers bytes 20 to 25, which are "Walros" in every uncut line. Key 79+1 covers just
  // the closing NUL, equal in all entries, so that sort must leave the input order unchanged.
  const Case cases[] = {{0, 80, SortDirection::kAscending},
                        {0, 80, SortDirection::kDescending},
                        {20, 6, SortDirection::kAscending},
                        {3, 30, SortDirection::kDescending},
                        {79, 1, SortDirection::kAscending}};
  for (const Case& c : cases) {
    NameArray array;
    auto count = static_cast<std::int32_t>(entries.size());
    // Two extra elements, 0 and count + 1, frame the sorted range and show whether the sort
    // reaches outside it.
    std::int32_t handle = CreateNameArray(array, count + 2, kNameEntryLength,
                                          NameStorage::kOrdinaryMemory, "");
    for (std::int32_t i = 0; i < count; ++i) {
      (void)PutNameEntry(array, handle, i + 1, entries[i]);
    }
    ASSERT_EQ(SortNameArray(array, handle, 1, count, c.keyStart, c.keyLength,
                            SortKeyType::kText, c.direction, SortCase::kExact),
              0);
    std::vector<std::string> expected = entries;
    std::stable_sort(expected.begin(), expected.end(),
                     [&](const std::string& a, const std::string& b) {
                       int compared = a.compare(c.keyStart, c.keyLength, b,
                                                c.keyStart, c.keyLength);
                       // Descending order swaps the comparison instead of reversing an ascending
                       // result, so equal keys keep their input order in both directions.
                       return c.direction == SortDirection::kAscending
                                  ? compared < 0
                                  : compared > 0;
                     });
    std::string entry;
    for (std::int32_t i = 0; i < count; ++i) {
      ASSERT_EQ(GetNameEntry(array, handle, i + 1, &entry), 0);
      ASSERT_EQ(entry, expected[i])
          << "key " << c.keyStart << "+" << c.keyLength << ", place " << i + 1;
    }
    // The elements outside first .. last stay as they were.
    ASSERT_EQ(GetNameEntry(array, handle, 0, &entry), 0);
    // The initial text is blank-filled over all 80 bytes, without the closing NUL that NameEntryOf
    // sets.
    EXPECT_EQ(entry, std::string(80, ' '));
    ASSERT_EQ(GetNameEntry(array, handle, count + 1, &entry), 0);
    EXPECT_EQ(entry, std::string(80, ' '));
    ReleaseNameArray(array, handle);
  }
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
  // Only blanks and NULs go, in any mixture; blanks inside the line stay.
  std::string mixed = "A       B";
  // Adds a NUL and two blanks in turn until the text has 80 bytes.
  for (int i = 0; mixed.size() < 80; ++i) mixed += i % 3 == 0 ? '\0' : ' ';
  EXPECT_EQ(IndexLineOf(mixed), "A       B");
  EXPECT_EQ(IndexLineOf(std::string(80, ' ')), "");
  // Byte 0xA0 is neither a blank nor a NUL, so trimming stops there.
  EXPECT_EQ(IndexLineOf("\xA0" + std::string(16, ' ')), "\xA0");
}

TEST(NameArrayTest, AnswersItsErrorCodes) {
  NameArray array;
  // These three refusals must leave no array behind, or the creation that follows them would
  // answer -4.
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
  // Three elements have the indexes 0 to 2, so 3 is the first one outside.
  EXPECT_EQ(PutNameEntry(array, handle, 3, "a"), -2);
  EXPECT_EQ(GetNameEntry(array, handle, -1, &entry), -2);

  auto sort = [&](std::int32_t h, std::int32_t first, std::int32_t last,
                  int keyStart, int keyLength) {
    return SortNameArray(array, h, first, last, keyStart, keyLength,
                         SortKeyType::kText, SortDirection::kAscending,
                         SortCase::kExact);
  };
  EXPECT_EQ(sort(handle + 1, 1, 2, 0, 80), -1);
  // A key of 81 bytes from byte 0 passes the end of an 80-byte element.
  EXPECT_EQ(sort(handle, 1, 2, 0, 81), -1);
  EXPECT_EQ(sort(handle, 2, 1, 0, 80), -4);
  EXPECT_EQ(sort(handle, 1, 99, 0, 80), 0);  // last lowered to the end

  ReleaseNameArray(array, handle);
  EXPECT_EQ(GetNameEntry(array, handle, 1, &entry), -1);
  // Releasing the array frees the descriptor for a new one; while the old array existed, the same
  // call answered -4.
  EXPECT_GT(CreateNameArray(array, 2, 80, NameStorage::kOrdinaryMemory, ""), 0);
}

TEST(NameArrayTest, SortFailureMessages) {
  EXPECT_EQ(SortErrorMessage(-1), "Array unsuitable for sorting.");
  EXPECT_EQ(SortErrorMessage(-2), "Not enough memory.");
  EXPECT_EQ(SortErrorMessage(-3), "Insufficient workspace allocated.");
  EXPECT_EQ(SortErrorMessage(-4), "Arrary bounds error.");
  // A code without a message of its own gets the general text.
  EXPECT_EQ(SortErrorMessage(-9), "Unidentified error in sorting.");
}

}  // namespace
}  // namespace report
