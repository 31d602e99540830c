#include "report/walk/report_lines.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "paf/date.h"
#include "platform/ascii_case.h"
#include "platform/text_cells.h"
#include "platform/unicode_case.h"

namespace report {
namespace {

// The line pieces are written through a pointer into room made once for the
// whole piece (its longest possible length), then the line is cut back to
// what was written: one size check per piece instead of one per word.

char* Put(char* out, std::string_view text) {
  if (!text.empty()) std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

char* PutUpperCase(char* out, std::string_view text) {
  return std::transform(text.begin(), text.end(), out, platform::UpperAscii);
}

char* PutNumber(char* out, std::int32_t number) {
  return std::to_chars(out, out + 11, number).ptr;
}

// The blanks at the end of start .. end taken off.
char* TrimBlanks(char* start, char* end) {
  while (end > start && end[-1] == ' ') --end;
  return end;
}

// The most bytes either form of the name can take.
std::size_t MostNameBytes(const NameViews& names) {
  return std::max<std::size_t>(names.given1.size(), 16) + names.given2.size() +
         names.given3.size() + names.surname.size() +
         (names.title.has_value() ? names.title->size() : 0) + 6;
}

// Makes room for `most` bytes at the end of *line; gives where they start.
char* Room(std::string* line, std::size_t most) {
  std::size_t at = line->size();
  line->resize(at + most);
  return line->data() + at;
}

void CutAt(std::string* line, const char* end) {
  line->resize(static_cast<std::size_t>(end - line->data()));
}

// The display form from `out` on; the surname through `putSurname`.
char* PutDisplayName(char* out, const NameViews& names,
                     char* (*putSurname)(char*, std::string_view)) {
  if (!names.given1.empty()) {
    out = Put(out, names.given1);
  } else {
    out = Put(out, "________________");
  }
  *out++ = ' ';
  for (std::string_view given : {names.given2, names.given3}) {
    if (!given.empty()) {
      out = Put(out, given);
      *out++ = ' ';
    }
  }
  out = putSurname(out, names.surname);
  if (names.title.has_value()) {
    *out++ = ' ';
    out = Put(out, *names.title);
  }
  return out;
}

}  // namespace

std::string DisplayName(const paf::NameTexts& names, TextEncoding encoding) {
  std::string text;
  AppendDisplayName(ViewsOf(names), &text, encoding);
  return text;
}

void AppendDisplayName(const NameViews& names, std::string* line,
                       TextEncoding encoding) {
  if (encoding == TextEncoding::kUtf8) {
    // An upper-case letter may take more bytes than its small one, so the
    // surname is raised first and then written as it is.
    std::string upper = platform::UpperCaseUtf8(names.surname);
    NameViews raised = names;
    raised.surname = upper;
    char* const start = Room(line, MostNameBytes(raised));
    CutAt(line, TrimBlanks(start, PutDisplayName(start, raised, Put)));
    return;
  }
  char* const start = Room(line, MostNameBytes(names));
  CutAt(line, TrimBlanks(start, PutDisplayName(start, names, PutUpperCase)));
}
std::string YearsText(const paf::IndividualRecord& record) {
  std::string text;
  AppendYears(record.birthDate.year(), record.christeningDate.year(),
              record.deathDate.year(), record.burialDate.year(), &text);
  return text;
}

void AppendYears(int birth, int christening, int death, int burial,
                 std::string* line) {
  if (birth == 0 && christening == 0 && death == 0 && burial == 0) return;
  char* out = Room(line, 2 + 11 + 1 + 11 + 1);
  *out++ = ' ';
  *out++ = '(';
  if (birth != 0 || christening != 0) {
    out = PutNumber(out, birth != 0 ? birth : christening);
    *out++ = '-';
  }
  if (death != 0 || burial != 0) {
    out = PutNumber(out, death != 0 ? death : burial);
  }
  *out++ = ')';
  CutAt(line, out);
}

void AppendYears(const family::Person& person, std::string* line) {
  using family::PersonEvent;
  AppendYears(person.Year(PersonEvent::kBirth),
              person.Year(PersonEvent::kChristening),
              person.Year(PersonEvent::kDeath),
              person.Year(PersonEvent::kBurial), line);
}

int RinFieldWidth(std::int32_t largestRin) {
  int digits = 1;
  for (std::int32_t rest = largestRin; rest >= 10; rest /= 10) ++digits;
  return std::max(digits, 6);
}

std::string RelativeLineText(std::int32_t rin, std::string_view text,
                             int width) {
  std::string line;
  AppendRinField(rin, &line, width);
  line += text;
  return line;
}

void AppendRinField(std::int32_t rin, std::string* line, int width) {
  char digits[16];
  char* end = std::to_chars(digits, digits + sizeof digits, rin).ptr;
  auto length = static_cast<std::size_t>(end - digits);
  const auto places = static_cast<std::size_t>(std::max(width, 0));
  char* out = Room(line, std::max(length, places) + 3);
  if (length < places) {
    std::memset(out, ' ', places - length);
    out += places - length;
  }
  out = Put(out, std::string_view(digits, length));
  out = Put(out, ".  ");
  CutAt(line, out);
}

std::string CentreTitle(std::string_view title, TextEncoding encoding) {
  // Centred by the columns the letters take, so a UTF-8 name's accented or
  // wide letters do not pull it off centre; code page 437 takes one a byte.
  const auto width =
      static_cast<std::size_t>(platform::DisplayWidth(title, encoding));
  if (width <= 1 || width >= 80) return std::string(title);
  return std::string((80 - width) / 2, ' ') + std::string(title);
}

std::string ReportHeading(std::string_view displayName,
                          platform::CalendarDate today, TextEncoding encoding) {
  char date[32];
  std::snprintf(date, sizeof date, "%02d-%02d-%04d", today.month, today.day,
                today.year);
  std::string heading =
      "Relatives of " + std::string(displayName) + "  " + date;
  return CentreTitle(heading, encoding);
}

std::string IndexTitleLine() { return std::string(34, ' ') + "Index of Names"; }

std::string WithLineEnd(std::string_view text) {
  std::string line(text);
  line += kLineEnd;
  return line;
}

}  // namespace report
