// A tool for the terminal tests: the real console and keyboard alone.
//
// It shows the code of every key on row 1 ("Key 18432 #3": the code and how
// many keys came so far) and runs until it is signalled. Its argument picks
// what else it does:
//   throw  lets an exception escape on the first key;
//   end    ends through ProgramEnd (status 3, a message) on the first key;
//   flood  writes 20000 report-like lines, polling for a key after each, as
//          a report does, and then shows how long that took.
#include <chrono>
#include <clocale>
#include <stdexcept>
#include <string>

#include "platform/posix/ncurses_console.h"
#include "platform/posix/terminal_keyboard.h"
#include "platform/posix/terminal_program_end.h"
#include "platform/posix/terminal_session.h"

namespace {

void Flood(platform::posix::NcursesConsole& console,
           platform::posix::TerminalKeyboard& keyboard) {
  constexpr int kLines = 20000;
  auto start = std::chrono::steady_clock::now();
  console.SetScrollRegion(1, 24);
  console.MoveCursor(24, 1);
  for (int line = 1; line <= kLines; ++line) {
    console.WriteLine("   " + std::to_string(line) +
                      "  Somebody, Someone Else  1850-1921");
    (void)keyboard.PollKey();
  }
  auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now() - start)
                          .count();
  console.SetScrollRegion(1, 25);
  console.MoveCursor(25, 1);
  console.Write("Flooded " + std::to_string(kLines) + " lines in " +
                std::to_string(milliseconds) + " ms, " +
                std::to_string(console.presentations()) + " updates");
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  const std::string mode = argc > 1 ? argv[1] : "wait";
  platform::posix::TerminalSession session;
  if (!session.ok()) return 1;
  platform::posix::NcursesConsole console;
  platform::posix::TerminalProgramEnd end;
  platform::posix::TerminalKeyboard keyboard(console, end);
  console.Clear();
  if (mode == "flood") Flood(console, keyboard);
  console.MoveCursor(1, 1);
  console.Write("Ready (" + mode + ")");
  long count = 0;
  while (true) {
    platform::KeyCode key = keyboard.WaitKey();
    if (mode == "throw") throw std::runtime_error("thrown on purpose");
    if (mode == "end") end.End(3, "Ended on purpose");
    ++count;
    console.MoveCursor(1, 1);
    std::string text =
        "Key " + std::to_string(key) + " #" + std::to_string(count);
    console.Write(text + std::string(30 - text.size(), ' '));
  }
}
