#include "session/identify_menu.h"

#include <algorithm>
#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_cells.h"
#include "report/driver/batch_report.h"
#include "report/text/screen_sink.h"
#include "report/walk/report_lines.h"
#include "report/walk/rin_tokens.h"
#include "screen/colours.h"
#include "screen/key_reading.h"
#include "screen/line_entry.h"
#include "search/individual_summary.h"
#include "search/search_form.h"
#include "session/rin_list.h"
#include "session/screen_text.h"
#include "session/source_model.h"
#include "session/title_menu.h"

namespace session {
namespace {

using screen::colours::kMessage;
using screen::colours::kNormal;

constexpr std::array<std::string_view, 5> kIdentifyItems = {
    "1.  Know RIN", "2.  Do not know RIN", "3.  File input",
    "4.  Change output", "0.  Return to System"};

constexpr TitleMenu kMenu{kIdentifyItems, "Identify Starting Individual",
                          /*topRow=*/10, /*centreColumn=*/34};
constexpr int kEntryRow = 18;
constexpr int kEntryColumn = 15;
constexpr int kMessageRow = 23;
constexpr int kHintRow = 24;
constexpr screen::ColourPair kAfterRangeMessage{7, 0};

bool IsYes(platform::KeyCode key) { return key == 'Y' || key == 'y'; }
bool IsNo(platform::KeyCode key) { return key == 'N' || key == 'n'; }

// What the reports of one menu answer had to say, and what they showed, for
// the closing "Hit <Enter>".
struct Round {
  std::vector<std::string> notes;
  std::vector<std::int32_t> deleted;  // RINs whose record is deleted
  bool stopped = false;               // a key stopped the last report
  std::deque<std::string> rows;       // every report's screen rows
  // The rows' encoding: a GEDCOM source's reports show UTF-8.
  platform::TextEncoding encoding = platform::TextEncoding::kCp437;
};

void Report(platform::Platform& platform, SessionData& data,
            const ReportCall& runReport, std::int32_t rin, Round* round) {
  // The stop line of the last report stands beside "Hit <Enter>" under its
  // screen; when another report follows, the line stays with the one it
  // stopped, among its rows, and the next screen is not marked as cut.
  if (round->stopped) {
    round->rows.emplace_back(report::kStoppedLine);
    round->stopped = false;
  }
  report::ReportResult result = runReport(platform, rin, data);
  round->encoding = data.source != nullptr && data.source->gedcom()
                        ? platform::TextEncoding::kUtf8
                        : platform::TextEncoding::kCp437;
  switch (result.outcome) {
    case report::ReportOutcome::kDeletedIndividual:
      // Named with its RIN in the summary rather than as a bare message.
      round->deleted.push_back(rin);
      result.message.clear();
      break;
    case report::ReportOutcome::kStopped:
      round->stopped = true;
      break;
    default:
      break;
  }
  if (!result.message.empty() &&
      std::find(round->notes.begin(), round->notes.end(), result.message) ==
          round->notes.end()) {
    round->notes.push_back(result.message);
  }
  for (std::string& row : result.screenRows)
    round->rows.push_back(std::move(row));
  while (round->rows.size() > report::kScrollbackRows) round->rows.pop_front();
}

// The RINs that fit on one row; "..." says more follow.
std::string DeletedMessage(const std::vector<std::int32_t>& rins) {
  constexpr std::size_t kWidth = platform::kScreenColumns - 1;
  constexpr std::string_view kMore = ", ...";
  std::string message = "Not reported, the record is deleted:";
  for (std::size_t i = 0; i < rins.size(); ++i) {
    const std::string next = (i == 0 ? " " : ", ") + std::to_string(rins[i]);
    const bool last = i + 1 == rins.size();
    if (message.size() + next.size() + (last ? 0 : kMore.size()) > kWidth) {
      message += kMore;
      break;
    }
    message += next;
  }
  return message;
}

// Pages through the rows of the reports, rows 1 .. `viewRows` of the screen
// showing rows `top` onwards, until a key other than the scrolling keys.
void ScrollBack(platform::Platform& platform,
                const std::deque<std::string>& rows,
                platform::TextEncoding encoding, int viewRows,
                screen::ColourPair colours) {
  platform::Console& console = platform.console;
  const long most = static_cast<long>(rows.size()) - viewRows;
  long top = std::max(most, 0L);
  for (;;) {
    long next = top;
    switch (screen::WaitKey(platform.keyboard)) {
      case platform::keys::kUp:
        next = top - 1;
        break;
      case platform::keys::kDown:
        next = top + 1;
        break;
      case platform::keys::kPageUp:  // a page keeps one row in common
        next = top - (viewRows - 1);
        break;
      case platform::keys::kPageDown:
        next = top + (viewRows - 1);
        break;
      default:
        return;
    }
    next = std::clamp(next, 0L, std::max(most, 0L));
    if (next == top) continue;
    top = next;
    screen::SetColours(console, colours);
    for (int row = 1; row <= viewRows; ++row) {
      const std::size_t index = static_cast<std::size_t>(top + row - 1);
      std::string text = index < rows.size() ? rows[index] : std::string();
      text.append(static_cast<std::size_t>(
                      std::max(0, platform::kScreenColumns -
                                      platform::DisplayWidth(text, encoding))),
                  ' ');
      console.MoveCursor(row, 1);
      console.WriteText(text, encoding);
    }
  }
}

// "Hit <Enter>" on row 24 over the last report's screen, with the notes on
// the rows just above it. The report is first moved up, so the notes cover
// none of its lines; the arrow and page keys then scroll back through it and
// any other key clears the screen for the menu.
State AfterReports(platform::Platform& platform, const Round& round) {
  platform::Console& console = platform.console;
  const screen::ColourPair reportColours{console.Foreground(),
                                         console.Background()};
  constexpr std::size_t kMostNotes = 3;
  std::vector<std::string> lines(
      round.notes.end() -
          static_cast<long>(std::min(round.notes.size(), kMostNotes)),
      round.notes.end());  // the latest ones
  if (!round.deleted.empty()) lines.push_back(DeletedMessage(round.deleted));
  if (round.stopped) lines.emplace_back(report::kStoppedLine);
  const int firstNoteRow = kHintRow - static_cast<int>(lines.size());

  // The report's last line stands just above the cursor it left. A screen
  // that shows no report (a deleted record's form) stays where it is.
  const platform::Position end = console.CursorPosition();
  const int lastLine = end.column == 1 ? end.row - 1 : end.row;
  if (!round.rows.empty() && lastLine >= firstNoteRow) {
    console.SetScrollRegion(1, kHintRow);
    console.MoveCursor(kHintRow, 1);
    for (int i = lastLine - firstNoteRow + 1; i > 0; --i) console.WriteLine("");
    console.SetScrollRegion(1, platform::kScreenRows);
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int row = firstNoteRow + static_cast<int>(i);
    ShowOnRow(console, row, 1, lines[i].substr(0, platform::kScreenColumns - 1),
              kMessage);
  }
  WriteAt(console, kHintRow, 35, "Hit <Enter>", kMessage);
  ScrollBack(platform, round.rows, round.encoding, firstNoteRow - 1,
             reportColours);
  screen::SetColours(console, kNormal);
  console.SetScrollRegion(1, platform::kScreenRows);
  console.Clear();
  return State::kIdentify;
}

// A GEDCOM file's model, read on opening, whose persons are named by their
// cross-references too; null for a PAF database.
std::shared_ptr<const family::FamilyModel> GedcomModelOf(
    platform::Platform& platform, const SessionData& data) {
  if (!data.source->gedcom()) return nullptr;
  auto model = data.source->ReadModel(platform.files);
  return model.ok() ? *model : nullptr;
}

// What the search reads: the source's model and, for a PAF database, its
// NAME2.DAT look-up.
search::SearchSource SourceOf(platform::Platform& platform,
                              const SessionData& data) {
  return SearchSourceOf(*data.source, platform.files, data.gedcomFile);
}

// The RIN typed at "Which RIN" for a GEDCOM source: "? " and a line that is
// a RIN or, when it is not a number, a cross-reference ("@I12@" or "I12").
// A line that is not one token, or a cross-reference no record has, is
// asked again in place after "Redo from start". An empty line is 0.
std::optional<std::int32_t> ReadRinOrReference(
    platform::Platform& platform, const family::FamilyModel& model) {
  platform::Console& console = platform.console;
  const platform::Position prompt = console.CursorPosition();
  for (;;) {
    console.MoveCursor(prompt.row, prompt.column);
    console.Write("? ");
    std::optional<std::string> line =
        screen::ReadLine(console, platform.keyboard);
    if (!line) return std::nullopt;
    const std::vector<report::RinToken> tokens = report::TokenizeRins(*line);
    if (tokens.empty()) return 0;
    if (tokens.size() == 1) {
      const std::int32_t rin = report::RinOfToken(model, tokens[0]);
      if (tokens[0].isNumber || rin != 0) return rin;
    }
    const int below = std::min(prompt.row + 1, platform::kScreenRows);
    console.MoveCursor(below, 1);
    console.Write("Redo from start");
  }
}

State KnowRin(platform::Platform& platform, SessionData& data,
              const ReportCall& runReport) {
  platform::Console& console = platform.console;
  WriteAt(console, 17, 33, "Which RIN", kNormal);
  const std::shared_ptr<const family::FamilyModel> gedcom =
      GedcomModelOf(platform, data);
  std::optional<std::int32_t> rin =
      gedcom != nullptr ? ReadRinOrReference(platform, *gedcom)
                        : screen::ReadNumber(console, platform.keyboard);
  if (!rin) return State::kIdentify;  // Esc: the menu again
  data.rin = *rin;
  const std::int32_t count = data.settings.individualCount;
  if (data.rin < 1 || data.rin > count) {
    ShowOnRow(
        console, kEntryRow, kEntryColumn,
        "RINs must be between 1 and" + NumberText(count) + ".  Hit <Enter>",
        kMessage);
    screen::SetColours(console, kAfterRangeMessage);
    screen::WaitKey(platform.keyboard);
    return State::kIdentify;
  }

  search::DrawSearchForm(console);
  // A PAF database is read afresh, so the summary shows the files as they
  // are now; the report of the answer reads the same model.
  platform::Result<std::shared_ptr<const family::FamilyModel>> loaded =
      data.source->ReadModel(platform.files);
  if (!loaded.ok()) {
    ShowOnRow(
        console, kMessageRow, 1,
        ShortenKeepingEnd(loaded.status().message(), 60) + "  Hit <Enter>",
        kMessage);
    screen::SetColours(console, kNormal);
    screen::WaitKey(platform.keyboard);
    return State::kIdentify;
  }
  const family::FamilyModel& model = **loaded;
  search::ShowIndividualSummary(platform, model, kNormal.foreground,
                                kNormal.background, model.person(data.rin));
  ShowOnRow(console, kMessageRow, 1,
            "RIN =" + NumberText(data.rin) + " Is this the individual? (Y/N)",
            kMessage);
  screen::SetColours(console, kNormal);
  for (;;) {
    const platform::KeyCode key = screen::WaitKey(platform.keyboard);
    if (IsNo(key)) return State::kIdentify;
    if (IsYes(key)) break;
  }
  Round round;
  data.summaryModel = std::move(*loaded);
  Report(platform, data, runReport, data.rin, &round);
  data.summaryModel.reset();
  return AfterReports(platform, round);
}

State DoNotKnowRin(platform::Platform& platform, SessionData& data,
                   const ReportCall& runReport) {
  data.rin = 0;
  search::SearchIndividual(platform, SourceOf(platform, data), data.rin,
                           kNormal.foreground, kNormal.background,
                           kMessage.foreground, kMessage.background);
  if (data.rin < 0) return State::kIdentify;
  if (data.rin == 0) {
    // The search's last question stands on this row; it goes first.
    ShowOnRow(platform.console, kMessageRow, 1, "No match found.  Hit <Enter>",
              kMessage);
    screen::WaitKey(platform.keyboard);
    BlankRow(platform.console, kMessageRow, 29, kNormal);
    return State::kIdentify;
  }
  Round round;
  Report(platform, data, runReport, data.rin, &round);
  return AfterReports(platform, round);
}

// A name with a directory part is used as given; a bare name is looked for
// in the database directory, where the list normally lives (for a GEDCOM
// source, the file's own directory).
bool HasDirectoryPart(std::string_view name) {
  return name.find_first_of("\\/:") != std::string_view::npos;
}

State FileInput(platform::Platform& platform, SessionData& data,
                const ReportCall& runReport) {
  platform::Console& console = platform.console;
  WriteAt(console, kEntryRow, kEntryColumn,
          "Location and name of input file: ", kNormal);
  std::optional<std::string> typed =
      screen::ReadLine(console, platform.keyboard);
  BlankRow(console, kEntryRow, platform::kScreenColumns, kNormal);
  if (!typed) return State::kIdentify;  // Esc: the menu again
  const std::string entry = typed->empty() ? kDefaultRinListName : *typed;
  const std::string path =
      HasDirectoryPart(entry) ? entry : data.directory + entry;
  platform::Result<std::string> text = platform::Status::NotFound(path);
  if (platform.files.FileExists(path))
    text = platform.files.ReadWholeFile(path);
  if (!text.ok()) {
    constexpr std::string_view kMissing =
        " doesn't exists.  Hit any key to continue.";
    ShowOnRow(
        console, kEntryRow, kEntryColumn,
        ShortenKeepingEnd(entry, RoomFrom(kEntryColumn) - kMissing.size()) +
            std::string(kMissing),
        kNormal);
    screen::WaitKey(platform.keyboard);
    BlankRow(console, kEntryRow, platform::kScreenColumns, kNormal);
    return State::kIdentify;
  }

  const RinList list = ParseRinList(*text, data.settings.individualCount,
                                    GedcomModelOf(platform, data).get());
  Round round;
  // Between two reports there is no pause: each follows the other at once.
  for (std::int32_t rin : list.rins) {
    data.rin = rin;
    Report(platform, data, runReport, rin, &round);
  }
  if (!list.skipped.empty()) {
    round.notes.push_back(SkippedEntriesMessage(list.skipped,
                                                data.settings.individualCount,
                                                platform::kScreenColumns - 1));
  }
  return AfterReports(platform, round);
}

}  // namespace

State RunIdentifyMenu(platform::Platform& platform, SessionData& data,
                      const ReportCall& runReport) {
  data.settings.pageLine = 0;
  DrawSessionTitle(platform, data);
  switch (ChooseFromTitleMenu(platform, data, kMenu)) {
    case 1:
      return KnowRin(platform, data, runReport);
    case 2:
      return DoNotKnowRin(platform, data, runReport);
    case 3:
      return FileInput(platform, data, runReport);
    case 4:
    case -1:  // Esc goes back one menu
      return State::kOutput;
    default:
      return State::kExit;
  }
}

}  // namespace session
