/*
 * Builds the text of report lines: names in display and index order, year ranges, numbered
 * relatives, centred titles and headings. The Append functions write onto the end of the caller's
 * string, so several parts can be stacked in one line, and the functions that return a string
 * mostly wrap them. Nothing is kept between calls.
 */
#include "report/report_lines.h"

#include <charconv>
#include <cstdio>

#include "paf/date.h"

namespace report {
namespace {

// Changes just the part it added. Bytes outside a-z, such as accented letters, stay as they are.
void AppendUpperCase(std::string_view text, std::string* line) {
  std::size_t at = line->size();
  line->append(text);
  for (char *c = line->data() + at, *end = line->data() + line->size();
       c != end; ++c) {
    if (*c >= 'a' && *c <= 'z') *c = static_cast<char>(*c - 'a' + 'A');
  }
}

// Takes the blanks off the end of what was added to *line after `start`.
void TrimAddedBlanks(std::size_t start, std::string* line) {
  // Stopping at `start` protects blanks the caller had already written, such as the two that end a
  // RIN field.
  std::size_t end = line->size();
  while (end > start && (*line)[end - 1] == ' ') --end;
  line->resize(end);
}

// The longest value, -2147483648, takes 11 characters, so 16 leave room and the conversion needs
// no error check.
void AppendNumber(std::int32_t number, std::string* line) {
  char digits[16];
  char* end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  line->append(digits, end);
}

}  // namespace

// The result holds views, not copies, so the text behind `names` must outlive it.
NameViews ViewsOf(const paf::NameTexts& names) {
  NameViews views{names.surname, names.given1, names.given2, names.given3,
                  std::nullopt};
  if (names.title.has_value()) views.title = *names.title;
  return views;
}

std::string DisplayName(const paf::NameTexts& names) {
  std::string text;
  AppendDisplayName(ViewsOf(names), &text);
  return text;
}

void AppendDisplayName(const NameViews& names, std::string* line) {
  const std::size_t start = line->size();
  if (!names.given1.empty()) {
    line->append(names.given1);
  } else {
    // A missing first given name shows as a rule of 16 underscores: surname "Smith" alone gives
    // "________________ SMITH".
    line->append(16, '_');
  }
  line->push_back(' ');
  for (std::string_view given : {names.given2, names.given3}) {
    if (!given.empty()) {
      line->append(given);
      line->push_back(' ');
    }
  }
  AppendUpperCase(names.surname, line);
  if (names.title.has_value()) {
    line->push_back(' ');
    line->append(*names.title);
  }
  TrimAddedBlanks(start, line);
}

// Gives "SMITH, John Henry"; with no first given name the comma stays, as in "SMITH,".
void AppendIndexName(const NameViews& names, std::string* line) {
  const std::size_t start = line->size();
  AppendUpperCase(names.surname, line);
  if (!names.given1.empty()) {
    line->append(", ");
    line->append(names.given1);
  } else {
    line->push_back(',');
  }
  for (std::string_view given : {names.given2, names.given3}) {
    if (!given.empty()) {
      line->push_back(' ');
      line->append(given);
    }
  }
  if (names.title.has_value()) {
    line->push_back(' ');
    line->append(*names.title);
  }
  TrimAddedBlanks(start, line);
}

std::string YearsText(const paf::IndividualRecord& record) {
  std::string text;
  AppendYears(record.birthDate.year(), record.christeningDate.year(),
              record.deathDate.year(), record.burialDate.year(), &text);
  return text;
}

// A year of 0 means none. Christening stands in for birth and burial for death: birth 1850 and
// burial 1920 give " (1850-1920)", birth alone " (1850-)", death alone " (1920)" without a hyphen.
void AppendYears(int birth, int christening, int death, int burial,
                 std::string* line) {
  if (birth == 0 && christening == 0 && death == 0 && burial == 0) return;
  line->append(" (");
  if (birth != 0 || christening != 0) {
    AppendNumber(birth != 0 ? birth : christening, line);
    line->push_back('-');
  }
  if (death != 0 || burial != 0) {
    AppendNumber(death != 0 ? death : burial, line);
  }
  line->push_back(')');
}

std::string RelativeLineText(std::int32_t rin, std::string_view text) {
  std::string line;
  AppendRinField(rin, &line);
  line += text;
  return line;
}

void AppendRinField(std::int32_t rin, std::string* line) {
  char digits[16];
  char* end = std::to_chars(digits, digits + sizeof digits, rin).ptr;
  auto length = static_cast<std::size_t>(end - digits);
  // The test also keeps the unsigned subtraction from wrapping. RIN 42 gets four blanks; a number
  // over six digits widens the field.
  if (length < 6) line->append(6 - length, ' ');
  line->append(digits, end);
  line->append(".  ");
}

// Centres in 80 columns: 21 characters get 29 blanks.
std::string CentreTitle(std::string_view title) {
  if (title.size() <= 1 || title.size() >= 80) return std::string(title);
  return std::string((80 - title.size()) / 2, ' ') + std::string(title);
}

std::string ReportHeading(std::string_view displayName,
                          platform::CalendarDate today) {
  char date[32];
  std::snprintf(date, sizeof date, "%02d-%02d-%04d", today.month, today.day,
                today.year);
  std::string heading =
      "Relatives of " + std::string(displayName) + "  " + date;
  return CentreTitle(heading);
}

std::string IndexTitleLine() { return std::string(34, ' ') + "Index of Names"; }

}  // namespace report
