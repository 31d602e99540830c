#include "family/paf_source.h"

#include <gtest/gtest.h>

#include "paf/names.h"
#include "paf/record_layout.h"
#include "paf/records.h"
#include "tests/support/fakes.h"

namespace family {
namespace {

paf::NameRecord Name(std::string_view text) {
  paf::NameRecord record;
  for (std::size_t i = 0; i < text.size(); ++i) {
    record.text[i] = static_cast<std::uint8_t>(text[i]);
  }
  return record;
}

// The model holds each record as the decoders read it, widened: a damaged
// negative link stays negative, a header count beyond the file gives zero
// records, a record cut short is zero-filled, and name number 0 is the
// header record's text.
TEST(PafSourceTest, HoldsEveryRecordAsTheDecodersReadIt) {
  paf::IndividualRecord tom;
  tom.surnameName = 1;
  tom.given1Name = 2;
  tom.sex = 'M';
  tom.birthDate =
      paf::EncodedDate::FromFields(1850, 3, 4, paf::kQualifierAbout);
  tom.birthPlace = {3, 0, 0, -7};
  tom.firstMarriage = 1;
  tom.nextSiblingRin = -2;  // damaged
  paf::IndividualRecord ann;
  ann.surnameName = 1;
  ann.sex = 'F';
  ann.parentsMarriage = 1;
  paf::MarriageRecord marriage;
  marriage.husbandRin = 1;
  marriage.firstChildRin = 2;
  marriage.wifeNextMarriage = 32767;

  // Four individuals said, two and a half there.
  std::string individuals = paf::EncodeHeader(4, paf::kIndividualRecordSize) +
                            paf::EncodeIndividual(tom) +
                            paf::EncodeIndividual(ann).substr(0, 40);
  std::string marriages = paf::EncodeHeader(1, paf::kMarriageRecordSize) +
                          paf::EncodeMarriage(marriage);
  paf::NameRecord header = Name("HEAD");
  std::string names = paf::EncodeNameRecord(header) +
                      paf::EncodeNameRecord(Name("Doe  ")) +
                      paf::EncodeNameRecord(Name("Thomasina-Louisa-")) +
                      paf::EncodeNameRecord(Name("Boston"));
  FamilyModel model = PafModelOf(individuals, marriages, names);

  EXPECT_EQ(model.kind(), SourceKind::kPaf);
  EXPECT_EQ(model.individualCount(), 4);
  EXPECT_EQ(model.marriageCount(), 1);
  const Person& first = model.person(1);
  EXPECT_EQ(first.surnameName, 1);
  EXPECT_EQ(first.sex, 'M');
  EXPECT_EQ(first.birthDate, tom.birthDate);
  EXPECT_EQ(first.birthPlace, (Place{3, 0, 0, -7}));
  EXPECT_EQ(first.nextSiblingRin, -2);
  EXPECT_EQ(first.firstMarriage, 1);
  paf::IndividualRecord cut =
      paf::DecodeIndividual(paf::EncodeIndividual(ann).substr(0, 40));
  EXPECT_EQ(model.person(2).surnameName, cut.surnameName);
  EXPECT_EQ(model.person(2).parentsMarriage, 0);  // beyond the cut
  EXPECT_EQ(model.person(4), Person{});
  EXPECT_EQ(model.person(99), Person{});
  EXPECT_EQ(model.person(-1), Person{});
  EXPECT_EQ(model.marriage(1).husbandRin, 1);
  EXPECT_EQ(model.marriage(1).firstChildRin, 2);
  EXPECT_EQ(model.marriage(1).wifeNextMarriage, 32767);
  EXPECT_EQ(model.NameText(0), "HEAD");
  EXPECT_EQ(model.NameText(1), "Doe");
  EXPECT_EQ(model.NameText(2), "Thomasina-Louisa-");  // all 17 bytes
  EXPECT_EQ(model.NameText(3), "Boston");
  EXPECT_EQ(model.NameText(4), "");
  EXPECT_EQ(model.NameText(-7), "");
  EXPECT_EQ(model.CrossReference(1), "");
}

// `held` records of `size` bytes after a header counting `count`; the bytes
// of record n + 1 all hold n % 100 + 1, so a person shows which record it
// was read from.
std::string NumberedFile(int count, int held, std::size_t size) {
  std::string bytes = paf::EncodeHeader(count, size);
  for (int n = 1; n <= held; ++n) {
    bytes += std::string(size, static_cast<char>(n % 100 + 1));
  }
  return bytes;
}

// The files read through the file system give the model their bytes give:
// over the blocks a load reads in, with a last record cut short and a
// header that counts more than the file holds.
TEST(PafSourceTest, LoadingTheFilesGivesTheModelOfTheirBytes) {
  std::string individuals =
      NumberedFile(2000, 1500, paf::kIndividualRecordSize);
  individuals.resize(individuals.size() - 50);
  const std::string marriages =
      NumberedFile(3, 3, paf::kMarriageRecordSize) + "\x05";
  std::string names = paf::EncodeNameRecord(paf::NameRecord{});
  for (const char* text : {"Smith", "John", "New York"}) {
    names += paf::EncodeNameRecord(Name(text));
  }
  testing_support::MemoryFileSystem files;
  files.AddFile("C:\\PAF\\INDIV2.DAT", individuals);
  files.AddFile("C:\\PAF\\MARR2.DAT", marriages);
  files.AddFile("C:\\PAF\\NAME2.DAT", names);

  platform::Result<FamilyModel> loaded = LoadPafDatabase(files, "C:\\PAF\\");
  ASSERT_TRUE(loaded.ok()) << loaded.status().message();
  const FamilyModel expected = PafModelOf(individuals, marriages, names);
  EXPECT_EQ(loaded->individualCount(), 2000);
  EXPECT_EQ(loaded->marriageCount(), 3);
  for (std::int32_t rin = 0; rin <= 2001; ++rin) {
    ASSERT_EQ(loaded->person(rin), expected.person(rin)) << "RIN " << rin;
  }
  EXPECT_EQ(loaded->person(777).surnameName, 0x4E4E);   // record 778
  EXPECT_EQ(loaded->person(1500).surnameName, 0x0101);  // cut, but begun
  EXPECT_EQ(loaded->person(1500).parentsMarriage, 0);   // beyond the cut
  EXPECT_EQ(loaded->person(1999), Person{});
  // The header record is read like any other: its count's last digit is
  // where a person's sex is.
  EXPECT_EQ(loaded->person(0).sex, '0');
  for (std::int32_t number = 0; number <= 5; ++number) {
    EXPECT_EQ(loaded->marriage(number), expected.marriage(number));
  }
  EXPECT_EQ(loaded->marriage(4).husbandRin, 5);  // a byte of record 5
  EXPECT_EQ(loaded->NameText(3), "New York");
  EXPECT_TRUE(files.written.empty());
}

TEST(PafSourceTest, LoadingNamesTheFileItCannotOpen) {
  for (const char* missing : {"INDIV2.DAT", "MARR2.DAT", "NAME2.DAT"}) {
    testing_support::MemoryFileSystem files;
    for (const char* name : {"INDIV2.DAT", "MARR2.DAT", "NAME2.DAT"}) {
      if (name != std::string_view(missing)) {
        files.AddFile(std::string("C:\\PAF\\") + name, "    0");
      }
    }
    platform::Result<FamilyModel> loaded = LoadPafDatabase(files, "C:\\PAF\\");
    ASSERT_FALSE(loaded.ok()) << missing;
    EXPECT_NE(loaded.status().message().find(missing), std::string::npos)
        << loaded.status().message();
    EXPECT_FALSE(files.Exists(std::string("C:\\PAF\\") + missing));
    EXPECT_TRUE(files.written.empty());
  }
}

// The index form of a person: the given names whatever their number (0 is
// the header record's text, empty here), the title only when it has one,
// and a title past the table an empty one.
TEST(PafSourceTest, NameTextsOfAPersonMakeItsIndexName) {
  std::string names = paf::EncodeNameRecord(paf::NameRecord{});
  for (const char* text : {"Smith", "John", "Henry", "Jr"}) {
    names += paf::EncodeNameRecord(Name(text));
  }
  const FamilyModel model = PafModelOf({}, {}, names);
  Person person;
  person.surnameName = 1;
  person.given1Name = 2;
  person.given2Name = 3;
  person.titleName = 4;
  EXPECT_EQ(paf::FormatIndexName(NameTextsOf(model, person)),
            "SMITH, John Henry Jr");
  person.titleName = 0;
  EXPECT_FALSE(NameTextsOf(model, person).title.has_value());
  EXPECT_EQ(paf::FormatIndexName(NameTextsOf(model, person)),
            "SMITH, John Henry");
  person.titleName = 40;
  EXPECT_EQ(NameTextsOf(model, person).title, "");
  EXPECT_EQ(paf::FormatIndexName(NameTextsOf(model, person)),
            "SMITH, John Henry");
}

}  // namespace
}  // namespace family
