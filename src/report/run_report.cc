#include "report/run_report.h"

#include <optional>

#include "report/produce_report.h"
#include "report/report_sink.h"

namespace report {
namespace {

// A name array that cannot be created or sorted leaves the program without
// a way to finish the report; it says why and ends.
void EndForIndex(platform::Platform& platform, const DriverResult& driven) {
  platform::Console& console = platform.console;
  console.Clear();
  if (driven.index == DriverResult::Index::kCreateFailed) {
    console.WriteLine("An error occurred while creating the array for names.");
    console.WriteLine("Error was" + std::to_string(driven.indexError) + " ");
    console.Flush();
    platform.end.End(1, "");
  }
  console.WriteLine(SortErrorMessage(driven.indexError));
  console.WriteLine("");
  console.WriteLine("Hit any key to continue.");
  console.Flush();
  (void)platform.keyboard.WaitKey();
  platform.end.End(1, "");
}

}  // namespace

ReportResult RunReport(platform::Platform& platform, std::int32_t rin,
                       paf::IndividualRecord& individual,
                       paf::MarriageRecord& marriage, SessionSettings& settings,
                       std::string& nameText, NameArray& nameArray) {
  std::optional<PrinterSink> printer;
  std::optional<AppendingFile> file;
  std::optional<FileSink> fileSink;
  ReportEnvironment environment{platform.files,    platform.clock,
                                &platform.console, &platform.keyboard,
                                nullptr,           ""};
  if (settings.outputTarget == OutputTarget::kPrinter) {
    printer.emplace(platform.printer, settings);
    environment.target = &*printer;
    environment.targetName = "Printer";
  } else if (settings.outputTarget == OutputTarget::kFile &&
             !settings.outputFileName.empty()) {
    std::string name = settings.outputFileName;
    while (!name.empty() && name.back() == ' ') name.pop_back();
    file.emplace(platform.files, name);
    fileSink.emplace(*file);
    environment.target = &*fileSink;
    environment.targetName = "Output file " + name;
  }
  DriverResult driven = ProduceReport(environment, rin, individual, marriage,
                                      settings, nameText, nameArray);
  if (driven.index == DriverResult::Index::kCreateFailed ||
      driven.index == DriverResult::Index::kSortFailed) {
    EndForIndex(platform, driven);
  }
  return driven.result;
}

}  // namespace report
