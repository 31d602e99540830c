#include "search/search_scan.h"

#include <algorithm>
#include <string>

#include "paf/record_layout.h"
#include "screen/key_reading.h"
#include "search/form_layout.h"
#include "search/individual_summary.h"
#include "search/search_form.h"

namespace search {

namespace {

constexpr std::string_view kSearching = "Searching ...";
constexpr std::string_view kIsThisTheMatch = " Is this the match? (Y/N)";
constexpr std::string_view kContinue = "Continue with the search? (Y/N)";
constexpr std::string_view kHitEnter = "  Hit <Enter>";
// Room on row 23 for a failure's own words before "  Hit <Enter>".
constexpr std::size_t kFailureWidth = 66;
constexpr int kPromptBlanks = 46;

enum class Answer { kYes, kNo };

// Waits for Y or N in either case; every other key, extended keys included,
// is passed over.
Answer WaitYesNo(platform::Keyboard& keyboard) {
  for (;;) {
    const platform::KeyCode key = screen::WaitKey(keyboard);
    if (!platform::keys::IsCharacter(key)) continue;
    if (key == 'Y' || key == 'y') return Answer::kYes;
    if (key == 'N' || key == 'n') return Answer::kNo;
  }
}

void MoveToPrompt(platform::Console& console) {
  console.MoveCursor(kPromptPosition.row, kPromptPosition.column);
}

enum class Decision { kAccept, kGoOn, kStop };

Decision ConfirmMatch(platform::Platform& platform,
                      const family::FamilyModel& model, std::int32_t rin,
                      screen::ColourPair normal, screen::ColourPair message) {
  platform::Console& console = platform.console;
  DrawSearchForm(console);
  ShowIndividualSummary(platform, model, normal.foreground, normal.background,
                        model.person(rin));
  MoveToPrompt(console);
  screen::SetColours(console, message);
  console.Write("RIN = " + std::to_string(rin) + " " +
                std::string(kIsThisTheMatch));
  screen::SetColours(console, normal);
  if (WaitYesNo(platform.keyboard) == Answer::kYes) return Decision::kAccept;

  MoveToPrompt(console);
  console.Write(std::string(kPromptBlanks, ' '));
  MoveToPrompt(console);
  screen::SetColours(console, message);
  console.Write(kContinue);
  screen::SetColours(console, normal);
  if (WaitYesNo(platform.keyboard) == Answer::kNo) return Decision::kStop;
  console.Write(" Y");
  return Decision::kGoOn;
}

// When the database cannot be read the scan says why (the failure names the
// file) and gives up, rather than let the caller report a search that never
// ran as "no match".
void ReportUnreadable(platform::Platform& platform,
                      const platform::Status& failure,
                      screen::ColourPair normal, screen::ColourPair message) {
  platform::Console& console = platform.console;
  MoveToPrompt(console);
  screen::SetColours(console, message);
  console.Write(failure.message().substr(0, kFailureWidth) +
                std::string(kHitEnter));
  screen::SetColours(console, normal);
  screen::WaitKey(platform.keyboard);
  MoveToPrompt(console);
  console.Write(std::string(kFailureWidth + kHitEnter.size(), ' '));
}

}  // namespace

void ScanIndividuals(platform::Platform& platform, const SearchSource& source,
                     const SearchCriteria& criteria, std::int32_t& result,
                     screen::ColourPair normal, screen::ColourPair message) {
  screen::SetColours(platform.console, normal);
  MoveToPrompt(platform.console);
  platform.console.Write(kSearching);

  // A PAF database is read whole for the scan, so the scan sees the files as
  // they are now; a GEDCOM file's model is the one read on opening.
  auto loaded = source.read();
  if (!loaded.ok()) {
    ReportUnreadable(platform, loaded.status(), normal, message);
    result = -1;
    return;
  }
  const family::FamilyModel* model = loaded->get();
  std::int32_t count = model->individualCount();
  if (!source.gedcom()) {
    // RINs beyond 32767 cannot be linked to; a header that claims more is
    // damaged, and scanning its phantom records would only keep the user
    // waiting.
    count = std::min(count, paf::kMaxEntityNumber);
  }
  for (std::int32_t rin = 1; rin <= count; ++rin) {
    if (!Matches(criteria, model->person(rin), *model)) continue;
    switch (ConfirmMatch(platform, *model, rin, normal, message)) {
      case Decision::kAccept:
        result = rin;
        return;
      case Decision::kStop:
        result = -1;
        return;
      case Decision::kGoOn:
        break;
    }
  }
}

}  // namespace search
