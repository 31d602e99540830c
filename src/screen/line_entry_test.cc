/*
 * Drives ReadLine and ReadNumber with scripted keys against an in-memory console, then compares
 * the value returned with the cells left on the screen. The keys are loaded before the call,
 * because a read goes on until Enter or Esc. Where the cells matter, the cursor is placed first,
 * since the room for the entry runs from there to the end of the row.
 */
#include "screen/line_entry.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/capturing_keyboard.h"
#include "tests/support/fakes.h"

namespace screen {
namespace {

namespace keys = platform::keys;
using platform::Position;
using testing_support::MemoryConsole;
using testing_support::ScriptedKeyboard;

// For each key read, whether the cursor was shown.
std::vector<bool> CursorShown(
    const testing_support::CapturingKeyboard& keyboard) {
  std::vector<bool> shown;
  // The state during the read is gone once ReadLine returns, so it has to come from the recorded
  // waits.
  for (const testing_support::Picture& picture : keyboard.Waits()) {
    shown.push_back(picture.screen.cursorVisible());
  }
  return shown;
}

TEST(LineEntryTest, ShowsTheCursorWhileReadingAndHidesItAfter) {
  MemoryConsole console;
  console.SetCursorVisible(false);  // as a menu leaves it
  ScriptedKeyboard script;
  testing_support::CapturingKeyboard keyboard(script, console);
  console.MoveCursor(18, 15);
  script.TypeLine("ab");
  EXPECT_EQ(ReadLine(console, keyboard), "ab");
  // Three reads: 'a', 'b' and the Enter that ends the line.
  EXPECT_EQ(CursorShown(keyboard), (std::vector<bool>{true, true, true}));
  EXPECT_FALSE(console.cursorVisible());
  EXPECT_EQ(console.CursorPosition(), (Position{19, 1}));
}

TEST(LineEntryTest, EditsWithTheFieldEditorsKeys) {
  struct Case {
    const char* name;
    std::vector<platform::KeyCode> keys;
    std::string text;
  };
  // In "right stops at the end" the second Right finds the cursor already at 1, the text's length,
  // so 'b' is still appended at index 1.
  const Case cases[] = {
      {"backspace", {'a', 'b', 'x', keys::kBackspace, 'c'}, "abc"},
      {"left and insert", {'a', 'c', keys::kLeft, 'b'}, "abc"},
      {"home and delete", {'x', 'a', 'b', keys::kHome, keys::kDelete}, "ab"},
      {"end after home", {'b', keys::kHome, 'a', keys::kEnd, 'c'}, "abc"},
      {"right stops at the end", {'a', keys::kRight, keys::kRight, 'b'}, "ab"},
      {"controls are passed over", {'a', keys::kTab, keys::kF1, 2, 'b'}, "ab"},
  };
  for (const Case& c : cases) {
    MemoryConsole console;
    ScriptedKeyboard keyboard;
    for (platform::KeyCode key : c.keys) keyboard.Press(key);
    keyboard.Press(keys::kEnter);
    console.MoveCursor(18, 15);
    EXPECT_EQ(ReadLine(console, keyboard), c.text) << c.name;
    // One cell more than the text is compared, so a character left behind by a deletion would
    // show.
    EXPECT_EQ(console.TextAt(18, 15, static_cast<int>(c.text.size()) + 1),
              c.text + " ")
        << c.name;
  }
}

TEST(LineEntryTest, EscGivesNothing) {
  MemoryConsole console;
  ScriptedKeyboard keyboard;
  keyboard.Type("abc");
  keyboard.Press(keys::kEsc);
  EXPECT_EQ(ReadLine(console, keyboard), std::nullopt);
}

// A text longer than the rest of the row scrolls within the row; the row
// below stays empty and the cells show the very text that comes back.
TEST(LineEntryTest, LongTextScrollsWithinItsRow) {
  MemoryConsole console;
  ScriptedKeyboard keyboard;
  const std::string typed = "/home/user/reports/abcdefghijklmnopqrstuvwz.txt";
  console.MoveCursor(18, 42);  // 39 cells of room
  keyboard.Type(typed);
  // The five Backspaces remove "z.txt", so the edit happens while the text is already scrolled.
  keyboard.Press({keys::kBackspace, keys::kBackspace, keys::kBackspace,
                  keys::kBackspace, keys::kBackspace});
  keyboard.TypeLine("Z.txt");
  const std::string expected =
      "/home/user/reports/abcdefghijklmnopqrstuvwZ.txt";
  // The text has 47 characters. With the cursor after the end, 38 of them and one blank fill the
  // 39 cells, so the first 9 are out of view.
  EXPECT_EQ(ReadLine(console, keyboard), expected);
  // The tail of the text fills the room but for the cursor's cell.
  EXPECT_EQ(console.TextAt(18, 42, 39),
            expected.substr(expected.size() - 38) + " ");
  EXPECT_EQ(console.Row(19), "");

  // Home brings the start back into view.
  MemoryConsole again;
  ScriptedKeyboard keys2;
  again.MoveCursor(18, 42);
  keys2.Type(typed);
  keys2.Press(keys::kHome);
  keys2.Press(keys::kEnter);
  EXPECT_EQ(ReadLine(again, keys2), typed);
  EXPECT_EQ(again.TextAt(18, 42, 39), typed.substr(0, 39));
}

TEST(LineEntryTest, NumberEntryRedoesInPlace) {
  MemoryConsole console;
  ScriptedKeyboard keyboard;
  keyboard.TypeLine("12x");
  keyboard.TypeLine("4x");
  keyboard.TypeLine(" 42 ");
  console.MoveCursor(17, 42);
  EXPECT_EQ(ReadNumber(console, keyboard), 42);
  // The second blank after the question mark is the one typed before 42; nothing of "12x" or "4x"
  // remains.
  EXPECT_EQ(console.Row(17), std::string(41, ' ') + "?  42");
  EXPECT_EQ(console.Row(18), "Redo from start");
  // Two entries were refused, yet only one row below the prompt is used.
  EXPECT_EQ(console.Row(19), "");

  ScriptedKeyboard empty;
  empty.TypeLine("");
  EXPECT_EQ(ReadNumber(console, empty), 0);

  ScriptedKeyboard esc;
  esc.Type("9");
  esc.Press(keys::kEsc);
  EXPECT_EQ(ReadNumber(console, esc), std::nullopt);

  ScriptedKeyboard huge;
  // Too large for 32 bits, so it is refused like a non-number and the next line is read.
  huge.TypeLine("99999999999");
  huge.TypeLine("-7");
  EXPECT_EQ(ReadNumber(console, huge), -7);
}

}  // namespace
}  // namespace screen
