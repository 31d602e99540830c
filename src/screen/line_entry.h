// Line entry: one line of text typed at a prompt, kept on the prompt's row.
//
// The entry owns the cells from the cursor to the end of the row. A text
// longer than that room scrolls sideways within it, so the cells always show
// the part of the text around the cursor and nothing spills onto the next
// row: what is on the screen is what will be used. LineEditor holds the
// editing rules (text, cursor, scroll) and knows no keys; ReadLine is the
// loop that binds keys through the field editor's table, so Left, Right,
// Home, End, Backspace and Delete act here as they do in a form field.
#ifndef ORVANT_SCREEN_LINE_ENTRY_H_
#define ORVANT_SCREEN_LINE_ENTRY_H_

#include <cstdint>
#include <optional>
#include <string>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "screen/field_editor.h"

namespace screen {

class LineEditor {
 public:
  /// `room` is the number of cells the entry may use, at least 1.
  explicit LineEditor(int room);

  /// Applies one of the commands that make sense on a free line: kType
  /// (with its character), kDeleteBefore, kDeleteUnder, kLeft, kRight, kHome
  /// and kEnd. Returns false for any other command, which changes nothing.
  bool Apply(EditCommand command, unsigned char typed = 0);

  /// Writes the visible part of the text at `at`, padded with blanks to the
  /// room, in the colours in force, and puts the cursor under the current
  /// character.
  void Draw(platform::Console& console, platform::Position at) const;

  const std::string& text() const { return text_; }
  /// 0-based; equals the text's length when the cursor is after the end.
  int cursor() const { return cursor_; }

 private:
  void KeepCursorInView();

  int room_;
  std::string text_;
  int cursor_ = 0;
  int scroll_ = 0;
};

/// Reads one line at the cursor, in the colours in force, with the cursor
/// shown while the line is read and hidden afterwards. Enter ends the entry
/// and gives the text as typed (code page 437); Esc gives nothing. Other
/// control and extended keys are ignored. The cursor is left at column 1 of
/// the next row (the row itself when it is the last), and nothing scrolls.
std::optional<std::string> ReadLine(platform::Console& console,
                                    platform::Keyboard& keyboard);

/// Reads a whole number: "? " and a line at the cursor. An entry that is not
/// a whole number of 32 bits writes "Redo from start" at column 1 of the
/// next row and asks again in the same place, so retries never move down
/// the screen. An empty entry is 0. Esc gives nothing.
std::optional<std::int32_t> ReadNumber(platform::Console& console,
                                       platform::Keyboard& keyboard);

}  // namespace screen

#endif  // ORVANT_SCREEN_LINE_ENTRY_H_
