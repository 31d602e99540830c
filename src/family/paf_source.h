// The family model of a PAF database: INDIV2.DAT, MARR2.DAT and NAME2.DAT
// read whole and decoded once, record by record, by the record decoders of
// paf/records.h (the one decoder of the format).
//
// The model keeps the files' rules: entity n is record n + 1 of its file,
// record 0 (the header) decodes like any other, a last record cut short
// reads as if its missing bytes were zero, and so does every record past
// the end of a file up to the count in its header. The counts are the
// headers' counts. Nothing is checked against them: the readers of the model
// test every link they follow.
#ifndef ORVANT_FAMILY_PAF_SOURCE_H_
#define ORVANT_FAMILY_PAF_SOURCE_H_

#include <string_view>

#include "family/family_model.h"
#include "platform/file_system.h"
#include "platform/status.h"

namespace family {

/// Reads the database in `directory` (ending in "\"). A file that cannot be
/// opened or read is a failure naming it. Only reads.
platform::Result<FamilyModel> LoadPafDatabase(platform::FileReader& files,
                                              std::string_view directory);

/// The same from the three files' bytes.
FamilyModel PafModelOf(std::string_view individuals, std::string_view marriages,
                       std::string_view names);

}  // namespace family

#endif  // ORVANT_FAMILY_PAF_SOURCE_H_
