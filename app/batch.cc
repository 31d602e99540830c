// Batch reports: orvant --report RIN[,RIN...] [options] DIRECTORY.
//
// Runs with no terminal at all: the reports go, as the file target writes
// them, to --output FILE (appended) or to standard output, or with --printer
// to the printer with DIRECTORY's printer settings. --format other than text
// makes the run's reports one document instead. Messages go to standard
// error. Exit status: 0 when every report was written whole, 1 when a RIN or
// the database failed, 2 for a usage error.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/modes.h"
#include "family/family_model.h"
#include "gedcom/gedcom_source.h"
#include "platform/cp437.h"
#include "platform/host_text.h"
#include "platform/terminal_text.h"
#include "report/batch_report.h"
#include "report/csv_report.h"
#include "report/html_report.h"
#include "report/json_report.h"
#include "report/report_document.h"
#include "report/report_sink.h"
#include "report/rin_tokens.h"
#include "report/session_settings.h"
#include "report/svg_map.h"
#include "session/config_file.h"
#include "session/database_directory.h"

namespace {

// Standard output takes the bytes as they are: no locale conversion.
class StandardOutput : public report::ByteWriter {
 public:
  platform::Status Append(std::string_view bytes) override {
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) {
      return platform::Status::IoError("cannot write to standard output");
    }
    return platform::Status::Ok();
  }
  // Each report reaches the reader whole when it ends.
  platform::Status Flush() override {
    if (std::fflush(stdout) != 0) {
      return platform::Status::IoError("cannot write to standard output");
    }
    return platform::Status::Ok();
  }
};

// `line` is code page 437; whatever in it came from the command line or a
// file is shown escaped, never obeyed by the terminal.
void Tell(const std::string& line) {
  std::string shown =
      platform::EscapeForTerminal(platform::ProgramToHostText(line));
  std::fprintf(stderr, "orvant: %s\n", shown.c_str());
}

// The first warnings of a GEDCOM file, then how many more there were.
void TellWarnings(const std::string& path,
                  const std::vector<std::string>& warnings) {
  constexpr std::size_t kShown = 20;
  for (std::size_t i = 0; i < warnings.size() && i < kShown; ++i) {
    Tell(path + ": " + warnings[i]);
  }
  if (warnings.size() > kShown) {
    Tell(path + ": " + std::to_string(warnings.size() - kShown) +
         " more warnings");
  }
}

// The reports as one document (HTML, JSON, CSV or SVG), always UTF-8, written
// once the run is over: to --output FILE, which it replaces, or to standard
// output. Gives 0 when every report was written whole, else 1.
int WriteDocument(const Options& options, platform::FileSystem& files,
                  platform::Clock& clock,
                  const std::vector<report::RinToken>& rins,
                  report::SessionSettings& settings,
                  const family::FamilyModel* model) {
  const bool toFile = !options.output.empty() && options.output != "-";
  const std::string targetName = toFile ? options.output : "standard output";
  settings.outputTarget = report::OutputTarget::kFile;
  report::DocumentSink sink(platform::ProgramToHostText(options.directory),
                            model != nullptr ? "gedcom" : "paf", clock.Today());
  int status = report::RunBatchReports(
      rins, settings, files, clock, sink, targetName, Tell, model,
      options.half ? report::HalfRelatives::kListed
                   : report::HalfRelatives::kLeftOut);
  const report::ReportDocument& document = sink.document();
  std::string bytes;
  switch (options.format) {
    case Options::Format::kJson:
      bytes = report::JsonReport(document);
      break;
    case Options::Format::kCsv:
      bytes = report::CsvReport(document);
      break;
    case Options::Format::kHtml:
      bytes = report::HtmlReport(document);
      break;
    case Options::Format::kSvg:
      bytes = report::SvgDocument(document);
      break;
    case Options::Format::kText:
      break;
  }
  if (toFile) {
    platform::Status written = platform::WriteWholeFile(
        files, platform::HostToProgramText(options.output), bytes,
        platform::WriteMode::kCreate);
    if (!written.ok()) {
      Tell(platform::HostToProgramText(targetName) + ": " + written.message());
      return 1;
    }
    return status;
  }
  StandardOutput out;
  platform::Status written = out.Append(bytes);
  if (written.ok()) written = out.Flush();
  if (!written.ok()) {
    Tell(written.message());
    return 1;
  }
  return status;
}

}  // namespace

int RunBatch(const Options& options, platform::FileSystem& files,
             platform::Printer& printer, platform::Clock& clock) {
  if (options.directory.empty()) {
    std::fputs(UsageErrorText("--report needs a database DIRECTORY").c_str(),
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

  // The source: a file that begins as a GEDCOM file does is one; anything
  // else must be a PAF database directory.
  const std::string path = session::CommandLineDirectory(options.directory);
  std::optional<gedcom::GedcomModel> gedcomSource;
  std::string directory;
  report::SessionSettings settings;
  if (session::LooksLikeGedcomFile(files, path)) {
    auto bytes = files.ReadWholeFile(path);
    if (!bytes.ok()) {
      Tell(bytes.status().message());
      return 1;
    }
    auto loaded = gedcom::LoadGedcomModel(*bytes);
    if (!loaded.ok()) {
      Tell(path + ": " + loaded.status().message());
      return 1;
    }
    gedcomSource.emplace(std::move(*loaded));
    TellWarnings(path, gedcomSource->warnings);
    settings.individualCount = gedcomSource->model.individualCount();
    settings.marriageCount = gedcomSource->model.marriageCount();
    // Nothing is ever read or written beside the GEDCOM file: the printer
    // settings are the user's own.
    directory = files.UserConfigDirectory();
  } else if (!files.DirectoryExists(path) && files.FileExists(path)) {
    Tell(options.directory +
         " is neither a GEDCOM file nor a PAF database directory");
    return 1;
  } else {
    directory = session::WithFinalBackslash(path);
    session::DirectoryCheck check =
        session::CheckDatabaseDirectory(files, directory);
    if (check.problem == session::DirectoryProblem::kMissing) {
      Tell(options.directory + " does not exist");
      return 1;
    }
    if (check.problem != session::DirectoryProblem::kNone) {
      Tell(options.directory + " is not a PAF database");
      return 1;
    }
    settings.individualCount = check.individualCount;
    settings.marriageCount = check.marriageCount;
  }
  settings.databaseDir = directory;
  settings.pageLine = 0;
  int status = 0;

  // A PAF database's reports are code page 437 with CR LF unless --utf8
  // asks otherwise; a GEDCOM file's are UTF-8 with LF (it holds any
  // character) unless --cp437 asks for the old form.
  const family::FamilyModel* model =
      gedcomSource ? &gedcomSource->model : nullptr;
  const platform::TextEncoding lines = model != nullptr
                                           ? platform::TextEncoding::kUtf8
                                           : platform::TextEncoding::kCp437;
  report::OutputForm form = model != nullptr ? report::OutputForm::kUtf8Lf
                                             : report::OutputForm::kCp437CrLf;
  if (options.utf8) form = report::OutputForm::kUtf8Lf;
  if (options.cp437) form = report::OutputForm::kCp437CrLf;
  const report::Recoder recode = report::RecoderFor(lines, form);

  if (options.format != Options::Format::kText) {
    return WriteDocument(options, files, clock, rins, settings, model) != 0
               ? 1
               : status;
  }

  std::optional<report::RecodingPrinter> recodingPrinter;
  std::optional<report::PrinterSink> printerSink;
  StandardOutput standardOutput;
  std::optional<report::BlockAppendingFile> outputFile;
  std::optional<report::RecodingWriter> recodingWriter;
  std::optional<report::FileSink> fileSink;
  report::ReportSink* sink = nullptr;
  std::string targetName;
  if (options.printer) {
    settings.outputTarget = report::OutputTarget::kPrinter;
    platform::Status loaded =
        session::LoadConfigFile(files, directory, &settings);
    if (!loaded.ok()) {
      Tell(loaded.message() + " (using the default printer settings)");
      status = 1;
    }
    platform::Printer* device = &printer;
    if (recode != nullptr) device = &recodingPrinter.emplace(printer, recode);
    sink = &printerSink.emplace(*device, settings);
    targetName = "printer";
  } else {
    settings.outputTarget = report::OutputTarget::kFile;
    report::ByteWriter* writer = &standardOutput;
    targetName = "standard output";
    if (!options.output.empty() && options.output != "-") {
      std::string name = platform::HostToProgramText(options.output);
      settings.outputFileName = name;
      writer = &outputFile.emplace(files, name);
      targetName = options.output;
    }
    if (recode != nullptr) writer = &recodingWriter.emplace(*writer, recode);
    sink = &fileSink.emplace(*writer);
  }

  int reported = report::RunBatchReports(
      rins, settings, files, clock, *sink, targetName, Tell, model,
      options.half ? report::HalfRelatives::kListed
                   : report::HalfRelatives::kLeftOut);
  return reported != 0 ? reported : status;
}
