#include "report/report_lines.h"

#include <cstdio>

#include "paf/date.h"

namespace report {

std::string DisplayName(const paf::NameTexts& names) {
  std::string text = paf::UpperCase(names.surname);
  if (!names.given3.empty()) text = names.given3 + " " + text;
  if (!names.given2.empty()) text = names.given2 + " " + text;
  if (!names.given1.empty()) {
    text = names.given1 + " " + text;
  } else {
    text = std::string(16, '_') + " " + text;
  }
  if (names.title.has_value()) text += " " + *names.title;
  return std::string(paf::TrimTrailingBlanks(text));
}

std::string YearsText(const paf::IndividualRecord& record) {
  std::string birth = paf::DateYearText(record.birthDate);
  std::string christening = paf::DateYearText(record.christeningDate);
  std::string death = paf::DateYearText(record.deathDate);
  std::string burial = paf::DateYearText(record.burialDate);
  if (birth.empty() && christening.empty() && death.empty() && burial.empty()) {
    return "";
  }
  std::string text = " (";
  if (!birth.empty() || !christening.empty()) {
    text += (birth.empty() ? christening : birth) + "-";
  }
  if (!death.empty() || !burial.empty()) text += death.empty() ? burial : death;
  return text + ")";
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
