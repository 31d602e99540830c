/*
 * Turns an entity number into a byte offset, reads that one fixed-size record and decodes it. The
 * free functions open and close the file for each read, while Database opens its three files once
 * and keeps the handles. Both ways meet in ReadRecordAt, which refuses negative numbers and fills
 * short reads with zeros, so the decoders get a full-size record. Errors travel back as a Status,
 * and an output record is assigned only after a successful read.
 */
#include "paf/database.h"

#include <utility>

#include "paf/record_layout.h"

namespace paf {
namespace {

// These values index kFileNames, kRecordSizes and Database::handles_, so the order must be the
// same in all of them.
enum FileIndex { kIndividuals = 0, kMarriages = 1, kNames = 2 };

constexpr const char* kFileNames[] = {kIndividualFileName, kMarriageFileName,
                                      kNameFileName};
constexpr std::size_t kRecordSizes[] = {kIndividualRecordSize,
                                        kMarriageRecordSize, kNameRecordSize};

// Plain concatenation: "C:\PAF\" gives "C:\PAF\INDIV2.DAT", but without the final backslash it
// would give "C:\PAFINDIV2.DAT".
std::string PathOf(std::string_view directory, int file) {
  std::string path(directory);
  path += kFileNames[file];
  return path;
}

// One record from an open file: the part beyond the end of the file reads as
// zero bytes, which is how a short or truncated file is meant to be read.
platform::Status ReadRecordAt(platform::ReadableFile& handle,
                              const std::string& path, std::int32_t number,
                              std::size_t size, std::string* bytes) {
  // Tested before the cast below, which would turn -1 into an enormous unsigned offset.
  if (number < 0) {
    return platform::Status::InvalidArgument(
        path + ": record number " + std::to_string(number) + " is negative");
  }
  // Widened before multiplying, so that large record numbers cannot overflow 32 bits. Individual 3
  // starts at 3 * 92 = 276, since the header takes up the first record's place.
  std::uint64_t offset = static_cast<std::uint64_t>(number) * size;
  platform::Status status = handle.ReadAt(offset, size, bytes);
  if (!status.ok()) return status;
  // A read that meets the end of the file leaves fewer bytes: a 92-byte record cut after 10 gets
  // 82 zeros here.
  bytes->resize(size, '\0');
  return platform::Status::Ok();
}

// Opens, reads one record and closes again (the handle goes out of scope).
platform::Status ReadOneRecord(platform::FileReader& files,
                               std::string_view directory, int file,
                               std::int32_t number, std::string* bytes) {
  std::string path = PathOf(directory, file);
  // Tested here as well as in ReadRecordAt, so a negative number gives kInvalidArgument even when
  // the file is missing.
  if (number < 0) {
    return platform::Status::InvalidArgument(
        path + ": record number " + std::to_string(number) + " is negative");
  }
  auto handle = files.OpenForReading(path);
  if (!handle.ok()) return handle.status();
  return ReadRecordAt(**handle, path, number, kRecordSizes[file], bytes);
}

}  // namespace

platform::Status ReadIndividual(platform::FileReader& files,
                                std::string_view directory, std::int32_t rin,
                                IndividualRecord* record) {
  std::string bytes;
  platform::Status status =
      ReadOneRecord(files, directory, kIndividuals, rin, &bytes);
  // On failure the caller's record keeps its earlier contents, so the status must be looked at
  // first.
  if (status.ok()) *record = DecodeIndividual(bytes);
  return status;
}

platform::Status ReadMarriage(platform::FileReader& files,
                              std::string_view directory, std::int32_t number,
                              MarriageRecord* record) {
  std::string bytes;
  platform::Status status =
      ReadOneRecord(files, directory, kMarriages, number, &bytes);
  if (status.ok()) *record = DecodeMarriage(bytes);
  return status;
}

platform::Result<std::string> ReadNameText(platform::FileReader& files,
                                           std::string_view directory,
                                           std::int32_t nameNumber) {
  std::string bytes;
  platform::Status status =
      ReadOneRecord(files, directory, kNames, nameNumber, &bytes);
  if (!status.ok()) return status;
  return NameTextOf(bytes);
}

platform::Result<std::int32_t> ReadHeaderCount(platform::FileReader& files,
                                               std::string_view path) {
  auto handle = files.OpenForReading(path);
  if (!handle.ok()) return handle.status();
  std::string bytes;
  // Reads just up to the end of the count field. Unlike a record, a short result is not padded:
  // ParseHeaderCount gets the bytes there are.
  platform::Status status =
      (*handle)->ReadAt(0, kHeaderCountOffset + kHeaderCountWidth, &bytes);
  if (!status.ok()) return status;
  return ParseHeaderCount(bytes);
}

// Only stores the directory; opening files can fail, and Open can return that as a Status where a
// constructor could not.
Database::Database(std::string directory)
    : directory_(std::move(directory)) {}

Database::~Database() = default;

platform::Result<std::unique_ptr<Database>> Database::Open(
    platform::FileReader& files, std::string directory) {
  // The constructor is private, so std::make_unique could not call it. Ownership starts at once,
  // so an early return below also releases the handles opened so far.
  std::unique_ptr<Database> database(new Database(std::move(directory)));
  // All three files must open before any count is read, so a missing name file fails Open even
  // though no count is taken from it.
  for (int file : {kIndividuals, kMarriages, kNames}) {
    auto handle = files.OpenForReading(PathOf(database->directory_, file));
    if (!handle.ok()) return handle.status();
    database->handles_[file] = std::move(*handle);
  }
  // Counts are taken once, here; later changes to a header do not reach individualCount() or
  // marriageCount(), though record reads do see changed files.
  for (int file : {kIndividuals, kMarriages}) {
    std::string header;
    platform::Status status = database->handles_[file]->ReadAt(
        0, kHeaderCountOffset + kHeaderCountWidth, &header);
    if (!status.ok()) return status;
    std::int32_t count = ParseHeaderCount(header);
    (file == kIndividuals ? database->individualCount_
                          : database->marriageCount_) = count;
  }
  return database;
}

// The read goes through the held handle; the path is built only for the error text. `size` must be
// the record size of `file`, as it sets the offset too.
platform::Status Database::ReadRecord(int file, std::int32_t number,
                                      std::size_t size, std::string* bytes) {
  return ReadRecordAt(*handles_[file], PathOf(directory_, file), number, size,
                      bytes);
}

platform::Status Database::ReadIndividual(std::int32_t rin,
                                          IndividualRecord* record) {
  std::string bytes;
  platform::Status status =
      ReadRecord(kIndividuals, rin, kIndividualRecordSize, &bytes);
  if (status.ok()) *record = DecodeIndividual(bytes);
  return status;
}

platform::Status Database::ReadMarriage(std::int32_t number,
                                        MarriageRecord* record) {
  std::string bytes;
  platform::Status status =
      ReadRecord(kMarriages, number, kMarriageRecordSize, &bytes);
  if (status.ok()) *record = DecodeMarriage(bytes);
  return status;
}

// An empty string is a valid result, for instance for a number past the end of the file; only a
// failed read gives a Status.
platform::Result<std::string> Database::ReadNameText(std::int32_t nameNumber) {
  std::string bytes;
  platform::Status status =
      ReadRecord(kNames, nameNumber, kNameRecordSize, &bytes);
  if (!status.ok()) return status;
  return NameTextOf(bytes);
}

// Gives the whole decoded name record, where ReadNameText gives only its text.
platform::Status Database::ReadNameRecord(std::int32_t nameNumber,
                                          NameRecord* record) {
  std::string bytes;
  platform::Status status =
      ReadRecord(kNames, nameNumber, kNameRecordSize, &bytes);
  if (status.ok()) *record = DecodeNameRecord(bytes);
  return status;
}

}  // namespace paf
