// Reports without a terminal, for scripts and for comparing reports: each RIN
// of a list in turn onto one target (the output file's bytes, or the
// printer's), with no screen, no keyboard and no questions. Failures are
// told through a callback, one line each, and the other RINs still run.
// Besides, the recoders of the text's two forms and the source files no
// output may be written over. The pipeline that opens the source and the
// target first is batch::RunBatch (batch/batch.h).
#ifndef ORVANT_REPORT_DRIVER_BATCH_REPORT_H_
#define ORVANT_REPORT_DRIVER_BATCH_REPORT_H_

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
#include "report/driver/produce_report.h"
#include "report/text/byte_writer.h"
#include "report/walk/report_sink.h"
#include "report/walk/rin_tokens.h"
#include "report/walk/session_settings.h"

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

/// Reports every token in order onto `target` from `model` with `settings`
/// (the counts and, for the printer, its settings; pageLine runs on from
/// one report to the next). `error` gets one line per failure. A token
/// that is not a number names a person of a GEDCOM file by its
/// cross-reference. `half` asks for half-relatives too. Gives 0 when every
/// report was written whole, else 1.
int RunBatchReports(const std::vector<RinToken>& items,
                    SessionSettings& settings, platform::Clock& clock,
                    ReportSink& target, const std::string& targetName,
                    const std::function<void(const std::string&)>& error,
                    const ReportModel& model,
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

}  // namespace report

#endif  // ORVANT_REPORT_DRIVER_BATCH_REPORT_H_
