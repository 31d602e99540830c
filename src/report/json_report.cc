/*
 * Writes the JSON document piece by piece into the text of a DocumentOutput. The constructor opens
 * the object and its list of reports, WriteReport adds one report per call, and End closes both,
 * so the calls must come in that order, with End once at the last. Listed persons are read one at
 * a time into a member that is used again, and Pass() is called on the output after each of them
 * and after each index entry.
 */
#include "report/json_report.h"

#include <cstdio>

#include "report/json_text.h"

namespace report {
namespace {

// Year first with zeros filled in, so 7 March 2024 gives "2024-03-07".
std::string DateText(const platform::CalendarDate& date) {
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

// Any value other than M or F, whatever it is, comes out as U.
std::string_view SexText(char sex) {
  return sex == 'M' ? "M" : sex == 'F' ? "F" : "U";
}

// The xref and title members are left out when the person has none, while a year not known stays
// in as null. A title that is present but empty is still written, as an empty string.
void AppendPerson(const DocumentPerson& person, std::string* out) {
  *out += "{\"rin\": ";
  AppendNumber(person.rin, out);
  if (!person.xref.empty()) {
    *out += ", \"xref\": ";
    AppendJsonString(person.xref, out);
  }
  *out += ", \"name\": ";
  AppendJsonString(person.name, out);
  *out += ", \"surname\": ";
  AppendJsonString(person.surname, out);
  *out += ", \"given\": [";
  // Empty parts are skipped, so the comma depends on what has been written and not on position: a
  // filled first and third part give two items with one comma.
  bool first = true;
  for (const std::string* part :
       {&person.given1, &person.given2, &person.given3}) {
    if (part->empty()) continue;
    if (!first) *out += ", ";
    AppendJsonString(*part, out);
    first = false;
  }
  *out += "]";
  if (person.title) {
    *out += ", \"title\": ";
    AppendJsonString(*person.title, out);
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
    : out_(out) {
  std::string& text = out_.text();
  text += "{\"format\": \"orvant-relatives\", \"version\": 1";
  text += ",\n \"source\": {\"name\": ";
  AppendJsonString(source.name, &text);
  text += ", \"kind\": ";
  AppendJsonString(source.kind, &text);
  // The date holds only digits and hyphens, so it needs no escaping.
  text += "},\n \"date\": \"" + DateText(source.date) + "\"";
  text += ",\n \"reports\": [\n";
}

void JsonWriter::AppendSection(const DocumentReport& report,
                               const DocumentSection& section) {
  // This reference is used across the Pass() calls below, so it relies on text() naming the same
  // string throughout.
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
  // The section is a range in the report's list: first 40 and count 3 read places 40, 41 and 42.
  for (std::size_t i = 0; i < section.count; ++i) {
    ReadListed(report, section.first + i, &person_);
    out += "          ";
    AppendPerson(person_, &out);
    out += i + 1 < section.count ? ",\n" : "\n";
    out_.Pass();
  }
  out += "        ]}";
}

void JsonWriter::WriteReport(const DocumentReport& report) {
  std::string& out = out_.text();
  // The comma goes before each report but the first, since a report can't know whether another
  // follows.
  if (reports_++ > 0) out += ",\n";
  out += "    {\"start\": ";
  AppendPerson(report.start, &out);
  out += ",\n     \"complete\": ";
  out += report.complete ? "true" : "false";
  out += ",\n     \"sections\": [\n";
  for (std::size_t i = 0; i < report.sections.size(); ++i) {
    AppendSection(report, report.sections[i]);
    out += i + 1 < report.sections.size() ? ",\n" : "\n";
  }
  out += "     ],\n     \"index\": [\n";
  for (std::size_t i = 0; i < report.index.size(); ++i) {
    // AppendInUtf8 adds to its target, so the last entry's text must go first.
    text_.clear();
    AppendInUtf8(*report.model, report.index[i].text, &text_);
    out += "        {\"text\": ";
    AppendJsonString(text_, &out);
    out += ", \"rin\": ";
    AppendNumber(report.index[i].rin, &out);
    out += i + 1 < report.index.size() ? "},\n" : "}\n";
    out_.Pass();
  }
  out += "     ]}";
}

void JsonWriter::End() {
  std::string& out = out_.text();
  // The last report ends without a line end, which is added here. With no reports the
  // constructor's own line end is enough, and the list closes empty.
  if (reports_ > 0) out += "\n";
  out += " ]}\n";
  out_.Pass();
}

}  // namespace report
