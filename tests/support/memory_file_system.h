// A DOS-like file system in memory, for tests and fuzz targets.
//
// It records what happened to it, so a test can check what was written and
// removed and that the database files were only read. It needs nothing but
// the platform library, so the fuzz builds (which have no GoogleTest) use it
// too.
#ifndef ORVANT_TESTS_SUPPORT_MEMORY_FILE_SYSTEM_H_
#define ORVANT_TESTS_SUPPORT_MEMORY_FILE_SYSTEM_H_

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/file_system.h"

namespace testing_support {

/// A DOS-like file system in memory: names are matched without regard to
/// case and "/" or "\" separate. Drives "A:" to "Z:" exist when a directory
/// on them was added (AddDirectory("C:\\")) ; paths without a drive are on C:.
class MemoryFileSystem : public platform::FileSystem {
 public:
  MemoryFileSystem();

  // Seeding and inspection.
  void AddDirectory(std::string_view path);
  /// Adds a file (and its directories).
  void AddFile(std::string_view path, std::string contents);
  /// Makes `link` another name of the file `target`, as a link would: it
  /// exists while the target does, reads and writes reach the target, and
  /// SameFile tells the two one file. Removing or renaming `link` acts on
  /// the name alone.
  void AddLink(std::string_view link, std::string_view target);
  /// Adds an entry that is neither a file nor a directory, as a device or a
  /// FIFO is (and its directories): it cannot be opened for reading.
  void AddSpecialEntry(std::string_view path);
  /// Makes writes under `directory` fail as on read-only media.
  void MakeReadOnly(std::string_view directory);
  /// Makes the next ReadWholeFile of `path` meet the file changed by
  /// another program after it was opened: the file holds `after` from its
  /// first read on, and the read fails as the real one does when `after`
  /// is shorter or longer (platform::ReadWholeOpenFile). Every other whole
  /// read is made at once, and nothing changes it meanwhile.
  void ChangeWhileRead(std::string_view path, std::string after);
  /// Makes writes fail with kNoSpace once `bytes` have been written in all.
  void LimitSpace(std::size_t bytes) { spaceLeft_ = bytes; }
  bool Exists(std::string_view path) const;
  /// Contents of a file; empty when missing.
  std::string Contents(std::string_view path) const;
  /// Every file path (normalised, upper case) that exists.
  std::vector<std::string> Files() const;
  std::size_t fileCount() const { return files_.size(); }
  /// Every ReadAt and ReadWholeFile so far.
  std::uint64_t reads() const { return reads_; }
  /// Every byte written so far, in all files.
  std::uint64_t bytesWritten() const { return bytesWritten_; }

  // What happened, in normalised form.
  std::vector<std::string> opened;   // OpenForReading and ReadWholeFile
  std::vector<std::string> written;  // OpenForWriting
  std::vector<std::string> removed;
  std::vector<std::pair<std::string, std::string>> renamed;

  // platform::FileSystem
  bool DirectoryExists(std::string_view path) override;
  bool FileExists(std::string_view path) override;
  platform::EntryKind KindOfEntry(std::string_view path) override;
  platform::Result<std::unique_ptr<platform::ReadableFile>> OpenForReading(
      std::string_view path) override;
  platform::Result<std::string> ReadWholeFile(std::string_view path) override;
  bool SameFile(std::string_view first, std::string_view second) override;
  platform::Result<std::unique_ptr<platform::WritableFile>> OpenForWriting(
      std::string_view path, platform::WriteMode mode) override;
  platform::Status Remove(std::string_view path) override;
  platform::Status Rename(std::string_view from, std::string_view to) override;
  platform::Status CheckWritable(std::string_view path) override;
  platform::Status CreateDirectories(std::string_view path) override;
  std::string UserConfigDirectory() override { return userConfigDirectory; }

  /// What UserConfigDirectory answers.
  std::string userConfigDirectory = "C:\\HOME\\.CONFIG\\ORVANT\\";

  /// "c:/paf//data/" -> "C:\PAF\DATA"; a path without a drive gets "C:".
  static std::string Normalise(std::string_view path);

 private:
  friend class MemoryReadableFile;
  friend class MemoryWritableFile;
  friend class ChangingReadableFile;
  bool IsReadOnly(const std::string& normalised) const;
  std::string Parent(const std::string& normalised) const;
  /// The name a path reaches: the target of a link, else the path itself.
  std::string Reached(std::string_view path) const;

  std::map<std::string, std::string> files_;
  std::set<std::string> directories_;
  std::set<std::string> specialEntries_;
  std::set<std::string> readOnly_;
  std::map<std::string, std::string> links_;
  std::map<std::string, std::string> changesWhileRead_;
  std::size_t spaceLeft_ = SIZE_MAX;
  std::uint64_t reads_ = 0;
  std::uint64_t bytesWritten_ = 0;
};

}  // namespace testing_support

#endif  // ORVANT_TESTS_SUPPORT_MEMORY_FILE_SYSTEM_H_
