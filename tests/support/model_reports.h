// The batch reports of a family model as text, for tests of what a report
// holds.
#ifndef ORVANT_TESTS_SUPPORT_MODEL_REPORTS_H_
#define ORVANT_TESTS_SUPPORT_MODEL_REPORTS_H_

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "family/family_model.h"
#include "family/paf_source.h"
#include "platform/file_system.h"
#include "report/driver/batch_report.h"
#include "report/driver/produce_report.h"
#include "report/text/file_sink.h"
#include "report/walk/rin_tokens.h"
#include "report/walk/session_settings.h"
#include "tests/support/fakes.h"
#include "tests/support/string_writer.h"

namespace testing_support {

/// The model of the PAF database in `directory` (ending in a separator),
/// read afresh for each report as the program reads it; `files` must
/// outlive the reports.
inline report::ReportModel PafReportModel(platform::FileReader& files,
                                          std::string directory) {
  return {
      family::SourceKind::kPaf,
      [&files, directory = std::move(directory)]()
          -> platform::Result<std::shared_ptr<const family::FamilyModel>> {
        auto model = family::LoadPafDatabase(files, directory);
        if (!model.ok()) return model.status();
        return std::make_shared<const family::FamilyModel>(std::move(*model));
      }};
}

struct ModelReports {
  int status = 0;
  std::string text;  // UTF-8 with LF ends
  std::vector<std::string> errors;
};

/// Reports every RIN (or cross-reference) of `rins` from `model` as the
/// file target writes them.
inline ModelReports ReportsOfModel(
    const family::FamilyModel& model, std::string_view rins,
    report::HalfRelatives half = report::HalfRelatives::kLeftOut) {
  report::SessionSettings settings;
  settings.individualCount = model.individualCount();
  settings.marriageCount = model.marriageCount();
  settings.outputTarget = report::OutputTarget::kFile;
  FakePlatform fake;
  StringWriter out;
  report::RecodingWriter writer(out, report::Utf8Lines);
  report::FileSink sink(writer);
  ModelReports reports;
  reports.status = report::RunBatchReports(
      report::TokenizeRins(rins), settings, fake.clock, sink, "memory",
      [&reports](const std::string& line) { reports.errors.push_back(line); },
      model, half);
  reports.text = std::move(out.text);
  return reports;
}

}  // namespace testing_support

#endif  // ORVANT_TESTS_SUPPORT_MODEL_REPORTS_H_
