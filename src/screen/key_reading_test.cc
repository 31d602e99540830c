/*
 * Checks key reading against scripted keys: that polling and waiting give the same codes, and that
 * the three-digit entry returns, echoes and rings as its rules say. A memory console and a
 * recording sound let the test read back what was shown and how often the bell rang.
 */
#include "screen/key_reading.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/fakes.h"

namespace screen {
namespace {

namespace keys = platform::keys;
using platform::KeyCode;
using testing_support::MemoryConsole;
using testing_support::RecordingSound;
using testing_support::ScriptedKeyboard;

TEST(KeyReadingTest, PollAndWaitGiveTheSameCodes) {
  // The kNoKey entry makes one poll find nothing waiting, which PollKey reports as 0; the same two
  // keys then follow for WaitKey.
  ScriptedKeyboard keyboard{keys::kUp, 'a', ScriptedKeyboard::kNoKey, keys::kUp,
                            'a'};
  EXPECT_EQ(PollKey(keyboard), keys::kUp);
  EXPECT_EQ(PollKey(keyboard), 97);
  EXPECT_EQ(PollKey(keyboard), 0);  // nothing waiting
  EXPECT_EQ(WaitKey(keyboard), keys::kUp);
  EXPECT_EQ(WaitKey(keyboard), 97);
}

TEST(KeyReadingTest, EnterThreeDigits) {
  struct {
    std::vector<KeyCode> keys;
    std::string expected;
    std::string echoed;
    int bells;
  } cases[] = {
      {{'1', '2', '3'}, "123", "123", 0},
      {{'5', keys::kEnter}, "005", "5", 0},
      {{keys::kEnter}, "", "", 0},
      {{'A', '4', keys::kEnter}, "004", "4", 1},
      // No correction key: Backspace is refused like any other non-digit.
      {{'4', keys::kBackspace, keys::kF1, '2', keys::kEnter}, "042", "42", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    MemoryConsole console;
    RecordingSound sound;
    ScriptedKeyboard keyboard;
    for (KeyCode key : c.keys) keyboard.Press(key);
    // One key more than the entry needs: it must still be waiting at the end, whether the third
    // digit or Enter ended the entry.
    keyboard.Press('9');  // must stay unread
    console.MoveCursor(10, 40);
    EXPECT_EQ(EnterThreeDigits(console, keyboard, sound), c.expected);
    std::string echoed = c.echoed;
    echoed.resize(3, ' ');
    EXPECT_EQ(console.TextAt(10, 40, 3), echoed);
    EXPECT_EQ(console.CursorPosition().column,
              40 + static_cast<int>(c.echoed.size()));
    EXPECT_EQ(sound.bells, c.bells);
    EXPECT_EQ(keyboard.remaining(), 1u);
  }
}

}  // namespace
}  // namespace screen
