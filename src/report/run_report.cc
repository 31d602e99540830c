/*
 * Picks the printer, the output file or no second target from the settings, then hands the report
 * to ProduceReport with the console and keyboard. A file target without a name leaves the target
 * null.
 */
#include "report/run_report.h"

#include <optional>

#include "report/produce_report.h"
#include "report/report_sink.h"

namespace report {

ReportResult RunReport(platform::Platform& platform, std::int32_t rin,
                       paf::IndividualRecord& individual,
                       paf::MarriageRecord& marriage,
                       SessionSettings& settings) {
  // These live here because environment.target points into them during ProduceReport. `file` comes
  // before `fileSink`, which refers to it, so it is destroyed after it.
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
  return ProduceReport(environment, rin, individual, marriage, settings);
}

}  // namespace report
