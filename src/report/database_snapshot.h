// The family model as the report reads it: the persons' fields, marriages
// and name texts that the walks and the report lines take, by number.
//
// A PAF database is read whole once when the report starts (through the
// model's PAF source, the one decoder of the files); a model filled from
// another source, a GEDCOM file, is borrowed as it is. A report reads each
// relative, marriage and name several times; taking them from memory is what
// keeps a report of tens of thousands of relatives within a few times the
// cost of reading the files.
#ifndef ORVANT_REPORT_DATABASE_SNAPSHOT_H_
#define ORVANT_REPORT_DATABASE_SNAPSHOT_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "family/family_model.h"
#include "paf/records.h"
#include "platform/cp437.h"
#include "platform/file_system.h"
#include "platform/status.h"

namespace report {

/// The encoding of a model's texts: code page 437 for a PAF database, UTF-8
/// for a GEDCOM file.
inline platform::TextEncoding EncodingOf(const family::FamilyModel& model) {
  return model.kind() == family::SourceKind::kGedcom
             ? platform::TextEncoding::kUtf8
             : platform::TextEncoding::kCp437;
}

class DatabaseSnapshot {
 public:
  /// Reads INDIV2.DAT, MARR2.DAT and NAME2.DAT of `directory` (ending in
  /// "\"); a file that cannot be read is a failure naming it. Only reads.
  static platform::Result<std::unique_ptr<DatabaseSnapshot>> Open(
      platform::FileReader& files, std::string_view directory);
  /// Reads `model`, which must outlive the snapshot.
  explicit DatabaseSnapshot(const family::FamilyModel& model)
      : model_(&model) {}

  const family::FamilyModel& model() const { return *model_; }

  /// The text of name `number` without a copy; empty for a negative number.
  /// Valid as long as the model.
  std::string_view NameText(std::int32_t number) const {
    return model_->NameText(number);
  }
  /// Only the `nextSiblingRin` of individual `rin` (0 for a negative RIN or
  /// one past the end): what following a chain of children needs.
  std::int32_t NextSiblingRin(std::int32_t rin) const {
    return model_->person(rin).nextSiblingRin;
  }

 private:
  DatabaseSnapshot() = default;

  std::optional<family::FamilyModel> owned_;
  const family::FamilyModel* model_ = nullptr;
};

}  // namespace report

#endif  // ORVANT_REPORT_DATABASE_SNAPSHOT_H_
