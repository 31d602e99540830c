/*
 * Reads one line of typed text at the console cursor, and whole numbers on top of that. ReadLine
 * loops over drawing, waiting for a key and passing its command to a LineEditor, which keeps the
 * text, cursor and scroll position consistent with a fixed number of cells. ReadNumber repeats
 * ReadLine until the line parses; Esc ends either one with no value.
 */
#include "screen/line_entry.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/cp437.h"

namespace screen {

using platform::KeyCode;
namespace keys = platform::keys;

LineEditor::LineEditor(int room) : room_(std::max(room, 1)) {}

bool LineEditor::Apply(EditCommand command, unsigned char typed) {
  const int length = static_cast<int>(text_.size());
  switch (command) {
    case EditCommand::kType:
      text_.insert(text_.begin() + cursor_, static_cast<char>(typed));
      ++cursor_;
      break;
    case EditCommand::kDeleteBefore:
      if (cursor_ == 0) return true;
      text_.erase(static_cast<std::size_t>(--cursor_), 1);
      break;
    case EditCommand::kDeleteUnder:
      if (cursor_ < length) text_.erase(static_cast<std::size_t>(cursor_), 1);
      break;
    case EditCommand::kLeft:
      cursor_ = std::max(cursor_ - 1, 0);
      break;
    case EditCommand::kRight:
      // Right and End reach the place after the last character, so that typing there appends.
      cursor_ = std::min(cursor_ + 1, length);
      break;
    case EditCommand::kHome:
      cursor_ = 0;
      break;
    case EditCommand::kEnd:
      cursor_ = length;
      break;
    default:
      return false;
  }
  KeepCursorInView();
  return true;
}

// The cursor needs a cell of its own, also after the last character, so at
// most room - 1 characters stand before it.
void LineEditor::KeepCursorInView() {
  if (cursor_ < scroll_) scroll_ = cursor_;
  if (cursor_ - scroll_ > room_ - 1) scroll_ = cursor_ - (room_ - 1);
  // Deleting near the end of a scrolled text pulls it back into the room.
  const int length = static_cast<int>(text_.size());
  // With a room of 5, 8 characters and the cursor at the end, scroll_ is 4; Backspace leaves 7,
  // and it drops to 3. The cursor stays in view because it is never past the length.
  scroll_ = std::max(0, std::min(scroll_, length - (room_ - 1)));
  scroll_ = std::min(scroll_, cursor_);
}

void LineEditor::Draw(platform::Console& console, platform::Position at) const {
  std::string shown = text_.substr(static_cast<std::size_t>(scroll_),
                                   static_cast<std::size_t>(room_));
  shown.resize(static_cast<std::size_t>(room_), ' ');
  console.MoveCursor(at.row, at.column);
  console.Write(shown);
  console.MoveCursor(at.row, at.column + cursor_ - scroll_);
}

std::optional<std::string> ReadLine(platform::Console& console,
                                    platform::Keyboard& keyboard) {
  const platform::Position at = console.CursorPosition();
  // Columns count from 1, so the start column itself belongs to the room: from column 3 it is
  // kScreenColumns - 2 cells.
  LineEditor editor(platform::kScreenColumns - at.column + 1);
  console.SetCursorVisible(true);
  std::optional<std::string> result;
  for (;;) {
    editor.Draw(console, at);
    const KeyCode key = keyboard.WaitKey();
    // Enter and Esc are taken before BindEditKey, which would turn them into leaving a field and
    // restoring its text.
    if (key == keys::kEnter) {
      result = editor.text();
      break;
    }
    if (key == keys::kEsc) break;
    const EditCommand command = BindEditKey(key);
    // Tab and the other keys that leave a form field have no meaning on a
    // line of its own; they are passed over, as are control characters and
    // characters code page 437 lacks.
    if (command == EditCommand::kType) {
      const std::optional<std::uint8_t> byte =
          platform::UnicodeToCp437(static_cast<char32_t>(key));
      if (byte && *byte >= 32) (void)editor.Apply(command, *byte);
    } else {
      (void)editor.Apply(command);
    }
  }
  console.SetCursorVisible(false);
  console.MoveCursor(std::min(at.row + 1, platform::kScreenRows), 1);
  return result;
}

namespace {

// A blank line counts as 0. Blanks around the number are ignored, but the rest must be used up by
// the parse: "12A" fails at the A, and a number too large for 32 bits fails as out of range. The
// plus sign is stepped over because from_chars does not accept one.
bool ParseWholeNumber(std::string_view line, std::int32_t* value) {
  const std::size_t begin = line.find_first_not_of(' ');
  if (begin == std::string_view::npos) {
    *value = 0;
    return true;
  }
  const std::size_t end = line.find_last_not_of(' ') + 1;
  const char* first = line.data() + begin;
  const char* last = line.data() + end;
  if (*first == '+') ++first;
  auto [ptr, error] = std::from_chars(first, last, *value);
  return error == std::errc() && ptr == last && first != last;
}

}  // namespace

std::optional<std::int32_t> ReadNumber(platform::Console& console,
                                       platform::Keyboard& keyboard) {
  const platform::Position prompt = console.CursorPosition();
  for (;;) {
    // Each try starts again at the first prompt; ReadLine's first draw, of an empty text, blanks
    // the refused entry.
    console.MoveCursor(prompt.row, prompt.column);
    console.Write("? ");
    std::optional<std::string> line = ReadLine(console, keyboard);
    if (!line) return std::nullopt;
    std::int32_t value = 0;
    if (ParseWholeNumber(*line, &value)) return value;
    const int below = std::min(prompt.row + 1, platform::kScreenRows);
    console.MoveCursor(below, 1);
    console.Write("Redo from start");
  }
}

}  // namespace screen
