// The three database files as the report reads them: each file is read whole
// once when the report starts and every record is then taken from memory by
// its position, with the same rules as the record readers (record n + 1 of
// its file, zero bytes past the end, a negative number refused). A report
// reads each relative, marriage and name several times; taking them from
// memory instead of one system call each is what keeps a report of tens of
// thousands of relatives within a few times the cost of reading the files.
// The files hold at most 32767 records each, so the copy stays within a few
// megabytes whatever the size of the report.
#ifndef ORVANT_REPORT_DATABASE_SNAPSHOT_H_
#define ORVANT_REPORT_DATABASE_SNAPSHOT_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "paf/records.h"
#include "platform/file_system.h"
#include "platform/status.h"

namespace report {

/// What the walks and the report lines take from an individual record: the
/// links they follow, the sex, the name numbers and the years of the four
/// dates. Reading these few fields costs a fraction of a whole record's
/// decoding, and a report reads tens of thousands of people.
struct PersonFields {
  std::int16_t surnameName = 0;
  std::int16_t given1Name = 0;
  std::int16_t given2Name = 0;
  std::int16_t given3Name = 0;
  std::int16_t titleName = 0;
  char sex = '\0';
  int birthYear = 0;
  int christeningYear = 0;
  int deathYear = 0;
  int burialYear = 0;
  std::int16_t firstMarriage = 0;
  std::int16_t parentsMarriage = 0;

  friend bool operator==(const PersonFields&, const PersonFields&) = default;
};

class DatabaseSnapshot {
 public:
  /// Reads INDIV2.DAT, MARR2.DAT and NAME2.DAT of `directory` (ending in
  /// "\"); a file that cannot be read is a failure naming it. Only reads.
  static platform::Result<std::unique_ptr<DatabaseSnapshot>> Open(
      platform::FileReader& files, std::string_view directory);

  platform::Status ReadIndividual(std::int32_t rin,
                                  paf::IndividualRecord* record) const;
  platform::Status ReadMarriage(std::int32_t number,
                                paf::MarriageRecord* record) const;
  platform::Result<std::string> ReadNameText(std::int32_t number) const;
  /// The fields of individual `rin` (0 or more) that a report uses, as
  /// ReadIndividual would give them.
  PersonFields ReadPersonFields(std::int32_t rin) const;
  /// The text of name `number` as ReadNameText gives it, without a copy;
  /// empty for a negative number. Valid as long as the snapshot.
  std::string_view NameText(std::int32_t number) const;
  /// Only the `nextSiblingRin` of individual `rin` (0 for a negative RIN or
  /// one past the end): what following a chain of children needs.
  std::int16_t NextSiblingRin(std::int32_t rin) const;

 private:
  DatabaseSnapshot() = default;
  /// The record's bytes: always `size` of them, those past the end of the
  /// file zero (the files are kept padded to whole records, and a record
  /// wholly past the end is all zero).
  std::string_view Record(const std::string& file, std::int32_t number,
                          std::size_t size) const;

  std::string individuals_;
  std::string marriages_;
  std::string names_;
  // The length of each name's text, kLengthUnknown until it is first asked
  // for (one byte per record of NAME2.DAT).
  static constexpr std::uint8_t kLengthUnknown = 0xFF;
  mutable std::vector<std::uint8_t> nameLengths_;
};

}  // namespace report

#endif  // ORVANT_REPORT_DATABASE_SNAPSHOT_H_
