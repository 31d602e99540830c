/*
 * Turns single key presses into a line of text, and a line into a 32-bit number. ReadNumber loops
 * over ReadLine and ParseWholeNumber until a line parses. Typed text is kept both in a string and
 * on the screen, so each edit has to change the two together.
 */
#include "platform/line_input.h"

#include <charconv>

namespace platform {

std::string ReadLine(Console& console, Keyboard& keyboard) {
  std::string text;
  for (;;) {
    const KeyCode key = keyboard.WaitKey();
    if (key == keys::kEnter) break;
    if (key == keys::kBackspace) {
      if (!text.empty()) {
        text.pop_back();
        Position at = console.CursorPosition();
        if (at.column > 1) {
          console.MoveCursor(at.row, at.column - 1);
          console.Write(" ");
          console.MoveCursor(at.row, at.column - 1);
        }
      }
      continue;
    }
    // Enter and Backspace must be tested before this line, which drops control codes.
    if (!keys::IsCharacter(key) || key < 32) continue;
    const char c = static_cast<char>(key);
    text.push_back(c);
    console.Write(std::string_view(&c, 1));
  }
  console.WriteLine("");
  return text;
}

namespace {
bool ParseWholeNumber(const std::string& line, std::int32_t* value) {
  std::size_t begin = line.find_first_not_of(' ');
  if (begin == std::string::npos) {
    *value = 0;
    return true;
  }
  std::size_t end = line.find_last_not_of(' ') + 1;
  const char* first = line.data() + begin;
  const char* last = line.data() + end;
  if (*first == '+') ++first;
  auto [ptr, error] = std::from_chars(first, last, *value);
  // from_chars stops at the first character it cannot use, so "12x" leaves ptr at "x" and is
  // refused. Overflow sets error.
  return error == std::errc() && ptr == last && first != last;
}
}  // namespace

std::int32_t ReadNumber(Console& console, Keyboard& keyboard) {
  for (;;) {
    console.Write("? ");
    std::int32_t value = 0;
    if (ParseWholeNumber(ReadLine(console, keyboard), &value)) return value;
    console.WriteLine("Redo from start");
  }
}

}  // namespace platform
