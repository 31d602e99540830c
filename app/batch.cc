// Batch reports: orvant --report RIN[,RIN...] [options] DIRECTORY.
//
// Runs with no terminal at all: the reports go, as the file target writes
// them, to --output FILE (appended) or to standard output, or with --printer
// to the printer with DIRECTORY's printer settings. --format other than text
// makes the run's reports one document instead. Messages go to standard
// error. Exit status: 0 when every report was written whole, 1 when a RIN or
// the database failed, 2 for a usage error; a reader that closes the pipe
// (`| head`) ends the run by SIGPIPE, with no message, as it ends any filter.
#include "batch/batch.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/modes.h"
#include "app/paper.h"
#include "family/family_model.h"
#include "platform/cp437.h"
#include "platform/host_text.h"
#include "platform/posix/progress_line.h"
#include "platform/posix/standard_output.h"
#include "platform/terminal_text.h"
#include "report/documents/document_output.h"
#include "report/driver/batch_report.h"
#include "report/text/byte_writer.h"
#include "report/walk/rin_tokens.h"
#include "report/walk/session_settings.h"
#include "source/database_directory.h"
#include "source/source.h"

namespace app {
namespace {

// Standard output takes the bytes as they are: no locale conversion. On a
// terminal, a name's control characters show as `?` (the text's own line
// ends pass), so a hostile name cannot drive it; a file or a pipe gets every
// byte.
class StandardOutput : public report::ByteWriter {
 public:
  /// How the text written reads on a terminal.
  struct TerminalForm {
    platform::TextEncoding encoding = platform::TextEncoding::kUtf8;
    std::string_view lineEnd = "\n";
  };
  /// `terminal` when standard output is a terminal, else nothing.
  explicit StandardOutput(std::optional<TerminalForm> terminal = std::nullopt)
      : terminal_(terminal) {}
  platform::Status Append(std::string_view bytes) override {
    if (!terminal_) return platform::posix::WriteStandardOutput(bytes);
    shown_.clear();
    platform::AppendShownOnTerminal(bytes, terminal_->encoding,
                                    terminal_->lineEnd, &shown_);
    return platform::posix::WriteStandardOutput(shown_);
  }
  // Each report reaches the reader whole when it ends.
  platform::Status Flush() override {
    return platform::posix::FlushStandardOutput();
  }

 private:
  std::optional<TerminalForm> terminal_;
  std::string shown_;  // keeps its room from block to block
};

// Standard output for the text reports of `options`: on a terminal, in the
// form the reports take (code page 437 with CR LF for a PAF database, UTF-8
// with LF for a GEDCOM file, unless --cp437 or --utf8 says).
StandardOutput TextReportOutput(const Options& options,
                                platform::FileSystem& files) {
  if (!options.standardOutputIsTerminal) return StandardOutput();
  bool utf8 =
      source::Locate(files, source::CommandLineDirectory(options.directory))
          .kind == family::SourceKind::kGedcom;
  if (options.utf8) utf8 = true;
  if (options.cp437) utf8 = false;
  if (utf8) return StandardOutput(StandardOutput::TerminalForm{});
  return StandardOutput(
      StandardOutput::TerminalForm{platform::TextEncoding::kCp437, "\r\n"});
}

// Standard output for a document of `options` (always UTF-8; a CSV file's
// lines end in CR LF, the others' in LF).
StandardOutput DocumentOutput(const Options& options) {
  if (!options.standardOutputIsTerminal) return StandardOutput();
  return StandardOutput(StandardOutput::TerminalForm{
      platform::TextEncoding::kUtf8,
      options.format == Options::Format::kCsv ? "\r\n" : "\n"});
}

// `line` is code page 437; whatever in it came from the command line or a
// file is shown escaped, never obeyed by the terminal.
void Tell(const std::string& line) {
  std::string shown =
      platform::EscapeForTerminal(platform::ProgramToHostText(line));
  std::fprintf(stderr, "orvant: %s\n", shown.c_str());
}

// The document --format asks for; none for the text.
std::optional<report::DocumentFormat> DocumentFormatOf(const Options& options) {
  switch (options.format) {
    case Options::Format::kPdf:
      return PaperOf(options) == report::PaperSize::kLetter
                 ? report::DocumentFormat::kPdfLetter
                 : report::DocumentFormat::kPdfA4;
    case Options::Format::kCsv:
      return report::DocumentFormat::kCsv;
    case Options::Format::kHtml:
      return report::DocumentFormat::kHtml;
    case Options::Format::kSvg:
      return report::DocumentFormat::kSvg;
    case Options::Format::kJson:
      return report::DocumentFormat::kJson;
    case Options::Format::kText:
      break;
  }
  return std::nullopt;
}

}  // namespace

int RunBatch(const Options& options, platform::FileSystem& files,
             platform::Printer& printer, platform::Clock& clock) {
  if (options.directory.empty()) {
    std::fputs(UsageErrorText("--report needs a database DIRECTORY").c_str(),
               stderr);
    return 2;
  }
  if (options.format == Options::Format::kPdf &&
      options.standardOutputIsTerminal &&
      (options.output.empty() || options.output == "-")) {
    std::fputs(UsageErrorText("--format pdf is not shown on a terminal; "
                              "give --output FILE")
                   .c_str(),
               stderr);
    return 2;
  }
  if (options.printer && !options.output.empty()) {
    std::fputs(UsageErrorText("--printer and --output cannot be used together")
                   .c_str(),
               stderr);
    return 2;
  }

  const std::vector<report::RinToken> rins =
      report::TokenizeRins(platform::Utf8ToCp437(options.report));
  if (rins.empty()) {
    std::fputs(UsageErrorText("--report names no RIN").c_str(), stderr);
    return 2;
  }

  batch::BatchRequest request;
  request.rins = rins;
  request.source = source::CommandLineDirectory(options.directory);
  request.sourceName = options.directory;
  if (options.printer) {
    request.target = batch::BatchTarget::kPrinter;
  } else if (!options.output.empty() && options.output != "-") {
    request.target = batch::BatchTarget::kFile;
    request.outputFile = platform::HostToProgramText(options.output);
    request.outputName = options.output;
  }
  if (options.utf8) request.form = report::OutputForm::kUtf8Lf;
  if (options.cp437) request.form = report::OutputForm::kCp437CrLf;
  request.half = options.half ? report::HalfRelatives::kListed
                              : report::HalfRelatives::kLeftOut;
  request.adopted = options.adopted;
  request.document = DocumentFormatOf(options);
  request.documentSourceName = platform::ProgramToHostText(options.directory);
  request.privacy = options.privacy;
  request.allWarnings = options.warnings;
  StandardOutput standardOutput = TextReportOutput(options, files);
  StandardOutput documentOutput = DocumentOutput(options);
  batch::BatchIo io{files, clock, printer, standardOutput, Tell};
  io.documentOutput = &documentOutput;
  // A long load says how far it has come, where standard error is a
  // terminal.
  platform::posix::StandardErrorProgress progress;
  io.progress = &progress;
  return batch::RunBatch(request, io).status;
}

}  // namespace app
