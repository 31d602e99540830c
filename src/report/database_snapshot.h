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

#include "paf/records.h"
#include "platform/file_system.h"
#include "platform/status.h"

namespace report {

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
  /// Only the `nextSiblingRin` of individual `rin` (0 for a negative RIN or
  /// one past the end): what following a chain of children needs.
  std::int16_t NextSiblingRin(std::int32_t rin) const;

 private:
  DatabaseSnapshot() = default;
  /// The record's bytes that the file holds: fewer than `size`, or none,
  /// at its end.
  std::string_view Record(const std::string& file, std::int32_t number,
                          std::size_t size) const;

  std::string individuals_;
  std::string marriages_;
  std::string names_;
};

}  // namespace report

#endif  // ORVANT_REPORT_DATABASE_SNAPSHOT_H_
