// The figures of a GEDCOM tree at several sizes, each against its floor
// measured in the same run, so a machine's speed and load cancel out:
//
// - the far-reaching report as a whole process (orvant --report RIN
//   --output FILE, RIN the last person, of the latest generation) against
//   io_floor --file, which reads the file and writes as many bytes as the
//   report and does nothing else;
// - the report process's peak resident memory against the file's size;
// - the load (the file read, then the model made from it, on 8 threads and
//   on one) against the link-only parse of bench/link_parse.h, the file
//   mapped and its records and family pointers found;
// - the time from the start of the interactive program to its first menu
//   shown whole, in a pseudo-terminal;
// and once, the 32,767-person database's report against io_floor on its
// three files. Each figure is the median of --runs runs.
//
// The trees are the generator's (bench/generate_gedcom.h), written into
// DIRECTORY by a child process when missing and kept there for the next run;
// the database is the generated one of report_bench.
//
// Usage: scale_bench [--orvant PATH] [--io-floor PATH] [--sizes N,N,...]
// [--runs N] [--no-menu] DIRECTORY. PATH is the program to time (by default
// the one built beside this benchmark). Run it under `taskset -c 0,1` for
// the figures on two cores.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bench/generate_database.h"
#include "bench/generate_gedcom.h"
#include "bench/link_parse.h"
#include "gedcom/gedcom_source.h"
#include "platform/posix/posix_file_system.h"
#include "tests/e2e/pty_program.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration duration) {
  return std::chrono::duration<double>(duration).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  if (values.empty()) return 0;
  const std::size_t half = values.size() / 2;
  return values.size() % 2 == 1 ? values[half]
                                : (values[half - 1] + values[half]) / 2;
}

// The median of `runs` calls of `timed`, each giving its seconds.
double MedianOf(int runs, const std::function<double()>& timed) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) times.push_back(timed());
  return Median(times);
}

struct ProcessRun {
  double seconds = 0;
  long peakKiB = 0;
  bool ok = false;
};

// Runs the program with its output thrown away (standard error too, so it
// is no terminal), timed from the fork to its end.
ProcessRun RunProcess(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);
  const auto started = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    execv(argv[0], argv.data());
    _exit(127);
  }
  ProcessRun run;
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) != child) return run;
  run.seconds = Seconds(Clock::now() - started);
  run.peakKiB = usage.ru_maxrss;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

long FileBytes(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : -1;
}

// Writes the tree of `persons` in a child process, so this one never held
// it.
bool Generate(const std::string& path, int persons) {
  const pid_t child = fork();
  if (child == 0) {
    const std::string work = path + ".part";
    std::FILE* out = std::fopen(work.c_str(), "wb");
    if (out == nullptr) _exit(1);
    bench::GedcomShape shape;
    shape.persons = persons;
    const bench::GedcomCounts counts =
        bench::WriteGedcom(shape, [out](std::string_view piece) {
          return std::fwrite(piece.data(), 1, piece.size(), out) ==
                 piece.size();
        });
    const bool written = std::fclose(out) == 0 && counts.persons == persons;
    _exit(written && std::rename(work.c_str(), path.c_str()) == 0 ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The link-only parse as its floor is timed: the file mapped, parsed and
// unmapped. Returns its seconds, or a negative number when it fails.
double TimeLinkParse(const std::string& path, std::size_t* records) {
  const auto started = Clock::now();
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat info;
  if (fstat(fd, &info) != 0) {
    close(fd);
    return -1;
  }
  const auto size = static_cast<std::size_t>(info.st_size);
  void* mapped =
      mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
  close(fd);
  if (mapped == MAP_FAILED) return -1;
  {
    const bench::LinkParse parse =
        bench::ParseLinks({static_cast<const char*>(mapped), size});
    *records = parse.records.size();
  }
  munmap(mapped, size);
  return Seconds(Clock::now() - started);
}

struct LoadTimes {
  double read = 0;  // the file read alone
  double whole = 0;
  bool ok = false;
};

// The load as the program makes it: the file read whole through the file
// system, then the model made from it in `pieces` pieces.
LoadTimes TimeLoad(const std::string& path, std::size_t pieces) {
  LoadTimes times;
  platform::posix::PosixFileSystem files{platform::posix::DriveMap{}};
  const auto started = Clock::now();
  auto bytes = files.ReadWholeFile(path);
  if (!bytes.ok()) return times;
  times.read = Seconds(Clock::now() - started);
  {
    auto loaded = gedcom::LoadGedcomModel(*bytes, pieces);
    times.ok = loaded.ok();
    times.whole = Seconds(Clock::now() - started);
  }
  return times;
}

// The time from the start of the program to its first menu shown whole.
double TimeFirstMenu(const std::string& orvant, const std::string& source) {
  e2e::PtyProgram program;
  program.UseExecutable(orvant);
  const auto started = Clock::now();
  if (!program.Start({"--date", "12-22-2026", source})) return -1;
  constexpr int kTitleRow = 11;
  constexpr int kFirstItemRow = 12;
  constexpr int kItemColumn = 22;
  const auto shown = [&] {
    return program.Row(kTitleRow).find("What is the location of the output?") !=
               std::string::npos &&
           program.CellColours(kFirstItemRow, kItemColumn) ==
               std::pair<int, int>{15, 0};
  };
  if (!program.PumpUntil(shown, std::chrono::milliseconds(120000))) return -1;
  const double seconds = Seconds(Clock::now() - started);
  program.Type("0");
  (void)program.WaitExit();
  return seconds;
}

struct Programs {
  std::string orvant = ORVANT_PATH;
  std::string ioFloor = IO_FLOOR_PATH;
};

// A report of `rin` from `source` against the floor on the same output's
// size; prints both and their ratio, and the report's peak memory against
// `sourceBytes` when that is given.
bool CompareReport(const Programs& programs, const std::string& source,
                   const std::vector<std::string>& floorSource, int rin,
                   int runs, const std::string& directory, long sourceBytes,
                   const char* aim) {
  const std::string output = directory + "/scale_bench_report.txt";
  const std::string floorOutput = directory + "/scale_bench_floor.txt";
  long peakKiB = 0;
  bool ok = true;
  const double report = MedianOf(runs, [&] {
    std::remove(output.c_str());
    const ProcessRun run =
        RunProcess({programs.orvant, "--date", "12-22-2026", "--report",
                    std::to_string(rin), "--output", output, source});
    ok = ok && run.ok;
    peakKiB = std::max(peakKiB, run.peakKiB);
    return run.seconds;
  });
  const long reportBytes = FileBytes(output);
  if (!ok || reportBytes < 0) {
    std::fprintf(stderr, "scale_bench: the report of RIN %d from %s failed\n",
                 rin, source.c_str());
    return false;
  }
  const double floor = MedianOf(runs, [&] {
    std::remove(floorOutput.c_str());
    std::vector<std::string> arguments{programs.ioFloor};
    arguments.insert(arguments.end(), floorSource.begin(), floorSource.end());
    arguments.push_back(std::to_string(reportBytes));
    arguments.push_back(floorOutput);
    const ProcessRun run = RunProcess(arguments);
    ok = ok && run.ok;
    return run.seconds;
  });
  std::remove(output.c_str());
  std::remove(floorOutput.c_str());
  if (!ok) {
    std::fprintf(stderr, "scale_bench: io_floor failed\n");
    return false;
  }
  std::printf(
      "  report of RIN %d (%ld bytes): %.3f s; I/O floor %.3f s; "
      "report / floor %.2f (aim %s)\n",
      rin, reportBytes, report, floor, report / floor, aim);
  if (sourceBytes > 0) {
    std::printf(
        "  peak memory of the report: %ld KiB, %.2f x the file (aim <= "
        "1.5)\n",
        peakKiB,
        static_cast<double>(peakKiB) * 1024.0 /
            static_cast<double>(sourceBytes));
  }
  return true;
}

bool MeasureTree(const Programs& programs, const std::string& directory,
                 int persons, int runs, bool menu) {
  const std::string path =
      directory + "/persons-" + std::to_string(persons) + ".ged";
  if (FileBytes(path) < 0 && !Generate(path, persons)) {
    std::fprintf(stderr, "scale_bench: cannot write %s\n", path.c_str());
    return false;
  }
  const long bytes = FileBytes(path);
  std::printf("%s: %d persons, %ld bytes\n", path.c_str(), persons, bytes);
  const char* reportAim = persons >= 5000000   ? "<= 6"
                          : persons >= 1000000 ? "<= 5"
                                               : "none";
  if (!CompareReport(programs, path, {"--file", path}, persons, runs, directory,
                     bytes, reportAim)) {
    return false;
  }

  std::size_t records = 0;
  const double link =
      MedianOf(runs, [&] { return TimeLinkParse(path, &records); });
  bool ok = link >= 0;
  std::vector<double> reads;
  const auto load = [&](std::size_t pieces) {
    return MedianOf(runs, [&] {
      const LoadTimes times = TimeLoad(path, pieces);
      ok = ok && times.ok;
      reads.push_back(times.read);
      return times.whole;
    });
  };
  const double eight = load(8);
  const double one = load(1);
  if (!ok) {
    std::fprintf(stderr, "scale_bench: %s cannot be loaded\n", path.c_str());
    return false;
  }
  std::printf(
      "  link-only parse (%zu records): %.3f s; the file read whole: %.3f "
      "s\n",
      records, link, Median(reads));
  std::printf(
      "  load on 8 threads: %.3f s, %.2f x the parse (aim <= 2); on one: "
      "%.3f s, %.2f x (aim <= 4)\n",
      eight, eight / link, one, one / link);

  if (menu) {
    const double first = MedianOf(std::min(runs, 3), [&] {
      return TimeFirstMenu(programs.orvant, path);
    });
    if (first < 0) {
      std::fprintf(stderr, "scale_bench: no first menu for %s\n", path.c_str());
      return false;
    }
    std::printf("  start to the first menu, whole: %.3f s (aim <= 0.4)\n",
                first);
  }
  return true;
}

bool MeasureDatabase(const Programs& programs, const std::string& directory,
                     int runs) {
  const std::string database = directory + "/paf32767";
  if (FileBytes(database + "/INDIV2.DAT") < 0) {
    mkdir(database.c_str(), 0777);
    platform::posix::PosixFileSystem files{platform::posix::DriveMap{}};
    const platform::Status made =
        bench::GenerateLargeDatabase(files, database + "/");
    if (!made.ok()) {
      std::fprintf(stderr, "scale_bench: %s\n", made.message().c_str());
      return false;
    }
  }
  std::printf("%s: the 32,767-person database\n", database.c_str());
  constexpr int kMostConnected = 23206;
  return CompareReport(programs, database + "/", {database}, kMostConnected,
                       runs, directory, 0, "<= 3");
}

int Usage() {
  std::fprintf(stderr,
               "usage: scale_bench [--orvant PATH] [--io-floor PATH] "
               "[--sizes N,N,...] [--runs N] [--no-menu] DIRECTORY\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Programs programs;
  std::vector<int> sizes{100000, 1000000, 5000000};
  int runs = 5;
  bool menu = true;
  std::string directory;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--orvant" && i + 1 < argc) {
      programs.orvant = argv[++i];
    } else if (argument == "--io-floor" && i + 1 < argc) {
      programs.ioFloor = argv[++i];
    } else if (argument == "--sizes" && i + 1 < argc) {
      sizes.clear();
      for (const char* at = argv[++i]; *at != '\0';) {
        char* end = nullptr;
        const long size = std::strtol(at, &end, 10);
        if (end == at || size < 1) return Usage();
        sizes.push_back(static_cast<int>(size));
        at = *end == ',' ? end + 1 : end;
      }
    } else if (argument == "--runs" && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (argument == "--no-menu") {
      menu = false;
    } else if (directory.empty() && !argument.empty() && argument[0] != '-') {
      directory = argument;
    } else {
      return Usage();
    }
  }
  if (directory.empty()) return Usage();
  // Each line as it is measured, also into a file.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  std::printf("medians of %d runs; %s\n", runs, programs.orvant.c_str());
  for (int persons : sizes) {
    if (!MeasureTree(programs, directory, persons, runs, menu)) return 1;
  }
  return MeasureDatabase(programs, directory, runs) ? 0 : 1;
}
