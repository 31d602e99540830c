#include "report/documents/csv_report.h"

#include <algorithm>

namespace report {
namespace {

constexpr std::string_view kHeader =
    "start_rin,section,section_code,up,down,half,rin,xref,code,name,surname,"
    "given1,given2,given3,title,sex,birth_year,christening_year,death_year,"
    "burial_year,years";

// A number's cell: digits need no quotes, and a negative number is guarded
// as any text that begins with -. An unknown year (0) leaves it empty.
void AppendNumberCell(long long value, std::string* out) {
  if (value < 0) *out += '\'';
  AppendNumber(value, out);
}

void AppendYearCell(int year, std::string* out) {
  if (year != 0) AppendNumberCell(year, out);
}

}  // namespace

std::string CsvCell(std::string_view text) {
  std::string cell;
  AppendCsvCell(text, &cell);
  return cell;
}

void AppendCsvCell(std::string_view text, std::string* out) {
  // What a spreadsheet could take for the start of a formula: its four
  // signs, and a TAB or CR, which some pass over to find one.
  const bool guarded =
      !text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' ||
                        text[0] == '@' || text[0] == '\t' || text[0] == '\r');
  const bool quoted = std::any_of(text.begin(), text.end(), [](char c) {
    return c == ',' || c == '"' || c == '\r' || c == '\n';
  });
  if (!quoted) {
    if (guarded) *out += '\'';
    out->append(text);
    return;
  }
  *out += '"';
  if (guarded) *out += '\'';
  for (char c : text) {
    if (c == '"') *out += '"';
    *out += c;
  }
  *out += '"';
}

CsvWriter::CsvWriter(DocumentOutput& out, bool privacy)
    : out_(out), privacy_(privacy) {
  out_.text() += kHeader;
  out_.text() += "\r\n";
}

void CsvWriter::WriteReport(const DocumentReport& report) {
  std::string& out = out_.text();
  for (const DocumentSection& section : report.sections) {
    // The cells every row of the section begins with, up to the person's.
    rowStart_.clear();
    AppendNumberCell(report.start.rin, &rowStart_);
    for (std::string_view cell :
         {std::string_view(section.title), std::string_view(section.code)}) {
      rowStart_ += ',';
      AppendCsvCell(cell, &rowStart_);
    }
    for (int number : {section.place.up, section.place.down}) {
      rowStart_ += ',';
      AppendNumberCell(number, &rowStart_);
    }
    rowStart_ += section.place.half ? ",yes," : ",no,";
    for (std::size_t i = section.first; i < section.first + section.count;
         ++i) {
      ReadListed(report, i, &person_);
      out += rowStart_;
      AppendPersonCells(person_, &out);
      out_.Pass();
    }
  }
}

void CsvWriter::AppendPersonCells(const DocumentPerson& person,
                                  std::string* out) const {
  AppendNumberCell(person.rin, out);
  const std::string_view given1 = privacy_ && ShownAsLiving(person.source)
                                      ? std::string_view()
                                      : std::string_view(person.given1);
  const std::string_view sex = person.sex == 'M'   ? "M"
                               : person.sex == 'F' ? "F"
                                                   : "U";
  for (std::string_view cell :
       // Without its @ signs, so the cell need not be guarded as one
       // that begins with @.
       {BareCrossReference(person.xref), std::string_view(person.code),
        std::string_view(person.name), std::string_view(person.surname), given1,
        std::string_view(person.given2), std::string_view(person.given3),
        person.title ? std::string_view(*person.title) : std::string_view(),
        sex}) {
    *out += ',';
    AppendCsvCell(cell, out);
  }
  for (int year : {person.birthYear, person.christeningYear, person.deathYear,
                   person.burialYear}) {
    *out += ',';
    AppendYearCell(year, out);
  }
  *out += ',';
  AppendCsvCell(person.years, out);
  *out += "\r\n";
}

}  // namespace report
