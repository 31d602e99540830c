#include "report/database_snapshot.h"

#include <algorithm>

#include "family/paf_source.h"

namespace report {
namespace {

platform::Status Negative(std::string_view file, std::int32_t number) {
  return platform::Status::InvalidArgument(
      std::string(file) + ": record number " + std::to_string(number) +
      " is negative");
}

// The model's numbers of a PAF database are its 16-bit fields widened, so
// they narrow back whole.
std::int16_t Narrow(std::int32_t number) {
  return static_cast<std::int16_t>(number);
}

paf::Place NarrowPlace(const family::Place& place) {
  paf::Place narrow{};
  std::transform(place.begin(), place.end(), narrow.begin(), Narrow);
  return narrow;
}

}  // namespace

platform::Result<std::unique_ptr<DatabaseSnapshot>> DatabaseSnapshot::Open(
    platform::FileReader& files, std::string_view directory) {
  auto model = family::LoadPafDatabase(files, directory);
  if (!model.ok()) return model.status();
  std::unique_ptr<DatabaseSnapshot> snapshot(new DatabaseSnapshot());
  snapshot->owned_.emplace(std::move(*model));
  snapshot->model_ = &*snapshot->owned_;
  return snapshot;
}

platform::Status DatabaseSnapshot::ReadIndividual(
    std::int32_t rin, paf::IndividualRecord* record) const {
  if (rin < 0) return Negative("INDIV2.DAT", rin);
  const family::Person& p = model_->person(rin);
  paf::IndividualRecord r;
  r.surnameName = Narrow(p.surnameName);
  r.given1Name = Narrow(p.given1Name);
  r.given2Name = Narrow(p.given2Name);
  r.given3Name = Narrow(p.given3Name);
  r.titleName = Narrow(p.titleName);
  r.sex = p.sex;
  r.birthDate = p.birthDate;
  r.birthPlace = NarrowPlace(p.birthPlace);
  r.christeningDate = p.christeningDate;
  r.christeningPlace = NarrowPlace(p.christeningPlace);
  r.deathDate = p.deathDate;
  r.deathPlace = NarrowPlace(p.deathPlace);
  r.burialDate = p.burialDate;
  r.burialPlace = NarrowPlace(p.burialPlace);
  r.nextSiblingRin = Narrow(p.nextSiblingRin);
  r.firstMarriage = Narrow(p.firstMarriage);
  r.parentsMarriage = Narrow(p.parentsMarriage);
  *record = r;
  return platform::Status::Ok();
}

platform::Status DatabaseSnapshot::ReadMarriage(
    std::int32_t number, paf::MarriageRecord* record) const {
  if (number < 0) return Negative("MARR2.DAT", number);
  const family::Marriage& m = model_->marriage(number);
  paf::MarriageRecord r;
  r.husbandRin = Narrow(m.husbandRin);
  r.wifeRin = Narrow(m.wifeRin);
  r.firstChildRin = Narrow(m.firstChildRin);
  std::copy(m.eventDate.bytes.begin(), m.eventDate.bytes.end(),
            r.eventDate.begin());
  r.eventPlace = NarrowPlace(m.eventPlace);
  r.husbandNextMarriage = Narrow(m.husbandNextMarriage);
  r.wifeNextMarriage = Narrow(m.wifeNextMarriage);
  *record = r;
  return platform::Status::Ok();
}

PersonFields DatabaseSnapshot::ReadPersonFields(std::int32_t rin) const {
  const family::Person& p = model_->person(rin);
  PersonFields person;
  person.surnameName = p.surnameName;
  person.given1Name = p.given1Name;
  person.given2Name = p.given2Name;
  person.given3Name = p.given3Name;
  person.titleName = p.titleName;
  person.sex = p.sex;
  person.birthYear = p.birthDate.year();
  person.christeningYear = p.christeningDate.year();
  person.deathYear = p.deathDate.year();
  person.burialYear = p.burialDate.year();
  person.firstMarriage = p.firstMarriage;
  person.parentsMarriage = p.parentsMarriage;
  return person;
}

platform::Result<std::string> DatabaseSnapshot::ReadNameText(
    std::int32_t number) const {
  if (number < 0) return Negative("NAME2.DAT", number);
  return std::string(model_->NameText(number));
}

}  // namespace report
