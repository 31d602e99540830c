// Running the real orvant without a terminal, on databases of a test's own.
#include "tests/reliability/program_run.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "paf/record_layout.h"
#include "tests/e2e/pty_program.h"

namespace reliability {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, the same as an empty file. Binary mode
// keeps CR LF as it stands.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// The names are sorted because a directory gives its entries in no fixed order. One that cannot be
// opened gives an empty list.
std::vector<std::string> Listing(const fs::path& directory) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(directory, error)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// True when every line of `text` ends in CR LF: nothing was cut mid-line.
bool WholeLines(const std::string& text) {
  // Only the last two bytes are examined: "ab\r\n" passes, "ab\r" does not, and an empty text
  // passes.
  return text.empty() ||
         (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0);
}

paf::NameRecord Name(std::string_view text) {
  paf::NameRecord record;
  for (std::size_t i = 0; i < text.size(); ++i) {
    record.text[i] = static_cast<std::uint8_t>(text[i]);
  }
  return record;
}

// One couple with `children` children: a report long enough to be caught
// in the middle (RIN 1 is the father).
void WriteWideFamily(const fs::path& directory, int children) {
  // Two parents come before the children. `children` must be from 1 to 32764: the marriage points
  // at RIN 3, and the loop ends only when the 16-bit `rin` can go one past `persons`.
  const std::int16_t persons = static_cast<std::int16_t>(children + 2);
  std::string individuals =
      paf::EncodeHeader(persons, paf::kIndividualRecordSize);
  for (std::int16_t rin = 1; rin <= persons; ++rin) {
    paf::IndividualRecord record;
    record.surnameName = 1;
    // Name numbers count from 1 in the list below: RIN 1 gets 2 (Father), RIN 2 gets 3 (Mother),
    // every child 4 (Child).
    record.given1Name = rin <= 2 ? rin + 1 : 4;
    record.sex = rin == 2 ? 'F' : 'M';
    // The remainder keeps years within 1800 to 1999: RIN 199 gives 1999, RIN 200 gives 1800 again.
    record.birthDate = paf::EncodedDate::FromFields(1800 + rin % 200, 1, 1, 2);
    if (rin <= 2) record.firstMarriage = 1;
    if (rin >= 3) {
      record.parentsMarriage = 1;
      // Children form a chain ended by 0: with three of them, 3 leads to 4, 4 to 5, and 5 to 0.
      record.nextSiblingRin = rin < persons ? rin + 1 : 0;
    }
    individuals += paf::EncodeIndividual(record);
  }
  paf::MarriageRecord marriage;
  marriage.husbandRin = 1;
  marriage.wifeRin = 2;
  marriage.firstChildRin = 3;
  std::string marriages = paf::EncodeHeader(1, paf::kMarriageRecordSize) +
                          paf::EncodeMarriage(marriage);
  // One zero-filled record stands first, so that "Ashby" becomes name 1.
  std::string names(paf::kNameRecordSize, '\0');
  for (const char* text : {"Ashby", "Father", "Mother", "Child"}) {
    names += paf::EncodeNameRecord(Name(text));
  }
  WriteFile(directory / "INDIV2.DAT", individuals);
  WriteFile(directory / "MARR2.DAT", marriages);
  WriteFile(directory / "NAME2.DAT", names);
}

void ProgramRunTest::SetUp() {
  sample_ = fs::path(ORVANT_SAMPLE_DIR);
  if (const char* binary = std::getenv("ORVANT_BINARY_DIR")) {
    sample_ = fs::path(binary) / "data" / "sample";
  }
  ASSERT_TRUE(fs::exists(sample_ / "INDIV2.DAT")) << "no sample in " << sample_;
}

void ProgramRunTest::TearDown() {
  // -1 means no program is running; passed to kill it would signal every process it may. Waiting
  // afterwards ensures the program has ended before the files are compared and removed.
  if (running_ > 0) {
    kill(running_, SIGKILL);
    waitpid(running_, nullptr, 0);
  }
  for (const auto& [path, bytes] : kept_) {
    EXPECT_EQ(ReadFile(path), bytes) << path << " changed";
  }
  for (const fs::path& directory : directories_) {
    std::error_code ignored;
    // A test may have taken permissions away from its directory; without them remove_all could not
    // empty it.
    fs::permissions(directory, fs::perms::owner_all, fs::perm_options::add,
                    ignored);
    fs::remove_all(directory, ignored);
  }
}

fs::path ProgramRunTest::NewDirectory() {
  char pattern[] = "/tmp/orvant-reliability.XXXXXX";
  const char* made = mkdtemp(pattern);
  EXPECT_NE(made, nullptr);
  directories_.emplace_back(made ? made : "");
  // mkdtemp makes the directory for its owner alone, which would shut out a program run as nobody.
  chmod(made, 0777);
  return directories_.back();
}

void ProgramRunTest::Keep(const fs::path& path) {
  kept_[path] = ReadFile(path);
}

void ProgramRunTest::Protect(const fs::path& directory) {
  for (const char* name : kPafFiles) {
    chmod((directory / name).c_str(), 0444);
    Keep(directory / name);
  }
}

fs::path ProgramRunTest::SampleCopy() {
  fs::path directory = NewDirectory();
  for (const char* name : kPafFiles) {
    fs::copy_file(sample_ / name, directory / name);
  }
  Protect(directory);
  return directory;
}

fs::path ProgramRunTest::WideFamily(int children) {
  fs::path directory = NewDirectory();
  WriteWideFamily(directory, children);
  Protect(directory);
  return directory;
}

bool ProgramRunTest::CanDropPrivileges() {
  if (geteuid() != 0) return true;
  pid_t child = fork();
  // The attempt is made in a child because a process that gives up root this way cannot take it
  // back.
  if (child == 0) _exit(setgid(kNobody) == 0 && setuid(kNobody) == 0 ? 0 : 1);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void ProgramRunTest::Start(const std::vector<std::string>& arguments,
                           const ChildSetup& setup) {
  // Standard error gets a directory of its own, so it never appears in a listing of the test's
  // database.
  errorsPath_ = NewDirectory() / "stderr.txt";
  std::vector<std::string> all = {e2e::OrvantExecutable(), "--date", kDate};
  all.insert(all.end(), arguments.begin(), arguments.end());
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int in = open("/dev/null", O_RDONLY);
    int out = open(setup.standardOutput.empty() ? "/dev/null"
                                                : setup.standardOutput.c_str(),
                   O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (setup.closedPipe) {
      int ends[2];
      if (pipe(ends) != 0) _exit(126);
      // With the only read end closed, writing to the pipe raises SIGPIPE or fails with EPIPE.
      close(ends[0]);
      out = ends[1];
    }
    int err = open(errorsPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    // A new session has no controlling terminal, so the program cannot reach the runner's through
    // /dev/tty.
    setsid();
    // Ignored signals would stay ignored across execv.
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) ::signal(signal, SIG_DFL);
    if (setup.fileSizeLimit) {
      // Soft and hard limits are equal, and the limit covers every file the program writes,
      // standard error included.
      rlimit limit{*setup.fileSizeLimit, *setup.fileSizeLimit};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (setup.asNobody && geteuid() == 0) {
      // The user must change last: after setuid the process may no longer change its groups.
      if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 ||
          setuid(kNobody) != 0) {
        _exit(126);
      }
    }
    if (!setup.temporaryDirectory.empty()) {
      setenv("TMPDIR", setup.temporaryDirectory.c_str(), 1);
    }
    std::vector<char*> argv;
    for (std::string& argument : all) argv.push_back(argument.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only when execv fails; _exit leaves without running the test runner's own exit
    // handlers in the child.
    _exit(127);
  }
  running_ = child;
}

Finished ProgramRunTest::Wait() {
  Finished finished;
  int status = 0;
  for (int i = 0; i < 1200; ++i) {  // at most two minutes
    pid_t done = waitpid(running_, &status, WNOHANG);
    if (done == running_) {
      // Cleared once reaped, so TearDown cannot kill an unrelated process that was given the same
      // number. After a timeout it stays set, and TearDown ends the program.
      running_ = -1;
      finished.exited = WIFEXITED(status);
      finished.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      finished.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
      finished.errors = ReadFile(errorsPath_);
      return finished;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ADD_FAILURE() << "orvant did not end within two minutes";
  return finished;
}

Finished ProgramRunTest::Run(const std::vector<std::string>& arguments,
                             const ChildSetup& setup) {
  Start(arguments, setup);
  // A failed assertion in Start returns only from Start, so a failed fork is caught here.
  if (running_ <= 0) return {};
  return Wait();
}

bool ProgramRunTest::WaitForSize(const fs::path& path, std::uintmax_t bytes) {
  for (int i = 0; i < 2000; ++i) {
    std::error_code error;
    // On failure file_size returns the largest possible value, which would pass the comparison;
    // hence the check of `error`. A file not yet created is simply tried again, for about ten
    // seconds (2000 times 5 ms).
    if (fs::file_size(path, error) >= bytes && !error) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

}  // namespace reliability
