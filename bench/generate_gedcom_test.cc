/*
 * Generates one tree of kPersons persons, reads its text back through the GEDCOM importer and
 * checks both sides: the raw text for its size, hash and line forms, the imported tree for links,
 * generations, kinship, dates and names. SetUpTestSuite fills the text, counts and tree that the
 * fixture's tests share, and those tests only read them. Persons and families are numbered from 1,
 * with 0 for none, so code that follows a link tests for 0 before it looks the record up. The test
 * of other sizes stands outside the fixture and makes its own trees.
 */
#include "bench/generate_gedcom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "gedcom/importer.h"

namespace bench {
namespace {

// The hash and byte count in BytesAreFixed hold only for this number with the default seed, and
// the generation limits are set for a tree of this size.
constexpr int kPersons = 5000;

// One small tree, generated and read back once for all the tests.
class GenerateGedcomTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    text_ = new std::string(GenerateGedcom({kPersons}, &counts_));
    auto imported = gedcom::ImportGedcom(*text_);
    // A failed assertion returns from this function, so the result is moved from only when it
    // holds a tree.
    ASSERT_TRUE(imported.ok()) << imported.status().message();
    imported_ = new gedcom::ImportedTree(std::move(*imported));
  }
  static void TearDownTestSuite() {
    // Deleting a null pointer does nothing, so this also holds when the import failed and
    // imported_ was never set.
    delete text_;
    delete imported_;
  }

  static const gedcom::FamilyTree& Tree() { return imported_->tree; }
  // RIN 1 is at index 0. A rin of 0 would wrap to a huge index, which operator[] does not check.
  static const gedcom::Person& PersonAt(int rin) {
    return Tree().persons[static_cast<std::size_t>(rin - 1)];
  }
  static const gedcom::Family& FamilyAt(int number) {
    return Tree().families[static_cast<std::size_t>(number - 1)];
  }

  static std::string* text_;
  static GedcomCounts counts_;
  static gedcom::ImportedTree* imported_;
};

std::string* GenerateGedcomTest::text_ = nullptr;
GedcomCounts GenerateGedcomTest::counts_;
gedcom::ImportedTree* GenerateGedcomTest::imported_ = nullptr;

TEST_F(GenerateGedcomTest, SameBytesEveryTimeWhetherWholeOrStreamed) {
  EXPECT_EQ(GenerateGedcom({kPersons}), *text_);
  std::string streamed;
  int pieces = 0;
  GedcomCounts counts = WriteGedcom({kPersons}, [&](std::string_view piece) {
    streamed += piece;
    ++pieces;
    return true;
  });
  EXPECT_EQ(streamed, *text_);
  // More than one call shows that the text really came in pieces; a single call would make the
  // comparison above prove nothing about streaming.
  EXPECT_GT(pieces, 1);
  EXPECT_EQ(counts.bytes, text_->size());
  EXPECT_EQ(counts_.bytes, text_->size());
  EXPECT_NE(GenerateGedcom({kPersons, 7}), *text_) << "the seed is used";
}

// The same bytes with any compiler and library: a draw from the generator's
// sequence in an argument list, whose order of evaluation differs between
// compilers, would change this. When the generator is changed on purpose, the
// figures of the full file in the README change with this number.
TEST_F(GenerateGedcomTest, BytesAreFixed) {
  std::uint64_t hash = 0xCBF29CE484222325ULL;  // FNV-1a
  for (char byte : *text_) {
    // Where plain char is signed, a UTF-8 byte such as 0xC3 would widen to 0xFFFFFFFFFFFFFFC3 and
    // change the hash, so it goes through unsigned char first. The product wraps modulo 2^64, as
    // FNV-1a needs.
    hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001B3ULL;
  }
  EXPECT_EQ(hash, 0x9EBE1C3F2261ACBDULL);
  EXPECT_EQ(text_->size(), 831549u);
}

TEST(GenerateGedcomSizeTest, AnySizeGivesExactlyThatManyPersons) {
  // Small trees run out of lines and unmarried persons; they still come
  // out whole.
  for (int persons : {1, 2, 3, 10, 61, 700}) {
    GedcomCounts counts;
    std::string text = GenerateGedcom({persons}, &counts);
    auto imported = gedcom::ImportGedcom(text);
    ASSERT_TRUE(imported.ok()) << persons;
    EXPECT_TRUE(imported->warnings.empty()) << persons;
    EXPECT_EQ(static_cast<int>(imported->tree.persons.size()), persons);
    EXPECT_EQ(counts.persons, persons);
    EXPECT_EQ(static_cast<int>(imported->tree.families.size()),
              counts.families);
  }
}

TEST_F(GenerateGedcomTest, StopsWhenTheSinkFails) {
  int calls = 0;
  GedcomCounts counts = WriteGedcom({kPersons}, [&](std::string_view piece) {
    ++calls;
    // Accepts the first piece and refuses the second. Exactly two calls then show that the sink is
    // not called again after it returns false.
    return calls == 1 && !piece.empty();
  });
  EXPECT_EQ(calls, 2);
  EXPECT_GT(counts.bytes, 0u);
  EXPECT_LT(counts.bytes, text_->size());
}

TEST_F(GenerateGedcomTest, IsUtf8Gedcom551TheImporterReadsWithoutWarnings) {
  EXPECT_EQ(text_->rfind("0 HEAD\n", 0), 0u);
  // The leading line feed ties each pattern to the start of a line, and the patterns of two lines
  // also require the second to follow directly.
  for (const char* line : {"\n1 CHAR UTF-8\n", "\n1 GEDC\n2 VERS 5.5.1\n",
                           "\n0 @I1@ INDI\n1 NAME ", "\n0 @F1@ FAM\n"}) {
    EXPECT_NE(text_->find(line), std::string::npos) << line;
  }
  EXPECT_TRUE(text_->ends_with("\n0 TRLR\n"));
  for (const gedcom::Warning& warning : imported_->warnings) {
    ADD_FAILURE() << gedcom::ShownWarning(warning);
  }
  EXPECT_EQ(static_cast<int>(Tree().persons.size()), kPersons);
  EXPECT_EQ(counts_.persons, kPersons);
  EXPECT_EQ(static_cast<int>(Tree().families.size()), counts_.families);
  // About 170 bytes a person, as the full-size file has.
  EXPECT_GT(text_->size(), std::size_t{140} * kPersons);
  // The limits are 700,000 and 1,000,000 bytes; the 831,549 bytes of the fixed text come to about
  // 166 a person.
  EXPECT_LT(text_->size(), std::size_t{200} * kPersons);
}

TEST_F(GenerateGedcomTest, EveryLinkIsMatchedTheOtherWay) {
  // The importer warns of a pointer to no record; here each link must also
  // be told from both ends, and each child belong to one family only.
  std::vector<int> listedAsChild(Tree().persons.size() + 1, 0);
  for (int number = 1; number <= static_cast<int>(Tree().families.size());
       ++number) {
    const gedcom::Family& family = FamilyAt(number);
    EXPECT_TRUE(family.husband != 0 || family.wife != 0) << number;
    for (int spouse : {family.husband, family.wife}) {
      if (spouse == 0) continue;
      const auto& marriages = PersonAt(spouse).spouseFamilies;
      // Exactly one, so both a missing link back and a family listed twice for the spouse fail.
      EXPECT_EQ(std::count(marriages.begin(), marriages.end(), number), 1)
          << "family " << number << " spouse " << spouse;
    }
    for (int child : family.children) {
      // A child listed in two families, or twice in one, reaches 2 here and fails the comparison
      // with 0 or 1 below.
      ++listedAsChild[static_cast<std::size_t>(child)];
      EXPECT_EQ(PersonAt(child).parentsFamily, number) << child;
    }
  }
  for (int rin = 1; rin <= kPersons; ++rin) {
    const gedcom::Person& person = PersonAt(rin);
    EXPECT_EQ(listedAsChild[static_cast<std::size_t>(rin)],
              person.parentsFamily != 0 ? 1 : 0)
        << rin;
    for (int marriage : person.spouseFamilies) {
      const gedcom::Family& family = FamilyAt(marriage);
      EXPECT_EQ(person.sex == 'M' ? family.husband : family.wife, rin)
          << "person " << rin << " family " << marriage;
    }
  }
}

TEST_F(GenerateGedcomTest, GenerationsChildrenAndParentsSpreadAsPlanned) {
  // A person's generation: 1 with no parents, else one past the later
  // parent's.
  std::vector<int> generation(Tree().persons.size() + 1, 0);
  // Works up through the parents and keeps each result, 0 meaning not yet known. With a father of
  // generation 3 and a mother without parents, the child gets max(3, 1) + 1 = 4. The reference
  // stays valid through the recursion because the vector is never resized.
  std::function<int(int)> generationOf = [&](int rin) {
    int& known = generation[static_cast<std::size_t>(rin)];
    if (known == 0) {
      known = 1;
      if (int parents = PersonAt(rin).parentsFamily; parents != 0) {
        for (int parent : {FamilyAt(parents).husband, FamilyAt(parents).wife}) {
          if (parent != 0) known = std::max(known, generationOf(parent) + 1);
        }
      }
    }
    return known;
  };
  int deepest = 0;
  for (int rin = 1; rin <= kPersons; ++rin) {
    deepest = std::max(deepest, generationOf(rin));
  }
  EXPECT_EQ(deepest, counts_.generations);
  EXPECT_GE(deepest, 26);
  EXPECT_LE(deepest, 34);

  std::array<int, 9> families{};  // by number of children
  int withOneParent = 0;
  for (const gedcom::Family& family : Tree().families) {
    // Must stop the test here, since the array below has slots for 0 to 8 children only.
    ASSERT_LE(family.children.size(), 8u);
    ++families[family.children.size()];
    if (family.husband == 0 || family.wife == 0) {
      withOneParent += static_cast<int>(family.children.size());
    }
  }
  int total = static_cast<int>(Tree().families.size());
  int oneToFour = families[1] + families[2] + families[3] + families[4];
  EXPECT_GT(families[0], 0);
  // Shares are compared by cross-multiplying, which avoids the rounding of integer division: 3
  // families of 5 give 300 against 300, which is not above 60 percent.
  EXPECT_GT(oneToFour * 100, total * 60) << "most have one to four";
  EXPECT_GT(families[7] + families[8], 0);
  EXPECT_LT((families[7] + families[8]) * 100, total * 10) << "few 7 or 8";
  EXPECT_GT(withOneParent * 100, kPersons * 1) << "a few percent";
  // With 5,000 persons, the children of families with one known parent must number from 51 to 399.
  EXPECT_LT(withOneParent * 100, kPersons * 8);
}

TEST_F(GenerateGedcomTest, SomeCouplesAreCousinsNoneAreSiblings) {
  // The parents of a person, or its grandparents as the families they are
  // the couple of.
  auto parents = [&](int rin) {
    std::set<int> found;
    if (int family = PersonAt(rin).parentsFamily; family != 0) {
      for (int parent : {FamilyAt(family).husband, FamilyAt(family).wife}) {
        if (parent != 0) found.insert(parent);
      }
    }
    return found;
  };
  // Gives family numbers, not persons, so two people match only when a parent of each was born to
  // the same family; children of half-siblings do not count.
  auto grandparents = [&](int rin) {
    std::set<int> found;
    for (int parent : parents(rin)) {
      if (PersonAt(parent).parentsFamily != 0) {
        found.insert(PersonAt(parent).parentsFamily);
      }
    }
    return found;
  };
  auto shared = [](const std::set<int>& one, const std::set<int>& other) {
    return std::any_of(one.begin(), one.end(),
                       [&](int item) { return other.count(item) > 0; });
  };
  int cousins = 0;
  for (const gedcom::Family& family : Tree().families) {
    if (family.husband == 0 || family.wife == 0) continue;
    // One common parent is enough to fail, so half-siblings are ruled out too. A spouse without
    // parents has an empty set, which shares nothing.
    EXPECT_FALSE(shared(parents(family.husband), parents(family.wife)))
        << family.husband << " and " << family.wife;
    cousins += shared(grandparents(family.husband), grandparents(family.wife));
  }
  EXPECT_GT(cousins, 0);
}

TEST_F(GenerateGedcomTest, DatesFollowTheGenerations) {
  // Year 0 stands for a missing date, and the checks below skip it.
  auto year = [](const paf::EncodedDate& date) {
    return date.empty() ? 0 : date.year();
  };
  int checked = 0;
  for (const gedcom::Family& family : Tree().families) {
    for (int child : family.children) {
      int born = year(PersonAt(child).birthDate);
      if (born == 0) continue;
      for (int parent : {family.husband, family.wife}) {
        if (parent == 0) continue;
        int parentBorn = year(PersonAt(parent).birthDate);
        int parentDied = year(PersonAt(parent).deathDate);
        if (parentBorn != 0) {
          EXPECT_GE(born - parentBorn, 15) << child << " of " << parent;
          EXPECT_LE(born - parentBorn, 65) << child << " of " << parent;
          ++checked;
        }
        if (parentDied != 0) {
          // Only years are compared, so a parent may die in the year of the birth, but a father
          // who died the year before fails.
          EXPECT_GE(parentDied, born) << child;
        }
      }
    }
  }
  // Guards against passing because dates are missing: more than 2,500 pairs of parent and child
  // must have had both birth years.
  EXPECT_GT(checked, kPersons / 2);
  for (const gedcom::Person& person : Tree().persons) {
    for (const paf::EncodedDate* date :
         {&person.birthDate, &person.christeningDate, &person.deathDate,
          &person.burialDate}) {
      if (!date->empty()) {
        EXPECT_LE(date->year(), 2025);
      }
    }
    if (!person.birthDate.empty() && !person.deathDate.empty()) {
      EXPECT_GE(person.deathDate.year(), person.birthDate.year());
    }
  }
}

TEST_F(GenerateGedcomTest, NamesAndPlacesAreVaried) {
  std::set<std::string> surnames;
  std::set<std::string> places;
  bool longSurname = false;
  for (const gedcom::Person& person : Tree().persons) {
    surnames.insert(person.surname);
    // size() counts bytes, not letters.
    longSurname = longSurname || person.surname.size() > 17;
    if (!person.birthPlace[0].empty()) {
      places.insert(person.birthPlace[0]);
      EXPECT_FALSE(person.birthPlace[3].empty()) << "four levels";
    }
  }
  EXPECT_GT(surnames.size(), 300u);
  EXPECT_TRUE(longSurname);
  EXPECT_GT(places.size(), 200u);
  for (const char* letter : {"ü", "é", "ø"}) {
    EXPECT_NE(text_->find(letter), std::string::npos) << letter;
  }
}

}  // namespace
}  // namespace bench
