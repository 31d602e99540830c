/*
 * Runs ShowMenuWindow on a fake platform and checks the painted cells, the choice written back,
 * the colours left active and the errors that end the program. The fixture holds one platform and
 * one descriptor; a test adjusts the descriptor, queues its keys and then calls Show, which
 * paints, waits and returns the choice. Tables of cases cover the keys, the choice of key
 * characters and the failures. Tests that loop over several windows build a new platform and
 * descriptor for each round, so that no cells or colours carry over.
 */
#include "screen/menu_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/fakes.h"

namespace screen {
namespace {

namespace keys = platform::keys;
using platform::Cell;
using platform::KeyCode;
using platform::Position;
using testing_support::FakePlatform;
using testing_support::ProgramEnded;
using testing_support::ScriptedKeyboard;

// Written as numbers and not taken from the colours header, so a changed default in the descriptor
// makes these tests fail.
constexpr std::uint8_t kFrameFg = 14, kFrameBg = 7;
constexpr std::uint8_t kItemFg = 0, kItemBg = 7;
constexpr std::uint8_t kHighlightFg = 15, kHighlightBg = 0;

std::string Pad(std::string text, std::size_t width) {
  // Also cuts a text that is longer than the width.
  text.resize(width, ' ');
  return text;
}

// The database-location menu: five items padded to 35 characters.
std::vector<std::string> LocationItems() {
  // The first characters are all different, so the key string is "12340" and '0' picks item 5, not
  // an item 0.
  std::vector<std::string> items;
  for (const char* text : {"1.  A:", "2.  B:", "3.  C:\\PAF\\DATA", "4.  Other",
                           "0.  Return to System"}) {
    items.push_back(Pad(text, 35));
  }
  return items;
}

const std::string kLocationTitle = " Where is the PAF database located? ";

class MenuWindowTest : public ::testing::Test {
 protected:
  MenuWindowTest() {
    // The menu's wait has no time-out. A script that runs out before the menu returns must
    // therefore count as a failure, not as an endless wait.
    fake_.keyboard.failPollPastEnd = true;
    // With the five location items the frame covers rows 11 to 17 (11 + 5 + 1) and columns 20 to
    // 58 (20 + 35 + 3).
    window_.topRow = 11;
    window_.leftColumn = 20;
  }

  // The descriptor's choice is both input and output: a preset must be set before this call, and
  // the call overwrites it. When the window fails, the exception passes through and nothing is
  // returned.
  int Show(const std::vector<std::string>& items,
           const std::string& title = kLocationTitle,
           const std::string& hint = StandardMenuHint()) {
    ShowMenuWindow(fake_.platform(), window_, items, title, hint);
    return window_.choice;
  }

  // The item shown in highlight colours (0 when none), checking that each
  // item line keeps its item-coloured blanks either side.
  int HighlightedItem(int count, int width) {
    // Tells the items apart by the colours of their first text cell, so `width` must be the width
    // of the longest item and the window must still be on the screen. A highlight that was moved
    // without repainting the old item shows up here as two highlighted items.
    int highlighted = 0;
    for (int item = 1; item <= count; ++item) {
      const int row = window_.topRow + item;
      // The frame line and one blank come before the text.
      const int column = window_.leftColumn + 2;
      const Cell& first = fake_.console.At(row, column);
      if (first.foreground == kHighlightFg &&
          first.background == kHighlightBg) {
        EXPECT_EQ(highlighted, 0) << "two items highlighted";
        highlighted = item;
      }
      // The highlight has to cover the padding after a short text as well, not just its letters.
      for (int c = column; c < column + width; ++c) {
        EXPECT_EQ(fake_.console.At(row, c).background, first.background)
            << "item " << item << " column " << c;
      }
      EXPECT_EQ(fake_.console.At(row, column - 1).background, kItemBg);
      EXPECT_EQ(fake_.console.At(row, column + width).background, kItemBg);
    }
    return highlighted;
  }

  FakePlatform fake_;
  MenuWindow window_;
};

// Takes the byte as a number: 201 is the 0xC9 that the double frame uses for its top left corner.
void ExpectCell(const Cell& cell, std::uint8_t byte, std::uint8_t fg,
                std::uint8_t bg) {
  EXPECT_EQ(cell.byte, byte);
  EXPECT_EQ(cell.foreground, fg);
  EXPECT_EQ(cell.background, bg);
}

TEST_F(MenuWindowTest, DrawsTheLocationMenu) {
  // Starts with a visible cursor well away from the window, so that both its return to this place
  // and its hiding can be seen at the end.
  fake_.console.MoveCursor(3, 7);
  fake_.console.SetCursorVisible(true);
  // The descriptor's default choice is 1, so Enter alone accepts the first item.
  fake_.keyboard.Press(keys::kEnter);
  EXPECT_EQ(Show(LocationItems()), 1);

  const auto& screen = fake_.console;
  // Top edge: corners at columns 20 and 58, the title from column 21.
  ExpectCell(screen.At(11, 20), 201, kFrameFg, kFrameBg);
  // The title has 36 characters: (20 + 58 + 1 - 36) / 2 is 21.5, which whole-number division makes
  // 21. It ends at column 56, so column 57 still shows the frame.
  EXPECT_EQ(screen.TextAt(11, 21, 36), kLocationTitle);
  ExpectCell(screen.At(11, 21), ' ', 14, 7);
  ExpectCell(screen.At(11, 57), 205, kFrameFg, kFrameBg);
  ExpectCell(screen.At(11, 58), 187, kFrameFg, kFrameBg);
  // Item lines: vertical, blank, text padded to 35, blank, vertical.
  const std::vector<std::string> items = LocationItems();
  for (int item = 1; item <= 5; ++item) {
    const int row = 11 + item;
    ExpectCell(screen.At(row, 20), 186, kFrameFg, kFrameBg);
    ExpectCell(screen.At(row, 21), ' ', kItemFg, kItemBg);
    EXPECT_EQ(screen.TextAt(row, 22, 35), items[item - 1]);
    ExpectCell(screen.At(row, 57), ' ', kItemFg, kItemBg);
    ExpectCell(screen.At(row, 58), 186, kFrameFg, kFrameBg);
  }
  ExpectCell(screen.At(12, 22), '1', kHighlightFg, kHighlightBg);
  ExpectCell(screen.At(13, 22), '2', kItemFg, kItemBg);
  // Bottom edge with the 23-character hint from column (20 + 58 + 1 - 23) / 2.
  ExpectCell(screen.At(17, 20), 200, kFrameFg, kFrameBg);
  // Columns 27 and 51 lie just outside the hint, which fills 28 to 50, so they must keep the
  // frame's line.
  ExpectCell(screen.At(17, 27), 205, kFrameFg, kFrameBg);
  EXPECT_EQ(screen.TextAt(17, 28, 23),
            " <Character> \x18 \x19 or \x11\xC4\xD9");
  ExpectCell(screen.At(17, 28), ' ', 14, 7);
  ExpectCell(screen.At(17, 51), 205, kFrameFg, kFrameBg);
  ExpectCell(screen.At(17, 58), 188, kFrameFg, kFrameBg);
  // Nothing outside the frame.
  EXPECT_EQ(screen.Row(10), "");
  EXPECT_EQ(screen.Row(18), "");
  EXPECT_EQ(screen.At(12, 59).byte, ' ');
  EXPECT_EQ(screen.At(12, 19).byte, ' ');
  // Cursor back where it was, hidden; the highlight colours stay active.
  EXPECT_EQ(screen.CursorPosition(), (Position{3, 7}));
  EXPECT_FALSE(screen.cursorVisible());
  EXPECT_EQ(screen.Foreground(), kHighlightFg);
  EXPECT_EQ(screen.Background(), kHighlightBg);
}

// The choice and the highlight are stated separately because they differ after Esc: Down and then
// Esc returns -1 but leaves item 2 highlighted.
struct ChoiceCase {
  const char* name;
  int preset;
  std::vector<KeyCode> keys;
  int expected;     // the returned choice
  int highlighted;  // the item shown highlighted on return
};

// GoogleTest finds this function through the type's namespace, so it must stay beside ChoiceCase.
// A failing case is then reported by its name.
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class MenuChoiceTest : public MenuWindowTest,
                       public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(MenuChoiceTest, ChoosesAndHighlights) {
  const ChoiceCase& c = GetParam();
  // Must come before Show. A preset outside 1 to 5, such as 0, -1 or 6, starts the highlight on
  // item 1.
  window_.choice = static_cast<std::int16_t>(c.preset);
  for (KeyCode key : c.keys) fake_.keyboard.Press(key);
  EXPECT_EQ(Show(LocationItems()), c.expected);
  EXPECT_EQ(HighlightedItem(5, 35), c.highlighted);
  // No key may be left over; otherwise the menu returned before the end of the script.
  EXPECT_EQ(fake_.keyboard.remaining(), 0u);
  // Holds after Esc too, since the last thing painted is a highlighted item in either case.
  EXPECT_EQ(fake_.console.Foreground(), kHighlightFg);
  EXPECT_EQ(fake_.console.Background(), kHighlightBg);
}

// Stands for a poll that finds no key; the menu has to go on waiting after it.
constexpr KeyCode kNoKey = ScriptedKeyboard::kNoKey;

constexpr KeyCode kUp = keys::kUp;
constexpr KeyCode kDown = keys::kDown;
constexpr KeyCode kEnter = keys::kEnter;
constexpr KeyCode kEsc = keys::kEsc;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    LocationMenu, MenuChoiceTest,
    ::testing::Values(
        ChoiceCase{"DigitOne", 1, {'1'}, 1, 1},
        ChoiceCase{"DigitFour", 1, {'4'}, 4, 4},
        ChoiceCase{"DigitZeroIsTheFifthItem", 1, {'0'}, 5, 5},
        ChoiceCase{"DigitAfterWaiting", 1, {kNoKey, kNoKey, '3'}, 3, 3},
        ChoiceCase{"DownDownEnter", 1, {kDown, kDown, kEnter}, 3, 3},
        ChoiceCase{"UpOnFirstStays", 1, {kUp, kEnter}, 1, 1},
        ChoiceCase{"DownOnLastStays", 1, {kDown, kDown, kDown, kDown, kDown, kDown, kEnter}, 5, 5},
        ChoiceCase{"EscAtOnce", 1, {kEsc}, -1, 1},
        ChoiceCase{"EscAfterMoving", 1, {kDown, kEsc}, -1, 2},
        ChoiceCase{"ExtendedKeysIgnored", 1, {keys::kF1, keys::kHome, keys::kPageDown, 255, kEnter}, 1, 1},
        ChoiceCase{"UnknownCharacterIgnored", 2, {'x', '9', kEnter}, 2, 2},
        ChoiceCase{"PresetZero", 0, {kEnter}, 1, 1},
        ChoiceCase{"PresetNegative", -1, {kEnter}, 1, 1},
        ChoiceCase{"PresetPastTheEnd", 6, {kEnter}, 1, 1},
        ChoiceCase{"PresetLast", 5, {kEnter}, 5, 5},
        ChoiceCase{"PresetThenUp", 3, {kUp, kEnter}, 2, 2}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct KeyCharacterCase {
  // A single key is enough for a case, because a key character accepts its item without Enter.
  std::vector<std::string> items;
  KeyCode key;
  int expected;
};

void PrintTo(const KeyCharacterCase& c, std::ostream* os) {
  for (const std::string& item : c.items) *os << '"' << item << "\" ";
  *os << "key " << c.key;
}

class MenuKeyCharacterTest
    : public MenuWindowTest,
      public ::testing::WithParamInterface<KeyCharacterCase> {};

TEST_P(MenuKeyCharacterTest, TypingTheKeyCharacterAccepts) {
  // If the key belonged to no item, the menu would ignore it and wait for more than the script
  // holds.
  fake_.keyboard.Press(GetParam().key);
  // Compares the item number, which shows what character each item was given. For "AB", "A B",
  // "AB" the first takes A, the second finds A taken and gets the blank, and the third goes on to
  // B.
  EXPECT_EQ(Show(GetParam().items, "", ""), GetParam().expected);
}

// Save takes S, so Screen gets its next free character, C. Leading blanks
// are skipped, letters are raised, and a blank inside a text is a character
// like any other.
INSTANTIATE_TEST_SUITE_P(
    Walk, MenuKeyCharacterTest,
    ::testing::Values(KeyCharacterCase{{"Save", "Screen"}, 's', 1},
                      KeyCharacterCase{{"Save", "Screen"}, 'C', 2},
                      KeyCharacterCase{{"Save", "Screen"}, 'c', 2},
                      KeyCharacterCase{{"  quit", "Quote"}, 'Q', 1},
                      KeyCharacterCase{{"  quit", "Quote"}, 'u', 2},
                      KeyCharacterCase{{"AB", "A B", "AB"}, ' ', 2},
                      KeyCharacterCase{{"AB", "A B", "AB"}, 'b', 3}));

TEST_F(MenuWindowTest, IdlePollNeverPicksAnItem) {
  // A zero byte is a usable key character, but "no key" must not pick it.
  const std::vector<std::string> items = {std::string("\0 zero", 6), "Two"};
  // Starts on item 2 because the zero byte belongs to item 1: a wrong pick would return 1. The
  // first item is built with an explicit length, as a plain C string would end at its leading
  // zero.
  window_.choice = 2;
  fake_.keyboard.Press({kNoKey, kNoKey, kEnter});
  EXPECT_EQ(Show(items, "", ""), 2);
}

TEST_F(MenuWindowTest, FrameCharactersFollowTheEdgeType) {
  // The bytes are the decimal values of the frame table, in the order of its fields.
  struct {
    int edgeType;
    std::uint8_t topLeft, topRight, bottomLeft, bottomRight, vertical,
        horizontal;
  } cases[] = {{0, 32, 32, 32, 32, 32, 32},
               {1, 218, 191, 192, 217, 179, 196},
               {2, 201, 187, 200, 188, 186, 205}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edgeType);
    // A fresh screen for each edge type, so that the blanks of type 0 are not compared with cells
    // of an earlier frame.
    FakePlatform fake;
    MenuWindow window;
    // Draws without waiting, so no keys are needed.
    window.mode = 0;
    window.edgeType = static_cast<std::int16_t>(c.edgeType);
    window.topRow = 2;
    window.leftColumn = 3;
    const std::vector<std::string> items = {"1.  One"};
    ShowMenuWindow(fake.platform(), window, items, "", "");
    // One item of 7 characters: rows 2-4, columns 3-13.
    EXPECT_EQ(fake.console.At(2, 3).byte, c.topLeft);
    // With an empty title and hint the edges are unbroken, so the cells beside the corners show
    // the horizontal line.
    EXPECT_EQ(fake.console.At(2, 4).byte, c.horizontal);
    EXPECT_EQ(fake.console.At(2, 13).byte, c.topRight);
    EXPECT_EQ(fake.console.At(3, 3).byte, c.vertical);
    EXPECT_EQ(fake.console.At(3, 13).byte, c.vertical);
    EXPECT_EQ(fake.console.At(4, 3).byte, c.bottomLeft);
    EXPECT_EQ(fake.console.At(4, 12).byte, c.horizontal);
    EXPECT_EQ(fake.console.At(4, 13).byte, c.bottomRight);
    EXPECT_EQ(fake.console.At(2, 3).background, kFrameBg);
  }
}

TEST_F(MenuWindowTest, OtherModesAndTheColoursTheyLeave) {
  // An expected choice of 0 is what a window that only draws writes back; mode 3 stands for the
  // values that have no meaning of their own.
  struct {
    int mode;
    std::string title, hint;
    std::vector<KeyCode> keys;
    int expected;
  } cases[] = {
      // Mode 1 waits for any key, extended ones included, and returns it.
      {1, "T", "H", {kNoKey, keys::kF1}, keys::kF1},
      {1, "T", "H", {'a'}, 'a'},
      {0, "T", "H", {}, 0},
      {3, "T", "", {}, 0},
      {0, "", "", {}, 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.mode);
    FakePlatform fake;
    // This platform is not the fixture's, so the setting has to be made again.
    fake.keyboard.failPollPastEnd = true;
    for (KeyCode key : c.keys) fake.keyboard.Press(key);
    MenuWindow window;
    // Distinct pairs, so the colours left behind tell what was drawn last.
    window.frameForeground = 1;
    window.titleForeground = 2;
    window.hintForeground = 3;
    window.mode = static_cast<std::int16_t>(c.mode);
    window.topRow = 5;
    window.leftColumn = 5;
    // Differs from what each case expects, so a choice that was never written would be noticed.
    window.choice = 3;
    // Key characters matter only when choosing: these two would fail there.
    const std::vector<std::string> items = {"A", "a"};
    ShowMenuWindow(fake.platform(), window, items, c.title, c.hint);
    EXPECT_EQ(window.choice, c.expected);
    EXPECT_EQ(fake.keyboard.remaining(), 0u);
    // The frame is drawn first, then the title, then the hint, and an empty text is skipped
    // together with its colours. The last non-empty one therefore decides: "T" with no hint leaves
    // 2.
    const int expectedForeground = !c.hint.empty()    ? 3
                                   : !c.title.empty() ? 2
                                                      : 1;
    EXPECT_EQ(fake.console.Foreground(), expectedForeground);
    // No item is highlighted outside mode 2.
    EXPECT_EQ(fake.console.At(6, 7).byte, 'A');
    // Row 5 + 1 and column 5 + 2 hold the first item's text, which would be highlighted in mode 2.
    EXPECT_EQ(fake.console.At(6, 7).background, kItemBg);
  }
}

TEST_F(MenuWindowTest, WindowThatJustFitsIsDrawn) {
  // Five items of 35 characters: bottom row 25 and right column 80.
  window_.mode = 0;
  // The largest position that fits: 19 + 5 + 1 is row 25 and 42 + 35 + 3 is column 80. One more in
  // either direction is refused, as the failure cases show.
  window_.topRow = 19;
  window_.leftColumn = 42;
  Show(LocationItems());
  EXPECT_EQ(fake_.console.At(25, 42).byte, 200);
  EXPECT_EQ(fake_.console.At(25, 80).byte, 188);
  // Writing the screen's last cell must not scroll; a scroll would have moved this corner up to
  // row 18.
  EXPECT_EQ(fake_.console.At(19, 80).byte, 187);
}

TEST_F(MenuWindowTest, OverlongTitleIsCutAtTheScreenEdge) {
  window_.mode = 0;
  window_.topRow = 20;
  window_.leftColumn = 1;
  // The frame ends at column 11, so centring gives (1 + 11 + 1 - 90) / 2, which is negative and is
  // raised to column 1. Of the 90 characters 80 are written.
  const std::string title(90, 'T');
  Show({"1.  One"}, title, "");
  EXPECT_EQ(fake_.console.RowText(20), std::string(80, 'T'));
  // The title is drawn after the items, so ten characters wrapped onto this row would have
  // overwritten its start.
  EXPECT_EQ(fake_.console.At(21, 1).byte, 186);  // the item row is intact
  EXPECT_EQ(fake_.console.At(21, 3).byte, '1');
}

// `drawnFirst` separates the two moments of failure: size, place and edge type are checked before
// drawing, key characters only after the window is complete.
struct FailureCase {
  const char* name;
  std::vector<std::string> items;
  int topRow, leftColumn, edgeType;
  const char* message;
  bool drawnFirst;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class MenuFailureTest : public MenuWindowTest,
                        public ::testing::WithParamInterface<FailureCase> {};

// The fake platform reports the end of the program as an exception, which lets the test go on and
// look at the screen. The fixture leaves the mode at its default of 2, without which the key
// character cases would not fail.
TEST_P(MenuFailureTest, EndsTheProgramWithItsMessage) {
  const FailureCase& c = GetParam();
  window_.topRow = static_cast<std::int16_t>(c.topRow);
  window_.leftColumn = static_cast<std::int16_t>(c.leftColumn);
  window_.edgeType = static_cast<std::int16_t>(c.edgeType);
  // The early failures write their message at the cursor, so this decides where it is looked for.
  fake_.console.MoveCursor(1, 1);
  try {
    Show(c.items, "Title", "Hint");
    // Reached only when the menu returned normally.
    FAIL() << "the program did not end";
  } catch (const ProgramEnded& ended) {
    EXPECT_EQ(ended.exitStatus, 1);
    EXPECT_EQ(ended.message, c.message);
  }
  const std::string message = c.message;
  // The drawn cases have two items and a double frame, so the bottom edge is at topRow + 3 and the
  // first item row starts with byte 186. A new case of this kind must keep to both.
  if (c.drawnFirst) {
    EXPECT_EQ(fake_.console.At(c.topRow + 1, c.leftColumn).byte, 186);
    // The message follows the hint, where the drawing left the cursor.
    EXPECT_NE(fake_.console.RowText(c.topRow + 3).find("Hint" + message),
              std::string::npos);
  } else {
    // Nothing but the message, written where the cursor was.
    EXPECT_EQ(fake_.console.Row(1), message);
    for (int row = 2; row <= platform::kScreenRows; ++row) {
      EXPECT_EQ(fake_.console.Row(row), "") << "row " << row;
    }
  }
  // Neither kind of failure may come after the menu has begun to wait for a key.
  EXPECT_EQ(fake_.keyboard.polls, 0);
}

// The positions are one step past the limits: 20 + 5 + 1 is row 26 and 43 + 35 + 3 is column 81.
// "A" and "a" clash because letters are raised before they are compared, and a blank or empty item
// has no character to offer at all.
INSTANTIATE_TEST_SUITE_P(
    Errors, MenuFailureTest,
    ::testing::Values(
        FailureCase{"NoItems",
                    {},
                    11,
                    20,
                    2,
                    "Error: Windows - text array dimensioned incorrectly",
                    false},
        FailureCase{"TopRowZero", LocationItems(), 0, 20, 2,
                    "Error: Windows - part of window is off screen", false},
        FailureCase{"LeftColumnZero", LocationItems(), 11, 0, 2,
                    "Error: Windows - part of window is off screen", false},
        FailureCase{"EndsOnRow26", LocationItems(), 20, 20, 2,
                    "Error: Windows - part of window is off screen", false},
        FailureCase{"EndsOnColumn81", LocationItems(), 11, 43, 2,
                    "Error: Windows - part of window is off screen", false},
        FailureCase{"EdgeTypeThree", LocationItems(), 11, 20, 3,
                    "Error: Windows - Edge line type incorrect", false},
        FailureCase{"EdgeTypeNegative", LocationItems(), 11, 20, -1,
                    "Error: Windows - Edge line type incorrect", false},
        FailureCase{"SameLetterTwice",
                    {"A", "a"},
                    5,
                    5,
                    2,
                    "Error: Windows - No unique character",
                    true},
        FailureCase{"BlankItem",
                    {"A", "   "},
                    5,
                    5,
                    2,
                    "Error: Windows - No unique character",
                    true},
        FailureCase{"EmptyItem",
                    {"", "A"},
                    5,
                    5,
                    2,
                    "Error: Windows - No unique character",
                    true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace screen
