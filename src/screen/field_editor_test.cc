/*
 * Runs the field editor at two levels. The editing rules go through EditField: a script of keys is
 * queued on a fake platform, the loop runs until a key leaves the field, and the returned text,
 * exit code and error tones are compared. Where the cursor index, the scrolling or the drawn cells
 * matter, tests drive FieldEditor directly with Apply and Draw and read the result back. The
 * fixture sets position and colours first, because EditField takes both from the console.
 */
#include "screen/field_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/capturing_keyboard.h"
#include "tests/support/fakes.h"

namespace screen {
namespace {

namespace keys = platform::keys;
using platform::KeyCode;
using platform::Position;
using testing_support::FakePlatform;

constexpr Position kField{5, 10};

class FieldEditorTest : public ::testing::Test {
 protected:
  FieldEditorTest() {
    fake_.console.SetColours(7, 1);
    fake_.console.MoveCursor(kField.row, kField.column);
  }

  // Queues the whole script before the editor starts, so `keys` must end with a key that leaves
  // the field; `text` is edited in place and holds the result afterwards.
  EditExit Edit(std::string& text, int maximumLength,
                const std::vector<KeyCode>& keys) {
    for (KeyCode key : keys) fake_.keyboard.Press(key);
    EditExit exit = EditField(fake_.platform(), text, maximumLength);
    EXPECT_EQ(fake_.keyboard.remaining(), 0u) << "keys left unread";
    return exit;
  }

  int tones() const { return static_cast<int>(fake_.sound.tones.size()); }

  // GoogleTest builds a new fixture for each test and each table row, so queued keys, tones and
  // screen contents do not carry over.
  FakePlatform fake_;
};

struct EditCase {
  const char* name;
  std::string text;
  int maximumLength;
  std::vector<KeyCode> keys;
  std::string expected;
  // Counts refused keys, one tone each, so a row also fails when a key is refused silently or
  // accepted with a tone.
  int tones;
  // Rows that end in Enter or Tab rely on this default; rows that leave another way name their
  // exit.
  EditExit exit = EditNext;
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class EditFieldCaseTest : public FieldEditorTest,
                          public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditFieldCaseTest, EditsAndLeaves) {
  const EditCase& c = GetParam();
  // The parameter is const, while EditField writes to its argument, so the row's text is copied.
  std::string text = c.text;
  EXPECT_EQ(Edit(text, c.maximumLength, c.keys), c.exit);
  EXPECT_EQ(text, c.expected);
  EXPECT_EQ(tones(), c.tones);
  for (const auto& tone : fake_.sound.tones) {
    EXPECT_EQ(tone.frequency, 999);
    EXPECT_EQ(tone.ticks, 1);
  }
}

constexpr KeyCode kIns = keys::kInsert;
constexpr KeyCode kEnter = keys::kEnter;
constexpr KeyCode kEsc = keys::kEsc;
constexpr KeyCode kBackspace = keys::kBackspace;
constexpr KeyCode kHome = keys::kHome;
constexpr KeyCode kEnd = keys::kEnd;
constexpr KeyCode kLeft = keys::kLeft;
constexpr KeyCode kRight = keys::kRight;
constexpr KeyCode kCtrlLeft = keys::kCtrlLeft;
constexpr KeyCode kCtrlRight = keys::kCtrlRight;
// Exactly 17 letters, the limit it is paired with, so the field is full from the start: in insert
// mode an X typed on the B pushes the Q out and leaves 17 letters again.
const std::string k17 = "ABCDEFGHIJKLMNOPQ";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Keys, EditFieldCaseTest,
    ::testing::Values(
        EditCase{"TypeIntoEmpty", "", 17, {'S', 'M', 'I', 'T', 'H', kEnter}, "SMITH", 0},
        EditCase{"OverwriteOnEmptyBeeps", "", 17, {kIns, 'X', kEnter}, "", 1},
        EditCase{"HomeInsert", "SMITH", 17, {kEnd, kHome, 'X', kEnter}, "XSMITH", 0},
        EditCase{"HomeOverwrite", "SMITH", 17, {kEnd, kIns, kHome, 'X', kEnter}, "XMITH", 0},
        EditCase{"BackspaceClosesUp", "ABCDE", 17, {kRight, kRight, kBackspace, kEnter}, "ACDE", 0},
        EditCase{"BackspaceAtStartDoesNothing", "AB", 17, {kBackspace, kEnter}, "AB", 0},
        EditCase{"FullFieldPushesOutLastCharacter", k17, 17, {kRight, 'X', kEnter}, "AXBCDEFGHIJKLMNOP", 0},
        EditCase{"FullFieldTypingAtEndBeeps", "", 3, {'A', 'B', 'C', 'D', kEnter}, "ABC", 1},
        EditCase{"OverwriteLastThenPastEnd", "ABC", 3, {kEnd, kIns, 'X', 'Y', kEnter}, "ABX", 1},
        EditCase{"LongEntryLosesOnlyOneCharacter", "ABCDE", 3, {'X', kEnter}, "XABCD", 0},
        EditCase{"RightStopsOnLastCharacter", "AB", 17, {kRight, kRight, kRight, 'X', kEnter}, "AXB", 0},
        EditCase{"LeftStopsAtStart", "AB", 17, {kLeft, 'X', kEnter}, "XAB", 0},
        EditCase{"EndOnEmpty", "", 17, {kEnd, 'X', kEnter}, "X", 0},
        EditCase{"LeadingBlanksStayTrailingGo", "  AB  ", 17, {kEnter}, "  AB", 0},
        EditCase{"BlanksOnlyBecomeEmpty", "   ", 17, {keys::kTab}, "", 0},
        EditCase{"EscRestoresEntryValue", "SMITH", 17, {'X', 'Y', kBackspace, kEsc, kEnter}, "SMITH", 0},
        EditCase{"EscRestoresInsertModeAndCursor", "SMITH", 17, {kEnd, kIns, kEsc, 'X', kEnter}, "XSMITH", 0},
        EditCase{"EscEntryLosesTrailingBlanks", "AB  ", 17, {'Q', kEsc, kEnter}, "AB", 0},
        EditCase{"RefusedKeysBeep", "AB", 17, {keys::Ctrl('A'), keys::kPageUp, keys::kF3, 31, kEnter}, "AB", 4},
        // A key is its Unicode character; a code page 437 field holds its
        // byte, and refuses a letter the code page lacks with the tone.
        EditCase{"HighCharactersType", "", 17, {0xFC, 0xA0, kEnter}, "\x81\xFF", 0},
        EditCase{"LettersOutsideTheCodePageRefused", "", 17, {0x141, 0x5C71, 'a', kEnter}, "a", 2},
        EditCase{"DeleteUnderCursor", "ABCDE", 17, {kRight, keys::kDelete, kEnter}, "ACDE", 0},
        EditCase{"DeleteOnEmpty", "", 17, {keys::kDelete, kEnter}, "", 0},
        EditCase{"NextWord", "AB CD EF", 17, {kCtrlRight, 'X', kEnter}, "AB XCD EF", 0},
        EditCase{"NextWordStopsOnLast", "AB CD EF", 17, {kCtrlRight, kCtrlRight, kCtrlRight, kCtrlRight, 'X', kEnter}, "AB CD EXF", 0},
        EditCase{"PreviousWord", "AB CD EF", 17, {kEnd, kCtrlLeft, 'X', kEnter}, "AB XCD EF", 0},
        EditCase{"PreviousWordToStart", "AB CD", 17, {kEnd, kCtrlLeft, 'X', kEnter}, "XAB CD", 0},
        // Past the end counts as a blank: back to the start of the last word.
        EditCase{"PreviousWordAfterTypingAtEnd", "", 17, {'A', 'B', ' ', 'C', kCtrlLeft, 'X', kEnter}, "AB XC", 0},
        EditCase{"BlankToEnd", "SMITH", 17, {kRight, kRight, keys::kCtrlEnd, kEnter}, "SM", 0},
        EditCase{"F2LeavesWithTextSoFar", "", 17, {'X', ' ', ' ', keys::kF2}, "X", 0, EditF2},
        EditCase{"Up", "A ", 17, {keys::kUp}, "A", 0, EditUp},
        EditCase{"Down", "A", 17, {keys::kDown}, "A", 0, EditDown},
        EditCase{"ShiftTab", "A", 17, {keys::kShiftTab}, "A", 0, EditBack},
        EditCase{"F1", "A", 17, {keys::kF1}, "A", 0, EditF1}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(FieldEditorTest, CursorFollowsTheEdits) {
  FieldEditor editor("", 17);
  for (char c : std::string("SMITH")) {
    ASSERT_TRUE(editor.Apply(EditCommand::kType, c));
  }
  EXPECT_EQ(editor.cursor(), 5);  // after the H

  FieldEditor abcde("ABCDE", 17);
  abcde.Apply(EditCommand::kRight);
  abcde.Apply(EditCommand::kRight);
  // Two Rights put the cursor on the C, index 2. Backspace removes the B at index 1, and the
  // cursor moves back with the C to index 1, while text() still shows the blank added at the end
  // that Result() would drop.
  abcde.Apply(EditCommand::kDeleteBefore);
  EXPECT_EQ(abcde.text(), "ACDE ");  // the length stays
  EXPECT_EQ(abcde.cursor(), 1);      // still on the C

  FieldEditor full(k17, 17);
  full.Apply(EditCommand::kEnd);
  EXPECT_EQ(full.cursor(), 16);
  // In overwrite mode the Z replaces the Q at index 16 and steps to 17, the text's length. There
  // is no letter there to replace, so the Y is refused and the text stays as it was.
  full.Apply(EditCommand::kToggleInsert);
  EXPECT_TRUE(full.Apply(EditCommand::kType, 'Z'));
  EXPECT_EQ(full.cursor(), 17);  // past the end only by typing
  EXPECT_FALSE(full.Apply(EditCommand::kType, 'Y'));
  EXPECT_EQ(full.text(), "ABCDEFGHIJKLMNOPZ");
}

// A field with a room takes more text than it shows and scrolls sideways
// to keep the cursor inside the room, never drawing past it.
TEST_F(FieldEditorTest, AFieldWithARoomScrollsToKeepTheCursorInIt) {
  // The marker stands in the first cell after the five-cell room, at offset 5, so a draw that ran
  // past the room would overwrite it.
  fake_.console.MoveCursor(kField.row, kField.column + 5);
  fake_.console.Write("#");
  FieldEditor editor("", 40, 5);
  for (char c : std::string("ABCDEFGH")) {
    ASSERT_TRUE(editor.Apply(EditCommand::kType, c));
  }
  // Draws and returns six cells, the room and the marker, with the cursor's offset from the
  // field's first column. The width of 0 has no effect here, since a field with a room is padded
  // to the room.
  const auto shown = [&] {
    editor.Draw(fake_.console, kField, 0);
    return std::pair(fake_.console.TextAt(kField.row, kField.column, 6),
                     fake_.console.CursorPosition().column - kField.column);
  };
  EXPECT_EQ(editor.text(), "ABCDEFGH");
  // After eight letters the cursor is at index 8 and needs a cell of its own, so the first letter
  // shown is index 4: E to H fill offsets 0 to 3 and the cursor takes offset 4.
  EXPECT_EQ(shown(), std::pair(std::string("EFGH #"), 4));
  editor.Apply(EditCommand::kHome);
  EXPECT_EQ(shown(), std::pair(std::string("ABCDE#"), 0));
  editor.Apply(EditCommand::kEnd);
  EXPECT_EQ(shown(), std::pair(std::string("DEFGH#"), 4));
  editor.Apply(EditCommand::kRestore);
  EXPECT_EQ(shown(), std::pair(std::string("     #"), 0));
}

TEST_F(FieldEditorTest, DrawsTheFieldAndTheCursorOfEachMode) {
  // A marker after the field shows nothing is drawn past the text.
  fake_.console.MoveCursor(kField.row, kField.column + 3);
  fake_.console.Write("#");
  // Writing the marker moved the cursor, so it must go back before EditField starts there.
  fake_.console.MoveCursor(kField.row, kField.column);
  fake_.console.SetColours(7, 1);

  struct Observed {
    std::string shown;
    int column;
    int firstScanLine;
    bool visible;
  };
  // The screen each time the editor reads a key.
  fake_.keyboard.Press({'A', 'B', kIns, keys::kHome, kEnter});
  fake_.keyboard.failPollPastEnd = true;
  // EditField draws and waits in one loop, so the screens in between are gone when it returns;
  // this wrapper passes the keys on and keeps a picture of the console at each read.
  testing_support::CapturingKeyboard keyboard(fake_.keyboard, fake_.console);

  platform::Platform platform{fake_.console, keyboard,    fake_.sound,
                              fake_.clock,   fake_.files, fake_.printer,
                              fake_.end};
  std::string text;
  EXPECT_EQ(EditField(platform, text, 17), EditNext);
  EXPECT_EQ(text, "AB");
  std::vector<Observed> seen;
  for (const testing_support::Picture& picture : keyboard.pictures) {
    seen.push_back(
        {picture.TextAt(kField.row, kField.column, 4), picture.cursor().column,
         picture.screen.cursorFirstScanLine(), picture.screen.cursorVisible()});
  }
  // A fatal check, because the loop below indexes `seen` by the length of `expected`.
  ASSERT_EQ(seen.size(), 5u);
  // Each picture is taken before its key acts, so a row shows the effect of the keys before it:
  // the fourth comes after Insert and the fifth after Home. What Enter does appears in none of
  // them.
  const std::vector<Observed> expected = {
      {"   #", 10, 6, true},  // empty field, low cursor on its first column
      {"A  #", 11, 6, true}, {"AB #", 12, 6, true},
      {"AB #", 12, 1, true},  // overwrite: the tall block cursor
      {"AB #", 10, 1, true},
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].shown, expected[i].shown);
    EXPECT_EQ(seen[i].column, expected[i].column);
    EXPECT_EQ(seen[i].firstScanLine, expected[i].firstScanLine);
    EXPECT_EQ(seen[i].visible, expected[i].visible);
  }
  EXPECT_EQ(fake_.console.cursorLastScanLine(), 7);
  EXPECT_EQ(fake_.console.CursorPosition().row, kField.row);
  // The text is drawn in the caller's colours.
  EXPECT_EQ(fake_.console.At(kField.row, kField.column).foreground, 7);
  EXPECT_EQ(fake_.console.At(kField.row, kField.column).background, 1);
}

// Typing XYZ before AB makes five letters on the screen, and Esc goes back to two, so the draw
// after it must blank three cells.
TEST_F(FieldEditorTest, EscBlanksWhatALongerTextLeft) {
  std::string text = "AB";
  EXPECT_EQ(Edit(text, 17, {'X', 'Y', 'Z', keys::kEsc, kEnter}), EditNext);
  EXPECT_EQ(text, "AB");
  EXPECT_EQ(fake_.console.TextAt(kField.row, kField.column, 6), "AB    ");
  for (int column = kField.column; column < kField.column + 5; ++column) {
    EXPECT_EQ(fake_.console.At(kField.row, column).background, 1);
  }
}

TEST_F(FieldEditorTest, ScreenIsNotRepaintedOnLeaving) {
  std::string text = "AB  ";
  EXPECT_EQ(Edit(text, 17, {keys::kF2}), EditF2);
  EXPECT_EQ(text, "AB");
  // Backspace left the blanks; leaving changes only the returned text.
  std::string other = "ABCDE";
  fake_.console.MoveCursor(kField.row + 1, kField.column);
  Edit(other, 17, {keys::kRight, keys::kBackspace, keys::kEnter});
  EXPECT_EQ(other, "BCDE");
  EXPECT_EQ(fake_.console.TextAt(kField.row + 1, kField.column, 5), "BCDE ");
}

// A UTF-8 field edits by letter: a letter with its marks is one, typed as
// several keys or written precomposed, and Backspace and Delete take it
// whole; the maximum length counts letters.
TEST_F(FieldEditorTest, AUtf8FieldEditsByLetter) {
  struct Case {
    const char* name;
    std::string text;
    int maximumLength;
    std::vector<KeyCode> keys;
    std::string expected;
    int tones;
  };
  // U+0301, the combining acute accent; the CC 81 bytes in the texts below are its UTF-8 form. In
  // the Delete case Jose with the mark, a blank and M are six letters, so End and two Lefts go
  // from index 5 to 3, the accented e.
  constexpr KeyCode kAcute = 0x301;
  // clang-format off
  const Case cases[] = {
      {"any letter types", "", 17, {0x17B, 0xF3, 0x142, 0x107, kEnter}, "Żółć", 0},
      {"a typed mark joins its letter", "", 17, {'e', kAcute, 'x', kEnter}, "e\xCC\x81x", 0},
      {"Backspace takes the mark too", "", 17, {'J', 'o', 's', 'e', kAcute, kBackspace, kEnter}, "Jos", 0},
      {"Delete takes a stored letter's marks", "Jose\xCC\x81 M", 17, {kEnd, kLeft, kLeft, keys::kDelete, kEnter}, "Jos M", 0},
      {"wide letters count once each", "", 3, {0x5C71, 0x7530, 0x592A, 0x90CE, kEnter}, "山田太", 1},
      {"a lone mark is a letter of its own", "", 17, {kAcute, 'a', kEnter}, "\xCC\x81" "a", 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh platform for each case, in place of the fixture's, keeps the tones of one case out
    // of the next one's count.
    FakePlatform fake;
    fake.console.MoveCursor(kField.row, kField.column);
    for (KeyCode key : c.keys) fake.keyboard.Press(key);
    std::string text = c.text;
    EXPECT_EQ(EditField(fake.platform(), text, c.maximumLength, 0,
                        platform::TextEncoding::kUtf8),
              EditNext);
    EXPECT_EQ(text, c.expected);
    EXPECT_EQ(static_cast<int>(fake.sound.tones.size()), c.tones);
  }
}

// A room counts cells: wide letters take two, the cursor stands under its
// letter's first cell, and a wide letter that would overrun the room's last
// cell is shown there as a blank.
TEST_F(FieldEditorTest, AUtf8RoomCountsCells) {
  fake_.console.MoveCursor(kField.row, kField.column + 5);
  fake_.console.Write("#");
  FieldEditor editor("", 40, 5, platform::TextEncoding::kUtf8);
  for (KeyCode key : {0x61, 0x5C71, 0x7530, 0x592A}) {  // a 山 田 太
    ASSERT_TRUE(editor.Apply(EditCommand::kType, key));
  }
  const auto shown = [&] {
    editor.Draw(fake_.console, kField, 0);
    return std::pair(fake_.console.LettersAt(kField.row, kField.column, 6),
                     fake_.console.CursorPosition().column - kField.column);
  };
  // The two letters before the cursor fill four cells, which leaves the fifth for the cursor;
  // showing 山 as well would take six before it.
  EXPECT_EQ(shown(), std::pair(std::string("田太 #"), 4));
  editor.Apply(EditCommand::kHome);
  EXPECT_EQ(shown(), std::pair(std::string("a山田#"), 0));
  editor.Apply(EditCommand::kRight);
  editor.Apply(EditCommand::kRight);
  // The cursor's offset counts cells: a takes one and 山 two, so 田 starts at offset 3 and its
  // second cell is the room's last. Nothing has to scroll yet.
  EXPECT_EQ(shown(), std::pair(std::string("a山田#"), 3));
  editor.Apply(EditCommand::kRight);  // onto 太, which needs the room to move
  // Without a scroll 太 would start at offset 5. Dropping only the a leaves 山田太 at six cells, still
  // one too many, so 山 goes as well and 太 starts at offset 2.
  EXPECT_EQ(shown(), std::pair(std::string("田太 #"), 2));
}

}  // namespace
}  // namespace screen
