// The encoding of a family model's texts, which every output of a report
// follows.
#ifndef ORVANT_REPORT_WALK_MODEL_ENCODING_H_
#define ORVANT_REPORT_WALK_MODEL_ENCODING_H_

#include "family/family_model.h"
#include "platform/cp437.h"

namespace report {

/// Code page 437 for a PAF database, UTF-8 for a GEDCOM file.
inline platform::TextEncoding EncodingOf(const family::FamilyModel& model) {
  return model.kind() == family::SourceKind::kGedcom
             ? platform::TextEncoding::kUtf8
             : platform::TextEncoding::kCp437;
}

}  // namespace report

#endif  // ORVANT_REPORT_WALK_MODEL_ENCODING_H_
