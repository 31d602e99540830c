// The report driver behind RunReport and the batch reports: the order of the
// steps and sections, the stop points and the index of names, over whichever
// outputs the caller provides.
#ifndef ORVANT_REPORT_PRODUCE_REPORT_H_
#define ORVANT_REPORT_PRODUCE_REPORT_H_

#include <cstdint>
#include <string>

#include "family/family_model.h"
#include "paf/records.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/keyboard.h"
#include "report/report_sink.h"
#include "report/run_report.h"
#include "report/session_settings.h"

namespace report {

/// Whether a report lists half-relatives, in sections of their own.
enum class HalfRelatives { kLeftOut, kListed };

/// What one report runs on. Without a console there is no screen output and
/// no deleted-record message; without a keyboard no key stops the report.
struct ReportEnvironment {
  platform::FileSystem& files;
  platform::Clock& clock;
  platform::Console* console = nullptr;
  platform::Keyboard* keyboard = nullptr;
  /// The printer or file target, or null for the screen alone.
  ReportSink* target = nullptr;
  /// Names the target in a failure message ("Printer", the file's name).
  std::string targetName;
  /// The source's family model, which must outlive the report; null for a
  /// PAF database, whose files each report reads afresh from
  /// settings.databaseDir.
  const family::FamilyModel* model = nullptr;
  HalfRelatives halfRelatives = HalfRelatives::kLeftOut;
};

/// Produces the report of `rin`. Refuses a RIN outside 1 ..
/// settings.individualCount before touching anything.
ReportResult ProduceReport(const ReportEnvironment& environment,
                           std::int32_t rin, SessionSettings& settings);

}  // namespace report

#endif  // ORVANT_REPORT_PRODUCE_REPORT_H_
