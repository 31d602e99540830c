// A small in-memory file system for the fuzz targets and their replay test.
//
// The fuzz builds have no GoogleTest, so they cannot use the test fakes; this
// one holds just what a report, a scan or an import needs: files by name
// (matched without regard to case, "/" and "\" alike, no drives), appends,
// removals, renames and temporary directories. It counts every positioned
// read, so a target can check that the work done stays in proportion to the
// size of its input.
#ifndef ORVANT_FUZZ_MEMORY_FILES_H_
#define ORVANT_FUZZ_MEMORY_FILES_H_

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace fuzz {

class MemoryFiles : public platform::FileSystem {
 public:
  MemoryFiles();

  /// Adds a file (and the directories above it).
  void AddFile(std::string_view path, std::string contents);
  void AddDirectory(std::string_view path);
  /// The contents of a file, empty when it is missing.
  std::string Contents(std::string_view path) const;
  bool Exists(std::string_view path) const;
  /// Number of files that exist.
  std::size_t fileCount() const { return files_.size(); }
  /// Number of temporary directories that still exist.
  int temporaryDirectories() const { return temporaryLive_; }
  /// Every ReadAt so far.
  std::uint64_t reads() const { return reads_; }
  /// Every byte written so far, in all files.
  std::uint64_t bytesWritten() const { return bytesWritten_; }

  // platform::FileSystem
  bool DirectoryExists(std::string_view path) override;
  bool FileExists(std::string_view path) override;
  platform::Result<std::unique_ptr<platform::ReadableFile>> OpenForReading(
      std::string_view path) override;
  platform::Result<std::string> ReadWholeFile(std::string_view path) override;
  platform::Result<std::unique_ptr<platform::WritableFile>> OpenForWriting(
      std::string_view path, platform::WriteMode mode) override;
  platform::Status Remove(std::string_view path) override;
  platform::Status Rename(std::string_view from, std::string_view to) override;
  platform::Result<std::string> MakeTemporaryDirectory() override;
  platform::Status RemoveDirectory(std::string_view path) override;

  /// "c:/a//b/" -> "\A\B": upper case, one "\" between names, a drive
  /// prefix dropped, no "\" at the end except for the root.
  static std::string Normalise(std::string_view path);

 private:
  friend class MemoryReadable;
  friend class MemoryWritable;
  static std::string Parent(const std::string& normalised);

  std::map<std::string, std::string> files_;
  std::set<std::string> directories_;
  std::uint64_t reads_ = 0;
  std::uint64_t bytesWritten_ = 0;
  int temporaryCount_ = 0;
  int temporaryLive_ = 0;
};

}  // namespace fuzz

#endif  // ORVANT_FUZZ_MEMORY_FILES_H_
