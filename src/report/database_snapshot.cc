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
