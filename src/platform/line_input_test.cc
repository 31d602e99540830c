/*
 * Drives line and number entry with scripted keys against an in-memory console, then checks both
 * the returned value and what is left on the screen.
 */
#include "platform/line_input.h"

#include <gtest/gtest.h>

#include "tests/support/fakes.h"

namespace platform {
namespace {

using testing_support::MemoryConsole;
using testing_support::ScriptedKeyboard;

TEST(LineInputTest, EchoesAndHonoursBackspace) {
  MemoryConsole console;
  ScriptedKeyboard keyboard;
  console.MoveCursor(18, 25);
  keyboard.Type("C:\\PAX");
  keyboard.Press({keys::kBackspace, keys::kLeft});
  keyboard.TypeLine("F");
  EXPECT_EQ(ReadLine(console, keyboard), "C:\\PAF");
  // Seven cells are read for six characters: F lands in column 30, where X was rubbed out, and
  // column 31 must still be blank.
  EXPECT_EQ(console.TextAt(18, 25, 7), "C:\\PAF ");
  EXPECT_EQ(console.CursorPosition(), (Position{19, 1}));
}

TEST(LineInputTest, NumberEntryRedoesNonNumbers) {
  MemoryConsole console;
  ScriptedKeyboard keyboard;
  keyboard.TypeLine("12x");
  keyboard.TypeLine(" 42 ");
  EXPECT_EQ(ReadNumber(console, keyboard), 42);
  EXPECT_EQ(console.Row(1), "? 12x");
  EXPECT_EQ(console.Row(2), "Redo from start");
  // The prompt's own space and the typed leading space both show, though parsing skips the latter.
  EXPECT_EQ(console.Row(3), "?  42");

  keyboard.TypeLine("");
  EXPECT_EQ(ReadNumber(console, keyboard), 0);
  keyboard.TypeLine("99999999999");
  keyboard.TypeLine("-7");
  EXPECT_EQ(ReadNumber(console, keyboard), -7);
}

}  // namespace
}  // namespace platform
