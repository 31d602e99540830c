// Every stored fuzz input, seeds and past failures alike, run again through
// the same entry functions as the fuzz targets. An input that ever made a
// target fail is kept under fuzz/crashes/<target>/ so the fault stays fixed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_entries.h"

namespace {

std::filesystem::path SourceDirectory() {
  const char* fromEnvironment = std::getenv("ORVANT_SOURCE_DIR");
  return fromEnvironment != nullptr ? fromEnvironment : ORVANT_SOURCE_DIR;
}

std::vector<std::filesystem::path> InputsOf(
    const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> inputs;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.is_regular_file() && entry.path().filename() != "README.md") {
      inputs.push_back(entry.path());
    }
  }
  return inputs;
}

std::string ContentsOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class StoredInputsTest : public ::testing::TestWithParam<fuzz::NamedEntry> {};

TEST_P(StoredInputsTest, EverySeedAndPastCrashRunsCleanly) {
  const fuzz::NamedEntry& target = GetParam();
  const std::filesystem::path fuzzDirectory = SourceDirectory() / "fuzz";
  std::vector<std::filesystem::path> seeds =
      InputsOf(fuzzDirectory / "corpus" / target.name);
  EXPECT_FALSE(seeds.empty()) << "no seed corpus for " << target.name;
  std::vector<std::filesystem::path> inputs = seeds;
  for (const auto& crash : InputsOf(fuzzDirectory / "crashes" / target.name)) {
    inputs.push_back(crash);
  }
  // Whoever meets a failure reads there where its input goes.
  EXPECT_NE(ContentsOf(fuzzDirectory / "crashes" / "README.md")
                .find("`" + std::string(target.name) + "`"),
            std::string::npos)
      << "fuzz/crashes/README.md does not name " << target.name;
  for (const std::filesystem::path& path : inputs) {
    SCOPED_TRACE(path.string());
    std::string bytes = ContentsOf(path);
    // A failed check aborts the whole test binary, naming the check.
    EXPECT_EQ(target.entry(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                           bytes.size()),
              0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    FuzzTargets, StoredInputsTest, ::testing::ValuesIn(fuzz::AllEntries()),
    [](const ::testing::TestParamInfo<fuzz::NamedEntry>& info) {
      return std::string(info.param.name);
    });

}  // namespace
