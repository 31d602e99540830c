/*
 * Runs a list of RINs through ProduceReport against one shared environment, so the target and the
 * session settings carry over from one report to the next. A token that is not a number is first
 * resolved against the model; each failure becomes one line for the callback and a status of 1,
 * and the loop goes on. The recoders are plain functions of one shape, picked by RecoderFor. For
 * refusals, SourceFiles makes the list that FileOfTheSource searches, and OverSourceMessage words
 * the file it finds.
 */
#include "report/driver/batch_report.h"

#include <utility>

#include "paf/record_layout.h"
#include "paf/records.h"
#include "platform/cp437.h"
#include "report/driver/produce_report.h"

namespace report {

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
  // The directory and the name are joined as they stand, so a directory without its closing
  // separator would give paths to other files.
  for (const char* name :
       {paf::kIndividualFileName, paf::kMarriageFileName, paf::kNameFileName}) {
    files.push_back({std::string(databaseDir) + name,
                     std::string("the database's own ") + name});
  }
  files.push_back(
      {std::string(settingsFile), "the database's own " + settingsName});
  return files;
}

// The result points into `sources`, so that vector must outlive it and stay unchanged while it is
// used. The first match wins.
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

// Line ends are replaced after the conversion, so both UTF-8 recoders share one loop.
void ToUtf8Lines(std::string_view cp437, std::string* out) {
  const std::string utf8 = platform::Cp437ToUtf8(cp437);
  Utf8Lines(utf8, out);
}

void Utf8Lines(std::string_view utf8, std::string* out) {
  // Whole stretches up to each CR LF at a time: a block holds many lines.
  std::size_t at = 0;
  while (at < utf8.size()) {
    // "a\r\nb" goes in two rounds: "a" and an LF with `at` moved to 3, then "b" up to the end. A
    // lone CR or LF is copied as it is, and a CR LF split between two calls would be missed, hence
    // blocks of whole lines.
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

// UTF-8 lines get a recoder for either form, since even UTF-8 output needs its line ends changed.
// A caller must test for null before making a RecodingWriter or RecodingPrinter, which call the
// function unconditionally.
Recoder RecoderFor(platform::TextEncoding lines, OutputForm output) {
  if (lines == platform::TextEncoding::kCp437) {
    return output == OutputForm::kUtf8Lf ? ToUtf8Lines : nullptr;
  }
  return output == OutputForm::kUtf8Lf ? Utf8Lines : Cp437Lines;
}

int RunBatchReports(const std::vector<RinToken>& items,
                    SessionSettings& settings, platform::Clock& clock,
                    ReportSink& target, const std::string& targetName,
                    const std::function<void(const std::string&)>& error,
                    const ReportModel& model, HalfRelatives half) {
  int status = 0;
  // The two nulls stand for the console and the keyboard: no key is polled to stop a report, and a
  // deleted record waits for none.
  ReportEnvironment environment{clock,   model,   nullptr,
                                nullptr, &target, targetName};
  environment.halfRelatives = half;
  const bool gedcom = model.kind == family::SourceKind::kGedcom;
  for (const RinToken& item : items) {
    std::int32_t number = item.rin;
    if (!item.isNumber) {
      // A GEDCOM file's persons are named by their cross-references too;
      // its model is held for the whole run.
      number = 0;
      if (gedcom) {
        auto read = model.read();
        if (read.ok()) number = RinOfToken(**read, item);
      }
      // Zero means no match, which also covers a failed read and a source that is not GEDCOM. A
      // token that is the number 0 skips this test and is refused by ProduceReport as out of
      // range.
      if (number == 0) {
        error(NoPersonMessage(model.kind, item.text));
        status = 1;
        continue;
      }
    }
    const ReportResult result = ProduceReport(environment, number, settings);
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
      case ReportOutcome::kStopped:
      case ReportOutcome::kDatabaseUnreadable:
        error(rin + ": " + result.message);
        break;
    }
    // A report can run to its end and still carry a message, because Driver::End copies the
    // output's failure into it. Such a report counts as failed too.
    if (result.outcome == ReportOutcome::kCompleted &&
        !result.message.empty()) {
      error(rin + ": " + result.message);
    }
    if (result.outcome != ReportOutcome::kCompleted ||
        !result.message.empty()) {
      status = 1;
    }
  }
  return status;
}

}  // namespace report
