// A keyboard that plays a script of keys; running out of them fails
// (failure.h) and throws ScriptExhausted at once instead of hanging.
#ifndef ORVANT_TESTS_SUPPORT_SCRIPTED_KEYBOARD_H_
#define ORVANT_TESTS_SUPPORT_SCRIPTED_KEYBOARD_H_

#include <cstddef>
#include <deque>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/keyboard.h"

namespace testing_support {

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
  /// Queues the keys that type `text` (no Enter): a key for each character
  /// of its UTF-8, and for a byte of no well-formed sequence the key of its
  /// code page 437 letter, so code page 437 text types as itself too.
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

}  // namespace testing_support

#endif  // ORVANT_TESTS_SUPPORT_SCRIPTED_KEYBOARD_H_
