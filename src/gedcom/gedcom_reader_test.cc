#include "gedcom/gedcom_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace gedcom {
namespace {

TEST(GedcomReaderTest, LineEndsAllReadAlike) {
  for (const char* end : {"\r\n", "\n", "\r"}) {
    std::string text = std::string("0 HEAD") + end + "1 CHAR ASCII" + end +
                       "0 @I1@ INDI" + end + "1 NAME John /Smith/" + end +
                       "2 NSFX Jr" + end + end + "0 TRLR" + end;
    auto file = ReadGedcom(text);
    ASSERT_TRUE(file.ok());
    ASSERT_EQ(file->records.size(), 3u) << "line end " << (int)end[0];
    const GedcomNode& person = file->records[1];
    EXPECT_EQ(person.xref, "@I1@");
    EXPECT_EQ(person.tag, "INDI");
    EXPECT_EQ(person.lineNumber, 3);
    ASSERT_EQ(person.children.size(), 1u);
    EXPECT_EQ(person.children[0].value, "John /Smith/");
    EXPECT_EQ(person.children[0].Child("NSFX")->value, "Jr");
    EXPECT_EQ(file->records[2].lineNumber, 7);  // the empty line still counts
    EXPECT_TRUE(file->warnings.empty());
  }
}

TEST(GedcomReaderTest, ContinuationsAndCharacterSet) {
  auto file = ReadGedcom(
      "\xEF\xBB\xBF"
      "0 HEAD\n1 CHAR ANSEL\n"  // the byte-order mark wins
      "0 @I1@ INDI\n1 NAME Jos\xC3\xA9 /Gar\n2 CONC c\xC3\xAD"
      "a/\n"
      "1 NOTE one\n2 CONT two\n");
  ASSERT_TRUE(file.ok());
  EXPECT_EQ(file->charset, Charset::kUtf8);
  const GedcomNode& person = file->records[1];
  EXPECT_EQ(person.children[0].value,
            "Jos\x82 /Garc\xA1"
            "a/");
  EXPECT_TRUE(person.children[0].children.empty());
  EXPECT_EQ(person.children[1].value, "one two");

  auto ansel = ReadGedcom(
      "0 HEAD\n1 CHAR ANSEL\n0 @I1@ INDI\n1 NAME Jos\xE2"
      "e\n");
  EXPECT_EQ(ansel->records[1].children[0].value, "Jos\x82");
  auto undeclared = ReadGedcom("0 @I1@ INDI\n1 NAME Jos\xC3\xA9\n");
  EXPECT_EQ(undeclared->charset, Charset::kUtf8);
  EXPECT_FALSE(ReadGedcom("\xFF\xFE"
                          "0\0 \0")
                   .ok());
}

TEST(GedcomReaderTest, MalformedLinesAreSkippedWithTheirNumber) {
  auto file = ReadGedcom(
      "0 HEAD\n"
      "NAME no level\n"  // 2
      "1\n"              // 3
      "0 @I1@ INDI\n"
      "3 NAME too deep\n"  // 5
      "1 @X@\n"            // 6
      "1 NAME John /Smith/\n"
      "1 B!RT\n"              // 8
      "0 @unclosed INDI\n");  // 9
  ASSERT_TRUE(file.ok());
  ASSERT_EQ(file->warnings.size(), 6u);
  for (std::size_t i = 0; i < file->warnings.size(); ++i) {
    const char* lines[] = {
        "line 2:", "line 3:", "line 5:", "line 6:", "line 8:", "line 9:"};
    EXPECT_EQ(file->warnings[i].rfind(lines[i], 0), 0u) << file->warnings[i];
  }
  ASSERT_EQ(file->records.size(), 2u);
  ASSERT_EQ(file->records[1].children.size(), 1u);
  EXPECT_EQ(file->records[1].children[0].value, "John /Smith/");
}

TEST(GedcomReaderTest, NeverFailsOnNoise) {
  std::mt19937 random(11);
  for (int round = 0; round < 200; ++round) {
    std::string noise(random() % 400, '\0');
    for (char& c : noise) c = "0123 @@IXNAME/\r\n\xE2\xC3\xFF"[random() % 20];
    auto file = ReadGedcom(noise);
    if (file.ok()) {
      EXPECT_LE(file->records.size(), noise.size());
    }
  }
}

}  // namespace
}  // namespace gedcom
