// Reading a 32,767-person database into the family model on the real file
// system: the whole load (the three files read and every record decoded),
// and the decoding alone from bytes already in memory.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/generate_database.h"
#include "family/paf_source.h"
#include "paf/record_layout.h"
#include "platform/posix/posix_file_system.h"

namespace {

// The bytes of the three files are kept here so that the decoding benchmark touches no file; the
// load benchmark uses their sizes only for its byte rate.
struct Fixture {
  platform::posix::PosixFileSystem files{platform::posix::DriveMap{}};
  std::string directory;
  std::string individuals;
  std::string marriages;
  std::string names;
};

// Benchmark functions receive only the state, so the data reach them through this pointer. It is
// set only while main runs the benchmarks, and points at a local of main.
Fixture* fixture = nullptr;

// What the session does when it opens a database: files to a ready model.
void BM_LoadPafDatabase(benchmark::State& state) {
  for (auto _ : state) {
    auto model = family::LoadPafDatabase(fixture->files, fixture->directory);
    if (!model.ok()) {
      // SkipWithError does not leave the loop by itself, so the break is needed before the failed
      // result is used.
      state.SkipWithError("load failed");
      break;
    }
    // Reading the last person and handing it to DoNotOptimize keeps the compiler from dropping the
    // load as unused.
    benchmark::DoNotOptimize(model->person(model->individualCount()));
  }
  state.SetItemsProcessed(state.iterations() * paf::kMaxEntityNumber);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(
                                                   fixture->individuals.size() +
                                                   fixture->marriages.size() +
                                                   fixture->names.size()));
}

// The records' decoding and the model's tables, no file read.
void BM_PafModelOfBytes(benchmark::State& state) {
  for (auto _ : state) {
    family::FamilyModel model = family::PafModelOf(
        fixture->individuals, fixture->marriages, fixture->names);
    benchmark::DoNotOptimize(model.person(model.individualCount()));
  }
  state.SetItemsProcessed(state.iterations() * paf::kMaxEntityNumber);
}

BENCHMARK(BM_LoadPafDatabase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PafModelOfBytes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Fixture setup;
  auto directory = setup.files.MakeTemporaryDirectory();
  if (!directory.ok()) {
    std::fprintf(stderr, "%s\n", directory.status().message().c_str());
    return 1;
  }
  setup.directory = *directory;
  // Failures from here on set this instead of returning, so the temporary directory is still
  // cleared at the end.
  int exitStatus = 0;
  platform::Status status =
      bench::GenerateLargeDatabase(setup.files, setup.directory);
  for (auto [name, bytes] :
       {std::pair{paf::kIndividualFileName, &setup.individuals},
        std::pair{paf::kMarriageFileName, &setup.marriages},
        std::pair{paf::kNameFileName, &setup.names}}) {
    // Tested before each read, so a failed generation or read skips the remaining files and its
    // message is the one printed.
    if (!status.ok()) break;
    // The name is appended directly, so the directory path must already end in a separator.
    auto read = setup.files.ReadWholeFile(setup.directory + name);
    status = read.status();
    if (read.ok()) *bytes = std::move(*read);
  }
  if (!status.ok()) {
    std::fprintf(stderr, "%s\n", status.message().c_str());
    exitStatus = 1;
  } else {
    std::printf("database: %zu + %zu + %zu bytes in %s\n",
                setup.individuals.size(), setup.marriages.size(),
                setup.names.size(), setup.directory.c_str());
    fixture = &setup;
    benchmark::RunSpecifiedBenchmarks();
    fixture = nullptr;
  }
  for (const char* name : {"INDIV2.DAT", "MARR2.DAT", "NAME2.DAT"}) {
    (void)setup.files.Remove(setup.directory + name);
  }
  (void)setup.files.RemoveDirectory(setup.directory);
  benchmark::Shutdown();
  return exitStatus;
}
