// Reports without a terminal, for scripts and for comparing reports: each RIN
// of a list in turn onto one target (the output file's bytes, or the
// printer's), with no screen, no keyboard and no questions. Failures are
// told through a callback, one line each, and the other RINs still run.
//
// RunBatch is the whole pipeline behind `orvant --report`: it checks the
// source, fills the settings, opens the sinks and runs the reports.
#ifndef ORVANT_REPORT_BATCH_REPORT_H_
#define ORVANT_REPORT_BATCH_REPORT_H_

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "family/family_model.h"
#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/file_system.h"
#include "platform/printer.h"
#include "report/byte_writer.h"
#include "report/produce_report.h"
#include "report/report_sink.h"
#include "report/rin_tokens.h"
#include "report/session_settings.h"

namespace report {

// Recoders: each appends its form of a block of whole lines to *out.
/// Code page 437 blocks of whole lines, passed on as UTF-8 with LF ends.
void ToUtf8Lines(std::string_view cp437, std::string* out);
/// UTF-8 blocks of whole lines with LF ends.
void Utf8Lines(std::string_view utf8, std::string* out);
/// UTF-8 blocks as code page 437 ("?" for what it lacks), line ends kept.
void Cp437Lines(std::string_view utf8, std::string* out);

/// The two forms of report text outside the program: code page 437 with
/// CR LF (what a PAF database's reports have always been) and UTF-8 with
/// LF.
enum class OutputForm { kCp437CrLf, kUtf8Lf };

using Recoder = void (*)(std::string_view, std::string*);
/// How blocks of lines in `lines` become `output`; null when they already
/// are.
Recoder RecoderFor(platform::TextEncoding lines, OutputForm output);

/// Passes each block on through a recoder.
class RecodingWriter : public ByteWriter {
 public:
  RecodingWriter(ByteWriter& out, Recoder recode)
      : out_(out), recode_(recode) {}
  platform::Status Append(std::string_view bytes) override {
    recoded_.clear();
    recode_(bytes, &recoded_);
    return out_.Append(recoded_);
  }
  platform::Status Flush() override { return out_.Flush(); }

 private:
  ByteWriter& out_;
  Recoder recode_;
  std::string recoded_;  // keeps its room from block to block
};

class RecodingPrinter : public platform::Printer {
 public:
  RecodingPrinter(platform::Printer& out, Recoder recode)
      : out_(out), recode_(recode) {}
  platform::Status Write(std::string_view bytes) override {
    recoded_.clear();
    recode_(bytes, &recoded_);
    return out_.Write(recoded_);
  }
  platform::Status Flush() override { return out_.Flush(); }

 private:
  platform::Printer& out_;
  Recoder recode_;
  std::string recoded_;
};

/// The RIN of the person whose record has the cross-reference `token`
/// ("@I12@", or "I12" without its @ signs); 0 when none has.
std::int32_t RinOfCrossReference(const family::FamilyModel& model,
                                 std::string_view token);

/// Reports every token in order onto `target` with `settings` (the database
/// directory, the counts and, for the printer, its settings; pageLine runs
/// on from one report to the next). `error` gets one line per failure.
/// With `model` (a GEDCOM source, which must outlive the call) the reports
/// read it, and a token that is not a number names a person by its
/// cross-reference; without, each report reads the PAF database of
/// settings.databaseDir. `half` asks for half-relatives too. Gives 0 when
/// every report was written whole, else 1.
int RunBatchReports(const std::vector<RinToken>& items,
                    SessionSettings& settings, platform::FileSystem& files,
                    platform::Clock& clock, ReportSink& target,
                    const std::string& targetName,
                    const std::function<void(const std::string&)>& error,
                    const family::FamilyModel* model = nullptr,
                    HalfRelatives half = HalfRelatives::kLeftOut);

/// A file a report must never write over, and its name in a refusal.
struct SourceFile {
  std::string path;
  /// "the database's own INDIV2.DAT"
  std::string what;
};

/// The files of a source: the GEDCOM file `gedcomFile` when it is not
/// empty, else the three files of the PAF database in `databaseDir` (which
/// ends in a separator); and the printer settings file `settingsFile`.
std::vector<SourceFile> SourceFiles(std::string_view gedcomFile,
                                    std::string_view databaseDir,
                                    std::string_view settingsFile);

/// The source file that `output` is, however it is spelled (a link, another
/// case, another path to it); null when it is none of them.
const SourceFile* FileOfTheSource(platform::FileReader& files,
                                  std::string_view output,
                                  const std::vector<SourceFile>& sources);

/// "<shown> is <what>; choose another <another>."
std::string OverSourceMessage(std::string_view shown, const SourceFile& source,
                              std::string_view another);

/// What a batch's source check finds in a PAF database directory.
struct DirectoryCheckResult {
  enum class Problem { kNone, kMissing, kNoDatabase } problem = Problem::kNone;
  std::int32_t individualCount = 0;
  std::int32_t marriageCount = 0;
};

/// The source rules a batch follows, which belong to the session (it names
/// and checks databases and keeps the printer settings) and come from
/// there: session/batch_source.h gives them.
struct SourceRules {
  /// True when `path` is a file that begins as a GEDCOM file does.
  bool (*isGedcomFile)(platform::FileReader& files, std::string_view path);
  /// The directory text of `path`, ending in a separator.
  std::string (*directoryOf)(std::string path);
  DirectoryCheckResult (*checkDirectory)(platform::FileReader& files,
                                         std::string_view directory);
  /// Loads ORVANT.CFG's printer settings of `directory` into `settings`.
  platform::Status (*loadPrinterSettings)(platform::FileReader& files,
                                          std::string_view directory,
                                          SessionSettings* settings);
  /// The printer settings file's name in that directory.
  const char* settingsFileName;
};

enum class BatchTarget { kStandardOutput, kFile, kPrinter };

struct BatchRequest {
  std::vector<RinToken> rins;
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
  std::optional<OutputForm> form;
  HalfRelatives half = HalfRelatives::kLeftOut;
  /// The caller's own sink, which takes the reports in place of the
  /// target's; named `outputName` in messages.
  ReportSink* sink = nullptr;
  /// The caller's own run of the reports (a document), in place of the
  /// target and the sink: it gets the filled settings and a GEDCOM file's
  /// model (null for a PAF database) and gives the status.
  std::function<int(SessionSettings& settings,
                    const family::FamilyModel* model)>
      ownRun;
};

/// The outside world of a batch.
struct BatchIo {
  platform::FileSystem& files;
  platform::Clock& clock;
  platform::Printer& printer;
  /// Where kStandardOutput writes.
  ByteWriter& standardOutput;
  /// Takes each failure and warning, one line each.
  std::function<void(const std::string&)> tell;
};

struct BatchOutcome {
  /// The source was read and the reports were run.
  bool sourceOpened = false;
  /// 0 when every report was written whole, 2 when the output was refused,
  /// else 1.
  int status = 1;
};

/// Checks `request.source` (a file beginning as a GEDCOM file does is one;
/// anything else must be a PAF database directory), fills the settings
/// (counts, database directory, for the printer ORVANT.CFG's settings, the
/// user's own for a GEDCOM file), opens the target in the text form asked
/// for and reports every RIN onto it. An output file or printer device that
/// is one of the source's files or its ORVANT.CFG is refused before anything
/// is written, with status 2.
BatchOutcome RunBatch(const BatchRequest& request, const BatchIo& io,
                      const SourceRules& rules);

}  // namespace report

#endif  // ORVANT_REPORT_BATCH_REPORT_H_
