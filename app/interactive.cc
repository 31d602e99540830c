// Placeholder until the session driver takes over: a title screen that ends
// on any key.
#include <string>

#include "app/modes.h"

int RunInteractive(platform::Platform& platform, const Options&) {
  platform::Console& console = platform.console;
  console.SetCursorVisible(false);
  console.SetColours(7, 0);
  console.Clear();
  const std::string shade(platform::kScreenColumns, '\xB2');
  for (int row = 1; row < platform::kScreenRows; ++row) {
    console.MoveCursor(row, 1);
    console.Write(shade);
  }
  const std::string lines[] = {"", "Orvant", "",
                               "Relatives reports from PAF databases", "",
                               "Press any key to end", ""};
  constexpr int kWidth = 44, kTop = 8, kLeft = 19;
  console.SetColours(14, 1);
  console.MoveCursor(kTop, kLeft);
  console.Write("\xC9" + std::string(kWidth - 2, '\xCD') + "\xBB");
  int row = kTop + 1;
  for (const auto& text : lines) {
    std::string inner(kWidth - 2, ' ');
    inner.replace((inner.size() - text.size()) / 2, text.size(), text);
    console.MoveCursor(row++, kLeft);
    console.Write("\xBA" + inner + "\xBA");
  }
  console.MoveCursor(row, kLeft);
  console.Write("\xC8" + std::string(kWidth - 2, '\xCD') + "\xBC");
  console.SetColours(7, 0);
  platform.keyboard.WaitKey();
  console.Clear();
  console.SetCursorVisible(true);
  console.Flush();
  return 0;
}
