// The search's tests' source: a PAF database in a directory, read as the
// session's source reads it.
#ifndef ORVANT_SEARCH_SEARCH_TEST_SUPPORT_H_
#define ORVANT_SEARCH_SEARCH_TEST_SUPPORT_H_

#include <memory>
#include <string>
#include <utility>

#include "family/paf_source.h"
#include "platform/file_system.h"
#include "search/search_source.h"
#include "source/name_tree.h"

namespace search::testing {

/// The database in `directory` (ending in a separator) of `files`, which
/// must outlive the search.
inline SearchSource PafSearchSource(platform::FileReader& files,
                                    std::string directory) {
  SearchSource source;
  source.read = [&files, directory]()
      -> platform::Result<std::shared_ptr<const family::FamilyModel>> {
    auto model = family::LoadPafDatabase(files, directory);
    if (!model.ok()) return model.status();
    return std::make_shared<const family::FamilyModel>(std::move(*model));
  };
  source.nameNumberOf = [&files, directory](std::string_view text) {
    return source::LookUpNameNumber(files, directory, text);
  };
  return source;
}

}  // namespace search::testing

#endif  // ORVANT_SEARCH_SEARCH_TEST_SUPPORT_H_
