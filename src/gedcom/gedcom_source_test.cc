#include "gedcom/gedcom_source.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "family/paf_source.h"
#include "gedcom/charset.h"
#include "gedcom/family_tree.h"
#include "gedcom/importer.h"
#include "tests/support/fakes.h"

namespace gedcom {
namespace {

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Read directly or through the database the importer writes, a file gives
// the same persons with the same links; only the texts differ as the
// import changes them (cut to 17 bytes, code page 437).
TEST(GedcomSourceTest, SamePersonsAndLinksAsTheImportedDatabase) {
  const char* source = std::getenv("ORVANT_SOURCE_DIR");
  const std::string root = std::string(source ? source : ".");
  for (const std::string& path :
       {root + "/../shared/data/gedcom/pres2020.ged",
        root + "/../shared/data/gedcom/washington.ged",
        root + "/../shared/data/gedcom/TGC55C.ged",
        root + "/../shared/data/gedcom/allged.ged",
        root + "/data/sample/sample.ged"}) {
    SCOPED_TRACE(path);
    const std::string bytes = Contents(path);
    ASSERT_FALSE(bytes.empty());
    auto direct = LoadGedcomModel(bytes);
    ASSERT_TRUE(direct.ok());
    const family::FamilyModel& model = direct->model;
    EXPECT_EQ(model.kind(), family::SourceKind::kGedcom);

    testing_support::MemoryFileSystem files;
    files.AddFile("C:\\IN.GED", bytes);
    files.AddDirectory("C:\\DB");
    std::vector<std::string> warnings;
    ASSERT_TRUE(
        ImportGedcomFile(files, "C:\\IN.GED", "C:\\DB", &warnings).ok());
    auto imported = family::LoadPafDatabase(files, "C:\\DB\\");
    ASSERT_TRUE(imported.ok());
    EXPECT_EQ(warnings, direct->warnings);

    ASSERT_EQ(model.individualCount(), imported->individualCount());
    ASSERT_EQ(model.marriageCount(), imported->marriageCount());
    auto same = [&](std::int32_t direct, std::int32_t stored) {
      return StoredText(ToCp437(model.NameText(direct), Charset::kUtf8)) ==
             imported->NameText(stored);
    };
    for (std::int32_t rin = 1; rin <= model.individualCount(); ++rin) {
      const family::Person& a = model.person(rin);
      const family::Person& b = imported->person(rin);
      ASSERT_EQ(a.nextSiblingRin, b.nextSiblingRin) << "RIN " << rin;
      ASSERT_EQ(a.firstMarriage, b.firstMarriage) << "RIN " << rin;
      ASSERT_EQ(a.parentsMarriage, b.parentsMarriage) << "RIN " << rin;
      EXPECT_EQ(a.sex, b.sex);
      EXPECT_EQ(a.birthDate, b.birthDate);
      EXPECT_EQ(a.burialDate, b.burialDate);
      EXPECT_TRUE(same(a.surnameName, b.surnameName)) << "RIN " << rin;
      EXPECT_TRUE(same(a.given1Name, b.given1Name)) << "RIN " << rin;
      EXPECT_TRUE(same(a.given3Name, b.given3Name)) << "RIN " << rin;
      EXPECT_TRUE(same(a.titleName, b.titleName)) << "RIN " << rin;
      EXPECT_TRUE(same(a.deathPlace[0], b.deathPlace[0])) << "RIN " << rin;
      EXPECT_FALSE(model.CrossReference(rin).empty());
    }
    for (std::int32_t number = 1; number <= model.marriageCount(); ++number) {
      const family::Marriage& a = model.marriage(number);
      const family::Marriage& b = imported->marriage(number);
      ASSERT_EQ(a.husbandRin, b.husbandRin) << "marriage " << number;
      ASSERT_EQ(a.wifeRin, b.wifeRin);
      ASSERT_EQ(a.firstChildRin, b.firstChildRin);
      ASSERT_EQ(a.husbandNextMarriage, b.husbandNextMarriage);
      ASSERT_EQ(a.wifeNextMarriage, b.wifeNextMarriage);
    }
  }
}

// Names are kept whole and in UTF-8, whatever their length.
TEST(GedcomSourceTest, NamesInFullAndInUtf8) {
  auto loaded = LoadGedcomModel(
      "0 HEAD\n1 CHAR UTF-8\n0 @P7@ INDI\n"
      "1 NAME Maximilian Ferdinand Karl /M\xC3\xBCller-L\xC3\xBC"
      "denscheidt/\n"
      "0 TRLR\n");
  ASSERT_TRUE(loaded.ok());
  const family::FamilyModel& model = loaded->model;
  ASSERT_EQ(model.individualCount(), 1);
  EXPECT_EQ(model.NameText(model.person(1).surnameName),
            "M\xC3\xBCller-L\xC3\xBC"
            "denscheidt");
  EXPECT_EQ(model.NameText(model.person(1).given3Name), "Karl");
  EXPECT_EQ(model.CrossReference(1), "@P7@");
  EXPECT_EQ(model.NameText(0), "");
}

}  // namespace
}  // namespace gedcom
