// The family model of a GEDCOM file, read directly: no limit on the number of
// persons, families or texts, names in full and in UTF-8.
//
// RIN n is the n-th INDI record of the file and marriage n the n-th FAM
// record, exactly as the importer numbers them, and the records are mapped
// by the importer's own rules (importer.h) and their chains derived by the
// rules every source shares (family/family_links.h), so a RIN means the same
// person, with the same relatives in the same order, whether the file is
// read directly or through a database imported from it.
#ifndef ORVANT_GEDCOM_GEDCOM_SOURCE_H_
#define ORVANT_GEDCOM_GEDCOM_SOURCE_H_

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "family/family_model.h"
#include "gedcom/warning.h"
#include "platform/progress.h"
#include "platform/status.h"

namespace gedcom {

struct GedcomModel {
  family::FamilyModel model;
  /// The first warnings, as many as the load was asked to keep, in the
  /// order of their lines.
  std::vector<Warning> warnings;
  std::int64_t warningCount = 0;  // all of them, kept or not
};

/// Reads the GEDCOM text into a model. Fails only for a file that cannot be
/// read as text at all. A large file is read in `pieces` parts on threads of
/// their own, by default (0) as many as its size and the machine's cores
/// make worth it; the model is the same however many. Of the warnings the
/// first `keptWarnings` are kept (kEveryWarning for all) and all counted.
/// `progress`, when given, is told how many of the file's bytes are mapped
/// as the load goes (Advance alone: its Begin and End are the caller's).
platform::Result<GedcomModel> LoadGedcomModel(
    std::string_view bytes, std::size_t pieces = 0,
    std::size_t keptWarnings = kKeptWarnings,
    platform::Progress* progress = nullptr);

}  // namespace gedcom

#endif  // ORVANT_GEDCOM_GEDCOM_SOURCE_H_
