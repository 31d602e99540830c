// Running the real orvant without a terminal, on databases of a test's own:
// the files and directories it gets, how it is started (a file-size limit,
// another user, where its standard output goes) and how it ended.
//
// Every directory is new and removed at the end; the PAF files a test
// protects are made read-only and checked at the end to hold the bytes
// they had.
#ifndef ORVANT_TESTS_RELIABILITY_PROGRAM_RUN_H_
#define ORVANT_TESTS_RELIABILITY_PROGRAM_RUN_H_

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "paf/records.h"

namespace reliability {

inline constexpr uid_t kNobody = 65534;
inline constexpr char kDate[] = "12-22-2026";
inline constexpr const char* kPafFiles[] = {"INDIV2.DAT", "MARR2.DAT",
                                            "NAME2.DAT"};

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);
/// The names in `directory`, sorted.
std::vector<std::string> Listing(const std::filesystem::path& directory);
/// True when every line of `text` ends in CR LF: nothing was cut mid-line.
bool WholeLines(const std::string& text);
paf::NameRecord Name(std::string_view text);
/// One couple with `children` children: a report long enough to be caught
/// in the middle (RIN 1 is the father).
void WriteWideFamily(const std::filesystem::path& directory, int children);

struct Finished {
  bool exited = false;
  int exitCode = -1;  // -1 when ended by a signal
  int signal = 0;
  std::string errors;  // standard error
};

struct ChildSetup {
  std::optional<rlim_t> fileSizeLimit;
  bool asNobody = false;
  std::string temporaryDirectory;  // TMPDIR, when not empty
  std::string standardOutput;      // a file for standard output, when given
  bool closedPipe = false;  // standard output a pipe nobody reads any more
};

class ProgramRunTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// A new directory that every user may enter and write.
  std::filesystem::path NewDirectory();
  /// Keeps the bytes of `path`, to be checked at the end.
  void Keep(const std::filesystem::path& path);
  /// Makes the PAF files in `directory` read-only and keeps their bytes.
  void Protect(const std::filesystem::path& directory);
  std::filesystem::path SampleCopy();
  std::filesystem::path WideFamily(int children);

  /// Root ignores permission bits; the program then runs as nobody.
  static bool CanDropPrivileges();

  /// Starts `orvant --date ... arguments` without a terminal, with the
  /// ending signals at their defaults whatever the test runner ignores.
  void Start(const std::vector<std::string>& arguments,
             const ChildSetup& setup = {});
  /// Waits for the program started last, at most two minutes.
  Finished Wait();
  Finished Run(const std::vector<std::string>& arguments,
               const ChildSetup& setup = {});
  /// Waits until `path` holds at least `bytes` bytes; false on timeout.
  static bool WaitForSize(const std::filesystem::path& path,
                          std::uintmax_t bytes);

  std::filesystem::path sample_;
  std::vector<std::filesystem::path> directories_;
  std::map<std::filesystem::path, std::string> kept_;
  std::filesystem::path errorsPath_;
  pid_t running_ = -1;
};

}  // namespace reliability

#endif  // ORVANT_TESTS_RELIABILITY_PROGRAM_RUN_H_
