#include "search/criteria.h"

#include <cassert>
#include <cstddef>

#include "platform/ascii_case.h"
#include "platform/unicode_case.h"

namespace search {

namespace {

// The reference points into the record, so it is valid only as long as the record is. With asserts
// compiled out, a value that is no event reads as the burial.
const family::Place& PlaceOf(const family::Person& record, RecordValue event) {
  switch (event) {
    case RecordValue::kBirth:
      return record.birthPlace;
    case RecordValue::kChristening:
      return record.christeningPlace;
    case RecordValue::kDeath:
      return record.deathPlace;
    default:
      assert(event == RecordValue::kBurial);
      return record.burialPlace;
  }
}

// NAME2.DAT may hold one text, as the family model reads it, in two records
// ("Agnes" and "Agnes " before its NUL), and the look-up gives the number of
// only one: when the numbers differ, their texts decide, compared as the
// look-up compares them.
bool SameName(const family::FamilyModel& model, std::int32_t wanted,
              std::int32_t number) {
  if (number == wanted) return true;
  if (number == 0) return false;
  const std::string_view text = model.NameText(wanted);
  return !text.empty() &&
         platform::EqualIgnoringAsciiCase(text, model.NameText(number));
}

// For a GEDCOM source a typed given name is found in any of the given-name
// positions, each word of the third among them: a file's given names are
// in the order its writer chose, so "Joseph" finds "John Joseph" and
// "Anna Maria Joseph" as well as "Joseph".
bool IsGivenName(const FormField& field) {
  return field.value == RecordValue::kGiven1 ||
         field.value == RecordValue::kGiven2 ||
         field.value == RecordValue::kGiven3;
}

bool HasGivenName(const family::Person& record,
                  const family::FamilyModel& model, std::string_view wanted) {
  for (std::int32_t number :
       {record.given1Name, record.given2Name, record.given3Name}) {
    std::string_view text = model.NameText(number);
    if (platform::EqualIgnoringCaseUtf8(wanted, text)) return true;
    while (!text.empty()) {
      const std::size_t blank = text.find(' ');
      if (platform::EqualIgnoringCaseUtf8(wanted, text.substr(0, blank))) {
        return true;
      }
      if (blank == std::string_view::npos) break;
      text.remove_prefix(blank + 1);
    }
  }
  return false;
}

// A typed date and its year in full against a date of a GEDCOM source's
// person: its day, month and qualifier as encoded, its year through the
// person's bits past the date's twelve.
bool SameDate(const paf::EncodedDate& typed, int typedYear,
              const family::Person& record, family::PersonEvent event) {
  const paf::EncodedDate& date = record.Date(event);
  return typed.day() == date.day() && typed.month() == date.month() &&
         typed.qualifier() == date.qualifier() &&
         typed.bytes[3] == date.bytes[3] && typedYear == record.Year(event);
}

}  // namespace

std::int32_t NameNumberOf(const family::Person& record,
                          const FormField& field) {
  assert(field.kind == FieldKind::kName);
  switch (field.value) {
    case RecordValue::kSurname:
      return record.surnameName;
    case RecordValue::kGiven1:
      return record.given1Name;
    case RecordValue::kGiven2:
      return record.given2Name;
    case RecordValue::kGiven3:
      return record.given3Name;
    case RecordValue::kTitle:
      return record.titleName;
    default:
      // Levels count from 1 but the array from 0: level 3 of a death place is element 2 of
      // deathPlace.
      assert(field.placeLevel >= 1 && field.placeLevel <= 4);
      return PlaceOf(
          record, field.value)[static_cast<std::size_t>(field.placeLevel - 1)];
  }
}

family::PersonEvent EventOf(const FormField& field) {
  assert(field.kind == FieldKind::kDate);
  switch (field.value) {
    case RecordValue::kBirth:
      return family::PersonEvent::kBirth;
    case RecordValue::kChristening:
      return family::PersonEvent::kChristening;
    case RecordValue::kDeath:
      return family::PersonEvent::kDeath;
    default:
      assert(field.value == RecordValue::kBurial);
      return family::PersonEvent::kBurial;
  }
}

const paf::EncodedDate& DateOf(const family::Person& record,
                               const FormField& field) {
  return record.Date(EventOf(field));
}

bool Matches(const SearchCriteria& criteria, const family::Person& record,
             const family::FamilyModel& model) {
  const bool byText = model.kind() == family::SourceKind::kGedcom;
  for (std::size_t i = 0; i < kFormFields.size(); ++i) {
    const FormField& field = kFormFields[i];
    switch (field.kind) {
      case FieldKind::kName:
        if (byText) {
          // A GEDCOM file keeps no table of unique texts, so the texts
          // themselves are compared.
          if (criteria.names[i].empty()) break;
          if (IsGivenName(field)
                  ? !HasGivenName(record, model, criteria.names[i])
                  : !platform::EqualIgnoringCaseUtf8(
                        criteria.names[i],
                        model.NameText(NameNumberOf(record, field)))) {
            return false;
          }
        } else if (criteria.nameNumbers[i] != 0 &&
                   !SameName(model, criteria.nameNumbers[i],
                             NameNumberOf(record, field))) {
          return false;
        }
        break;
      case FieldKind::kSex:
        if (!criteria.texts[i].empty() &&
            criteria.texts[i] != std::string(1, record.sex)) {
          return false;
        }
        break;
      case FieldKind::kDate:
        if (byText) {
          if ((criteria.dates[i].empty() && criteria.years[i] == 0) ||
              SameDate(criteria.dates[i], criteria.years[i], record,
                       EventOf(field))) {
            break;
          }
          return false;
        }
        if (!criteria.dates[i].empty() &&
            criteria.dates[i] != DateOf(record, field)) {
          return false;
        }
        break;
    }
  }
  return true;
}

}  // namespace search
