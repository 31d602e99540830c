// The real orvant under hostile conditions: database files it may not
// write, a directory it cannot write, a disk that fills up, signals in the
// middle of a report, and a user who types anything or closes the terminal.
//
// Every test works on its own copy of a database with its PAF files made
// read-only, and checks at the end that their bytes are unchanged. CI runs
// as root, which ignores permission bits; the tests that need a directory
// the program cannot write run the program as the unprivileged user
// "nobody" (uid 65534) when they are root, and are skipped only when that
// is not possible.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "paf/record_layout.h"
#include "paf/records.h"
#include "tests/e2e/pty_program.h"
#include "tests/reliability/program_run.h"

namespace {

namespace fs = std::filesystem;
using e2e::PtyProgram;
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

class ProgramReliabilityTest : public reliability::ProgramRunTest {};

TEST_F(ProgramReliabilityTest, BatchReportOnReadOnlyFilesWritesOnlyItsOutput) {
  const fs::path database = SampleCopy();
  const fs::path output = NewDirectory() / "report.txt";
  const std::vector<std::string> before = Listing(database);

  Finished finished = Run(
      {"--report", "1,5,1", "--output", output.string(), database.string()});
  ASSERT_TRUE(finished.exited) << "signal " << finished.signal;
  EXPECT_EQ(finished.exitCode, 0) << finished.errors;
  const std::string report = ReadFile(output);
  EXPECT_NE(report.find("Index of Names"), std::string::npos);
  EXPECT_TRUE(WholeLines(report));
  EXPECT_EQ(Listing(database), before);  // nothing written beside the data
}

// A GEDCOM file is a source of batch reports: RINs or cross-references,
// UTF-8 with LF by default or code page 437 with CR LF on request, the
// file's warnings told on standard error, and nothing written beside it.
TEST_F(ProgramReliabilityTest, BatchReportsReadAGedcomFileDirectly) {
  const fs::path folder = NewDirectory();
  const fs::path gedcom = folder / "tree.ged";
  WriteFile(gedcom,
            "0 HEAD\n1 CHAR UTF-8\n"
            "0 @I1@ INDI\n1 NAME Ann Maximiliane /M\xC3\xBCller-Wittgenstein/\n"
            "1 SEX F\n1 BIRT\n2 DATE 1 JAN 1900\n1 FAMC @F1@\n"
            "0 @I2@ INDI\n1 NAME Bob /M\xC3\xBCller/\n1 SEX M\n1 FAMS @F1@\n"
            "1 FAMS @F9@\n"
            "0 @F1@ FAM\n1 HUSB @I2@\n1 CHIL @I1@\n0 TRLR\n");
  const fs::path output = NewDirectory() / "report.txt";
  Finished finished =
      Run({"--report", "I1", "--output", output.string(), gedcom.string()});
  EXPECT_EQ(finished.exitCode, 0) << finished.errors;
  EXPECT_EQ(finished.errors, "orvant: " + gedcom.string() +
                                 ": line 13: FAMS @F9@ points to no record; "
                                 "ignored\n");
  const std::string utf8 = ReadFile(output);
  EXPECT_NE(utf8.find("Relatives of Ann Maximiliane "
                      "M\xC3\x9CLLER-WITTGENSTEIN  12-22-2026\n"),
            std::string::npos)
      << utf8;
  EXPECT_NE(utf8.find("     2.  Bob M\xC3\x9CLLER\n"), std::string::npos);
  EXPECT_NE(utf8.find("M\xC3\x9CLLER-WITTGENSTEIN, Ann Maximiliane - i\n"),
            std::string::npos);
  EXPECT_EQ(utf8.find('\r'), std::string::npos);

  const fs::path old = NewDirectory() / "old.txt";
  finished = Run({"--report", "@I2@", "--cp437", "--output", old.string(),
                  gedcom.string()});
  EXPECT_EQ(finished.exitCode, 0) << finished.errors;
  EXPECT_NE(ReadFile(old).find("Ann Maximiliane M\x9ALLER-WITTGENSTEIN "
                               "(1900-)\r\n"),
            std::string::npos);
  EXPECT_EQ(Listing(folder), std::vector<std::string>{"tree.ged"});

  const fs::path notes = folder / "notes.txt";
  WriteFile(notes, "Some notes about the family\n");
  finished = Run({"--report", "1", notes.string()});
  EXPECT_EQ(finished.exitCode, 1);
  EXPECT_EQ(finished.errors,
            "orvant: " + notes.string() +
                " is neither a GEDCOM file nor a PAF database directory\n");
  fs::remove(notes);

  // A device is there, but is neither a directory nor a file to read.
  finished = Run({"--report", "1", "/dev/null"});
  EXPECT_EQ(finished.exitCode, 1);
  EXPECT_EQ(finished.errors, "orvant: /dev/null is not a regular file\n");

  finished = Run({"--report", "I7", gedcom.string()});
  EXPECT_EQ(finished.exitCode, 1);
  EXPECT_NE(finished.errors.find(
                "\"I7\" is neither a RIN nor a cross-reference of the file"),
            std::string::npos);
}

// A GEDCOM file's first twenty warnings are told on standard error, then
// how many more there were, or with --warnings every one; the report is
// written all the same.
TEST_F(ProgramReliabilityTest, BatchTellsTwentyWarningsAndHowManyMore) {
  const fs::path gedcom = NewDirectory() / "many.ged";
  std::string text = "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Ann /Roe/\n";
  std::string told;
  std::string every;
  for (int i = 0; i < 23; ++i) {
    const std::string pointer = "@F\xC3\xBC" + std::to_string(i) + "@";
    text += "1 FAMC " + pointer + "\n";
    const std::string line = "orvant: " + gedcom.string() + ": line " +
                             std::to_string(i + 5) + ": FAMC " + pointer +
                             " points to no record; ignored\n";
    every += line;
    if (i < 20) told += line;
  }
  WriteFile(gedcom, text + "0 TRLR\n");
  told += "orvant: " + gedcom.string() + ": 3 more warnings\n";
  const fs::path output = NewDirectory() / "report.txt";
  Finished finished =
      Run({"--report", "1", "--output", output.string(), gedcom.string()});
  EXPECT_EQ(finished.exitCode, 0);
  EXPECT_EQ(finished.errors, told);
  EXPECT_NE(ReadFile(output).find("Relatives of Ann ROE"), std::string::npos);

  finished = Run({"--report", "1", "--warnings", "--output", output.string(),
                  gedcom.string()});
  EXPECT_EQ(finished.exitCode, 0);
  EXPECT_EQ(finished.errors, every);
}

// Paths from the command line are the host's bytes: letters code page 437
// lacks open as typed for a GEDCOM file, a PAF directory (whose file names
// are still found whatever their case), --output and --printer-device, and a
// message shows them as typed.
TEST_F(ProgramReliabilityTest, HostPathsOutsideCodePage437OpenAsTyped) {
  const fs::path folder = NewDirectory() /
                          "\xC5\x81\xC3\xB3"
                          "d\xC5\xBA";
  fs::create_directory(folder);
  const fs::path gedcom = folder / "drzewo \xC5\x82.ged";
  WriteFile(gedcom,
            "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Anna /Nowak/\n"
            "1 FAMC @F1@\n0 @I2@ INDI\n1 NAME Jan /Nowak/\n1 FAMS @F1@\n"
            "0 @F1@ FAM\n1 HUSB @I2@\n1 CHIL @I1@\n0 TRLR\n");
  const fs::path outputs = NewDirectory() / "wyniki \xC5\x9B";
  fs::create_directory(outputs);
  const fs::path output = outputs / "raport \xC4\x87.txt";

  Finished finished =
      Run({"--report", "1", "--output", output.string(), gedcom.string()});
  EXPECT_EQ(finished.exitCode, 0) << finished.errors;
  EXPECT_NE(ReadFile(output).find("Relatives of Anna NOWAK"),
            std::string::npos);

  const fs::path database = folder / "paf";
  fs::create_directory(database);
  for (const char* name : kPafFiles) {
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(c));
    fs::copy_file(sample_ / name, database / lower);
  }
  const fs::path device = outputs / "drukarka \xC5\xBC.prn";
  finished = Run({"--report", "1", "--printer", "--printer-device",
                  device.string(), database.string()});
  EXPECT_EQ(finished.exitCode, 0) << finished.errors;
  EXPECT_NE(ReadFile(device).find("Relatives of Eleanor Mary ASHDOWN"),
            std::string::npos);

  const fs::path missing = folder / "brak \xC5\x84";
  finished = Run({"--report", "1", missing.string()});
  EXPECT_EQ(finished.exitCode, 1);
  EXPECT_EQ(finished.errors,
            "orvant: " + missing.string() + " does not exist\n");
}

// --explain --private tells the same relationships with the living shown
// as "Living" and the surname: Simon (born 1955, no death) is, his
// grandfather's sister Eleanor (1930-2008) is not.
TEST_F(ProgramReliabilityTest, ExplainPrivateShowsTheLivingAsLiving) {
  const fs::path database = SampleCopy();
  Protect(database);
  const fs::path folder = NewDirectory();
  ChildSetup full, shared;
  full.standardOutput = (folder / "full.txt").string();
  shared.standardOutput = (folder / "shared.txt").string();
  EXPECT_EQ(Run({"--explain", "1,53", database.string()}, full).exitCode, 0);
  EXPECT_EQ(Run({"--explain", "1,53", "--private", database.string()}, shared)
                .exitCode,
            0);
  const std::string fullText = ReadFile(full.standardOutput);
  const std::string sharedText = ReadFile(shared.standardOutput);
  EXPECT_NE(fullText.find("53. Simon ASHDOWN (1955-)"), std::string::npos)
      << fullText;
  EXPECT_NE(sharedText.find("53. Living ASHDOWN\n"), std::string::npos)
      << sharedText;
  EXPECT_EQ(sharedText.find("Simon"), std::string::npos);
  EXPECT_NE(sharedText.find("1. Eleanor Mary ASHDOWN (1930-2008)"),
            std::string::npos);
}

// --explain tells by its exit status whether the two are related, and
// names a person it cannot explain; it reads a PAF database or a GEDCOM
// file and writes nothing beside either.
TEST_F(ProgramReliabilityTest, ExplainExitStatusTellsWhetherRelated) {
  const fs::path database = SampleCopy();
  Protect(database);
  EXPECT_EQ(Run({"--explain", "1,48", database.string()}).exitCode, 0);
  EXPECT_EQ(
      Run({"--explain", "1,1", "--format", "json", database.string()}).exitCode,
      0);
  Finished deleted = Run({"--explain", "1,196", database.string()});
  EXPECT_EQ(deleted.exitCode, 1);
  EXPECT_EQ(deleted.errors, "orvant: RIN 196: Individual record is deleted.\n");
  Finished outside = Run({"--explain", "0,1", database.string()});
  EXPECT_EQ(outside.exitCode, 1);
  EXPECT_EQ(outside.errors, "orvant: RIN 0 is outside 1 .. 198\n");
  EXPECT_EQ(Run({"--explain", "1", database.string()}).exitCode, 2);
  EXPECT_EQ(Run({"--explain", "1,2"}).exitCode, 2);

  const fs::path folder = NewDirectory();
  const fs::path gedcom = folder / "tree.ged";
  WriteFile(gedcom,
            "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Ann /Roe/\n"
            "0 @I2@ INDI\n1 NAME Bob /Doe/\n0 TRLR\n");
  EXPECT_EQ(Run({"--explain", "@I1@,I2", gedcom.string()}).exitCode, 3);
  Finished unknown = Run({"--explain", "I1,I9", gedcom.string()});
  EXPECT_EQ(unknown.exitCode, 1);
  EXPECT_NE(unknown.errors.find("\"I9\" is neither a RIN nor a "
                                "cross-reference of the file"),
            std::string::npos);
  EXPECT_EQ(Listing(folder), std::vector<std::string>{"tree.ged"});
}

// A crafted argument cannot send escape sequences to the user's terminal:
// whatever of it a message echoes is shown escaped. --report and a RIN list
// file read RINs by one grammar, so "+1" is RIN 1 and "-3" a number out of
// range.
TEST_F(ProgramReliabilityTest, MessagesShowControlCharactersEscaped) {
  const fs::path database = SampleCopy();
  const fs::path output = NewDirectory() / "report.txt";
  Finished finished = Run({"--report", "+1 7\x1b[2J,-3", "--output",
                           output.string(), database.string()});
  EXPECT_EQ(finished.exitCode, 1);
  EXPECT_EQ(finished.errors.rfind("orvant: RIN \"7\\x1b[2J\" is not a number\n"
                                  "orvant: RIN -3 is outside 1 .. ",
                                  0),
            0u)
      << finished.errors;
  EXPECT_NE(ReadFile(output).find("Index of Names"), std::string::npos);

  finished = Run({"--report", "1", "/no/such\x1b]0;owned\x07"});
  EXPECT_EQ(finished.exitCode, 1);
  EXPECT_EQ(finished.errors,
            "orvant: /no/such\\x1b]0;owned\\x07 does not exist\n");

  finished = Run({"--bogus\x1b[31m"});
  EXPECT_EQ(finished.exitCode, 2);
  EXPECT_EQ(finished.errors,
            "orvant: unrecognized option '--bogus\\x1b[31m'\n"
            "Try 'orvant --help' for more information.\n");
}

// Read-only media: the report needs to write nothing there, and makes no
// directory of its own elsewhere (TMPDIR stays empty).
TEST_F(ProgramReliabilityTest,
       ReportInAReadOnlyDirectoryWritesNothingButItsOutput) {
  if (!CanDropPrivileges())
    GTEST_SKIP() << "root cannot run the program as nobody here";
  const fs::path database = SampleCopy();
  chmod(database.c_str(), 0555);
  const fs::path temporary = NewDirectory();
  const fs::path output = NewDirectory() / "report.txt";
  const std::vector<std::string> before = Listing(database);

  ChildSetup setup;
  setup.asNobody = true;
  setup.temporaryDirectory = temporary.string();
  Finished finished =
      Run({"--report", "1,5", "--output", output.string(), database.string()},
          setup);
  ASSERT_TRUE(finished.exited) << "signal " << finished.signal;
  EXPECT_EQ(finished.exitCode, 0) << finished.errors;

  // The same report as from a directory the program may write.
  const fs::path writable = SampleCopy();
  const fs::path expected = NewDirectory() / "expected.txt";
  Finished reference = Run(
      {"--report", "1,5", "--output", expected.string(), writable.string()});
  ASSERT_EQ(reference.exitCode, 0) << reference.errors;
  EXPECT_EQ(ReadFile(output), ReadFile(expected));
  EXPECT_EQ(Listing(database), before);
  EXPECT_TRUE(Listing(temporary).empty()) << "left in " << temporary;
}

TEST_F(ProgramReliabilityTest, FullDiskWhileAppendingTheOutputIsToldClearly) {
  const fs::path database = SampleCopy();
  const std::vector<std::string> before = Listing(database);
  const fs::path output = NewDirectory() / "report.txt";
  // What one report of RIN 1 writes, to size the limit: the second of
  // three reports meets the end of the disk.
  ASSERT_EQ(
      Run({"--report", "1", "--output", output.string(), database.string()})
          .exitCode,
      0);
  const std::uintmax_t one = fs::file_size(output);
  fs::remove(output);

  ChildSetup setup;
  setup.fileSizeLimit = one + one / 2;
  Finished finished =
      Run({"--report", "1,1,1", "--output", output.string(), database.string()},
          setup);
  ASSERT_TRUE(finished.exited) << "ended by signal " << finished.signal;
  EXPECT_EQ(finished.exitCode, 1);
  EXPECT_NE(finished.errors.find(output.string()), std::string::npos)
      << finished.errors;
  const std::string written = ReadFile(output);
  EXPECT_LE(written.size(), one + one / 2);
  EXPECT_GE(written.size(), one);
  EXPECT_TRUE(WholeLines(written)) << "the output ends in a cut line";
  EXPECT_EQ(Listing(database), before);
}

// A signal while a batch report writes: the output keeps every whole line
// written so far, and the report wrote nothing else (the database directory
// as it was, no directory made in TMPDIR).
class BatchSignalTest : public ProgramReliabilityTest,
                        public ::testing::WithParamInterface<int> {};

TEST_P(BatchSignalTest, OutputStaysWholeAndNothingIsLeftBehind) {
  if (!CanDropPrivileges())
    GTEST_SKIP() << "root cannot run the program as nobody here";
  const fs::path database = WideFamily(30000);
  chmod(database.c_str(), 0555);
  const std::vector<std::string> before = Listing(database);
  const fs::path temporary = NewDirectory();
  const fs::path output = NewDirectory() / "report.txt";
  ChildSetup setup;
  setup.asNobody = true;
  setup.temporaryDirectory = temporary.string();
  // Ten reports of half a second or so each: the signal lands in one of
  // them even on a busy machine.
  Start({"--report", "1,1,1,1,1,1,1,1,1,1", "--output", output.string(),
         database.string()},
        setup);
  ASSERT_TRUE(WaitForSize(output, 1));
  kill(running_, GetParam());
  Finished finished = Wait();
  EXPECT_TRUE(finished.signal == GetParam() || finished.exitCode != 0)
      << "a report stopped by a signal is not a success";
  const std::string written = ReadFile(output);
  EXPECT_TRUE(WholeLines(written)) << "the output ends in a cut line";
  int reports = 0;
  for (std::size_t at = written.find("Index of Names"); at != std::string::npos;
       at = written.find("Index of Names", at + 1)) {
    ++reports;
  }
  EXPECT_LT(reports, 10) << "the batch ended before the signal";
  EXPECT_EQ(Listing(database), before);
  EXPECT_TRUE(Listing(temporary).empty()) << "left in " << temporary;
}

INSTANTIATE_TEST_SUITE_P(Signals, BatchSignalTest,
                         ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(sigabbrev_np(info.param));
                         });

// Processor time used so far by a process, in clock ticks.
// The sample's RIN 1 with a hostile given name for her husband (RIN 1 of a
// wide family): an OSC title and clipboard write, a CSI and code page 437
// letters whose bytes are C1 controls elsewhere.
constexpr char kHostileGiven[] = "F\x1b]52;c;\x07\x1b[2J\x9b\x80";

fs::path HostileFamily(const fs::path& directory) {
  WriteWideFamily(directory, 1);
  std::string names(paf::kNameRecordSize, '\0');
  for (const char* text : {"Ashby", kHostileGiven, "Mother", "Child"}) {
    names += paf::EncodeNameRecord(Name(text));
  }
  WriteFile(directory / "NAME2.DAT", names);
  return directory;
}

// On a terminal, a name's control characters show as `?` in the batch
// reports and the explanation, whichever the source and the text's form;
// the report's own line ends stay. A file gets the name's bytes as they are.
TEST_F(ProgramReliabilityTest, NamesReachATerminalWithoutTheirControls) {
  const fs::path paf = HostileFamily(NewDirectory());
  Protect(paf);
  const fs::path gedcom = NewDirectory() / "tree.ged";
  WriteFile(gedcom,
            "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n"
            "1 NAME F\x1b]0;owned\x07\xC2\x9B"
            "31m\x01 /Ashby/\n1 SEX M\n"
            "1 FAMS @F1@\n0 @I2@ INDI\n1 NAME Child /Ashby/\n1 FAMC @F1@\n"
            "0 @F1@ FAM\n1 HUSB @I1@\n1 CHIL @I2@\n0 TRLR\n");
  const struct {
    std::vector<std::string> arguments;
    std::string_view shown;  // the name as the terminal gets it
  } cases[] = {
      // Code page 437 with CR LF: its 0x9B and 0x80 are letters.
      {{"--report", "1", paf.string()}, "F?]52;c;??[2J\x9b\x80 ASHBY"},
      {{"--report", "1", "--utf8", paf.string()},
       "F?]52;c;??[2J\xC2\xA2\xC3\x87 ASHBY"},
      // The explanation shows a PAF name's control bytes as their glyphs.
      {{"--explain", "3,1", paf.string()},
       "F\xE2\x86\x90]52;c;\xE2\x80\xA2\xE2\x86\x90[2J\xC2\xA2\xC3\x87 ASHBY"},
      // A GEDCOM value's C0 controls are U+FFFD from the reading on; the
      // C1 control (U+009B) is the terminal's to guard.
      {{"--report", "1", gedcom.string()},
       "F\xEF\xBF\xBD]0;owned\xEF\xBF\xBD?31m\xEF\xBF\xBD ASHBY"},
      {{"--explain", "2,1", gedcom.string()},
       "F\xEF\xBF\xBD]0;owned\xEF\xBF\xBD?31m\xEF\xBF\xBD ASHBY"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.front() + " " + c.arguments.back());
    std::vector<std::string> arguments = {"--date", kDate};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    PtyProgram program;
    ASSERT_TRUE(program.Start(arguments));
    const std::optional<int> status = program.WaitExit();
    EXPECT_EQ(status, 0) << program.output();
    const std::string& output = program.output();
    EXPECT_NE(output.find(c.shown), std::string::npos) << output;
    EXPECT_EQ(output.find_first_of("\x1b\x07"), std::string::npos) << output;
    EXPECT_EQ(output.find("\xC2\x9B"), std::string::npos) << output;
    EXPECT_EQ(output.find("?\r"), std::string::npos);  // the line ends stay
  }

  // A file, or a pipe, gets the report as it is.
  const fs::path saved = NewDirectory() / "out.txt";
  ChildSetup toFile;
  toFile.standardOutput = saved.string();
  Finished finished = Run({"--report", "1", paf.string()}, toFile);
  EXPECT_EQ(finished.exitCode, 0) << finished.errors;
  EXPECT_NE(ReadFile(saved).find(std::string(kHostileGiven) + " ASHBY"),
            std::string::npos);
}

// A reader that stops reading (`orvant --report ... | head`) ends the
// program as it ends `cat`: by SIGPIPE, with no message.
TEST_F(ProgramReliabilityTest, AClosedPipeEndsTheReportsQuietly) {
  const fs::path database = SampleCopy();
  const fs::path folder = NewDirectory();
  const fs::path gedcom = folder / "tree.ged";
  WriteFile(gedcom,
            "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Ann /Ash/\n"
            "0 @I2@ INDI\n1 NAME Bo /Ash/\n0 TRLR\n");
  ChildSetup setup;
  setup.closedPipe = true;
  const std::vector<std::vector<std::string>> runs = {
      {"--report", "1,5,1", database.string()},
      {"--report", "1,5", "--format", "html", database.string()},
      {"--explain", "1,2", gedcom.string()},
  };
  for (const auto& arguments : runs) {
    SCOPED_TRACE(arguments.front() + " " + arguments[2]);
    Finished finished = Run(arguments, setup);
    EXPECT_FALSE(finished.exited) << finished.exitCode;
    EXPECT_EQ(finished.signal, SIGPIPE);
    EXPECT_EQ(finished.errors, "");
  }
}

long CpuTicks(pid_t pid) {
  std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
  std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  long user = 0, system = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) user = std::stol(field);
    if (i == 15) system = std::stol(field);
  }
  return user + system;
}

constexpr char kLocationTitle[] = " Where is the PAF database located? ";
constexpr char kOutputTitle[] = "What is the location of the output?";
constexpr char kIdentifyTitle[] = "Identify Starting Individual";

bool Canonical(const termios& modes) {
  return (modes.c_lflag & ICANON) != 0 && (modes.c_lflag & ECHO) != 0;
}

class InteractiveReliabilityTest : public ProgramReliabilityTest {
 protected:
  void TearDown() override {
    if (!wrapper_.empty()) unsetenv("ORVANT_EXECUTABLE");
    ProgramReliabilityTest::TearDown();
  }

  // Makes PtyProgram start orvant as nobody when the tests run as root.
  void RunAsNobody() {
    if (geteuid() != 0) return;
    wrapper_ = NewDirectory() / "orvant-as-nobody";
    WriteFile(
        wrapper_,
        "#!/bin/sh\nexec setpriv --reuid=65534 --regid=65534 --clear-groups '" +
            e2e::OrvantExecutable() + "' \"$@\"\n");
    chmod(wrapper_.c_str(), 0755);
    setenv("ORVANT_EXECUTABLE", wrapper_.c_str(), 1);
  }

  void ExpectRestored(const PtyProgram& program) {
    EXPECT_FALSE(program.alternateScreen());
    EXPECT_TRUE(program.cursorVisible());
    EXPECT_TRUE(Canonical(program.TerminalModes()));
  }

  fs::path wrapper_;
};

class InteractiveSignalTest : public InteractiveReliabilityTest,
                              public ::testing::WithParamInterface<int> {};

TEST_P(InteractiveSignalTest,
       ReportStoppedBySignalLeavesFilesAndTerminalWhole) {
  if (!CanDropPrivileges() ||
      std::system("setpriv --help >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "cannot run the program as nobody here";
  }
  const fs::path database = WideFamily(30000);
  const std::string settings =
      "C\r\n 1 \r\n\\015\\   \\   \\   \\   \r\n 1 \r\n\\018\\   \\   \\   \\  "
      " \r\n"
      " 6 \r\n 6 \r\n 0 \r\n 0 \r\n 66 \r\n 80 \r\n";
  WriteFile(database / "ORVANT.CFG", settings);
  chmod((database / "ORVANT.CFG").c_str(), 0444);
  chmod(database.c_str(), 0555);
  const std::vector<std::string> before = Listing(database);
  const fs::path temporary = NewDirectory();
  const fs::path outputDirectory = NewDirectory();
  RunAsNobody();

  PtyProgram program;
  ASSERT_TRUE(program.Start({"--date", kDate, database.string()},
                            {"TMPDIR=" + temporary.string()}));
  ASSERT_TRUE(program.WaitForTextAnywhere(kOutputTitle));
  program.Type("3");
  ASSERT_TRUE(program.WaitForText(18, 15, "Location and name of file: "));
  program.Type((outputDirectory / "report.txt").string());
  program.Press("Enter");
  ASSERT_TRUE(program.WaitForTextAnywhere(kIdentifyTitle));
  program.Type("1");
  ASSERT_TRUE(program.WaitForText(17, 33, "Which RIN? "));
  program.Type("1");
  program.Press("Enter");
  ASSERT_TRUE(
      program.WaitForText(23, 1, "RIN = 1  Is this the individual? (Y/N)"));
  program.Type("Y");

  // The file's name is kept in upper case; the directory is found by case.
  fs::path output;
  for (int i = 0; i < 2000 && output.empty(); ++i) {
    program.Pump(std::chrono::milliseconds(5));
    for (const std::string& name : Listing(outputDirectory)) {
      std::error_code error;
      if (fs::file_size(outputDirectory / name, error) > 0 && !error)
        output = outputDirectory / name;
    }
  }
  ASSERT_FALSE(output.empty()) << program.ScreenDump();
  program.Signal(GetParam());
  EXPECT_EQ(program.WaitExit(), 128 + GetParam());
  ExpectRestored(program);

  const std::string written = ReadFile(output);
  EXPECT_TRUE(WholeLines(written)) << "the output ends in a cut line";
  EXPECT_EQ(written.find("Index of Names"), std::string::npos)
      << "the report ended before the signal; make the family larger";
  EXPECT_EQ(ReadFile(database / "ORVANT.CFG"), settings);
  EXPECT_EQ(Listing(database), before);
  EXPECT_TRUE(Listing(temporary).empty()) << "left in " << temporary;
}

INSTANTIATE_TEST_SUITE_P(Signals, InteractiveSignalTest,
                         ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(sigabbrev_np(info.param));
                         });

TEST_F(InteractiveReliabilityTest,
       LongAndStrangeDirectoryNamesAreRefusedAndAskedAgain) {
  // 500 characters on the command line, then typed: with control
  // characters and characters code page 437 does not have.
  const std::string longName = "/" + std::string(499, 'd');
  PtyProgram program;
  ASSERT_TRUE(program.Start({"--date", kDate, longName}));
  ASSERT_TRUE(program.WaitForTextAnywhere("does not exist"))
      << program.ScreenDump();
  program.Press("Enter");
  ASSERT_TRUE(program.WaitForTextAnywhere(kLocationTitle));

  const std::vector<std::string> typed = {
      std::string(500, 'x'), "\x01\x02\x07\x08\x0b\x0c\x0e\x1b[Z\x7f/tmp",
      "\xe6\x97\xa5\xe6\x9c\xac\xf0\x9f\x98\x80/\xd0\x96",  // CJK, emoji,
                                                            // Cyrillic
  };
  for (const std::string& text : typed) {
    SCOPED_TRACE(::testing::PrintToString(text));
    program.Type("4");
    ASSERT_TRUE(program.WaitForTextAnywhere("Location of PAF database: "))
        << program.ScreenDump();
    program.Type(text);
    program.Press("Enter");
    ASSERT_TRUE(program.WaitForTextAnywhere("Hit any key to try again."))
        << program.ScreenDump();
    program.Press("Enter");
    ASSERT_TRUE(program.WaitForTextAnywhere(kLocationTitle))
        << program.ScreenDump();
  }
  program.Type("0");
  EXPECT_EQ(program.WaitExit(), 0);
  ExpectRestored(program);
}

TEST_F(InteractiveReliabilityTest,
       TerminalShrunkInAMenuWaitsQuietlyAndComesBack) {
  const fs::path database = SampleCopy();
  PtyProgram program;
  ASSERT_TRUE(program.Start({"--date", kDate, database.string()}));
  ASSERT_TRUE(program.WaitForTextAnywhere(kOutputTitle));

  program.Resize(20, 60);
  ASSERT_TRUE(
      program.WaitForTextAnywhere("Orvant needs a terminal of at least"));
  const long before = CpuTicks(program.pid());
  program.Pump(std::chrono::milliseconds(1000));
  const long used = CpuTicks(program.pid()) - before;
  EXPECT_LT(used, sysconf(_SC_CLK_TCK) / 4)
      << "busy while waiting for a larger terminal";

  program.Resize(25, 80);
  ASSERT_TRUE(program.WaitForTextAnywhere(kOutputTitle))
      << program.ScreenDump();
  program.Type("0");
  EXPECT_EQ(program.WaitExit(), 0);
  ExpectRestored(program);
}

TEST_F(InteractiveReliabilityTest,
       ClosedTerminalEndsTheProgramWithoutSpinning) {
  // With SIGHUP ignored (as under nohup) a closed terminal is only an end
  // of input: the program must notice it and end, not poll for ever.
  const fs::path database = SampleCopy();
  struct sigaction ignore {
  }, old{};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGHUP, &ignore, &old);
  PtyProgram program;
  ::testing::AssertionResult started =
      program.Start({"--date", kDate, database.string()});
  sigaction(SIGHUP, &old, nullptr);
  ASSERT_TRUE(started);
  ASSERT_TRUE(program.WaitForTextAnywhere(kOutputTitle));

  const pid_t pid = program.pid();
  program.CloseTerminal();
  std::optional<int> status = program.WaitExit(std::chrono::milliseconds(5000));
  if (!status) {
    const long before = CpuTicks(pid);
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    ADD_FAILURE() << "still running after the terminal closed, using "
                  << CpuTicks(pid) - before << " ticks a second";
    return;
  }
  EXPECT_NE(*status, 0) << "a lost terminal is not a normal end";
}

}  // namespace
