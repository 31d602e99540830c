// Reading individuals, marriages and name texts by number.
//
// Entity number n is record n + 1 of its file (byte offset n * record size);
// number 0 reads the header record like any other. Nothing is tested against
// the header counts and deleted records come back as stored: link checks are
// the caller's. A record that lies wholly or partly beyond the end of its
// file reads as zero bytes for the missing part, without an error. A negative
// number is refused (kInvalidArgument) and never read. A file that is missing
// or cannot be read is a failure naming the file; nothing here ever writes or
// creates a file (the readers only get a FileReader).
//
// No record contents are kept between reads: every read sees the file as it
// is on disk at that moment.
#ifndef ORVANT_PAF_DATABASE_H_
#define ORVANT_PAF_DATABASE_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "paf/records.h"
#include "platform/file_system.h"
#include "platform/status.h"

namespace paf {

// Free-standing readers: each opens its file read-only, reads one record and
// closes the file. `directory` ends in "\" (the file name is appended).
platform::Status ReadIndividual(platform::FileReader& files,
                                std::string_view directory, std::int32_t rin,
                                IndividualRecord* record);
platform::Status ReadMarriage(platform::FileReader& files,
                              std::string_view directory, std::int32_t number,
                              MarriageRecord* record);
platform::Result<std::string> ReadNameText(platform::FileReader& files,
                                           std::string_view directory,
                                           std::int32_t nameNumber);
/// The record count in the header of the file at `path` (INDIV2.DAT or
/// MARR2.DAT); a file too short for its header counts what it holds of it.
platform::Result<std::int32_t> ReadHeaderCount(platform::FileReader& files,
                                               std::string_view path);

/// The three files of one database directory, for the length of a report or
/// a scan. Reads are positioned reads of single records.
class Database {
 public:
  /// `directory` ends in "\". Fails (a Status naming the file) when
  /// INDIV2.DAT, MARR2.DAT or NAME2.DAT cannot be opened; reads the two
  /// header counts. `files` must outlive the Database.
  static platform::Result<std::unique_ptr<Database>> Open(
      platform::FileReader& files, std::string directory);

  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  ~Database();

  std::int32_t individualCount() const { return individualCount_; }
  std::int32_t marriageCount() const { return marriageCount_; }
  const std::string& directory() const { return directory_; }

  platform::Status ReadIndividual(std::int32_t rin, IndividualRecord* record);
  platform::Status ReadMarriage(std::int32_t number, MarriageRecord* record);
  platform::Result<std::string> ReadNameText(std::int32_t nameNumber);
  platform::Status ReadNameRecord(std::int32_t nameNumber, NameRecord* record);

 private:
  explicit Database(std::string directory);
  /// The `size` bytes of record `number` of `file`, zero-filled past the end.
  platform::Status ReadRecord(int file, std::int32_t number, std::size_t size,
                              std::string* bytes);

  std::string directory_;
  std::int32_t individualCount_ = 0;
  std::int32_t marriageCount_ = 0;
  // Held read-only for the Database's life, indexed by the file numbers of
  // database.cc; Open fills all three or fails.
  std::unique_ptr<platform::ReadableFile> handles_[3];
};

}  // namespace paf

#endif  // ORVANT_PAF_DATABASE_H_
