#include "platform/posix/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <vector>

#include "platform/posix/errno_status.h"

namespace platform::posix {
namespace {

std::string Child(const std::string& directory, const std::string& name) {
  if (!directory.empty() && directory.back() == '/') return directory + name;
  return directory + "/" + name;
}

// While it lives, the signals that end the program wait: a block being
// written would otherwise be cut short by the kernel when one comes (it
// stops a write to a file for a signal that ends the process), and the
// file left ending in half a line. The signal is taken as soon as the
// block is whole.
class EndingSignalsWait {
 public:
  EndingSignalsWait() {
    sigset_t ending;
    sigemptyset(&ending);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
      sigaddset(&ending, signal);
    }
    pthread_sigmask(SIG_BLOCK, &ending, &before_);
  }
  ~EndingSignalsWait() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  EndingSignalsWait(const EndingSignalsWait&) = delete;
  EndingSignalsWait& operator=(const EndingSignalsWait&) = delete;

 private:
  sigset_t before_{};
};

bool IsDots(const char* name) {
  return name[0] == '.' &&
         (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Every entry of `directory` (without "." and ".."); empty when it cannot be
// read.
std::vector<std::string> Entries(const std::string& directory) {
  std::vector<std::string> names;
  DIR* dir = opendir(directory.c_str());
  if (dir == nullptr) return names;
  while (const dirent* entry = readdir(dir)) {
    if (!IsDots(entry->d_name)) names.emplace_back(entry->d_name);
  }
  closedir(dir);
  return names;
}

enum class Kind { kMissing, kDirectory, kFile, kOther };

Kind KindOf(const std::string& hostPath) {
  struct stat info;
  if (stat(hostPath.c_str(), &info) != 0) return Kind::kMissing;
  if (S_ISDIR(info.st_mode)) return Kind::kDirectory;
  if (S_ISREG(info.st_mode)) return Kind::kFile;
  return Kind::kOther;
}

bool IsReadableDirectory(const std::string& hostPath) {
  return KindOf(hostPath) == Kind::kDirectory &&
         access(hostPath.c_str(), R_OK | X_OK) == 0;
}

// True when any entry of `directory` matching the wildcard `pattern` is of
// kind `kind`.
bool AnyMatch(const std::string& directory, const std::string& pattern,
              Kind kind) {
  for (const auto& entry : Entries(directory)) {
    if (WildcardMatch(pattern, entry) &&
        KindOf(Child(directory, entry)) == kind) {
      return true;
    }
  }
  return false;
}

// The pages of a large block made at once, before it is written
// (MADV_POPULATE_WRITE), rather than one page fault at a time as the
// zeroing and the read first touch them: the tens of thousands of faults
// of a file of a hundred megabytes cost more than the one call. A 177 MB
// file is read whole in 0.078 s rather than 0.091 s on this machine (the
// median of eight fresh processes each; 0.013 s to read it through one
// small buffer, as cat does). Huge pages (MADV_HUGEPAGE) read it faster
// when they come at once, but on a busy host their first touch stalls
// now and then for tenths of a second, and a whole report then took
// longer than on small pages. A kernel older than 5.14 refuses the call,
// and the pages are made as they are touched.
void PrefaultBlock(char* data, std::size_t length) {
  constexpr std::uintptr_t kPage = 4096;
  if (length < 2048 * kPage) return;
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t from = (start + kPage - 1) & ~(kPage - 1);
  const std::uintptr_t to = (start + length) & ~(kPage - 1);
  (void)madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
}

Status ReadFully(int fd, std::uint64_t offset, std::size_t length,
                 std::string* bytes, std::string_view name) {
  if (length > bytes->capacity()) {
    bytes->clear();
    bytes->reserve(length);
    PrefaultBlock(bytes->data(), length);
  }
  bytes->resize(length);
  std::size_t got = 0;
  while (got < length) {
    ssize_t n = pread(fd, bytes->data() + got, length - got,
                      static_cast<off_t>(offset + got));
    if (n < 0) {
      if (errno == EINTR) continue;
      int error = errno;
      bytes->resize(got);
      return ErrnoStatus(error, name);
    }
    if (n == 0) break;  // end of file: the rest is not there
    got += static_cast<std::size_t>(n);
  }
  bytes->resize(got);
  return Status::Ok();
}

class PosixReadableFile : public ReadableFile {
 public:
  PosixReadableFile(int fd, std::string name)
      : fd_(fd), name_(std::move(name)) {}
  ~PosixReadableFile() override { close(fd_); }
  PosixReadableFile(const PosixReadableFile&) = delete;
  PosixReadableFile& operator=(const PosixReadableFile&) = delete;

  Status ReadAt(std::uint64_t offset, std::size_t length,
                std::string* bytes) override {
    return ReadFully(fd_, offset, length, bytes, name_);
  }
  Result<std::uint64_t> Size() override {
    struct stat info;
    if (fstat(fd_, &info) != 0) return ErrnoStatus(errno, name_);
    return static_cast<std::uint64_t>(info.st_size);
  }

 private:
  int fd_;
  std::string name_;
};

// Writes the whole block at the end of the file. A write that fails part
// way (a full disk, a file-size limit) takes back what it wrote of this
// block, so the file never ends in half a line: it holds every block
// written before, whole. Every write goes to the end of the file, so the
// block began that many bytes before the end; the size is asked only then,
// not before every block.
Status WriteBlock(int fd, std::string_view bytes, std::string_view name) {
  const EndingSignalsWait whole;
  std::size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      struct stat after;
      if (written > 0 && fstat(fd, &after) == 0 &&
          static_cast<std::uint64_t>(after.st_size) >= written) {
        (void)ftruncate(fd, after.st_size - static_cast<off_t>(written));
      }
      return ErrnoStatus(error, name);
    }
    written += static_cast<std::size_t>(n);
  }
  return Status::Ok();
}

class PosixWritableFile : public WritableFile {
 public:
  PosixWritableFile(int fd, std::string name)
      : fd_(fd), name_(std::move(name)) {}
  ~PosixWritableFile() override {
    if (fd_ >= 0) close(fd_);
  }
  PosixWritableFile(const PosixWritableFile&) = delete;
  PosixWritableFile& operator=(const PosixWritableFile&) = delete;

  Status Write(std::string_view bytes) override {
    if (fd_ < 0) return Status::IoError(name_ + ": already closed");
    return WriteBlock(fd_, bytes, name_);
  }
  Status Close() override {
    if (fd_ < 0) return Status::Ok();
    int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0 && errno != EINTR) return ErrnoStatus(errno, name_);
    return Status::Ok();
  }

 private:
  int fd_;
  std::string name_;
};

// The work files that a signal ending the program must not leave behind,
// by host path. The handler reads only these fixed arrays, and they change
// only while the ending signals wait, so it never meets half a path.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr std::size_t kEndingSignalCount = std::size(kEndingSignals);
constexpr std::size_t kWorkSlots = 8;
char workPaths[kWorkSlots][PATH_MAX];
volatile sig_atomic_t workUsed[kWorkSlots];
struct sigaction previousActions[kEndingSignalCount];
bool handled[kEndingSignalCount];
bool handlersInstalled = false;

// Unlinks every work file, puts back what the signal did before (the
// terminal's own restoring, or the default end) and takes it again, which
// happens once this handler returns.
void RemoveWorkFilesAndEnd(int signal) {
  for (std::size_t slot = 0; slot < kWorkSlots; ++slot) {
    if (workUsed[slot] != 0) unlink(workPaths[slot]);
  }
  for (std::size_t k = 0; k < kEndingSignalCount; ++k) {
    if (kEndingSignals[k] == signal && handled[k]) {
      sigaction(signal, &previousActions[k], nullptr);
    }
  }
  raise(signal);
}

// Called while the ending signals wait. A signal the program ignores (SIGHUP
// under nohup) stays ignored.
void InstallWorkFileHandlers() {
  if (handlersInstalled) return;
  handlersInstalled = true;
  for (std::size_t k = 0; k < kEndingSignalCount; ++k) {
    struct sigaction old;
    if (sigaction(kEndingSignals[k], nullptr, &old) != 0) continue;
    if (old.sa_handler == SIG_IGN) continue;
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = RemoveWorkFilesAndEnd;
    sigemptyset(&action.sa_mask);
    previousActions[k] = old;
    handled[k] = true;
    sigaction(kEndingSignals[k], &action, nullptr);
  }
}

// The slot that now holds `host`; -1 when it is too long or every slot is
// taken, and a signal may then leave that work file.
int RegisterWorkFile(const std::string& host) {
  if (host.size() >= PATH_MAX) return -1;
  const EndingSignalsWait still;
  InstallWorkFileHandlers();
  for (std::size_t slot = 0; slot < kWorkSlots; ++slot) {
    if (workUsed[slot] != 0) continue;
    std::memcpy(workPaths[slot], host.c_str(), host.size() + 1);
    workUsed[slot] = 1;
    return static_cast<int>(slot);
  }
  return -1;
}

// Called while the ending signals wait.
void ForgetWorkFile(int slot) {
  if (slot >= 0) workUsed[slot] = 0;
}

// The host path's directory, for a path made of a directory and a name.
std::string HostDirectoryOf(const std::string& host) {
  const std::size_t slash = host.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return host.substr(0, slash);
}

// Moves `from` to `to` only where no entry named `to` exists, in one step.
int RenameNoReplace(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(),
                RENAME_NOREPLACE) == 0) {
    return 0;
  }
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return -1;
  // A file system without that flag: a hard link fails on any entry too.
  if (link(from.c_str(), to.c_str()) != 0) return -1;
  unlink(from.c_str());
  return 0;
}

// Where a chain of links that begins at `host` ends: the path the last
// link names, whether or not anything is there (a link to a file yet to be
// made leads to where it will be made). A chain too long is a failure.
Result<std::string> FollowLinks(std::string host) {
  constexpr int kMostLinks = 40;
  for (int link = 0; link < kMostLinks; ++link) {
    struct stat entry;
    if (lstat(host.c_str(), &entry) != 0 || !S_ISLNK(entry.st_mode)) {
      return host;
    }
    std::string target(PATH_MAX, '\0');
    const ssize_t length = readlink(host.c_str(), target.data(), target.size());
    if (length < 0 || static_cast<std::size_t>(length) >= target.size()) {
      return ErrnoStatus(ELOOP, host);
    }
    target.resize(static_cast<std::size_t>(length));
    host =
        target.front() == '/' ? target : Child(HostDirectoryOf(host), target);
  }
  return ErrnoStatus(ELOOP, host);
}

class PosixPendingFile : public PendingFile {
 public:
  struct Target {
    std::string name;  // the program's name of the file, for messages
    std::string host;  // where the file goes: a link's target, resolved
    Placing placing = Placing::kReplace;
    // The owner and permission bits of the file replaced.
    std::optional<mode_t> mode;
    uid_t owner = 0;
    gid_t group = 0;
  };
  // `work` empty: the file itself is open, written directly.
  PosixPendingFile(int fd, Target target, std::string work, int slot)
      : fd_(fd),
        target_(std::move(target)),
        work_(std::move(work)),
        slot_(slot) {}
  ~PosixPendingFile() override {
    if (fd_ < 0) return;
    const EndingSignalsWait still;
    close(fd_);
    if (!work_.empty()) unlink(work_.c_str());
    ForgetWorkFile(slot_);
  }
  PosixPendingFile(const PosixPendingFile&) = delete;
  PosixPendingFile& operator=(const PosixPendingFile&) = delete;

  Status Write(std::string_view bytes) override {
    if (fd_ < 0) return Status::IoError(target_.name + ": already closed");
    return WriteBlock(fd_, bytes, target_.name);
  }

  Status Commit() override {
    if (fd_ < 0) return Status::IoError(target_.name + ": already closed");
    const EndingSignalsWait whole;
    const int fd = fd_;
    fd_ = -1;
    if (work_.empty()) {
      if (close(fd) != 0 && errno != EINTR) {
        return ErrnoStatus(errno, target_.name);
      }
      return Status::Ok();
    }
    int error = 0;
    if (target_.mode) {
      // The owner first, which may clear the set-user bits; only root may
      // give a file to another user, and then the file stays the user's.
      (void)fchown(fd, target_.owner, target_.group);
      (void)fchmod(fd, *target_.mode);
    }
    // The bytes reach the disk before the name does, so a crash after the
    // rename never leaves an empty file in the old one's place.
    if (fsync(fd) != 0 && errno != EINVAL && errno != EROFS) error = errno;
    if (close(fd) != 0 && errno != EINTR && error == 0) error = errno;
    if (error == 0) {
      const int moved = target_.placing == Placing::kNew
                            ? RenameNoReplace(work_, target_.host)
                            : rename(work_.c_str(), target_.host.c_str());
      if (moved != 0) error = errno;
    }
    if (error != 0) unlink(work_.c_str());
    ForgetWorkFile(slot_);
    if (error != 0) return ErrnoStatus(error, target_.name);
    return Status::Ok();
  }

 private:
  int fd_;
  Target target_;
  std::string work_;
  int slot_;
};

// The work file beside `target`: `workName`, else workName.1, .2 ...,
// always a new entry. Gives the open descriptor and the host path.
constexpr int kWorkNameTries = 100;
Result<std::pair<int, std::string>> CreateWorkFile(const std::string& directory,
                                                   std::string_view workName,
                                                   std::string_view name) {
  constexpr int kFlags =
      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY;
  for (int other = 0; other < kWorkNameTries; ++other) {
    std::string host = Child(directory, std::string(workName));
    if (other > 0) host += "." + std::to_string(other);
    const int fd = open(host.c_str(), kFlags, 0666);
    if (fd >= 0) return std::make_pair(fd, std::move(host));
    if (errno != EEXIST) return ErrnoStatus(errno, name);
  }
  return ErrnoStatus(EEXIST, name);
}

}  // namespace

PosixFileSystem::PosixFileSystem(DriveMap drives, std::string currentDirectory)
    : drives_(std::move(drives)),
      currentDirectory_(std::move(currentDirectory)) {
  // The process's own directory by its name, so a relative path may lead
  // above it ("../data").
  if (currentDirectory_.empty()) {
    if (char* here = getcwd(nullptr, 0)) {
      currentDirectory_ = here;
      std::free(here);
    }
  }
}

std::optional<std::string> PosixFileSystem::LookUp(const std::string& directory,
                                                   const std::string& name) {
  struct stat info;
  if (lstat(Child(directory, name).c_str(), &info) == 0) return name;
  // The search and the reports open the same few names again and again,
  // so a name found by its case alone is remembered; it is looked at again
  // (one lstat) before each use, in case it went away.
  std::string folded = FoldCase(name);
  auto key = std::make_pair(directory, folded);
  if (auto known = lookups_.find(key); known != lookups_.end()) {
    if (lstat(Child(directory, known->second).c_str(), &info) == 0) {
      return known->second;
    }
    lookups_.erase(known);
  }
  std::optional<std::string> found;
  for (auto& entry : Entries(directory)) {
    if (FoldCase(entry) == folded && (!found || entry < *found)) {
      found = std::move(entry);
    }
  }
  if (found) {
    if (lookups_.size() >= kMaxRememberedLookups) lookups_.clear();
    lookups_.emplace(std::move(key), *found);
  }
  return found;
}

// Looks up names[0 .. count) below start; nullopt when one is missing.
std::optional<std::string> PosixFileSystem::ResolveNames(const HostPath& path,
                                                         std::size_t count) {
  std::string host = path.start;
  for (std::size_t i = 0; i < count; ++i) {
    auto entry = LookUp(host, path.names[i]);
    if (!entry) return std::nullopt;
    host = Child(host, *entry);
  }
  return host;
}

// The directory that holds the path's last name. The program names the same
// few directories again and again (the database's, the output file's), so a
// directory once found is remembered by its spelling and costs nothing the
// next time; Resolving looks again when what is remembered no longer leads
// to the file.
std::optional<std::string> PosixFileSystem::Parent(const HostPath& path) {
  const std::size_t count = path.names.empty() ? 0 : path.names.size() - 1;
  if (count == 0) return path.start;
  std::string key = path.start;
  for (std::size_t i = 0; i < count; ++i) {
    key += '/';
    key += path.names[i];
  }
  if (auto known = directories_.find(key); known != directories_.end()) {
    usedRemembered_ = true;
    return known->second;
  }
  auto host = ResolveNames(path, count);
  if (host) {
    if (directories_.size() >= kMaxRememberedLookups) directories_.clear();
    directories_.emplace(std::move(key), *host);
  }
  return host;
}

namespace {
bool Missed(bool found) { return !found; }
bool Missed(const Status& status) {
  return status.code() == StatusCode::kNotFound;
}
template <typename T>
bool Missed(const Result<T>& result) {
  return !result.ok() && Missed(result.status());
}
}  // namespace

// Runs `operation`; when it found nothing through a remembered directory
// (which may have been removed or renamed since), forgets every remembered
// directory and runs it once more, looking each name up again.
template <typename Operation>
auto PosixFileSystem::Resolving(Operation operation) {
  usedRemembered_ = false;
  auto result = operation();
  if (usedRemembered_ && Missed(result)) {
    directories_.clear();
    usedRemembered_ = false;
    result = operation();
  }
  return result;
}

bool PosixFileSystem::Exists(std::string_view text, EntryKind wanted) {
  if (text.empty()) return false;
  auto mapped = Map(text);
  if (!mapped.ok()) return false;
  const HostPath& path = *mapped;
  const bool directory = wanted == EntryKind::kDirectory;
  const Kind kind = directory                           ? Kind::kDirectory
                    : wanted == EntryKind::kRegularFile ? Kind::kFile
                                                        : Kind::kOther;
  if (path.names.empty()) return directory && IsReadableDirectory(path.start);
  if (!directory && path.trailingSeparator) return false;
  return Resolving([&] {
    auto parent = Parent(path);
    if (!parent) return false;
    const std::string& last = path.names.back();
    if (HasWildcards(last)) return AnyMatch(*parent, last, kind);
    auto entry = LookUp(*parent, last);
    return entry && KindOf(Child(*parent, *entry)) == kind;
  });
}

Result<HostPath> PosixFileSystem::Map(std::string_view path) const {
  return MapDosPath(path, drives_, currentDirectory_);
}

Result<std::string> PosixFileSystem::ResolveExisting(std::string_view path) {
  auto mapped = Map(path);
  if (!mapped.ok()) return mapped.status();
  return Resolving([&]() -> Result<std::string> {
    auto parent = Parent(*mapped);
    if (!parent) return ErrnoStatus(ENOENT, path);
    if (mapped->names.empty()) return *parent;
    auto entry = LookUp(*parent, mapped->names.back());
    if (!entry) return ErrnoStatus(ENOENT, path);
    return Child(*parent, *entry);
  });
}

Result<std::string> PosixFileSystem::ResolveForCreate(std::string_view path) {
  auto mapped = Map(path);
  if (!mapped.ok()) return mapped.status();
  if (mapped->names.empty() || mapped->trailingSeparator) {
    return Status::InvalidArgument(std::string(path) + ": not a file name");
  }
  auto parent = Parent(*mapped);
  if (!parent) return ErrnoStatus(ENOENT, path);
  const std::string& last = mapped->names.back();
  auto entry = LookUp(*parent, last);
  return Child(*parent, entry ? *entry : last);
}

bool PosixFileSystem::DirectoryExists(std::string_view path) {
  return Exists(path, EntryKind::kDirectory);
}

bool PosixFileSystem::FileExists(std::string_view path) {
  return Exists(path, EntryKind::kRegularFile);
}

EntryKind PosixFileSystem::KindOfEntry(std::string_view path) {
  for (EntryKind kind :
       {EntryKind::kDirectory, EntryKind::kRegularFile, EntryKind::kOther}) {
    if (Exists(path, kind)) return kind;
  }
  return EntryKind::kMissing;
}

// Read-only, never created; O_NONBLOCK so that a FIFO put in a file's place
// cannot hang the open.
int PosixFileSystem::OpenExistingReadOnly(const HostPath& path) {
  constexpr int kFlags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  auto parent = Parent(path);
  if (!parent) {
    errno = ENOENT;
    return -1;
  }
  // The name as spelled is tried first: when it is there, no lookup is
  // needed.
  const std::string& last = path.names.back();
  int fd = open(Child(*parent, last).c_str(), kFlags);
  if (fd >= 0 || errno != ENOENT) return fd;
  auto entry = LookUp(*parent, last);
  if (!entry) {
    errno = ENOENT;
    return -1;
  }
  return open(Child(*parent, *entry).c_str(), kFlags);
}

Result<std::unique_ptr<ReadableFile>> PosixFileSystem::OpenForReading(
    std::string_view path) {
  auto mapped = Map(path);
  if (!mapped.ok()) return mapped.status();
  if (mapped->names.empty()) return ErrnoStatus(EISDIR, path);
  return Resolving([&]() -> Result<std::unique_ptr<ReadableFile>> {
    int fd = OpenExistingReadOnly(*mapped);
    if (fd < 0) return ErrnoStatus(errno, path);
    struct stat info;
    if (fstat(fd, &info) != 0) {
      int error = errno;
      close(fd);
      return ErrnoStatus(error, path);
    }
    if (!S_ISREG(info.st_mode)) {
      int error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
      close(fd);
      return ErrnoStatus(error, path);
    }
    return std::unique_ptr<ReadableFile>(
        new PosixReadableFile(fd, std::string(path)));
  });
}

Result<std::string> PosixFileSystem::ReadWholeFile(std::string_view path) {
  auto file = OpenForReading(path);
  if (!file.ok()) return file.status();
  return ReadWholeOpenFile(**file, path);
}

Result<std::unique_ptr<WritableFile>> PosixFileSystem::OpenForWriting(
    std::string_view path, WriteMode mode) {
  return Resolving([&]() -> Result<std::unique_ptr<WritableFile>> {
    auto host = ResolveForCreate(path);
    if (!host.ok()) return host.status();
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY |
                (mode == WriteMode::kAppend ? O_APPEND : O_TRUNC);
    int fd = open(host->c_str(), flags, 0666);
    if (fd < 0) return ErrnoStatus(errno, path);
    return std::unique_ptr<WritableFile>(
        new PosixWritableFile(fd, std::string(path)));
  });
}

Status PosixFileSystem::Remove(std::string_view path) {
  auto host = ResolveExisting(path);
  if (!host.ok()) return host.status();
  if (unlink(host->c_str()) != 0) return ErrnoStatus(errno, path);
  return Status::Ok();
}

Status PosixFileSystem::Rename(std::string_view from, std::string_view to) {
  auto source = ResolveExisting(from);
  if (!source.ok()) return source.status();
  auto target = ResolveForCreate(to);
  if (!target.ok()) return target.status();
  if (rename(source->c_str(), target->c_str()) != 0) {
    return ErrnoStatus(errno, to);
  }
  return Status::Ok();
}

bool PosixFileSystem::SameFile(std::string_view first,
                               std::string_view second) {
  auto one = ResolveExisting(first);
  auto other = ResolveExisting(second);
  if (!one.ok() || !other.ok()) return false;
  struct stat a;
  struct stat b;
  if (stat(one->c_str(), &a) != 0 || stat(other->c_str(), &b) != 0) {
    return false;
  }
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

Result<std::unique_ptr<PendingFile>> PosixFileSystem::CreatePending(
    std::string_view path, std::string_view workName, Placing placing) {
  return Resolving([&]() -> Result<std::unique_ptr<PendingFile>> {
    auto host = ResolveForCreate(path);
    if (!host.ok()) return host.status();
    PosixPendingFile::Target target;
    target.name = std::string(path);
    target.host = *host;
    target.placing = placing;
    struct stat entry;
    if (lstat(host->c_str(), &entry) == 0) {
      if (placing == Placing::kNew) return ErrnoStatus(EEXIST, path);
      if (S_ISLNK(entry.st_mode)) {
        auto followed = FollowLinks(*host);
        if (!followed.ok()) return ErrnoStatus(ELOOP, path);
        target.host = *followed;
      }
    } else if (errno != ENOENT) {
      return ErrnoStatus(errno, path);
    }
    struct stat file;
    if (stat(target.host.c_str(), &file) == 0) {
      if (S_ISDIR(file.st_mode)) return ErrnoStatus(EISDIR, path);
      if (!S_ISREG(file.st_mode)) {
        // A FIFO or a device takes the bytes as they come, as it always has.
        const int fd = open(target.host.c_str(),
                            O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) return ErrnoStatus(errno, path);
        return std::unique_ptr<PendingFile>(
            new PosixPendingFile(fd, std::move(target), "", -1));
      }
      // A file the user may not write is not replaced behind its back.
      if (access(target.host.c_str(), W_OK) != 0) {
        return ErrnoStatus(errno, path);
      }
      target.mode = file.st_mode & 07777;
      target.owner = file.st_uid;
      target.group = file.st_gid;
    } else if (errno != ENOENT) {
      return ErrnoStatus(errno, path);
    }
    // Made and kept in one step, so no signal comes between.
    const EndingSignalsWait still;
    auto work = CreateWorkFile(HostDirectoryOf(target.host), workName, path);
    if (!work.ok()) return work.status();
    const int slot = RegisterWorkFile(work->second);
    return std::unique_ptr<PendingFile>(new PosixPendingFile(
        work->first, std::move(target), std::move(work->second), slot));
  });
}

Result<std::string> PosixFileSystem::MakeTemporaryDirectory() {
  const char* tmpdir = std::getenv("TMPDIR");
  std::vector<std::string> bases;
  if (tmpdir != nullptr && tmpdir[0] == '/') bases.emplace_back(tmpdir);
  bases.emplace_back("/tmp");
  int lastError = ENOENT;
  for (const auto& base : bases) {
    std::string pattern = Child(base, "orvant.XXXXXX");
    if (mkdtemp(pattern.data()) == nullptr) {
      lastError = errno;
      continue;
    }
    // The program must be able to name the directory in its own path form.
    auto dos = HostToDosPath(pattern);
    if (!dos.ok()) {
      rmdir(pattern.c_str());
      lastError = EINVAL;
      continue;
    }
    return *dos + "\\";
  }
  return ErrnoStatus(lastError, "temporary directory");
}

Status PosixFileSystem::RemoveDirectory(std::string_view path) {
  auto host = ResolveExisting(path);
  if (!host.ok()) return host.status();
  if (rmdir(host->c_str()) != 0) return ErrnoStatus(errno, path);
  return Status::Ok();
}

// Asks the host the questions a later append would meet, so the user hears
// of a name that cannot work while it is still on the screen. Nothing is
// created.
Status PosixFileSystem::CheckWritable(std::string_view path) {
  auto host = ResolveForCreate(path);
  if (!host.ok()) {
    return host.status().code() == StatusCode::kNotFound
               ? Status::NotFound("no such directory")
               : Status::InvalidArgument("not a file name");
  }
  struct stat info;
  if (stat(host->c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return Status::IoError("it is a directory");
    if (access(host->c_str(), W_OK) != 0) {
      return Status::IoError("no permission to write it");
    }
    return Status::Ok();
  }
  const std::size_t slash = host->find_last_of('/');
  const std::string parent =
      slash == 0 || slash == std::string::npos ? "/" : host->substr(0, slash);
  if (stat(parent.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    return Status::NotFound("no such directory");
  }
  if (access(parent.c_str(), W_OK | X_OK) != 0) {
    return Status::IoError("no permission to create it");
  }
  return Status::Ok();
}

}  // namespace platform::posix
