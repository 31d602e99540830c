#include "batch/batch.h"

#include <cstdint>
#include <memory>
#include <utility>

#include "batch/private_model.h"
#include "paf/record_layout.h"
#include "report/documents/html_folder.h"
#include "report/text/appending_file.h"
#include "report/text/file_sink.h"
#include "report/text/printer_sink.h"
#include "session/config_file.h"
#include "session/source_model.h"
#include "source/source.h"

namespace batch {
namespace {

using report::SessionSettings;

// The first warnings of a GEDCOM file (those the source kept, or every one
// with --warnings), then how many more there were.
void TellWarnings(const BatchIo& io, const source::Source& source) {
  const std::vector<source::Warning>& warnings = source.warnings();
  for (const source::Warning& warning : warnings) {
    io.tell(source.path() + ": " + source::ShownWarning(warning));
  }
  const std::int64_t more =
      source.warningCount() - static_cast<std::int64_t>(warnings.size());
  if (more > 0) {
    io.tell(source.path() + ": " + std::to_string(more) + " more warnings");
  }
}

// The checked source, its counts in `settings`; null when it cannot be used
// (and told).
std::unique_ptr<source::Source> OpenSource(const BatchRequest& request,
                                           const BatchIo& io,
                                           SessionSettings& settings) {
  source::Location location = source::Locate(io.files, request.source);
  if (request.allWarnings) location.keptWarnings = gedcom::kEveryWarning;
  location.progress = io.progress;
  source::Opened opened = source::Open(io.files, location, request.sourceName);
  if (opened.source == nullptr) {
    io.tell(opened.message);
    return nullptr;
  }
  const source::Source& source = *opened.source;
  // A database's short files are told by the RINs they leave out
  // (HeldRins).
  TellWarnings(io, source);
  settings.individualCount = source.individualCount();
  settings.marriageCount = source.marriageCount();
  settings.pageLine = 0;
  settings.followAdopted = request.adopted;
  return std::move(opened.source);
}

// True (and told) when the request's output file or printer device is one of
// the source's files: a report must never write over what it reads.
bool OutputOverSource(const BatchRequest& request, const BatchIo& io,
                      const source::Source& source) {
  const std::vector<report::SourceFile> sources = report::SourceFiles(
      source.gedcom() ? std::string_view(source.path()) : "",
      source.settingsDirectory(),
      source.settingsDirectory() + session::kConfigFileName);
  if (request.target == BatchTarget::kPrinter && request.sink == nullptr &&
      !request.document) {
    const std::string device = io.printer.DeviceFile();
    if (device.empty()) return false;
    const report::SourceFile* file =
        report::FileOfTheSource(io.files, device, sources);
    if (file == nullptr) return false;
    io.tell(report::OverSourceMessage(device, *file, "printer device"));
    return true;
  }
  if (request.outputFile.empty()) return false;
  const report::SourceFile* file =
      report::FileOfTheSource(io.files, request.outputFile, sources);
  if (file == nullptr) return false;
  io.tell(report::OverSourceMessage(request.outputName, *file, "file"));
  return true;
}

// The RINs of `rins` whose records the source holds. One past the end of a
// short INDIV2.DAT (but within the header's count) would be reported as a
// blank record, so it is told as the damage it is and left out, and
// *damaged is set.
std::vector<report::RinToken> HeldRins(
    const std::vector<report::RinToken>& rins, const BatchIo& io,
    const source::Source& source, bool* damaged) {
  std::vector<report::RinToken> held;
  held.reserve(rins.size());
  for (const report::RinToken& item : rins) {
    if (item.isNumber && item.rin > source.individualsHeld() &&
        item.rin <= source.individualCount()) {
      io.tell(source.path() + paf::kIndividualFileName + " ends before RIN " +
              item.text + "; the database is damaged");
      *damaged = true;
      continue;
    }
    held.push_back(item);
  }
  return held;
}

// The text target a batch opens: the printer, or the output file or
// standard output, each through a recoder when the lines need one.
class TextTarget {
 public:
  /// Opens the target `request` names; the printer's settings come from
  /// ORVANT.CFG, and a failure to read them is told and makes *status 1.
  report::ReportSink& Open(const BatchRequest& request, const BatchIo& io,
                           const source::Source& source, report::Recoder recode,
                           SessionSettings& settings, int* status) {
    if (request.target == BatchTarget::kPrinter) {
      settings.outputTarget = report::OutputTarget::kPrinter;
      const platform::Status loaded = session::LoadConfigFile(
          io.files, source.settingsDirectory(), &settings);
      if (!loaded.ok()) {
        io.tell(loaded.message() + " (using the default printer settings)");
        *status = 1;
      }
      platform::Printer* device = &io.printer;
      if (recode != nullptr) {
        device = &recodingPrinter_.emplace(io.printer, recode);
      }
      name_ = "printer";
      return printerSink_.emplace(*device, settings);
    }
    settings.outputTarget = report::OutputTarget::kFile;
    report::ByteWriter* writer = &io.standardOutput;
    name_ = "standard output";
    if (request.target == BatchTarget::kFile) {
      settings.outputFileName = request.outputFile;
      writer = &outputFile_.emplace(io.files, request.outputFile);
      name_ = request.outputName;
    }
    if (recode != nullptr) writer = &recodingWriter_.emplace(*writer, recode);
    return fileSink_.emplace(*writer);
  }
  /// The target's name in messages.
  const std::string& name() const { return name_; }

 private:
  std::optional<report::RecodingPrinter> recodingPrinter_;
  std::optional<report::PrinterSink> printerSink_;
  std::optional<report::BlockAppendingFile> outputFile_;
  std::optional<report::RecodingWriter> recodingWriter_;
  std::optional<report::FileSink> fileSink_;
  std::string name_;
};

// True when the output file names a folder: it ends in a separator, or an
// existing directory has that name.
bool NamesFolder(const BatchRequest& request, const BatchIo& io) {
  const std::string& name = request.outputFile;
  return request.target == BatchTarget::kFile && request.document &&
         !name.empty() &&
         (name.back() == '/' || name.back() == '\\' ||
          io.files.DirectoryExists(name));
}

// The folder's name without the separators it ends in.
std::string FolderPath(const std::string& name) {
  std::string path = name;
  while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) {
    path.pop_back();
  }
  return path;
}

// True (and told) when a folder is asked for where none can be written: a
// format other than HTML, a name that is a file, a directory that is not
// empty (its pages would mix with what is there).
bool FolderRefused(const BatchRequest& request, const BatchIo& io) {
  if (!NamesFolder(request, io)) return false;
  const std::string path = FolderPath(request.outputFile);
  if (*request.document != report::DocumentFormat::kHtml) {
    io.tell(request.outputName +
            ": a folder of pages is written for --format html alone");
    return true;
  }
  const platform::EntryKind kind = io.files.KindOfEntry(path);
  if (kind != platform::EntryKind::kMissing &&
      kind != platform::EntryKind::kDirectory) {
    io.tell(request.outputName + ": it is not a directory");
    return true;
  }
  if (kind == platform::EntryKind::kDirectory &&
      io.files.KindOfEntry(path + "/*") != platform::EntryKind::kMissing) {
    io.tell(request.outputName +
            ": the directory is not empty; name a new or an empty one");
    return true;
  }
  return false;
}

// The reports as a folder of linked pages (--output DIR/), built in a work
// directory beside it and given its name when whole, as a document's file
// is: the folder is either whole or as it was. Gives 0 when every report
// was written whole, else 1.
int WriteFolder(const BatchRequest& request, const BatchIo& io,
                const report::ReportModel& model, SessionSettings& settings,
                const report::DocumentSource& source) {
  const std::string path = FolderPath(request.outputFile);
  std::string work = path + ".new";
  for (int n = 1; io.files.KindOfEntry(work) != platform::EntryKind::kMissing;
       ++n) {
    work = path + ".new." + std::to_string(n);
  }
  if (platform::Status made = io.files.CreateDirectories(work); !made.ok()) {
    io.tell(work + ": " + made.message());
    return 1;
  }
  // The pages are new files in a directory of the run's own, written
  // straight: the folder as a whole is what takes its name when whole, and
  // a page each made aside and renamed with its own flush to the disk would
  // cost a wait for the disk per page (4.5 s of the 6 s a million-person
  // report's 1,118 pages took).
  const report::PageOpener open = [&io, &work](const std::string& name) {
    return std::make_unique<report::AppendingFile>(io.files, work + "/" + name);
  };
  std::vector<std::string> pages;
  const report::DocumentRun run = report::RunHtmlFolder(
      source, request.rins, settings, io.clock, open, request.outputName,
      io.tell, model, request.half, &pages);
  if (!run.written.ok()) {
    // A page's own work file is gone with its failure; the whole pages go
    // too, and the work directory is left empty.
    for (const std::string& name : pages) {
      (void)io.files.Remove(work + "/" + name);
    }
    io.tell(request.outputName + ": " + run.written.message() +
            " (nothing was written to it; " + work + " is left empty)");
    return 1;
  }
  if (platform::Status renamed = io.files.Rename(work, path); !renamed.ok()) {
    io.tell(request.outputName + ": " + renamed.message() +
            " (the pages are in " + work + ")");
    return 1;
  }
  return run.status;
}

// The reports as one document (HTML, JSON, CSV or SVG), always UTF-8,
// written as the reports end: to the output file, which it replaces, or to
// standard output. Gives 0 when every report was written whole, else 1.
int WriteDocument(const BatchRequest& request, const BatchIo& io,
                  const report::ReportModel& model, SessionSettings& settings) {
  const bool toFile = request.target == BatchTarget::kFile;
  const std::string targetName =
      toFile ? request.outputName : "standard output";
  settings.outputTarget = report::OutputTarget::kFile;
  const report::DocumentSource source{
      request.documentSourceName,
      model.kind == family::SourceKind::kGedcom ? "gedcom" : "paf",
      io.clock.Today(), request.privacy};
  if (NamesFolder(request, io)) {
    return WriteFolder(request, io, model, settings, source);
  }
  std::optional<report::ReplacingFile> file;
  report::ByteWriter* out =
      io.documentOutput != nullptr ? io.documentOutput : &io.standardOutput;
  if (toFile) out = &file.emplace(io.files, request.outputFile);
  const report::DocumentRun run = report::RunDocumentReports(
      *request.document, source, request.rins, settings, io.clock, *out,
      targetName, io.tell, model, request.half);
  if (!run.written.ok()) {
    io.tell(toFile ? request.outputFile + ": " + run.written.message()
                   : run.written.message());
    return 1;
  }
  return run.status;
}

// The reports of `request`'s RINs onto its target, or its document: 0 when
// every report was written whole, else 1.
int RunReports(const BatchRequest& request, const BatchIo& io,
               const source::Source& source, const report::ReportModel& model,
               SessionSettings& settings) {
  if (request.document) return WriteDocument(request, io, model, settings);
  int status = 0;
  TextTarget target;
  report::ReportSink* sink = request.sink;
  std::string targetName = request.outputName;
  if (sink != nullptr) {
    settings.outputTarget = report::OutputTarget::kFile;
    settings.outputFileName = request.outputFile;
  } else {
    // A PAF database's reports are code page 437 with CR LF and a GEDCOM
    // file's UTF-8 with LF (it holds any character), unless asked otherwise.
    const report::Recoder recode = report::RecoderFor(
        source.gedcom() ? platform::TextEncoding::kUtf8
                        : platform::TextEncoding::kCp437,
        request.form.value_or(source.gedcom()
                                  ? report::OutputForm::kUtf8Lf
                                  : report::OutputForm::kCp437CrLf));
    sink = &target.Open(request, io, source, recode, settings, &status);
    targetName = target.name();
  }
  const int reported =
      report::RunBatchReports(request.rins, settings, io.clock, *sink,
                              targetName, io.tell, model, request.half);
  return reported != 0 ? reported : status;
}

}  // namespace

BatchOutcome RunBatch(const BatchRequest& request, const BatchIo& io) {
  BatchOutcome outcome;
  SessionSettings settings;
  const std::unique_ptr<source::Source> source =
      OpenSource(request, io, settings);
  if (source == nullptr) return outcome;
  outcome.sourceOpened = true;
  if (OutputOverSource(request, io, *source) || FolderRefused(request, io)) {
    outcome.status = 2;
    return outcome;
  }
  const report::ReportModel full = session::ReportModelOf(*source, io.files);
  const report::ReportModel model =
      request.privacy ? PrivateReportModel(full, io.clock.Today()) : full;
  bool damaged = false;
  std::optional<BatchRequest> held;
  if (source->individualsHeld() < source->individualCount()) {
    held.emplace(request);
    held->rins = HeldRins(request.rins, io, *source, &damaged);
  }
  const int reported =
      RunReports(held ? *held : request, io, *source, model, settings);
  outcome.status = damaged ? 1 : reported;
  return outcome;
}

}  // namespace batch
