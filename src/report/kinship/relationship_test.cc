#include "report/kinship/relationship.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "report/driver/batch_report.h"
#include "report/kinship/explain_output.h"
#include "report/text/file_sink.h"
#include "report/walk/labels.h"
#include "report/walk/report_lines.h"
#include "tests/support/fakes.h"
#include "tests/support/family_builder.h"
#include "tests/support/model_reports.h"
#include "tests/support/string_writer.h"

namespace report {
namespace {

// A family from a list of persons ("M Adam": sex and given name; the n-th
// is RIN n and @In@, surname Tree) and families (husband, wife, children by
// RIN; 0 for none), as a GEDCOM file of them loads.
struct Fam {
  int husband;
  int wife;
  std::vector<int> children;
};

family::FamilyModel Family(const std::vector<std::string>& persons,
                           const std::vector<Fam>& families) {
  testing_support::FamilyBuilder family;
  for (const std::string& person : persons) {
    family.Person(person.substr(2), "Tree", person[0]);
  }
  for (const Fam& f : families) {
    family.Marriage(f.husband, f.wife, {f.children.begin(), f.children.end()});
  }
  return family.GedcomModel();
}

// Five generations from Adam, with a second family of his (a half line), a
// cousin marriage, double first cousins and step-relatives.
family::FamilyModel Tree() {
  return Family(
      {"M Adam", "F Eve",   "M Bert", "M Carl", "F Fay",  "M Hal",   "F Bea",
       "F Cora", "M Dan",   "F Dora", "M Ed",   "F Ina",  "F Hanna", "F Dee",
       "M Finn", "F Ella",  "F Gail", "F Fran", "M Ian",  "M Gus",   "F Jill",
       "F Iris", "M Kim",   "F Kate", "M Leo",  "M Mark", "F Nora",  "M Ole",
       "M Pat",  "M Quinn", "F Rose", "F Sue",  "F Tess", "F Uma",   "M Vic",
       "M Wyn",  "F Xena",  "M Yann", "M Zak",  "F Zoe",  "F Una",   "M Vern",
       "M Walt"},
      {
          {1, 2, {3, 4}},      // F1 Adam + Eve
          {1, 5, {6}},         // F2 Adam + Fay: Hal, Bert's half brother
          {3, 7, {9, 10}},     // F3 Bert + Bea
          {4, 8, {11, 37}},    // F4 Carl + Cora
          {6, 12, {13}},       // F5 Hal + Ina
          {9, 14, {15}},       // F6 Dan + Dee
          {11, 16, {17}},      // F7 Ed + Ella
          {15, 18, {19}},      // F8 Finn + Fran
          {20, 17, {21}},      // F9 Gus + Gail
          {19, 22, {23}},      // F10 Ian + Iris
          {23, 24, {25}},      // F11 Kim + Kate
          {26, 27, {28, 29}},  // F12 Mark + Nora
          {30, 31, {32, 33}},  // F13 Quinn + Rose
          {28, 32, {34}},      // F14 Ole + Sue
          {29, 33, {35}},      // F15 Pat + Tess
          {11, 10, {36}},      // F16 Ed + Dora, first cousins: Wyn
          {9, 37, {38}},       // F17 Dan + Xena, first cousins: Yann
          {39, 12, {40}},      // F18 Zak + Ina: Zoe, Hanna's half sister
          {6, 41, {}},         // F19 Hal + Una
          {43, 41, {42}},      // F20 Walt + Una: Vern, Hanna's step-brother
      });
}

struct Case {
  int a;
  int b;
  std::string words;  // of the closest
  std::string code;
  std::size_t ways;
};

TEST(RelationshipTest, NamesTheClosestRelationshipByBlood) {
  const family::FamilyModel model = Tree();
  RelationshipFinder finder(model);
  const Case cases[] = {
      {9, 10, "Sister", " - s", 1},
      {10, 9, "Brother", " - b", 1},
      {3, 6, "Half Brother", " - hb", 1},
      {13, 40, "Half Sister", " - hs", 1},
      {9, 4, "Uncle", " - u", 1},
      {19, 4, "Great Grand Uncle", " - 2gu", 1},
      {9, 17, "First Cousin Once Removed", " - 1c1r", 1},
      {17, 9, "First Cousin Once Removed", " - 1c1r", 1},
      {15, 17, "Second Cousin", " - 2c", 1},
      {21, 25, "Third Cousin Twice Removed", " - 3c2r", 1},
      {9, 13, "Half First Cousin", " - h1c", 1},
      {4, 9, "Nephew", " - n", 1},
      {1, 25, "Fourth Great GrandSon", " - 6ggc", 1},
      {25, 1, "Fourth Great GrandFather", " - 4ggf", 1},
      {25, 2, "Fourth Great GrandMother", " - 4ggm", 1},
      {19, 19, "Self", " - i", 1},
      // Double first cousins: two brothers married two sisters.
      {34, 35, "First Cousin", " - 1c", 2},
      // Children of two cousin marriages are first cousins twice over, and
      // second cousins by two lines through the older couple above both
      // (Ed and Carl on one side, Dan and Bert on the other share no one).
      {36, 38, "First Cousin", " - 1c", 3},
      // Two lines of descent from Adam and Eve are one relationship.
      {36, 13, "Half First Cousin Once Removed", " - h1c1r", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + " -> " + std::to_string(c.b));
    const std::vector<BloodRelationship> found = finder.Blood(c.a, c.b);
    ASSERT_EQ(found.size(), c.ways);
    EXPECT_EQ(found.front().words, c.words);
    EXPECT_EQ(found.front().code, c.code);
    EXPECT_EQ(found.front().lineToA.back(), c.a);
    EXPECT_EQ(found.front().lineToB.back(), c.b);
    EXPECT_EQ(found.front().lineToA.size(),
              static_cast<std::size_t>(found.front().up) + 1);
  }
}

TEST(RelationshipTest, TellsTheCommonAncestorsAndBothLines) {
  const family::FamilyModel model = Tree();
  RelationshipFinder finder(model);
  const std::vector<BloodRelationship> found = finder.Blood(9, 17);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].ancestor, 1);
  EXPECT_EQ(found[0].ancestorSpouse, 2);
  EXPECT_EQ(found[0].lineToA, (std::vector<std::int32_t>{1, 3, 9}));
  EXPECT_EQ(found[0].lineToB, (std::vector<std::int32_t>{1, 4, 11, 17}));
  EXPECT_FALSE(found[0].half);

  const std::vector<BloodRelationship> twice = finder.Blood(34, 35);
  ASSERT_EQ(twice.size(), 2u);
  EXPECT_EQ(twice[0].ancestor, 26);
  EXPECT_EQ(twice[0].ancestorSpouse, 27);
  EXPECT_EQ(twice[1].ancestor, 30);
  EXPECT_EQ(twice[1].ancestorSpouse, 31);
  EXPECT_EQ(twice[1].lineToA, (std::vector<std::int32_t>{30, 32, 34}));
}

TEST(RelationshipTest, RelatedByOneMarriageOrNotAtAll) {
  const family::FamilyModel model = Tree();
  RelationshipFinder finder(model);
  const struct {
    int a;
    int b;
    std::string words;
  } cases[] = {
      {13, 42, "Son of the Wife of the Father"},  // a step-brother
      {15, 20, "Husband of the Second Cousin"},
      {9, 14, "Wife"},
      {14, 3, "Father of the Husband"},
      {6, 40, "Daughter of the Wife"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + " -> " + std::to_string(c.b));
    const Kinship kinship = finder.Find(c.a, c.b);
    EXPECT_TRUE(kinship.blood.empty());
    ASSERT_TRUE(kinship.marriage.has_value());
    EXPECT_EQ(kinship.marriage->words, c.words);
  }
  const Kinship none = finder.Find(26, 1);
  EXPECT_TRUE(none.blood.empty());
  EXPECT_FALSE(none.marriage.has_value());
  EXPECT_EQ(ExplainText(model, 26, 1, none),
            "1. Adam TREE is not related to 26. Mark TREE.\n");
}

TEST(ExplainOutputTest, DrawsBothLinesSideBySide) {
  const family::FamilyModel model = Tree();
  RelationshipFinder finder(model);
  EXPECT_EQ(ExplainText(model, 9, 17, finder.Find(9, 17)),
            "17. Gail TREE is the first cousin once removed of 9. Dan TREE.\n"
            "\n"
            "1. First Cousin Once Removed (1c1r)\n"
            "  Common ancestors: 1. Adam TREE and 2. Eve TREE\n"
            "    Down to Dan TREE  Down to Gail TREE\n"
            "    3. Bert TREE      4. Carl TREE\n"
            "    9. Dan TREE       11. Ed TREE\n"
            "                      17. Gail TREE\n");
  const std::string json = ExplainJson(model, 13, 42, finder.Find(13, 42));
  EXPECT_NE(json.find("\"related\": \"marriage\", \"closest\": \"Son of the "
                      "Wife of the Father\""),
            std::string::npos)
      << json;
  EXPECT_NE(
      json.find("\"relativeOfA\": {\"rin\": 6, \"xref\": \"@I6@\", "
                "\"name\": \"Hal TREE\", \"years\": \"\", \"sex\": \"M\"}"),
      std::string::npos)
      << json;
}

// A relationship of several lines says how many; siblings whose parents
// are not recorded name no person for them.
TEST(ExplainOutputTest, TellsTheLinesAndNoPersonForUnrecordedParents) {
  const family::FamilyModel model = Tree();
  RelationshipFinder finder(model);
  const std::string text = ExplainText(model, 36, 38, finder.Find(36, 38));
  EXPECT_NE(text.find("\n3. Second Cousin (by 2 lines) (2c)\n"),
            std::string::npos)
      << text;
  const std::string json = ExplainJson(model, 36, 38, finder.Find(36, 38));
  EXPECT_NE(json.find("\"half\": false, \"lines\": 2, \"ancestors\""),
            std::string::npos)
      << json;
  EXPECT_EQ(json.find("linesAtLeast"), std::string::npos);

  const family::FamilyModel siblings =
      Family({"M Al", "F Bea"}, {{0, 0, {1, 2}}});
  RelationshipFinder parentless(siblings);
  const Kinship kinship = parentless.Find(1, 2);
  EXPECT_EQ(ExplainText(siblings, 1, 2, kinship),
            "2. Bea TREE is the sister of 1. Al TREE.\n"
            "\n"
            "1. Sister (s)\n"
            "  Common family: parents not recorded\n"
            "    Down to Al TREE  Down to Bea TREE\n"
            "    1. Al TREE       2. Bea TREE\n");
  const std::string siblingsJson = ExplainJson(siblings, 1, 2, kinship);
  EXPECT_NE(siblingsJson.find("\"ancestors\": [], \"lineToA\": [{\"rin\": 1,"),
            std::string::npos)
      << siblingsJson;
  EXPECT_EQ(siblingsJson.find("\"rin\": 0"), std::string::npos);
}

// Sixteen founders, each the great-great-grandparent of A in one family and
// of B in another: sixteen half-relationships, of which ten are told in
// full and the rest counted.
TEST(ExplainOutputTest, TellsTenRelationshipsAndCountsTheRest) {
  std::vector<std::string> persons;
  std::vector<Fam> families;
  // A's ancestors are RINs 1 .. 15 (k's parents 2k and 2k + 1), B's 16 ..
  // 30 the same way, the founders 31 .. 46.
  for (int side = 0; side < 2; ++side) {
    for (int k = 1; k <= 15; ++k) persons.push_back(k % 2 ? "F Anc" : "M Anc");
  }
  persons[0] = persons[15] = "M Kin";
  for (int i = 1; i <= 16; ++i)
    persons.push_back(i % 2 ? "M Founder" : "F Founder");
  auto founder = [](int i) { return 30 + (i - 1) % 16 + 1; };
  for (int side = 0; side < 2; ++side) {
    const int base = 15 * side;
    for (int k = 1; k <= 7; ++k) {
      families.push_back({base + 2 * k, base + 2 * k + 1, {base + k}});
    }
    for (int j = 0; j < 8; ++j) {
      // A's founders marry 1-2, 3-4, ...; B's 3-2, 5-4, ..., 1-16.
      const int husband = founder(2 * j + 1 + 2 * side);
      const int wife = founder(2 * j + 2);
      families.push_back({husband, wife, {base + 8 + j}});
    }
  }
  const family::FamilyModel model = Family(persons, families);
  RelationshipFinder finder(model);
  const Kinship kinship = finder.Find(1, 16);
  ASSERT_EQ(kinship.blood.size(), 16u);
  EXPECT_EQ(kinship.blood.front().words, "Half Third Cousin");
  const std::string text = ExplainText(model, 1, 16, kinship);
  EXPECT_NE(text.find("Related in 16 ways, the closest first.\n"),
            std::string::npos);
  EXPECT_NE(text.find("\n10. Half Third Cousin (h3c)\n"), std::string::npos);
  EXPECT_EQ(text.find("\n11. "), std::string::npos);
  EXPECT_NE(text.find("\nand 6 more relationships.\n"), std::string::npos);
  const std::string json = ExplainJson(model, 1, 16, kinship);
  EXPECT_NE(json.find("\"more\": 6"), std::string::npos);
}

// One relationship as a fixture expects it: its words, the common ancestors
// (0 for none recorded) and how many pairs of lines make it.
struct Way {
  std::string words;
  int ancestor;
  int spouse;
  std::uint32_t lines;
};

struct Fixture {
  std::string what;
  std::vector<std::string> persons;
  std::vector<Fam> families;
  int a;
  int b;
  std::vector<Way> ways;  // every relationship, the closest first
};

// Small families that pin what a relationship is: lines from A and from B
// up to one family (or two of one partner) that share no person.
TEST(RelationshipTest, EveryRelationshipIsAPairOfLinesThatShareNoOne) {
  const Fixture fixtures[] = {
      {"half brothers whose father's parents were second cousins",
       {"M Al", "M Bo", "M Dad", "F Ma", "F Mo", "M Gramp", "F Gran", "M Pa",
        "F Pe", "M Qa", "F Qe", "M Top", "F Topa"},
       {{3, 4, {1}},
        {3, 5, {2}},
        {6, 7, {3}},
        {8, 0, {6}},
        {0, 9, {7}},
        {10, 0, {8}},
        {0, 11, {9}},
        {12, 13, {10, 11}}},
       1,
       2,
       {{"Half Brother", 3, 0, 1}}},
      {"a grand-niece descends from the couple, a half niece from him",
       {"M Al", "M Sib", "M Dad", "F Ma", "M Nep", "F Nia", "F Half", "F Wife"},
       {{3, 4, {1, 2}}, {3, 8, {7}}, {2, 0, {5}}, {5, 7, {6}}},
       1,
       6,
       {{"Half Niece", 3, 0, 1}, {"Grand Niece", 3, 4, 1}}},
      {"a man whose brother married their second cousin",
       {"M Man", "M Bro", "M Dad", "F Ma", "F Cous", "M Son", "M Cpa", "M Cgp",
        "M Gpa", "M Top", "F Topa"},
       {{3, 4, {1, 2}},
        {2, 5, {6}},
        {9, 0, {3}},
        {8, 0, {7}},
        {7, 0, {5}},
        {10, 11, {9, 8}}},
       1,
       6,
       {{"Nephew", 3, 4, 1}, {"Second Cousin Once Removed", 10, 11, 1}}},
      {"cousins through a couple and through him by another wife",
       {"M Him", "F Her", "F Other", "M Pa", "M Al", "M Unc", "F Aunt", "M Bo"},
       {{1, 2, {4, 6}}, {1, 3, {7}}, {4, 0, {5}}, {6, 7, {8}}},
       5,
       8,
       {{"First Cousin", 1, 2, 1}, {"Half First Cousin", 1, 0, 1}}},
      {"siblings whose parents are not recorded",
       {"M Al", "F Bea"},
       {{0, 0, {1, 2}}},
       1,
       2,
       {{"Sister", 0, 0, 1}}},
      {"a child of first cousins descends from their grandfather twice",
       {"M Gpa", "F Gma", "M Pp", "F Qp", "M Pa", "F Ma", "M Kid"},
       {{1, 2, {3, 4}}, {3, 0, {5}}, {0, 4, {6}}, {5, 6, {7}}},
       7,
       1,
       {{"Great GrandFather", 1, 0, 2}}},
      {"double first cousins: two brothers married two sisters",
       {"M Pa", "F Ma", "M Pb", "F Mb", "M Al", "M Bo", "F Ca", "F Cb", "M Da",
        "F Db"},
       {{1, 2, {5, 6}}, {3, 4, {7, 8}}, {5, 7, {9}}, {6, 8, {10}}},
       9,
       10,
       {{"First Cousin", 1, 2, 1}, {"First Cousin", 3, 4, 1}}},
  };
  for (const Fixture& fixture : fixtures) {
    SCOPED_TRACE(fixture.what);
    const family::FamilyModel model = Family(fixture.persons, fixture.families);
    RelationshipFinder finder(model);
    const std::vector<BloodRelationship> found =
        finder.Blood(fixture.a, fixture.b);
    ASSERT_EQ(found.size(), fixture.ways.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
      SCOPED_TRACE(i);
      const Way& way = fixture.ways[i];
      EXPECT_EQ(found[i].words, way.words);
      EXPECT_EQ(found[i].ancestor, way.ancestor);
      EXPECT_EQ(found[i].ancestorSpouse, way.spouse);
      EXPECT_EQ(found[i].lines, way.lines);
      EXPECT_EQ(found[i].lineToA.front(), found[i].ancestor);
      EXPECT_EQ(found[i].lineToA.back(), fixture.a);
      EXPECT_EQ(found[i].lineToB.back(), fixture.b);
      EXPECT_EQ(found[i].lineToA.size(),
                static_cast<std::size_t>(found[i].up) + 1);
      EXPECT_EQ(found[i].lineToB.size(),
                static_cast<std::size_t>(found[i].down) + 1);
    }
  }
}

// The closest relationships found on their own are the first of them all,
// with the same lines counted.
TEST(RelationshipTest, TheClosestAloneAreTheFirstOfAll) {
  const family::FamilyModel model = Tree();
  RelationshipFinder finder(model);
  const std::int32_t count = model.individualCount();
  for (std::int32_t a = 1; a <= count; ++a) {
    for (std::int32_t b = 1; b <= count; ++b) {
      SCOPED_TRACE(std::to_string(a) + " -> " + std::to_string(b));
      std::vector<BloodRelationship> all = finder.Blood(a, b);
      const std::vector<BloodRelationship> closest = finder.Closest(a, b);
      if (!all.empty()) {
        const int up = all.front().up, down = all.front().down;
        std::erase_if(all, [&](const BloodRelationship& r) {
          return r.up != up || r.down != down;
        });
      }
      ASSERT_EQ(closest.size(), all.size());
      for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(closest[i].words, all[i].words);
        EXPECT_EQ(closest[i].code, all[i].code);
        EXPECT_EQ(closest[i].ancestor, all[i].ancestor);
        EXPECT_EQ(closest[i].ancestorSpouse, all[i].ancestorSpouse);
        EXPECT_EQ(closest[i].lines, all[i].lines);
        EXPECT_EQ(closest[i].lineToA.size(), all[i].lineToA.size());
      }
    }
  }
}

// A man who is his own grandfather in damaged links: every search ends.
TEST(RelationshipTest, LoopsInDamagedLinksEnd) {
  const family::FamilyModel model =
      Family({"M Al", "M Bo", "F Cy"}, {{1, 0, {2, 3}}, {2, 0, {1}}});
  RelationshipFinder finder(model);
  const std::vector<BloodRelationship> found = finder.Blood(2, 3);
  EXPECT_TRUE(std::any_of(found.begin(), found.end(),
                          [](const auto& r) { return r.words == "Sister"; }));
  EXPECT_FALSE(finder.Find(1, 3).blood.empty());
  EXPECT_FALSE(finder.Find(3, 1).blood.empty());
}

// Pedigree collapse at its worst: for 300 generations every couple's two
// children marry the two children of another couple, so a person has some
// 2^300 paths up to the founders but only a few hundred ancestors. Two
// cousins of the last generation are related through both couples of every
// generation above, by ever more lines; the count stops past 1,000 and the
// search costs pairs of people, not paths.
TEST(RelationshipTest, DeepPedigreeCollapseCostsPeopleNotPaths) {
  constexpr int kGenerations = 300;
  std::vector<std::string> persons;
  std::vector<Fam> families;
  // Generation g holds persons 4g+1 .. 4g+4: two men and two women; the
  // couples are (1, 3) and (2, 4), and their children the next four.
  for (int g = 0; g <= kGenerations; ++g) {
    for (const char* person : {"M Man", "M Man", "F Woman", "F Woman"}) {
      persons.push_back(person);
    }
  }
  for (int g = 0; g < kGenerations; ++g) {
    const int base = 4 * g;
    const int next = base + 4;
    families.push_back({base + 1, base + 3, {next + 1, next + 4}});
    families.push_back({base + 2, base + 4, {next + 2, next + 3}});
  }
  const family::FamilyModel model = Family(persons, families);
  RelationshipFinder finder(model);
  const int last = 4 * kGenerations;
  const auto start = std::chrono::steady_clock::now();
  const std::vector<BloodRelationship> found = finder.Blood(last + 1, last + 2);
  const auto spent = std::chrono::steady_clock::now() - start;
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(found.front().words, "First Cousin");
  // The two couples of each generation above the last.
  ASSERT_EQ(found.size(), 2u * (kGenerations - 1));
  EXPECT_EQ(found[0].lines, 1u);
  EXPECT_EQ(found[1].words, "First Cousin");
  EXPECT_EQ(found[2].words, "Second Cousin");
  EXPECT_EQ(found.back().lines, kLinesCounted + 1);
  EXPECT_LT(spent, std::chrono::seconds(1));
  Kinship kinship;
  kinship.blood = {found.back()};
  EXPECT_NE(ExplainText(model, last + 1, last + 2, kinship)
                .find(" (by more than 1,000 lines) ("),
            std::string::npos);
  EXPECT_NE(ExplainJson(model, last + 1, last + 2, kinship)
                .find("\"lines\": 1001, \"linesAtLeast\": true"),
            std::string::npos);
  // Past the bound of its search, Find tells the closest alone, and says so.
  EXPECT_TRUE(finder.Find(last + 1, last + 2).everyCounted);
  finder.BoundStates(100);
  const Kinship closest = finder.Find(last + 1, last + 2);
  EXPECT_FALSE(closest.everyCounted);
  ASSERT_EQ(closest.blood.size(), 2u);
  EXPECT_EQ(closest.blood[1].words, "First Cousin");
  EXPECT_NE(ExplainText(model, last + 1, last + 2, closest)
                .find("\nRelated in more ways than could be counted; the "
                      "closest are shown.\n"),
            std::string::npos);
  EXPECT_NE(ExplainJson(model, last + 1, last + 2, closest)
                .find("\"more\": 0, \"everyCounted\": false"),
            std::string::npos);
  // No depth limit: the founders are found as the ancestors they are.
  EXPECT_EQ(finder.Blood(last + 1, 1).front().up, kGenerations);
}

std::string ReportOf(const family::FamilyModel& model, std::int32_t rin,
                     HalfRelatives half = HalfRelatives::kLeftOut) {
  return testing_support::ReportsOfModel(model, std::to_string(rin), half).text;
}

// The half sections of a report: after the full sections of their
// generation, titled "Half " and the full title, with codes that begin
// with h.
TEST(HalfRelativesTest, ComeInSectionsOfTheirOwn) {
  const family::FamilyModel model = Tree();
  const std::string plain = ReportOf(model, 9);
  const std::string half = ReportOf(model, 9, HalfRelatives::kListed);
  EXPECT_EQ(plain.find("Half"), std::string::npos);
  const std::string expected =
      "There are 1 First Cousins Twice Removed\n"
      "\n"
      "                             Half Aunts and Uncles\n"
      "\n"
      "     6.  Hal TREE\n"
      "\n"
      "There are 1 Half Aunts and Uncles\n"
      "\n"
      "                               Half First Cousins\n"
      "\n"
      "    13.  Hanna TREE\n"
      "\n"
      "There are 1 Half First Cousins\n";
  EXPECT_NE(half.find(expected), std::string::npos) << half;
  EXPECT_NE(half.find("TREE, Hal - hu\n"), std::string::npos);
  EXPECT_NE(half.find("TREE, Hanna - h1c\n"), std::string::npos);
  // Zoe, Hanna's half sister through her mother, is no kin of Dan's.
  EXPECT_EQ(half.find("Zoe"), std::string::npos);
}

}  // namespace
}  // namespace report
