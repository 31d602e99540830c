// The report driver behind RunReport and the batch reports: the order of the
// steps and sections, the stop points and the index of names, over whichever
// outputs the caller provides.
#ifndef ORVANT_REPORT_DRIVER_PRODUCE_REPORT_H_
#define ORVANT_REPORT_DRIVER_PRODUCE_REPORT_H_

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "family/family_model.h"
#include "paf/records.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/status.h"
#include "report/driver/run_report.h"
#include "report/walk/report_sink.h"
#include "report/walk/session_settings.h"

namespace report {

/// Whether a report lists half-relatives, in sections of their own.
enum class HalfRelatives { kLeftOut, kListed };

/// The model the reports of a run read, asked for as each report starts:
/// a model held for the whole run (a GEDCOM file, read once), or a PAF
/// database's files read afresh, so each report sees them as they are. A
/// failure to read names the file.
struct ReportModel {
  using Reader = std::function<
      platform::Result<std::shared_ptr<const family::FamilyModel>>()>;

  ReportModel(family::SourceKind kind, Reader read)
      : kind(kind), read(std::move(read)) {}
  /// `model` for every report; it must outlive them.
  ReportModel(const family::FamilyModel& model);  // NOLINT: a held model

  /// The kind of the model `read` gives, known before it is read.
  family::SourceKind kind;
  Reader read;
};

/// What one report runs on. Without a console there is no screen output and
/// no deleted-record message; without a keyboard no key stops the report.
struct ReportEnvironment {
  platform::Clock& clock;
  /// Where the report's model comes from.
  const ReportModel& model;
  platform::Console* console = nullptr;
  platform::Keyboard* keyboard = nullptr;
  /// The printer or file target, or null for the screen alone.
  ReportSink* target = nullptr;
  /// Names the target in a failure message ("Printer", the file's name).
  std::string targetName;
  HalfRelatives halfRelatives = HalfRelatives::kLeftOut;
};

/// Produces the report of `rin`. Refuses a RIN outside 1 ..
/// settings.individualCount before the model is read.
ReportResult ProduceReport(const ReportEnvironment& environment,
                           std::int32_t rin, SessionSettings& settings);

}  // namespace report

#endif  // ORVANT_REPORT_DRIVER_PRODUCE_REPORT_H_
