/*
 * Gives file systems default answers to the optional questions, and builds larger operations out
 * of their basic calls. A pending file is opened under a free work name in the target's directory,
 * filled by Write, and closed and renamed by Commit; dropping it uncommitted removes the work
 * file. The whole-file helpers pass on the first failure they meet as a Status.
 */
#include "platform/file_system.h"

#include <utility>

namespace platform {
namespace {

// The directory part of a program path, separator and drive kept: "C:\A\B"
// gives "C:\A\", "A:X" gives "A:", "X" gives "".
std::string DirectoryPart(std::string_view path) {
  const std::size_t slash = path.find_last_of("\\/");
  if (slash != std::string_view::npos) {
    return std::string(path.substr(0, slash + 1));
  }
  if (path.size() >= 2 && path[1] == ':') return std::string(path.substr(0, 2));
  return std::string();
}

// A pending file made of the file system's own calls, for a file system
// that has nothing better: a work file found free by asking, renamed over
// the name at the end.
class RenamedPendingFile : public PendingFile {
 public:
  RenamedPendingFile(FileSystem& files, std::string path, std::string work,
                     Placing placing, std::unique_ptr<WritableFile> open)
      : files_(files),
        path_(std::move(path)),
        work_(std::move(work)),
        placing_(placing),
        open_(std::move(open)) {}
  ~RenamedPendingFile() override {
    // Commit sets done_ whether it succeeds or fails and does its own cleanup, so only a file
    // never committed is closed and removed here.
    if (done_) return;
    (void)open_->Close();
    (void)files_.Remove(work_);
  }
  RenamedPendingFile(const RenamedPendingFile&) = delete;
  RenamedPendingFile& operator=(const RenamedPendingFile&) = delete;

  Status Write(std::string_view bytes) override {
    if (done_) return Status::IoError(path_ + ": already closed");
    return open_->Write(bytes);
  }
  Status Commit() override {
    if (done_) return Status::IoError(path_ + ": already closed");
    // Set before any step that can fail, so a second Commit or a later Write gets an error instead
    // of touching a closed file.
    done_ = true;
    // Closing comes before the rename because a late write error may surface only here, and the
    // file at path_ must then stay as it was.
    Status status = open_->Close();
    // Asked again although CreatePending checked, since a file of that name may have appeared
    // while this one was being written.
    if (status.ok() && placing_ == Placing::kNew && files_.FileExists(path_)) {
      status = Status::InvalidArgument(path_ + ": exists already");
    }
    if (status.ok()) status = files_.Rename(work_, path_);
    if (!status.ok()) (void)files_.Remove(work_);
    return status;
  }

 private:
  // Not owned: the file system must outlive the pending file, whose destructor may still call it.
  FileSystem& files_;
  std::string path_;
  std::string work_;
  Placing placing_;
  std::unique_ptr<WritableFile> open_;
  bool done_ = false;
};

}  // namespace

EntryKind FileReader::KindOfEntry(std::string_view path) {
  if (DirectoryExists(path)) return EntryKind::kDirectory;
  if (FileExists(path)) return EntryKind::kRegularFile;
  return EntryKind::kMissing;
}

bool FileReader::SameFile(std::string_view /*first*/,
                          std::string_view /*second*/) {
  return false;
}

Status FileSystem::CheckWritable(std::string_view /*path*/) {
  return Status::Ok();
}

Status FileSystem::CreateDirectories(std::string_view /*path*/) {
  return Status::Ok();
}

Result<std::unique_ptr<PendingFile>> FileSystem::CreatePending(
    std::string_view path, std::string_view workName, Placing placing) {
  if (placing == Placing::kNew && FileExists(path)) {
    return Status::InvalidArgument(std::string(path) + ": exists already");
  }
  const std::string directory = DirectoryPart(path);
  std::string work = directory + std::string(workName);
  // For path "C:\A\B" and workName "W" this tries "C:\A\W", then "C:\A\W.1", "C:\A\W.2" and so on
  // until neither a file nor a directory has the name.
  for (int other = 1; FileExists(work) || DirectoryExists(work); ++other) {
    work = directory + std::string(workName) + "." + std::to_string(other);
  }
  auto open = OpenForWriting(work, WriteMode::kCreate);
  if (!open.ok()) return open.status();
  return std::unique_ptr<PendingFile>(new RenamedPendingFile(
      *this, std::string(path), std::move(work), placing, std::move(*open)));
}

Result<std::string> ReadWholeOpenFile(ReadableFile& file,
                                      std::string_view name) {
  Result<std::uint64_t> size = file.Size();
  if (!size.ok()) return size.status();
  std::string contents;
  // Checked before the cast below, which could cut a 64-bit size short where size_t is narrower.
  if (*size > contents.max_size()) {
    return Status::IoError(std::string(name) + ": too large to be read");
  }
  const auto length = static_cast<std::size_t>(*size);
  Status read = file.ReadAt(0, length, &contents);
  if (!read.ok()) return read;
  if (contents.size() < length) {
    return Status::IoError(
        std::string(name) +
        ": changed while it was read: it is shorter than when it was opened");
  }
  std::string past;
  // For a 10-byte file this asks for one byte at offset 10; getting none shows that the file still
  // ends there.
  read = file.ReadAt(*size, 1, &past);
  if (!read.ok()) return read;
  if (!past.empty()) {
    return Status::IoError(std::string(name) + ": grew while it was read");
  }
  return contents;
}

Status WriteWholeFile(FileSystem& files, std::string_view path,
                      std::string_view bytes, WriteMode mode) {
  auto file = files.OpenForWriting(path, mode);
  if (!file.ok()) return file.status();
  Status written = (*file)->Write(bytes);
  // Closed even after a failed write; the write's error is then the one returned, as it came
  // first.
  Status closed = (*file)->Close();
  if (!written.ok()) return written;
  return closed;
}

}  // namespace platform
