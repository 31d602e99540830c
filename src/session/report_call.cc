/*
 * Runs one report with the session's settings, on the summary model if one is set and otherwise on
 * the model of data.source, which must then be set.
 */
#include "report/driver/produce_report.h"
#include "report/driver/run_report.h"
#include "session/session_data.h"
#include "session/source_model.h"

namespace session {

report::ReportResult RunSessionReport(platform::Platform& platform,
                                      std::int32_t rin, SessionData& data) {
  if (data.summaryModel != nullptr) {
    return report::RunReport(platform, rin, data.settings,
                             report::ReportModel(*data.summaryModel));
  }
  return report::RunReport(platform, rin, data.settings,
                           ReportModelOf(*data.source, platform.files));
}

}  // namespace session
