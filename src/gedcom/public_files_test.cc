// Imports the public GEDCOM files of tests/data and checks the databases
// they give: counts, a few well-known persons, and the invariants
// every imported database must hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>

#include "family/family_model.h"
#include "family/paf_source.h"
#include "gedcom/importer.h"
#include "paf/date.h"
#include "paf/names.h"
#include "tests/support/fakes.h"
#include "tests/support/repository_files.h"

namespace gedcom {
namespace {

std::string TestDataFolder() {
  return testing_support::RepositoryPath("tests/data/");
}

struct KnownPerson {
  int rin;
  const char* indexName;
  const char* birthYear;
  const char* deathYear;
  const char* fatherIndexName;  // "" when there is none
};

struct PublicFile {
  const char* name;
  int individuals;
  int marriages;
  std::vector<KnownPerson> persons;
  bool fullTexts = false;  // some names fill all 17 bytes
  // The folder that holds the file.
  std::string folder = TestDataFolder() + "gedcom/";
};

class PublicFilesTest : public ::testing::TestWithParam<PublicFile> {
 protected:
  // Imports the file into C:\DB\ of the memory file system.
  std::optional<family::FamilyModel> Import(const PublicFile& file) {
    std::ifstream in(file.folder + file.name, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream bytes;
    bytes << in.rdbuf();
    files.AddFile("C:\\IN\\FILE.GED", bytes.str());
    files.AddDirectory("C:\\DB");
    std::vector<Warning> warnings;
    platform::Status status =
        ImportGedcomFile(files, "C:\\IN\\FILE.GED", "C:\\DB", &warnings);
    EXPECT_TRUE(status.ok()) << status.message();
    auto model = family::LoadPafDatabase(files, "C:\\DB\\");
    EXPECT_TRUE(model.ok()) << model.status().message();
    if (!model.ok()) return std::nullopt;
    return std::move(*model);
  }
  testing_support::MemoryFileSystem files;
};

// The well-known persons are where the file puts them, with their names,
// years and fathers.
void ExpectKnownPersons(const family::FamilyModel& database,
                        const std::vector<KnownPerson>& persons) {
  auto indexName = [&database](const family::Person& person) {
    return paf::FormatIndexName(family::NameTextsOf(database, person));
  };
  for (const KnownPerson& expected : persons) {
    const family::Person& record = database.person(expected.rin);
    EXPECT_EQ(indexName(record), expected.indexName);
    EXPECT_EQ(paf::DateYearText(record.birthDate), expected.birthYear)
        << expected.indexName;
    EXPECT_EQ(paf::DateYearText(record.deathDate), expected.deathYear)
        << expected.indexName;
    std::string father;
    if (record.parentsMarriage != 0) {
      const family::Marriage& parents =
          database.marriage(record.parentsMarriage);
      if (parents.husbandRin != 0) {
        father = indexName(database.person(parents.husbandRin));
      }
    }
    EXPECT_EQ(father, expected.fatherIndexName) << expected.indexName;
  }
}

// Every child is on the children's chain of its parents' marriage, and
// every marriage of a person is on that person's chain, on its side.
void ExpectWholeChains(const family::FamilyModel& database) {
  std::vector<int> chainOf(
      static_cast<std::size_t>(database.individualCount() + 1), 0);
  for (int number = 1; number <= database.marriageCount(); ++number) {
    const family::Marriage& marriage = database.marriage(number);
    int steps = 0;
    for (int child = marriage.firstChildRin; child != 0; ++steps) {
      ASSERT_LE(steps, database.individualCount())
          << "marriage " << number << " loops";
      ASSERT_EQ(chainOf[static_cast<std::size_t>(child)], 0) << "RIN " << child;
      chainOf[static_cast<std::size_t>(child)] = number;
      child = database.person(child).nextSiblingRin;
    }
  }
  for (int rin = 1; rin <= database.individualCount(); ++rin) {
    const family::Person& record = database.person(rin);
    EXPECT_EQ(chainOf[static_cast<std::size_t>(rin)], record.parentsMarriage)
        << "RIN " << rin;
    int steps = 0;
    for (int number = record.firstMarriage; number != 0; ++steps) {
      ASSERT_LE(steps, database.marriageCount());
      const family::Marriage& marriage = database.marriage(number);
      ASSERT_TRUE(marriage.husbandRin == rin || marriage.wifeRin == rin)
          << "RIN " << rin;
      number = marriage.husbandRin == rin ? marriage.husbandNextMarriage
                                          : marriage.wifeNextMarriage;
    }
  }
}

// The name tree's order holds over the whole file: an in-order walk gives
// the upper-case forms in ascending byte order. Its depth stays within the
// balanced depth plus the longest run of neighbouring full texts, which
// are kept where nothing follows them in their subtree.
// The tree's links are in NAME2.DAT's records themselves.
void ExpectNameTreeInOrder(const family::FamilyModel& database,
                           const std::string& nameFile) {
  std::vector<std::string> inOrder;
  std::vector<bool> inOrderFull;
  std::vector<std::tuple<int, bool, int>> stack{{1, false, 1}};
  int depth = 0;
  while (!stack.empty()) {
    auto [number, visited, level] = stack.back();
    stack.pop_back();
    if (number == 0) continue;
    depth = std::max(depth, level);
    ASSERT_LT(static_cast<std::size_t>(number) * paf::kNameRecordSize,
              nameFile.size());
    const paf::NameRecord name =
        paf::DecodeNameRecord(std::string_view(nameFile).substr(
            static_cast<std::size_t>(number) * paf::kNameRecordSize,
            paf::kNameRecordSize));
    if (visited) {
      inOrder.push_back(paf::UpperCase(database.NameText(number)));
      inOrderFull.push_back(inOrder.back().size() == paf::kNameTextSize);
      continue;
    }
    stack.push_back({name.afterName, false, level + 1});
    stack.push_back({number, true, level});
    stack.push_back({name.beforeName, false, level + 1});
    ASSERT_LT(stack.size(), 200u);
  }
  int longestRun = 0;
  for (std::size_t i = 0, run = 0; i < inOrderFull.size(); ++i) {
    run = inOrderFull[i] ? run + 1 : 0;
    longestRun = std::max(longestRun, static_cast<int>(run));
  }
  EXPECT_LE(depth, static_cast<int>(std::ceil(std::log2(inOrder.size()))) +
                       longestRun);
  EXPECT_EQ(inOrder.size() + 1, nameFile.size() / paf::kNameRecordSize);
  for (std::size_t i = 1; i < inOrder.size(); ++i) {
    ASSERT_LE(std::string_view(inOrder[i - 1]).compare(inOrder[i]), 0)
        << inOrder[i - 1] << " before " << inOrder[i];
  }
}

TEST_P(PublicFilesTest, ImportsCountsPersonsAndLinks) {
  const PublicFile& file = GetParam();
  // The public files are part of the repository, or named by the build; a
  // missing one is a broken checkout, not a reason to pass.
  ASSERT_TRUE(std::ifstream(file.folder + file.name))
      << file.folder << file.name << " is not there";
  std::optional<family::FamilyModel> database = Import(file);
  ASSERT_TRUE(database.has_value());
  EXPECT_EQ(database->individualCount(), file.individuals);
  EXPECT_EQ(database->marriageCount(), file.marriages);
  ASSERT_NO_FATAL_FAILURE(ExpectKnownPersons(*database, file.persons));
  ASSERT_NO_FATAL_FAILURE(ExpectWholeChains(*database));
  ExpectNameTreeInOrder(*database, files.Contents("C:\\DB\\NAME2.DAT"));
}

// A reader that looks for a text's NUL over the whole 21-byte record (not
// just its 17 text bytes) must read every name as the importer meant it.
std::string StrictText(std::string_view record) {
  std::string_view text = record.substr(2);
  text = text.substr(0, text.find('\0'));
  if (text.size() > paf::kNameTextSize) return "";  // no NUL at all
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

TEST_P(PublicFilesTest, EveryNameReadsBackWholeUnderTheStrictRule) {
  const PublicFile& file = GetParam();
  std::optional<family::FamilyModel> database = Import(file);
  ASSERT_TRUE(database.has_value());
  std::ifstream in(file.folder + file.name, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  auto imported = ImportGedcom(bytes.str());
  ASSERT_TRUE(imported.ok());
  const std::string names = files.Contents("C:\\DB\\NAME2.DAT");
  auto strict = [&names](int number) {
    return StrictText(std::string_view(names).substr(
        static_cast<std::size_t>(number) * paf::kNameRecordSize,
        paf::kNameRecordSize));
  };
  int full = 0;
  for (int rin = 1; rin <= database->individualCount(); ++rin) {
    const Person& person =
        imported->tree.persons[static_cast<std::size_t>(rin - 1)];
    const family::Person& record = database->person(rin);
    const std::pair<std::int32_t, const std::string*> fields[] = {
        {record.surnameName, &person.surname},
        {record.given1Name, &person.given1},
        {record.given2Name, &person.given2},
        {record.given3Name, &person.given3},
        {record.titleName, &person.title}};
    for (const auto& [number, text] : fields) {
      const std::string cut = StoredText(*text);
      full += cut.size() == paf::kNameTextSize;
      EXPECT_EQ(strict(number), cut) << "RIN " << rin;
    }
  }
  EXPECT_EQ(full > 0, file.fullTexts) << full << " full name texts";
}

// The test files published with GEDCOM 7: each reads without failing; a
// @VOID@ pointer is an absent link, not a dangling one.
TEST(Gedcom7FilesTest, ReadAndMapEveryFile) {
  const std::string folder = TestDataFolder() + "gedcom7/";
  for (const char* name :
       {"escapes.ged", "extensions.ged", "maximal70-tree1.ged", "maximal70.ged",
        "minimal70.ged", "remarriage1.ged", "remarriage2.ged",
        "same-sex-marriage.ged", "voidptr.ged", "xref.ged"}) {
    std::ifstream in(folder + name, std::ios::binary);
    ASSERT_TRUE(in) << folder << name << " is not there";
    std::stringstream bytes;
    bytes << in.rdbuf();
    auto imported = ImportGedcom(bytes.str());
    ASSERT_TRUE(imported.ok()) << name;
    if (std::string_view(name) == "voidptr.ged") {
      EXPECT_TRUE(imported->warnings.empty())
          << ShownWarning(imported->warnings[0]);
      ASSERT_EQ(imported->tree.persons.size(), 2u);
      EXPECT_EQ(imported->tree.persons[0].parentsFamily, 0);
      EXPECT_EQ(imported->tree.persons[0].spouseFamilies, std::vector<int>{1});
      ASSERT_EQ(imported->tree.families.size(), 1u);
      EXPECT_EQ(imported->tree.families[0].wife, 2);
      EXPECT_TRUE(imported->tree.families[0].children.empty());
    }
    if (std::string_view(name) == "maximal70.ged") {
      EXPECT_FALSE(imported->tree.persons.empty());
    }
  }
}

std::string TestNameOf(const ::testing::TestParamInfo<PublicFile>& info) {
  std::string name = info.param.name;
  return name.substr(0, name.find('.'));
}

INSTANTIATE_TEST_SUITE_P(
    Files, PublicFilesTest,
    ::testing::Values(
        PublicFile{
            "pres2020.ged",
            2322,
            1115,
            {{2, "CLINTON, William Jefferson", "1946", "",
              "BLYTHE, William Jefferson II"},
             {3, "RODHAM, Hillary", "1947", "", "RODHAM, Hugh Ellsworth"}},
            true},
        PublicFile{
            "washington.ged",
            529,
            114,
            {{1, "WASHINGTON, George [FIRST U.S. PRESI", "1732", "1799",
              "WASHINGTON, Augustine [CAPTAIN]/"},
             // Born "1708/9": a dual year is its later year.
             {3, "BALL, Mary", "1709", "1789", "BALL, Joseph [CAPTAIN]/"}},
            true},
        PublicFile{"bach.ged",
                   33,
                   14,
                   {{2, "BACH, Johannes Hans", "1550", "1626", "BACH, Veit"}}},
        PublicFile{"allged.ged",
                   8,
                   4,
                   {{1, "SURNAME, given name jr.", "1997", "1997", "FATHER,"}}},
        PublicFile{"TGC55C.ged",
                   15,
                   7,
                   {{12, "LE TORTURE, Joseph Tag Jr., Prof.", "1965", "2001",
                     "TORTURE, William Joseph"},
                    {11, "TORTURE, Chris Locked", "1999", "",
                     "LE TORTURE, Joseph Tag Jr., Prof."}},
                   false},
        PublicFile{"TGC551.ged",
                   15,
                   7,
                   {{12, "LE TORTURE, Joseph Tag Jr., Prof.", "1965", "2001",
                     "TORTURE, William Joseph"}},
                   false}),
    TestNameOf);

}  // namespace
}  // namespace gedcom
