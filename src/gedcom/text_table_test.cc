#include "gedcom/text_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace gedcom {
namespace {

// A table beside a standard map of what it should hold: every text gets
// the next number the first time, and the same number ever after.
class Checked {
 public:
  std::int32_t Number(const std::string& text) {
    bool made = false;
    const std::int32_t n = table_.Number(text, [&] {
      made = true;
      return next_++;
    });
    const auto [known, added] = expected_.emplace(text, n);
    EXPECT_EQ(made, added) << '"' << text << '"';
    EXPECT_EQ(n, known->second) << '"' << text << '"';
    return n;
  }
  void CheckAll() {
    for (const auto& [text, n] : expected_) {
      EXPECT_EQ(table_.Number(text, [] { return -1; }), n)
          << '"' << text << '"';
    }
    EXPECT_EQ(table_.size(), expected_.size());
  }

 private:
  TextTable table_;
  std::map<std::string, std::int32_t> expected_;
  std::int32_t next_ = 1;
};

// Texts that differ in one byte, at the start, the middle or the end, for
// every length the comparison reads differently (under four bytes, a word
// of four or of eight, and longer), in case only or by a byte that is 0,
// and texts that are the start of another.
TEST(TextTableTest, TextsThatDifferInOneByteGetNumbersOfTheirOwn) {
  Checked table;
  table.Number("");
  for (std::size_t size = 1; size <= 40; ++size) {
    const std::string base(size, 'a');
    table.Number(base);
    for (std::size_t at : {std::size_t{0}, size / 2, size - 1}) {
      for (char other : {'A', 'b', '\0', '\xE9'}) {
        std::string text = base;
        text[at] = other;
        table.Number(text);
      }
    }
  }
  for (const char* text : {"Smith", "SMITH", "smith", "Smith ", " Smith",
                           "M\xC3\xBCller", "MULLER", "Mueller"}) {
    table.Number(text);
  }
  table.CheckAll();
}

// A hundred thousand texts, copied from a buffer that is written over each
// time, through every growth of the table: each keeps its number.
TEST(TextTableTest, KeepsEveryTextAndNumberAsItGrows) {
  Checked table;
  std::string buffer;
  for (int i = 0; i < 100000; ++i) {
    buffer = "Place " + std::to_string(i * 7919 % 100003) + ", County";
    table.Number(buffer);
    if (i % 3 == 0) table.Number(buffer);  // met again at once
  }
  table.CheckAll();
}

// Texts whose hashes agree in the bits that choose their slot share one
// run of slots, also once the table has grown past them.
TEST(TextTableTest, TextsOfOneSlotAreAllFound) {
  std::vector<std::string> colliding;
  const std::uint64_t slot = TextTable::Hash("x0") & 1023;
  for (int i = 0; colliding.size() < 300; ++i) {
    std::string text = "x" + std::to_string(i);
    if ((TextTable::Hash(text) & 1023) == slot) colliding.push_back(text);
  }
  Checked table;
  for (const std::string& text : colliding) table.Number(text);
  table.CheckAll();
  for (int i = 0; i < 5000; ++i) table.Number("filler " + std::to_string(i));
  table.CheckAll();
}

}  // namespace
}  // namespace gedcom
