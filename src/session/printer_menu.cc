#include "session/printer_menu.h"

#include <array>
#include <cstdio>
#include <string_view>

#include "screen/colours.h"
#include "screen/key_reading.h"
#include "session/config_file.h"
#include "session/screen_text.h"

namespace session {
namespace {

using report::SessionSettings;
using screen::colours::kMessage;
using screen::colours::kNormal;

constexpr std::array<std::string_view, 11> kPrinterItems = {
    "0.  Proceed to print",
    "1.  Compressed (toggle)",
    "2.  Compressed ON printer code",
    "3.  Compressed OFF printer code",
    "4.  Top margin",
    "5.  Bottom margin",
    "6.  Left margin",
    "7.  Right margin",
    "8.  Paper height",
    "9.  Paper width",
    "S.  Save configuration"};

constexpr std::string_view kTitle = " Output to the printer will be: ";
constexpr std::size_t kItemWidth = 33;
constexpr int kTopRow = 3;
constexpr int kLeftColumn = 3;
// The present values stand beside the menu, the entries below it.
constexpr int kValuesColumn = kLeftColumn + 40;
constexpr int kEntryRow = 18;
constexpr int kEntryColumn = kLeftColumn + 20;
constexpr int kMessageRow = 23;
constexpr int kWarningRow = 21;
constexpr int kMaxCode = 255;

// Items 5 to 10: one measure each, entered as up to three digits.
struct MeasureItem {
  std::int16_t SessionSettings::*field;
  std::string_view prompt;
  std::string_view unit;  // as shown among the present values
};

constexpr std::array<MeasureItem, 6> kMeasures = {{
    {&SessionSettings::topMargin, "Number of lines for top margin: ", " lines"},
    {&SessionSettings::bottomMargin,
     "Number of lines for bottom margin: ", " lines"},
    {&SessionSettings::leftMargin,
     "Number of spaces for left margin: ", " spaces"},
    {&SessionSettings::rightMargin,
     "Number of spaces for right margin: ", " spaces"},
    {&SessionSettings::paperHeight,
     "Number of lines for paper height: ", " lines"},
    {&SessionSettings::paperWidth,
     "Number of spaces for paper width: ", " spaces"},
}};

constexpr std::array<std::string_view, report::kMaxPrinterCodes> kCodePrompts =
    {"First printer code: ", "Second printer code: ", "Third printer code: ",
     "Fourth printer code: ", "Fifth printer code: "};

using Codes = std::array<std::uint8_t, report::kMaxPrinterCodes>;

// The value of the digits EnterThreeDigits gives back.
int DigitsValue(std::string_view digits) {
  int value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

std::string CodesText(const Codes& codes, int count) {
  if (count == 0) return "No printer codes    ";
  std::string text;
  for (int k = 0; k < count; ++k) {
    char group[5];
    std::snprintf(group, sizeof group, "\\%03d", codes[k]);
    text += group;
  }
  return text;
}

void WritePresentValues(platform::Console& console,
                        const SessionSettings& settings) {
  WriteAt(console, 3, kValuesColumn, "Present values:");
  WriteAt(console, 5, kValuesColumn,
          settings.compressedPrint ? "Compressed    " : "Not compressed");
  const struct {
    int row;
    const Codes& codes;
    int count;
  } codeRows[] = {
      {6, settings.compressedOnCodes, settings.compressedOnCount},
      {7, settings.compressedOffCodes, settings.compressedOffCount}};
  for (const auto& line : codeRows) {
    WriteAt(console, line.row, kValuesColumn, std::string(22, ' '));
    WriteAt(console, line.row, kValuesColumn,
            CodesText(line.codes, line.count));
  }
  int row = 8;
  for (const MeasureItem& measure : kMeasures) {
    char number[8];
    std::snprintf(number, sizeof number, "%3d", settings.*measure.field);
    WriteAt(console, row++, kValuesColumn,
            std::string(number) + std::string(measure.unit));
  }
}

// Up to five codes, one prompt a row; an empty answer ends the list, which
// was emptied first, so Enter at once leaves no codes at all.
void EnterCodes(platform::Platform& platform, Codes* codes,
                std::int16_t* count) {
  platform::Console& console = platform.console;
  *count = 0;
  for (int k = 1; k <= report::kMaxPrinterCodes; ++k) {
    const int row = kEntryRow + k - 1;
    const std::string_view prompt = kCodePrompts[k - 1];
    std::string digits;
    for (;;) {
      WriteAt(console, row, kEntryColumn, prompt);
      console.SetCursorVisible(true);
      digits =
          screen::EnterThreeDigits(console, platform.keyboard, platform.sound);
      if (digits.empty() || DigitsValue(digits) <= kMaxCode) break;
      WriteAt(console, row, kEntryColumn + static_cast<int>(prompt.size()),
              "    ");
      platform.sound.Bell();
    }
    if (digits.empty()) break;
    (*codes)[k - 1] = static_cast<std::uint8_t>(DigitsValue(digits));
    *count = static_cast<std::int16_t>(k);
  }
  console.MoveCursor(kEntryRow, 1);
  for (int line = 0; line < report::kMaxPrinterCodes; ++line) {
    console.WriteLine(std::string(79, ' '));
  }
}

void EnterMeasure(platform::Platform& platform, SessionSettings& settings,
                  const MeasureItem& measure) {
  platform::Console& console = platform.console;
  WriteAt(console, kEntryRow, kEntryColumn, measure.prompt);
  console.SetCursorVisible(true);
  const std::string digits =
      screen::EnterThreeDigits(console, platform.keyboard, platform.sound);
  if (!digits.empty()) {
    settings.*measure.field = static_cast<std::int16_t>(DigitsValue(digits));
  }
  WriteAt(console, kEntryRow, kEntryColumn,
          std::string(measure.prompt.size() + 4, ' '));
}

void Save(platform::Platform& platform, const SessionData& data) {
  const std::string directory = SettingsDirectory(platform.files, data);
  // The user's own settings directory may not have been made yet.
  platform::Status saved = data.gedcomFile.empty()
                               ? platform::Status::Ok()
                               : platform.files.CreateDirectories(directory);
  if (saved.ok() && directory.empty()) {
    saved = platform::Status::NotFound("no settings directory");
  }
  if (saved.ok()) {
    saved = SaveConfigFile(platform.files, directory, data.settings);
  }
  if (saved.ok()) {
    // Stays while the menu waits for its next answer.
    constexpr std::string_view kSaved = "The settings were saved in ";
    ShowOnRow(platform.console, kMessageRow, 1,
              std::string(kSaved) +
                  ShortenKeepingEnd(directory + kConfigFileName,
                                    RoomFrom(1) - kSaved.size() - 2) +
                  ".",
              kNormal);
    return;
  }
  // The old file, if any, is untouched; the user learns the settings are
  // not kept.
  WriteAt(platform.console, kMessageRow, 1,
          "The settings could not be saved in ORVANT.CFG.  Hit <Enter>",
          kMessage);
  screen::WaitKey(platform.keyboard);
  BlankRow(platform.console, kMessageRow, platform::kScreenColumns, kNormal);
}

// The printer as it stands now; a printer that is plainly not ready is told
// on row 23 until a key. Answers whether it looked ready.
bool PrinterReady(platform::Platform& platform) {
  platform::Status ready = platform.printer.CheckReady();
  if (ready.ok()) return true;
  // The reason may take the whole row; "Hit <Enter>" goes below it.
  ShowOnRow(platform.console, kMessageRow, 1,
            ready.message().substr(0, platform::kScreenColumns - 1), kMessage);
  WriteAt(platform.console, kMessageRow + 1, 35, "Hit <Enter>", kMessage);
  screen::WaitKey(platform.keyboard);
  BlankRow(platform.console, kMessageRow, platform::kScreenColumns, kNormal);
  BlankRow(platform.console, kMessageRow + 1, platform::kScreenColumns,
           kNormal);
  return false;
}

// Margins that take the whole page leave no line for the report: each line
// would start a new page.
void WarnOfFullMargins(platform::Console& console,
                       const SessionSettings& settings) {
  if (settings.topMargin + settings.bottomMargin < settings.paperHeight) {
    BlankRow(console, kWarningRow, platform::kScreenColumns, kNormal);
    return;
  }
  ShowOnRow(console, kWarningRow, 1,
            "The top and bottom margins leave no room on the page.", kMessage);
  screen::SetColours(console, kNormal);
}

}  // namespace

std::vector<std::string> PrinterMenuItems() {
  return MenuItems(kPrinterItems, kItemWidth);
}

State RunPrinterMenu(platform::Platform& platform, SessionData& data) {
  platform::Console& console = platform.console;
  SessionSettings& settings = data.settings;
  screen::SetColours(console, kNormal);
  console.Clear();
  settings.outputTarget = report::OutputTarget::kPrinter;
  (void)PrinterReady(platform);
  // The highlight stays on the item last used, so a second Enter does that
  // again rather than print.
  std::int16_t highlighted = 1;
  for (;;) {
    screen::SetColours(console, kNormal);
    data.window.topRow = kTopRow;
    data.window.leftColumn = kLeftColumn;
    data.window.choice = highlighted;
    WritePresentValues(console, settings);
    WarnOfFullMargins(console, settings);
    screen::ShowMenuWindow(platform, data.window, data.printerItems, kTitle,
                           data.menuHint);
    screen::SetColours(console, kNormal);
    BlankRow(console, kMessageRow, platform::kScreenColumns, kNormal);
    const int choice = data.window.choice;
    if (choice == 1) {
      if (PrinterReady(platform)) return State::kIdentify;
      continue;
    }
    if (choice == -1) return State::kOutput;  // Esc goes back one menu
    highlighted = static_cast<std::int16_t>(
        choice >= 2 && choice <= 10 ? choice : data.printerItems.size());
    if (choice == 2) {
      settings.compressedPrint = !settings.compressedPrint;
    } else if (choice == 3) {
      EnterCodes(platform, &settings.compressedOnCodes,
                 &settings.compressedOnCount);
    } else if (choice == 4) {
      EnterCodes(platform, &settings.compressedOffCodes,
                 &settings.compressedOffCount);
    } else if (choice >= 5 && choice <= 10) {
      EnterMeasure(platform, settings, kMeasures[choice - 5]);
    } else {
      Save(platform, data);
    }
  }
}

}  // namespace session
