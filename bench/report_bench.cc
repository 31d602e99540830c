// The full report of the most connected person of two generated databases,
// written as a batch report to a file on the real file system: the
// 32,767-person database (wide, thirty-odd generations) and a deep pedigree
// (about 4,500 persons in lines of 180 generations, with heavy pedigree
// collapse, as in old royal trees).
//
// Prints for each the report's wall time, its peak resident memory, and as
// the headline the ratio of the report's time to a baseline measured in the
// same run: reading the three database files whole once and writing one
// file of the report's size. A profile follows: the time spent in database
// reads, in the output file and in the sort of the index (the file system
// is wrapped by a timing layer that sorts each call by the file it touches).
//
// Then the same report in each document format (HTML, JSON, CSV, SVG) as
// `orvant --report RIN --format F --output FILE` writes it, each timed as
// the best of a few runs against the text report timed the same way, with
// the ratio of each to the text report.
//
// Usage: report_bench [--rin N] [--keep DIR] [--keep-deep DIR]. Without
// --rin the person is chosen by trying a spread of RINs (the last
// generation's, in the deep pedigree) and keeping the one with most
// relatives. --keep and --keep-deep keep each database in a directory of
// one's own (made beforehand), and use it again on the next run.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/counting_sink.h"
#include "bench/generate_database.h"
#include "family/paf_source.h"
#include "paf/header_count.h"
#include "platform/fixed_clock.h"
#include "platform/posix/posix_file_system.h"
#include "platform/status.h"
#include "report/documents/document_output.h"
#include "report/driver/batch_report.h"
#include "report/text/appending_file.h"
#include "report/text/file_sink.h"
#include "report/walk/name_index.h"
#include "report/walk/session_settings.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration duration) {
  return std::chrono::duration<double>(duration).count();
}

enum Bucket { kDatabase, kOutput, kOther, kBuckets };
const char* const kBucketNames[kBuckets] = {"database reads", "output file",
                                            "other files"};

struct Profile {
  double seconds[kBuckets] = {};
  long calls[kBuckets] = {};
};

Bucket BucketOf(std::string_view path) {
  auto has = [&](const char* name) {
    return path.size() >= std::strlen(name) &&
           strcasecmp(std::string(path.substr(path.size() - std::strlen(name)))
                          .c_str(),
                      name) == 0;
  };
  if (has("INDIV2.DAT") || has("MARR2.DAT") || has("NAME2.DAT")) {
    return kDatabase;
  }
  if (has("REPORT.TXT")) return kOutput;
  return kOther;
}

class Timer {
 public:
  Timer(Profile& profile, Bucket bucket)
      : profile_(profile), bucket_(bucket), start_(Clock::now()) {}
  ~Timer() {
    profile_.seconds[bucket_] += Seconds(Clock::now() - start_);
    ++profile_.calls[bucket_];
  }

 private:
  Profile& profile_;
  Bucket bucket_;
  Clock::time_point start_;
};

class TimedReadable : public platform::ReadableFile {
 public:
  TimedReadable(std::unique_ptr<platform::ReadableFile> file, Profile& profile,
                Bucket bucket)
      : file_(std::move(file)), profile_(profile), bucket_(bucket) {}
  platform::Status ReadAt(std::uint64_t offset, std::size_t length,
                          std::string* bytes) override {
    Timer timer(profile_, bucket_);
    return file_->ReadAt(offset, length, bytes);
  }
  platform::Result<std::uint64_t> Size() override { return file_->Size(); }

 private:
  std::unique_ptr<platform::ReadableFile> file_;
  Profile& profile_;
  Bucket bucket_;
};

class TimedWritable : public platform::WritableFile {
 public:
  TimedWritable(std::unique_ptr<platform::WritableFile> file, Profile& profile,
                Bucket bucket)
      : file_(std::move(file)), profile_(profile), bucket_(bucket) {}
  platform::Status Write(std::string_view bytes) override {
    Timer timer(profile_, bucket_);
    return file_->Write(bytes);
  }
  platform::Status Close() override {
    Timer timer(profile_, bucket_);
    return file_->Close();
  }

 private:
  std::unique_ptr<platform::WritableFile> file_;
  Profile& profile_;
  Bucket bucket_;
};

// Every call of the report's file system, timed by the file it concerns.
class TimedFileSystem : public platform::FileSystem {
 public:
  TimedFileSystem(platform::FileSystem& files, Profile& profile)
      : files_(files), profile_(profile) {}
  bool DirectoryExists(std::string_view path) override {
    Timer timer(profile_, kOther);
    return files_.DirectoryExists(path);
  }
  bool FileExists(std::string_view path) override {
    Timer timer(profile_, BucketOf(path));
    return files_.FileExists(path);
  }
  platform::Result<std::unique_ptr<platform::ReadableFile>> OpenForReading(
      std::string_view path) override {
    Bucket bucket = BucketOf(path);
    Timer timer(profile_, bucket);
    auto file = files_.OpenForReading(path);
    if (!file.ok()) return file.status();
    return std::unique_ptr<platform::ReadableFile>(
        std::make_unique<TimedReadable>(std::move(*file), profile_, bucket));
  }
  platform::Result<std::string> ReadWholeFile(std::string_view path) override {
    Timer timer(profile_, BucketOf(path));
    return files_.ReadWholeFile(path);
  }
  platform::Result<std::unique_ptr<platform::WritableFile>> OpenForWriting(
      std::string_view path, platform::WriteMode mode) override {
    Bucket bucket = BucketOf(path);
    Timer timer(profile_, bucket);
    auto file = files_.OpenForWriting(path, mode);
    if (!file.ok()) return file.status();
    return std::unique_ptr<platform::WritableFile>(
        std::make_unique<TimedWritable>(std::move(*file), profile_, bucket));
  }
  platform::Status Remove(std::string_view path) override {
    Timer timer(profile_, BucketOf(path));
    return files_.Remove(path);
  }
  platform::Status Rename(std::string_view from, std::string_view to) override {
    Timer timer(profile_, BucketOf(from));
    return files_.Rename(from, to);
  }

 private:
  platform::FileSystem& files_;
  Profile& profile_;
};

long PeakResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return -1;
}

long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return -1;
}

// Lets the peak resident size start again from the present size, so the
// report's peak is not the generator's.
void ResetPeakResident() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
}

int Fail(const platform::Status& status) {
  std::fprintf(stderr, "report_bench: %s\n", status.message().c_str());
  return 1;
}

struct Case {
  const char* title;
  platform::Status (*generate)(platform::FileSystem&, std::string);
  std::string keep;
  std::int32_t rin = 0;
};

platform::Status GenerateLarge(platform::FileSystem& files,
                               std::string directory) {
  return bench::GenerateLargeDatabase(files, std::move(directory));
}

// The database in settings.databaseDir, read afresh for each report as the
// program reads it.
report::ReportModel DatabaseModel(platform::FileReader& files,
                                  const report::SessionSettings& settings) {
  return {
      family::SourceKind::kPaf,
      [&files, directory = settings.databaseDir]()
          -> platform::Result<std::shared_ptr<const family::FamilyModel>> {
        auto model = family::LoadPafDatabase(files, directory);
        if (!model.ok()) return model.status();
        return std::make_shared<const family::FamilyModel>(std::move(*model));
      }};
}

// The number of relatives the report of `rin` lists, 0 when it fails.
long RelativesOf(std::int32_t rin, report::SessionSettings& settings,
                 platform::FileSystem& files, platform::Clock& clock) {
  bench::CountingSink counter;
  (void)report::RunBatchReports(
      {{std::to_string(rin), true, rin}}, settings, clock, counter, "count",
      [](const std::string&) {}, DatabaseModel(files, settings));
  return counter.indexLines;
}

constexpr int kFormatRounds = 5;

// The best of kFormatRounds runs of `run`, in seconds, each after
// `prepare`, which is not timed; false from `run` (a failed report) gives a
// negative time.
template <typename Prepare, typename Run>
double BestOf(Prepare prepare, Run run) {
  double best = -1;
  for (int round = 0; round < kFormatRounds; ++round) {
    prepare();
    auto started = Clock::now();
    if (!run()) return -1;
    double seconds = Seconds(Clock::now() - started);
    if (best < 0 || seconds < best) best = seconds;
  }
  return best;
}

void Complain(const std::string& line) {
  std::fprintf(stderr, "report_bench: %s\n", line.c_str());
}

// The report of `rin` as text and in every document format, each written
// to a file that does not exist yet (the last run's is removed before the
// clock starts) and timed as the best of a few runs.
int TimeFormats(std::int32_t rin, report::SessionSettings& settings,
                platform::posix::PosixFileSystem& files, platform::Clock& clock,
                const std::string& directory) {
  const std::vector<report::RinToken> rins{{std::to_string(rin), true, rin}};
  const std::string textPath = directory + "FORMAT.TXT";
  const double text =
      BestOf([&] { (void)files.Remove(textPath); },
             [&] {
               report::BlockAppendingFile file(files, textPath);
               report::FileSink sink(file);
               return report::RunBatchReports(
                          rins, settings, clock, sink, textPath, Complain,
                          DatabaseModel(files, settings)) == 0;
             });
  (void)files.Remove(textPath);
  if (text < 0) return 1;
  std::printf("formats (best of %d runs each):\n", kFormatRounds);
  std::printf("  %-5s %8.4f s\n", "text", text);
  struct Format {
    const char* name;
    report::DocumentFormat format;
  };
  for (const Format& format : {Format{"html", report::DocumentFormat::kHtml},
                               Format{"json", report::DocumentFormat::kJson},
                               Format{"csv", report::DocumentFormat::kCsv},
                               Format{"svg", report::DocumentFormat::kSvg},
                               Format{"pdf", report::DocumentFormat::kPdfA4}}) {
    const std::string path = directory + "FORMAT." + format.name;
    const report::DocumentSource source{directory, "paf", clock.Today()};
    const double seconds =
        BestOf([&] { (void)files.Remove(path); },
               [&] {
                 report::ReplacingFile file(files, path);
                 const report::DocumentRun run = report::RunDocumentReports(
                     format.format, source, rins, settings, clock, file, path,
                     Complain, DatabaseModel(files, settings));
                 if (!run.written.ok())
                   Complain(path + ": " + run.written.message());
                 return run.status == 0 && run.written.ok();
               });
    auto size = files.ReadWholeFile(path);
    (void)files.Remove(path);
    if (seconds < 0 || !size.ok()) return 1;
    std::printf("  %-5s %8.4f s  %5.2f x text  (%zu bytes)\n", format.name,
                seconds, seconds / text, size->size());
  }
  return 0;
}

// The case's database directory, the database generated there unless it
// is there already.
platform::Result<std::string> PrepareDatabase(
    const Case& benchCase, platform::posix::PosixFileSystem& files) {
  std::string directory;
  if (!benchCase.keep.empty()) {
    directory =
        benchCase.keep.back() == '/' ? benchCase.keep : benchCase.keep + "/";
  } else {
    auto temporary = files.MakeTemporaryDirectory();
    if (!temporary.ok()) return temporary.status();
    directory = *temporary;
  }
  if (!files.FileExists(directory + "INDIV2.DAT")) {
    auto started = Clock::now();
    platform::Status generated = benchCase.generate(files, directory);
    if (!generated.ok()) return generated;
    std::printf("generated the database in %.2f s\n",
                Seconds(Clock::now() - started));
  }
  return directory;
}

// The person with most relatives among a spread of RINs over the database
// and the last ones (the deep pedigree's last generation, whose lines reach
// the founders); of equals, the later, deeper RIN.
std::int32_t BestConnected(report::SessionSettings& settings,
                           platform::FileSystem& files,
                           platform::Clock& clock) {
  std::vector<std::int32_t> tried;
  for (std::int32_t rin = 1; rin <= settings.individualCount;
       rin += std::max(1, settings.individualCount / 24)) {
    tried.push_back(rin);
  }
  for (std::int32_t rin = std::max(1, settings.individualCount - 24);
       rin <= settings.individualCount; ++rin) {
    tried.push_back(rin);
  }
  long best = -1;
  std::int32_t chosen = 0;
  for (std::int32_t rin : tried) {
    long relatives = RelativesOf(rin, settings, files, clock);
    if (relatives >= best) {
      best = relatives;
      chosen = rin;
    }
  }
  return chosen;
}

// The index on its own: the index lines of the report `text` (whose index
// title is at `indexAt`) added again, in an order other than the sorted
// one, then sorted; the seconds that took.
double IndexAloneSeconds(const std::string& text, std::size_t indexAt) {
  struct Entry {
    std::string surname, given, code;
  };
  std::vector<Entry> entries;
  for (std::size_t at = text.find('\n', indexAt) + 3; at < text.size();) {
    std::size_t end = text.find('\r', at);
    std::string line = text.substr(at, end - at);
    std::size_t comma = std::min(line.find(','), line.size());
    std::size_t dash = std::min(line.rfind(" - "), line.size());
    if (dash < comma) dash = line.size();
    std::size_t given = std::min(comma + 2, dash);
    entries.push_back({line.substr(0, comma), line.substr(given, dash - given),
                       line.substr(dash)});
    at = end + 2;
  }
  std::rotate(entries.begin(), entries.begin() + entries.size() / 3,
              entries.end());
  auto started = Clock::now();
  report::NameIndex index;
  for (const Entry& entry : entries) {
    index.Add({entry.surname, entry.given, "", "", std::nullopt}, entry.code);
  }
  index.Sort();
  return Seconds(Clock::now() - started);
}

int RunCase(const Case& benchCase, platform::posix::PosixFileSystem& files) {
  std::printf("== %s\n", benchCase.title);
  auto prepared = PrepareDatabase(benchCase, files);
  if (!prepared.ok()) return Fail(prepared.status());
  const std::string directory = *prepared;
  auto individuals = paf::ReadHeaderCount(files, directory + "INDIV2.DAT");
  if (!individuals.ok()) return Fail(individuals.status());
  auto marriages = paf::ReadHeaderCount(files, directory + "MARR2.DAT");
  if (!marriages.ok()) return Fail(marriages.status());
  report::SessionSettings settings;
  settings.individualCount = *individuals;
  settings.marriageCount = *marriages;
  settings.databaseDir = directory;
  platform::FixedClock clock({2026, 12, 22});

  const std::int32_t chosenRin = benchCase.rin != 0
                                     ? benchCase.rin
                                     : BestConnected(settings, files, clock);
  const std::string output = directory + "REPORT.TXT";
  (void)files.Remove(output);
  ResetPeakResident();
  long residentBefore = ResidentKiB();

  Profile profile;
  TimedFileSystem timed(files, profile);
  report::BlockAppendingFile file(timed, output);
  report::FileSink sink(file);
  auto started = Clock::now();
  int status = report::RunBatchReports(
      {{std::to_string(chosenRin), true, chosenRin}}, settings, clock, sink,
      output,
      [](const std::string& line) {
        std::fprintf(stderr, "report_bench: %s\n", line.c_str());
      },
      DatabaseModel(timed, settings));
  double reportSeconds = Seconds(Clock::now() - started);
  long peak = PeakResidentKiB();
  if (status != 0) return 1;

  auto text = files.ReadWholeFile(output);
  if (!text.ok()) return Fail(text.status());
  std::size_t lines = std::count(text->begin(), text->end(), '\n');
  std::size_t indexAt = text->find("Index of Names");
  std::size_t indexLines =
      indexAt == std::string::npos
          ? 0
          : std::count(text->begin() + indexAt, text->end(), '\n') - 2;

  // The baseline: the three database files read once, one file of the
  // report's size written once.
  const std::string copy = directory + "BASELINE.TXT";
  started = Clock::now();
  std::size_t databaseBytes = 0;
  for (const char* name : {"INDIV2.DAT", "MARR2.DAT", "NAME2.DAT"}) {
    auto bytes = files.ReadWholeFile(directory + name);
    if (!bytes.ok()) return Fail(bytes.status());
    databaseBytes += bytes->size();
  }
  platform::Status written = platform::WriteWholeFile(
      files, copy, *text, platform::WriteMode::kCreate);
  double baselineSeconds = Seconds(Clock::now() - started);
  if (!written.ok()) return Fail(written);

  const double sortSeconds = IndexAloneSeconds(*text, indexAt);

  std::printf("database: %d individuals, %d marriages, %zu bytes\n",
              settings.individualCount, settings.marriageCount, databaseBytes);
  std::printf("report of RIN %d: %zu relatives listed, %zu lines, %zu bytes\n",
              chosenRin, indexLines, lines, text->size());
  std::printf("report wall time:   %.3f s\n", reportSeconds);
  std::printf(
      "baseline wall time: %.4f s (read the database, write %zu bytes)\n",
      baselineSeconds, text->size());
  std::printf("ratio report / baseline: %.1f\n",
              reportSeconds / baselineSeconds);
  std::printf("peak resident memory: %ld KiB (%ld KiB before the report)\n",
              peak, residentBefore);
  std::printf("profile of the report:\n");
  double accounted = 0;
  for (int b = 0; b < kBuckets; ++b) {
    std::printf("  %-15s %8.3f s  %8ld calls\n", kBucketNames[b],
                profile.seconds[b], profile.calls[b]);
    accounted += profile.seconds[b];
  }
  std::printf("  %-15s %8.3f s  (lines and sort, alone, in a separate run)\n",
              "index", sortSeconds);
  std::printf("  %-15s %8.3f s  (walks, formatting, index, sort)\n",
              "in memory", reportSeconds - accounted);

  if (int failed = TimeFormats(chosenRin, settings, files, clock, directory);
      failed != 0) {
    return failed;
  }

  if (benchCase.keep.empty()) {
    for (const char* name : {"INDIV2.DAT", "MARR2.DAT", "NAME2.DAT",
                             "REPORT.TXT", "BASELINE.TXT"}) {
      (void)files.Remove(directory + name);
    }
    (void)files.RemoveDirectory(directory);
  } else {
    (void)files.Remove(copy);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Case large{"the 32,767-person database", GenerateLarge, "", 0};
  Case deep{"a deep pedigree (180 generations)", bench::GenerateDeepDatabase,
            "", 0};
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--rin") == 0 && i + 1 < argc) {
      large.rin = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--keep") == 0 && i + 1 < argc) {
      large.keep = argv[++i];
    } else if (std::strcmp(argv[i], "--keep-deep") == 0 && i + 1 < argc) {
      deep.keep = argv[++i];
    } else {
      std::fprintf(
          stderr,
          "usage: report_bench [--rin N] [--keep DIR] [--keep-deep DIR]\n");
      return 2;
    }
  }
  platform::posix::PosixFileSystem files{platform::posix::DriveMap{}};
  for (const Case* benchCase : {&large, &deep}) {
    if (int status = RunCase(*benchCase, files); status != 0) return status;
  }
  return 0;
}
