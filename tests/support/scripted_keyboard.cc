/*
 * Scripted keys wait in one first-in, first-out queue: Press, Type and TypeLine add at the back,
 * while PollKey and WaitKey both take from the front, so a key read by one is gone for the other.
 */
#include "tests/support/scripted_keyboard.h"

#include <cstdint>
#include <optional>

#include "platform/cp437.h"
#include "tests/support/failure.h"

namespace testing_support {

using platform::KeyCode;

ScriptedKeyboard::ScriptedKeyboard(std::initializer_list<KeyCode> keys)
    : script_(keys) {}

void ScriptedKeyboard::Press(std::initializer_list<KeyCode> keys) {
  for (KeyCode key : keys) script_.push_back(key);
}

void ScriptedKeyboard::Type(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    // Kept because DecodeUtf8 moves `at`; the fallback needs the byte where this step began. The
    // loop ends only if `at` advances even when nothing decodes.
    const std::size_t start = at;
    const std::optional<char32_t> character = platform::DecodeUtf8(text, &at);
    script_.push_back(static_cast<KeyCode>(
        character
            ? *character
            : platform::Cp437Glyph(static_cast<std::uint8_t>(text[start]))));
  }
}

void ScriptedKeyboard::TypeLine(std::string_view text) {
  Type(text);
  script_.push_back(platform::keys::kEnter);
}

KeyCode ScriptedKeyboard::PollKey() {
  // Counted before the script is checked, so empty and throwing polls count too.
  ++polls;
  if (script_.empty()) {
    if (failPollPastEnd) {
      Fail("PollKey past the end of the key script");
      throw ScriptExhausted{"PollKey"};
    }
    return 0;
  }
  KeyCode key = script_.front();
  script_.pop_front();
  return key;
}

// Idle entries are dropped, not returned: from 0, 0, 65 it gives 65, and a script of zeros alone
// counts as exhausted.
KeyCode ScriptedKeyboard::WaitKey() {
  while (!script_.empty() && script_.front() == kNoKey) script_.pop_front();
  if (script_.empty()) {
    Fail("WaitKey past the end of the key script");
    throw ScriptExhausted{"WaitKey"};
  }
  KeyCode key = script_.front();
  script_.pop_front();
  return key;
}

}  // namespace testing_support
