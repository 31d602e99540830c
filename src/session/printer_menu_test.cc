/*
 * Feeds scripted keys to RunPrinterMenu and checks the returned state, the settings, the saved
 * file and the screen pictures the keyboard kept along the way. Keys must be queued before the
 * call, because the menu loops until Esc or until "0" finds the printer ready. The last picture
 * therefore shows the menu as it waited for its final key, with the present values already
 * redrawn. A key that one step leaves unread goes to the next, so each key list has to match the
 * prompts exactly.
 */
#include "session/printer_menu.h"

#include <gtest/gtest.h>

#include "session/config_file.h"
#include "session/session_test_support.h"

namespace session {
namespace {

using platform::keys::kEnter;
using platform::keys::kEsc;

class PrinterMenuTest : public testing::SessionFixture {
 protected:
  void SetUp() override { OpenSampleDatabase(); }
  // Runs the menu over the keys given, then "0.  Proceed to print".
  State Run(std::initializer_list<platform::KeyCode> keys) {
    // The parameter hides the method keys(), hence this->. Keys a test queued beforehand are read
    // first, so Run({}) only adds the closing "0".
    this->keys().Press(keys);
    this->keys().Press('0');
    return RunPrinterMenu(platform_, data_);
  }
  const report::SessionSettings& settings() const { return data_.settings; }
};

TEST_F(PrinterMenuTest, ShowsThePresentValuesBesideTheMenu) {
  EXPECT_EQ(Run({}), State::kIdentify);
  EXPECT_EQ(settings().outputTarget, report::OutputTarget::kPrinter);
  const auto& screen = keyboard_.pictures.back();
  // Element 0 is row 3. Row 4 is blank, row 5 tells the compressed state, rows 6 and 7 the ON and
  // OFF codes, and rows 8 to 13 the six measures.
  const char* values[] = {"Present values:", "",           "Not compressed",
                          "\\015",           "\\018",      "  6 lines",
                          "  6 lines",       "  0 spaces", "  0 spaces",
                          " 66 lines",       " 80 spaces"};
  for (int row = 3; row <= 13; ++row) {
    // Column 43 is index 42. Row drops trailing blanks, so row 4 ends with the menu window, before
    // that index; without the min, substr would throw.
    EXPECT_EQ(screen.Row(row).substr(
                  std::min<std::size_t>(42, screen.Row(row).size())),
              values[row - 3])
        << "row " << row;
  }
  EXPECT_TRUE(testing::HasColours(screen.At(8, 43), 7, 1));
  // The window covers rows 3 to 15 and columns 3 to 39.
  EXPECT_EQ(screen.At(3, 3).byte, 0xC9);
  // Eleven items fill rows 4 to 14 between the two borders. The 33 columns of item text have a
  // blank and a border on either side, which makes 37 columns, 3 to 39.
  EXPECT_EQ(screen.At(15, 39).byte, 0xBC);
  EXPECT_EQ(screen.TextAt(3, 5, 32), " Output to the printer will be: ");
  EXPECT_EQ(screen.TextAt(4, 5, 20), "0.  Proceed to print");
  EXPECT_EQ(screen.TextAt(14, 5, 22), "S.  Save configuration");
}

TEST_F(PrinterMenuTest, ToggleAndCodesShowAtOnce) {
  // The third digit of 027 ends that answer by itself, so the Enter after it is an empty third
  // answer and closes the list at two codes. Item 3 then gets an empty first answer, which leaves
  // no OFF codes.
  keys().Press({'1', '2', '7', kEnter, '0', '2', '7', kEnter});
  keys().Press({'3', kEnter, '0'});
  RunPrinterMenu(platform_, data_);
  EXPECT_TRUE(settings().compressedPrint);
  EXPECT_EQ(settings().compressedOnCount, 2);
  EXPECT_EQ(settings().compressedOnCodes[0], 7);
  EXPECT_EQ(settings().compressedOnCodes[1], 27);
  EXPECT_EQ(settings().compressedOffCount, 0);
  const auto& screen = keyboard_.pictures.back();
  EXPECT_EQ(screen.TextAt(5, 43, 14), "Compressed    ");
  EXPECT_EQ(screen.Row(6).substr(42), "\\007\\027");
  EXPECT_EQ(screen.Row(7).substr(42), "No printer codes");
  // The entry rows are cleared after each entry.
  for (int row = 18; row <= 22; ++row) EXPECT_EQ(screen.Row(row), "") << row;
}

TEST_F(PrinterMenuTest, CodeEntryPromptsRefusesAbove255AndStopsAfterFive) {
  // The digits 3, 0, 0 make 300, above 255: the bell sounds once, the same prompt returns, and the
  // next 3 with Enter is taken as the third code.
  keys().Press({'2', '1', kEnter, '2', kEnter, '3', '0', '0'});
  keys().Press({'3', kEnter, '4', kEnter, '5', kEnter});
  Run({});
  EXPECT_EQ(settings().compressedOnCount, 5);
  EXPECT_EQ(settings().compressedOnCodes,
            (std::array<std::uint8_t, 5>{1, 2, 3, 4, 5}));
  EXPECT_EQ(fakes_.sound.bells, 1);
  // The third code was asked again on its own row after the digits were
  // blanked; the fifth ended the entry with no sixth prompt.
  int askedAgain = 0;
  // The picture ending in "code: 30" was taken while the third digit was awaited. Only a bare
  // prompt seen after it counts as asked again, not the first showing of the same prompt.
  bool refused = false;
  for (const auto& picture : keyboard_.pictures) {
    refused = refused || picture.Row(20).ends_with("code: 30");
    if (refused &&
        picture.Row(20) == std::string(22, ' ') + "Third printer code:") {
      ++askedAgain;
    }
  }
  EXPECT_EQ(askedAgain, 1);
  // The entry rows are blanked only when the whole list is done, so the first prompt and its
  // answer still stand on row 18 here.
  const auto& fifth = keyboard_.Showing("Fifth printer code: 5");
  EXPECT_EQ(fifth.Row(18), std::string(22, ' ') + "First printer code: 1");
  EXPECT_EQ(fifth.TextAt(22, 23, 20), "Fifth printer code: ");
  EXPECT_FALSE(keyboard_.EverShowed("Sixth"));
}

TEST_F(PrinterMenuTest, NumberEntriesSetTheirFieldsAndEmptyKeepsThem) {
  // 999 and 132 need no Enter, as the third digit ends the entry. The 5 after 999 therefore opens
  // the bottom margin, where Enter alone keeps its 6 lines.
  Run({'4', '9',    '9', '9', '5', kEnter, '6', '1', '2', kEnter, '7',
       '5', kEnter, '8', '7', '2', kEnter, '9', '1', '3', '2'});
  EXPECT_EQ(settings().topMargin, 999);
  EXPECT_EQ(settings().bottomMargin, 6);
  EXPECT_EQ(settings().leftMargin, 12);
  EXPECT_EQ(settings().rightMargin, 5);
  EXPECT_EQ(settings().paperHeight, 72);
  EXPECT_EQ(settings().paperWidth, 132);
  const auto& prompt = keyboard_.Showing("Number of lines for top margin: ");
  EXPECT_EQ(prompt.TextAt(18, 23, 32), "Number of lines for top margin: ");
  EXPECT_EQ(keyboard_.pictures.back().Row(18), "");
  EXPECT_EQ(keyboard_.pictures.back().Row(8).substr(42), "999 lines");
}

TEST_F(PrinterMenuTest, SaveWritesTheFileAndEscGoesBackToTheOutputMenu) {
  // Esc returns to the output menu without undoing anything, so the toggle made by "1" is still in
  // force when S writes the file.
  keys().Press({'1', 'S', kEsc});
  EXPECT_EQ(RunPrinterMenu(platform_, data_), State::kOutput);
  // The defaults with only the toggle changed are what the file must hold.
  report::SessionSettings expected;
  expected.compressedPrint = true;
  EXPECT_EQ(files().Contents("C:\\PAF\\DATA\\ORVANT.CFG"),
            FormatConfigFile(expected));
  EXPECT_FALSE(keyboard_.EverShowed("could not be saved"));
}

TEST_F(PrinterMenuTest, FailedSaveSaysSoAndKeepsTheOldFile) {
  files().AddFile("C:\\PAF\\DATA\\ORVANT.CFG", "old");
  files().MakeReadOnly("C:\\PAF\\DATA");
  // The x answers "Hit <Enter>", for which any key will do; the "0" that Run adds then reaches the
  // menu.
  Run({'S', 'x'});
  const auto& message = keyboard_.Showing("could not be saved");
  EXPECT_EQ(message.Row(23),
            "The settings could not be saved in ORVANT.CFG.  Hit <Enter>");
  EXPECT_TRUE(testing::HasColours(message.At(23, 1), 14, 4));
  EXPECT_EQ(files().Contents("C:\\PAF\\DATA\\ORVANT.CFG"), "old");
  // The failure message is blanked once its key has come, before the menu is drawn again.
  EXPECT_EQ(keyboard_.pictures.back().Row(23), "");
}

// After an item is used the highlight stays on it, so Enter does it again
// instead of printing.
TEST_F(PrinterMenuTest, TheHighlightStaysOnTheItemJustUsed) {
  // Enter after "1" toggles a second time. After the top margin is set to 7, the second Enter
  // opens the same entry again and takes 8.
  keys().Press({'1', kEnter, '4', '7', kEnter, kEnter, '8', kEnter});
  EXPECT_EQ(Run({}), State::kIdentify);
  EXPECT_FALSE(settings().compressedPrint);  // toggled twice
  EXPECT_EQ(settings().topMargin, 8);        // 7, then Enter asked again
  // No key is left over, so each Enter was used by the step meant for it.
  EXPECT_EQ(keys().remaining(), 0u);
}

TEST_F(PrinterMenuTest, SavingSaysWhereAndFullMarginsAreWarnedOf) {
  // Unlike a failed save, a good one waits for no key, so the next key goes straight to the menu.
  keys().Press({'S'});
  keys().Press({'4', '0', '3', '3', kEnter});
  keys().Press({'5', '0', '3', '3', kEnter});
  EXPECT_EQ(Run({}), State::kIdentify);
  const auto& saved = keyboard_.Showing("were saved");
  EXPECT_EQ(saved.Row(23),
            "The settings were saved in C:\\PAF\\DATA\\ORVANT.CFG.");
  // At first the margins are 6 + 6 lines on a page of 66, so there is no warning.
  EXPECT_FALSE(keyboard_.pictures.front().Shows("no room"));
  // 33 + 33 lines of margin on a page of 66 leave none for the report.
  const auto& full = keyboard_.pictures.back();
  EXPECT_EQ(full.Row(21),
            "The top and bottom margins leave no room on the page.");
  // The saved message stands only until the menu gets its next answer; then row 23 is blanked.
  EXPECT_FALSE(full.Shows("were saved"));
}

// A printer that is plainly not ready is told on entry and again at
// "0.  Proceed to print", which then stays in the menu.
TEST_F(PrinterMenuTest, APrinterThatIsNotReadyIsToldAtOnce) {
  testing_support::FailingPrinter printer;
  // All devices but the printer are the fixture's own, so keyboard_ still keeps the pictures.
  platform::Platform platform{fakes_.console, keyboard_,    fakes_.sound,
                              fakes_.clock,   fakes_.files, printer,
                              fakes_.end};
  // The first x dismisses the message shown on entry, "0" has the printer checked again, the
  // second x dismisses that message, and Esc leaves.
  keys().Press({'x', '0', 'x', kEsc});
  EXPECT_EQ(RunPrinterMenu(platform, data_), State::kOutput);
  int told = 0;
  for (const auto& picture : keyboard_.pictures) {
    // Each telling waits for a single key and so appears in one picture; the count is the number
    // of times the user was told.
    told += picture.Row(23) == "Printer not ready" &&
            picture.TextAt(24, 35, 11) == "Hit <Enter>";
  }
  EXPECT_EQ(told, 2);
  EXPECT_TRUE(
      testing::HasColours(keyboard_.Showing("not ready").At(23, 1), 14, 4));
  // Checking whether the printer is ready must send nothing to it.
  EXPECT_EQ(printer.writes, 0);
}

}  // namespace
}  // namespace session
