/*
 * Collects persons, marriages and names in vectors and turns them into the bytes of the three PAF
 * files or into a family model. Numbers start at 1 and are positions in those vectors, with 0 for
 * none, so records link to each other by number. Persons have to be added before a marriage names
 * them. Model encodes the files and loads them back, while GedcomModel copies the vectors directly
 * and so skips the limits of the file format.
 */
#include "tests/support/family_builder.h"

#include <algorithm>

#include "family/paf_source.h"
#include "paf/names.h"
#include "paf/record_layout.h"

namespace testing_support {
namespace {

// The PAF record holds 16-bit numbers, so each part is cast; a value above 32767 would not
// survive.
paf::Place Narrow(const family::Place& place) {
  paf::Place narrow{};
  for (std::size_t i = 0; i < place.size(); ++i) {
    narrow[i] = static_cast<std::int16_t>(place[i]);
  }
  return narrow;
}

paf::MarriageRecord MarriageRecordOf(const family::Marriage& marriage) {
  paf::MarriageRecord record;
  record.husbandRin = static_cast<std::int16_t>(marriage.husbandRin);
  record.wifeRin = static_cast<std::int16_t>(marriage.wifeRin);
  record.firstChildRin = static_cast<std::int16_t>(marriage.firstChildRin);
  record.husbandNextMarriage =
      static_cast<std::int16_t>(marriage.husbandNextMarriage);
  record.wifeNextMarriage =
      static_cast<std::int16_t>(marriage.wifeNextMarriage);
  record.eventDate = marriage.eventDate.bytes;
  record.eventPlace = Narrow(marriage.eventPlace);
  return record;
}

}  // namespace

// Links are copied without a check, so one that a test damaged reaches the file as it stands,
// provided it fits in 16 bits.
paf::IndividualRecord FamilyBuilder::RecordOf(const family::Person& person) {
  paf::IndividualRecord record;
  record.surnameName = static_cast<std::int16_t>(person.surnameName);
  record.given1Name = static_cast<std::int16_t>(person.given1Name);
  record.given2Name = static_cast<std::int16_t>(person.given2Name);
  record.given3Name = static_cast<std::int16_t>(person.given3Name);
  record.titleName = static_cast<std::int16_t>(person.titleName);
  record.sex = person.sex;
  record.birthDate = person.birthDate;
  record.christeningDate = person.christeningDate;
  record.deathDate = person.deathDate;
  record.burialDate = person.burialDate;
  record.birthPlace = Narrow(person.birthPlace);
  record.christeningPlace = Narrow(person.christeningPlace);
  record.deathPlace = Narrow(person.deathPlace);
  record.burialPlace = Narrow(person.burialPlace);
  record.nextSiblingRin = static_cast<std::int16_t>(person.nextSiblingRin);
  record.firstMarriage = static_cast<std::int16_t>(person.firstMarriage);
  record.parentsMarriage = static_cast<std::int16_t>(person.parentsMarriage);
  return record;
}

std::int16_t FamilyBuilder::Name(std::string_view text) {
  if (text.empty()) return 0;
  for (std::size_t i = 0; i < names_.size(); ++i) {
    // The match is exact, so "Smith" and "SMITH" get separate numbers although they sort as equal
    // in the tree.
    if (names_[i].text == text) return static_cast<std::int16_t>(i + 1);
  }
  // Added before the walk below, because growing the vector would invalidate the references taken
  // into it.
  names_.push_back({std::string(text)});
  const auto number = static_cast<std::int16_t>(names_.size());
  // The first name is the root, so nothing links to it.
  if (number == 1) return number;
  const std::string key = paf::UpperCase(text);
  std::size_t node = 0;
  for (;;) {
    NameNode& parent = names_[node];
    // Equal keys go to the after side. With Smith, Adams and SMITH added in that order, Adams (2)
    // becomes Smith's before and SMITH (3) its after. The reference lets the free link be filled
    // in place.
    std::int16_t& link =
        key < paf::UpperCase(parent.text) ? parent.before : parent.after;
    if (link == 0) {
      link = number;
      return number;
    }
    node = static_cast<std::size_t>(link - 1);
  }
}

// The reference points into persons_ and may dangle once another person is added, so finish with
// it first. The surname is numbered before the given name, which affects the shape of the name
// tree.
family::Person& FamilyBuilder::Add(std::string_view surname,
                                   std::string_view given1, char sex) {
  family::Person person;
  person.surnameName = Name(surname);
  person.given1Name = Name(given1);
  person.sex = sex;
  persons_.push_back(person);
  return persons_.back();
}

std::int32_t FamilyBuilder::Person(std::string_view given,
                                   std::string_view surname, char sex,
                                   int birthYear, int deathYear) {
  std::string_view first = given;
  std::string_view second;
  // Splits at the first blank only: "Mary Ann Lee" gives "Mary" and "Ann Lee".
  if (auto blank = given.find(' '); blank != std::string_view::npos) {
    first = given.substr(0, blank);
    second = given.substr(blank + 1);
  }
  family::Person& person = Add(surname, first, sex);
  // Name changes names_ but not persons_, so the reference is still good here.
  person.given2Name = Name(second);
  if (birthYear > 0) {
    person.birthDate = paf::EncodedDate::FromFields(birthYear, 1, 1, 2);
  }
  if (deathYear > 0) {
    person.deathDate = paf::EncodedDate::FromFields(deathYear, 1, 1, 2);
  }
  // The new person is the last one, so the count is its RIN.
  return individualCount();
}

std::int32_t FamilyBuilder::Marriage(
    std::int32_t husband, std::int32_t wife,
    const std::vector<std::int32_t>& children) {
  family::Marriage record;
  record.husbandRin = husband;
  record.wifeRin = wife;
  if (!children.empty()) record.firstChildRin = children.front();
  // Stored before the chains are walked, since the pointers used there would not survive a growing
  // vector.
  marriages_.push_back(record);
  const std::int32_t number = marriageCount();
  // Children 3, 4 and 5 make the first child 3 and the sibling links 3 to 4, 4 to 5 and 5 to 0. A
  // child named in an earlier marriage has both links overwritten and so leaves that one's chain
  // from there on.
  for (std::size_t i = 0; i < children.size(); ++i) {
    family::Person& child = individual(children[i]);
    child.parentsMarriage = number;
    child.nextSiblingRin = i + 1 < children.size() ? children[i + 1] : 0;
  }
  // The marriage goes at the end of a spouse's chain, on that spouse's side.
  auto link = [&](std::int32_t spouse, bool asHusband) {
    if (spouse == 0) return;
    // Points at the link to fill, so a first marriage and a later one are handled alike. If
    // husband 1 has marriage 1 and now gets marriage 2, the walk stops at marriage 1's
    // husbandNextMarriage and puts 2 there.
    std::int32_t* next = &individual(spouse).firstMarriage;
    while (*next != 0) {
      family::Marriage& earlier = marriage(*next);
      // A marriage lies on two chains at once, so the walk has to keep to the spouse's own side.
      next =
          asHusband ? &earlier.husbandNextMarriage : &earlier.wifeNextMarriage;
    }
    *next = number;
  };
  link(husband, true);
  link(wife, false);
  return number;
}

// The count is passed in and not taken from the records, which is how a header can disagree with
// what follows it.
template <typename Record, typename Encode>
std::string FamilyBuilder::FileOf(std::int32_t count, std::size_t recordSize,
                                  const std::vector<Record>& records,
                                  Encode encode) {
  std::string bytes = paf::EncodeHeader(count, recordSize);
  for (const Record& record : records) bytes += encode(record);
  return bytes;
}

std::string FamilyBuilder::IndividualFile() const {
  return FileOf(individualHeaderCount_.value_or(individualCount()),
                paf::kIndividualRecordSize, persons_,
                [](const family::Person& person) {
                  return paf::EncodeIndividual(RecordOf(person));
                });
}

std::string FamilyBuilder::MarriageFile() const {
  return FileOf(marriageHeaderCount_.value_or(marriageCount()),
                paf::kMarriageRecordSize, marriages_,
                [](const family::Marriage& marriage) {
                  return paf::EncodeMarriage(MarriageRecordOf(marriage));
                });
}

std::string FamilyBuilder::NameFile() const {
  // The header record holds no text: name number 0 reads empty.
  std::string bytes(paf::kNameRecordSize, '\0');
  // Written in number order after the header record, so the position in the file is the name
  // number that other records use.
  for (const NameNode& node : names_) {
    paf::NameRecord record;
    record.beforeName = node.before;
    record.afterName = node.after;
    // A text longer than the field is cut, and a shorter one leaves the rest of the field as the
    // record starts out.
    std::copy_n(node.text.begin(),
                std::min(node.text.size(), record.text.size()),
                record.text.begin());
    bytes += paf::EncodeNameRecord(record);
  }
  return bytes;
}

void FamilyBuilder::WriteTo(MemoryFileSystem& files,
                            std::string_view directory) const {
  const std::string dir(directory);
  // The directory and file name are simply joined. AddFile creates missing directories and
  // replaces files from an earlier call.
  files.AddFile(dir + paf::kIndividualFileName, IndividualFile());
  files.AddFile(dir + paf::kMarriageFileName, MarriageFile());
  files.AddFile(dir + paf::kNameFileName, NameFile());
}

family::FamilyModel FamilyBuilder::Model() const {
  return family::PafModelOf(IndividualFile(), MarriageFile(), NameFile());
}

family::FamilyModel FamilyBuilder::GedcomModel() const {
  family::FamilyModel model;
  model.set_kind(family::SourceKind::kGedcom);
  model.AddNameText("");  // number 0, the empty text
  for (const NameNode& node : names_) model.AddNameText(node.text);
  // An empty person takes index 0 so that RIN n sits at index n; the marriages get the same below.
  model.mutablePersons().emplace_back();
  model.mutablePersons().insert(model.mutablePersons().end(), persons_.begin(),
                                persons_.end());
  model.mutableMarriages().emplace_back();
  model.mutableMarriages().insert(model.mutableMarriages().end(),
                                  marriages_.begin(), marriages_.end());
  // The real counts, without the empty entries at 0; header counts set by a test play no part
  // here.
  model.set_individualCount(individualCount());
  model.set_marriageCount(marriageCount());
  // AddCrossReference is given no RIN, so the calls go through the RINs in order, one for each
  // person.
  for (std::int32_t rin = 1; rin <= individualCount(); ++rin) {
    auto given = crossReferences_.find(rin);
    model.AddCrossReference(given != crossReferences_.end()
                                ? given->second
                                : "@I" + std::to_string(rin) + "@");
  }
  return model;
}

}  // namespace testing_support
