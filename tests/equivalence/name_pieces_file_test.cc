// For a small file of each way a name is written with its pieces, the name
// the report heading gives read directly (in UTF-8, and in the JSON
// document) and from the imported database (code page 437, shown in
// UTF-8).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gedcom/gedcom_source.h"
#include "gedcom/importer.h"
#include "report/documents/document_output.h"
#include "report/driver/batch_report.h"
#include "report/text/file_sink.h"
#include "report/walk/rin_tokens.h"
#include "tests/support/fakes.h"
#include "tests/support/model_reports.h"
#include "tests/support/string_writer.h"

namespace {

using testing_support::MemoryFileSystem;
using testing_support::StringWriter;

// Each case sends one GEDCOM file's bytes down two paths that meet in the report for RIN 1: parsed
// straight into a model, and imported into an in-memory database that is read back as a model.
// HeadingOf renders either model as text and Heading cuts the name out, so a difference comes from
// the model or its recoder. The import must run before the database model is built, because both
// work on the same MemoryFileSystem.
constexpr char kDirectory[] = "C:\\DB\\";

// A file that cannot be opened gives an empty string, not an error, so the caller has to check for
// that.
std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string SourcePath(const std::string& path) {
  // Without the variable the path is relative to the working directory, so the tests must then
  // start from the source root.
  const char* root = std::getenv("ORVANT_SOURCE_DIR");
  return (std::filesystem::path(root ? root : ".") / path).string();
}

// The report's heading from "Relatives of" to the date, or the whole
// report when it has none.
std::string Heading(const std::string& report) {
  std::stringstream in(report);
  for (std::string line; std::getline(in, line);) {
    const std::size_t at = line.find("Relatives of ");
    if (at != std::string::npos) {
      // Two spaces end the name, so single spaces inside it survive. With no such gap the length
      // stays huge and substr takes the rest of the line.
      return line.substr(at, line.find("  ", at) - at);
    }
  }
  return report;
}

std::string HeadingOf(const report::ReportModel& model,
                      const family::FamilyModel& counts,
                      report::Recoder recode) {
  testing_support::FixedClock clock(testing_support::kTestDate);
  report::SessionSettings settings;
  // The counts come from the directly read model even when `model` is the imported one, so both
  // runs get the same settings.
  settings.individualCount = counts.individualCount();
  settings.marriageCount = counts.marriageCount();
  settings.databaseDir = kDirectory;
  settings.outputTarget = report::OutputTarget::kFile;
  StringWriter out;
  report::RecodingWriter writer(out, recode);
  report::FileSink sink(writer);
  report::RunBatchReports(
      report::TokenizeRins("1"), settings, clock, sink, "memory",
      [](const std::string&) {}, model);
  return Heading(out.text);
}

struct NameCase {
  const char* file;
  const char* name;      // read directly
  // Separate from `name` because code page 437 cannot hold every character. It does hold á, so
  // János is expected unchanged.
  const char* imported;  // from the database
};

class NamePiecesFileTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(NamePiecesFileTest, BothReadingsGiveTheNameAsMeant) {
  const NameCase& c = GetParam();
  const std::string bytes =
      Contents(SourcePath(std::string("tests/data/names/") + c.file));
  ASSERT_FALSE(bytes.empty()) << c.file;
  auto direct = gedcom::LoadGedcomModel(bytes);
  ASSERT_TRUE(direct.ok());
  MemoryFileSystem files;
  files.AddFile("C:\\IN.GED", bytes);
  files.AddDirectory("C:\\DB");
  std::vector<gedcom::Warning> warnings;
  ASSERT_TRUE(
      gedcom::ImportGedcomFile(files, "C:\\IN.GED", "C:\\DB", &warnings).ok());

  EXPECT_EQ(HeadingOf(direct->model, direct->model, report::Utf8Lines),
            std::string("Relatives of ") + c.name);
  // Text from the database is in code page 437 and must be converted, while the direct model's
  // text is UTF-8 already.
  EXPECT_EQ(HeadingOf(testing_support::PafReportModel(files, kDirectory),
                      direct->model, report::ToUtf8Lines),
            std::string("Relatives of ") + c.imported);

  testing_support::FixedClock clock(testing_support::kTestDate);
  report::SessionSettings settings;
  settings.individualCount = direct->model.individualCount();
  settings.marriageCount = direct->model.marriageCount();
  settings.outputTarget = report::OutputTarget::kFile;
  StringWriter json;
  ASSERT_EQ(
      report::RunDocumentReports(
          report::DocumentFormat::kJson, {c.file, "gedcom", clock.Today()},
          report::TokenizeRins("1"), settings, clock, json, "memory",
          [](const std::string&) {}, direct->model)
          .status,
      0);
  // The name as a JSON string, its own quotes escaped.
  std::string quoted = "\"";
  // Joseph "John" becomes Joseph \"John\". Only quotes are escaped, so a name with a backslash
  // would need more here, and á must stand in the document as plain UTF-8.
  for (const char* at = c.name; *at != '\0'; ++at) {
    if (*at == '"') quoted += '\\';
    quoted += *at;
  }
  quoted += '"';
  // The enclosing quotes make the match cover a whole JSON string, so a name with extra words
  // before or after it fails.
  EXPECT_NE(json.text.find(quoted), std::string::npos) << json.text;
}

// Test names may not contain a dot, so surname_first.ged becomes surname_first. Files must
// therefore differ before their first dot.
std::string FileNameOf(const ::testing::TestParamInfo<NameCase>& info) {
  const std::string name = info.param.file;
  return name.substr(0, name.find('.'));
}

INSTANTIATE_TEST_SUITE_P(
    Names, NamePiecesFileTest,
    ::testing::Values(NameCase{"empty_value.ged", "Vincent Willem VAN GOGH Dr.",
                               "Vincent Willem VAN GOGH Dr."},
                      NameCase{"surname_first.ged", "János NAGY", "János NAGY"},
                      NameCase{"escaped_at.ged", "Jo@n SM@ITH", "Jo@n SM@ITH"},
                      NameCase{"title_words.ged",
                               "Joseph \"John\" DE ALLEN jr., Lt. Cmndr.",
                               "Joseph \"John\" DE ALLEN jr., Lt. Cmndr."},
                      NameCase{"pieces_say_more.ged",
                               "Joseph Tag LE TORTURE Jr., Prof.",
                               "Joseph Tag LE TORTURE Jr., Prof."}),
    FileNameOf);

}  // namespace
