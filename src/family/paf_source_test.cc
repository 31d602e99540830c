#include "family/paf_source.h"

#include <gtest/gtest.h>

#include "paf/record_layout.h"
#include "paf/records.h"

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

}  // namespace
}  // namespace family
