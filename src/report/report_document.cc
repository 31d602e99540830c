/*
 * Builds one DocumentReport from the calls of a running report. ReportStarted sets model_ and adds
 * the report, the section and person calls fill the last one, and Finish sorts the index and
 * clears model_ again. While model_ is null, those later calls do nothing. PersonOf adds to index_
 * and indexRins_ together, so a position means the same person in both until the sort, and Finish
 * depends on that to give each sorted line its RIN.
 */
#include "report/report_document.h"

#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/cp437.h"
#include "report/database_snapshot.h"
#include "report/labels.h"
#include "report/report_lines.h"

namespace report {
namespace {

// GEDCOM text is passed on unchanged; text from another kind of source is converted from code page
// 437.
std::string InUtf8(const family::FamilyModel& model, std::string_view text) {
  return model.kind() == family::SourceKind::kGedcom
             ? std::string(text)
             : platform::Cp437ToUtf8(text, /*keepControls=*/false);
}

NameViews NamesOf(const family::FamilyModel& model, const family::Person& p) {
  NameViews names{model.NameText(p.surnameName), model.NameText(p.given1Name),
                  model.NameText(p.given2Name), model.NameText(p.given3Name),
                  std::nullopt};
  if (p.titleName != 0) names.title = model.NameText(p.titleName);
  return names;
}

std::string ShortCode(std::string code) {
  return code.substr(0, 3) == " - " ? code.substr(3) : code;
}

// The pair is for places above the start with down at 0 or 1. Up 2, down 1 gives two codes, while
// up 2, down 2 and up 0, down 1 give one, asked for with no sex.
std::string SectionCode(const SectionPlace& place) {
  if (place.up > 0 && place.down <= 1) {
    return ShortCode(RelativeCode(place.up, place.down, 'M', place.half)) +
           "/" + ShortCode(RelativeCode(place.up, place.down, 'F', place.half));
  }
  return ShortCode(RelativeCode(place.up, place.down, '\0', place.half));
}

}  // namespace

// The order of the tests matters: up 0, down 1 is caught as descendants before the test for
// siblings, which up 1, down 1 reaches.
std::string_view SectionKindName(const SectionPlace& place) {
  if (place.up <= 0) return "descendants";
  if (place.down <= 0) return "ancestors";
  if (place.down == 1) return "siblings";
  return "collaterals";
}

// The string starts empty so that the blank and bracket sit at fixed places. The example below has
// 12 characters, and 9 are taken from position 2. A result under 3 characters is returned as it
// is.
std::string YearsSpan(int birth, int christening, int death, int burial) {
  std::string years;
  AppendYears(birth, christening, death, burial, &years);
  // " (1820-1881)" without its blank and brackets.
  return years.size() >= 3 ? years.substr(2, years.size() - 3) : years;
}

DocumentSink::DocumentSink(std::string source, std::string sourceKind,
                           platform::CalendarDate date) {
  document_.source = std::move(source);
  document_.sourceKind = std::move(sourceKind);
  document_.date = date;
}

// Each call also adds an index entry, so it must run once per listed person, and only while model_
// is set.
DocumentPerson DocumentSink::PersonOf(std::int32_t rin, std::string_view code) {
  const family::FamilyModel& model = *model_;
  const family::Person& p = model.person(rin);
  const NameViews names = NamesOf(model, p);
  DocumentPerson person;
  person.rin = rin;
  person.xref = std::string(model.CrossReference(rin));
  person.surname = InUtf8(model, names.surname);
  person.given1 = InUtf8(model, names.given1);
  person.given2 = InUtf8(model, names.given2);
  person.given3 = InUtf8(model, names.given3);
  if (names.title) person.title = InUtf8(model, *names.title);
  // The display name is put together in the source's encoding and converted once, as a whole.
  std::string display;
  AppendDisplayName(names, &display, EncodingOf(model));
  person.name = InUtf8(model, display);
  person.sex = p.sex;
  person.birthYear = p.birthDate.year();
  person.christeningYear = p.christeningDate.year();
  person.deathYear = p.deathDate.year();
  person.burialYear = p.burialDate.year();
  person.years = YearsSpan(person.birthYear, person.christeningYear,
                           person.deathYear, person.burialYear);
  // The index takes the same names and code as the text report's.
  index_.Add(names, code);
  indexRins_.push_back(rin);
  // Cut only after the index has taken the code, whose lines keep the " - ".
  if (code.substr(0, 3) == " - ") code.remove_prefix(3);
  person.code = std::string(code);
  return person;
}

// The model must be set before PersonOf uses it. The index and its RINs start afresh together,
// with the starting individual at position 0.
void DocumentSink::ReportStarted(const ReportStart& start) {
  model_ = &start.model;
  index_ = NameIndex(EncodingOf(start.model));
  indexRins_.clear();
  DocumentReport& report = document_.reports.emplace_back();
  report.start = PersonOf(start.rin, kStartingIndividualCode);
}

void DocumentSink::SectionOpened(const SectionOpening& section) {
  if (model_ == nullptr) return;
  DocumentReport& report = document_.reports.back();
  // An ancestors' section opens for a person with parents on record even
  // when both are listed already; one that listed nobody is left out.
  if (!report.sections.empty() && report.sections.back().persons.empty()) {
    report.sections.pop_back();
  }
  DocumentSection& opened = report.sections.emplace_back();
  opened.title = InUtf8(*model_, section.title);
  opened.code = SectionCode(section.place);
  opened.place = section.place;
  opened.kind = section.kind;
}

void DocumentSink::PersonListed(const ListedPerson& person) {
  if (model_ == nullptr) return;
  DocumentReport& report = document_.reports.back();
  if (report.sections.empty()) return;
  report.sections.back().persons.push_back(PersonOf(person.rin, person.code));
}

void DocumentSink::SectionClosed(int /*count*/) {}

// Leaves model_ set, so a following Finish still builds the index of those listed so far.
platform::Status DocumentSink::Stopped() {
  if (model_ != nullptr) document_.reports.back().complete = false;
  return Ok();
}

platform::Status DocumentSink::Finish() {
  if (model_ == nullptr) return Ok();
  DocumentReport& report = document_.reports.back();
  // No further section opens to drop an empty last one, so it is done here.
  if (!report.sections.empty() && report.sections.back().persons.empty()) {
    report.sections.pop_back();
  }
  // Equal lines stay in listing order through the sort, so the n-th of
  // several equal lines names the n-th person listed with it: each distinct
  // line keeps the chain of its listing positions, taken from the front.
  // The views stay good through the sort, which moves no text.
  struct Chain {
    std::uint32_t head;
    std::uint32_t tail;
  };
  const std::size_t count = index_.size();
  std::unordered_map<std::string_view, Chain> chains;
  chains.reserve(count);
  // Lines A, B, A give A the head 0 and tail 2, with next[0] = 2. After the sort the first A takes
  // person 0 and the second person 2. The 0 left at a chain's tail is never used as a person, as
  // no equal line remains by then.
  std::vector<std::uint32_t> next(count, 0);
  for (std::uint32_t i = 0; i < count; ++i) {
    auto [it, added] = chains.try_emplace(index_.line(i), Chain{i, i});
    if (!added) {
      next[it->second.tail] = i;
      it->second.tail = i;
    }
  }
  index_.Sort();
  report.index.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::string_view line = index_.line(i);
    Chain& chain = chains.find(line)->second;
    report.index.push_back({InUtf8(*model_, line), indexRins_[chain.head]});
    chain.head = next[chain.head];
  }
  // Comes after the last conversion, which needs the model. A second Finish then returns at once.
  model_ = nullptr;
  return Ok();
}

}  // namespace report
