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

#include "platform/fixed_clock.h"
#include "platform/platform.h"
#include "tests/support/memory_console.h"
#include "tests/support/memory_file_system.h"
#include "tests/support/memory_printers.h"
#include "tests/support/recording_devices.h"
#include "tests/support/scripted_keyboard.h"

namespace testing_support {

/// The date every test and fuzz target reports on.
inline constexpr platform::CalendarDate kTestDate{2026, 12, 22};
using platform::FixedClock;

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
