// The interactive program from start to end on the sample database, in a
// pseudo-terminal: the menus, the three ways to name a starting individual,
// the file and printer outputs, the settings file and every message a user
// can reach.
//
// Each test works on its own copy of the sample, with the PAF files made
// read-only; afterwards their bytes must be unchanged and no work file of a
// report may be left in the directory.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "paf/date.h"
#include "paf/record_layout.h"
#include "paf/records.h"
#include "tests/e2e/pty_program.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

constexpr char kDate[] = "12-22-2026";
const char* const kPafFiles[] = {"INDIV2.DAT", "MARR2.DAT", "NAME2.DAT"};
// What a report or a settings save may leave behind only by mistake.
const char* const kWorkFiles[] = {"PARENTS.DAT", "CHILDREN.DAT", "AUNTS.DAT",
                                  "COUSINS.DAT", "OV.IDX",       "ORVANT.NEW"};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

std::string Upper(std::string text) {
  for (char& c : text)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

int CountOf(const std::string& text, const std::string& what) {
  int count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos;
       at = text.find(what, at + what.size())) {
    ++count;
  }
  return count;
}

class SessionE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sample the build makes, or the one $ORVANT_BINARY_DIR names.
    sample_ = ORVANT_SAMPLE_DIR;
    if (const char* binary = std::getenv("ORVANT_BINARY_DIR")) {
      sample_ = fs::path(binary) / "data" / "sample";
    }
    ASSERT_TRUE(fs::exists(sample_ / "INDIV2.DAT"))
        << "no sample database in " << sample_;
    database_ = NewDatabase();
  }

  void TearDown() override {
    for (const auto& [path, bytes] : pafBytes_) {
      EXPECT_EQ(ReadFile(path), bytes) << path << " changed";
    }
    for (const fs::path& directory : directories_) {
      for (const auto& entry : fs::directory_iterator(directory)) {
        const std::string name = Upper(entry.path().filename().string());
        for (const char* work : kWorkFiles) {
          EXPECT_NE(name, work) << "left behind in " << directory;
        }
      }
      std::error_code ignored;
      fs::remove_all(directory, ignored);
    }
  }

  fs::path NewDirectory() {
    char pattern[] = "/tmp/orvant-session.XXXXXX";
    const char* made = mkdtemp(pattern);
    EXPECT_NE(made, nullptr);
    directories_.emplace_back(made ? made : "");
    return directories_.back();
  }

  // A copy of the sample whose PAF files are read-only, with their bytes
  // kept for the check at the end.
  fs::path NewDatabase() {
    fs::path directory = NewDirectory();
    for (const char* name : kPafFiles) {
      fs::copy_file(sample_ / name, directory / name);
      fs::permissions(directory / name, fs::perms::owner_read |
                                            fs::perms::group_read |
                                            fs::perms::others_read);
      pafBytes_[directory / name] = ReadFile(directory / name);
    }
    return directory;
  }

  ::testing::AssertionResult Start(PtyProgram& program,
                                   std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"--date", kDate});
    return program.Start(arguments);
  }

  // The batch report of `rins` ("5" or "12,7,12") as written to a file.
  std::string BatchReport(const std::string& rins) {
    const fs::path output = NewDirectory() / "batch.txt";
    const std::string command = "'" + OrvantExecutable() + "' --date " + kDate +
                                " --report " + rins + " --output '" +
                                output.string() + "' '" + database_.string() +
                                "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    return ReadFile(output);
  }

  // Keys for a menu item, after the menu's title has shown.
  ::testing::AssertionResult Choose(PtyProgram& program, std::string_view title,
                                    std::string_view key) {
    auto shown = program.WaitForTextAnywhere(title);
    if (!shown) return shown;
    program.Type(key);
    return ::testing::AssertionSuccess();
  }

  static constexpr char kOutputTitle[] = "What is the location of the output?";
  static constexpr char kIdentifyTitle[] = "Identify Starting Individual";
  static constexpr char kLocationTitle[] = "Where is the PAF database located?";

  fs::path sample_;
  fs::path database_;
  std::vector<fs::path> directories_;
  std::map<fs::path, std::string> pafBytes_;
};

TEST_F(SessionE2eTest, KnownRinToAFileGivesTheBatchReportByteForByte) {
  PtyProgram program;
  ASSERT_TRUE(Start(program, {database_.string()}));
  ASSERT_TRUE(Choose(program, kOutputTitle, "3"));
  ASSERT_TRUE(program.WaitForText(18, 15, "Location and name of file: "));
  program.Press("Enter");  // PRINT.DAT in the database directory
  ASSERT_TRUE(Choose(program, kIdentifyTitle, "1"));
  ASSERT_TRUE(program.WaitForText(17, 33, "Which RIN? "));
  program.Type("5");
  program.Press("Enter");
  ASSERT_TRUE(
      program.WaitForText(23, 1, "RIN = 5  Is this the individual? (Y/N)"));
  EXPECT_EQ(program.CellColours(23, 1), std::make_pair(14, 4));
  program.Type("Y");
  ASSERT_TRUE(program.WaitForText(24, 35, "Hit <Enter>"));
  program.Press("Enter");
  ASSERT_TRUE(Choose(program, kIdentifyTitle, "0"));
  EXPECT_EQ(program.WaitExit(), 0);

  const std::string report = ReadFile(database_ / "PRINT.DAT");
  EXPECT_NE(report.find("Relatives of "), std::string::npos);
  EXPECT_EQ(report, BatchReport("5"));
}

// A GEDCOM file opened from the command line: a cross-reference names the
// starting individual, the summary shows the names in the terminal's own
// characters, and the file target gets what the batch report writes, UTF-8
// with LF ends. Nothing is written beside the file.
TEST_F(SessionE2eTest, AGedcomFileReportsByCrossReferenceAsTheBatchDoes) {
  const fs::path treeDirectory = NewDirectory();
  const fs::path tree = treeDirectory / "tree.ged";
  WriteFile(tree,
            "0 HEAD\n1 CHAR UTF-8\n"
            "0 @I1@ INDI\n1 NAME Jürgen /Müller/\n1 SEX M\n1 FAMS @F1@\n"
            "0 @I2@ INDI\n1 NAME Zoë /Müller-Lüdenscheidt-Österberg/\n"
            "1 SEX F\n1 BIRT\n2 DATE 1931\n1 FAMC @F1@\n"
            "0 @F1@ FAM\n1 HUSB @I1@\n1 CHIL @I2@\n0 TRLR\n");
  fs::permissions(tree, fs::perms::owner_read);
  const fs::path config = NewDirectory();
  const fs::path output = NewDirectory() / "out.txt";

  PtyProgram program;
  ASSERT_TRUE(program.Start({"--date", kDate, tree.string()},
                            {"XDG_CONFIG_HOME=" + config.string()}));
  EXPECT_TRUE(program.WaitForTextAnywhere("tree.ged, 2 individuals"));
  ASSERT_TRUE(Choose(program, kOutputTitle, "3"));
  ASSERT_TRUE(program.WaitForText(18, 15, "Location and name of file: "));
  program.Type(output.string());
  program.Press("Enter");
  ASSERT_TRUE(Choose(program, kIdentifyTitle, "1"));
  ASSERT_TRUE(program.WaitForText(17, 33, "Which RIN? "));
  program.Type("@I2@");
  program.Press("Enter");
  ASSERT_TRUE(
      program.WaitForText(23, 1, "RIN = 2  Is this the individual? (Y/N)"));
  EXPECT_TRUE(program.WaitForText(3, 1, "Surname: Müller-Lüdenschei "));
  EXPECT_TRUE(program.WaitForText(3, 28, "Given1: Zoë"));
  program.Type("Y");
  ASSERT_TRUE(program.WaitForText(24, 35, "Hit <Enter>"));
  program.Press("Enter");
  ASSERT_TRUE(Choose(program, kIdentifyTitle, "0"));
  EXPECT_EQ(program.WaitExit(), 0);

  const std::string report = ReadFile(output);
  EXPECT_NE(report.find("Relatives of Zoë MÜLLER-LÜDENSCHEIDT-ÖSTERBERG"),
            std::string::npos)
      << report;
  EXPECT_EQ(report.find('\r'), std::string::npos);
  const fs::path batch = NewDirectory() / "batch.txt";
  const std::string command = "'" + OrvantExecutable() + "' --date " + kDate +
                              " --report I2 --output '" + batch.string() +
                              "' '" + tree.string() + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  EXPECT_EQ(report, ReadFile(batch));
  EXPECT_EQ(std::distance(fs::directory_iterator(treeDirectory),
                          fs::directory_iterator()),
            1);
  EXPECT_TRUE(fs::is_empty(config));
}

// A GEDCOM file whose path has letters the screen lacks opens from the
// command line as typed; the title screen shows each such letter as "?".
TEST_F(SessionE2eTest, AGedcomPathOutsideCodePage437OpensAsTyped) {
  const fs::path folder = NewDirectory() /
                          "\xC5\x81\xC3\xB3"
                          "d\xC5\xBA";
  fs::create_directory(folder);
  WriteFile(folder / "tree.ged",
            "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Anna /Nowak/\n"
            "0 TRLR\n");
  PtyProgram program;
  ASSERT_TRUE(program.Start({"--date", kDate, (folder / "tree.ged").string()},
                            {"XDG_CONFIG_HOME=" + NewDirectory().string()}));
  EXPECT_TRUE(
      program.WaitForTextAnywhere("/?\xC3\xB3"
                                  "d?/tree.ged, 1 individual"));
  ASSERT_TRUE(Choose(program, kOutputTitle, "1"));
  ASSERT_TRUE(Choose(program, kIdentifyTitle, "0"));
  EXPECT_EQ(program.WaitExit(), 0);
}

// After a report on the screen the page keys scroll back to its heading.
TEST_F(SessionE2eTest, AScreenReportCanBeScrolledBackToItsHeading) {
  PtyProgram program;
  ASSERT_TRUE(Start(program, {database_.string()}));
  ASSERT_TRUE(Choose(program, kOutputTitle, "1"));
  ASSERT_TRUE(Choose(program, kIdentifyTitle, "1"));
  ASSERT_TRUE(program.WaitForText(17, 33, "Which RIN? "));
  program.Type("1");
  program.Press("Enter");
  ASSERT_TRUE(program.WaitForText(23, 1, "RIN = 1  Is this the individual?"));
  program.Type("y");
  ASSERT_TRUE(program.WaitForText(24, 35, "Hit <Enter>"));
  EXPECT_FALSE(program.WaitForTextAnywhere("Relatives of ",
                                           std::chrono::milliseconds(200)));
  for (int page = 0; page < 40; ++page) program.Press("PageUp");
  EXPECT_TRUE(program.WaitForText(1, 18, "Relatives of Eleanor Mary ASHDOWN"));
  EXPECT_TRUE(program.WaitForText(24, 35, "Hit <Enter>"));
  program.Press("Enter");
  ASSERT_TRUE(Choose(program, kIdentifyTitle, "0"));
  EXPECT_EQ(program.WaitExit(), 0);
}

// Two individuals of the sample with the same surname and the same birth
// date, and the texts that find them on the search form.
struct Twins {
  std::int32_t first = 0;
  std::int32_t second = 0;
  std::string surname;
  std::string birthDate;
};

std::optional<Twins> FindTwins(const fs::path& database) {
  const std::string individuals = ReadFile(database / "INDIV2.DAT");
  const std::string names = ReadFile(database / "NAME2.DAT");
  const std::int32_t count = paf::ParseHeaderCount(individuals);
  static const char* const kMonths[] = {"",    "JAN", "FEB", "MAR", "APR",
                                        "MAY", "JUN", "JUL", "AUG", "SEP",
                                        "OCT", "NOV", "DEC"};
  static const char* const kQualifiers[] = {"BEF ", "ABT ", "", "AFT "};
  auto record = [&](std::int32_t rin) {
    return paf::DecodeIndividual(std::string_view(individuals)
                                     .substr(rin * paf::kIndividualRecordSize,
                                             paf::kIndividualRecordSize));
  };
  for (std::int32_t a = 1; a <= count; ++a) {
    const paf::IndividualRecord first = record(a);
    const paf::EncodedDate& date = first.birthDate;
    if (date.empty() || date.year() == 0 || date.month() > 12) continue;
    // The text that encodes to exactly this date, if there is one.
    std::string text = kQualifiers[date.qualifier()];
    if (date.day() != 0) text += std::to_string(date.day()) + " ";
    if (date.month() != 0) text += std::string(kMonths[date.month()]) + " ";
    text += std::to_string(date.year());
    if (!(paf::EncodeDateText(text) == date)) continue;
    for (std::int32_t b = a + 1; b <= count; ++b) {
      const paf::IndividualRecord second = record(b);
      if (second.surnameName != first.surnameName ||
          !(second.birthDate == date))
        continue;
      const std::string surname =
          paf::NameTextOf(std::string_view(names).substr(
              first.surnameName * paf::kNameRecordSize, paf::kNameRecordSize));
      if (surname.empty()) break;
      // a is the first of its group in RIN order and b the next one, so
      // the scan offers a first and b second.
      return Twins{a, b, surname, text};
    }
  }
  return std::nullopt;
}

TEST_F(SessionE2eTest, SearchBySurnameAndBirthDateAcceptsTheSecondMatch) {
  const std::optional<Twins> twins = FindTwins(database_);
  ASSERT_TRUE(twins) << "the sample holds no two of one surname and birth date";

  PtyProgram program;
  ASSERT_TRUE(Start(program, {database_.string()}));
  ASSERT_TRUE(Choose(program, kOutputTitle, "1"));
  ASSERT_TRUE(Choose(program, kIdentifyTitle, "2"));
  ASSERT_TRUE(program.WaitForText(1, 31, "Individual Search"));
  ASSERT_TRUE(program.WaitForText(25, 1, "F1 - Search"));
  program.Type(Upper(twins->surname));
  for (int field = 1; field < 7; ++field) program.Press("Enter");
  program.Type(twins->birthDate);
  program.Press("F1");
  const std::string first =
      "RIN = " + std::to_string(twins->first) + "  Is this the match? (Y/N)";
  ASSERT_TRUE(program.WaitForText(23, 1, first));
  program.Type("n");
  ASSERT_TRUE(program.WaitForText(23, 1, "Continue with the search? (Y/N)"));
  program.Type("y");
  const std::string second =
      "RIN = " + std::to_string(twins->second) + "  Is this the match? (Y/N)";
  ASSERT_TRUE(program.WaitForText(23, 1, second));
  EXPECT_TRUE(program.WaitForText(3, 10, twins->surname));
  program.Type("y");
  ASSERT_TRUE(program.WaitForText(24, 35, "Hit <Enter>"));
  EXPECT_EQ(program.CellColours(24, 35), std::make_pair(14, 4));
  // Over the report's last screen; "Hit any key to quit" went with the end
  // of the report.
  EXPECT_TRUE(program.WaitForText(25, 25, std::string(19, ' ')));
  program.Press("Enter");
  ASSERT_TRUE(Choose(program, kIdentifyTitle, "0"));
  EXPECT_EQ(program.WaitExit(), 0);
}

// Insert and overwrite mode have cursors of their own shape (DECSCUSR).
TEST_F(SessionE2eTest, TheFieldEditorsModesShowAsCursorShapes) {
  using Shape = PtyProgram::CursorShape;
  PtyProgram program;
  ASSERT_TRUE(Start(program, {database_.string()}));
  ASSERT_TRUE(Choose(program, kOutputTitle, "1"));
  ASSERT_TRUE(Choose(program, kIdentifyTitle, "2"));
  ASSERT_TRUE(program.WaitForText(25, 1, "F1 - Search"));
  program.Pump(std::chrono::milliseconds(200));
  EXPECT_TRUE(program.cursorVisible());
  EXPECT_EQ(program.cursorShape(), Shape::kUnderline);
  program.Press("Insert");
  program.Pump(std::chrono::milliseconds(300));
  EXPECT_EQ(program.cursorShape(), Shape::kBlock);
  program.Press("Insert");
  program.Pump(std::chrono::milliseconds(300));
  EXPECT_EQ(program.cursorShape(), Shape::kUnderline);
  program.Press("F2");
  program.Type("y");  // give up the search
  ASSERT_TRUE(Choose(program, kIdentifyTitle, "0"));
  EXPECT_EQ(program.WaitExit(), 0);
}

TEST_F(SessionE2eTest, RinListRunsThreeReportsAndOneHitEnter) {
  WriteFile(database_ / "INPUT.RIN", "12\r\n7\r\n12\r\n");
  PtyProgram program;
  ASSERT_TRUE(Start(program, {database_.string()}));
  ASSERT_TRUE(Choose(program, kOutputTitle, "3"));
  ASSERT_TRUE(program.WaitForText(18, 15, "Location and name of file: "));
  program.Press("Enter");
  ASSERT_TRUE(Choose(program, kIdentifyTitle, "3"));
  ASSERT_TRUE(program.WaitForText(18, 15, "Location and name of input file: "));
  program.Press("Enter");
  ASSERT_TRUE(program.WaitForText(24, 35, "Hit <Enter>"));
  program.Press("Enter");
  ASSERT_TRUE(Choose(program, kIdentifyTitle, "0"));
  EXPECT_EQ(program.WaitExit(), 0);

  EXPECT_EQ(CountOf(program.output(), "Hit <Enter>"), 1);
  const std::string reports = ReadFile(database_ / "PRINT.DAT");
  EXPECT_EQ(CountOf(reports, "Relatives of "), 3);
  EXPECT_EQ(reports, BatchReport("12") + BatchReport("7") + BatchReport("12"));
}

TEST_F(SessionE2eTest, PrinterSettingsComeBackFromTheFileAndReachThePrinter) {
  const fs::path other = NewDatabase();
  const fs::path printer = NewDirectory() / "printer.out";
  PtyProgram program;
  ASSERT_TRUE(Start(
      program, {"--printer-device", printer.string(), database_.string()}));
  ASSERT_TRUE(Choose(program, kOutputTitle, "2"));
  ASSERT_TRUE(program.WaitForText(5, 43, "Not compressed"));
  program.Type("1");
  ASSERT_TRUE(program.WaitForText(5, 43, "Compressed    "));
  program.Type("4");
  ASSERT_TRUE(program.WaitForText(18, 23, "Number of lines for top margin: "));
  program.Type("3");
  program.Press("Enter");
  ASSERT_TRUE(program.WaitForText(8, 43, "  3 lines"));
  program.Type("6");
  ASSERT_TRUE(
      program.WaitForText(18, 23, "Number of spaces for left margin: "));
  program.Type("5");
  program.Press("Enter");
  ASSERT_TRUE(program.WaitForText(10, 43, "  5 spaces"));
  program.Type("S");
  program.Pump(milliseconds(300));
  // A change after the save, which the file will undo.
  program.Type("4");
  ASSERT_TRUE(program.WaitForText(18, 23, "Number of lines for top margin: "));
  program.Type("9");
  program.Press("Enter");
  ASSERT_TRUE(program.WaitForText(8, 43, "  9 lines"));
  program.Type("0");

  // Away to a directory without a settings file, and back.
  ASSERT_TRUE(Choose(program, kIdentifyTitle, "4"));
  ASSERT_TRUE(program.WaitForText(12, 22, "1.  Screen"));
  program.Type("4");
  ASSERT_TRUE(Choose(program, kLocationTitle, "4"));
  ASSERT_TRUE(program.WaitForText(18, 25, "Location of PAF database: "));
  program.Type(other.string());
  program.Press("Enter");
  ASSERT_TRUE(Choose(program, kOutputTitle, "2"));
  ASSERT_TRUE(program.WaitForText(8, 43, "  9 lines"));  // still in force
  program.Press("Esc");
  ASSERT_TRUE(Choose(program, kOutputTitle, "4"));
  ASSERT_TRUE(Choose(program, kLocationTitle, "4"));
  ASSERT_TRUE(program.WaitForText(18, 25, "Location of PAF database: "));
  program.Type(database_.string());
  program.Press("Enter");
  ASSERT_TRUE(Choose(program, kOutputTitle, "2"));
  ASSERT_TRUE(program.WaitForText(8, 43, "  3 lines"));
  EXPECT_TRUE(program.WaitForText(5, 43, "Compressed    "));
  EXPECT_TRUE(program.WaitForText(10, 43, "  5 spaces"));
  program.Type("0");

  ASSERT_TRUE(Choose(program, kIdentifyTitle, "1"));
  ASSERT_TRUE(program.WaitForText(17, 33, "Which RIN? "));
  program.Type("5");
  program.Press("Enter");
  ASSERT_TRUE(program.WaitForTextAnywhere("Is this the individual? (Y/N)"));
  program.Type("y");
  ASSERT_TRUE(program.WaitForText(24, 35, "Hit <Enter>"));
  program.Press("Enter");
  ASSERT_TRUE(Choose(program, kIdentifyTitle, "0"));
  EXPECT_EQ(program.WaitExit(), 0);

  EXPECT_EQ(ReadFile(database_ / "ORVANT.CFG"),
            "C\r\n 1 \r\n\\015\\   \\   \\   \\   \r\n 1 \r\n"
            "\\018\\   \\   \\   \\   \r\n 3 \r\n 6 \r\n 5 \r\n 0 \r\n"
            " 66 \r\n 80 \r\n");
  EXPECT_FALSE(fs::exists(other / "ORVANT.CFG"));
  const std::string printed = ReadFile(printer);
  ASSERT_GT(printed.size(), 12u);
  // Compressed on, three empty lines of top margin, five blanks of left
  // margin, then the centred heading.
  EXPECT_EQ(printed.substr(0, 12), "\x0f\r\n\r\n\r\n     ");
  EXPECT_EQ(printed.substr(12).find_first_not_of(' '),
            printed.find("Relatives of ") - 12);
  EXPECT_NE(printed.find('\x12'), std::string::npos);  // compressed off
}

TEST_F(SessionE2eTest, EveryMessageAUserCanReach) {
  const fs::path empty = NewDirectory();
  PtyProgram program;
  ASSERT_TRUE(Start(program, {(database_ / "nowhere").string()}));
  ASSERT_TRUE(program.WaitForText(
      1, 1, "The directory you have selected does not exist."));
  // The directory tried is named, with "/" as it was given.
  EXPECT_TRUE(program.WaitForText(
      2, 1, "Tried: " + (database_ / "nowhere").string() + "/"));
  EXPECT_TRUE(program.WaitForText(4, 1, "Hit any key to try again."));
  program.Type("x");

  // A file in place of a directory, told as the file it is.
  ASSERT_TRUE(Choose(program, kLocationTitle, "4"));
  ASSERT_TRUE(program.WaitForText(18, 25, "Location of PAF database: "));
  program.Type((database_ / "INDIV2.DAT").string());
  program.Press("Enter");
  ASSERT_TRUE(program.WaitForText(
      1, 1, "What you have selected is a file, but not a GEDCOM file."));
  program.Press("Down");  // any key, an extended one too

  // A directory without NAME2.DAT.
  ASSERT_TRUE(Choose(program, kLocationTitle, "4"));
  ASSERT_TRUE(program.WaitForText(18, 25, "Location of PAF database: "));
  program.Type(empty.string());
  program.Press("Enter");
  ASSERT_TRUE(program.WaitForText(
      1, 1,
      "The directory you have selected does not contain a PAF database."));
  program.Type("x");
  EXPECT_TRUE(fs::is_empty(empty));  // nothing created there

  ASSERT_TRUE(Choose(program, kLocationTitle, "4"));
  ASSERT_TRUE(program.WaitForText(18, 25, "Location of PAF database: "));
  program.Type(database_.string());
  program.Press("Enter");
  ASSERT_TRUE(Choose(program, kOutputTitle, "1"));

  // A RIN out of range.
  ASSERT_TRUE(Choose(program, kIdentifyTitle, "1"));
  ASSERT_TRUE(program.WaitForText(17, 33, "Which RIN? "));
  program.Type("99999");
  program.Press("Enter");
  ASSERT_TRUE(program.WaitForText(18, 15, "RINs must be between 1 and "));
  EXPECT_EQ(program.CellColours(18, 15), std::make_pair(14, 4));
  program.Type("x");

  // A name that is not in NAME2.DAT, then giving up.
  ASSERT_TRUE(Choose(program, kIdentifyTitle, "2"));
  ASSERT_TRUE(program.WaitForText(1, 31, "Individual Search"));
  program.Type("ZZQXNOSUCHNAME");
  program.Press("Enter");
  ASSERT_TRUE(
      program.WaitForText(23, 1, "Name not found in NAME2.DAT.  Hit <Enter>"));
  program.Type("x");
  program.Press("F2");
  ASSERT_TRUE(program.WaitForText(23, 1, "Are you sure? (Y/N)"));
  program.Type("y");

  // A RIN list that is not there.
  ASSERT_TRUE(Choose(program, kIdentifyTitle, "3"));
  ASSERT_TRUE(program.WaitForText(18, 15, "Location and name of input file: "));
  program.Type("NOFILE.RIN");
  program.Press("Enter");
  ASSERT_TRUE(program.WaitForText(
      18, 15, "NOFILE.RIN doesn't exists.  Hit any key to continue."));
  program.Type("x");
  ASSERT_TRUE(Choose(program, kIdentifyTitle, "0"));
  EXPECT_EQ(program.WaitExit(), 0);
}

// A menu is shown whole, its highlight too, before it waits; then nothing
// wakes the program until a key comes, and the key's change shows at once.
TEST_F(SessionE2eTest, AMenuWaitsWithoutWakingAndAnswersAKeyAtOnce) {
  PtyProgram program;
  ASSERT_TRUE(Start(program, {database_.string()}));
  ASSERT_TRUE(program.WaitForTextAnywhere(kOutputTitle));
  constexpr std::pair<int, int> kHighlight{15, 0};
  // The highlight comes with the rest of the menu, not a moment after; on a
  // busy machine the terminal may still be reading the screen's last bytes.
  EXPECT_TRUE(program.PumpUntil(
      [&] { return program.CellColours(12, 22) == kHighlight; },
      milliseconds(2000)));
  program.Pump(milliseconds(200));
  const long before = program.ContextSwitches();
  program.Pump(milliseconds(1500));
  EXPECT_LE(program.ContextSwitches() - before, 1);
  program.Press("Down");
  // How soon it answers is menu_bench's to measure; here only that it does.
  EXPECT_TRUE(program.PumpUntil(
      [&] { return program.CellColours(13, 22) == kHighlight; },
      milliseconds(2000)));
  EXPECT_NE(program.CellColours(12, 22), kHighlight);
  program.Type("0");
  EXPECT_EQ(program.WaitExit(), 0);
}

// A GEDCOM tree whose names code page 437 mostly lacks: Polish, Greek and
// Japanese, the last in letters two cells wide.
constexpr char kLettersTree[] =
    "0 HEAD\n1 CHAR UTF-8\n"
    "0 @I1@ INDI\n1 NAME Hans /Müller/\n1 SEX M\n1 FAMS @F1@\n"
    "0 @I2@ INDI\n1 NAME Zofia /Żółć/\n1 SEX F\n1 BIRT\n2 DATE 1950\n"
    "2 PLAC Łódź\n1 FAMS @F1@\n"
    "0 @I3@ INDI\n1 NAME 太郎 /山田/\n1 SEX M\n1 BIRT\n2 DATE 1975\n"
    "1 FAMC @F1@\n"
    "0 @I4@ INDI\n1 NAME Σοφία /Παπαδοπούλου/\n1 SEX F\n1 BIRT\n"
    "2 DATE 1977\n1 FAMC @F1@\n"
    "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n1 CHIL @I4@\n"
    "0 TRLR\n";

// The letters of cells [from, from + count) of a row, each once.
std::string CellsText(const std::vector<std::string>& cells, std::size_t from,
                      std::size_t count) {
  std::string text;
  for (std::size_t c = from; c < from + count && c < cells.size(); ++c) {
    text += cells[c];
  }
  return text;
}

// The confirmation form and the report on the screen show every letter of
// a GEDCOM source's names, a wide letter in two cells, with what follows it
// in the cells the terminal puts it in.
TEST_F(SessionE2eTest, AGedcomSourceShowsEveryLetterOnTheScreen) {
  const fs::path tree = NewDirectory() / "letters.ged";
  WriteFile(tree, kLettersTree);
  PtyProgram program;
  ASSERT_TRUE(Start(program, {tree.string()}));
  ASSERT_TRUE(Choose(program, kOutputTitle, "1"));
  ASSERT_TRUE(Choose(program, kIdentifyTitle, "1"));
  ASSERT_TRUE(program.WaitForText(17, 33, "Which RIN? "));
  program.Type("2");
  program.Press("Enter");
  ASSERT_TRUE(
      program.WaitForText(23, 1, "RIN = 2  Is this the individual? (Y/N)"));
  EXPECT_TRUE(program.WaitForText(3, 1, "Surname: Żółć "));
  EXPECT_TRUE(program.WaitForText(3, 28, "Given1: Zofia "));
  EXPECT_TRUE(program.WaitForTextAnywhere("Łódź"));
  program.Type("Y");
  ASSERT_TRUE(program.WaitForText(24, 35, "Hit <Enter>"));
  EXPECT_TRUE(program.WaitForTextAnywhere("Relatives of Zofia ŻÓŁĆ"));
  EXPECT_TRUE(program.WaitForTextAnywhere("Σοφία ΠΑΠΑΔΟΠΟΎΛΟΥ (1977-)"));
  // Each of the four wide letters takes two cells, in the list and in the
  // index; what follows them stands in the cell after the last.
  int shown = 0;
  for (int row = 1; row <= 24; ++row) {
    const std::vector<std::string> cells = program.RowCells(row);
    for (std::size_t c = 0; c + 17 <= cells.size(); ++c) {
      if (cells[c] != "太" && cells[c] != "山") continue;
      EXPECT_EQ(cells[c + 1], "") << row;
      if (CellsText(cells, c, 9) == "太郎 山田") {
        EXPECT_EQ(CellsText(cells, c + 9, 8), " (1975-)") << row;
        ++shown;
      } else if (CellsText(cells, c, 10) == "山田, 太郎") {
        EXPECT_EQ(CellsText(cells, c + 10, 4), " - c") << row;
        ++shown;
      }
      break;
    }
  }
  EXPECT_GE(shown, 2) << program.ScreenDump();  // the list and the index
  program.Press("Enter");
  ASSERT_TRUE(Choose(program, kIdentifyTitle, "0"));
  EXPECT_EQ(program.WaitExit(), 0);
}

// The search form takes any letter typed for a GEDCOM source and finds the
// name in any case; Backspace takes a letter with its mark.
TEST_F(SessionE2eTest, TheSearchFormTakesAndFindsAnyLetter) {
  const fs::path tree = NewDirectory() / "letters.ged";
  WriteFile(tree, kLettersTree);
  PtyProgram program;
  ASSERT_TRUE(Start(program, {tree.string()}));
  ASSERT_TRUE(Choose(program, kOutputTitle, "1"));
  struct Search {
    std::string typed;
    std::string shown;  // the surname field after typing
    int rin;
    std::string given;  // the match's given name on its form
  };
  const Search searches[] = {
      {"山田", "山田", 3, "太郎 "},
      {"παπαδοπούλου", "παπαδοπούλου", 4, "Σοφία "},
      // Every letter typed as its base and a mark, which the tree holds
      // precomposed; e and a combining acute, one letter, which Backspace
      // takes whole.
      {"Z\xCC\x87o\xCC\x81łc\xCC\x81"
       "e\xCC\x81",
       "Z\xCC\x87o\xCC\x81łc\xCC\x81"
       "e\xCC\x81",
       2, "Zofia "},
  };
  for (const Search& search : searches) {
    SCOPED_TRACE(search.typed);
    ASSERT_TRUE(Choose(program, kIdentifyTitle, "2"));
    ASSERT_TRUE(program.WaitForText(25, 1, "F1 - Search"));
    program.Type(search.typed);
    EXPECT_TRUE(program.WaitForText(3, 10, search.shown));
    if (search.rin == 2) {
      program.Press("Backspace");
      EXPECT_TRUE(program.WaitForText(3, 10, "Z\xCC\x87o\xCC\x81łc\xCC\x81 "));
    }
    program.Press("F1");
    ASSERT_TRUE(program.WaitForText(
        23, 1,
        "RIN = " + std::to_string(search.rin) + "  Is this the match? (Y/N)"));
    EXPECT_TRUE(program.WaitForText(3, 28, "Given1: " + search.given));
    if (search.rin != 2) {
      program.Type("n");
      ASSERT_TRUE(
          program.WaitForText(23, 1, "Continue with the search? (Y/N)"));
      program.Type("n");
      continue;
    }
    program.Type("y");
    ASSERT_TRUE(program.WaitForText(24, 35, "Hit <Enter>"));
    EXPECT_TRUE(program.WaitForTextAnywhere("Relatives of Zofia ŻÓŁĆ"));
    program.Press("Enter");
  }
  ASSERT_TRUE(Choose(program, kIdentifyTitle, "0"));
  EXPECT_EQ(program.WaitExit(), 0);
}

// On a terminal that is not UTF-8 a letter code page 437 lacks shows as "?"
// (a wide one in its two cells), and the others as the terminal's own
// stand-ins for the code page's glyphs.
TEST_F(SessionE2eTest, ANarrowTerminalShowsLettersItLacksAsQuestionMarks) {
  const fs::path tree = NewDirectory() / "letters.ged";
  WriteFile(tree, kLettersTree);
  PtyProgram program;
  ASSERT_TRUE(
      program.Start({"--date", kDate, tree.string()}, {"LANG=C", "LC_ALL=C"}));
  ASSERT_TRUE(Choose(program, kOutputTitle, "1"));
  ASSERT_TRUE(Choose(program, kIdentifyTitle, "1"));
  ASSERT_TRUE(program.WaitForText(17, 33, "Which RIN? "));
  program.Type("3");
  program.Press("Enter");
  ASSERT_TRUE(
      program.WaitForText(23, 1, "RIN = 3  Is this the individual? (Y/N)"));
  EXPECT_TRUE(program.WaitForText(3, 1, "Surname: ? ?  "));
  EXPECT_TRUE(program.WaitForText(3, 28, "Given1: ? ?  "));
  program.Type("N");
  ASSERT_TRUE(Choose(program, kIdentifyTitle, "0"));
  EXPECT_EQ(program.WaitExit(), 0);
}

}  // namespace
}  // namespace e2e
