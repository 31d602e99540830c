/*
 * Writes a run's reports as one JSON object, built by appending text in document order, with no
 * tree held in memory. The constructor leaves the "reports" array open, each WriteReport adds one
 * element, and End closes the array and the object, so End must come last. Persons and index
 * entries are handed on through Pass as soon as each is written. Braces, commas and line ends are
 * split between the methods, so a change to one must keep the others in step.
 */
#include "report/documents/json_report.h"

#include <cstdio>

#include "report/text/json_text.h"
#include "report/walk/model_encoding.h"

namespace report {
namespace {

std::string DateText(const platform::CalendarDate& date) {
  // "1987-03-05" takes ten characters and the terminating null, and snprintf cuts anything longer
  // than the buffer.
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month,
                date.day);
  return text;
}

// A year, or null for one not known.
void AppendYear(int year, std::string* out) {
  if (year != 0) {
    AppendNumber(year, out);
  } else {
    *out += "null";
  }
}

// Any other character gives "U", so the value needs no escaping between the quotes AppendPerson
// writes.
std::string_view SexText(char sex) {
  return sex == 'M' ? "M" : sex == 'F' ? "F" : sex == 'X' ? "X" : "U";
}

// Under --private a person presumed living has the surname alone among the
// name parts; the display name says "Living".
void AppendPerson(const SourcePerson& person, platform::TextEncoding encoding,
                  bool privacy, std::string* out) {
  const bool hidden = privacy && ShownAsLiving(person);
  *out += "{\"rin\": ";
  AppendNumber(person.rin, out);
  // An empty cross-reference leaves the key out altogether, as a missing title does below, so
  // readers must expect either key to be absent.
  if (!person.xref.empty()) {
    *out += ", \"xref\": ";
    AppendJsonString(person.xref, out);
  }
  *out += ", \"name\": ";
  AppendJsonText(encoding, person.name, out);
  *out += ", \"surname\": ";
  AppendJsonText(encoding, person.names.surname, out);
  *out += ", \"given\": [";
  // Skipped parts make the position useless for placing commas: "Ann", "" and "Lee" give ["Ann",
  // "Lee"], and a hidden person gives [].
  bool first = true;
  for (std::string_view part :
       {person.names.given1, person.names.given2, person.names.given3}) {
    if (part.empty() || hidden) continue;
    if (!first) *out += ", ";
    AppendJsonText(encoding, part, out);
    first = false;
  }
  *out += "]";
  if (person.names.title) {
    *out += ", \"title\": ";
    AppendJsonText(encoding, *person.names.title, out);
  }
  *out += ", \"sex\": \"";
  *out += SexText(person.sex);
  *out += "\", \"years\": {\"birth\": ";
  AppendYear(person.birthYear, out);
  *out += ", \"christening\": ";
  AppendYear(person.christeningYear, out);
  *out += ", \"death\": ";
  AppendYear(person.deathYear, out);
  *out += ", \"burial\": ";
  AppendYear(person.burialYear, out);
  *out += ", \"text\": ";
  AppendJsonString(person.years, out);
  *out += "}, \"code\": ";
  AppendJsonString(person.code, out);
  *out += "}";
}

}  // namespace

JsonWriter::JsonWriter(const DocumentSource& source, DocumentOutput& out)
    : out_(out), privacy_(source.privacy) {
  std::string& text = out_.text();
  text += "{\"format\": \"orvant-relatives\", \"version\": 2";
  text += ",\n \"source\": {\"name\": ";
  AppendJsonString(source.name, &text);
  text += ", \"kind\": ";
  AppendJsonString(source.kind, &text);
  text += "},\n \"date\": \"" + DateText(source.date) + "\"";
  text += ",\n \"reports\": [\n";
}

void JsonWriter::AppendSection(const DocumentReport& report,
                               const DocumentSection& section) {
  std::string& out = out_.text();
  out += "        {\"title\": ";
  AppendJsonString(section.title, &out);
  out += ", \"code\": ";
  AppendJsonString(section.code, &out);
  out += ", \"kind\": \"";
  out += SectionKindName(section.place);
  out += "\", \"generation\": {\"up\": ";
  AppendNumber(section.place.up, &out);
  out += ", \"down\": ";
  AppendNumber(section.place.down, &out);
  out += "}, \"half\": ";
  out += section.place.half ? "true" : "false";
  out += ", \"count\": ";
  AppendNumber(static_cast<long long>(section.count), &out);
  out += ",\n         \"persons\": [\n";
  const platform::TextEncoding encoding = EncodingOf(*report.model);
  for (std::size_t i = 0; i < section.count; ++i) {
    // The section is a run of the report's listed people beginning at `first`, so i counts within
    // the section only.
    ReadListed(report, section.first + i, &person_);
    out += "          ";
    AppendPerson(person_, encoding, privacy_, &out);
    out += i + 1 < section.count ? ",\n" : "\n";
    // `out` is used again after this call, so the output's text must stay the same string object
    // throughout.
    out_.Pass();
  }
  out += "        ]}";
}

void JsonWriter::WriteReport(const DocumentReport& report) {
  std::string& out = out_.text();
  // Whether another report follows is unknown here, so the comma goes before each report but the
  // first.
  if (reports_++ > 0) out += ",\n";
  const platform::TextEncoding encoding = EncodingOf(*report.model);
  out += "    {\"start\": ";
  AppendPerson(report.start.source, encoding, privacy_, &out);
  out += ",\n     \"complete\": ";
  out += report.complete ? "true" : "false";
  out += ",\n     \"sections\": [\n";
  for (std::size_t i = 0; i < report.sections.size(); ++i) {
    AppendSection(report, report.sections[i]);
    out += i + 1 < report.sections.size() ? ",\n" : "\n";
  }
  out += "     ],\n     \"index\": [\n";
  for (std::size_t i = 0; i < report.index.size(); ++i) {
    out += "        {\"text\": ";
    AppendJsonText(encoding, report.index[i].text, &out);
    out += ", \"rin\": ";
    AppendNumber(report.index[i].rin, &out);
    out += i + 1 < report.index.size() ? "},\n" : "}\n";
    out_.Pass();
  }
  out += "     ]}";
}

void JsonWriter::End() {
  std::string& out = out_.text();
  // With no reports the constructor's line end already stands after the bracket, and the array
  // closes empty.
  if (reports_ > 0) out += "\n";
  out += " ]}\n";
  out_.Pass();
}

}  // namespace report
