/*
 * Runs a batch in a fixed order: the source is opened and counted, the output is compared with the
 * source's files, and then the reports go to the caller's own run, the caller's sink or a target
 * opened here. One SessionSettings travels by reference through these steps: opening the source
 * fills in the counts and directory, opening the target adds the output settings, and the loop
 * over the tokens hands it to each report in turn. Failures become told lines and a status, and
 * the comparison must come before a target is opened.
 */
#include "report/batch_report.h"

#include <utility>

#include "gedcom/gedcom_source.h"
#include "paf/record_layout.h"
#include "paf/records.h"
#include "platform/cp437.h"
#include "report/appending_file.h"
#include "report/file_sink.h"
#include "report/printer_sink.h"
#include "report/produce_report.h"

namespace report {
namespace {

// The first warnings of a GEDCOM file, then how many more there were.
void TellWarnings(const BatchIo& io, const std::string& path,
                  const std::vector<gedcom::Warning>& warnings) {
  constexpr std::size_t kShown = 20;
  for (std::size_t i = 0; i < warnings.size() && i < kShown; ++i) {
    io.tell(path + ": " + gedcom::ShownWarning(warnings[i]));
  }
  // The test is strict, so exactly 20 warnings end without a closing line, while 23 give twenty
  // lines and then "3 more warnings". It also keeps the unsigned subtraction from wrapping.
  if (warnings.size() > kShown) {
    io.tell(path + ": " + std::to_string(warnings.size() - kShown) +
            " more warnings");
  }
}

// The checked source: its counts and settings directory in `settings`, and
// a GEDCOM file's model. False when it cannot be used (and told).
bool OpenSource(const BatchRequest& request, const BatchIo& io,
                const SourceRules& rules, SessionSettings& settings,
                std::optional<gedcom::GedcomModel>& gedcomSource) {
  const std::string& path = request.source;
  std::string directory;
  if (rules.isGedcomFile(io.files, path)) {
    auto bytes = io.files.ReadWholeFile(path);
    if (!bytes.ok()) {
      io.tell(bytes.status().message());
      return false;
    }
    auto loaded = gedcom::LoadGedcomModel(*bytes);
    if (!loaded.ok()) {
      io.tell(path + ": " + loaded.status().message());
      return false;
    }
    // The model moves into the caller's optional because the reports read it long after this
    // function returns. Whether that optional is filled is also how RunBatch tells a GEDCOM source
    // from a database.
    gedcomSource.emplace(std::move(*loaded));
    TellWarnings(io, path, gedcomSource->warnings);
    settings.individualCount = gedcomSource->model.individualCount();
    settings.marriageCount = gedcomSource->model.marriageCount();
    // Nothing is ever read or written beside the GEDCOM file: the printer
    // settings are the user's own.
    directory = io.files.UserConfigDirectory();
  } else if (!io.files.DirectoryExists(path) && io.files.FileExists(path)) {
    // Reached just for an existing file that does not begin as GEDCOM. A path that names nothing
    // at all goes on to the last branch, where checkDirectory can answer kMissing.
    io.tell(request.sourceName +
            " is neither a GEDCOM file nor a PAF database directory");
    return false;
  } else {
    directory = rules.directoryOf(path);
    const DirectoryCheckResult check =
        rules.checkDirectory(io.files, directory);
    if (check.problem == DirectoryCheckResult::Problem::kMissing) {
      io.tell(request.sourceName + " does not exist");
      return false;
    }
    if (check.problem != DirectoryCheckResult::Problem::kNone) {
      io.tell(request.sourceName + " is not a PAF database");
      return false;
    }
    settings.individualCount = check.individualCount;
    settings.marriageCount = check.marriageCount;
  }
  // File names are later joined straight onto this text, so it has to end in a separator.
  settings.databaseDir = directory;
  settings.pageLine = 0;
  return true;
}

// True (and told) when the request's output file or printer device is one of
// the source's files: a report must never write over what it reads.
bool OutputOverSource(const BatchRequest& request, const BatchIo& io,
                      const SourceRules& rules, const SessionSettings& settings,
                      bool gedcom) {
  // The empty name makes SourceFiles list the database's files. For a GEDCOM source databaseDir is
  // the user's configuration directory, so the settings file guarded is the one there.
  const std::vector<SourceFile> sources = SourceFiles(
      gedcom ? std::string_view(request.source) : "", settings.databaseDir,
      settings.databaseDir + rules.settingsFileName);
  // The device matters only when this batch will open the printer itself. With a caller's sink or
  // own run the request falls through to the output file test below, even if its target says
  // printer.
  if (request.target == BatchTarget::kPrinter && request.sink == nullptr &&
      !request.ownRun) {
    const std::string device = io.printer.DeviceFile();
    if (device.empty()) return false;
    const SourceFile* source = FileOfTheSource(io.files, device, sources);
    if (source == nullptr) return false;
    io.tell(OverSourceMessage(device, *source, "printer device"));
    return true;
  }
  // The target is not looked at here: a caller's sink or own run that writes to a file is covered
  // as long as the request names that file. An empty name leaves nothing to compare.
  if (request.outputFile.empty()) return false;
  const SourceFile* source =
      FileOfTheSource(io.files, request.outputFile, sources);
  if (source == nullptr) return false;
  io.tell(OverSourceMessage(request.outputName, *source, "file"));
  return true;
}

}  // namespace

std::vector<SourceFile> SourceFiles(std::string_view gedcomFile,
                                    std::string_view databaseDir,
                                    std::string_view settingsFile) {
  // npos + 1 is 0: a name without a directory is all name.
  const std::string settingsName(
      settingsFile.substr(settingsFile.find_last_of("\\/:") + 1));
  std::vector<SourceFile> files;
  if (!gedcomFile.empty()) {
    files.push_back({std::string(gedcomFile), "the open GEDCOM file"});
    files.push_back({std::string(settingsFile),
                     "the printer settings file " + settingsName});
    return files;
  }
  for (const char* name :
       {paf::kIndividualFileName, paf::kMarriageFileName, paf::kNameFileName}) {
    files.push_back({std::string(databaseDir) + name,
                     std::string("the database's own ") + name});
  }
  files.push_back(
      {std::string(settingsFile), "the database's own " + settingsName});
  return files;
}

// The result points into `sources`, so it is good only while that vector lives unchanged. The
// first match wins.
const SourceFile* FileOfTheSource(platform::FileReader& files,
                                  std::string_view output,
                                  const std::vector<SourceFile>& sources) {
  for (const SourceFile& source : sources) {
    if (files.SameFile(output, source.path)) return &source;
  }
  return nullptr;
}

std::string OverSourceMessage(std::string_view shown, const SourceFile& source,
                              std::string_view another) {
  return std::string(shown) + " is " + source.what + "; choose another " +
         std::string(another) + ".";
}

std::int32_t RinOfCrossReference(const family::FamilyModel& model,
                                 std::string_view token) {
  std::string xref(token);
  // A token lacking either sign is wrapped whole: "I12" becomes "@I12@". The length test stops a
  // lone "@" from counting as both its own first and last sign.
  if (xref.size() < 2 || xref.front() != '@' || xref.back() != '@') {
    xref = "@" + xref + "@";
  }
  // RINs start at 1, which leaves 0 free to mean that no record matched. The comparison is exact,
  // letter case included, and each lookup may walk the whole file.
  for (std::int32_t rin = 1; rin <= model.individualCount(); ++rin) {
    if (model.CrossReference(rin) == xref) return rin;
  }
  return 0;
}

void ToUtf8Lines(std::string_view cp437, std::string* out) {
  const std::string utf8 = platform::Cp437ToUtf8(cp437);
  Utf8Lines(utf8, out);
}

void Utf8Lines(std::string_view utf8, std::string* out) {
  // Whole stretches up to each CR LF at a time: a block holds many lines.
  std::size_t at = 0;
  while (at < utf8.size()) {
    // Only the pair is shortened; a lone CR or LF passes through. "ab\r\ncd" appends "ab" and a
    // newline, moves `at` from 2 to 4, then appends "cd". A pair split between two blocks would
    // keep its CR, hence the need for blocks of whole lines.
    std::size_t end = utf8.find("\r\n", at);
    if (end == std::string_view::npos) end = utf8.size();
    out->append(utf8.substr(at, end - at));
    at = end;
    if (at < utf8.size()) {
      out->push_back('\n');
      at += 2;
    }
  }
}

void Cp437Lines(std::string_view utf8, std::string* out) {
  out->append(platform::Utf8ToCp437(utf8));
}

Recoder RecoderFor(platform::TextEncoding lines, OutputForm output) {
  if (lines == platform::TextEncoding::kCp437) {
    return output == OutputForm::kUtf8Lf ? ToUtf8Lines : nullptr;
  }
  // UTF-8 lines get a recoder in both forms: even when the encoding stays, CR LF must still become
  // LF. Null is left for code page 437 going out as it is, and callers must test for it.
  return output == OutputForm::kUtf8Lf ? Utf8Lines : Cp437Lines;
}

int RunBatchReports(const std::vector<RinToken>& items,
                    SessionSettings& settings, platform::FileSystem& files,
                    platform::Clock& clock, ReportSink& target,
                    const std::string& targetName,
                    const std::function<void(const std::string&)>& error,
                    const family::FamilyModel* model, HalfRelatives half) {
  int status = 0;
  ReportEnvironment environment{files,   clock,   nullptr,
                                nullptr, &target, targetName};
  environment.model = model;
  environment.halfRelatives = half;
  for (const RinToken& item : items) {
    std::int32_t number = item.rin;
    // A number is passed on without a range check, since ProduceReport answers kRinOutOfRange for
    // it. Only text needs resolving here, and text that resolves to 0 never reaches ProduceReport.
    if (!item.isNumber) {
      // A GEDCOM file's persons are named by their cross-references too.
      number = model != nullptr ? RinOfCrossReference(*model, item.text) : 0;
      if (number == 0) {
        error(model != nullptr
                  ? "\"" + item.text +
                        "\" is neither a RIN nor a cross-reference of the file"
                  : "RIN \"" + item.text + "\" is not a number");
        status = 1;
        continue;
      }
    }
    const ReportResult result = ProduceReport(environment, number, settings);
    // Messages repeat the token as it was given, so a person asked for as "@I12@" appears as "RIN
    // @I12@" and not by number.
    std::string rin = "RIN " + item.text;
    switch (result.outcome) {
      case ReportOutcome::kCompleted:
        break;
      case ReportOutcome::kRinOutOfRange:
        error(rin + " is outside 1 .. " +
              std::to_string(settings.individualCount));
        break;
      case ReportOutcome::kDeletedIndividual:
        error(rin + ": Individual record is deleted.");
        break;
      // A stopped report ends only itself; the loop goes on to the next token.
      case ReportOutcome::kStopped:
      case ReportOutcome::kDatabaseUnreadable:
        error(rin + ": " + result.message);
        break;
    }
    if (result.outcome == ReportOutcome::kCompleted &&
        !result.message.empty()) {
      error(rin + ": " + result.message);
    }
    // A completed report that carries a message still counts as a failure. Nothing sets the status
    // back to 0, so one bad token marks the whole batch.
    if (result.outcome != ReportOutcome::kCompleted ||
        !result.message.empty()) {
      status = 1;
    }
  }
  return status;
}

namespace {

// The text target a batch opens: the printer, or the output file or
// standard output, each through a recoder when the lines need one.
class TextTarget {
 public:
  /// Opens the target `request` names; the printer's settings come from
  /// ORVANT.CFG, and a failure to read them is told and makes *status 1.
  ReportSink& Open(const BatchRequest& request, const BatchIo& io,
                   const SourceRules& rules, Recoder recode,
                   SessionSettings& settings, int* status) {
    if (request.target == BatchTarget::kPrinter) {
      settings.outputTarget = OutputTarget::kPrinter;
      // The settings must be loaded before PrinterSink is constructed from them below. A failure
      // is not fatal: the reports still print, but the batch ends with status 1.
      const platform::Status loaded =
          rules.loadPrinterSettings(io.files, settings.databaseDir, &settings);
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
    // Standard output counts as a file too; only the writer and the name differ.
    settings.outputTarget = OutputTarget::kFile;
    ByteWriter* writer = &io.standardOutput;
    name_ = "standard output";
    if (request.target == BatchTarget::kFile) {
      settings.outputFileName = request.outputFile;
      writer = &outputFile_.emplace(io.files, request.outputFile);
      name_ = request.outputName;
    }
    // The chain is built from its far end: the file or standard output first, then the recoder
    // around it, then the sink that the reports write to.
    if (recode != nullptr) writer = &recodingWriter_.emplace(*writer, recode);
    return fileSink_.emplace(*writer);
  }
  /// The target's name in messages.
  const std::string& name() const { return name_; }

 private:
  // Each later link refers to an earlier one held in this same object. Members are destroyed in
  // reverse order, so a sink goes before its recoder and the recoder before the file; keep this
  // order, and do not move the object once it is open.
  std::optional<RecodingPrinter> recodingPrinter_;
  std::optional<PrinterSink> printerSink_;
  std::optional<BlockAppendingFile> outputFile_;
  std::optional<RecodingWriter> recodingWriter_;
  std::optional<FileSink> fileSink_;
  std::string name_;
};

}  // namespace

BatchOutcome RunBatch(const BatchRequest& request, const BatchIo& io,
                      const SourceRules& rules) {
  BatchOutcome outcome;
  SessionSettings settings;
  std::optional<gedcom::GedcomModel> gedcomSource;
  // The untouched outcome already says failure: source not opened, status 1.
  if (!OpenSource(request, io, rules, settings, gedcomSource)) return outcome;
  outcome.sourceOpened = true;
  if (OutputOverSource(request, io, rules, settings,
                       gedcomSource.has_value())) {
    outcome.status = 2;
    return outcome;
  }
  // The model lives in this function's local optional, so neither an own run nor a sink may keep
  // the pointer after the batch.
  const family::FamilyModel* model =
      gedcomSource ? &gedcomSource->model : nullptr;
  // An own run takes precedence over a sink, and no target is opened for it.
  if (request.ownRun) {
    outcome.status = request.ownRun(settings, model);
    return outcome;
  }

  int status = 0;
  TextTarget target;
  ReportSink* sink = request.sink;
  std::string targetName = request.outputName;
  // A caller's sink gets the lines as the reports write them: no recoder is placed before it, and
  // request.form has no effect.
  if (sink != nullptr) {
    settings.outputTarget = OutputTarget::kFile;
    settings.outputFileName = request.outputFile;
  } else {
    // A PAF database's reports are code page 437 with CR LF and a GEDCOM
    // file's UTF-8 with LF (it holds any character), unless asked otherwise.
    const Recoder recode = RecoderFor(
        model != nullptr ? platform::TextEncoding::kUtf8
                         : platform::TextEncoding::kCp437,
        request.form.value_or(model != nullptr ? OutputForm::kUtf8Lf
                                               : OutputForm::kCp437CrLf));
    sink = &target.Open(request, io, rules, recode, settings, &status);
    targetName = target.name();
  }
  const int reported =
      RunBatchReports(request.rins, settings, io.files, io.clock, *sink,
                      targetName, io.tell, model, request.half);
  // A failed report decides the status; otherwise the 1 left by unreadable printer settings
  // survives, even when every report was written.
  outcome.status = reported != 0 ? reported : status;
  return outcome;
}

}  // namespace report
