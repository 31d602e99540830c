#include "report/batch_report.h"

#include "paf/records.h"
#include "platform/cp437.h"
#include "report/produce_report.h"

namespace report {

std::int32_t RinOfCrossReference(const family::FamilyModel& model,
                                 std::string_view token) {
  std::string xref(token);
  if (xref.size() < 2 || xref.front() != '@' || xref.back() != '@') {
    xref = "@" + xref + "@";
  }
  for (std::int32_t rin = 1; rin <= model.individualCount(); ++rin) {
    if (model.CrossReference(rin) == xref) return rin;
  }
  return 0;
}

std::string ToUtf8Lines(std::string_view cp437) {
  std::string utf8 = platform::Cp437ToUtf8(cp437);
  std::string lines;
  lines.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if (utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') continue;
    lines += utf8[i];
  }
  return lines;
}

std::string Utf8Lines(std::string_view utf8) {
  std::string lines;
  lines.reserve(utf8.size());
  // Whole stretches up to each CR LF at a time: a block holds many lines.
  std::size_t at = 0;
  while (at < utf8.size()) {
    std::size_t end = utf8.find("\r\n", at);
    if (end == std::string_view::npos) end = utf8.size();
    lines.append(utf8.substr(at, end - at));
    at = end;
    if (at < utf8.size()) {
      lines.push_back('\n');
      at += 2;
    }
  }
  return lines;
}

std::string Cp437Lines(std::string_view utf8) {
  return platform::Utf8ToCp437(utf8);
}

Recoder RecoderFor(platform::TextEncoding lines, OutputForm output) {
  if (lines == platform::TextEncoding::kCp437) {
    return output == OutputForm::kUtf8Lf ? ToUtf8Lines : nullptr;
  }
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
