#include "source/name_tree.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "paf/names.h"
#include "paf/record_layout.h"
#include "paf/records.h"
#include "tests/support/fakes.h"
#include "tests/support/family_builder.h"

namespace source {
namespace {

constexpr std::string_view kDbDir = "C:\\PAF\\";
using TestDatabase = testing_support::FamilyBuilder;

std::string NamePath() { return std::string(kDbDir) + paf::kNameFileName; }

class NameTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Added in this order the tree has nodes on both sides at several
    // depths: Miller at the root, Adams and Smith below it, and so on.
    for (const char* text : {"Miller", "Adams", "Smith", "Baker", "Young",
                             "Smithson", "New York", "Zeeland"}) {
      db_.Name(text);
    }
    db_.WriteTo(fake_.files, kDbDir);
  }

  std::int16_t LookUp(std::string_view text) {
    auto number = LookUpNameNumber(fake_.files, kDbDir, text);
    EXPECT_TRUE(number.ok()) << number.status().message();
    return number.ok() ? *number : -1;
  }

  // Replaces one node of the file with the given links and text.
  void SetNode(std::int16_t number, std::int16_t before, std::string_view text,
               std::int16_t after) {
    std::string bytes = fake_.files.Contents(NamePath());
    paf::NameRecord record;
    record.beforeName = before;
    record.afterName = after;
    std::copy(text.begin(), text.end(), record.text.begin());
    bytes.replace(static_cast<std::size_t>(number) * paf::kNameRecordSize,
                  paf::kNameRecordSize, paf::EncodeNameRecord(record));
    fake_.files.AddFile(NamePath(), bytes);
  }

  testing_support::FakePlatform fake_;
  TestDatabase db_;
};

TEST_F(NameTreeTest, FindsEveryNameInAnyCase) {
  const struct {
    const char* typed;
    std::int16_t number;
  } cases[] = {
      {"Miller", 1}, {"ADAMS", 2},    {"smith", 3},    {"bAKER", 4},
      {"Young", 5},  {"SMITHSON", 6}, {"new york", 7}, {"Zeeland", 8},
  };
  for (const auto& c : cases) EXPECT_EQ(LookUp(c.typed), c.number) << c.typed;
}

TEST_F(NameTreeTest, NamesNotInTheTreeGiveZero) {
  // A beginning of a stored name, a stored name with a blank more, a name
  // past either end of the order.
  for (const char* typed : {"Smit", "Smith ", "Aaron", "Zz", " Smith"}) {
    EXPECT_EQ(LookUp(typed), 0) << typed;
  }
}

TEST_F(NameTreeTest, ASeventeenCharacterTextWithoutNulIsFound) {
  SetNode(8, 0, "ZEELANDZEELANDZEE", 0x0101);
  EXPECT_EQ(LookUp("zeelandzeelandzee"), 8);
}

// A text NAME2.DAT keeps with blanks before its NUL is the text the reports
// show without them, and is found by that text, in the tree's own order.
TEST_F(NameTreeTest, ATextWithTrailingBlanksIsFoundWithout) {
  const std::int16_t agnes = db_.Name("Agnes ");
  const std::int16_t smithy = db_.Name("Smithy  ");
  db_.WriteTo(fake_.files, kDbDir);
  SetNode(8, 0, "ZEELANDZEELANDZ  ", 0);  // all 17 bytes, no NUL
  for (std::string_view typed : {"Agnes", "AGNES", "agnes"}) {
    EXPECT_EQ(LookUp(typed), agnes) << typed;
  }
  EXPECT_EQ(LookUp("smithy"), smithy);
  EXPECT_EQ(LookUp("Zeelandzeelandz"), 8);
  EXPECT_EQ(LookUp("Smith"), 3);
  EXPECT_EQ(LookUp("Agne"), 0);
}

// The tree is ordered by a-z raised alone, so a letter beyond them typed
// in the other case misses it; the scan of every record finds the name,
// the first by number when several texts match.
TEST_F(NameTreeTest, FindsEveryLetterOfTheCodePageInAnyCase) {
  const std::int16_t angstrom = db_.Name("\x8Fngstr\x94m");  // Ångström
  const std::int16_t muller = db_.Name("M\x81ller");         // Müller
  const std::int16_t first = db_.Name("\x80\x91\xA4\x82");   // Çæñé
  db_.Name("\x87\x92\xA5\x90");                              // çÆÑÉ
  db_.WriteTo(fake_.files, kDbDir);
  const struct {
    const char* typed;
    std::int16_t number;
  } cases[] = {
      {"\x8FNGSTR\x99M", angstrom},  // ÅNGSTRÖM
      {"\x86ngstr\x94m", angstrom},  // ångström
      {"\x8Fngstr\x94m", angstrom},  // as stored: the descent finds it
      {"M\x9ALLER", muller},         // MÜLLER
      {"m\x81ller", muller},
      {"\x87\x91\xA4\x82", first},  // çæñé matches both: the first
      {"\x86ngstrom", 0},           // o is no ö
      {"Angstr\x94m", 0},           // nor A Å
  };
  for (const auto& c : cases) EXPECT_EQ(LookUp(c.typed), c.number) << c.typed;
}

TEST_F(NameTreeTest, DamagedTreesEndTheDescentAndTheScanGoesOn) {
  // Young (5) leads on to Zeeland (8); each case breaks that path, and the
  // scan still finds Zeeland.
  const struct {
    const char* what;
    std::int16_t before;
    std::int16_t after;
  } cases[] = {
      {"a link back to the root", 0, 1},
      {"a link to itself", 0, 5},
      {"a link past the end of the file", 0, 400},
      {"a negative link", 0, -3},
  };
  for (const auto& c : cases) {
    SetUp();
    SetNode(5, c.before, "Young", c.after);
    EXPECT_EQ(LookUp("Zzz"), 0) << c.what;
    EXPECT_EQ(LookUp("zeeland"), 8) << c.what;
  }
}

TEST_F(NameTreeTest, ATreeThatIsNotOrderedIsScanned) {
  // Node 1 claims everything after it lies before it, back into node 1.
  SetNode(2, 1, "Adams", 1);
  EXPECT_EQ(LookUp("Aaa"), 0);
  EXPECT_EQ(LookUp("Baker"), 4);
}

TEST_F(NameTreeTest, RandomBytesNeitherHangNorGiveAWrongNumber) {
  std::mt19937 random(6);
  for (int round = 0; round < 300; ++round) {
    // Few records and small links, so the descent often loops and often
    // meets texts equal to the key.
    const int records = 2 + static_cast<int>(random() % 12);
    std::string bytes;
    for (int i = 0; i < records; ++i) {
      paf::NameRecord record;
      record.beforeName = static_cast<std::int16_t>(random() % 16) - 2;
      record.afterName = static_cast<std::int16_t>(random() % 16) - 2;
      record.text[0] = static_cast<std::uint8_t>('A' + random() % 3);
      record.text[1] = static_cast<std::uint8_t>(random() % 2 ? 'b' : 0);
      bytes += paf::EncodeNameRecord(record);
    }
    fake_.files.AddFile(NamePath(), bytes);
    for (const char* key : {"A", "b", "AB", "Cb", "D"}) {
      const std::int16_t number = LookUp(key);
      ASSERT_GE(number, 0);
      ASSERT_LT(number, records);
      if (number == 0) continue;
      const std::string text = paf::NameTextOf(
          bytes.substr(static_cast<std::size_t>(number) * paf::kNameRecordSize,
                       paf::kNameRecordSize));
      EXPECT_EQ(paf::UpperCase(text), paf::UpperCase(key)) << round;
    }
  }
}

TEST_F(NameTreeTest, AShortLastRecordReadsAsZeros) {
  std::string bytes = fake_.files.Contents(NamePath());
  bytes.resize(bytes.size() - 5);  // Zeeland's afterName and last text bytes
  fake_.files.AddFile(NamePath(), bytes);
  EXPECT_EQ(LookUp("Zeeland"), 8);
}

TEST_F(NameTreeTest, AMissingFileIsAFailure) {
  ASSERT_TRUE(fake_.files.Remove(NamePath()).ok());
  EXPECT_FALSE(LookUpNameNumber(fake_.files, kDbDir, "Smith").ok());
}

}  // namespace
}  // namespace source
