#include "report/csv_report.h"

#include <vector>

namespace report {
namespace {

constexpr std::string_view kHeader =
    "start_rin,section,section_code,up,down,half,rin,xref,code,name,surname,"
    "given1,given2,given3,title,sex,birth_year,christening_year,death_year,"
    "burial_year,years";

// A cross-reference without its @ signs ("I12"), as --report takes it, so
// that the cell need not be guarded as one that begins with @.
std::string Bare(const std::string& xref) {
  if (xref.size() >= 2 && xref.front() == '@' && xref.back() == '@') {
    return xref.substr(1, xref.size() - 2);
  }
  return xref;
}

std::string Year(int year) { return year != 0 ? std::to_string(year) : ""; }

void AppendRow(const std::vector<std::string>& cells, std::string* out) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) *out += ',';
    *out += CsvCell(cells[i]);
  }
  *out += "\r\n";
}

}  // namespace

std::string CsvCell(std::string_view text) {
  std::string cell;
  if (!text.empty() &&
      (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@')) {
    cell += '\'';
  }
  cell += text;
  if (cell.find_first_of(",\"\r\n") == std::string::npos) return cell;
  std::string quoted = "\"";
  for (char c : cell) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string CsvReport(const ReportDocument& document) {
  std::string out(kHeader);
  out += "\r\n";
  for (const DocumentReport& report : document.reports) {
    const std::string start = std::to_string(report.start.rin);
    for (const DocumentSection& section : report.sections) {
      for (const DocumentPerson& person : section.persons) {
        AppendRow(
            {start,
             section.title,
             section.code,
             std::to_string(section.place.up),
             std::to_string(section.place.down),
             section.place.half ? "yes" : "no",
             std::to_string(person.rin),
             Bare(person.xref),
             person.code,
             person.name,
             person.surname,
             person.given1,
             person.given2,
             person.given3,
             person.title.value_or(""),
             std::string(
                 1, person.sex == 'M' || person.sex == 'F' ? person.sex : 'U'),
             Year(person.birthYear),
             Year(person.christeningYear),
             Year(person.deathYear),
             Year(person.burialYear),
             person.years},
            &out);
      }
    }
  }
  return out;
}

}  // namespace report
