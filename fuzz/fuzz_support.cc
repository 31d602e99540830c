/*
 * Turns a fuzz input into database files in memory, runs a batch on them and checks the result.
 * SplitParts cuts the input into views, AddDatabase stores up to three as files, and
 * DatabaseUnchanged later compares the files with those same views. CheckingSink checks the
 * report's lines on their way to another sink; Heading has to come first in each report, since it
 * clears what the previous one listed.
 */
#include "fuzz/fuzz_support.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "batch/batch.h"
#include "tests/support/fakes.h"
#include "tests/support/string_writer.h"

namespace fuzz {

using testing_support::MemoryFileSystem;

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

void AddDatabase(MemoryFileSystem& files,
                 const std::vector<std::string_view>& parts,
                 std::size_t first) {
  files.AddDirectory(kDirectory);
  // A missing part leaves its file absent, while an empty part makes an empty file.
  for (std::size_t i = 0; i < 3 && first + i < parts.size(); ++i) {
    files.AddFile(std::string(kDirectory) + kDatabaseFiles[i],
                  std::string(parts[first + i]));
  }
}

bool DatabaseUnchanged(const MemoryFileSystem& files,
                       const std::vector<std::string_view>& parts,
                       std::size_t first) {
  for (std::size_t i = 0; i < 3; ++i) {
    std::string path = std::string(kDirectory) + kDatabaseFiles[i];
    if (first + i < parts.size()) {
      // A file without a part must still be absent, so one created by the run counts as a change.
      if (files.Contents(path) != parts[first + i]) return false;
    } else if (files.Exists(path)) {
      return false;
    }
  }
  return true;
}

batch::BatchOutcome RunBatchOnDatabase(MemoryFileSystem& files,
                                       batch::BatchRequest request,
                                       std::vector<std::string>* errors) {
  // The request is a copy, so the caller's own source fields stay as they were.
  request.source = kDirectory;
  request.sourceName = kDirectory;
  testing_support::FakePlatform fake;
  testing_support::StringWriter standardOutput;
  return batch::RunBatch(
      request,
      {files, fake.clock, fake.printer, standardOutput,
       [errors](const std::string& line) { errors->push_back(line); }});
}

std::uint64_t ReadBudget(std::size_t bytes) {
  // Widened to 64 bits before multiplying. No bytes give 64 * 64 + 4096 = 8192 reads.
  return 64 * (std::uint64_t{bytes} + 64) + 4096;
}

std::vector<std::string_view> SplitParts(std::string_view input,
                                         std::size_t parts) {
  std::vector<std::string_view> pieces;
  // The last piece keeps any further separators: with parts = 2, three separated texts give the
  // first alone and the other two together. The views point into the input, which must outlive
  // them.
  while (pieces.size() + 1 < parts) {
    std::size_t at = input.find(kPartSeparator);
    if (at == std::string_view::npos) break;
    pieces.push_back(input.substr(0, at));
    input.remove_prefix(at + kPartSeparator.size());
  }
  pieces.push_back(input);
  return pieces;
}

platform::Status CheckingSink::Heading(std::string_view heading) {
  listed_.clear();
  indexLines_ = 0;
  return target_.Heading(heading);
}

platform::Status CheckingSink::RelativeLine(std::string_view line) {
  std::size_t at = line.find_first_not_of(' ');
  std::int32_t rin = 0;
  // A blank line leaves nothing to parse, so from_chars fails and the check below aborts.
  const char* first =
      line.data() + (at == std::string_view::npos ? line.size() : at);
  auto [end, failure] = std::from_chars(first, line.data() + line.size(), rin);
  // For "  12.  Name" the number is 12 and the rest starts with ".  ", as required.
  Require(failure == std::errc() &&
              line.substr(static_cast<std::size_t>(end - line.data()))
                      .substr(0, 3) == ".  ",
          "a relative's line starts with its RIN");
  Require(rin >= 1 && rin <= individualCount_, "a listed RIN is in range");
  Require(listed_.insert(rin).second, "each relative is listed once");
  return target_.RelativeLine(line);
}

platform::Status CheckingSink::IndexTitle() {
  indexed_ = true;
  return target_.IndexTitle();
}

platform::Status CheckingSink::IndexLine(std::string_view text) {
  ++indexLines_;
  return target_.IndexLine(text);
}

platform::Status CheckingSink::Finish() {
  if (indexed_) {
    // Four relatives listed need five index lines.
    Require(indexLines_ == listed_.size() + 1,
            "the index holds everyone listed and the starting individual");
  }
  // Cleared so that a following report without an index is not held to the count.
  indexed_ = false;
  return target_.Finish();
}

}  // namespace fuzz
