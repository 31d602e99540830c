#include "report/database_snapshot.h"

#include "paf/record_layout.h"

namespace report {
namespace {

// What a record wholly past the end of its file reads as.
constexpr char kZeroRecord[paf::kIndividualRecordSize] = {};
static_assert(paf::kMarriageRecordSize <= sizeof kZeroRecord &&
              paf::kNameRecordSize <= sizeof kZeroRecord);

std::int16_t Int16At(std::string_view bytes, std::size_t at) {
  auto low = static_cast<std::uint8_t>(bytes[at]);
  auto high = static_cast<std::uint8_t>(bytes[at + 1]);
  return static_cast<std::int16_t>(low | (high << 8));
}

// The year of the date at `at`: the top twelve bits of its first three bytes.
int YearAt(std::string_view bytes, std::size_t at) {
  return (static_cast<std::uint8_t>(bytes[at]) << 4) |
         (static_cast<std::uint8_t>(bytes[at + 1]) >> 4);
}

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

platform::Status Negative(std::string_view file, std::int32_t number) {
  return platform::Status::InvalidArgument(
      std::string(file) + ": record number " + std::to_string(number) +
      " is negative");
}

}  // namespace

platform::Result<std::unique_ptr<DatabaseSnapshot>> DatabaseSnapshot::Open(
    platform::FileReader& files, std::string_view directory) {
  std::unique_ptr<DatabaseSnapshot> snapshot(new DatabaseSnapshot());
  struct File {
    const char* name;
    std::string* bytes;
    std::size_t recordSize;
  };
  for (const File& file :
       {File{"INDIV2.DAT", &snapshot->individuals_, paf::kIndividualRecordSize},
        File{"MARR2.DAT", &snapshot->marriages_, paf::kMarriageRecordSize},
        File{"NAME2.DAT", &snapshot->names_, paf::kNameRecordSize}}) {
    platform::Status read =
        ReadWhole(files, std::string(directory) + file.name, file.bytes);
    if (!read.ok()) return read;
    // A last record cut short reads as if its missing bytes were zero.
    std::size_t partial = file.bytes->size() % file.recordSize;
    if (partial != 0) {
      file.bytes->resize(file.bytes->size() + file.recordSize - partial, '\0');
    }
  }
  snapshot->nameLengths_.assign(snapshot->names_.size() / paf::kNameRecordSize,
                                kLengthUnknown);
  return snapshot;
}

std::string_view DatabaseSnapshot::Record(const std::string& file,
                                          std::int32_t number,
                                          std::size_t size) const {
  std::uint64_t offset = static_cast<std::uint64_t>(number) * size;
  if (offset >= file.size()) return std::string_view(kZeroRecord, size);
  return std::string_view(file).substr(offset, size);
}

platform::Status DatabaseSnapshot::ReadIndividual(
    std::int32_t rin, paf::IndividualRecord* record) const {
  if (rin < 0) return Negative("INDIV2.DAT", rin);
  *record = paf::DecodeIndividual(
      Record(individuals_, rin, paf::kIndividualRecordSize));
  return platform::Status::Ok();
}

platform::Status DatabaseSnapshot::ReadMarriage(
    std::int32_t number, paf::MarriageRecord* record) const {
  if (number < 0) return Negative("MARR2.DAT", number);
  *record =
      paf::DecodeMarriage(Record(marriages_, number, paf::kMarriageRecordSize));
  return platform::Status::Ok();
}

std::int16_t DatabaseSnapshot::NextSiblingRin(std::int32_t rin) const {
  if (rin < 0) return 0;
  return Int16At(Record(individuals_, rin, paf::kIndividualRecordSize),
                 paf::individual_offset::kNextSiblingRin);
}

PersonFields DatabaseSnapshot::ReadPersonFields(std::int32_t rin) const {
  namespace o = paf::individual_offset;
  std::string_view bytes =
      Record(individuals_, rin, paf::kIndividualRecordSize);
  PersonFields person;
  person.surnameName = Int16At(bytes, o::kSurnameName);
  person.given1Name = Int16At(bytes, o::kGiven1Name);
  person.given2Name = Int16At(bytes, o::kGiven2Name);
  person.given3Name = Int16At(bytes, o::kGiven3Name);
  person.titleName = Int16At(bytes, o::kTitleName);
  person.sex = bytes[o::kSex];
  person.birthYear = YearAt(bytes, o::kBirthDate);
  person.christeningYear = YearAt(bytes, o::kChristeningDate);
  person.deathYear = YearAt(bytes, o::kDeathDate);
  person.burialYear = YearAt(bytes, o::kBurialDate);
  person.firstMarriage = Int16At(bytes, o::kFirstMarriage);
  person.parentsMarriage = Int16At(bytes, o::kParentsMarriage);
  return person;
}

std::string_view DatabaseSnapshot::NameText(std::int32_t number) const {
  if (number < 0) return {};
  auto at = static_cast<std::size_t>(number);
  if (at >= nameLengths_.size()) return {};  // past the end: all zero
  const char* text =
      names_.data() + at * paf::kNameRecordSize + paf::name_offset::kText;
  // The length is worked out the first time a name is asked for: the same
  // surnames and given names come back on line after line.
  if (nameLengths_[at] == kLengthUnknown) {
    // The text bytes up to the first NUL (all of them when there is none),
    // trailing blanks removed.
    std::size_t length = 0;
    while (length < paf::kNameTextSize && text[length] != '\0') ++length;
    while (length > 0 && text[length - 1] == ' ') --length;
    nameLengths_[at] = static_cast<std::uint8_t>(length);
  }
  return std::string_view(text, nameLengths_[at]);
}

platform::Result<std::string> DatabaseSnapshot::ReadNameText(
    std::int32_t number) const {
  if (number < 0) return Negative("NAME2.DAT", number);
  return paf::NameTextOf(Record(names_, number, paf::kNameRecordSize));
}

}  // namespace report
