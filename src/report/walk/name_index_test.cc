#include "report/walk/name_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "report/walk/collation.h"

namespace report {
namespace {

struct Listed {
  std::string surname;
  std::string given;
  std::string code;
};

std::vector<std::string> SortedLines(
    const std::vector<Listed>& people,
    platform::TextEncoding encoding = platform::TextEncoding::kCp437) {
  NameIndex index(encoding);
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

// A GEDCOM source's index is in the order people read names (root
// collation in the tests), a PAF database's in byte order as above: there
// Å (code page 437's 0x8F) comes after Y.
TEST(NameIndexTest, OrdersUtf8LinesAsPeopleReadThem) {
  const std::vector<Listed> listed = {
      {"Yarrow", "Bo", " - c"},  {"Ångström", "Anna", " - c"},
      {"Öberg", "Jon", " - s"},  {"Andersson", "Eva", " - m"},
      {"Smithe", "Al", " - f"},  {"Smith", "anna", " - c"},
      {"Smith", "Anna", " - c"}, {"ångström", "Anna", " - c"},
      {"Smith", "", " - c"}};
  EXPECT_EQ(
      SortedLines(listed, platform::TextEncoding::kUtf8),
      (std::vector<std::string>{
          "ANDERSSON, Eva - m", "ÅNGSTRÖM, Anna - c", "ÅNGSTRÖM, Anna - c",
          "ÖBERG, Jon - s", "SMITH, - c", "SMITH, anna - c", "SMITH, Anna - c",
          "SMITHE, Al - f", "YARROW, Bo - c"}));
  EXPECT_EQ(SortedLines({{"Yarrow", "Bo", " - c"},
                         {"\x8F"
                          "ngstr\x94m",
                          "Anna", " - c"}}),
            (std::vector<std::string>{"YARROW, Bo - c",
                                      "\x8F"
                                      "NGSTR\x94M, Anna - c"}));
}

// Past the size whose keys are made on several threads, the order is that
// of a stable sort by the collation's keys.
TEST(NameIndexTest, MatchesAStableSortByCollationKeys) {
  const char* const surnames[] = {"Ångström", "Yarrow", "Öberg", "Smith",
                                  "smith",    "Łukasz", "Émile", "Eve"};
  const char* const givens[] = {"Anna", "anna", "Bo", "", "Éva"};
  std::uint32_t seed = 777;
  auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  NameIndex index(platform::TextEncoding::kUtf8);
  std::vector<std::pair<std::string, std::string>> entries;  // key, line
  const Collation& collation = IndexCollation();
  for (int i = 0; i < 150000; ++i) {
    paf::NameViews names{surnames[next() % 8], givens[next() % 5], "", "",
                         std::nullopt};
    const std::string code = " - " + std::to_string(next() % 50);
    index.Add(names, code);
    std::string line;
    paf::AppendIndexName(names, &line, platform::TextEncoding::kUtf8);
    line += code;
    std::string key;
    collation.AppendKey(line, &key);
    entries.emplace_back(key, line);
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const auto& a, const auto& b) {
                     return std::lexicographical_compare(
                         a.first.begin(), a.first.end(), b.first.begin(),
                         b.first.end(), [](char x, char y) {
                           return static_cast<unsigned char>(x) <
                                  static_cast<unsigned char>(y);
                         });
                   });
  index.Sort();
  ASSERT_EQ(index.size(), entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    ASSERT_EQ(index.line(i), entries[i].second) << "place " << i;
  }
}

}  // namespace
}  // namespace report
