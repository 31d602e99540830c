#include "report/walk/name_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace report {
namespace {

struct Listed {
  std::string surname;
  std::string given;
  std::string code;
};

std::vector<std::string> SortedLines(const std::vector<Listed>& people) {
  NameIndex index;
  for (const Listed& person : people) {
    index.Add({person.surname, person.given, "", "", std::nullopt},
              person.code);
  }
  index.Sort();
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < index.size(); ++i) {
    lines.emplace_back(index.line(i));
  }
  return lines;
}

// Byte order over the blank-filled line: a prefix first, capitals before
// small letters, blank, comma and hyphen before letters and digits, bytes
// above 127 after ASCII, and a byte below the blank before the end of a
// line.
TEST(NameIndexTest, OrdersLinesByteByByte) {
  EXPECT_EQ(SortedLines({{"Smith", "anna", " - c"},
                         {"Smith", "Zed", " - c"},
                         {"Smith", "", " - c"},
                         {"Smith", "Anna", " - c"},
                         {"Smithe", "Al", " - f"},
                         {"\x9A"
                          "berg",
                          "Jon", " - u"},
                         {"Smith", "Ann", " - s"},
                         {"Smith", "Anna", " - c\x01"},
                         {"Smith", "Anna", " - c"},
                         {"Jones", "Mary", " - m"}}),
            (std::vector<std::string>{
                "JONES, Mary - m", "SMITH, - c", "SMITH, Ann - s",
                "SMITH, Anna - c\x01", "SMITH, Anna - c", "SMITH, Anna - c",
                "SMITH, Zed - c", "SMITH, anna - c", "SMITHE, Al - f",
                "\x9A"
                "BERG, Jon - u"}));
}

TEST(NameIndexTest, KeepsEveryPersonOnOneLineCutTo79Bytes) {
  NameIndex index;
  index.Add({"Doe", "K\r\nX", "", "", std::nullopt}, " - c");
  index.Add({std::string(100, 'A'), "", "", "", std::nullopt}, " - i");
  index.Add({"Doe", "Al", "Bo", "Cy", "Sir"}, " - f\n");
  ASSERT_EQ(index.size(), 3u);  // listing order until sorted
  EXPECT_EQ(index.line(0), "DOE, K  X - c");
  EXPECT_EQ(index.line(1), std::string(79, 'A'));
  EXPECT_EQ(index.line(2), "DOE, Al Bo Cy Sir - f");
}

// The order is that of a stable sort of the lines cut or blank-filled to 79
// bytes and ended by a NUL, and each is shown without the blanks and NULs
// at its end; lines that share long beginnings and differ in blanks, NULs
// and control bytes put every comparison to the test. The same holds past
// the size sorted on several threads, where many lines are equal and many
// more agree in their first sixteen bytes.
TEST(NameIndexTest, MatchesAStableSortOfBlankFilledLines) {
  for (const int lines : {2000, 150000}) {
    std::uint32_t seed = 12345;
    auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    const std::string alphabet("\0\x01 AZa\xFF", 7);
    NameIndex index;
    std::vector<std::string> entries;
    for (int i = 0; i < lines; ++i) {
      std::string surname = "QUINJENCAL";
      surname.resize(next() % 12);
      std::string given = "Quinmor Walros";
      given.resize(next() % 15);
      std::string code;
      for (std::uint32_t n = next() % 70; n > 0; --n) {
        code += alphabet[next() % alphabet.size()];
      }
      paf::NameViews names{surname, given, "", "", std::nullopt};
      index.Add(names, code);
      std::string line;
      paf::AppendIndexName(names, &line);
      line += code;
      line.resize(79, ' ');
      entries.push_back(line + '\0');
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const std::string& a, const std::string& b) {
                       return std::lexicographical_compare(
                           a.begin(), a.end(), b.begin(), b.end(),
                           [](char x, char y) {
                             return static_cast<unsigned char>(x) <
                                    static_cast<unsigned char>(y);
                           });
                     });
    index.Sort();
    ASSERT_EQ(index.size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
      std::string_view expected = entries[i];
      while (!expected.empty() &&
             (expected.back() == ' ' || expected.back() == '\0')) {
        expected.remove_suffix(1);
      }
      ASSERT_EQ(index.line(i), expected) << "place " << i << " of " << lines;
    }
  }
}

}  // namespace
}  // namespace report
