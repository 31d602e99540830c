#include "platform/posix/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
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

Status ReadFully(int fd, std::uint64_t offset, std::size_t length,
                 std::string* bytes, std::string_view name) {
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
    // A write that fails part way (a full disk, a file-size limit) takes
    // back what it wrote of this block, so the file never ends in half a
    // line: it holds every block written before, whole. Every write goes to
    // the end of the file, so the block began that many bytes before the
    // end; the size is asked only then, not before every block.
    const EndingSignalsWait whole;
    std::size_t written = 0;
    while (written < bytes.size()) {
      ssize_t n = write(fd_, bytes.data() + written, bytes.size() - written);
      if (n < 0) {
        if (errno == EINTR) continue;
        const int error = errno;
        struct stat after;
        if (written > 0 && fstat(fd_, &after) == 0 &&
            static_cast<std::uint64_t>(after.st_size) >= written) {
          (void)ftruncate(fd_, after.st_size - static_cast<off_t>(written));
        }
        return ErrnoStatus(error, name_);
      }
      written += static_cast<std::size_t>(n);
    }
    return Status::Ok();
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

bool PosixFileSystem::Exists(std::string_view text, bool directory) {
  if (text.empty()) return false;
  auto mapped = Map(text);
  if (!mapped.ok()) return false;
  const HostPath& path = *mapped;
  const Kind kind = directory ? Kind::kDirectory : Kind::kFile;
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
  return Exists(path, /*directory=*/true);
}

bool PosixFileSystem::FileExists(std::string_view path) {
  return Exists(path, /*directory=*/false);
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
  std::string contents;
  std::string chunk;
  while (true) {
    Status read = (*file)->ReadAt(contents.size(), 65536, &chunk);
    if (!read.ok()) return read;
    if (chunk.empty()) break;
    contents += chunk;
  }
  return contents;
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
