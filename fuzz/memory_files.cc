/*
 * Keeps file contents in a map and directories in a set, both keyed by the one spelling that
 * Normalise gives, so a path has to pass through it before a look-up. An opened file is a handle
 * that holds a name and a reference to its owner, and it looks the name up again at each read or
 * write. It therefore sees later changes and fails once that name is gone. The owner has to
 * outlive its handles. Reads, written bytes and temporary directories are counted on the way.
 */
#include "fuzz/memory_files.h"

#include <utility>

namespace fuzz {

using platform::Result;
using platform::Status;

class MemoryReadable : public platform::ReadableFile {
 public:
  MemoryReadable(MemoryFiles& owner, std::string name)
      : owner_(owner), name_(std::move(name)) {}
  Status ReadAt(std::uint64_t offset, std::size_t length,
                std::string* bytes) override {
    // Counted before the look-up, so a read that fails or finds nothing counts as well.
    ++owner_.reads_;
    bytes->clear();
    auto it = owner_.files_.find(name_);
    if (it == owner_.files_.end()) {
      return Status::IoError(name_ + " is gone");
    }
    // A start at or past the end gives no bytes and still succeeds; substr would throw for an
    // offset beyond the size. A read over the end is cut short: 10 bytes at offset 6 of an 8-byte
    // file give 2.
    if (offset < it->second.size()) {
      *bytes = it->second.substr(offset, length);
    }
    return Status::Ok();
  }
  Result<std::uint64_t> Size() override {
    auto it = owner_.files_.find(name_);
    if (it == owner_.files_.end()) return Status::IoError(name_ + " is gone");
    return std::uint64_t{it->second.size()};
  }

 private:
  MemoryFiles& owner_;
  std::string name_;
};

class MemoryWritable : public platform::WritableFile {
 public:
  MemoryWritable(MemoryFiles& owner, std::string name)
      : owner_(owner), name_(std::move(name)) {}
  Status Write(std::string_view bytes) override {
    auto it = owner_.files_.find(name_);
    if (it == owner_.files_.end()) return Status::IoError(name_ + " is gone");
    // Appends to the file as it stands now, so two handles on one file add their bytes in the
    // order of the calls.
    it->second.append(bytes);
    owner_.bytesWritten_ += bytes.size();
    return Status::Ok();
  }
  Status Close() override { return Status::Ok(); }

 private:
  MemoryFiles& owner_;
  std::string name_;
};

// The root has to exist from the start, because OpenForWriting and Rename look for the parent
// directory, which for "\A.DAT" is the root.
MemoryFiles::MemoryFiles() { directories_.insert("\\"); }

std::string MemoryFiles::Normalise(std::string_view path) {
  // With the drive gone and a "\" put in front, "d:tmp/x.dat", "tmp/x.dat" and "/TMP/X.DAT" all
  // become "\TMP\X.DAT".
  if (path.size() >= 2 && path[1] == ':') path.remove_prefix(2);
  std::string out = "\\";
  for (char c : path) {
    char d = c == '/' ? '\\' : c;
    if (d >= 'a' && d <= 'z') d = static_cast<char>(d - 'a' + 'A');
    if (d == '\\' && out.back() == '\\') continue;
    out.push_back(d);
  }
  while (out.size() > 1 && out.back() == '\\') out.pop_back();
  return out;
}

// Takes a normalised path only. "\A\B" gives "\A", while "\A" and the root itself both give the
// root.
std::string MemoryFiles::Parent(const std::string& normalised) {
  std::size_t slash = normalised.rfind('\\');
  if (slash == std::string::npos || slash == 0) return "\\";
  return normalised.substr(0, slash);
}

// Climbs towards the root and stops at the first directory already known, since those above it
// were added with it.
void MemoryFiles::AddDirectory(std::string_view path) {
  std::string directory = Normalise(path);
  while (directories_.insert(directory).second) directory = Parent(directory);
}

void MemoryFiles::AddFile(std::string_view path, std::string contents) {
  std::string name = Normalise(path);
  AddDirectory(Parent(name));
  files_[name] = std::move(contents);
}

std::string MemoryFiles::Contents(std::string_view path) const {
  auto it = files_.find(Normalise(path));
  return it == files_.end() ? std::string() : it->second;
}

bool MemoryFiles::Exists(std::string_view path) const {
  return files_.count(Normalise(path)) > 0;
}

// An empty path would normalise to the root and be found, so it is turned down first.
bool MemoryFiles::DirectoryExists(std::string_view path) {
  return !path.empty() && directories_.count(Normalise(path)) > 0;
}

bool MemoryFiles::FileExists(std::string_view path) {
  return !path.empty() && files_.count(Normalise(path)) > 0;
}

Result<std::unique_ptr<platform::ReadableFile>> MemoryFiles::OpenForReading(
    std::string_view path) {
  std::string name = Normalise(path);
  if (files_.count(name) == 0) {
    return Status::NotFound(std::string(path) + " not found");
  }
  return std::unique_ptr<platform::ReadableFile>(
      new MemoryReadable(*this, name));
}

Result<std::string> MemoryFiles::ReadWholeFile(std::string_view path) {
  auto it = files_.find(Normalise(path));
  if (it == files_.end()) {
    return Status::NotFound(std::string(path) + " not found");
  }
  // A whole read counts as one, in the same counter as the positioned reads.
  ++reads_;
  return it->second;
}

Result<std::unique_ptr<platform::WritableFile>> MemoryFiles::OpenForWriting(
    std::string_view path, platform::WriteMode mode) {
  std::string name = Normalise(path);
  if (directories_.count(Parent(name)) == 0) {
    return Status::NotFound(std::string(path) + ": no such directory");
  }
  if (directories_.count(name) > 0) {
    return Status::IoError(std::string(path) + " is a directory");
  }
  // kCreate empties a file that is already there; another mode keeps its bytes, and the look-up by
  // index adds an empty file if there is none.
  if (mode == platform::WriteMode::kCreate) {
    files_[name].clear();
  } else {
    files_[name];
  }
  return std::unique_ptr<platform::WritableFile>(
      new MemoryWritable(*this, name));
}

Status MemoryFiles::Remove(std::string_view path) {
  if (files_.erase(Normalise(path)) == 0) {
    return Status::NotFound(std::string(path) + " not found");
  }
  return Status::Ok();
}

Status MemoryFiles::Rename(std::string_view from, std::string_view to) {
  auto it = files_.find(Normalise(from));
  if (it == files_.end()) {
    return Status::NotFound(std::string(from) + " not found");
  }
  std::string target = Normalise(to);
  if (directories_.count(Parent(target)) == 0) {
    return Status::NotFound(std::string(to) + ": no such directory");
  }
  // The contents are taken out before the erase destroys them. A file already at the target is
  // replaced, and renaming a file to itself keeps its contents.
  std::string contents = std::move(it->second);
  files_.erase(it);
  files_[target] = std::move(contents);
  return Status::Ok();
}

Result<std::string> MemoryFiles::MakeTemporaryDirectory() {
  // The number only goes up, so a removed directory's name is not handed out again. The first is
  // "\TMP\ORV1", returned with a closing "\" so a file name can follow directly.
  std::string name = "\\TMP\\ORV" + std::to_string(++temporaryCount_);
  AddDirectory(name);
  ++temporaryLive_;
  return name + "\\";
}

Status MemoryFiles::RemoveDirectory(std::string_view path) {
  std::string name = Normalise(path);
  if (directories_.count(name) == 0) {
    return Status::NotFound(std::string(path) + " not found");
  }
  for (const auto& [file, contents] : files_) {
    if (Parent(file) == name) {
      return Status::IoError(std::string(path) + " is not empty");
    }
  }
  for (const std::string& directory : directories_) {
    // The root is its own parent, so without the first test it would count as its own content.
    if (directory != name && Parent(directory) == name) {
      return Status::IoError(std::string(path) + " is not empty");
    }
  }
  directories_.erase(name);
  if (name.rfind("\\TMP\\ORV", 0) == 0) --temporaryLive_;
  return Status::Ok();
}

}  // namespace fuzz
