// How two people are related, on large trees, once the tree is in memory:
// the 32,767-person database, a deep pedigree with heavy collapse (180
// generations of ten couples who marry among themselves) and the
// million-person GEDCOM file of the GEDCOM benchmarks (generated in this
// process when no FILE.ged is given; its load is not timed here).
//
// For each tree it times RelationshipFinder::Closest (the closest
// relationships with their pairs of lines counted), Blood (every
// relationship by blood with its count) and Find, which gives every
// relationship by blood with a pair of lines each (the closest first), or
// else the marriage that joins the two, on pairs far apart (the first and
// last persons, and others spread over the tree) and pairs of the last
// generation, where pedigree collapse is heaviest; it prints the slowest
// and the median pair, and the most relationships found. Then the report of
// the best-connected person of the 32,767-person database with and without
// half-relatives, best of five. For each tree it times the charts of the
// answers too (the SVG file and the HTML page), beyond the finder's time.
//
// Usage: explain_bench [FILE.ged]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "bench/counting_sink.h"
#include "bench/generate_database.h"
#include "bench/generate_gedcom.h"
#include "family/family_model.h"
#include "family/paf_source.h"
#include "gedcom/gedcom_source.h"
#include "platform/fixed_clock.h"
#include "platform/posix/posix_file_system.h"
#include "report/documents/relationship_chart.h"
#include "report/driver/batch_report.h"
#include "report/kinship/relationship.h"
#include "report/walk/report_sink.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

// Pairs far apart and pairs of the last generation.
std::vector<std::pair<std::int32_t, std::int32_t>> PairsOf(std::int32_t count) {
  std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
  const std::int32_t step = std::max(1, count / 16);
  for (std::int32_t a = 1; a <= count; a += step) {
    pairs.emplace_back(a, count + 1 - a);
    pairs.emplace_back(count - (a - 1) / 3, count - (a - 1) / 7);
  }
  for (std::int32_t i = 0; i < 16 && count - 40 - i >= 1; ++i) {
    pairs.emplace_back(count - i, count - 40 - i);
  }
  std::erase_if(pairs, [&](const auto& pair) {
    return pair.first < 1 || pair.second < 1 || pair.first > count ||
           pair.second > count;
  });
  return pairs;
}

// `maxStates` bounds the dynamic programme of every relationship: a pair
// past it is counted as not finished (Find, with the same bound, then
// tells the closest alone).
void TimePairs(
    const char* title, const family::FamilyModel& model,
    std::size_t maxStates = std::numeric_limits<std::size_t>::max()) {
  report::RelationshipFinder finder(model);
  const auto pairs = PairsOf(model.individualCount());
  // The closest relationships alone with their lines counted.
  std::vector<double> closestTimes;
  double slowestClosest = 0;
  std::uint32_t mostLines = 0;
  std::pair<std::int32_t, std::int32_t> slowestClosestPair;
  for (const auto& [a, b] : pairs) {
    if (model.person(a).sex == 'D' || model.person(b).sex == 'D') continue;
    const auto start = Clock::now();
    const std::vector<report::BloodRelationship> closest = finder.Closest(a, b);
    const double spent = Milliseconds(Clock::now() - start);
    closestTimes.push_back(spent);
    if (spent > slowestClosest) {
      slowestClosest = spent;
      slowestClosestPair = {a, b};
    }
    if (!closest.empty()) {
      mostLines = std::max(mostLines, closest.front().lines);
    }
  }
  std::sort(closestTimes.begin(), closestTimes.end());
  std::printf(
      "%s (%d persons): the closest with its lines counted, %zu pairs: "
      "median %.3f ms, slowest %.3f ms (%d,%d); most lines of a closest "
      "relationship %u\n",
      title, model.individualCount(), closestTimes.size(),
      closestTimes.empty() ? 0.0 : closestTimes[closestTimes.size() / 2],
      slowestClosest, slowestClosestPair.first, slowestClosestPair.second,
      mostLines);
  // Every relationship by blood with its count, then everything (the
  // marriage search included) and the charts of the answer.
  std::vector<double> times;
  double slowestBlood = 0;
  std::size_t most = 0;
  int blood = 0, marriage = 0, unfinished = 0;
  double slowest = 0;
  double slowestChart = 0;
  std::size_t chartBytes = 0;
  std::pair<std::int32_t, std::int32_t> slowestPair;
  for (const auto& [a, b] : pairs) {
    if (model.person(a).sex == 'D' || model.person(b).sex == 'D') continue;
    const auto bloodStart = Clock::now();
    const bool finished = finder.BloodWithin(a, b, maxStates).has_value();
    const double bloodSpent = Milliseconds(Clock::now() - bloodStart);
    slowestBlood = std::max(slowestBlood, bloodSpent);
    if (maxStates != std::numeric_limits<std::size_t>::max()) {
      std::printf("  %d,%d: every relationship %s in %.1f ms\n", a, b,
                  finished ? "found" : "past the bound", bloodSpent);
    }
    if (!finished) ++unfinished;
    const auto start = Clock::now();
    const report::Kinship kinship = finder.Find(a, b);
    const double spent = Milliseconds(Clock::now() - start);
    times.push_back(spent);
    if (spent > slowest) {
      slowest = spent;
      slowestPair = {a, b};
    }
    const auto chartStart = Clock::now();
    chartBytes = std::max(
        chartBytes,
        report::RelationshipChartsSvg(model, a, b, kinship).size() +
            report::RelationshipChartsHtml(model, a, b, kinship).size());
    slowestChart =
        std::max(slowestChart, Milliseconds(Clock::now() - chartStart));
    most = std::max(most, kinship.blood.size());
    if (!kinship.blood.empty()) ++blood;
    if (kinship.marriage) ++marriage;
  }
  std::sort(times.begin(), times.end());
  std::printf(
      "  every relationship by blood with its count: slowest %.2f ms, %d "
      "pairs past %zu states left unfinished; everything: %zu pairs (%d by "
      "blood, %d by marriage), median %.2f ms, slowest %.2f ms (%d,%d); most "
      "relationships of a pair %zu\n",
      slowestBlood, unfinished, maxStates, times.size(), blood, marriage,
      times.empty() ? 0.0 : times[times.size() / 2], slowest, slowestPair.first,
      slowestPair.second, most);
  std::printf(
      "  the charts (svg and html) beyond the finder: slowest %.2f ms, at "
      "most %zu bytes\n",
      slowestChart, chartBytes);
}

double ReportMilliseconds(const family::FamilyModel& model, std::int32_t rin,
                          report::HalfRelatives half, long* lines) {
  report::SessionSettings settings;
  settings.individualCount = model.individualCount();
  settings.marriageCount = model.marriageCount();
  settings.outputTarget = report::OutputTarget::kFile;
  platform::posix::PosixFileSystem files{platform::posix::DriveMap{}};
  platform::FixedClock clock({2026, 12, 22});
  double best = 1e18;
  for (int round = 0; round < 5; ++round) {
    bench::CountingSink sink;
    const auto start = Clock::now();
    (void)report::RunBatchReports(
        {{std::to_string(rin), true, rin}}, settings, clock, sink, "bench",
        [](const std::string&) {}, model, half);
    best = std::min(best, Milliseconds(Clock::now() - start));
    *lines = sink.indexLines;
  }
  return best;
}

std::optional<family::FamilyModel> PafTree(
    platform::posix::PosixFileSystem& files,
    platform::Status (*generate)(platform::FileSystem&, std::string)) {
  auto directory = files.MakeTemporaryDirectory();
  if (!directory.ok()) return std::nullopt;
  if (!generate(files, *directory).ok()) return std::nullopt;
  auto model = family::LoadPafDatabase(files, *directory);
  for (const char* name : {"INDIV2.DAT", "MARR2.DAT", "NAME2.DAT"}) {
    (void)files.Remove(*directory + name);
  }
  (void)files.RemoveDirectory(*directory);
  if (!model.ok()) return std::nullopt;
  return std::move(*model);
}

platform::Status GenerateLarge(platform::FileSystem& files,
                               std::string directory) {
  return bench::GenerateLargeDatabase(files, std::move(directory));
}

}  // namespace

int main(int argc, char** argv) {
  platform::posix::PosixFileSystem files{platform::posix::DriveMap{}};
  std::optional<family::FamilyModel> large = PafTree(files, GenerateLarge);
  std::optional<family::FamilyModel> deep =
      PafTree(files, bench::GenerateDeepDatabase);
  if (!large || !deep) {
    std::fprintf(stderr, "explain_bench: cannot generate the databases\n");
    return 1;
  }
  TimePairs("the 32,767-person database", *large);
  TimePairs("the deep pedigree", *deep);

  // The report of the best-connected person, as report_bench chooses him.
  std::int32_t best = 1;
  long bestLines = -1;
  for (std::int32_t rin = 1; rin <= large->individualCount();
       rin += std::max(1, large->individualCount() / 24)) {
    long lines = 0;
    (void)ReportMilliseconds(*large, rin, report::HalfRelatives::kLeftOut,
                             &lines);
    if (lines >= bestLines) {
      bestLines = lines;
      best = rin;
    }
  }
  long plainLines = 0, halfLines = 0;
  const double plain = ReportMilliseconds(
      *large, best, report::HalfRelatives::kLeftOut, &plainLines);
  const double half = ReportMilliseconds(
      *large, best, report::HalfRelatives::kListed, &halfLines);
  std::printf(
      "report of RIN %d: %.1f ms (%ld persons); with --half %.1f ms (%ld "
      "persons), %.2f times\n",
      best, plain, plainLines, half, halfLines, half / plain);

  std::string bytes;
  if (argc > 1) {
    auto read = files.ReadWholeFile(argv[1]);
    if (!read.ok()) {
      std::fprintf(stderr, "explain_bench: %s\n",
                   read.status().message().c_str());
      return 1;
    }
    bytes = std::move(*read);
  } else {
    bytes = bench::GenerateGedcom(bench::GedcomShape{});
  }
  auto loaded = gedcom::LoadGedcomModel(bytes);
  bytes.clear();
  bytes.shrink_to_fit();
  if (!loaded.ok()) {
    std::fprintf(stderr, "explain_bench: the GEDCOM file cannot be read\n");
    return 1;
  }
  // Every relationship of far relatives costs more states than Find's bound
  // here: the pairs past it are told as unfinished.
  TimePairs("the million-person GEDCOM file", loaded->model,
            report::RelationshipFinder::kEveryRelationshipStates);
  // Its last person is its best-connected, as gedcom_bench finds.
  const std::int32_t last = loaded->model.individualCount();
  const double plainMillion = ReportMilliseconds(
      loaded->model, last, report::HalfRelatives::kLeftOut, &plainLines);
  const double halfMillion = ReportMilliseconds(
      loaded->model, last, report::HalfRelatives::kListed, &halfLines);
  std::printf(
      "report of RIN %d: %.0f ms (%ld persons); with --half %.0f ms (%ld "
      "persons), %.2f times\n",
      last, plainMillion, plainLines, halfMillion, halfLines,
      halfMillion / plainMillion);
  return 0;
}
