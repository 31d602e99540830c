// The real orvant and the files it must not lose: a report never goes over
// its own source, and a document replaces its file only when it is whole,
// whatever ends the run (a file-size limit, a signal), and through a link
// only its target.
//
// Every test works in directories of its own; the database files are
// read-only copies whose bytes are checked at the end.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "paf/record_layout.h"
#include "paf/records.h"
#include "tests/e2e/pty_program.h"

namespace {

namespace fs = std::filesystem;

constexpr char kDate[] = "12-22-2026";
const char* const kPafFiles[] = {"INDIV2.DAT", "MARR2.DAT", "NAME2.DAT"};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

std::vector<std::string> Listing(const fs::path& directory) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(directory, error)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

paf::NameRecord Name(std::string_view text) {
  paf::NameRecord record;
  for (std::size_t i = 0; i < text.size(); ++i) {
    record.text[i] = static_cast<std::uint8_t>(text[i]);
  }
  return record;
}

// One couple with `children` children: RIN 1's report is long enough to be
// caught in the middle.
void WriteWideFamily(const fs::path& directory, int children) {
  const std::int16_t persons = static_cast<std::int16_t>(children + 2);
  std::string individuals =
      paf::EncodeHeader(persons, paf::kIndividualRecordSize);
  for (std::int16_t rin = 1; rin <= persons; ++rin) {
    paf::IndividualRecord record;
    record.surnameName = 1;
    record.given1Name = rin <= 2 ? rin + 1 : 4;
    record.sex = rin == 2 ? 'F' : 'M';
    if (rin <= 2) record.firstMarriage = 1;
    if (rin >= 3) {
      record.parentsMarriage = 1;
      record.nextSiblingRin = rin < persons ? rin + 1 : 0;
    }
    individuals += paf::EncodeIndividual(record);
  }
  paf::MarriageRecord marriage;
  marriage.husbandRin = 1;
  marriage.wifeRin = 2;
  marriage.firstChildRin = 3;
  std::string names(paf::kNameRecordSize, '\0');
  for (const char* text : {"Ashby", "Father", "Mother", "Child"}) {
    names += paf::EncodeNameRecord(Name(text));
  }
  WriteFile(directory / "INDIV2.DAT", individuals);
  WriteFile(directory / "MARR2.DAT",
            paf::EncodeHeader(1, paf::kMarriageRecordSize) +
                paf::EncodeMarriage(marriage));
  WriteFile(directory / "NAME2.DAT", names);
}

struct Finished {
  int exitCode = -1;  // -1 when ended by a signal
  int signal = 0;
  std::string errors;  // standard error
};

class OutputSafetyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sample_ = fs::path(ORVANT_SAMPLE_DIR);
    if (const char* binary = std::getenv("ORVANT_BINARY_DIR")) {
      sample_ = fs::path(binary) / "data" / "sample";
    }
    ASSERT_TRUE(fs::exists(sample_ / "INDIV2.DAT"))
        << "no sample in " << sample_;
  }

  void TearDown() override {
    if (running_ > 0) {
      kill(running_, SIGKILL);
      waitpid(running_, nullptr, 0);
    }
    for (const auto& [path, bytes] : kept_) {
      EXPECT_EQ(ReadFile(path), bytes) << path << " changed";
    }
    for (const fs::path& directory : directories_) {
      std::error_code ignored;
      fs::remove_all(directory, ignored);
    }
  }

  fs::path NewDirectory() {
    char pattern[] = "/tmp/orvant-output-safety.XXXXXX";
    const char* made = mkdtemp(pattern);
    EXPECT_NE(made, nullptr);
    directories_.emplace_back(made ? made : "");
    return directories_.back();
  }

  // Keeps the bytes of `path`, to be checked at the end.
  void Keep(const fs::path& path) { kept_[path] = ReadFile(path); }

  fs::path Protected(const fs::path& directory) {
    for (const char* name : kPafFiles) {
      chmod((directory / name).c_str(), 0444);
      Keep(directory / name);
    }
    return directory;
  }

  fs::path SampleCopy() {
    const fs::path directory = NewDirectory();
    for (const char* name : kPafFiles) {
      fs::copy_file(sample_ / name, directory / name);
    }
    return Protected(directory);
  }

  // Starts `orvant --date ... arguments` without a terminal.
  void Start(const std::vector<std::string>& arguments,
             std::optional<rlim_t> fileSizeLimit = std::nullopt) {
    errorsPath_ = NewDirectory() / "stderr.txt";
    std::vector<std::string> all = {e2e::OrvantExecutable(), "--date", kDate};
    all.insert(all.end(), arguments.begin(), arguments.end());
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const int in = open("/dev/null", O_RDONLY);
      const int out = open("/dev/null", O_WRONLY);
      const int err =
          open(errorsPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
      dup2(in, 0);
      dup2(out, 1);
      dup2(err, 2);
      setsid();
      // The signals a test sends end the program whatever the test's own
      // runner ignores.
      for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        ::signal(signal, SIG_DFL);
      }
      if (fileSizeLimit) {
        const rlimit limit{*fileSizeLimit, *fileSizeLimit};
        setrlimit(RLIMIT_FSIZE, &limit);
      }
      std::vector<char*> argv;
      for (std::string& argument : all) argv.push_back(argument.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    running_ = child;
  }

  Finished Wait() {
    Finished finished;
    for (int i = 0; i < 1200; ++i) {  // at most two minutes
      int status = 0;
      if (waitpid(running_, &status, WNOHANG) == running_) {
        running_ = -1;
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

  Finished Run(const std::vector<std::string>& arguments,
               std::optional<rlim_t> fileSizeLimit = std::nullopt) {
    Start(arguments, fileSizeLimit);
    if (running_ <= 0) return {};
    return Wait();
  }

  fs::path sample_;
  std::vector<fs::path> directories_;
  std::map<fs::path, std::string> kept_;
  fs::path errorsPath_;
  pid_t running_ = -1;
};

// Each way of naming a source's own file as the output, or as the printer
// device, is refused with what it is and status 2, before anything is
// written; the file's bytes are as they were.
TEST_F(OutputSafetyTest, NoOutputGoesOverItsOwnSource) {
  const fs::path database = SampleCopy();
  WriteFile(database / "ORVANT.CFG", "N\r\n");
  Keep(database / "ORVANT.CFG");
  const fs::path elsewhere = NewDirectory();
  fs::create_symlink(database / "INDIV2.DAT", elsewhere / "linked.txt");
  fs::create_hard_link(database / "NAME2.DAT", elsewhere / "hard.txt");
  const fs::path gedcom = NewDirectory() / "tree.ged";
  WriteFile(gedcom,
            "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Ann /Roe/\n"
            "0 TRLR\n");
  Keep(gedcom);
  const std::string db = database.string();
  const std::string own = database.filename().string();
  const struct {
    std::vector<std::string> arguments;
    std::string told;
  } cases[] = {
      {{"--report", "1", "--output", db + "/INDIV2.DAT", db},
       db + "/INDIV2.DAT is the database's own INDIV2.DAT; choose another "
            "file."},
      {{"--report", "1", "--output", db + "/../" + own + "/marr2.dat", db},
       db + "/../" + own +
           "/marr2.dat is the database's own MARR2.DAT; choose another file."},
      {{"--report", "1", "--format", "html", "--output",
        (elsewhere / "linked.txt").string(), db},
       (elsewhere / "linked.txt").string() +
           " is the database's own INDIV2.DAT; choose another file."},
      {{"--report", "1", "--printer", "--printer-device",
        (elsewhere / "hard.txt").string(), db},
       (elsewhere / "hard.txt").string() +
           " is the database's own NAME2.DAT; choose another printer device."},
      {{"--report", "1", "--output", db + "/ORVANT.CFG", db},
       db + "/ORVANT.CFG is the database's own ORVANT.CFG; choose another "
            "file."},
      {{"--report", "1", "--format", "html", "--output", gedcom.string(),
        gedcom.string()},
       gedcom.string() + " is the open GEDCOM file; choose another file."},
      {{"--report", "1", "--output", gedcom.string(), gedcom.string()},
       gedcom.string() + " is the open GEDCOM file; choose another file."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments[3]);
    const Finished finished = Run(c.arguments);
    EXPECT_EQ(finished.exitCode, 2);
    EXPECT_EQ(finished.errors, "orvant: " + c.told + "\n");
  }
  EXPECT_EQ(Listing(database),
            (std::vector<std::string>{"INDIV2.DAT", "MARR2.DAT", "NAME2.DAT",
                                      "ORVANT.CFG"}));
}

// A document that cannot be finished leaves the file it was to replace as
// it was, and no work file: here the disk's end is a file-size limit. A
// whole one replaces it and keeps its permission bits.
TEST_F(OutputSafetyTest, ADocumentReplacesItsFileOnlyWhenWhole) {
  const fs::path database = SampleCopy();
  const fs::path folder = NewDirectory();
  const fs::path page = folder / "tree.html";
  WriteFile(page, "the page as it was\n");
  chmod(page.c_str(), 0640);
  std::string rins = "1";
  for (int rin = 2; rin <= 198; ++rin) rins += "," + std::to_string(rin);

  for (const char* format : {"html", "json", "csv", "svg"}) {
    SCOPED_TRACE(format);
    const Finished cut = Run({"--report", rins, "--format", format, "--output",
                              page.string(), database.string()},
                             64 * 1024);
    EXPECT_EQ(cut.exitCode, 1) << cut.errors;
    EXPECT_NE(cut.errors.find(page.string()), std::string::npos) << cut.errors;
    const std::string after = ReadFile(page);
    EXPECT_TRUE(after == "the page as it was\n") << after.size() << " bytes";
    EXPECT_EQ(Listing(folder), std::vector<std::string>{"tree.html"});
  }

  const Finished whole = Run({"--report", "1,196,2", "--format", "html",
                              "--output", page.string(), database.string()});
  EXPECT_EQ(whole.exitCode, 1);  // RIN 196 is deleted: told and skipped
  EXPECT_EQ(whole.errors, "orvant: RIN 196: Individual record is deleted.\n");
  const std::string html = ReadFile(page);
  EXPECT_NE(html.find("</html>"), std::string::npos);
  EXPECT_EQ(Listing(folder), std::vector<std::string>{"tree.html"});
  struct stat info;
  ASSERT_EQ(stat(page.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// Through a link the target is replaced and the link stays; a device is
// written as it is, never replaced.
TEST_F(OutputSafetyTest, ADocumentFollowsALinkAndWritesADeviceDirectly) {
  const fs::path database = SampleCopy();
  const fs::path folder = NewDirectory();
  const fs::path target = NewDirectory() / "real.json";
  WriteFile(target, "old");
  fs::create_symlink(target, folder / "link.json");
  Finished finished = Run({"--report", "1", "--format", "json", "--output",
                           (folder / "link.json").string(), database.string()});
  EXPECT_EQ(finished.exitCode, 0) << finished.errors;
  EXPECT_TRUE(fs::is_symlink(folder / "link.json"));
  EXPECT_NE(ReadFile(target).find("\"rin\""), std::string::npos);
  EXPECT_EQ(Listing(folder), std::vector<std::string>{"link.json"});
  EXPECT_EQ(Listing(target.parent_path()),
            std::vector<std::string>{"real.json"});

  struct stat before;
  ASSERT_EQ(stat("/dev/null", &before), 0);
  finished = Run({"--report", "1", "--format", "csv", "--output", "/dev/null",
                  database.string()});
  EXPECT_EQ(finished.exitCode, 0) << finished.errors;
  struct stat after;
  ASSERT_EQ(stat("/dev/null", &after), 0);
  EXPECT_TRUE(S_ISCHR(after.st_mode));
  EXPECT_EQ(after.st_ino, before.st_ino);
}

// A signal that ends the run while the document is written leaves the old
// file as it was and takes the work file with it.
class DocumentSignalTest : public OutputSafetyTest,
                           public ::testing::WithParamInterface<int> {};

TEST_P(DocumentSignalTest, TheOldFileStaysAndTheWorkFileGoes) {
  const fs::path database = NewDirectory();
  WriteWideFamily(database, 30000);
  Protected(database);
  const fs::path folder = NewDirectory();
  const fs::path page = folder / "tree.html";
  WriteFile(page, "the page as it was\n");
  // Twenty long reports; the document's first block is written (to a work
  // file, or wherever it goes) long before the last.
  std::string rins = "1";
  for (int i = 1; i < 20; ++i) rins += ",1";
  Start({"--report", rins, "--format", "html", "--output", page.string(),
         database.string()});
  bool writing = false;
  for (int i = 0; i < 2000 && !writing; ++i) {
    writing =
        Listing(folder).size() > 1 || ReadFile(page) != "the page as it was\n";
    if (!writing) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(writing) << "the document was never begun";
  kill(running_, GetParam());
  const Finished finished = Wait();
  EXPECT_EQ(finished.signal, GetParam()) << finished.errors;
  const std::string after = ReadFile(page);
  EXPECT_TRUE(after == "the page as it was\n") << after.size() << " bytes";
  EXPECT_EQ(Listing(folder), std::vector<std::string>{"tree.html"});
}

INSTANTIATE_TEST_SUITE_P(Signals, DocumentSignalTest,
                         ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(sigabbrev_np(info.param));
                         });

}  // namespace
