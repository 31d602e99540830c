// The report and the relationship finder on real trees (the sample and
// public GEDCOM files): every person a report lists is explained with the
// report's own code, at the place where the report met him or her.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "gedcom/gedcom_source.h"
#include "report/kinship/relationship.h"
#include "report/walk/labels.h"
#include "report/walk/report_lines.h"
#include "tests/support/model_reports.h"
#include "tests/support/repository_files.h"

namespace report {
namespace {

// A GEDCOM file's model.
family::FamilyModel Load(const std::string& text) {
  auto loaded = gedcom::LoadGedcomModel(text);
  EXPECT_TRUE(loaded.ok());
  return loaded.ok() ? std::move(loaded->model) : family::FamilyModel();
}

// The report and the finder agree: every person a report lists is
// explained with the report's own code as the closest full relationship
// (the report lists no half-relatives), at the place the report met him or
// her. The report's sections tell where each person was met.
class ReportAgreementTest : public ::testing::TestWithParam<const char*> {};

std::string ReportOf(const family::FamilyModel& model, std::int32_t rin,
                     HalfRelatives half = HalfRelatives::kLeftOut) {
  return testing_support::ReportsOfModel(model, std::to_string(rin), half).text;
}

struct Place {
  int up = -1;
  int down = -1;
  bool half = false;
  friend bool operator==(const Place&, const Place&) = default;
};

// Where a report met each person it lists: RIN -> (up, down, half), from
// the sections in the order the walks write them.
std::map<std::int32_t, Place> PlacesInReport(const std::string& report,
                                             std::vector<std::string>* codes) {
  std::map<std::string, std::pair<int, int>> descendantTitles, ancestorTitles;
  for (int g = 1; g < 400; ++g) {
    descendantTitles[CentreTitle(DescendantTitle(g))] = {0, g};
    ancestorTitles[CentreTitle(AncestorTitle(g))] = {g, 0};
  }
  std::map<std::int32_t, Place> places;
  Place place;
  auto fullTitle = [](std::string_view title) {
    return std::string(title.substr(title.find_first_not_of(' ')));
  };
  int generation = 0;
  bool inIndex = false;
  std::istringstream lines(report);
  std::string line;
  std::getline(lines, line);  // the heading
  while (std::getline(lines, line)) {
    if (line == IndexTitleLine()) inIndex = true;
    if (inIndex) {
      if (auto dash = line.rfind(" - "); dash != std::string::npos) {
        codes->push_back(line.substr(dash));
      }
      continue;
    }
    if (line.empty() || line.starts_with("There are ")) continue;
    if (auto it = descendantTitles.find(line); it != descendantTitles.end()) {
      place = {it->second.first, it->second.second};
    } else if (auto at = ancestorTitles.find(line);
               at != ancestorTitles.end()) {
      place = {at->second.first, at->second.second};
      generation = place.up;
    } else if (line.size() > 7 && line.substr(6, 3) != ".  ") {
      const std::string title = fullTitle(line);
      const bool half = title.starts_with("Half ");
      const std::string full = half ? title.substr(5) : title;
      place = {};
      if (full == fullTitle(SiblingStepTitle(generation))) {
        place = {generation, 1, half};
      }
      for (int v = 1; v < 400 && place.up < 0; ++v) {
        if (full == fullTitle(CollateralTitle(generation, v))) {
          place = {generation, v + 1, half};
        }
      }
      EXPECT_GE(place.up, 0) << "no section " << line;
    } else {
      places[std::stoi(line.substr(0, 6))] = place;
    }
  }
  return places;
}

// With half-relatives the full sections are the same, and each person of a
// half section is explained with its code as the closest half relationship.
TEST_P(ReportAgreementTest, EveryListedPersonHasTheReportsCodeAsClosest) {
  const std::string bytes = testing_support::RepositoryFile(GetParam());
  ASSERT_FALSE(bytes.empty()) << GetParam();
  const family::FamilyModel model = Load(bytes);
  RelationshipFinder finder(model);
  // Enough starting persons to meet every kind of section, few enough for
  // the sanitizer build.
  const std::int32_t count = model.individualCount();
  const std::int32_t step = count > 150 ? count / 40 : 1;
  for (std::int32_t a = 1; a <= count; a += step) {
    if (model.person(a).sex == 'D') continue;
    SCOPED_TRACE("report of RIN " + std::to_string(a));
    std::map<std::int32_t, Place> fullPlaces;
    for (HalfRelatives half :
         {HalfRelatives::kLeftOut, HalfRelatives::kListed}) {
      std::vector<std::string> reportCodes, explainedCodes;
      const auto places =
          PlacesInReport(ReportOf(model, a, half), &reportCodes);
      explainedCodes.push_back(finder.Blood(a, a).front().code);
      for (const auto& [b, place] : places) {
        std::vector<BloodRelationship> found = finder.Blood(a, b);
        const bool halfPlace = place.half;
        std::erase_if(found, [halfPlace](const BloodRelationship& r) {
          return r.half != halfPlace;
        });
        ASSERT_FALSE(found.empty()) << "RIN " << b << " not explained";
        EXPECT_EQ((Place{found.front().up, found.front().down, place.half}),
                  place)
            << "RIN " << b;
        explainedCodes.push_back(found.front().code);
      }
      // The full sections list the same people either way.
      std::map<std::int32_t, Place> full = places;
      std::erase_if(full, [](const auto& entry) { return entry.second.half; });
      if (half == HalfRelatives::kLeftOut) fullPlaces = full;
      EXPECT_EQ(full, fullPlaces);
      std::sort(reportCodes.begin(), reportCodes.end());
      std::sort(explainedCodes.begin(), explainedCodes.end());
      EXPECT_EQ(reportCodes, explainedCodes);
    }
  }
}

// Every ancestor of the starting person, found here on its own up the
// parents' families, is in the report, wherever the lines of the tree
// cross.
TEST_P(ReportAgreementTest, EveryReportListsEveryAncestor) {
  const std::string bytes = testing_support::RepositoryFile(GetParam());
  ASSERT_FALSE(bytes.empty()) << GetParam();
  const family::FamilyModel model = Load(bytes);
  const std::int32_t count = model.individualCount();
  const auto valid = [count](std::int32_t rin) {
    return rin >= 1 && rin <= count;
  };
  std::vector<std::uint8_t> seen(static_cast<std::size_t>(count) + 1);
  std::vector<std::int32_t> ancestors;
  int missed = 0;
  for (std::int32_t a = 1; a <= count; ++a) {
    if (model.person(a).sex == 'D') continue;
    std::fill(seen.begin(), seen.end(), 0);
    ancestors.assign(1, a);
    seen[static_cast<std::size_t>(a)] = 1;
    for (std::size_t next = 0; next < ancestors.size(); ++next) {
      const std::int32_t family = model.person(ancestors[next]).parentsMarriage;
      if (family < 1 || family > model.marriageCount()) continue;
      for (std::int32_t parent : {model.marriage(family).husbandRin,
                                  model.marriage(family).wifeRin}) {
        if (!valid(parent) || seen[static_cast<std::size_t>(parent)] != 0) {
          continue;
        }
        seen[static_cast<std::size_t>(parent)] = 1;
        ancestors.push_back(parent);
      }
    }
    if (ancestors.size() == 1) continue;
    std::vector<std::string> codes;
    const auto places = PlacesInReport(ReportOf(model, a), &codes);
    for (std::size_t i = 1; i < ancestors.size(); ++i) {
      if (places.count(ancestors[i]) == 0 && ++missed <= 10) {
        ADD_FAILURE() << "the report of RIN " << a << " leaves out RIN "
                      << ancestors[i];
      }
    }
  }
  EXPECT_EQ(missed, 0);
}

INSTANTIATE_TEST_SUITE_P(SampleAndPublicTrees, ReportAgreementTest,
                         ::testing::Values("data/sample/sample.ged",
                                           "tests/data/gedcom/washington.ged",
                                           "tests/data/gedcom/pres2020.ged",
                                           "tests/data/gedcom/bach.ged"));

}  // namespace
}  // namespace report
