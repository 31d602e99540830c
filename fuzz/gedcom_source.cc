// A GEDCOM file read straight into the family model: every link names what
// the model holds, every chain ends, reading it in pieces gives the same
// model, and reports on it keep their shape.
#include "gedcom/gedcom_source.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "family/family_model.h"
#include "fuzz/fuzz_entries.h"
#include "fuzz/fuzz_support.h"
#include "platform/fixed_clock.h"
#include "report/driver/batch_report.h"
#include "report/text/file_sink.h"
#include "report/walk/rin_tokens.h"
#include "report/walk/session_settings.h"
#include "tests/support/memory_file_system.h"
#include "tests/support/string_writer.h"

namespace fuzz {

namespace {

// Read in pieces on threads of their own, a file gives the model it gives
// read at once.
void RequireTheSameInPieces(std::string_view text,
                            const gedcom::GedcomModel& whole) {
  auto cut = gedcom::LoadGedcomModel(text, 3);
  Require(cut.ok(), "a file read at once reads in pieces");
  const family::FamilyModel& a = whole.model;
  const family::FamilyModel& b = cut->model;
  Require(cut->warnings == whole.warnings, "the same warnings in pieces");
  Require(a.individualCount() == b.individualCount() &&
              a.marriageCount() == b.marriageCount() &&
              a.nameCount() == b.nameCount(),
          "the same counts in pieces");
  for (std::int32_t n = 0; n < a.nameCount(); ++n) {
    Require(a.NameText(n) == b.NameText(n), "the same texts in pieces");
  }
  for (std::int32_t rin = 0; rin <= a.individualCount(); ++rin) {
    Require(a.person(rin) == b.person(rin) &&
                a.CrossReference(rin) == b.CrossReference(rin),
            "the same persons in pieces");
  }
  for (std::int32_t number = 0; number <= a.marriageCount(); ++number) {
    Require(a.marriage(number) == b.marriage(number),
            "the same families in pieces");
  }
}

}  // namespace

int FuzzGedcomSource(const std::uint8_t* data, std::size_t size) {
  auto loaded = gedcom::LoadGedcomModel(AsText(data, size), 1);
  if (!loaded.ok()) return 0;
  RequireTheSameInPieces(AsText(data, size), *loaded);
  const family::FamilyModel& model = loaded->model;
  const std::int32_t persons = model.individualCount();
  const std::int32_t families = model.marriageCount();
  Require(persons >= 0 && families >= 0, "the counts are never negative");
  // Every link the model holds names a person or family it has, and every
  // chain of children and of marriages ends.
  for (std::int32_t rin = 1; rin <= persons; ++rin) {
    const family::Person& person = model.person(rin);
    Require(person.parentsMarriage >= 0 && person.parentsMarriage <= families,
            "a parents' family exists");
    Require(person.firstMarriage >= 0 && person.firstMarriage <= families,
            "a first marriage exists");
    Require(person.nextSiblingRin >= 0 && person.nextSiblingRin <= persons,
            "a next sibling exists");
  }
  for (std::int32_t number = 1; number <= families; ++number) {
    std::int32_t steps = 0;
    for (std::int32_t child = model.marriage(number).firstChildRin; child != 0;
         child = model.person(child).nextSiblingRin) {
      Require(++steps <= persons, "a chain of children ends");
      Require(model.person(child).parentsMarriage == number,
              "a child's chain is its parents' family's");
    }
  }
  if (persons == 0) return 0;
  // Reports of the first, a middle and the last person, checked on the way.
  report::SessionSettings settings;
  settings.individualCount = persons;
  settings.marriageCount = families;
  settings.outputTarget = report::OutputTarget::kFile;
  testing_support::MemoryFileSystem files;
  testing_support::StringWriter writer;
  report::RecodingWriter utf8(writer, report::Utf8Lines);
  report::FileSink file(utf8);
  CheckingSink sink(file, persons);
  platform::FixedClock clock(kReportDate);
  std::vector<std::string> errors;
  std::string list =
      "1," + std::to_string((persons + 1) / 2) + "," + std::to_string(persons);
  if (!model.CrossReference(1).empty()) {
    list += "," + std::string(model.CrossReference(1));
  }
  int status = report::RunBatchReports(
      report::TokenizeRins(list), settings, clock, sink, "memory",
      [&errors](const std::string& line) { errors.push_back(line); }, model);
  Require(status == 0 || !errors.empty(), "a failed report says why");
  Require(files.fileCount() == 0, "a GEDCOM source writes no file");
  return 0;
}

}  // namespace fuzz
