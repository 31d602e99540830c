/*
 * Wraps an opened source in callbacks for the reports and the search; nothing is read here, only
 * when a callback is run.
 */
#include "session/source_model.h"

#include "source/name_tree.h"

namespace session {

report::ReportModel ReportModelOf(const source::Source& source,
                                  platform::FileReader& files) {
  return {source.kind(), [&source, &files] { return source.ReadModel(files); }};
}

search::SearchSource SearchSourceOf(const source::Source& source,
                                    platform::FileReader& files,
                                    std::string_view name) {
  search::SearchSource search;
  search.kind = source.kind();
  search.read = [&source, &files] { return source.ReadModel(files); };
  search.name = name;
  // Asks the source for its path at each call, since the lambda keeps only references.
  search.nameNumberOf = [&source, &files](std::string_view text) {
    return source::LookUpNameNumber(files, source.path(), text);
  };
  return search;
}

}  // namespace session
