/*
 * Loads a PAF database into a model the snapshot owns, or returns the loader's failure.
 */
#include "report/database_snapshot.h"

#include "family/paf_source.h"

namespace report {

platform::Result<std::unique_ptr<DatabaseSnapshot>> DatabaseSnapshot::Open(
    platform::FileReader& files, std::string_view directory) {
  auto model = family::LoadPafDatabase(files, directory);
  if (!model.ok()) return model.status();
  std::unique_ptr<DatabaseSnapshot> snapshot(new DatabaseSnapshot());
  snapshot->owned_.emplace(std::move(*model));
  // Set after the move, so it points at the model inside the snapshot's own heap object.
  snapshot->model_ = &*snapshot->owned_;
  return snapshot;
}

}  // namespace report
