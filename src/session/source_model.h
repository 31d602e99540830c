// The family model of an opened source as the reports and the search read
// it.
#ifndef ORVANT_SESSION_SOURCE_MODEL_H_
#define ORVANT_SESSION_SOURCE_MODEL_H_

#include <string_view>

#include "platform/file_system.h"
#include "report/driver/produce_report.h"
#include "search/search_source.h"
#include "source/source.h"

namespace session {

/// The model of `source` for each report: a GEDCOM file's, read on
/// opening, or a PAF database's files read afresh, so each report sees them
/// as they are. `source` and `files` must outlive the reports.
report::ReportModel ReportModelOf(const source::Source& source,
                                  platform::FileReader& files);

/// What the search of `source` reads: its model as the scan starts and, for
/// a PAF database, its NAME2.DAT look-up; a GEDCOM file is named `name` in
/// the messages. `source` and `files` must outlive the search.
search::SearchSource SearchSourceOf(const source::Source& source,
                                    platform::FileReader& files,
                                    std::string_view name);

}  // namespace session

#endif  // ORVANT_SESSION_SOURCE_MODEL_H_
