// What the search reads: a PAF database, whose files each search reads
// afresh, or the family model of a GEDCOM file held for the whole run.
#ifndef ORVANT_SEARCH_SEARCH_SOURCE_H_
#define ORVANT_SEARCH_SEARCH_SOURCE_H_

#include <string_view>

#include "family/family_model.h"

namespace search {

struct SearchSource {
  /// The PAF database directory, ending in "\"; unused for a GEDCOM file.
  std::string_view dbDir;
  /// The GEDCOM file's model, which must outlive the search; null for a PAF
  /// database.
  const family::FamilyModel* model = nullptr;
  /// The GEDCOM file as the user gave it, for the messages that name it.
  std::string_view fileName;

  bool gedcom() const { return model != nullptr; }
  static SearchSource Paf(std::string_view dbDir) {
    return {dbDir, nullptr, {}};
  }
};

}  // namespace search

#endif  // ORVANT_SEARCH_SEARCH_SOURCE_H_
