// The session's rules for a batch's source, handed to the report's batch
// pipeline (report/batch_report.h), which sits below the session: how a
// GEDCOM file is told from a directory, how a database directory is named
// and checked, and where its printer settings come from.
#ifndef ORVANT_SESSION_BATCH_SOURCE_H_
#define ORVANT_SESSION_BATCH_SOURCE_H_

#include "report/batch_report.h"

namespace session {

/// The same rules the screens follow.
report::SourceRules BatchSourceRules();

}  // namespace session

#endif  // ORVANT_SESSION_BATCH_SOURCE_H_
