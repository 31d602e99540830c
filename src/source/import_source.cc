/*
 * Turns a GEDCOM source into a new PAF database, or gives the reason it cannot. The target
 * directory is checked first, then the source is located, read, mapped and checked for
 * individuals. Writing comes last, so an earlier refusal leaves the disk as it was.
 */
#include "source/import_source.h"

#include <string>
#include <utility>

namespace source {

platform::Status ImportSource(platform::FileSystem& files,
                              std::string_view given,
                              std::string_view directory,
                              std::vector<Warning>* warnings,
                              gedcom::ImportCounts* written) {
  platform::Status free = gedcom::CheckImportDirectory(files, directory);
  if (!free.ok()) return free;
  const Location location = Locate(files, std::string(given));
  if (location.kind != family::SourceKind::kGedcom) {
    // Opening it as orvant would says what it is instead.
    const Opened opened = Open(files, location, given);
    if (opened.source == nullptr) {
      return platform::Status::InvalidArgument(opened.message);
    }
    return platform::Status::InvalidArgument(
        std::string(given) + " is a PAF database, not a GEDCOM file");
  }
  auto text = ReadGedcomText(files, location.path);
  if (!text.ok()) return text.status();
  auto imported = gedcom::ImportGedcom(*text);
  if (!imported.ok()) {
    return platform::Status::InvalidArgument(location.path + ": " +
                                             imported.status().message());
  }
  // Appended to what the caller already has, and before the check for individuals, so the warnings
  // arrive even when that check refuses the tree. The pointer must not be null.
  for (Warning& warning : imported->warnings) {
    warnings->push_back(std::move(warning));
  }
  platform::Status held = CheckHoldsIndividuals(
      static_cast<std::int64_t>(imported->tree.persons.size()), given);
  if (!held.ok()) return held;
  return gedcom::WriteImportedTree(files, imported->tree, location.path,
                                   directory, written);
}

}  // namespace source
