// A GEDCOM file of a million persons read directly: the load (file to ready
// model) and its throughput, the full report of the best-connected person to
// a file, and the peak resident memory, all in a process that did not write
// the file (a child process generates it when it is missing).
//
// Usage: gedcom_bench [--rin N] [--pieces N] [FILE.ged]. FILE.ged defaults
// to million.ged in the current directory, generated when missing. Without
// --rin the person is chosen among a spread of RINs as the one the report
// lists most relatives for. --pieces 1 reads the file on one thread; by
// default it is read in as many pieces as the program would.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "bench/counting_sink.h"
#include "bench/generate_gedcom.h"
#include "gedcom/gedcom_source.h"
#include "platform/fixed_clock.h"
#include "platform/posix/posix_file_system.h"
#include "report/driver/batch_report.h"
#include "report/text/appending_file.h"
#include "report/text/file_sink.h"
#include "report/walk/rin_tokens.h"
#include "search/criteria.h"
#include "search/form_layout.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration duration) {
  return std::chrono::duration<double>(duration).count();
}

// Processor time of this process so far: steadier than the wall clock on a
// machine that is busy with other work.
double CpuSeconds() {
  timespec now;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) +
         static_cast<double>(now.tv_nsec) / 1e9;
}

long StatusKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) {
      return std::atol(line.c_str() + std::strlen(field));
    }
  }
  return -1;
}

// Writes the file in a child process, so this one never held the tree.
bool Generate(const std::string& path) {
  pid_t child = fork();
  if (child == 0) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) _exit(1);
    bench::GedcomCounts counts =
        bench::WriteGedcom(bench::GedcomShape{}, [out](std::string_view piece) {
          return std::fwrite(piece.data(), 1, piece.size(), out) ==
                 piece.size();
        });
    _exit(std::fclose(out) == 0 && counts.persons > 0 ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool ReadFile(const std::string& path, std::string* bytes) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info;
  if (fstat(fd, &info) != 0) {
    close(fd);
    return false;
  }
  bytes->resize(static_cast<std::size_t>(info.st_size));
  std::size_t done = 0;
  while (done < bytes->size()) {
    ssize_t got = read(fd, bytes->data() + done, bytes->size() - done);
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  close(fd);
  bytes->resize(done);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string path = "million.ged";
  std::int32_t chosenRin = 0;
  std::size_t pieces = 0;  // as the program reads a file of that size
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--rin") == 0 && i + 1 < argc) {
      chosenRin = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--pieces") == 0 && i + 1 < argc) {
      pieces = static_cast<std::size_t>(std::atol(argv[++i]));
    } else if (argv[i][0] != '-') {
      path = argv[i];
    } else {
      std::fprintf(stderr,
                   "usage: gedcom_bench [--rin N] [--pieces N] [FILE.ged]\n");
      return 2;
    }
  }
  if (access(path.c_str(), R_OK) != 0) {
    auto started = Clock::now();
    if (!Generate(path)) {
      std::fprintf(stderr, "gedcom_bench: cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("generated %s in %.2f s (in a child process)\n", path.c_str(),
                Seconds(Clock::now() - started));
  }

  auto started = Clock::now();
  std::string bytes;
  if (!ReadFile(path, &bytes)) {
    std::fprintf(stderr, "gedcom_bench: cannot read %s\n", path.c_str());
    return 1;
  }
  const double readSeconds = Seconds(Clock::now() - started);
  started = Clock::now();
  double cpu = CpuSeconds();
  auto loaded = gedcom::LoadGedcomModel(bytes, pieces);
  const double loadSeconds = Seconds(Clock::now() - started);
  const double loadCpu = CpuSeconds() - cpu;
  if (!loaded.ok()) {
    std::fprintf(stderr, "gedcom_bench: %s\n",
                 loaded.status().message().c_str());
    return 1;
  }
  const std::size_t fileBytes = bytes.size();
  // The model no longer needs the file's bytes.
  std::string().swap(bytes);
  const long afterLoad = StatusKiB("VmRSS:");
  const family::FamilyModel& model = loaded->model;
  std::printf(
      "file: %s, %zu bytes; %d persons, %d families, %d texts, %zu "
      "warnings\n",
      path.c_str(), fileBytes, model.individualCount(), model.marriageCount(),
      model.nameCount(), static_cast<std::size_t>(loaded->warningCount));
  std::printf("read the file:   %.3f s\n", readSeconds);
  std::printf("load (to model): %.3f s, %.0f MB/s (processor time %.3f s)\n",
              loadSeconds, static_cast<double>(fileBytes) / loadSeconds / 1e6,
              loadCpu);

  report::SessionSettings settings;
  settings.individualCount = model.individualCount();
  settings.marriageCount = model.marriageCount();
  settings.outputTarget = report::OutputTarget::kFile;
  platform::posix::PosixFileSystem files{platform::posix::DriveMap{}};
  platform::FixedClock clock({2026, 12, 22});
  auto tokens = [](std::int32_t rin) {
    return report::TokenizeRins(std::to_string(rin));
  };
  if (chosenRin == 0) {
    // A spread of RINs over the last tenth of the file, where the latest
    // generations stand (the generator writes them last).
    long best = -1;
    started = Clock::now();
    constexpr int kTried = 8;
    const std::int32_t count = model.individualCount();
    for (int i = 0; i < kTried; ++i) {
      const std::int32_t rin =
          count - static_cast<std::int32_t>(static_cast<std::int64_t>(count) *
                                            i / (10 * kTried));
      bench::CountingSink counter;
      (void)report::RunBatchReports(
          tokens(rin), settings, clock, counter, "count",
          [](const std::string&) {}, model);
      if (counter.indexLines > best) {
        best = counter.indexLines;
        chosenRin = rin;
      }
    }
    std::printf("chose RIN %d (%ld persons listed) in %.2f s\n", chosenRin,
                best, Seconds(Clock::now() - started));
  }

  const std::string output = "gedcom_bench_report.txt";
  std::remove(output.c_str());
  report::BlockAppendingFile file(files, output);
  report::RecodingWriter utf8(file, report::Utf8Lines);
  report::FileSink sink(utf8);
  started = Clock::now();
  cpu = CpuSeconds();
  int status = report::RunBatchReports(
      tokens(chosenRin), settings, clock, sink, output,
      [](const std::string& line) {
        std::fprintf(stderr, "gedcom_bench: %s\n", line.c_str());
      },
      model);
  const double reportSeconds = Seconds(Clock::now() - started);
  const double reportCpu = CpuSeconds() - cpu;
  (void)file.Flush();
  struct stat info;
  const long reportBytes =
      stat(output.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : -1;
  std::printf("report of RIN %d: %ld bytes in %.3f s (processor time %.3f s)\n",
              chosenRin, reportBytes, reportSeconds, reportCpu);
  std::printf("load + report:   %.3f s\n", loadSeconds + reportSeconds);

  // The search's scan over the whole tree (what F1 does between the matches
  // it shows): every person tested against a surname and a given name typed
  // in other letter cases than stored, those of the report's person.
  search::SearchCriteria criteria;
  const family::Person& wanted = model.person(chosenRin);
  for (std::size_t i = 0; i < search::kFormFields.size(); ++i) {
    const search::RecordValue value = search::kFormFields[i].value;
    if (value == search::RecordValue::kSurname ||
        value == search::RecordValue::kGiven1) {
      const std::string text(
          model.NameText(search::NameNumberOf(wanted, search::kFormFields[i])));
      std::string typed;
      for (char c : text) {
        typed.push_back(c >= 'a' && c <= 'z'   ? static_cast<char>(c - 32)
                        : c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32)
                                               : c);
      }
      criteria.names[i] = typed;
      criteria.texts[i] = typed;
    }
  }
  started = Clock::now();
  long matches = 0;
  for (std::int32_t rin = 1; rin <= model.individualCount(); ++rin) {
    matches += search::Matches(criteria, model.person(rin), model);
  }
  std::printf("search over %d persons: %ld matches in %.3f s\n",
              model.individualCount(), matches,
              Seconds(Clock::now() - started));
  std::printf(
      "resident after the load: %ld KiB; peak resident: %ld KiB "
      "(%.2f x the file)\n",
      afterLoad, StatusKiB("VmHWM:"),
      static_cast<double>(StatusKiB("VmHWM:")) * 1024.0 /
          static_cast<double>(fileBytes));
  return status;
}
