// The menus as a user meets them: orvant in a pseudo-terminal, its screen
// read back through the terminal emulator of the end-to-end tests.
//
// Prints
// - the time from the start of the process to the first menu shown whole
//   (its title and its highlight);
// - the time from a key to the screen it asks for, shown whole: Down and Up
//   at the output menu, the highlight moved and the item it left plain
//   again (median and worst of many keys);
// - how many times a second the program wakes while the menu waits for its
//   answer (context switches over a few idle seconds).
//
// Usage: menu_bench [--orvant PATH] [--keys N] DIRECTORY. PATH is the
// program to measure (by default the one built beside this benchmark), so
// two builds can be compared on the same database.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/pty_program.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

double Milliseconds(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

constexpr char kOutputTitle[] = "What is the location of the output?";
// The output menu's item rows, and a column inside every item's text.
constexpr int kFirstItemRow = 12;
constexpr int kItemColumn = 22;
constexpr std::pair<int, int> kHighlight{15, 0};

bool Highlighted(const e2e::PtyProgram& program, int row) {
  return program.CellColours(row, kItemColumn) == kHighlight;
}

// The highlight on `row` and on no other item row.
bool OnlyHighlighted(const e2e::PtyProgram& program, int row) {
  for (int item = kFirstItemRow; item < kFirstItemRow + 5; ++item) {
    if (Highlighted(program, item) != (item == row)) return false;
  }
  return true;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  std::string orvant;
  std::string directory;
  int keys = 100;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--orvant") == 0 && i + 1 < argc) {
      orvant = argv[++i];
    } else if (std::strcmp(argv[i], "--keys") == 0 && i + 1 < argc) {
      keys = std::max(2, std::atoi(argv[++i]));
    } else if (argv[i][0] != '-' && directory.empty()) {
      directory = argv[i];
    } else {
      std::fprintf(stderr,
                   "usage: menu_bench [--orvant PATH] [--keys N] DIRECTORY\n");
      return 2;
    }
  }
  if (directory.empty()) {
    std::fprintf(stderr,
                 "usage: menu_bench [--orvant PATH] [--keys N] DIRECTORY\n");
    return 2;
  }

  e2e::PtyProgram program;
  if (!orvant.empty()) program.UseExecutable(orvant);
  auto started = Clock::now();
  if (!program.Start({"--date", "12-22-2026", directory})) {
    std::fprintf(stderr, "menu_bench: the program did not start\n");
    return 1;
  }
  auto firstMenu = [&] {
    return program.Row(11).find(kOutputTitle) != std::string::npos &&
           OnlyHighlighted(program, kFirstItemRow);
  };
  if (!program.PumpUntil(firstMenu)) {
    std::fprintf(stderr, "menu_bench: no output menu:\n%s\n",
                 program.ScreenDump().c_str());
    return 1;
  }
  const double startMs = Milliseconds(Clock::now() - started);

  // Down and Up in turn between the first two items.
  std::vector<double> keyMs;
  int row = kFirstItemRow;
  for (int i = 0; i < keys; ++i) {
    const bool down = row == kFirstItemRow;
    const int wanted = down ? row + 1 : row - 1;
    auto pressed = Clock::now();
    program.Press(down ? "Down" : "Up");
    if (!program.PumpUntil([&] { return OnlyHighlighted(program, wanted); })) {
      std::fprintf(stderr, "menu_bench: the highlight did not move:\n%s\n",
                   program.ScreenDump().c_str());
      return 1;
    }
    keyMs.push_back(Milliseconds(Clock::now() - pressed));
    row = wanted;
  }

  constexpr int kIdleSeconds = 3;
  program.Pump(milliseconds(200));
  const long before = program.ContextSwitches();
  program.Pump(milliseconds(kIdleSeconds * 1000));
  const long wakeUps = program.ContextSwitches() - before;

  program.Type("0");
  (void)program.WaitExit();

  std::printf("start to the first menu, whole: %.1f ms\n", startMs);
  std::printf(
      "key to the screen, whole (%d keys): median %.2f ms, worst %.2f ms\n",
      keys, Median(keyMs), *std::max_element(keyMs.begin(), keyMs.end()));
  std::printf("wake-ups while the menu waits: %.1f a second\n",
              static_cast<double>(wakeUps) / kIdleSeconds);
  return 0;
}
