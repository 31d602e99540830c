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
#include "tests/reliability/program_run.h"

namespace {

namespace fs = std::filesystem;
using reliability::ChildSetup;
using reliability::Finished;
using reliability::kDate;
using reliability::kPafFiles;
using reliability::Listing;
using reliability::Name;
using reliability::ReadFile;
using reliability::WholeLines;
using reliability::WriteFile;
using reliability::WriteWideFamily;

class OutputSafetyTest : public reliability::ProgramRunTest {};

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

  ChildSetup nearlyFull;
  nearlyFull.fileSizeLimit = 64 * 1024;
  for (const char* format : {"html", "json", "csv", "svg", "pdf"}) {
    SCOPED_TRACE(format);
    const Finished cut = Run({"--report", rins, "--format", format, "--output",
                              page.string(), database.string()},
                             nearlyFull);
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
  Protect(database);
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
