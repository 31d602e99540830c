// The family model of an opened source as the reports read it.
#ifndef ORVANT_SESSION_SOURCE_MODEL_H_
#define ORVANT_SESSION_SOURCE_MODEL_H_

#include "platform/file_system.h"
#include "report/produce_report.h"
#include "source/source.h"

namespace session {

/// The model of `source` for each report: a GEDCOM file's, read on
/// opening, or a PAF database's files read afresh, so each report sees them
/// as they are. `source` and `files` must outlive the reports.
report::ReportModel ReportModelOf(const source::Source& source,
                                  platform::FileReader& files);

}  // namespace session

#endif  // ORVANT_SESSION_SOURCE_MODEL_H_
