// What the search reads: the family model of the source, asked for as the
// scan starts (a PAF database's files are read then, so the scan sees them
// as they are; a GEDCOM file's model is the one read on opening), the name
// the messages give it, and for a PAF database the look-up of a typed name
// in the NAME2.DAT tree, which the source provides.
#ifndef ORVANT_SEARCH_SEARCH_SOURCE_H_
#define ORVANT_SEARCH_SEARCH_SOURCE_H_

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>

#include "family/family_model.h"
#include "platform/status.h"

namespace search {

struct SearchSource {
  using ModelReader = std::function<
      platform::Result<std::shared_ptr<const family::FamilyModel>>()>;
  /// The name number of a typed text in NAME2.DAT (0 when the tree does not
  /// hold it); fails only when NAME2.DAT cannot be read.
  using NameLookUp =
      std::function<platform::Result<std::int16_t>(std::string_view text)>;

  family::SourceKind kind = family::SourceKind::kPaf;
  ModelReader read;
  /// The source as the user gave it, for the messages that name a GEDCOM
  /// file.
  std::string_view name;
  /// A PAF database's NAME2.DAT look-up; unused for a GEDCOM file, whose
  /// names are looked for among the model's texts.
  NameLookUp nameNumberOf;

  bool gedcom() const { return kind == family::SourceKind::kGedcom; }

  /// A GEDCOM file's model, which must outlive the search, named `name`.
  static SearchSource OfGedcomModel(const family::FamilyModel& model,
                                    std::string_view name) {
    SearchSource source;
    source.kind = family::SourceKind::kGedcom;
    // Shares no ownership: the caller keeps the model alive.
    source.read = [&model]()
        -> platform::Result<std::shared_ptr<const family::FamilyModel>> {
      return std::shared_ptr<const family::FamilyModel>(
          std::shared_ptr<const family::FamilyModel>(), &model);
    };
    source.name = name;
    return source;
  }
};

}  // namespace search

#endif  // ORVANT_SEARCH_SEARCH_SOURCE_H_
