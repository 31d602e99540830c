/*
 * Builds the chain of objects that carries a report to its target, then hands it to ProduceReport
 * and returns that result unchanged. The console is passed along in every case;
 * settings.outputTarget can add the printer or a file behind a sink. For a GEDCOM model a recoder
 * sits between the sink and the device or file.
 */
#include "report/driver/run_report.h"

#include <optional>

#include "report/driver/batch_report.h"
#include "report/driver/produce_report.h"
#include "report/text/appending_file.h"
#include "report/text/file_sink.h"
#include "report/text/printer_sink.h"

namespace report {

ReportResult RunReport(platform::Platform& platform, std::int32_t rin,
                       SessionSettings& settings, const ReportModel& model) {
  // The environment keeps a plain pointer to the sink, so these objects must live until
  // ProduceReport returns. Each one that wraps another is declared after it and so is destroyed
  // before it.
  std::optional<RecodingPrinter> recodingPrinter;
  std::optional<PrinterSink> printer;
  std::optional<AppendingFile> file;
  std::optional<RecodingWriter> recodingFile;
  std::optional<FileSink> fileSink;
  ReportEnvironment environment{platform.clock,     model,   &platform.console,
                                &platform.keyboard, nullptr, ""};
  // A GEDCOM file's lines are UTF-8 and may hold any character, so the
  // printer and the file take them as UTF-8 with LF ends; a PAF database's
  // stay code page 437 with CR LF.
  Recoder recode = nullptr;
  if (model.kind == family::SourceKind::kGedcom) {
    recode = RecoderFor(platform::TextEncoding::kUtf8, OutputForm::kUtf8Lf);
  }
  if (settings.outputTarget == OutputTarget::kPrinter) {
    platform::Printer* device = &platform.printer;
    if (recode != nullptr) {
      device = &recodingPrinter.emplace(platform.printer, recode);
    }
    printer.emplace(*device, settings);
    environment.target = &*printer;
    environment.targetName = "Printer";
  } else if (settings.outputTarget == OutputTarget::kFile &&
             !settings.outputFileName.empty()) {
    std::string name = settings.outputFileName;
    while (!name.empty() && name.back() == ' ') name.pop_back();
    ByteWriter* writer = &file.emplace(platform.files, name);
    if (recode != nullptr) writer = &recodingFile.emplace(*writer, recode);
    fileSink.emplace(*writer);
    environment.target = &*fileSink;
    environment.targetName = "Output file " + name;
  }
  return ProduceReport(environment, rin, settings);
}

}  // namespace report
