#include "report/report_lines.h"

#include <cstdio>

#include "paf/date.h"

namespace report {

std::string DisplayName(const paf::NameTexts& names) {
  std::string text;
  text.reserve(names.given1.size() + names.given2.size() + names.given3.size() +
               names.surname.size() + 24);
  if (!names.given1.empty()) {
    text += names.given1;
  } else {
    text.assign(16, '_');
  }
  text += ' ';
  for (const std::string* given : {&names.given2, &names.given3}) {
    if (!given->empty()) {
      text += *given;
      text += ' ';
    }
  }
  for (char c : names.surname) {
    text += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  if (names.title.has_value()) {
    text += ' ';
    text += *names.title;
  }
  text.resize(paf::TrimTrailingBlanks(text).size());
  return text;
}

std::string YearsText(const paf::IndividualRecord& record) {
  const int birth = record.birthDate.year();
  const int christening = record.christeningDate.year();
  const int death = record.deathDate.year();
  const int burial = record.burialDate.year();
  if (birth == 0 && christening == 0 && death == 0 && burial == 0) return "";
  std::string text = " (";
  if (birth != 0 || christening != 0) {
    text += std::to_string(birth != 0 ? birth : christening);
    text += '-';
  }
  if (death != 0 || burial != 0) {
    text += std::to_string(death != 0 ? death : burial);
  }
  text += ')';
  return text;
}

std::string RelativeLineText(std::int32_t rin, std::string_view text) {
  std::string number = std::to_string(rin);
  std::string line;
  if (number.size() < 6) line.assign(6 - number.size(), ' ');
  line += number;
  line += ".  ";
  line += text;
  return line;
}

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
