// Record reads on a 32,767-person database on the real file system: one
// open and close per read (the free-standing readers) against positioned
// reads on handles held open for the length of a report (paf::Database).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/generate_database.h"
#include "paf/database.h"
#include "platform/posix/posix_file_system.h"

namespace {

struct Fixture {
  platform::posix::PosixFileSystem files{platform::posix::DriveMap{}};
  std::string directory;
  std::unique_ptr<paf::Database> database;
  std::int32_t individuals = 0;
  std::int32_t marriages = 0;
  std::int32_t names = 0;
};

Fixture* fixture = nullptr;

// Walks the records in a fixed stride so that reads do not just follow the
// file's order (the report jumps from relative to relative).
std::int32_t NextNumber(std::int32_t number, std::int32_t count) {
  return static_cast<std::int32_t>((number + 7919 - 1) % count) + 1;
}

void BM_ReadIndividual_OpenPerRead(benchmark::State& state) {
  paf::IndividualRecord record;
  std::int32_t rin = 1;
  for (auto _ : state) {
    if (!paf::ReadIndividual(fixture->files, fixture->directory, rin, &record)
             .ok()) {
      state.SkipWithError("read failed");
    }
    benchmark::DoNotOptimize(record);
    rin = NextNumber(rin, fixture->individuals);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_ReadIndividual_HeldHandle(benchmark::State& state) {
  paf::IndividualRecord record;
  std::int32_t rin = 1;
  for (auto _ : state) {
    if (!fixture->database->ReadIndividual(rin, &record).ok()) {
      state.SkipWithError("read failed");
    }
    benchmark::DoNotOptimize(record);
    rin = NextNumber(rin, fixture->individuals);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_ReadMarriage_OpenPerRead(benchmark::State& state) {
  paf::MarriageRecord record;
  std::int32_t number = 1;
  for (auto _ : state) {
    if (!paf::ReadMarriage(fixture->files, fixture->directory, number, &record)
             .ok()) {
      state.SkipWithError("read failed");
    }
    benchmark::DoNotOptimize(record);
    number = NextNumber(number, fixture->marriages);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_ReadMarriage_HeldHandle(benchmark::State& state) {
  paf::MarriageRecord record;
  std::int32_t number = 1;
  for (auto _ : state) {
    if (!fixture->database->ReadMarriage(number, &record).ok()) {
      state.SkipWithError("read failed");
    }
    benchmark::DoNotOptimize(record);
    number = NextNumber(number, fixture->marriages);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_ReadNameText_OpenPerRead(benchmark::State& state) {
  std::int32_t number = 1;
  for (auto _ : state) {
    auto text = paf::ReadNameText(fixture->files, fixture->directory, number);
    if (!text.ok()) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(text);
    number = NextNumber(number, fixture->names);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_ReadNameText_HeldHandle(benchmark::State& state) {
  std::int32_t number = 1;
  for (auto _ : state) {
    auto text = fixture->database->ReadNameText(number);
    if (!text.ok()) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(text);
    number = NextNumber(number, fixture->names);
  }
  state.SetItemsProcessed(state.iterations());
}

// What the search does: every individual once, in order.
void BM_ScanAllIndividuals_OpenPerRead(benchmark::State& state) {
  paf::IndividualRecord record;
  for (auto _ : state) {
    for (std::int32_t rin = 1; rin <= fixture->individuals; ++rin) {
      (void)paf::ReadIndividual(fixture->files, fixture->directory, rin,
                                &record);
    }
    benchmark::DoNotOptimize(record);
  }
  state.SetItemsProcessed(state.iterations() * fixture->individuals);
}

void BM_ScanAllIndividuals_HeldHandle(benchmark::State& state) {
  paf::IndividualRecord record;
  for (auto _ : state) {
    for (std::int32_t rin = 1; rin <= fixture->individuals; ++rin) {
      (void)fixture->database->ReadIndividual(rin, &record);
    }
    benchmark::DoNotOptimize(record);
  }
  state.SetItemsProcessed(state.iterations() * fixture->individuals);
}

BENCHMARK(BM_ReadIndividual_OpenPerRead);
BENCHMARK(BM_ReadIndividual_HeldHandle);
BENCHMARK(BM_ReadMarriage_OpenPerRead);
BENCHMARK(BM_ReadMarriage_HeldHandle);
BENCHMARK(BM_ReadNameText_OpenPerRead);
BENCHMARK(BM_ReadNameText_HeldHandle);
BENCHMARK(BM_ScanAllIndividuals_OpenPerRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanAllIndividuals_HeldHandle)->Unit(benchmark::kMillisecond);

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
  platform::Status generated =
      bench::GenerateLargeDatabase(setup.files, setup.directory);
  auto database =
      generated.ok()
          ? paf::Database::Open(setup.files, setup.directory)
          : platform::Result<std::unique_ptr<paf::Database>>(generated);
  int exitStatus = 0;
  if (!database.ok()) {
    std::fprintf(stderr, "%s\n", database.status().message().c_str());
    exitStatus = 1;
  } else {
    setup.database = std::move(*database);
    setup.individuals = setup.database->individualCount();
    setup.marriages = setup.database->marriageCount();
    auto size = setup.files.OpenForReading(setup.directory + "NAME2.DAT");
    setup.names =
        size.ok() ? static_cast<std::int32_t>(*(*size)->Size() / 21 - 1) : 1;
    std::printf("database: %d individuals, %d marriages, %d names in %s\n",
                setup.individuals, setup.marriages, setup.names,
                setup.directory.c_str());
    fixture = &setup;
    benchmark::RunSpecifiedBenchmarks();
    fixture = nullptr;
    setup.database.reset();
  }
  for (const char* name : {"INDIV2.DAT", "MARR2.DAT", "NAME2.DAT"}) {
    (void)setup.files.Remove(setup.directory + name);
  }
  (void)setup.files.RemoveDirectory(setup.directory);
  benchmark::Shutdown();
  return exitStatus;
}
