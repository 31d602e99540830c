/*
 * Writes reports as CSV text: a header row when the writer is made, then one row for each person
 * listed in each section of a report. Cells are appended straight to the output's text buffer,
 * with numbers and texts alike going through AppendCsvCell for guarding and quoting. The writer
 * reuses one person and one number string for all rows, so their contents last only until the next
 * read or number.
 */
#include "report/csv_report.h"

#include <algorithm>

namespace report {
namespace {

// The 21 names stand in the order in which WriteReport appends its cells; a column added or moved
// in one must be changed in the other.
constexpr std::string_view kHeader =
    "start_rin,section,section_code,up,down,half,rin,xref,code,name,surname,"
    "given1,given2,given3,title,sex,birth_year,christening_year,death_year,"
    "burial_year,years";

// A cross-reference without its @ signs ("I12"), as --report takes it, so
// that the cell need not be guarded as one that begins with @.
std::string_view Bare(std::string_view xref) {
  // The size check keeps a lone "@" as it is, since its first and last characters are the same
  // one. "@I12@" gives "I12", a view into the caller's text.
  if (xref.size() >= 2 && xref.front() == '@' && xref.back() == '@') {
    return xref.substr(1, xref.size() - 2);
  }
  return xref;
}

// A number's cell (never quoted, but a negative one is guarded as any
// text that begins with -), or an empty cell for a year not known.
void AppendNumberCell(long long value, bool emptyForZero, std::string* scratch,
                      std::string* out) {
  // AppendNumber adds to what is there, so the last number must be cleared first. With
  // emptyForZero a 0 leaves the cell empty; without it, "0" is written.
  scratch->clear();
  if (value != 0 || !emptyForZero) AppendNumber(value, scratch);
  AppendCsvCell(*scratch, out);
}

}  // namespace

std::string CsvCell(std::string_view text) {
  std::string cell;
  AppendCsvCell(text, &cell);
  return cell;
}

void AppendCsvCell(std::string_view text, std::string* out) {
  // Only the first character decides the guard, while any character can call for quotes.
  const bool guarded = !text.empty() && (text[0] == '=' || text[0] == '+' ||
                                         text[0] == '-' || text[0] == '@');
  const bool quoted = std::any_of(text.begin(), text.end(), [](char c) {
    return c == ',' || c == '"' || c == '\r' || c == '\n';
  });
  if (!quoted) {
    if (guarded) *out += '\'';
    out->append(text);
    return;
  }
  *out += '"';
  // The guard goes inside the quotes, so that it is part of the cell's text: =A,B becomes "'=A,B".
  if (guarded) *out += '\'';
  for (char c : text) {
    if (c == '"') *out += '"';
    *out += c;
  }
  *out += '"';
}

CsvWriter::CsvWriter(DocumentOutput& out) : out_(out) {
  out_.text() += kHeader;
  out_.text() += "\r\n";
}

void CsvWriter::WriteReport(const DocumentReport& report) {
  std::string& out = out_.text();
  for (const DocumentSection& section : report.sections) {
    for (std::size_t i = section.first; i < section.first + section.count;
         ++i) {
      ReadListed(report, i, &person_);
      AppendNumberCell(report.start.rin, false, &number_, &out);
      // Each cell after the first brings its own comma in front, so no row ends in one.
      for (std::string_view cell :
           {std::string_view(section.title), std::string_view(section.code)}) {
        out += ',';
        AppendCsvCell(cell, &out);
      }
      for (int number : {section.place.up, section.place.down}) {
        out += ',';
        AppendNumberCell(number, false, &number_, &out);
      }
      // Holds the commas on both sides, which is why the RIN cell after it adds none.
      out += section.place.half ? ",yes," : ",no,";
      AppendNumberCell(person_.rin, false, &number_, &out);
      // Any value other than M or F is written as U.
      const std::string_view sex = person_.sex == 'M'   ? "M"
                                   : person_.sex == 'F' ? "F"
                                                        : "U";
      for (std::string_view cell :
           {Bare(person_.xref), std::string_view(person_.code),
            std::string_view(person_.name), std::string_view(person_.surname),
            std::string_view(person_.given1), std::string_view(person_.given2),
            std::string_view(person_.given3),
            person_.title ? std::string_view(*person_.title)
                          : std::string_view(),
            sex}) {
        out += ',';
        AppendCsvCell(cell, &out);
      }
      for (int year : {person_.birthYear, person_.christeningYear,
                       person_.deathYear, person_.burialYear}) {
        out += ',';
        AppendNumberCell(year, true, &number_, &out);
      }
      out += ',';
      AppendCsvCell(person_.years, &out);
      out += "\r\n";
      out_.Pass();
    }
  }
}

}  // namespace report
