// Years past the twelve bits of a stored date: a GEDCOM file read directly
// keeps them up to 9999 in every output, where the database imported from
// it holds twelve bits; a year past what either keeps is left out with a
// warning that says which is the last.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "family/paf_source.h"
#include "gedcom/gedcom_source.h"
#include "gedcom/importer.h"
#include "report/documents/document_output.h"
#include "report/walk/rin_tokens.h"
#include "tests/support/fakes.h"
#include "tests/support/model_reports.h"
#include "tests/support/string_writer.h"

namespace {

using testing_support::MemoryFileSystem;

// Ann is born on 12 JAN of the year and dies in it; her son Bob, born in
// 1990, shows her on his report's line of parents.
std::string FileOf(const std::string& year) {
  return "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n1 CHAR UTF-8\n"
         "0 @I1@ INDI\n1 NAME Ann /Long/\n1 SEX F\n1 BIRT\n2 DATE 12 JAN " +
         year + "\n1 DEAT\n2 DATE " + year +
         "\n1 FAMS @F1@\n"
         "0 @I2@ INDI\n1 NAME Bob /Long/\n1 SEX M\n1 BIRT\n2 DATE 1990\n"
         "1 FAMC @F1@\n"
         "0 @F1@ FAM\n1 WIFE @I1@\n1 CHIL @I2@\n0 TRLR\n";
}

std::vector<std::string> Shown(const std::vector<gedcom::Warning>& warnings) {
  std::vector<std::string> shown;
  for (const gedcom::Warning& warning : warnings) {
    shown.push_back(gedcom::ShownWarning(warning));
  }
  return shown;
}

// Ann's line in Bob's report: the line that names her.
std::string AnnsLine(const std::string& report) {
  const std::size_t at = report.find("Ann LONG");
  if (at == std::string::npos) return report;
  return report.substr(at, report.find('\n', at) - at);
}

std::string JsonOf(const family::FamilyModel& model) {
  testing_support::FixedClock clock(testing_support::kTestDate);
  report::SessionSettings settings;
  settings.individualCount = model.individualCount();
  settings.marriageCount = model.marriageCount();
  settings.outputTarget = report::OutputTarget::kFile;
  testing_support::StringWriter json;
  const auto run = report::RunDocumentReports(
      report::DocumentFormat::kJson, {"years.ged", "gedcom", clock.Today()},
      report::TokenizeRins("2"), settings, clock, json, "memory",
      [](const std::string&) {}, model);
  EXPECT_EQ(run.status, 0);
  return json.text;
}

// The warnings of a year left out, the last year kept being `last`: the
// birth's on line 9, the death's on line 11.
std::vector<std::string> LeftOut(const std::string& year, int last) {
  if (last == 0) return {};
  const std::string rest = "\": year " + year + " is past " +
                           std::to_string(last) +
                           ", the last a date holds; stored without its year";
  return {"line 9: date \"12 JAN " + year + rest,
          "line 11: date \"" + year + rest};
}

struct YearCase {
  const char* year;
  const char* line;      // Ann's line read directly
  const char* jsonYear;  // her birth and death in the JSON document
  int directLast;        // the last year the direct reading keeps, when
                         // it leaves this one out with a warning
  const char* imported;  // Ann's line from the database
  int importLast;        // the same for the import
};

void PrintTo(const YearCase& c, std::ostream* out) { *out << c.year; }

class LargeYearsTest : public ::testing::TestWithParam<YearCase> {};

TEST_P(LargeYearsTest, TheDirectReadingKeepsFourDigitsTheDatabaseTwelveBits) {
  const YearCase& c = GetParam();
  const std::string bytes = FileOf(c.year);
  auto direct = gedcom::LoadGedcomModel(bytes);
  ASSERT_TRUE(direct.ok());
  EXPECT_EQ(Shown(direct->warnings), LeftOut(c.year, c.directLast));
  EXPECT_EQ(AnnsLine(testing_support::ReportsOfModel(direct->model, "2").text),
            c.line);
  const std::string year = c.jsonYear;
  const std::string years = "\"years\": {\"birth\": " + year +
                            ", \"christening\": null, \"death\": " + year +
                            ", \"burial\": null, \"text\": \"" +
                            (year == "null" ? "" : year + "-" + year) + "\"}";
  const std::string json = JsonOf(direct->model);
  EXPECT_NE(json.find(years), std::string::npos) << json;

  MemoryFileSystem files;
  files.AddFile("C:\\IN.GED", bytes);
  files.AddDirectory("C:\\DB");
  std::vector<gedcom::Warning> warnings;
  ASSERT_TRUE(
      gedcom::ImportGedcomFile(files, "C:\\IN.GED", "C:\\DB", &warnings).ok());
  EXPECT_EQ(Shown(warnings), LeftOut(c.year, c.importLast));
  auto imported = family::LoadPafDatabase(files, "C:\\DB\\");
  ASSERT_TRUE(imported.ok());
  EXPECT_EQ(AnnsLine(testing_support::ReportsOfModel(*imported, "2").text),
            c.imported);
}

std::string YearOf(const ::testing::TestParamInfo<YearCase>& info) {
  return std::string("Year") + info.param.year;
}

INSTANTIATE_TEST_SUITE_P(
    Years, LargeYearsTest,
    ::testing::Values(
        YearCase{"4095", "Ann LONG (4095-4095)", "4095", 0,
                 "Ann LONG (4095-4095)", 0},
        YearCase{"4096", "Ann LONG (4096-4096)", "4096", 0, "Ann LONG", 4095},
        YearCase{"9999", "Ann LONG (9999-9999)", "9999", 0, "Ann LONG", 4095},
        YearCase{"10000", "Ann LONG", "null", 9999, "Ann LONG", 4095}),
    YearOf);

}  // namespace
