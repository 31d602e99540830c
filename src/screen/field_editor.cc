#include "screen/field_editor.h"

#include <algorithm>

#include "platform/keyboard.h"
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
  if (key >= 32 && key <= 255) return EditCommand::kType;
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

FieldEditor::FieldEditor(std::string text, int maximumLength, int room)
    : text_(std::move(text)),
      entryValue_(text_),
      maximumLength_(std::max(maximumLength, 0)),
      room_(std::max(room, 0)) {}

void FieldEditor::KeepCursorInView() {
  if (room_ == 0) return;
  if (cursor_ < scroll_) scroll_ = cursor_;
  if (cursor_ >= scroll_ + room_) scroll_ = cursor_ - room_ + 1;
}

bool FieldEditor::Apply(EditCommand command, unsigned char typed) {
  const bool applied = ApplyCommand(command, typed);
  KeepCursorInView();
  return applied;
}

bool FieldEditor::ApplyCommand(EditCommand command, unsigned char typed) {
  const int last = std::max(length() - 1, 0);
  switch (command) {
    case EditCommand::kToggleInsert:
      insertMode_ = !insertMode_;
      return true;
    case EditCommand::kDeleteBefore:
      // The text closes up but keeps its length, so what is drawn next
      // always covers what was drawn before.
      if (cursor_ > 0) {
        text_.erase(static_cast<std::size_t>(cursor_ - 1), 1);
        text_.push_back(' ');
        --cursor_;
      }
      return true;
    case EditCommand::kDeleteUnder:
      if (cursor_ < length()) {
        text_.erase(static_cast<std::size_t>(cursor_), 1);
        text_.push_back(' ');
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
      if (cursor_ < length()) {
        std::fill(text_.begin() + cursor_, text_.end(), ' ');
      }
      return true;
    case EditCommand::kRestore:
      text_ = entryValue_;
      cursor_ = 0;
      insertMode_ = true;
      return true;
    case EditCommand::kType:
      return Type(static_cast<char>(typed));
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
  while (cursor_ < last && text_[cursor_] != ' ') ++cursor_;
  while (cursor_ < last && text_[cursor_] == ' ') ++cursor_;
}

// Back over this word, the blanks before it and the word before them, then
// forward onto that word's first character. A cursor past the end counts as
// standing on a blank.
void FieldEditor::ToPreviousWord() {
  auto blankAt = [this](int i) { return i >= length() || text_[i] == ' '; };
  while (cursor_ > 0 && !blankAt(cursor_)) --cursor_;
  while (cursor_ > 0 && blankAt(cursor_)) --cursor_;
  while (cursor_ > 0 && !blankAt(cursor_)) --cursor_;
  if (cursor_ != 0) ++cursor_;
}

bool FieldEditor::Type(char c) {
  if (insertMode_) {
    // At the maximum length the last character is pushed out. A text that
    // came in longer than the maximum loses only its last character too,
    // never the whole overhang.
    const int limit = std::max(maximumLength_, length());
    text_.insert(static_cast<std::size_t>(cursor_), 1, c);
    if (length() > limit) text_.resize(static_cast<std::size_t>(limit));
  } else if (cursor_ < length()) {
    text_[cursor_] = c;
  }
  if (cursor_ < length()) {
    ++cursor_;
    return true;
  }
  return false;
}

void FieldEditor::Draw(platform::Console& console, platform::Position field,
                       int width) const {
  console.SetCursorVisible(false);
  console.MoveCursor(field.row, field.column);
  std::string shown = text_;
  if (room_ > 0) {
    shown = text_.substr(std::min<std::size_t>(text_.size(), scroll_),
                         static_cast<std::size_t>(room_));
    width = room_;
  }
  if (static_cast<int>(shown.size()) < width) {
    shown.resize(static_cast<std::size_t>(width), ' ');
  }
  console.Write(shown);
  console.MoveCursor(field.row, field.column + cursor_ - scroll_);
  console.SetCursorShape(
      insertMode_ ? kInsertFirstScanLine : kOverwriteFirstScanLine,
      kLastScanLine);
  console.SetCursorVisible(true);
}

std::string FieldEditor::Result() const {
  std::string result = text_;
  result.erase(result.find_last_not_of(' ') + 1);
  return result;
}

EditExit EditField(const platform::Platform& platform, std::string& text,
                   int maximumLength, int room) {
  const platform::Position field = platform.console.CursorPosition();
  FieldEditor editor(text, maximumLength, room);
  // The widest text drawn so far: after Esc brings back a shorter value the
  // rest of the longer one is blanked.
  int drawnWidth = 0;
  while (true) {
    drawnWidth = std::max(drawnWidth, static_cast<int>(editor.text().size()));
    editor.Draw(platform.console, field, drawnWidth);
    const KeyCode key = WaitKey(platform.keyboard);
    const EditCommand command = BindEditKey(key);
    if (std::optional<EditExit> exit = ExitFor(command)) {
      text = editor.Result();
      return *exit;
    }
    if (!editor.Apply(command, static_cast<unsigned char>(key))) {
      platform.sound.Tone(kErrorToneFrequency, kErrorToneTicks);
    }
  }
}

}  // namespace screen
