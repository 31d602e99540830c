// The file system on a POSIX host.
//
// Program paths are mapped by MapDosPath (drives from --drive, the current
// directory) and then looked up name by name: a name with an exact entry is
// taken as it is, otherwise the first entry (in byte order) that matches it
// without regard to case. A file created new gets its last name as spelled.
// A directory found once is remembered by its spelling, so a file named
// again costs no lookup of the directories above it; when a remembered
// directory no longer leads to the file (removed or renamed meanwhile), the
// names are looked up again.
// PAF files are only ever opened with O_RDONLY, so reading never creates.
#ifndef ORVANT_PLATFORM_POSIX_POSIX_FILE_SYSTEM_H_
#define ORVANT_PLATFORM_POSIX_POSIX_FILE_SYSTEM_H_

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/file_system.h"
#include "platform/posix/dos_path.h"

namespace platform::posix {

class PosixFileSystem : public FileSystem {
 public:
  /// `currentDirectory` is where paths without a drive or a leading
  /// separator start; empty means the process's working directory.
  explicit PosixFileSystem(DriveMap drives, std::string currentDirectory = "");

  bool DirectoryExists(std::string_view path) override;
  bool FileExists(std::string_view path) override;
  /// By stat, links followed.
  EntryKind KindOfEntry(std::string_view path) override;
  Result<std::unique_ptr<ReadableFile>> OpenForReading(
      std::string_view path) override;
  Result<std::string> ReadWholeFile(std::string_view path) override;
  /// By device and inode, links followed.
  bool SameFile(std::string_view first, std::string_view second) override;
  Result<std::unique_ptr<WritableFile>> OpenForWriting(std::string_view path,
                                                       WriteMode mode) override;
  Status Remove(std::string_view path) override;
  Status Rename(std::string_view from, std::string_view to) override;
  /// The work file is opened with O_CREAT | O_EXCL | O_NOFOLLOW; kReplace
  /// renames it over the file (a link's target, found by realpath), kNew
  /// moves it only where no entry is (renameat2 with RENAME_NOREPLACE, or a
  /// hard link). Until Commit or removal its host path is kept where a
  /// handler of the signals that end the program unlinks it.
  Result<std::unique_ptr<PendingFile>> CreatePending(std::string_view path,
                                                     std::string_view workName,
                                                     Placing placing) override;
  Status CheckWritable(std::string_view path) override;
  // In user_directories.cc.
  Status CreateDirectories(std::string_view path) override;
  std::string UserConfigDirectory() override;

  // For tools that need a scratch directory (the benchmarks); the program
  // itself never makes one.
  /// Makes a new private directory under $TMPDIR (or /tmp) and gives its
  /// path, ending in "\", in the program's own path form.
  Result<std::string> MakeTemporaryDirectory();
  /// Removes an empty directory.
  Status RemoveDirectory(std::string_view path);

  /// The host path a program path names when every name exists (exact or
  /// case-insensitive match); kNotFound naming the path otherwise.
  Result<std::string> ResolveExisting(std::string_view path);
  /// The host path for a file to be created or replaced: the directories
  /// must exist; the last name is an existing entry that matches it, or the
  /// name as spelled.
  Result<std::string> ResolveForCreate(std::string_view path);

 private:
  Result<HostPath> Map(std::string_view path) const;
  std::optional<std::string> LookUp(const std::string& directory,
                                    const std::string& name);
  std::optional<std::string> ResolveNames(const HostPath& path,
                                          std::size_t count);
  std::optional<std::string> Parent(const HostPath& path);
  template <typename Operation>
  auto Resolving(Operation operation);
  int OpenExistingReadOnly(const HostPath& path);
  bool Exists(std::string_view path, EntryKind kind);

  static constexpr std::size_t kMaxRememberedLookups = 4096;

  DriveMap drives_;
  std::string currentDirectory_;
  // (host directory, folded name) -> the entry that matched it by case.
  std::map<std::pair<std::string, std::string>, std::string> lookups_;
  // Directory as spelled (start and names joined by "/") -> its host path.
  std::map<std::string, std::string> directories_;
  // Set when Parent answered from directories_.
  bool usedRemembered_ = false;
};

}  // namespace platform::posix

#endif  // ORVANT_PLATFORM_POSIX_POSIX_FILE_SYSTEM_H_
