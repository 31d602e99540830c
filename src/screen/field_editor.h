// The field editor: one line of text edited in place on the screen.
//
// The editing rules live in FieldEditor, a state object that knows nothing of
// keys or the screen: Apply(EditCommand) changes its text, cursor and mode.
// BindEditKey is the one table that turns key codes into commands, and
// EditField is the loop over WaitKey that draws, reads a key, applies its
// command and leaves with an exit code. A form of several fields moves
// between them by those exit codes.
#ifndef ORVANT_SCREEN_FIELD_EDITOR_H_
#define ORVANT_SCREEN_FIELD_EDITOR_H_

#include <cstdint>
#include <optional>
#include <string>

#include "platform/console.h"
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

/// The command a key code stands for. Codes 32-255 type their character;
/// control codes and extended keys without a binding are refused.
EditCommand BindEditKey(platform::KeyCode key);

/// The exit code of a command that leaves the field; nothing for one that
/// stays in it.
std::optional<EditExit> ExitFor(EditCommand command);

class FieldEditor {
 public:
  /// Starts in insert mode with the cursor on the first character. With a
  /// `room` above 0 the field shows that many cells of the text and scrolls
  /// sideways to keep the cursor in them, so the text may be longer than the
  /// field; 0 shows the whole text.
  FieldEditor(std::string text, int maximumLength, int room = 0);

  /// Applies one command; `typed` is the character for kType. Returns false
  /// when the command was refused (the caller sounds the error tone): a
  /// kRefuse, or typing that could not place its character.
  bool Apply(EditCommand command, unsigned char typed = 0);

  /// Hides the cursor and writes the text at `field` in the current colours,
  /// padded with blanks to `width` so that a shorter text covers a longer one
  /// drawn before (with a room: the room's part of the text, padded to the
  /// room); then shows the cursor under the current character, low in
  /// insert mode and a tall block in overwrite mode.
  void Draw(platform::Console& console, platform::Position field,
            int width) const;

  const std::string& text() const { return text_; }
  /// The text with its trailing blanks dropped, as it is handed back.
  std::string Result() const;
  /// 0-based index of the character under the cursor; reaches the text's
  /// length only by typing at its end.
  int cursor() const { return cursor_; }

 private:
  bool ApplyCommand(EditCommand command, unsigned char typed);
  bool Type(char c);
  void ToNextWord();
  void ToPreviousWord();
  void KeepCursorInView();
  int length() const { return static_cast<int>(text_.size()); }

  std::string text_;
  std::string entryValue_;
  int maximumLength_;
  int cursor_ = 0;
  bool insertMode_ = true;
  int room_ = 0;
  int scroll_ = 0;
};

/// Edits `text` in place, starting at the cursor position and in the colours
/// the caller has set. Keys come from WaitKey; refused keys sound the error
/// tone (999 Hz for one clock tick). Typing in insert mode never makes the
/// text longer than `maximumLength`. On return `text` holds the edited value
/// without trailing blanks; the screen is not repainted on leaving. A `room`
/// above 0 keeps the text within that many cells, scrolling sideways.
EditExit EditField(const platform::Platform& platform, std::string& text,
                   int maximumLength, int room = 0);

}  // namespace screen

#endif  // ORVANT_SCREEN_FIELD_EDITOR_H_
