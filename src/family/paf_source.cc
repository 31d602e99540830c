#include "family/paf_source.h"

#include <algorithm>
#include <string>

#include "paf/record_layout.h"
#include "paf/records.h"

namespace family {
namespace {

// The whole file in one read of the size it gives, so the bytes land in
// their place at once instead of a block at a time in a growing string;
// then on until a read gives nothing, should the file be longer than it said.
platform::Status ReadWhole(platform::FileReader& files, const std::string& path,
                           std::string* bytes) {
  auto file = files.OpenForReading(path);
  if (!file.ok()) return file.status();
  auto size = (*file)->Size();
  constexpr std::size_t kBlock = 64 * 1024;
  std::size_t first = size.ok() && *size > 0 && *size < (std::uint64_t{1} << 31)
                          ? static_cast<std::size_t>(*size)
                          : kBlock;
  platform::Status status = (*file)->ReadAt(0, first, bytes);
  std::string more;
  while (status.ok() && !bytes->empty()) {
    status = (*file)->ReadAt(bytes->size(), kBlock, &more);
    if (!status.ok() || more.empty()) break;
    bytes->append(more);
  }
  return status;
}

std::size_t RecordsIn(std::string_view bytes, std::size_t size) {
  return (bytes.size() + size - 1) / size;
}

std::string_view RecordAt(std::string_view bytes, std::size_t index,
                          std::size_t size) {
  const std::size_t at = index * size;
  return at >= bytes.size() ? std::string_view() : bytes.substr(at, size);
}

Place Widen(const paf::Place& place) {
  Place wide{};
  std::copy(place.begin(), place.end(), wide.begin());
  return wide;
}

Person PersonOf(const paf::IndividualRecord& r) {
  Person p;
  p.surnameName = r.surnameName;
  p.given1Name = r.given1Name;
  p.given2Name = r.given2Name;
  p.given3Name = r.given3Name;
  p.titleName = r.titleName;
  p.sex = r.sex;
  p.birthDate = r.birthDate;
  p.christeningDate = r.christeningDate;
  p.deathDate = r.deathDate;
  p.burialDate = r.burialDate;
  p.birthPlace = Widen(r.birthPlace);
  p.christeningPlace = Widen(r.christeningPlace);
  p.deathPlace = Widen(r.deathPlace);
  p.burialPlace = Widen(r.burialPlace);
  p.nextSiblingRin = r.nextSiblingRin;
  p.firstMarriage = r.firstMarriage;
  p.parentsMarriage = r.parentsMarriage;
  return p;
}

Marriage MarriageOf(const paf::MarriageRecord& r) {
  Marriage m;
  m.husbandRin = r.husbandRin;
  m.wifeRin = r.wifeRin;
  m.firstChildRin = r.firstChildRin;
  m.husbandNextMarriage = r.husbandNextMarriage;
  m.wifeNextMarriage = r.wifeNextMarriage;
  std::copy(r.eventDate.begin(), r.eventDate.end(), m.eventDate.bytes.begin());
  m.eventPlace = Widen(r.eventPlace);
  return m;
}

}  // namespace

FamilyModel PafModelOf(std::string_view individuals, std::string_view marriages,
                       std::string_view names) {
  FamilyModel model;
  model.set_kind(SourceKind::kPaf);
  const std::int32_t individualCount =
      std::max(0, paf::ParseHeaderCount(
                      RecordAt(individuals, 0, paf::kIndividualRecordSize)));
  const std::int32_t marriageCount = std::max(
      0,
      paf::ParseHeaderCount(RecordAt(marriages, 0, paf::kMarriageRecordSize)));
  model.set_individualCount(individualCount);
  model.set_marriageCount(marriageCount);

  // Records past the end of a file, up to its count, read as zeros. No link
  // reaches past 32767, and a damaged header that counts more must not size
  // the tables: the model reads a person or marriage it does not hold as
  // zeros just the same.
  const auto held = [](std::int32_t count) {
    return static_cast<std::size_t>(std::min(count, paf::kMaxEntityNumber)) + 1;
  };
  std::vector<Person>& persons = model.mutablePersons();
  persons.resize(std::max(RecordsIn(individuals, paf::kIndividualRecordSize),
                          held(individualCount)));
  for (std::size_t i = 0; i < persons.size(); ++i) {
    std::string_view bytes =
        RecordAt(individuals, i, paf::kIndividualRecordSize);
    if (!bytes.empty()) persons[i] = PersonOf(paf::DecodeIndividual(bytes));
  }
  std::vector<Marriage>& family = model.mutableMarriages();
  family.resize(std::max(RecordsIn(marriages, paf::kMarriageRecordSize),
                         held(marriageCount)));
  for (std::size_t i = 0; i < family.size(); ++i) {
    std::string_view bytes = RecordAt(marriages, i, paf::kMarriageRecordSize);
    if (!bytes.empty()) family[i] = MarriageOf(paf::DecodeMarriage(bytes));
  }
  const std::size_t nameRecords = RecordsIn(names, paf::kNameRecordSize);
  for (std::size_t i = 0; i < nameRecords; ++i) {
    model.AddNameText(
        paf::NameTextOf(RecordAt(names, i, paf::kNameRecordSize)));
  }
  return model;
}

platform::Result<FamilyModel> LoadPafDatabase(platform::FileReader& files,
                                              std::string_view directory) {
  std::string bytes[3];
  const char* const names[3] = {paf::kIndividualFileName,
                                paf::kMarriageFileName, paf::kNameFileName};
  for (int i = 0; i < 3; ++i) {
    platform::Status read =
        ReadWhole(files, std::string(directory) + names[i], &bytes[i]);
    if (!read.ok()) return read;
  }
  return PafModelOf(bytes[0], bytes[1], bytes[2]);
}

}  // namespace family
