// The field editor: one line of text edited in place on the screen.
//
// The editing rules live in FieldEditor, a state object that knows nothing of
// keys or the screen: Apply(EditCommand) changes its text, cursor and mode.
// BindEditKey is the one table that turns key codes into commands, and
// EditField is the loop over WaitKey that draws, reads a key, applies its
// command and leaves with an exit code. A form of several fields moves
// between them by those exit codes.
//
// The editor works by letters: a field of a GEDCOM source holds UTF-8, in
// which a letter (with its combining marks) may be several bytes and a wide
// letter two cells; a PAF field holds code page 437, a byte a letter and a
// cell. The cursor, the lengths and Backspace count letters; the room and
// the sideways scrolling count cells.
#ifndef ORVANT_SCREEN_FIELD_EDITOR_H_
#define ORVANT_SCREEN_FIELD_EDITOR_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/platform.h"

namespace screen {

/// How the user left a field.
enum EditExit : std::int16_t {
  EditNext = 0,   // Enter or Tab
  EditUp = 1,     // Up arrow
  EditDown = -1,  // Down arrow
  EditBack = -2,  // Shift+Tab
  EditF1 = 100,   // F1
  EditF2 = -100,  // F2
};

enum class EditCommand {
  kToggleInsert,
  kDeleteBefore,  // Backspace: the text closes up and gains a blank at the end
  kDeleteUnder,   // the same for the character under the cursor
  kLeft,
  kRight,  // stops on the last character
  kHome,
  kEnd,  // onto the last character
  kNextWord,
  kPreviousWord,
  kBlankToEnd,  // blanks from the cursor to the end of the text
  kRestore,     // Esc: back to the value the editor started with
  kType,        // type the key's character
  kRefuse,      // a key with no action: the error tone
  kLeaveNext,
  kLeaveBack,
  kLeaveUp,
  kLeaveDown,
  kLeaveF1,
  kLeaveF2,
};

/// The command a key code stands for. A typed character (not a control)
/// types itself; control codes and extended keys without a binding are
/// refused.
EditCommand BindEditKey(platform::KeyCode key);

/// The exit code of a command that leaves the field; nothing for one that
/// stays in it.
std::optional<EditExit> ExitFor(EditCommand command);

class FieldEditor {
 public:
  /// Starts in insert mode with the cursor on the first letter of `text`
  /// (in `encoding`). `maximumLength` counts letters. With a `room` above 0
  /// the field shows that many cells of the text and scrolls sideways to
  /// keep the cursor in them, so the text may be longer than the field; 0
  /// shows the whole text.
  FieldEditor(std::string text, int maximumLength, int room = 0,
              platform::TextEncoding encoding = platform::TextEncoding::kCp437);

  /// Applies one command; `typed` is the character (a Unicode code point)
  /// for kType. Returns false when the command was refused (the caller
  /// sounds the error tone): a kRefuse, typing that could not place its
  /// character, or a character a code page 437 field cannot hold. A
  /// combining mark typed after a letter joins it.
  bool Apply(EditCommand command, platform::KeyCode typed = 0);

  /// Hides the cursor and writes the text at `field` in the current colours,
  /// padded with blanks to `width` so that a shorter text covers a longer one
  /// drawn before (with a room: the room's part of the text, padded to the
  /// room); then shows the cursor under the current character, low in
  /// insert mode and a tall block in overwrite mode.
  void Draw(platform::Console& console, platform::Position field,
            int width) const;

  std::string text() const;
  /// The text with its trailing blanks dropped, as it is handed back.
  std::string Result() const;
  /// 0-based index of the letter under the cursor; reaches the text's
  /// length only by typing at its end.
  int cursor() const { return cursor_; }

 private:
  using Letters = std::vector<std::string>;
  Letters Split(std::string_view text) const;
  bool ApplyCommand(EditCommand command, platform::KeyCode typed);
  bool Type(platform::KeyCode typed);
  bool Blank(int i) const { return letters_[i] == " "; }
  void ToNextWord();
  void ToPreviousWord();
  void KeepCursorInView();
  int CellsBetween(int from, int to) const;
  int length() const { return static_cast<int>(letters_.size()); }

  platform::TextEncoding encoding_;
  Letters letters_;
  Letters entryValue_;
  int maximumLength_;
  int cursor_ = 0;
  bool insertMode_ = true;
  int room_ = 0;
  int scroll_ = 0;  // the first letter shown in the room
};

/// Edits `text` in place, starting at the cursor position and in the colours
/// the caller has set. Keys come from WaitKey; refused keys sound the error
/// tone (999 Hz for one clock tick). Typing in insert mode never makes the
/// text longer than `maximumLength` letters. On return `text` holds the
/// edited value without trailing blanks; the screen is not repainted on
/// leaving. A `room` above 0 keeps the text within that many cells,
/// scrolling sideways. `text` is in `encoding`: code page 437 takes only the
/// characters the code page holds, UTF-8 any.
EditExit EditField(
    const platform::Platform& platform, std::string& text, int maximumLength,
    int room = 0,
    platform::TextEncoding encoding = platform::TextEncoding::kCp437);

}  // namespace screen

#endif  // ORVANT_SCREEN_FIELD_EDITOR_H_
