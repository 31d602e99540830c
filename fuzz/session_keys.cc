// The whole interactive session over a database, driven by a script of
// keys, after which the user keeps trying to leave: it ends, and never
// writes the database.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_entries.h"
#include "fuzz/fuzz_support.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "platform/screen_model.h"
#include "session/session.h"
#include "tests/support/fakes.h"

namespace fuzz {

namespace {

// The keys a user can press, for the bytes 0x80 and above of a key script.
constexpr platform::KeyCode kSpecialKeys[] = {
    platform::keys::kF1,       platform::keys::kF2,
    platform::keys::kF3,       platform::keys::kUp,
    platform::keys::kDown,     platform::keys::kLeft,
    platform::keys::kRight,    platform::keys::kHome,
    platform::keys::kEnd,      platform::keys::kInsert,
    platform::keys::kDelete,   platform::keys::kTab,
    platform::keys::kShiftTab, platform::keys::kBackspace,
    platform::keys::kEsc,      platform::keys::kEnter,
};

// Plays the script, then keys that leave whatever screen is showing for as
// long as the session goes on, up to a limit that no honest way out comes
// near. Byte 0x7F of the script is a moment
// with no key waiting.
class ScriptThenLeave : public platform::Keyboard {
 public:
  ScriptThenLeave(std::string_view script, const platform::ScreenModel& screen)
      : script_(script), screen_(screen) {}
  platform::KeyCode PollKey() override {
    if (at_ < script_.size()) {
      const auto byte = static_cast<std::uint8_t>(script_[at_]);
      if (byte == 0x7F) {
        ++at_;
        return 0;
      }
      return WaitKey();
    }
    // Leaving: every other poll finds a key, so a report can still run.
    if ((++polls_ & 1) == 0) return 0;
    return WaitKey();
  }
  platform::KeyCode WaitKey() override {
    while (at_ < script_.size()) {
      const auto byte = static_cast<std::uint8_t>(script_[at_++]);
      if (byte == 0x7F) continue;
      if (byte < 0x80) return byte;
      return kSpecialKeys[byte % std::size(kSpecialKeys)];
    }
    // Y/N questions take the first answer; a line being typed is rubbed
    // out and answered with 0, which number prompts take and menus read as
    // their way out.
    static constexpr platform::KeyCode kLeave[] = {platform::keys::kEsc,
                                                   platform::keys::kF2,
                                                   'Y',
                                                   'N',
                                                   platform::keys::kBackspace,
                                                   platform::keys::kBackspace,
                                                   platform::keys::kBackspace,
                                                   '0',
                                                   platform::keys::kEnter};
    if (++leaving_ >= 20000) {
      // What the user is stuck in, for the one who looks into it.
      for (int row = 1; row <= platform::kScreenRows; ++row) {
        std::string text;
        for (int column = 1; column <= platform::kScreenColumns; ++column) {
          text += static_cast<char>(screen_.At(row, column).byte);
        }
        std::fprintf(stderr, "%s\n", text.c_str());
      }
      Require(false, "the session ends once the user leaves");
    }
    return kLeave[leaving_ % std::size(kLeave)];
  }

 private:
  std::string_view script_;
  const platform::ScreenModel& screen_;
  std::size_t at_ = 0;
  int leaving_ = 0;
  unsigned polls_ = 0;
};

}  // namespace

int FuzzSessionKeys(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string_view> parts = SplitParts(AsText(data, size), 4);
  std::string_view script = parts[0].substr(0, 2000);
  testing_support::FakePlatform fake;
  AddDatabase(fake.files, parts, 1);
  ScriptThenLeave keyboard(script, fake.console);
  platform::Platform platform{fake.console, keyboard,   fake.sound,
                              fake.clock,   fake.files, fake.printer,
                              fake.end};
  session::Session session(platform, session::RunSessionReport);
  try {
    Require(session.Run(kDirectory) == 0, "the session ends with status 0");
  } catch (const testing_support::ProgramEnded&) {
    // A menu that cannot work ends the program on purpose.
  }
  Require(DatabaseUnchanged(fake.files, parts, 1),
          "the session never writes the database");
  return 0;
}

}  // namespace fuzz
