#include "screen/field_editor.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/text_cells.h"
#include "screen/key_reading.h"

namespace screen {

namespace {

namespace keys = platform::keys;
using platform::KeyCode;

struct KeyBinding {
  KeyCode key;
  EditCommand command;
};

// The one table from keys to editing commands. Delete, Ctrl+Right, Ctrl+Left
// and Ctrl+End reach the actions users expect of them elsewhere.
constexpr KeyBinding kBindings[] = {
    {keys::kInsert, EditCommand::kToggleInsert},
    {keys::kBackspace, EditCommand::kDeleteBefore},
    {keys::kUp, EditCommand::kLeaveUp},
    {keys::kDown, EditCommand::kLeaveDown},
    {keys::kLeft, EditCommand::kLeft},
    {keys::kRight, EditCommand::kRight},
    {keys::kEnter, EditCommand::kLeaveNext},
    {keys::kTab, EditCommand::kLeaveNext},
    {keys::kShiftTab, EditCommand::kLeaveBack},
    {keys::kHome, EditCommand::kHome},
    {keys::kEnd, EditCommand::kEnd},
    {keys::kEsc, EditCommand::kRestore},
    {keys::kF1, EditCommand::kLeaveF1},
    {keys::kF2, EditCommand::kLeaveF2},
    {keys::kDelete, EditCommand::kDeleteUnder},
    {keys::kCtrlRight, EditCommand::kNextWord},
    {keys::kCtrlLeft, EditCommand::kPreviousWord},
    {keys::kCtrlEnd, EditCommand::kBlankToEnd},
};

// The error tone: 999 Hz for one tick of the 18.2-a-second clock.
constexpr int kErrorToneFrequency = 999;
constexpr int kErrorToneTicks = 1;

// Cursor shapes by scan line: a low line for insert, a block for overwrite.
constexpr int kInsertFirstScanLine = 6;
constexpr int kOverwriteFirstScanLine = 1;
constexpr int kLastScanLine = 7;

}  // namespace

EditCommand BindEditKey(KeyCode key) {
  for (const KeyBinding& binding : kBindings) {
    if (binding.key == key) return binding.command;
  }
  if (keys::IsTypedCharacter(key)) return EditCommand::kType;
  return EditCommand::kRefuse;
}

std::optional<EditExit> ExitFor(EditCommand command) {
  switch (command) {
    case EditCommand::kLeaveNext:
      return EditNext;
    case EditCommand::kLeaveBack:
      return EditBack;
    case EditCommand::kLeaveUp:
      return EditUp;
    case EditCommand::kLeaveDown:
      return EditDown;
    case EditCommand::kLeaveF1:
      return EditF1;
    case EditCommand::kLeaveF2:
      return EditF2;
    default:
      return std::nullopt;
  }
}

FieldEditor::FieldEditor(std::string text, int maximumLength, int room,
                         platform::TextEncoding encoding)
    : encoding_(encoding),
      letters_(Split(text)),
      entryValue_(letters_),
      maximumLength_(std::max(maximumLength, 0)),
      room_(std::max(room, 0)) {}

FieldEditor::Letters FieldEditor::Split(std::string_view text) const {
  Letters letters;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = platform::NextLetter(text, at, encoding_).length;
    letters.emplace_back(text.substr(at, length));
    at += length;
  }
  return letters;
}

std::string FieldEditor::text() const {
  std::string text;
  for (const std::string& letter : letters_) text += letter;
  return text;
}

int FieldEditor::CellsBetween(int from, int to) const {
  int cells = 0;
  for (int i = from; i < to && i < length(); ++i) {
    cells += platform::DisplayWidth(letters_[i], encoding_);
  }
  return cells;
}

// The room keeps the cursor's letter whole in view: scrolled back to it, or
// on until the letters before it and it fit.
void FieldEditor::KeepCursorInView() {
  if (room_ == 0) return;
  if (cursor_ < scroll_) scroll_ = cursor_;
  const int under = cursor_ < length() ? CellsBetween(cursor_, cursor_ + 1) : 1;
  while (scroll_ < cursor_ && CellsBetween(scroll_, cursor_) + under > room_) {
    ++scroll_;
  }
}

bool FieldEditor::Apply(EditCommand command, platform::KeyCode typed) {
  const bool applied = ApplyCommand(command, typed);
  KeepCursorInView();
  return applied;
}

bool FieldEditor::ApplyCommand(EditCommand command, platform::KeyCode typed) {
  const int last = std::max(length() - 1, 0);
  const auto at = [this](int i) { return letters_.begin() + i; };
  switch (command) {
    case EditCommand::kToggleInsert:
      insertMode_ = !insertMode_;
      return true;
    case EditCommand::kDeleteBefore:
      // The text closes up but keeps its length, so what is drawn next
      // always covers what was drawn before. A letter goes with its marks.
      if (cursor_ > 0) {
        letters_.erase(at(cursor_ - 1));
        letters_.emplace_back(" ");
        --cursor_;
      }
      return true;
    case EditCommand::kDeleteUnder:
      if (cursor_ < length()) {
        letters_.erase(at(cursor_));
        letters_.emplace_back(" ");
      }
      return true;
    case EditCommand::kLeft:
      if (cursor_ > 0) --cursor_;
      return true;
    case EditCommand::kRight:
      if (cursor_ < length() - 1) ++cursor_;
      return true;
    case EditCommand::kHome:
      cursor_ = 0;
      return true;
    case EditCommand::kEnd:
      cursor_ = last;
      return true;
    case EditCommand::kNextWord:
      ToNextWord();
      return true;
    case EditCommand::kPreviousWord:
      ToPreviousWord();
      return true;
    case EditCommand::kBlankToEnd:
      for (int i = cursor_; i < length(); ++i) letters_[i] = " ";
      return true;
    case EditCommand::kRestore:
      letters_ = entryValue_;
      cursor_ = 0;
      insertMode_ = true;
      return true;
    case EditCommand::kType:
      return Type(typed);
    case EditCommand::kRefuse:
      return false;
    case EditCommand::kLeaveNext:
    case EditCommand::kLeaveBack:
    case EditCommand::kLeaveUp:
    case EditCommand::kLeaveDown:
    case EditCommand::kLeaveF1:
    case EditCommand::kLeaveF2:
      return true;
  }
  return true;
}

// Over the rest of this word, then over the blanks after it.
void FieldEditor::ToNextWord() {
  const int last = std::max(length() - 1, 0);
  while (cursor_ < last && !Blank(cursor_)) ++cursor_;
  while (cursor_ < last && Blank(cursor_)) ++cursor_;
}

// Back over this word, the blanks before it and the word before them, then
// forward onto that word's first letter. A cursor past the end counts as
// standing on a blank.
void FieldEditor::ToPreviousWord() {
  auto blankAt = [this](int i) { return i >= length() || Blank(i); };
  while (cursor_ > 0 && !blankAt(cursor_)) --cursor_;
  while (cursor_ > 0 && blankAt(cursor_)) --cursor_;
  while (cursor_ > 0 && !blankAt(cursor_)) --cursor_;
  if (cursor_ != 0) ++cursor_;
}

bool FieldEditor::Type(platform::KeyCode typed) {
  std::string letter;
  if (encoding_ == platform::TextEncoding::kCp437) {
    // A code page 437 field holds what the code page can, and no control.
    const std::optional<std::uint8_t> byte =
        platform::UnicodeToCp437(static_cast<char32_t>(typed));
    if (!byte || *byte < 32) return false;
    letter.assign(1, static_cast<char>(*byte));
  } else {
    platform::AppendUtf8(static_cast<char32_t>(typed), &letter);
    // A combining mark (or any character Unicode keeps with what comes
    // before it) joins the letter before the cursor.
    if (cursor_ > 0) {
      const std::string joined = letters_[cursor_ - 1] + letter;
      if (platform::NextUtf8Letter(joined, 0).length == joined.size()) {
        letters_[cursor_ - 1] = joined;
        return true;
      }
    }
  }
  if (insertMode_) {
    // At the maximum length the last letter is pushed out. A text that
    // came in longer than the maximum loses only its last letter too,
    // never the whole overhang.
    const int limit = std::max(maximumLength_, length());
    letters_.insert(letters_.begin() + cursor_, letter);
    if (length() > limit) letters_.resize(static_cast<std::size_t>(limit));
  } else if (cursor_ < length()) {
    letters_[cursor_] = letter;
  }
  if (cursor_ < length()) {
    ++cursor_;
    return true;
  }
  return false;
}

// A wide letter that would overrun the room's last cell is shown there as a
// blank.
void FieldEditor::Draw(platform::Console& console, platform::Position field,
                       int width) const {
  console.SetCursorVisible(false);
  console.MoveCursor(field.row, field.column);
  std::string shown;
  int cells = 0;
  const int first = room_ > 0 ? std::min(scroll_, length()) : 0;
  if (room_ > 0) width = room_;
  for (int i = first; i < length(); ++i) {
    const int letterCells = platform::DisplayWidth(letters_[i], encoding_);
    if (room_ > 0 && cells + letterCells > room_) break;
    shown += letters_[i];
    cells += letterCells;
  }
  if (cells < width) shown.append(static_cast<std::size_t>(width - cells), ' ');
  console.WriteText(shown, encoding_);
  console.MoveCursor(field.row, field.column + CellsBetween(first, cursor_));
  console.SetCursorShape(
      insertMode_ ? kInsertFirstScanLine : kOverwriteFirstScanLine,
      kLastScanLine);
  console.SetCursorVisible(true);
}

std::string FieldEditor::Result() const {
  std::string result = text();
  result.erase(result.find_last_not_of(' ') + 1);
  return result;
}

EditExit EditField(const platform::Platform& platform, std::string& text,
                   int maximumLength, int room,
                   platform::TextEncoding encoding) {
  const platform::Position field = platform.console.CursorPosition();
  FieldEditor editor(text, maximumLength, room, encoding);
  // The widest text drawn so far: after Esc brings back a shorter value the
  // rest of the longer one is blanked.
  int drawnWidth = 0;
  while (true) {
    drawnWidth =
        std::max(drawnWidth, platform::DisplayWidth(editor.text(), encoding));
    editor.Draw(platform.console, field, drawnWidth);
    const KeyCode key = WaitKey(platform.keyboard);
    const EditCommand command = BindEditKey(key);
    if (std::optional<EditExit> exit = ExitFor(command)) {
      text = editor.Result();
      return *exit;
    }
    if (!editor.Apply(command, key)) {
      platform.sound.Tone(kErrorToneFrequency, kErrorToneTicks);
    }
  }
}

}  // namespace screen
