#include "report/batch_report.h"

#include "paf/records.h"
#include "platform/cp437.h"
#include "report/produce_report.h"

namespace report {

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

int RunBatchReports(const std::vector<RinToken>& items,
                    SessionSettings& settings, platform::FileSystem& files,
                    platform::Clock& clock, ReportSink& target,
                    const std::string& targetName,
                    const std::function<void(const std::string&)>& error) {
  int status = 0;
  paf::IndividualRecord individual;
  paf::MarriageRecord marriage;
  ReportEnvironment environment{files,   clock,   nullptr,
                                nullptr, &target, targetName};
  for (const RinToken& item : items) {
    if (!item.isNumber) {
      error("RIN \"" + item.text + "\" is not a number");
      status = 1;
      continue;
    }
    const ReportResult result =
        ProduceReport(environment, item.rin, individual, marriage, settings);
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
