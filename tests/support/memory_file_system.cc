/*
 * Keeps files, directories, links and special entries in maps and sets keyed by one spelling of a
 * path, which Normalise makes. Opening and reading a file go through Reached, which swaps a link
 * for its target, while Remove and Rename work on the name itself. Open file objects hold a
 * pointer to the file system and a path, so the file system must outlive them, and they share its
 * contents and counters. Seeding calls such as AddFile bypass the read-only and space rules and
 * leave no record of a write.
 */
#include "tests/support/memory_file_system.h"

namespace testing_support {

using platform::Result;
using platform::Status;

// Looks its file up on every read, so reads see later changes as a real file
// would, and a file removed while open reads as an error instead of freed
// memory.
class MemoryReadableFile : public platform::ReadableFile {
 public:
  MemoryReadableFile(MemoryFileSystem* files, std::string path)
      : files_(files), path_(std::move(path)) {}
  Status ReadAt(std::uint64_t offset, std::size_t length,
                std::string* bytes) override {
    // Cleared first, so a failed read leaves no old bytes behind. A read that starts at or past
    // the end also gives no bytes, but answers Ok.
    bytes->clear();
    ++files_->reads_;
    auto it = files_->files_.find(path_);
    if (it == files_->files_.end()) return Status::IoError(path_ + ": gone");
    if (offset < it->second.size()) *bytes = it->second.substr(offset, length);
    return Status::Ok();
  }
  Result<std::uint64_t> Size() override {
    auto it = files_->files_.find(path_);
    if (it == files_->files_.end()) return Status::IoError(path_ + ": gone");
    return static_cast<std::uint64_t>(it->second.size());
  }

 private:
  MemoryFileSystem* files_;
  std::string path_;
};

// A file another program writes to while it is read: the change planned
// for it is made before its first read.
class ChangingReadableFile : public MemoryReadableFile {
 public:
  ChangingReadableFile(MemoryFileSystem* files, std::string path,
                       std::string after)
      : MemoryReadableFile(files, path),
        files_(files),
        path_(std::move(path)),
        after_(std::move(after)) {}
  Status ReadAt(std::uint64_t offset, std::size_t length,
                std::string* bytes) override {
    // Until the first read Size still reports the old length, so a reader that asked for it
    // beforehand then meets contents that may no longer fit it. The new contents stay in the file
    // system after this object is gone.
    if (!changed_) {
      changed_ = true;
      files_->files_[path_] = std::move(after_);
    }
    return MemoryReadableFile::ReadAt(offset, length, bytes);
  }

 private:
  MemoryFileSystem* files_;
  std::string path_;
  std::string after_;
  bool changed_ = false;
};

class MemoryWritableFile : public platform::WritableFile {
 public:
  MemoryWritableFile(MemoryFileSystem* files, std::string path)
      : files_(files), path_(std::move(path)) {}
  Status Write(std::string_view bytes) override {
    if (closed_) return Status::IoError(path_ + ": written after close");
    // A write that does not fit stores what it can, like a disk filling up: with 10 bytes left, a
    // write of 16 appends the first 10, leaves 0 and answers NoSpace.
    if (bytes.size() > files_->spaceLeft_) {
      files_->files_[path_].append(bytes.substr(0, files_->spaceLeft_));
      files_->spaceLeft_ = 0;
      return Status::NoSpace(path_ + ": disk full");
    }
    // SIZE_MAX stands for no limit and is not counted down. Any other value is room shared by all
    // files here, and removing a file gives none back.
    if (files_->spaceLeft_ != SIZE_MAX) files_->spaceLeft_ -= bytes.size();
    files_->files_[path_].append(bytes);
    files_->bytesWritten_ += bytes.size();
    return Status::Ok();
  }
  Status Close() override {
    closed_ = true;
    return Status::Ok();
  }

 private:
  MemoryFileSystem* files_;
  std::string path_;
  bool closed_ = false;
};

MemoryFileSystem::MemoryFileSystem() {}

// Separators and case are settled first, then the drive, then trailing separators: "data" becomes
// "DATA", "\DATA" and at last "C:\DATA", and an empty path ends as "C:\". Parts such as ".." are
// kept as they stand.
std::string MemoryFileSystem::Normalise(std::string_view path) {
  std::string out;
  for (char c : path) {
    char d = (c == '/') ? '\\' : c;
    if (d >= 'a' && d <= 'z') d = static_cast<char>(d - 'a' + 'A');
    if (d == '\\' && !out.empty() && out.back() == '\\') continue;
    out.push_back(d);
  }
  if (out.size() < 2 || out[1] != ':') {
    if (out.empty() || out[0] != '\\') out.insert(out.begin(), '\\');
    out.insert(0, "C:");
  }
  while (out.size() > 3 && out.back() == '\\') out.pop_back();
  // A bare drive such as "a:" is still two characters long here and becomes its root, "A:\".
  if (out.size() == 2) out.push_back('\\');
  return out;
}

// Drops the last part: "C:\PAF\DATA" gives "C:\PAF", which gives "C:\" with its separator kept. A
// root gives itself, and AddDirectory relies on that to end its loop.
std::string MemoryFileSystem::Parent(const std::string& normalised) const {
  auto slash = normalised.find_last_of('\\');
  if (slash == std::string::npos || normalised.size() <= 3) return normalised;
  if (slash == 2) return normalised.substr(0, 3);
  return normalised.substr(0, slash);
}

void MemoryFileSystem::AddDirectory(std::string_view path) {
  std::string dir = Normalise(path);
  while (true) {
    directories_.insert(dir);
    std::string parent = Parent(dir);
    if (parent == dir) break;
    dir = parent;
  }
}

void MemoryFileSystem::AddFile(std::string_view path, std::string contents) {
  std::string name = Normalise(path);
  AddDirectory(Parent(name));
  files_[name] = std::move(contents);
}

void MemoryFileSystem::AddSpecialEntry(std::string_view path) {
  std::string name = Normalise(path);
  AddDirectory(Parent(name));
  specialEntries_.insert(std::move(name));
}

void MemoryFileSystem::AddLink(std::string_view link, std::string_view target) {
  const std::string name = Normalise(link);
  AddDirectory(Parent(name));
  links_[name] = Normalise(target);
}

// Follows one link only; a target that is itself a link is not looked up again.
std::string MemoryFileSystem::Reached(std::string_view path) const {
  std::string name = Normalise(path);
  if (auto link = links_.find(name); link != links_.end()) return link->second;
  return name;
}

bool MemoryFileSystem::SameFile(std::string_view first,
                                std::string_view second) {
  // A name that reaches no file is not the same file as anything, even itself.
  const std::string one = Reached(first);
  return files_.count(one) > 0 && one == Reached(second);
}

void MemoryFileSystem::MakeReadOnly(std::string_view directory) {
  readOnly_.insert(Normalise(directory));
}

// Judged by the directory that holds the entry, so the entry itself need not exist yet.
bool MemoryFileSystem::IsReadOnly(const std::string& normalised) const {
  return readOnly_.count(Parent(normalised)) > 0;
}

bool MemoryFileSystem::Exists(std::string_view path) const {
  return files_.count(Reached(path)) > 0;
}

std::string MemoryFileSystem::Contents(std::string_view path) const {
  auto it = files_.find(Reached(path));
  return it == files_.end() ? std::string() : it->second;
}

std::vector<std::string> MemoryFileSystem::Files() const {
  std::vector<std::string> names;
  for (const auto& [name, contents] : files_) names.push_back(name);
  return names;
}

bool MemoryFileSystem::DirectoryExists(std::string_view path) {
  // Normalise would turn an empty path into the root "C:\", so it is refused before that.
  if (path.empty()) return false;
  return directories_.count(Normalise(path)) > 0;
}

bool MemoryFileSystem::FileExists(std::string_view path) {
  if (path.empty()) return false;
  return files_.count(Reached(path)) > 0;
}

platform::EntryKind MemoryFileSystem::KindOfEntry(std::string_view path) {
  if (DirectoryExists(path)) return platform::EntryKind::kDirectory;
  if (FileExists(path)) return platform::EntryKind::kRegularFile;
  if (!path.empty() && specialEntries_.count(Reached(path)) > 0) {
    return platform::EntryKind::kOther;
  }
  return platform::EntryKind::kMissing;
}

Result<std::unique_ptr<platform::ReadableFile>>
MemoryFileSystem::OpenForReading(std::string_view path) {
  std::string name = Reached(path);
  // Recorded before the checks, so failed attempts are listed too.
  opened.push_back(name);
  // As the real one refuses what is no regular file.
  if (specialEntries_.count(name) > 0) {
    return Status::IoError(std::string(path) + ": Invalid argument");
  }
  auto it = files_.find(name);
  if (it == files_.end())
    return Status::NotFound(std::string(path) + ": not found");
  return std::unique_ptr<platform::ReadableFile>(
      new MemoryReadableFile(this, name));
}

Result<std::string> MemoryFileSystem::ReadWholeFile(std::string_view path) {
  std::string name = Reached(path);
  opened.push_back(name);
  if (specialEntries_.count(name) > 0) {
    return Status::IoError(std::string(path) + ": Invalid argument");
  }
  auto it = files_.find(name);
  if (it == files_.end())
    return Status::NotFound(std::string(path) + ": not found");
  auto change = changesWhileRead_.find(name);
  if (change != changesWhileRead_.end()) {
    // The planned contents are moved out before their entry is erased, so the change happens once
    // and a later read of the file takes the direct way below.
    ChangingReadableFile file(this, name, std::move(change->second));
    changesWhileRead_.erase(change);
    return platform::ReadWholeOpenFile(file, path);
  }
  ++reads_;
  return it->second;
}

void MemoryFileSystem::ChangeWhileRead(std::string_view path,
                                       std::string after) {
  // Stored under the reached name, as ReadWholeFile looks it up, so a plan made through a link
  // also meets a read of its target.
  changesWhileRead_[Reached(path)] = std::move(after);
}

Result<std::unique_ptr<platform::WritableFile>>
MemoryFileSystem::OpenForWriting(std::string_view path,
                                 platform::WriteMode mode) {
  std::string name = Reached(path);
  if (directories_.count(Parent(name)) == 0) {
    return Status::NotFound(std::string(path) + ": no such directory");
  }
  if (directories_.count(name) > 0) {
    return Status::IoError(std::string(path) + ": is a directory");
  }
  if (IsReadOnly(name)) {
    return Status::IoError(std::string(path) + ": read-only");
  }
  written.push_back(name);
  // Indexing the map also creates a missing file, so it exists even if nothing is ever written.
  // Another mode on an existing file keeps its contents, and writes go after them.
  if (mode == platform::WriteMode::kCreate || files_.count(name) == 0) {
    files_[name].clear();
  }
  return std::unique_ptr<platform::WritableFile>(
      new MemoryWritableFile(this, name));
}

Status MemoryFileSystem::Remove(std::string_view path) {
  std::string name = Normalise(path);
  // A link is matched by its own name before any file is, so its target stays in place.
  if (links_.erase(name) > 0) {
    removed.push_back(name);
    return Status::Ok();
  }
  if (files_.count(name) == 0) return Status::NotFound(std::string(path));
  if (IsReadOnly(name))
    return Status::IoError(std::string(path) + ": read-only");
  files_.erase(name);
  removed.push_back(name);
  return Status::Ok();
}

Status MemoryFileSystem::Rename(std::string_view from, std::string_view to) {
  std::string source = Normalise(from);
  std::string target = Normalise(to);
  auto it = files_.find(source);
  if (it == files_.end()) return Status::NotFound(std::string(from));
  if (IsReadOnly(source) || IsReadOnly(target)) {
    return Status::IoError(std::string(to) + ": read-only");
  }
  // The contents are taken out before the erase, which invalidates `it`, and stored after it, so
  // renaming a file to its own name keeps it. A file already at the target is replaced, and a link
  // of that name is dropped so that the name reaches the new file.
  std::string contents = std::move(it->second);
  files_.erase(it);
  links_.erase(target);
  files_[target] = std::move(contents);
  renamed.emplace_back(source, target);
  return Status::Ok();
}

Status MemoryFileSystem::CreateDirectories(std::string_view path) {
  if (IsReadOnly(Normalise(path))) {
    return Status::IoError(std::string(path) + ": no permission to create it");
  }
  AddDirectory(path);
  return Status::Ok();
}

// Only looks: no file is created and `written` does not grow. The message for a read-only
// directory depends on whether the file is already there.
Status MemoryFileSystem::CheckWritable(std::string_view path) {
  std::string name = Normalise(path);
  if (directories_.count(name) > 0) return Status::IoError("it is a directory");
  if (directories_.count(Parent(name)) == 0) {
    return Status::NotFound("no such directory");
  }
  if (IsReadOnly(name)) {
    return Status::IoError(files_.count(name) > 0
                               ? "no permission to write it"
                               : "no permission to create it");
  }
  return Status::Ok();
}

}  // namespace testing_support
