#include "report/json_report.h"

#include <cstdio>

#include "report/json_text.h"

namespace report {
namespace {

std::string DateText(const platform::CalendarDate& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month,
                date.day);
  return text;
}

// A year, or null for one not known.
std::string Year(int year) { return year != 0 ? std::to_string(year) : "null"; }

std::string SexText(char sex) {
  return sex == 'M' ? "M" : sex == 'F' ? "F" : "U";
}

void AppendPerson(const DocumentPerson& person, std::string* out) {
  *out += "{\"rin\": " + std::to_string(person.rin);
  if (!person.xref.empty()) *out += ", \"xref\": " + JsonString(person.xref);
  *out += ", \"name\": " + JsonString(person.name);
  *out += ", \"surname\": " + JsonString(person.surname);
  *out += ", \"given\": [";
  const std::string* given[] = {&person.given1, &person.given2, &person.given3};
  bool first = true;
  for (const std::string* part : given) {
    if (part->empty()) continue;
    if (!first) *out += ", ";
    *out += JsonString(*part);
    first = false;
  }
  *out += "]";
  if (person.title) *out += ", \"title\": " + JsonString(*person.title);
  *out += ", \"sex\": \"" + SexText(person.sex) + "\"";
  *out += ", \"years\": {\"birth\": " + Year(person.birthYear);
  *out += ", \"christening\": " + Year(person.christeningYear);
  *out += ", \"death\": " + Year(person.deathYear);
  *out += ", \"burial\": " + Year(person.burialYear);
  *out += ", \"text\": " + JsonString(person.years) + "}";
  *out += ", \"code\": " + JsonString(person.code) + "}";
}

void AppendSection(const DocumentSection& section, std::string* out) {
  *out += "        {\"title\": " + JsonString(section.title);
  *out += ", \"code\": " + JsonString(section.code);
  *out += ", \"kind\": \"" + std::string(SectionKindName(section.place)) + "\"";
  *out += ", \"generation\": {\"up\": " + std::to_string(section.place.up) +
          ", \"down\": " + std::to_string(section.place.down) + "}";
  *out += std::string(", \"half\": ") + (section.place.half ? "true" : "false");
  *out += ", \"count\": " + std::to_string(section.persons.size());
  *out += ",\n         \"persons\": [\n";
  for (std::size_t i = 0; i < section.persons.size(); ++i) {
    *out += "          ";
    AppendPerson(section.persons[i], out);
    *out += i + 1 < section.persons.size() ? ",\n" : "\n";
  }
  *out += "        ]}";
}

void AppendReport(const DocumentReport& report, std::string* out) {
  *out += "    {\"start\": ";
  AppendPerson(report.start, out);
  *out += std::string(",\n     \"complete\": ") +
          (report.complete ? "true" : "false");
  *out += ",\n     \"sections\": [\n";
  for (std::size_t i = 0; i < report.sections.size(); ++i) {
    AppendSection(report.sections[i], out);
    *out += i + 1 < report.sections.size() ? ",\n" : "\n";
  }
  *out += "     ],\n     \"index\": [\n";
  for (std::size_t i = 0; i < report.index.size(); ++i) {
    *out += "        {\"text\": " + JsonString(report.index[i].text) +
            ", \"rin\": " + std::to_string(report.index[i].rin) + "}";
    *out += i + 1 < report.index.size() ? ",\n" : "\n";
  }
  *out += "     ]}";
}

}  // namespace

std::string JsonReport(const ReportDocument& document) {
  std::string out = "{\"format\": \"orvant-relatives\", \"version\": 1";
  out += ",\n \"source\": {\"name\": " + JsonString(document.source) +
         ", \"kind\": " + JsonString(document.sourceKind) + "}";
  out += ",\n \"date\": \"" + DateText(document.date) + "\"";
  out += ",\n \"reports\": [\n";
  for (std::size_t i = 0; i < document.reports.size(); ++i) {
    AppendReport(document.reports[i], &out);
    out += i + 1 < document.reports.size() ? ",\n" : "\n";
  }
  out += " ]}\n";
  return out;
}

}  // namespace report
