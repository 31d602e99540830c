// Reports without a terminal, for scripts and for comparing reports: the
// whole pipeline behind `orvant --report`. It opens the source the user
// named, fills the settings, refuses an output that is one of the source's
// own files, opens the target in the text form asked for and reports each
// RIN of the list onto it, with no screen, no keyboard and no questions.
// Failures are told through a callback, one line each, and the other RINs
// still run.
#ifndef ORVANT_BATCH_BATCH_H_
#define ORVANT_BATCH_BATCH_H_

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "family/family_model.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/printer.h"
#include "platform/progress.h"
#include "report/documents/document_output.h"
#include "report/driver/batch_report.h"
#include "report/driver/produce_report.h"
#include "report/text/byte_writer.h"
#include "report/walk/report_sink.h"
#include "report/walk/rin_tokens.h"
#include "report/walk/session_settings.h"

namespace batch {

enum class BatchTarget { kStandardOutput, kFile, kPrinter };

struct BatchRequest {
  std::vector<report::RinToken> rins;
  /// A GEDCOM file or a PAF database directory, as the program spells it.
  std::string source;
  /// The source as the user gave it, for messages.
  std::string sourceName;
  BatchTarget target = BatchTarget::kStandardOutput;
  /// For kFile: the file the reports are appended to, and its name for
  /// messages.
  std::string outputFile;
  std::string outputName;
  /// The text's form; without it, a PAF database's reports are code page
  /// 437 with CR LF and a GEDCOM file's UTF-8 with LF.
  std::optional<report::OutputForm> form;
  report::HalfRelatives half = report::HalfRelatives::kLeftOut;
  /// --adopted: adopted and foster links are followed as links of birth.
  bool adopted = false;
  /// The caller's own sink, which takes the reports in place of the
  /// target's; named `outputName` in messages.
  report::ReportSink* sink = nullptr;
  /// The reports as one document of this format in place of the text:
  /// written, always UTF-8, to the output file (which it replaces) or else
  /// to standard output, whatever the target.
  std::optional<report::DocumentFormat> document;
  /// The source as a document names it (host text).
  std::string documentSourceName;
  /// --private: every output shows the persons presumed living on the
  /// clock's date as "Living" with their surname alone
  /// (batch/private_model.h).
  bool privacy = false;
  /// --warnings: every warning of a GEDCOM source is told, not the first
  /// 20 and how many more.
  bool allWarnings = false;
};

/// The outside world of a batch.
struct BatchIo {
  platform::FileSystem& files;
  platform::Clock& clock;
  platform::Printer& printer;
  /// Where kStandardOutput writes.
  report::ByteWriter& standardOutput;
  /// Takes each failure and warning, one line each.
  std::function<void(const std::string&)> tell;
  /// Where a document goes in place of the file: standardOutput when null.
  report::ByteWriter* documentOutput = nullptr;
  /// Told how far the reading of the source has come, when given.
  platform::Progress* progress = nullptr;
};

struct BatchOutcome {
  /// The source was read and the reports were run.
  bool sourceOpened = false;
  /// 0 when every report was written whole, 2 when the output was refused,
  /// else 1.
  int status = 1;
};

/// Opens `request.source` (source::Open), fills the settings (counts, for
/// the printer the source's ORVANT.CFG settings), opens the target in the
/// text form asked for and reports every RIN onto it, or writes the
/// document asked for. An output file or printer device that is one of the
/// source's files or its ORVANT.CFG is refused before anything is written, with
/// status 2.
BatchOutcome RunBatch(const BatchRequest& request, const BatchIo& io);

}  // namespace batch

#endif  // ORVANT_BATCH_BATCH_H_
