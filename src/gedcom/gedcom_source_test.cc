#include "gedcom/gedcom_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

#include "family/paf_source.h"
#include "gedcom/charset.h"
#include "gedcom/family_tree.h"
#include "gedcom/importer.h"
#include "platform/cp437.h"
#include "tests/support/fakes.h"
#include "tests/support/repository_files.h"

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
// import changes them (cut to 17 bytes, code page 437), and the import
// warns of the parents' families and partners a database cannot hold.
// None of these files says a link is other than of birth, so the family a
// database keeps is the first, as the direct reading's.
TEST(GedcomSourceTest, SamePersonsAndLinksAsTheImportedDatabase) {
  std::vector<std::string> paths = {
      testing_support::RepositoryPath("tests/data/gedcom/pres2020.ged"),
      testing_support::RepositoryPath("tests/data/gedcom/washington.ged"),
      testing_support::RepositoryPath("tests/data/gedcom/allged.ged"),
      testing_support::RepositoryPath("tests/data/gedcom/TGC55C.ged"),
      testing_support::RepositoryPath("data/sample/sample.ged")};
  for (const std::string& path : paths) {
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
    std::vector<Warning> warnings;
    ASSERT_TRUE(
        ImportGedcomFile(files, "C:\\IN.GED", "C:\\DB", &warnings).ok());
    auto imported = family::LoadPafDatabase(files, "C:\\DB\\");
    ASSERT_TRUE(imported.ok());
    // The import alone warns of the links a database cannot hold.
    std::erase_if(warnings, [](const Warning& warning) {
      return warning.line == 0 &&
             warning.text.find("which a database cannot hold") !=
                 std::string::npos;
    });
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

// A file with a warning on every person keeps the first ones, by line,
// and counts the rest: the warnings cost no memory past those shown, and
// kept whole they are the importer's.
TEST(GedcomSourceTest, KeepsTheFirstWarningsAndCountsTheRest) {
  std::string text = "0 HEAD\n1 CHAR UTF-8\n";
  constexpr int kPersons = 500;
  for (int i = 1; i <= kPersons; ++i) {
    text += "0 @I" + std::to_string(i) + "@ INDI\n1 NAME A /B/\n1 BIRT\n" +
            "2 DATE about " + std::to_string(1800 + i) + "\n";
  }
  text += "0 TRLR\n";
  auto imported = ImportGedcom(text);
  ASSERT_TRUE(imported.ok());
  ASSERT_EQ(imported->warnings.size(), std::size_t{kPersons});
  for (std::size_t pieces : {1, 4}) {
    auto kept = LoadGedcomModel(text, pieces);
    ASSERT_TRUE(kept.ok());
    EXPECT_EQ(kept->warningCount, kPersons);
    EXPECT_EQ(kept->warnings,
              std::vector<Warning>(imported->warnings.begin(),
                                   imported->warnings.begin() + 20));
    auto every = LoadGedcomModel(text, pieces, kEveryWarning);
    ASSERT_TRUE(every.ok());
    EXPECT_EQ(every->warningCount, kPersons);
    EXPECT_EQ(every->warnings, imported->warnings);
  }
}

// A Progress that keeps what it was told.
class RecordingProgress : public platform::Progress {
 public:
  void Begin(std::string_view) override {}
  void Advance(std::uint64_t done, std::uint64_t total) override {
    told.emplace_back(done, total);
  }
  void End() override {}
  std::vector<std::pair<std::uint64_t, std::uint64_t>> told;
};

// The load tells how many of the file's bytes are mapped as it goes, never
// going back and never past the file, and the model is the one read
// without a Progress.
TEST(GedcomSourceTest, TellsItsProgressInBytesOfTheFile) {
  std::string text = "0 HEAD\n1 CHAR UTF-8\n";
  for (int i = 1; i <= 40000; ++i) {
    text += "0 @I" + std::to_string(i) + "@ INDI\n1 NAME Ann /Roe/\n";
  }
  text += "0 TRLR\n";
  for (std::size_t pieces : {1, 4}) {
    RecordingProgress progress;
    auto told = LoadGedcomModel(text, pieces, kKeptWarnings, &progress);
    ASSERT_TRUE(told.ok());
    EXPECT_EQ(told->model.individualCount(), 40000);
    // One piece tells every 4,096 records; pieces on threads skip a telling
    // while another is under way, so they tell at least once, in order.
    ASSERT_GE(progress.told.size(), pieces == 1 ? 8u : 1u) << pieces;
    std::uint64_t before = 0;
    for (const auto& [done, total] : progress.told) {
      EXPECT_EQ(total, text.size());
      EXPECT_GE(done, before);
      EXPECT_LE(done, total);
      before = done;
    }
    EXPECT_GT(before, pieces == 1 ? text.size() / 2 : 0u);
  }
}

// A model read in pieces, each on a thread of its own, is the model read at
// once: the same persons with the same text numbers and links, the same
// families, texts, cross-references and warnings, however the file is cut.
TEST(GedcomSourceTest, ReadInPiecesGivesTheSameModel) {
  // Warnings on lines of several pieces, a record head written "00", a
  // cross-reference defined twice, tags in lower case, links forward and
  // back across the pieces.
  std::string crafted = "0 HEAD\n1 CHAR UTF-8\n";
  for (int i = 1; i <= 40; ++i) {
    const std::string n = std::to_string(i);
    crafted += (i % 7 == 0 ? "00 @I" : "0 @I") + n + "@ INDI\n1 NAME Ann" + n +
               " /M\xC3\xBCller" + std::to_string(i % 3) + "/\n";
    crafted += i % 5 == 0 ? "1 famc @F" + std::to_string(41 - i) + "@\n"
                          : "1 FAMS @F" + std::to_string((i + 1) / 2) + "@\n";
    if (i % 9 == 0) crafted += "garbage line\n1 BIRT\n2 DATE 31 FEB 1800\n";
    if (i % 13 == 0) crafted += "0 @I" + n + "@ INDI\n1 NAME Twice /Over/\n";
  }
  for (int f = 1; f <= 20; ++f) {
    crafted += "0 @F" + std::to_string(f) + "@ FAM\n1 HUSB @I" +
               std::to_string(2 * f - 1) + "@\n1 WIFE @I" +
               std::to_string(2 * f) + "@\n1 CHIL @I" + std::to_string(41 - f) +
               "@\n1 CHIL @X9@\n";
  }
  crafted += "0 TRLR\n";
  // The same as UTF-16 (the pieces read the text made from it) and with
  // carriage returns alone for line ends.
  std::string utf16 = "\xFF\xFE";
  for (std::size_t i = 0; i < crafted.size();) {
    const char32_t point = platform::DecodeUtf8(crafted, &i).value_or(U'?');
    utf16 += static_cast<char>(point & 0xFF);
    utf16 += static_cast<char>(point >> 8);
  }
  std::string returns = crafted;
  std::replace(returns.begin(), returns.end(), '\n', '\r');
  std::vector<std::string> files = {crafted, utf16, returns};
  std::vector<std::string> paths = {
      testing_support::RepositoryPath("tests/data/gedcom/pres2020.ged"),
      testing_support::RepositoryPath("tests/data/gedcom/allged.ged"),
      testing_support::RepositoryPath("tests/data/gedcom/TGC55C.ged"),
      testing_support::RepositoryPath("data/sample/sample.ged")};
  for (const std::string& path : paths) {
    files.push_back(Contents(path));
    ASSERT_FALSE(files.back().empty()) << path;
  }
  for (const std::string& bytes : files) {
    auto whole = LoadGedcomModel(bytes, 1, kEveryWarning);
    ASSERT_TRUE(whole.ok());
    const family::FamilyModel& a = whole->model;
    ASSERT_GT(a.individualCount(), 1);
    for (std::size_t pieces : {2, 3, 7, 64}) {
      SCOPED_TRACE(std::to_string(pieces) + " pieces of a file of " +
                   std::to_string(bytes.size()) + " bytes");
      auto cut = LoadGedcomModel(bytes, pieces, kEveryWarning);
      ASSERT_TRUE(cut.ok());
      const family::FamilyModel& b = cut->model;
      EXPECT_EQ(whole->warnings, cut->warnings);
      // Keeping only the first, the pieces keep the same first ones and
      // count them all.
      auto kept = LoadGedcomModel(bytes, pieces);
      ASSERT_TRUE(kept.ok());
      EXPECT_EQ(kept->warningCount, whole->warningCount);
      const std::size_t first = std::min(whole->warnings.size(), kKeptWarnings);
      EXPECT_EQ(kept->warnings,
                std::vector<Warning>(whole->warnings.begin(),
                                     whole->warnings.begin() +
                                         static_cast<std::ptrdiff_t>(first)));
      ASSERT_EQ(a.individualCount(), b.individualCount());
      ASSERT_EQ(a.marriageCount(), b.marriageCount());
      ASSERT_EQ(a.nameCount(), b.nameCount());
      for (std::int32_t n = 0; n < a.nameCount(); ++n) {
        ASSERT_EQ(a.NameText(n), b.NameText(n)) << "text " << n;
      }
      for (std::int32_t rin = 0; rin <= a.individualCount(); ++rin) {
        ASSERT_EQ(a.person(rin), b.person(rin)) << "RIN " << rin;
        ASSERT_EQ(a.CrossReference(rin), b.CrossReference(rin));
      }
      for (std::int32_t n = 0; n <= a.marriageCount(); ++n) {
        ASSERT_EQ(a.marriage(n), b.marriage(n)) << "marriage " << n;
      }
    }
  }
  // The crafted file's warnings, and its head written "00" numbered as it
  // is read: RIN 7 is the seventh INDI record, and its family has it.
  auto crafted_model = LoadGedcomModel(crafted, 1);
  ASSERT_TRUE(crafted_model.ok());
  EXPECT_FALSE(crafted_model->warnings.empty());
  const family::FamilyModel& m = crafted_model->model;
  EXPECT_EQ(m.CrossReference(7), "@I7@");
  EXPECT_EQ(m.marriage(4).husbandRin, 7);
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
