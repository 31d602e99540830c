// For every public GEDCOM file and the sample, the direct report of a RIN
// (UTF-8) equals the report of the same RIN from the database the importer
// writes (as UTF-8), byte for byte, except where the import changes a name
// (cut at 17 bytes, a-z upper-casing, characters code page 437 lacks) and in
// the index positions of the entries whose names so differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "gedcom/gedcom_source.h"
#include "gedcom/importer.h"
#include "report/driver/batch_report.h"
#include "report/text/file_sink.h"
#include "report/walk/rin_tokens.h"
#include "tests/support/fakes.h"
#include "tests/support/model_reports.h"
#include "tests/support/string_writer.h"

namespace {

using testing_support::MemoryFileSystem;

constexpr char kDirectory[] = "C:\\DB\\";

using testing_support::StringWriter;

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// "    12.  Name (years)": the RIN field of a relative's line, or "".
std::string RinField(const std::string& line) {
  if (line.size() < 9 || line.compare(6, 3, ".  ") != 0) return "";
  return line.substr(0, 6);
}

// The relationship code of an index line.
std::string CodeOf(const std::string& line) {
  std::size_t at = line.rfind(" - ");
  return at == std::string::npos ? "" : line.substr(at + 3);
}

// The two reports of one RIN agree but for names the import changed.
void ExpectEquivalent(const std::string& direct, const std::string& imported,
                      int rin) {
  SCOPED_TRACE("RIN " + std::to_string(rin));
  const std::vector<std::string> a = Lines(direct), b = Lines(imported);
  ASSERT_EQ(a.size(), b.size());
  std::size_t index = a.size();
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].find("Index of Names") != std::string::npos) {
      index = i;
      break;
    }
    if (a[i] == b[i]) continue;
    // Only a name may differ: in the heading, or a relative's line of the
    // same RIN.
    const bool heading =
        i == 0 && b[i].find("Relatives of ") != std::string::npos;
    ASSERT_TRUE(heading ||
                (!RinField(a[i]).empty() && RinField(a[i]) == RinField(b[i])))
        << a[i] << "\n"
        << b[i];
  }
  if (index == a.size()) return;  // no report: the lines agreed
  ASSERT_EQ(b[index], a[index]);
  // The index: the same lines where the names agree, in the same order; the
  // rest hold the same codes.
  std::multiset<std::string> onlyA(a.begin() + static_cast<long>(index) + 1,
                                   a.end());
  std::multiset<std::string> onlyB(b.begin() + static_cast<long>(index) + 1,
                                   b.end());
  std::vector<std::string> commonA, commonB;
  for (std::size_t i = index + 1; i < a.size(); ++i) {
    if (onlyB.count(a[i]) != 0) commonA.push_back(a[i]);
  }
  for (std::size_t i = index + 1; i < b.size(); ++i) {
    if (onlyA.count(b[i]) != 0) commonB.push_back(b[i]);
  }
  EXPECT_EQ(commonA, commonB);
  std::multiset<std::string> codesA, codesB;
  for (std::size_t i = index + 1; i < a.size(); ++i) {
    if (onlyB.count(a[i]) == 0) codesA.insert(CodeOf(a[i]));
  }
  for (std::size_t i = index + 1; i < b.size(); ++i) {
    if (onlyA.count(b[i]) == 0) codesB.insert(CodeOf(b[i]));
  }
  EXPECT_EQ(codesA, codesB);
}

struct Source {
  const char* path;  // from the project's root, or absolute
  int every;         // every how many RINs is reported
};

class GedcomEquivalenceTest : public ::testing::TestWithParam<Source> {};

TEST_P(GedcomEquivalenceTest, DirectReportsMatchTheImportedDatabase) {
  const char* root = std::getenv("ORVANT_SOURCE_DIR");
  const std::string bytes = Contents(
      (std::filesystem::path(root ? root : ".") / GetParam().path).string());
  ASSERT_FALSE(bytes.empty()) << GetParam().path;

  auto direct = gedcom::LoadGedcomModel(bytes);
  ASSERT_TRUE(direct.ok());
  MemoryFileSystem files;
  files.AddFile("C:\\IN.GED", bytes);
  files.AddDirectory("C:\\DB");
  std::vector<gedcom::Warning> warnings;
  ASSERT_TRUE(
      gedcom::ImportGedcomFile(files, "C:\\IN.GED", "C:\\DB", &warnings).ok());

  testing_support::FixedClock clock(testing_support::kTestDate);
  const report::ReportModel imported =
      testing_support::PafReportModel(files, kDirectory);
  auto run = [&](const report::ReportModel& model, int rin,
                 report::Recoder recode) {
    report::SessionSettings settings;
    settings.individualCount = direct->model.individualCount();
    settings.marriageCount = direct->model.marriageCount();
    settings.databaseDir = kDirectory;
    settings.outputTarget = report::OutputTarget::kFile;
    StringWriter out;
    report::RecodingWriter writer(out, recode);
    report::FileSink sink(writer);
    // A deleted record gets its message and no report, on both paths.
    std::string errors;
    report::RunBatchReports(
        report::TokenizeRins(std::to_string(rin)), settings, clock, sink,
        "memory", [&errors](const std::string& line) { errors += line + "\n"; },
        model);
    return out.text + errors;
  };
  const int count = direct->model.individualCount();
  ASSERT_GT(count, 0);
  for (int rin = 1; rin <= count; rin += GetParam().every) {
    ExpectEquivalent(run(direct->model, rin, report::Utf8Lines),
                     run(imported, rin, report::ToUtf8Lines), rin);
    if (HasFailure()) return;
  }
}

std::string TestNameOf(const ::testing::TestParamInfo<Source>& info) {
  std::string name = info.param.path;
  name = name.substr(name.rfind('/') + 1);
  return name.substr(0, name.find('.'));
}

INSTANTIATE_TEST_SUITE_P(
    PublicFiles, GedcomEquivalenceTest,
    ::testing::Values(Source{"tests/data/gedcom/pres2020.ged", 1},
                      Source{"tests/data/gedcom/washington.ged", 1},
                      Source{"tests/data/gedcom/bach.ged", 1},
                      Source{"tests/data/gedcom/allged.ged", 1},
                      Source{"tests/data/gedcom/TGC55C.ged", 1},
                      Source{"tests/data/gedcom/TGC551.ged", 1},
                      Source{"data/sample/sample.ged", 1}),
    TestNameOf);

}  // namespace
