// What orvant-import reads: a GEDCOM source opened by the rules orvant
// opens it with, so the two programs refuse the same files with the same
// messages, mapped into a new PAF database.
#ifndef ORVANT_SOURCE_IMPORT_SOURCE_H_
#define ORVANT_SOURCE_IMPORT_SOURCE_H_

#include <string_view>
#include <vector>

#include "gedcom/importer.h"
#include "platform/file_system.h"
#include "platform/status.h"
#include "source/source.h"

namespace source {

/// Writes a new database into `directory` (gedcom::ImportGedcomFile's
/// rules for the directory) from the GEDCOM source `given` names: a name
/// that Locate takes for a GEDCOM file or a GEDZIP archive, whose text can
/// be read and holds an individual. Anything orvant would not open as a
/// GEDCOM source fails with the message orvant gives for it (a PAF database
/// directory with one of its own), and nothing is written. The mapping's
/// warnings go to *warnings, what was written to *written when given.
platform::Status ImportSource(platform::FileSystem& files,
                              std::string_view given,
                              std::string_view directory,
                              std::vector<Warning>* warnings,
                              gedcom::ImportCounts* written = nullptr);

}  // namespace source

#endif  // ORVANT_SOURCE_IMPORT_SOURCE_H_
