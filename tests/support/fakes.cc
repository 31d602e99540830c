/*
 * Plays the console, the keyboard and the disk in memory. Scripted keys are queued at the back and
 * taken from the front by PollKey and WaitKey. File paths go through Normalise before any lookup,
 * so the maps and the logs hold one spelling of each name. An open writable file appends straight
 * to the file system's map and draws on its shared spaceLeft_, so what it wrote can be read before
 * Close.
 */
#include "tests/support/fakes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace testing_support {

using platform::KeyCode;
using platform::Result;
using platform::Status;

std::string MemoryConsole::Row(int row) const {
  std::string text = RowText(row);
  // A blank row gives npos here, which wraps to 0 when 1 is added and empties the text.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string MemoryConsole::TextAt(int row, int column, int length) const {
  // Columns count from 1 and substr from 0.
  return RowText(row).substr(column - 1, length);
}

ScriptedKeyboard::ScriptedKeyboard(std::initializer_list<KeyCode> keys)
    : script_(keys) {}

void ScriptedKeyboard::Press(std::initializer_list<KeyCode> keys) {
  for (KeyCode key : keys) script_.push_back(key);
}

void ScriptedKeyboard::Type(std::string_view text) {
  // The cast keeps bytes above 127 positive where char is signed: 0xE9 becomes 233, not -23.
  for (char c : text) script_.push_back(static_cast<unsigned char>(c));
}

void ScriptedKeyboard::TypeLine(std::string_view text) {
  Type(text);
  script_.push_back(platform::keys::kEnter);
}

// Hands out a kNoKey entry like any other, so a script can make one poll find nothing between two
// keys. An empty script gives 0 for as long as it is polled, unless failPollPastEnd is set.
KeyCode ScriptedKeyboard::PollKey() {
  ++polls;
  if (script_.empty()) {
    if (failPollPastEnd) {
      ADD_FAILURE() << "PollKey past the end of the key script";
      // ADD_FAILURE records the failure and carries on, so the throw is what gets out of the code
      // under test.
      throw ScriptExhausted{"PollKey"};
    }
    return 0;
  }
  KeyCode key = script_.front();
  script_.pop_front();
  return key;
}

// Drops the kNoKey entries at the front first, since they are meant for polls and a wait has to
// end with a real key.
KeyCode ScriptedKeyboard::WaitKey() {
  while (!script_.empty() && script_.front() == kNoKey) script_.pop_front();
  if (script_.empty()) {
    ADD_FAILURE() << "WaitKey past the end of the key script";
    throw ScriptExhausted{"WaitKey"};
  }
  KeyCode key = script_.front();
  script_.pop_front();
  return key;
}

// ---------------------------------------------------------------------------

namespace {

class MemoryReadableFile : public platform::ReadableFile {
 public:
  explicit MemoryReadableFile(const std::string* contents)
      : contents_(contents) {}
  Status ReadAt(std::uint64_t offset, std::size_t length,
                std::string* bytes) override {
    bytes->clear();
    // Guards substr, which throws when the offset lies beyond the end; such a read succeeds with
    // no bytes. Near the end substr shortens the length itself: offset 8 and length 5 in a file of
    // 10 bytes give 2 bytes.
    if (offset < contents_->size()) {
      *bytes = contents_->substr(offset, length);
    }
    return Status::Ok();
  }
  Result<std::uint64_t> Size() override {
    return static_cast<std::uint64_t>(contents_->size());
  }

 private:
  // Points into the file system's map, so reads see later changes, as a
  // real file would.
  const std::string* contents_;
};

}  // namespace

class MemoryWritableFile : public platform::WritableFile {
 public:
  MemoryWritableFile(MemoryFileSystem* files, std::string path)
      : files_(files), path_(std::move(path)) {}
  Status Write(std::string_view bytes) override {
    if (closed_) return Status::IoError(path_ + ": written after close");
    // A write that doesn't fit stores what it can, as a full disk would. With 4 bytes left, a
    // write of 10 appends 4, sets the space to 0 and reports NoSpace.
    if (bytes.size() > files_->spaceLeft_) {
      files_->files_[path_].append(bytes.substr(0, files_->spaceLeft_));
      files_->spaceLeft_ = 0;
      return Status::NoSpace(path_ + ": disk full");
    }
    // SIZE_MAX means no limit, so it is not counted down.
    if (files_->spaceLeft_ != SIZE_MAX) files_->spaceLeft_ -= bytes.size();
    files_->files_[path_].append(bytes);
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

// Gives the one spelling used as a key: upper case, single backslashes, a drive, and no backslash
// at the end except in a root. For example, "db//indiv2.dat" becomes "C:\DB\INDIV2.DAT", and the
// empty path becomes "C:\".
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
  // A bare drive such as "T:" becomes its root, "T:\".
  if (out.size() == 2) out.push_back('\\');
  return out;
}

// Expects a normalised path. "C:\DB\X" gives "C:\DB", and "C:\X" gives "C:\" with its backslash
// kept; a root is its own parent.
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
    // Only a root equals its parent, so the climb ends once every directory above has been added.
    if (parent == dir) break;
    dir = parent;
  }
}

void MemoryFileSystem::AddFile(std::string_view path, std::string contents) {
  std::string name = Normalise(path);
  AddDirectory(Parent(name));
  files_[name] = std::move(contents);
}

void MemoryFileSystem::MakeReadOnly(std::string_view directory) {
  readOnly_.insert(Normalise(directory));
}

bool MemoryFileSystem::IsReadOnly(const std::string& normalised) const {
  // Looks at the directory directly above, so a read-only mark does not reach into subdirectories.
  return readOnly_.count(Parent(normalised)) > 0;
}

bool MemoryFileSystem::Exists(std::string_view path) const {
  return files_.count(Normalise(path)) > 0;
}

std::string MemoryFileSystem::Contents(std::string_view path) const {
  auto it = files_.find(Normalise(path));
  return it == files_.end() ? std::string() : it->second;
}

std::vector<std::string> MemoryFileSystem::Files() const {
  std::vector<std::string> names;
  for (const auto& [name, contents] : files_) names.push_back(name);
  return names;
}

bool MemoryFileSystem::DirectoryExists(std::string_view path) {
  // Without this the empty path would be taken for the root of C:.
  if (path.empty()) return false;
  return directories_.count(Normalise(path)) > 0;
}

bool MemoryFileSystem::FileExists(std::string_view path) {
  return files_.count(Normalise(path)) > 0;
}

Result<std::unique_ptr<platform::ReadableFile>>
MemoryFileSystem::OpenForReading(std::string_view path) {
  std::string name = Normalise(path);
  // Logged before the lookup, so attempts on missing files are seen too.
  opened.push_back(name);
  auto it = files_.find(name);
  if (it == files_.end()) return Status::NotFound(std::string(path) + ": not found");
  return std::unique_ptr<platform::ReadableFile>(
      new MemoryReadableFile(&it->second));
}

Result<std::string> MemoryFileSystem::ReadWholeFile(std::string_view path) {
  std::string name = Normalise(path);
  opened.push_back(name);
  auto it = files_.find(name);
  if (it == files_.end()) return Status::NotFound(std::string(path) + ": not found");
  return it->second;
}

Result<std::unique_ptr<platform::WritableFile>>
MemoryFileSystem::OpenForWriting(std::string_view path,
                                 platform::WriteMode mode) {
  std::string name = Normalise(path);
  if (directories_.count(Parent(name)) == 0) {
    return Status::NotFound(std::string(path) + ": no such directory");
  }
  if (IsReadOnly(name)) {
    return Status::IoError(std::string(path) + ": read-only");
  }
  // Logged once the checks have passed, so a refused open leaves no entry.
  written.push_back(name);
  // Other modes keep what an existing file holds, and later writes go after it; a missing file is
  // created empty either way.
  if (mode == platform::WriteMode::kCreate || files_.count(name) == 0) {
    files_[name].clear();
  }
  return std::unique_ptr<platform::WritableFile>(
      new MemoryWritableFile(this, name));
}

Status MemoryFileSystem::Remove(std::string_view path) {
  std::string name = Normalise(path);
  if (files_.count(name) == 0) return Status::NotFound(std::string(path));
  if (IsReadOnly(name)) return Status::IoError(std::string(path) + ": read-only");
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
  // The contents are taken out before the erase, which ends the iterator's life. Storing them
  // after the erase lets a file be renamed to its own name without loss, and replaces any file
  // already at the target.
  std::string contents = std::move(it->second);
  files_.erase(it);
  files_[target] = std::move(contents);
  renamed.emplace_back(source, target);
  return Status::Ok();
}

Result<std::string> MemoryFileSystem::MakeTemporaryDirectory() {
  // The counter gives each call a new directory, first "T:\ORVANT1". The path returned ends in a
  // backslash so that a file name can be appended to it.
  std::string dir = "T:\\ORVANT" + std::to_string(++temporaryCount_);
  AddDirectory(dir);
  return dir + "\\";
}

Status MemoryFileSystem::RemoveDirectory(std::string_view path) {
  std::string dir = Normalise(path);
  for (const auto& [name, contents] : files_) {
    if (Parent(name) == dir) return Status::IoError(dir + ": not empty");
  }
  // Erasing a directory that was not there does nothing, so that also gives Ok.
  directories_.erase(dir);
  return Status::Ok();
}

}  // namespace testing_support
