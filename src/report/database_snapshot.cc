#include "report/database_snapshot.h"

#include "paf/record_layout.h"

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
  std::unique_ptr<DatabaseSnapshot> snapshot(new DatabaseSnapshot());
  struct File {
    const char* name;
    std::string* bytes;
  };
  for (const File& file : {File{"INDIV2.DAT", &snapshot->individuals_},
                           File{"MARR2.DAT", &snapshot->marriages_},
                           File{"NAME2.DAT", &snapshot->names_}}) {
    auto bytes = files.ReadWholeFile(std::string(directory) + file.name);
    if (!bytes.ok()) return bytes.status();
    *file.bytes = std::move(*bytes);
  }
  return snapshot;
}

std::string_view DatabaseSnapshot::Record(const std::string& file,
                                          std::int32_t number,
                                          std::size_t size) const {
  std::uint64_t offset = static_cast<std::uint64_t>(number) * size;
  if (offset >= file.size()) return {};
  return std::string_view(file).substr(offset, size);
}

// The decoders read missing bytes as zero, which is what a record that lies
// partly or wholly past the end of its file reads as.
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
  std::string_view bytes =
      Record(individuals_, rin, paf::kIndividualRecordSize);
  constexpr std::size_t kAt = paf::individual_offset::kNextSiblingRin;
  if (bytes.size() < kAt + 2) return 0;
  auto low = static_cast<std::uint8_t>(bytes[kAt]);
  auto high = static_cast<std::uint8_t>(bytes[kAt + 1]);
  return static_cast<std::int16_t>(low | (high << 8));
}

platform::Result<std::string> DatabaseSnapshot::ReadNameText(
    std::int32_t number) const {
  if (number < 0) return Negative("NAME2.DAT", number);
  std::string_view bytes = Record(names_, number, paf::kNameRecordSize);
  if (bytes.size() < paf::kNameRecordSize) {
    std::string padded(bytes);
    padded.resize(paf::kNameRecordSize, '\0');
    return paf::NameTextOf(padded);
  }
  return paf::NameTextOf(bytes);
}

}  // namespace report
