// In-memory implementations of the platform interfaces, for tests.
//
// Each records what happened to it, so a test can check what was drawn,
// rung, printed, written and removed, and that the database files were only
// read. Running out of scripted keys fails the test at once (it throws
// ScriptExhausted) instead of hanging; FakeProgramEnd throws ProgramEnded.
#ifndef ORVANT_TESTS_SUPPORT_FAKES_H_
#define ORVANT_TESTS_SUPPORT_FAKES_H_

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "platform/screen_model.h"

namespace testing_support {

/// The in-memory console is the screen model itself; it counts flushes.
class MemoryConsole : public platform::ScreenModel {
 public:
  void Flush() override { ++flushes; }
  int flushes = 0;
  /// Row text with trailing blanks removed.
  std::string Row(int row) const;
  /// Bytes of `length` starting at row, column.
  std::string TextAt(int row, int column, int length) const;
};

struct ScriptExhausted {
  std::string where;
};

/// Plays a script of key codes. PollKey gives 0 for each kNoKey entry (a
/// moment with no key waiting) and at the end of the script; WaitKey past
/// the end fails the test.
class ScriptedKeyboard : public platform::Keyboard {
 public:
  static constexpr platform::KeyCode kNoKey = 0;
  ScriptedKeyboard() = default;
  ScriptedKeyboard(std::initializer_list<platform::KeyCode> keys);
  void Press(platform::KeyCode key) { script_.push_back(key); }
  void Press(std::initializer_list<platform::KeyCode> keys);
  /// Queues each byte of `text` as a key (no Enter).
  void Type(std::string_view text);
  /// Queues `text` then Enter.
  void TypeLine(std::string_view text);
  platform::KeyCode PollKey() override;
  platform::KeyCode WaitKey() override;
  std::size_t remaining() const { return script_.size(); }
  /// When set, PollKey past the end of the script fails too (for loops that
  /// would otherwise poll for ever).
  bool failPollPastEnd = false;
  int polls = 0;

 private:
  std::deque<platform::KeyCode> script_;
};

class RecordingSound : public platform::Sound {
 public:
  void Bell() override { ++bells; }
  void Tone(int frequency, int ticks) override {
    tones.push_back({frequency, ticks});
  }
  int bells = 0;
  struct Tone_ {
    int frequency;
    int ticks;
  };
  std::vector<Tone_> tones;
  int beeps() const { return bells + static_cast<int>(tones.size()); }
};

class FixedClock : public platform::Clock {
 public:
  explicit FixedClock(platform::CalendarDate date = {2026, 12, 22})
      : date_(date) {}
  platform::CalendarDate Today() override { return date_; }

 private:
  platform::CalendarDate date_;
};

class MemoryPrinter : public platform::Printer {
 public:
  platform::Status Write(std::string_view bytes) override {
    output.append(bytes);
    return platform::Status::Ok();
  }
  platform::Status Flush() override {
    ++flushes;
    return platform::Status::Ok();
  }
  std::string output;
  int flushes = 0;
};

/// A printer that is never ready.
class FailingPrinter : public platform::Printer {
 public:
  platform::Status Write(std::string_view) override {
    ++writes;
    return platform::Status::NotReady("Printer not ready");
  }
  platform::Status Flush() override {
    return platform::Status::NotReady("Printer not ready");
  }
  int writes = 0;
};

struct ProgramEnded {
  int exitStatus;
  std::string message;
};

class FakeProgramEnd : public platform::ProgramEnd {
 public:
  [[noreturn]] void End(int exitStatus, std::string_view message) override {
    throw ProgramEnded{exitStatus, std::string(message)};
  }
};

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
  /// Makes writes under `directory` fail as on read-only media.
  void MakeReadOnly(std::string_view directory);
  /// Makes writes fail with kNoSpace once `bytes` have been written in all.
  void LimitSpace(std::size_t bytes) { spaceLeft_ = bytes; }
  bool Exists(std::string_view path) const;
  /// Contents of a file; empty when missing.
  std::string Contents(std::string_view path) const;
  /// Every file path (normalised, upper case) that exists.
  std::vector<std::string> Files() const;

  // What happened, in normalised form.
  std::vector<std::string> opened;   // OpenForReading and ReadWholeFile
  std::vector<std::string> written;  // OpenForWriting
  std::vector<std::string> removed;
  std::vector<std::pair<std::string, std::string>> renamed;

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

  /// "c:/paf//data/" -> "C:\PAF\DATA"; a path without a drive gets "C:".
  static std::string Normalise(std::string_view path);

 private:
  friend class MemoryWritableFile;
  bool IsReadOnly(const std::string& normalised) const;
  std::string Parent(const std::string& normalised) const;

  std::map<std::string, std::string> files_;
  std::set<std::string> directories_;
  std::set<std::string> readOnly_;
  std::size_t spaceLeft_ = SIZE_MAX;
  int temporaryCount_ = 0;
};

/// A Platform made of fakes, owned together.
struct FakePlatform {
  MemoryConsole console;
  ScriptedKeyboard keyboard;
  RecordingSound sound;
  FixedClock clock;
  MemoryFileSystem files;
  MemoryPrinter printer;
  FakeProgramEnd end;
  platform::Platform platform() {
    return platform::Platform{console, keyboard, sound, clock,
                              files,   printer,  end};
  }
};

}  // namespace testing_support

#endif  // ORVANT_TESTS_SUPPORT_FAKES_H_
