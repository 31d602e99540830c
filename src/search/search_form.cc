#include "search/search_form.h"

#include <array>
#include <cstddef>
#include <string>

#include "paf/date.h"
#include "paf/names.h"
#include "paf/records.h"
#include "platform/unicode_normal.h"
#include "screen/colours.h"
#include "screen/field_editor.h"
#include "screen/key_reading.h"
#include "search/criteria.h"
#include "search/form_layout.h"
#include "search/name_lookup.h"
#include "search/search_scan.h"

namespace search {

namespace {

constexpr std::string_view kAreYouSure = "Are you sure? (Y/N)";
constexpr int kQuitPromptBlanks = 60;
// How long a name a GEDCOM source's name field takes; it scrolls within the
// field's width.
constexpr int kLongestGedcomName = 240;

const FormField& Field(int number) {
  return kFormFields[static_cast<std::size_t>(number - 1)];
}

bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }

// The form's state: the criteria, and for each field the text it was last
// checked with, so a text left unchecked (F2 leaves a field at once) is
// caught before the scan.
struct FormState {
  SearchCriteria criteria;
  std::array<std::string, kFieldCount> checkedTexts;
};

// The check made when a field is left. False sends the user back into the
// field: a name or place that is not in NAME2.DAT (after the message), or a
// sex letter other than M and F.
bool CheckField(platform::Platform& platform, const SearchSource& source,
                FormState& state, int number) {
  const auto i = static_cast<std::size_t>(number - 1);
  std::string& text = state.criteria.texts[i];
  switch (Field(number).kind) {
    case FieldKind::kName: {
      // A GEDCOM source's texts are in NFC, so what was typed is looked for
      // in NFC too: a letter typed as its base and a mark finds the
      // precomposed one.
      const std::string typed = source.gedcom() ? platform::ToNfc(text) : text;
      std::int32_t nameNumber = 0;
      if (!typed.empty()) {
        nameNumber = FindNameNumber(platform, source, typed);
        if (nameNumber == 0) return false;
      }
      state.criteria.nameNumbers[i] = nameNumber;
      state.criteria.names[i] = source.gedcom() ? typed : std::string();
      break;
    }
    case FieldKind::kSex:
      text = paf::UpperCase(text);
      // Digits and other signs pass: they simply match no M or F record.
      if (text.size() == 1 && IsLetter(text[0]) && text != "M" && text != "F") {
        return false;
      }
      break;
    case FieldKind::kDate:
      state.criteria.years[i] = 0;
      state.criteria.dates[i] =
          text.empty()
              ? paf::EncodedDate{}
              : paf::EncodeDateText(
                    text, source.gedcom() ? &state.criteria.years[i] : nullptr);
      break;
  }
  state.checkedTexts[i] = text;
  return true;
}

// Checks every field whose text changed since its last check; gives the
// number of the first that fails, or 0.
int CheckUncheckedFields(platform::Platform& platform,
                         const SearchSource& source, FormState& state) {
  for (int number = 1; number <= kFieldCount; ++number) {
    const auto i = static_cast<std::size_t>(number - 1);
    if (state.criteria.texts[i] == state.checkedTexts[i]) continue;
    if (!CheckField(platform, source, state, number)) return number;
  }
  return 0;
}

// "Are you sure? (Y/N)" until Y or N in either case; any other key prints
// the prompt again. True when the user gives up.
bool ConfirmQuit(platform::Platform& platform) {
  platform::Console& console = platform.console;
  for (;;) {
    console.MoveCursor(kPromptPosition.row, kPromptPosition.column);
    console.Write(kAreYouSure);
    const platform::KeyCode key = screen::WaitKey(platform.keyboard);
    if (key == 'Y' || key == 'y') return true;
    if (key == 'N' || key == 'n') {
      console.MoveCursor(kPromptPosition.row, kPromptPosition.column);
      console.Write(std::string(kQuitPromptBlanks, ' '));
      return false;
    }
  }
}

}  // namespace

void DrawSearchForm(platform::Console& console) {
  console.Clear();
  for (std::string_view row : kFormRows) console.WriteLine(row);
}

namespace {

// The form in the normal colours and the F1 and F2 key labels in the
// message colours; the normal colours stay set.
void ShowFormAndKeys(platform::Console& console, screen::ColourPair normal,
                     screen::ColourPair message) {
  screen::SetColours(console, normal);
  DrawSearchForm(console);
  screen::SetColours(console, message);
  console.MoveCursor(kSearchKeyPosition.row, kSearchKeyPosition.column);
  console.Write(kSearchKeyLabel);
  console.MoveCursor(kQuitKeyPosition.row, kQuitKeyPosition.column);
  console.Write(kQuitKeyLabel);
  screen::SetColours(console, normal);
}

// Edits field `number` in place. A name field of a GEDCOM source takes any
// letter, in UTF-8, and scrolls through names longer than the field; every
// other field takes what code page 437 holds.
screen::EditExit EditFormField(platform::Platform& platform,
                               const SearchSource& source,
                               const FormField& field, int number,
                               SearchCriteria* criteria) {
  platform.console.MoveCursor(field.position.row, field.position.column);
  std::string& text = criteria->texts[static_cast<std::size_t>(number - 1)];
  return source.gedcom() && field.kind == FieldKind::kName
             ? screen::EditField(platform, text, kLongestGedcomName,
                                 field.maxLength, platform::TextEncoding::kUtf8)
             : screen::EditField(platform, text, field.maxLength);
}

}  // namespace

void SearchIndividual(platform::Platform& platform, const SearchSource& source,
                      std::int32_t& result, int normalForeground,
                      int normalBackground, int messageForeground,
                      int messageBackground) {
  const screen::ColourPair normal{normalForeground, normalBackground};
  const screen::ColourPair message{messageForeground, messageBackground};
  platform::Console& console = platform.console;

  FormState state;
  ShowFormAndKeys(console, normal, message);
  int number = 1;
  for (;;) {
    const FormField& field = Field(number);
    const screen::EditExit exit =
        EditFormField(platform, source, field, number, &state.criteria);
    if (exit == screen::EditF2) {
      if (ConfirmQuit(platform)) {
        result = -1;
        return;
      }
      number = 1;
      continue;
    }
    if (!CheckField(platform, source, state, number)) continue;
    switch (exit) {
      case screen::EditNext:
        number = NextField(number);
        break;
      case screen::EditBack:
        number = PreviousField(number);
        break;
      case screen::EditUp:
        number = field.up;
        break;
      case screen::EditDown:
        number = field.down;
        break;
      case screen::EditF1: {
        // A field left by F2 and never revisited still holds a text the
        // criteria do not reflect; the scan must search for what the form
        // shows.
        const int failed = CheckUncheckedFields(platform, source, state);
        if (failed != 0) {
          number = failed;
          break;
        }
        ScanIndividuals(platform, source, state.criteria, result, normal,
                        message);
        return;
      }
      case screen::EditF2:
        break;  // handled above
    }
  }
}

}  // namespace search
