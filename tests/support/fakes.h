// In-memory implementations of the platform interfaces, for tests and fuzz
// targets (nothing here needs GoogleTest).
//
// Each records what happened to it, so a test can check what was drawn,
// rung, printed, written and removed, and that the database files were only
// read. Running out of scripted keys fails (failure.h) and throws
// ScriptExhausted at once instead of hanging; FakeProgramEnd throws
// ProgramEnded.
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

#include "platform/fixed_clock.h"
#include "platform/platform.h"
#include "platform/screen_model.h"
#include "tests/support/memory_file_system.h"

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

/// The date every test and fuzz target reports on.
inline constexpr platform::CalendarDate kTestDate{2026, 12, 22};
using platform::FixedClock;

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
  platform::Status CheckReady() override {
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

/// A Platform made of fakes, owned together.
struct FakePlatform {
  MemoryConsole console;
  ScriptedKeyboard keyboard;
  RecordingSound sound;
  FixedClock clock{kTestDate};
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
