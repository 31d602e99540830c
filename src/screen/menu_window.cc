#include "screen/menu_window.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "platform/ascii_case.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "screen/key_reading.h"

namespace screen {

namespace {

using platform::Console;
using platform::KeyCode;

constexpr std::string_view kArrayError =
    "Error: Windows - text array dimensioned incorrectly";
constexpr std::string_view kOffScreenError =
    "Error: Windows - part of window is off screen";
constexpr std::string_view kEdgeError =
    "Error: Windows - Edge line type incorrect";
constexpr std::string_view kUniqueError =
    "Error: Windows - No unique character";

struct FrameCharacters {
  char topLeft, topRight, bottomLeft, bottomRight, vertical, horizontal;
};

// Code page 437 box-drawing bytes, by edge type: blanks, single, double.
constexpr std::array<FrameCharacters, 3> kFrames = {{
    {' ', ' ', ' ', ' ', ' ', ' '},
    {'\xDA', '\xBF', '\xC0', '\xD9', '\xB3', '\xC4'},
    {'\xC9', '\xBB', '\xC8', '\xBC', '\xBA', '\xCD'},
}};

// The window's errors are the caller's programming errors: the message goes
// where the cursor is, in the colours in force, and the program ends.
[[noreturn]] void Fail(const platform::Platform& platform,
                       std::string_view message) {
  platform.console.WriteLine(message);
  platform.console.Flush();
  platform.end.End(1, message);
  std::abort();  // End never returns; this keeps the promise if it did.
}

void MoveHidden(Console& console, int row, int column) {
  console.MoveCursor(row, column);
  console.SetCursorVisible(false);
}

std::string Padded(const std::string& text, std::size_t width) {
  std::string padded = text;
  padded.resize(width, ' ');
  return padded;
}

// Writes a title or hint centred over the frame by whole-number division.
// A text too long for the screen starts at column 1 and is cut at column 80:
// a byte past column 80 would wrap onto the next row, and on row 25 it would
// scroll the whole screen.
void WriteCentred(Console& console, int row, int leftColumn, int rightColumn,
                  std::string_view text) {
  int column =
      (leftColumn + rightColumn + 1 - static_cast<int>(text.size())) / 2;
  if (column < 1) column = 1;
  std::size_t room =
      static_cast<std::size_t>(platform::kScreenColumns - column + 1);
  MoveHidden(console, row, column);
  console.Write(text.substr(0, std::min(room, text.size())));
}

// Each item gets the first character of its text (leading blanks skipped,
// a-z raised) that no earlier item has taken. Returns false when an item runs
// out of characters.
bool BuildKeyString(std::span<const std::string> items, std::string* keys) {
  keys->clear();
  for (const std::string& item : items) {
    std::size_t start = item.find_first_not_of(' ');
    bool found = false;
    if (start != std::string::npos) {
      for (std::size_t i = start; i < item.size(); ++i) {
        const char c = platform::UpperAscii(item[i]);
        if (keys->find(c) == std::string::npos) {
          keys->push_back(c);
          found = true;
          break;
        }
      }
    }
    if (!found) return false;
  }
  return true;
}

class WindowPainter {
 public:
  WindowPainter(Console& console, const MenuWindow& window, std::size_t width)
      : console_(console), window_(window), width_(width) {}

  void PaintItem(std::span<const std::string> items, int item,
                 bool highlighted) {
    if (highlighted) {
      console_.SetColours(window_.highlightForeground,
                          window_.highlightBackground);
    } else {
      console_.SetColours(window_.itemForeground, window_.itemBackground);
    }
    MoveHidden(console_, window_.topRow + item, window_.leftColumn + 2);
    console_.Write(Padded(items[item - 1], width_));
  }

 private:
  Console& console_;
  const MenuWindow& window_;
  std::size_t width_;
};

enum class MenuCommand { kNothing, kUp, kDown, kAccept, kCancel, kPick };

// What a key means to a choosing menu. Letters count as their upper case;
// a character key picks the item it is the key character of, if any.
MenuCommand BindMenuKey(KeyCode key, const std::string& keyString,
                        int* picked) {
  if (key >= 'a' && key <= 'z')
    key = platform::UpperAscii(static_cast<char>(key));
  switch (key) {
    case platform::keys::kUp:
      return MenuCommand::kUp;
    case platform::keys::kDown:
      return MenuCommand::kDown;
    case platform::keys::kEnter:
      return MenuCommand::kAccept;
    case platform::keys::kEsc:
      return MenuCommand::kCancel;
    default:
      break;
  }
  // Extended keys (and the code page's byte 255) are ignored, and so is "no
  // key": an item whose text holds a zero byte must not be chosen by an idle
  // poll. A character is looked for as its code page 437 byte.
  if (!platform::keys::IsCharacter(key)) return MenuCommand::kNothing;
  const std::optional<std::uint8_t> byte =
      key < 32 ? std::optional<std::uint8_t>(static_cast<std::uint8_t>(key))
               : platform::UnicodeToCp437(static_cast<char32_t>(key));
  if (!byte || *byte == 255) return MenuCommand::kNothing;
  const std::size_t position = keyString.find(static_cast<char>(*byte));
  if (position == std::string::npos) return MenuCommand::kNothing;
  *picked = static_cast<int>(position) + 1;
  return MenuCommand::kPick;
}

// Waits for keys until an item is accepted (its number) or the user gives
// up (-1). There is no wrap-around at either end and no time-out. The
// highlight is painted before each wait, so the screen is whole while the
// menu waits; a picked item is highlighted before the menu returns.
int ChooseItem(const platform::Platform& platform, const MenuWindow& window,
               std::span<const std::string> items, const std::string& keyString,
               WindowPainter& painter) {
  const int count = static_cast<int>(items.size());
  int current =
      (window.choice >= 1 && window.choice <= count) ? window.choice : 1;
  int shown = 0;  // no item is highlighted yet
  int choice = 0;
  while (true) {
    if (current != shown) {
      if (shown != 0) painter.PaintItem(items, shown, false);
      painter.PaintItem(items, current, true);
      shown = current;
    }
    if (choice != 0) return choice;
    int picked = 0;
    switch (BindMenuKey(WaitKey(platform.keyboard), keyString, &picked)) {
      case MenuCommand::kUp:
        if (current > 1) --current;
        break;
      case MenuCommand::kDown:
        if (current < count) ++current;
        break;
      case MenuCommand::kAccept:
        choice = current;
        break;
      case MenuCommand::kCancel:
        choice = -1;
        break;
      case MenuCommand::kPick:
        current = picked;
        choice = picked;
        break;
      case MenuCommand::kNothing:
        break;
    }
  }
}

}  // namespace

std::string StandardMenuHint() {
  return std::string(" <Character> \x18 \x19 or \x11\xC4\xD9");
}

void ShowMenuWindow(const platform::Platform& platform, MenuWindow& window,
                    std::span<const std::string> items, std::string_view title,
                    std::string_view hint) {
  Console& console = platform.console;
  const platform::Position start = console.CursorPosition();

  if (items.empty()) Fail(platform, kArrayError);
  std::size_t width = 0;
  for (const std::string& item : items) width = std::max(width, item.size());
  const int count = static_cast<int>(items.size());
  const int top = window.topRow;
  const int left = window.leftColumn;
  // Wide enough to hold any item list without overflow.
  const std::int64_t bottom = static_cast<std::int64_t>(top) + count + 1;
  const std::int64_t right = static_cast<std::int64_t>(left) + width + 3;
  if (top < 1 || left < 1 || bottom > platform::kScreenRows ||
      right > platform::kScreenColumns) {
    Fail(platform, kOffScreenError);
  }
  if (window.edgeType < 0 || window.edgeType > 2) Fail(platform, kEdgeError);
  const FrameCharacters& frame = kFrames[window.edgeType];

  const std::string horizontals(width + 2, frame.horizontal);
  console.SetColours(window.frameForeground, window.frameBackground);
  MoveHidden(console, top, left);
  console.Write(std::string(1, frame.topLeft) + horizontals + frame.topRight);
  for (int item = 1; item <= count; ++item) {
    console.SetColours(window.frameForeground, window.frameBackground);
    MoveHidden(console, top + item, left);
    console.Write(std::string(1, frame.vertical));
    console.SetColours(window.itemForeground, window.itemBackground);
    console.Write(" " + Padded(items[item - 1], width) + " ");
    console.SetColours(window.frameForeground, window.frameBackground);
    console.Write(std::string(1, frame.vertical));
  }
  MoveHidden(console, static_cast<int>(bottom), left);
  console.Write(std::string(1, frame.bottomLeft) + horizontals +
                frame.bottomRight);
  if (!title.empty()) {
    console.SetColours(window.titleForeground, window.titleBackground);
    WriteCentred(console, top, left, static_cast<int>(right), title);
  }
  if (!hint.empty()) {
    console.SetColours(window.hintForeground, window.hintBackground);
    WriteCentred(console, static_cast<int>(bottom), left,
                 static_cast<int>(right), hint);
  }

  if (window.mode == 1) {
    window.choice = WaitKey(platform.keyboard);
  } else if (window.mode == 2) {
    std::string keys;
    if (!BuildKeyString(items, &keys)) Fail(platform, kUniqueError);
    WindowPainter painter(console, window, width);
    window.choice = ChooseItem(platform, window, items, keys, painter);
  } else {
    window.choice = 0;
  }
  console.MoveCursor(start.row, start.column);
}

}  // namespace screen
