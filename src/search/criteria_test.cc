/*
 * Tests how one person is matched against the criteria a form has collected, and how each name
 * field finds its number in the person. The tests fill a SearchCriteria, build a person and
 * compare the verdict of Matches with an expected value, mostly from tables of cases. The kind of
 * the model passed in decides the path taken: a GEDCOM model compares name texts, the other one
 * compares name numbers. The last test leaves Matches aside and reads the numbers through the form
 * table directly.
 */
#include "search/criteria.h"

#include <gtest/gtest.h>

#include <functional>

#include "paf/date.h"
#include "search/form_layout.h"

namespace search {
namespace {

// Field numbers of the form, as the user counts them.
constexpr std::size_t kSurname = 0, kSex = 2, kTitle = 5, kBirthDate = 6,
                      kDeathPlace3 = 19, kBurialDate = 21, kBurialPlace4 = 25;

// Shared by the tests that compare by number. It is given no name texts, so two different numbers
// cannot be reconciled through their text in SameName and count as different names.
const family::FamilyModel kPafModel;

// The name and place numbers differ from one another, so a field that read the wrong part of the
// person would be noticed: level 3 of the death place is 9, while its neighbour level 2 is 8.
family::Person Record() {
  family::Person record;
  record.surnameName = 4;
  record.given1Name = 5;
  record.sex = 'M';
  record.birthDate = paf::EncodeDateText("12 JAN 1900");
  record.deathPlace = {7, 8, 9, 10};
  record.burialDate = paf::EncodeDateText("3 MAR 1950");
  record.burialPlace = {11, 12, 13, 14};
  return record;
}

TEST(CriteriaTest, EveryGivenCriterionMustHold) {
  const struct {
    const char* what;
    std::function<void(SearchCriteria&)> set;
    bool matches;
  } cases[] = {
      {"no criterion at all", [](SearchCriteria&) {}, true},
      {"the surname", [](SearchCriteria& c) { c.nameNumbers[kSurname] = 4; },
       true},
      {"another surname",
       [](SearchCriteria& c) { c.nameNumbers[kSurname] = 5; }, false},
      {"a title the record lacks",
       [](SearchCriteria& c) { c.nameNumbers[kTitle] = 5; }, false},
      {"the sex", [](SearchCriteria& c) { c.texts[kSex] = "M"; }, true},
      {"the other sex", [](SearchCriteria& c) { c.texts[kSex] = "F"; }, false},
      {"a digit as sex", [](SearchCriteria& c) { c.texts[kSex] = "1"; }, false},
      {"the birth date",
       [](SearchCriteria& c) {
         // The month's case must not matter: this has to encode to the same value as the record's
         // "12 JAN 1900".
         c.dates[kBirthDate] = paf::EncodeDateText("12 jan 1900");
       },
       true},
      {"the birth date about",
       [](SearchCriteria& c) {
         // The qualifier is part of the encoded value, so the same day with ABT is a different
         // date.
         c.dates[kBirthDate] = paf::EncodeDateText("ABT 12 JAN 1900");
       },
       false},
      {"the birth date a day later",
       [](SearchCriteria& c) {
         c.dates[kBirthDate] = paf::EncodeDateText("13 JAN 1900");
       },
       false},
      {"the burial date in the birth field",
       [](SearchCriteria& c) {
         // The date does occur in the record, but under burial; the field's event decides which
         // date is compared.
         c.dates[kBirthDate] = paf::EncodeDateText("3 MAR 1950");
       },
       false},
      {"the burial date",
       [](SearchCriteria& c) {
         c.dates[kBurialDate] = paf::EncodeDateText("3 MAR 1950");
       },
       true},
      {"death place level 3",
       [](SearchCriteria& c) { c.nameNumbers[kDeathPlace3] = 9; }, true},
      {"death place level 3 holding level 2's name",
       [](SearchCriteria& c) { c.nameNumbers[kDeathPlace3] = 8; }, false},
      {"burial place level 4",
       [](SearchCriteria& c) { c.nameNumbers[kBurialPlace4] = 14; }, true},
      {"all of surname, sex and birth date, one wrong",
       [](SearchCriteria& c) {
         // Surname and sex hold here, so the year alone must make the match fail.
         c.nameNumbers[kSurname] = 4;
         c.texts[kSex] = "M";
         c.dates[kBirthDate] = paf::EncodeDateText("12 JAN 1901");
       },
       false},
  };
  for (const auto& c : cases) {
    // Fresh criteria for each case, so that nothing set by an earlier one still counts.
    SearchCriteria criteria;
    c.set(criteria);
    EXPECT_EQ(Matches(criteria, Record(), kPafModel), c.matches) << c.what;
  }
}

TEST(CriteriaTest, AGedcomSourcesNamesMatchWholeTextsInAnyCase) {
  family::FamilyModel model;
  model.set_kind(family::SourceKind::kGedcom);
  // Takes the first number handed out, so that no real name gets it; a 0 in the person stands for
  // no name.
  model.AddNameText("");
  const std::int32_t surname = model.AddNameText("MÜLLER");
  const std::int32_t place = model.AddNameText("Ærøskøbing");
  family::Person person;
  person.surnameName = surname;
  // Index 2 is level 3, since NameNumberOf subtracts 1 from the field's level.
  person.deathPlace = {0, 0, place, 0};
  const struct {
    const char* surname;
    const char* deathPlace3;
    bool matches;
  } cases[] = {
      {"", "", true},
      {"müller", "", true},
      {"Müller", "ÆRØSKØBING", true},
      {"MÜLL", "", false},       // a beginning is not the name
      {"MÜLLER ", "", false},    // nor a text with more
      {"MULLER", "", false},     // a letter is not its base letter
      {"müller", "Ærø", false},  // every given field must hold
      // The number a PAF database would compare is not looked at.
  };
  for (const auto& c : cases) {
    SearchCriteria criteria;
    criteria.names[kSurname] = c.surname;
    criteria.names[kDeathPlace3] = c.deathPlace3;
    // Set in each case, including those that must match, to show that the text path ignores name
    // numbers.
    criteria.nameNumbers[kSurname] = 99;
    EXPECT_EQ(Matches(criteria, person, model), c.matches)
        << c.surname << " / " << c.deathPlace3;
  }
}

TEST(CriteriaTest, AGedcomSourcesGivenNameIsFoundInAnyGivenPosition) {
  family::FamilyModel model;
  model.set_kind(family::SourceKind::kGedcom);
  model.AddNameText("");
  family::Person person;
  person.given1Name = model.AddNameText("John");
  person.given2Name = model.AddNameText("Joseph");
  // Two words in one position: the whole text is compared first, then each word between blanks.
  // "MARIA" is therefore found, while "Jo" is only part of a word and "Anna Joseph" would have to
  // span two positions.
  person.given3Name = model.AddNameText("Anna Maria");
  person.titleName = model.AddNameText("Lt.");
  constexpr std::size_t kGiven1 = 1, kGiven3 = 4;
  const struct {
    std::size_t field;
    const char* given;
    bool matches;
  } cases[] = {
      {kGiven1, "joseph", true},       {kGiven1, "John", true},
      {kGiven3, "John", true},         {kGiven1, "MARIA", true},
      {kGiven1, "Anna Maria", true},   {kGiven1, "Jo", false},
      {kGiven1, "Lt.", false},  // the title is no given name
      {kGiven1, "Anna Joseph", false},
  };
  for (const auto& c : cases) {
    SearchCriteria criteria;
    criteria.names[c.field] = c.given;
    EXPECT_EQ(Matches(criteria, person, model), c.matches) << c.given;
  }
  // A PAF database compares each position with its own field.
  family::Person paf = Record();
  SearchCriteria criteria;
  criteria.nameNumbers[kGiven1] = paf.given1Name;
  EXPECT_TRUE(Matches(criteria, paf, kPafModel));
  // Withdraws the first criterion, as 0 means none, so the next check rests on the third given
  // name alone.
  criteria.nameNumbers[kGiven1] = 0;
  criteria.nameNumbers[kGiven3] = paf.given1Name;
  EXPECT_FALSE(Matches(criteria, paf, kPafModel));
}

TEST(CriteriaTest, ADeletedRecordMatchesOnlyWithoutASexCriterion) {
  family::Person deleted = Record();
  // Matches has no rule of its own for deleted records; 'D' is simply a sex value that differs
  // from "M".
  deleted.sex = 'D';
  SearchCriteria criteria;
  criteria.nameNumbers[kSurname] = 4;
  EXPECT_TRUE(Matches(criteria, deleted, kPafModel));
  // The surname criterion stays and still holds, so the sex is what turns the result.
  criteria.texts[kSex] = "M";
  EXPECT_FALSE(Matches(criteria, deleted, kPafModel));
}

TEST(CriteriaTest, EachFieldReadsItsOwnPartOfTheRecord) {
  // Every name field gets a distinct number in the record; each field must
  // find its own.
  family::Person record;
  // Starts at 1 because 0 means no name.
  std::int32_t next = 1;
  for (std::int32_t* number :
       {&record.surnameName, &record.given1Name, &record.given2Name,
        &record.given3Name, &record.titleName}) {
    *number = next++;
  }
  for (family::Place* place : {&record.birthPlace, &record.christeningPlace,
                               &record.deathPlace, &record.burialPlace}) {
    // Numbering runs on from the names, four levels to a place: death place level 3 gets 5 + 8 + 3
    // = 16, expected at index 19.
    for (auto& level : *place) level = next++;
  }
  // In form order: surname 1, given1 2, given2 3, given3 4, title 5, then
  // the places 6.. in event order.
  const std::int32_t expected[kFieldCount] = {1,  2,  0,  3,  4,  5,  0,  6, 7,
                                              8,  9,  0,  10, 11, 12, 13, 0, 14,
                                              15, 16, 17, 0,  18, 19, 20, 21};
  for (std::size_t i = 0; i < kFormFields.size(); ++i) {
    // Sex and date fields must be skipped, as NameNumberOf asserts a name field; their entries in
    // the table are the zeros.
    if (kFormFields[i].kind != FieldKind::kName) continue;
    EXPECT_EQ(NameNumberOf(record, kFormFields[i]), expected[i])
        << "field " << i + 1;
  }
}

}  // namespace
}  // namespace search
