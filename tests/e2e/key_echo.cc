// A tool for the key tests: the real terminal console and keyboard, showing
// the code of every key on row 1 ("Key 18432 #3": the code and how many keys
// came so far). With the argument "poll" it polls instead of waiting, as a
// menu does. It runs until it is signalled.
#include <clocale>
#include <string>

#include "platform/posix/ncurses_console.h"
#include "platform/posix/terminal_keyboard.h"
#include "platform/posix/terminal_program_end.h"
#include "platform/posix/terminal_session.h"

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  const bool polling = argc > 1 && std::string(argv[1]) == "poll";
  platform::posix::TerminalSession session;
  if (!session.ok()) return 1;
  platform::posix::NcursesConsole console;
  platform::posix::TerminalProgramEnd end;
  platform::posix::TerminalKeyboard keyboard(console, end);
  console.Clear();
  console.Write(polling ? "Ready (polling)" : "Ready");
  long count = 0;
  while (true) {
    platform::KeyCode key = polling ? keyboard.PollKey() : keyboard.WaitKey();
    if (key == platform::keys::kNone) continue;
    ++count;
    console.MoveCursor(1, 1);
    std::string text = "Key " + std::to_string(key) + " #" +
                       std::to_string(count);
    console.Write(text + std::string(30 - text.size(), ' '));
  }
}
