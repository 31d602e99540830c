// RunReport: the report of one starting individual's relatives.
//
// The report is always shown on the console (rows 1-24 scroll, row 25 keeps
// "Hit any key to quit"); with the printer or file target every line also goes
// there. A key pressed while it runs stops it at the next check point. It
// reads only the family model it is given; it keeps its generations and the
// index of names in memory, and writes back only settings.pageLine: the
// model, the platform and the settings go in, the result comes out.
#ifndef ORVANT_REPORT_DRIVER_RUN_REPORT_H_
#define ORVANT_REPORT_DRIVER_RUN_REPORT_H_

#include <cstdint>
#include <deque>
#include <string>

#include "family/family_model.h"
#include "paf/records.h"
#include "platform/platform.h"
#include "report/walk/session_settings.h"

namespace report {

enum class ReportOutcome {
  kCompleted,           // every section and the index were written
  kStopped,             // a key stopped it; no index
  kDeletedIndividual,   // the starting record is deleted: the row-23 message
                        // was shown and answered, nothing else was written
  kRinOutOfRange,       // rin is not in 1 .. individualCount: nothing was done
                        // (the caller says why)
  kDatabaseUnreadable,  // a database file could not be read when the report
                        // started: nothing was written, the message says
                        // which file
};

struct ReportResult {
  ReportOutcome outcome = ReportOutcome::kCompleted;
  /// For kRinOutOfRange and kDatabaseUnreadable, and when
  /// the printer or the output file failed during the report (the screen
  /// part then went on): what went wrong, for the user. A failure met while
  /// the report's screen was showing has been written there too. Empty
  /// otherwise.
  std::string message;
  /// The report's screen, row by row as it was shown (a line longer than
  /// the screen takes several rows), so the user can scroll back through it
  /// after the report; only the last kScrollbackRows (screen_sink.h) are kept.
  std::deque<std::string> screenRows;
};

struct ReportModel;  // report/produce_report.h

/// Runs the report of `rin` from `model` on the console and
/// settings.outputTarget (the file target without an outputFileName is the
/// screen alone). A GEDCOM file's lines reach the printer and the file as
/// UTF-8 with LF ends, a PAF database's as code page 437 with CR LF.
ReportResult RunReport(platform::Platform& platform, std::int32_t rin,
                       SessionSettings& settings, const ReportModel& model);

}  // namespace report

#endif  // ORVANT_REPORT_DRIVER_RUN_REPORT_H_
