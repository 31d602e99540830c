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

namespace {

// INDIV2.DAT block by block, each record decoded as it comes: the file's
// bytes are never held whole beside the persons made of them, so a report
// touches half the memory it would (and the kernel zeroes half the pages).
platform::Status LoadPersons(platform::FileReader& files,
                             const std::string& path, FamilyModel* model) {
  auto file = files.OpenForReading(path);
  if (!file.ok()) return file.status();
  constexpr std::size_t kRecord = paf::kIndividualRecordSize;
  constexpr std::size_t kBlock = kRecord * 712;  // just under 64 KiB
  std::vector<Person>& persons = model->mutablePersons();
  persons.clear();
  std::string block;
  std::string pending;  // the start of a record a short read cut
  std::uint64_t offset = 0;
  std::int32_t count = 0;
  for (;;) {
    platform::Status read = (*file)->ReadAt(offset, kBlock, &block);
    if (!read.ok()) return read;
    offset += block.size();
    std::string_view bytes = block;
    if (!pending.empty()) {
      pending.append(block);
      bytes = pending;
    }
    const bool atEnd = block.empty();
    std::size_t at = 0;
    while (bytes.size() - at >= kRecord || (atEnd && at < bytes.size())) {
      std::string_view record = bytes.substr(at, kRecord);
      if (persons.empty()) {
        // The header: its count sizes the table.
        count = std::max(0, paf::ParseHeaderCount(record));
        auto size = (*file)->Size();
        const std::size_t inFile =
            size.ok() ? static_cast<std::size_t>(*size / kRecord + 1) : 0;
        persons.reserve(std::max(inFile, static_cast<std::size_t>(std::min(
                                             count, paf::kMaxEntityNumber)) +
                                             1));
      }
      persons.push_back(PersonOf(paf::DecodeIndividual(record)));
      at += record.size();
    }
    if (atEnd) break;
    std::string rest(bytes.substr(at));
    pending = std::move(rest);
  }
  model->set_individualCount(count);
  // Records past the end of the file, up to its count, read as zeros.
  const std::size_t held =
      static_cast<std::size_t>(std::min(count, paf::kMaxEntityNumber)) + 1;
  if (persons.size() < held) persons.resize(held);
  return platform::Status::Ok();
}

}  // namespace

platform::Result<FamilyModel> LoadPafDatabase(platform::FileReader& files,
                                              std::string_view directory) {
  const std::string base(directory);
  // The files in their old order, so a damaged database names the same one.
  FamilyModel persons;
  platform::Status read =
      LoadPersons(files, base + paf::kIndividualFileName, &persons);
  if (!read.ok()) return read;
  std::string marriages, names;
  read = ReadWhole(files, base + paf::kMarriageFileName, &marriages);
  if (!read.ok()) return read;
  read = ReadWhole(files, base + paf::kNameFileName, &names);
  if (!read.ok()) return read;
  FamilyModel model = PafModelOf({}, marriages, names);
  model.mutablePersons() = std::move(persons.mutablePersons());
  model.set_individualCount(persons.individualCount());
  return model;
}

}  // namespace family
