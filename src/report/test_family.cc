/*
 * Builds the records of a small PAF database in vectors whose positions give the numbers: the
 * first person or marriage is number 1, and 0 stands for none. Person must come before the
 * Marriage that names its RIN, since Marriage edits the links of spouses and children in place.
 * WriteTo encodes the records as they stand, so links changed by hand beforehand reach the files.
 */
#include "report/test_family.h"

#include <cstring>

namespace report {

// Equal texts share one number. The number is the count after the append, so the first name is 1,
// and WriteTo relies on that order.
std::int16_t TestFamily::NameNumber(const std::string& text) {
  if (text.empty()) return 0;
  auto it = nameNumbers_.find(text);
  if (it != nameNumbers_.end()) return it->second;
  names_.push_back(text);
  auto number = static_cast<std::int16_t>(names_.size());
  nameNumbers_[text] = number;
  return number;
}

std::int32_t TestFamily::Person(const std::string& given,
                                const std::string& surname, char sex,
                                int birthYear, int deathYear) {
  paf::IndividualRecord record;
  std::string first = given;
  std::string second;
  // Splits at the first blank alone: "A B C" gives "A" and "B C".
  if (auto blank = given.find(' '); blank != std::string::npos) {
    first = given.substr(0, blank);
    second = given.substr(blank + 1);
  }
  record.surnameName = NameNumber(surname);
  record.given1Name = NameNumber(first);
  record.given2Name = NameNumber(second);
  record.sex = sex;
  if (birthYear > 0) {
    record.birthDate = paf::EncodedDate::FromFields(birthYear, 1, 1, 2);
  }
  if (deathYear > 0) {
    record.deathDate = paf::EncodedDate::FromFields(deathYear, 1, 1, 2);
  }
  individuals_.push_back(record);
  return individualCount();
}

std::int32_t TestFamily::Marriage(std::int32_t husband, std::int32_t wife,
                                  const std::vector<std::int32_t>& children) {
  paf::MarriageRecord record;
  record.husbandRin = static_cast<std::int16_t>(husband);
  record.wifeRin = static_cast<std::int16_t>(wife);
  if (!children.empty()) {
    record.firstChildRin = static_cast<std::int16_t>(children.front());
  }
  marriages_.push_back(record);
  auto number = static_cast<std::int16_t>(marriageCount());
  for (std::size_t i = 0; i < children.size(); ++i) {
    paf::IndividualRecord& child = individual(children[i]);
    child.parentsMarriage = number;
    // For children 4, 7 and 9 the links run from 4 to 7, from 7 to 9 and from 9 to 0, which ends
    // the chain.
    child.nextSiblingRin = static_cast<std::int16_t>(
        i + 1 < children.size() ? children[i + 1] : 0);
  }
  // Append the marriage to a spouse's chain, on that spouse's side.
  auto link = [&](std::int32_t spouse, bool asHusband) {
    if (spouse == 0) return;
    paf::IndividualRecord& person = individual(spouse);
    if (person.firstMarriage == 0) {
      person.firstMarriage = number;
      return;
    }
    // Follows the links of one side up to a 0: with marriages 1 and 3 in a husband's chain, number
    // 5 goes into husbandNextMarriage of 3. A link bent into a ring would keep this loop running,
    // so a test must do such damage after that spouse's last Marriage.
    std::int16_t current = person.firstMarriage;
    for (;;) {
      paf::MarriageRecord& m = marriage(current);
      std::int16_t& next =
          asHusband ? m.husbandNextMarriage : m.wifeNextMarriage;
      if (next == 0) {
        next = number;
        return;
      }
      current = next;
    }
  };
  link(husband, true);
  link(wife, false);
  return number;
}

void TestFamily::WriteTo(testing_support::MemoryFileSystem& files,
                         const std::string& directory) const {
  std::string individuals =
      paf::EncodeHeader(individualCount(), paf::kIndividualRecordSize);
  for (const auto& record : individuals_) {
    individuals += paf::EncodeIndividual(record);
  }
  std::string marriages =
      paf::EncodeHeader(marriageCount(), paf::kMarriageRecordSize);
  for (const auto& record : marriages_) {
    marriages += paf::EncodeMarriage(record);
  }
  // The header of the names file holds no text: name number 0 reads empty.
  std::string names(paf::kNameRecordSize, '\0');
  for (const auto& text : names_) {
    paf::NameRecord record;
    // A text longer than the record's field is cut to fit.
    std::memcpy(record.text.data(), text.data(),
                std::min(text.size(), record.text.size()));
    names += paf::EncodeNameRecord(record);
  }
  files.AddFile(directory + "INDIV2.DAT", individuals);
  files.AddFile(directory + "MARR2.DAT", marriages);
  files.AddFile(directory + "NAME2.DAT", names);
}

}  // namespace report
