/*
 * Loads a small PAF database from memory and checks that the model gives the same persons and
 * names as decoding each record's raw bytes separately. The expected values come from
 * paf::DecodeIndividual and paf::NameTextOf on slices of the same strings the files were made
 * from, so the test states agreement between two readers rather than fixed results. Both loops run
 * beyond the last record, where the slice is empty.
 */
#include <gtest/gtest.h>

#include <string>

#include "family/paf_source.h"
#include "paf/records.h"
#include "tests/support/memory_file_system.h"

namespace report {
namespace {

// The fields of `person` the report reads are those of `record`.
void ExpectSameFields(const family::Person& person,
                      const paf::IndividualRecord& record, std::int32_t rin) {
  SCOPED_TRACE("RIN " + std::to_string(rin));
  EXPECT_EQ(person.surnameName, record.surnameName);
  EXPECT_EQ(person.given1Name, record.given1Name);
  EXPECT_EQ(person.given2Name, record.given2Name);
  EXPECT_EQ(person.given3Name, record.given3Name);
  EXPECT_EQ(person.titleName, record.titleName);
  EXPECT_EQ(person.sex, record.sex);
  EXPECT_EQ(person.birthDate, record.birthDate);
  EXPECT_EQ(person.christeningDate, record.christeningDate);
  EXPECT_EQ(person.deathDate, record.deathDate);
  EXPECT_EQ(person.burialDate, record.burialDate);
  EXPECT_EQ(person.firstMarriage, record.firstMarriage);
  EXPECT_EQ(person.parentsMarriage, record.parentsMarriage);
}

// `text` must fit the name field, since nothing here cuts it. `after` fills the byte at
// kAfterName, which lets a test put something other than zero behind a name.
std::string NameRecord(std::string_view text, char after = '\0') {
  std::string record(paf::kNameRecordSize, '\0');
  record.replace(paf::name_offset::kText, text.size(), text);
  record[paf::name_offset::kAfterName] = after;
  return record;
}

// The report reads individuals field by field and names in place; what it
// reads must be what the whole-record decoders make of the same bytes,
// damaged links, a last record cut short and records past the end included.
TEST(PafModelTest, ReadsFieldsAndNamesAsTheRecordDecodersDo) {
  paf::IndividualRecord plain;
  plain.surnameName = 3;
  plain.given1Name = 1;
  plain.given2Name = 2;
  plain.sex = 'F';
  plain.birthDate = paf::EncodedDate::FromFields(1820, 3, 4, 2);
  plain.deathDate = paf::EncodedDate::FromFields(1881, 12, 31, 0);
  plain.nextSiblingRin = 2;
  plain.firstMarriage = 7;
  plain.parentsMarriage = 300;
  // Links at the edges of 16 bits, negative name numbers and a month of 15: values that must come
  // through as the decoder gives them, not be corrected or rejected.
  paf::IndividualRecord hostile;
  hostile.surnameName = -2;
  hostile.given3Name = 32767;
  hostile.titleName = 5;
  hostile.sex = 'M';
  hostile.christeningDate = paf::EncodedDate::FromFields(4095, 15, 31, 3);
  hostile.burialDate = paf::EncodedDate::FromFields(1, 1, 1, 1);
  hostile.firstMarriage = -1;
  hostile.parentsMarriage = -32768;
  // The header fills the place of record 0, so the two whole records are RIN 1 and 2. RIN 3 keeps
  // just 40 of its 92 bytes.
  const std::string individuals =
      paf::EncodeHeader(3, paf::kIndividualRecordSize) +
      paf::EncodeIndividual(plain) + paf::EncodeIndividual(hostile) +
      paf::EncodeIndividual(plain).substr(0, 40);
  // Numbered from 0: an empty name, trailing blanks, leading blanks, 17 letters followed by a 'Z',
  // a zero byte inside the text, and a record cut to 4 bytes. "Smith" needs its explicit length of
  // 8, or the view would end at the zero byte.
  const std::string names = NameRecord("") + NameRecord("Ann   ") +
                            NameRecord("  de la Mare") +
                            NameRecord("ABCDEFGHIJKLMNOPQ", 'Z') +
                            NameRecord(std::string_view("Smith\0xx", 8)) +
                            NameRecord("Jr").substr(0, 4);

  testing_support::MemoryFileSystem files;
  files.AddFile("C:\\DB\\INDIV2.DAT", individuals);
  // There are no marriages at all, so links such as 7 and 300 point at nothing, yet the model must
  // still hold them unchanged.
  files.AddFile("C:\\DB\\MARR2.DAT", paf::EncodeHeader(0, 28));
  files.AddFile("C:\\DB\\NAME2.DAT", names);
  auto model = family::LoadPafDatabase(files, "C:\\DB\\");
  ASSERT_TRUE(model.ok()) << model.status().message();

  for (std::int32_t rin = 0; rin <= 5; ++rin) {
    std::string_view bytes;
    // RIN 3 starts at byte 276 and gets the 40 bytes that are left; 4 and 5 start past the end and
    // keep an empty view. RIN 0 decodes the header as if it were a person.
    if (static_cast<std::size_t>(rin) * 92 < individuals.size()) {
      bytes = std::string_view(individuals).substr(rin * 92, 92);
    }
    paf::IndividualRecord expected = paf::DecodeIndividual(bytes);
    ExpectSameFields(model->person(rin), expected, rin);
    EXPECT_EQ(model->person(rin).nextSiblingRin, expected.nextSiblingRin)
        << "RIN " << rin;
  }
  for (std::int32_t number = 0; number <= 7; ++number) {
    std::string_view bytes;
    // Name 5 starts at byte 105 and has 4 bytes; 6 and 7 lie past the end.
    if (static_cast<std::size_t>(number) * 21 < names.size()) {
      bytes = std::string_view(names).substr(number * 21, 21);
    }
    std::string expected = paf::NameTextOf(bytes);
    EXPECT_EQ(model->NameText(number), expected) << "name " << number;
  }
  // A negative number has no record to slice, so the expected empty text is written out.
  EXPECT_EQ(model->NameText(-1), "");
}

}  // namespace
}  // namespace report
