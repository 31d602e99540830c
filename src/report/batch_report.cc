#include "report/batch_report.h"

#include <charconv>

#include "paf/records.h"
#include "platform/cp437.h"
#include "report/name_index.h"
#include "report/produce_report.h"

namespace report {

std::vector<BatchItem> ParseRinList(std::string_view list) {
  std::vector<BatchItem> items;
  std::size_t start = 0;
  for (;;) {
    std::size_t comma = list.find(',', start);
    std::string_view part = list.substr(start, comma == std::string_view::npos
                                                   ? std::string_view::npos
                                                   : comma - start);
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    BatchItem item;
    item.text = std::string(part);
    bool digits = !part.empty();
    for (char c : part) digits = digits && c >= '0' && c <= '9';
    if (digits) {
      auto [end, failure] =
          std::from_chars(part.data(), part.data() + part.size(), item.rin);
      // A number too large for 32 bits is still a number: out of range.
      item.isNumber = true;
      if (failure != std::errc() || end != part.data() + part.size()) {
        item.rin = -1;
      }
    }
    items.push_back(std::move(item));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return items;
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

int RunBatchReports(const std::vector<BatchItem>& items,
                    SessionSettings& settings, platform::FileSystem& files,
                    platform::Clock& clock, ReportSink& target,
                    const std::string& targetName,
                    const std::function<void(const std::string&)>& error) {
  int status = 0;
  paf::IndividualRecord individual;
  paf::MarriageRecord marriage;
  std::string nameText;
  NameArray nameArray;
  ReportEnvironment environment{files,   clock,   nullptr,
                                nullptr, &target, targetName};
  for (const BatchItem& item : items) {
    if (!item.isNumber) {
      error("RIN \"" + item.text + "\" is not a number");
      status = 1;
      continue;
    }
    DriverResult driven =
        ProduceReport(environment, item.rin, individual, marriage, settings,
                      nameText, nameArray);
    const ReportResult& result = driven.result;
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
      case ReportOutcome::kWorkFilesFailed:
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
    if (driven.index == DriverResult::Index::kCreateFailed) {
      error(rin +
            ": An error occurred while creating the array for names. "
            "Error was" +
            std::to_string(driven.indexError));
      return 1;
    }
    if (driven.index == DriverResult::Index::kSortFailed) {
      error(rin + ": " + SortErrorMessage(driven.indexError));
      return 1;
    }
  }
  return status;
}

}  // namespace report
