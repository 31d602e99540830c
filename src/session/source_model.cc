#include "session/source_model.h"

namespace session {

report::ReportModel ReportModelOf(const source::Source& source,
                                  platform::FileReader& files) {
  return {source.kind(), [&source, &files] { return source.ReadModel(files); }};
}

}  // namespace session
