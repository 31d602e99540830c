#include "report/documents/report_document.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdio>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/cp437.h"
#include "report/walk/document_words.h"
#include "report/walk/labels.h"
#include "report/walk/model_encoding.h"
#include "report/walk/report_lines.h"

namespace report {
namespace {

std::string_view ShortCode(std::string_view code) {
  if (code.substr(0, 3) == " - ") code.remove_prefix(3);
  return code;
}

std::string SectionCode(const SectionPlace& place) {
  if (place.up > 0 && place.down <= 1) {
    return std::string(
               ShortCode(RelativeCode(place.up, place.down, 'M', place.half))) +
           "/" +
           std::string(
               ShortCode(RelativeCode(place.up, place.down, 'F', place.half)));
  }
  return std::string(
      ShortCode(RelativeCode(place.up, place.down, '\0', place.half)));
}

void AssignInUtf8(const family::FamilyModel& model, std::string_view text,
                  std::string* out) {
  out->clear();
  AppendInUtf8(model, text, out);
}

// " (1820-1881)" as the report's line has it, without its blank and
// brackets.
void AssignYearsSpan(int birth, int christening, int death, int burial,
                     std::string* years) {
  years->clear();
  AppendYears(birth, christening, death, burial, years);
  if (years->size() >= 3) {
    years->pop_back();
    years->erase(0, 2);
  }
}

}  // namespace

std::string HeadingDateText(const platform::CalendarDate& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", date.month, date.day,
                date.year);
  return text;
}

std::string_view BareCrossReference(std::string_view xref) {
  if (xref.size() >= 2 && xref.front() == '@' && xref.back() == '@') {
    return xref.substr(1, xref.size() - 2);
  }
  return xref;
}

void AppendInUtf8(const family::FamilyModel& model, std::string_view text,
                  std::string* out) {
  if (model.kind() == family::SourceKind::kGedcom) {
    out->append(text);
  } else {
    platform::AppendCp437AsUtf8(text, out, /*keepControls=*/false);
  }
}

std::string_view SectionKindName(const SectionPlace& place) {
  if (place.up <= 0) return "descendants";
  if (place.down <= 0) return "ancestors";
  if (place.down == 1) return "siblings";
  return "collaterals";
}

void ReadSourcePerson(const family::FamilyModel& model, std::int32_t rin,
                      std::string_view code, SourcePerson* person) {
  const family::Person& p = model.person(rin);
  person->rin = rin;
  person->xref = model.CrossReference(rin);
  person->names = family::NameViewsOf(model, p);
  // The display name is made in the source's encoding, where its case
  // rules hold.
  person->name.clear();
  AppendDisplayName(person->names, &person->name, EncodingOf(model));
  person->sex = p.sex;
  person->birthYear = p.Year(family::PersonEvent::kBirth);
  person->christeningYear = p.Year(family::PersonEvent::kChristening);
  person->deathYear = p.Year(family::PersonEvent::kDeath);
  person->burialYear = p.Year(family::PersonEvent::kBurial);
  AssignYearsSpan(person->birthYear, person->christeningYear, person->deathYear,
                  person->burialYear, &person->years);
  person->code = ShortCode(code);
}

bool ShownAsLiving(const SourcePerson& person) {
  return person.names.given1 == kLivingName && person.names.given2.empty() &&
         person.names.given3.empty() && !person.names.title &&
         person.birthYear == 0 && person.christeningYear == 0 &&
         person.deathYear == 0 && person.burialYear == 0;
}

void ReadListed(const DocumentReport& report, std::size_t i,
                SourcePerson* person) {
  const ListedEntry& entry = report.listed[i];
  ReadSourcePerson(*report.model, entry.rin, report.codes[entry.code], person);
}

void ReadPerson(const family::FamilyModel& model, std::int32_t rin,
                std::string_view code, DocumentPerson* person,
                PersonFields fields) {
  SourcePerson& source = person->source;
  ReadSourcePerson(model, rin, code, &source);
  person->rin = rin;
  AssignInUtf8(model, source.name, &person->name);
  person->birthYear = source.birthYear;
  person->christeningYear = source.christeningYear;
  person->deathYear = source.deathYear;
  person->burialYear = source.burialYear;
  person->years.assign(source.years);
  person->code.assign(source.code);
  person->xref.assign(source.xref);
  if (fields == PersonFields::kShown) return;
  AssignInUtf8(model, source.names.surname, &person->surname);
  AssignInUtf8(model, source.names.given1, &person->given1);
  AssignInUtf8(model, source.names.given2, &person->given2);
  AssignInUtf8(model, source.names.given3, &person->given3);
  if (source.names.title) {
    if (!person->title) person->title.emplace();
    AssignInUtf8(model, *source.names.title, &*person->title);
  } else {
    person->title.reset();
  }
  person->sex = source.sex;
}

void ReadListed(const DocumentReport& report, std::size_t i,
                DocumentPerson* person, PersonFields fields) {
  const ListedEntry& entry = report.listed[i];
  ReadPerson(*report.model, entry.rin, report.codes[entry.code], person,
             fields);
}

void DocumentSink::ReportStarted(const ReportStart& start) {
  const family::FamilyModel& model = start.model;
  report_.model = &model;
  report_.sections.clear();
  report_.listed.clear();
  report_.codes.clear();
  codeNumbers_.clear();
  report_.index.clear();
  report_.complete = true;
  // Everyone in the database may be listed once; room not used costs
  // nothing.
  const auto everyone = static_cast<std::size_t>(model.individualCount());
  report_.listed.reserve(everyone);
  if (writer_.TakesIndex()) report_.index.reserve(everyone + 1);
  ReadPerson(model, start.rin, kStartingIndividualCode, &report_.start);
}

void DocumentSink::DropEmptySection() {
  if (!report_.sections.empty() && report_.sections.back().count == 0) {
    report_.sections.pop_back();
  }
}

void DocumentSink::SectionOpened(const SectionOpening& section) {
  if (report_.model == nullptr) return;
  // An ancestors' section opens for a person with parents on record even
  // when both are listed already; one that listed nobody is left out.
  DropEmptySection();
  DocumentSection& opened = report_.sections.emplace_back();
  // The documents' own words for the place, not the text report's title.
  opened.title = DocumentSectionTitle(section.place);
  opened.code = SectionCode(section.place);
  opened.place = section.place;
  opened.kind = section.kind;
  opened.first = report_.listed.size();
}

std::uint32_t DocumentSink::CodeNumber(std::string_view code) {
  // A section's people mostly share one or two codes, so the code of the
  // person before is the one to try first.
  if (!report_.listed.empty()) {
    const std::uint32_t last = report_.listed.back().code;
    if (report_.codes[last] == code) return last;
  }
  if (const auto found = codeNumbers_.find(code); found != codeNumbers_.end()) {
    return found->second;
  }
  const auto number = static_cast<std::uint32_t>(report_.codes.size());
  report_.codes.emplace_back(code);
  codeNumbers_.emplace(code, number);
  return number;
}

void DocumentSink::PersonListed(const ListedPerson& person) {
  if (report_.model == nullptr) return;
  // Everyone listed is kept, so that the index's lines and the listing
  // keep step (TieIndexToPersons); a section owns those listed while it is
  // open.
  report_.listed.push_back({person.rin, CodeNumber(ShortCode(person.code))});
  if (!report_.sections.empty()) ++report_.sections.back().count;
}

platform::Status DocumentSink::Stopped() {
  if (report_.model != nullptr) report_.complete = false;
  return Ok();
}

platform::Status DocumentSink::IndexLine(std::string_view text) {
  if (report_.model != nullptr && writer_.TakesIndex()) {
    report_.index.push_back({text, 0});
  }
  return Ok();
}

void DocumentSink::TieIndexToPersons() {
  // The index lines come as views into the report's NameIndex, whose lines
  // lie end to end in its text in listing order: the starting individual's
  // first, then one per listed person. Every line holds at least its code,
  // so no two start at one place, and a line's place in the listing is the
  // number of lines that start before it. A bitset of line starts with a
  // rank table (the lines that start in the words before each 64-bit word,
  // then a population count within it) gives each line's person in
  // constant time, without sorting the lines back into listing order.
  const std::size_t count = report_.index.size();
  // A report cut short has no index.
  assert(count == 0 || count == report_.listed.size() + 1);
  if (count == 0) return;
  const char* first = report_.index[0].text.data();
  const char* last = first;
  for (const DocumentIndexEntry& entry : report_.index) {
    first = std::min(first, entry.text.data(), std::less<const char*>());
    last = std::max(last, entry.text.data(), std::less<const char*>());
  }
  const auto offset = [first](const DocumentIndexEntry& entry) {
    return static_cast<std::size_t>(entry.text.data() - first);
  };
  std::vector<std::uint64_t> starts(
      static_cast<std::size_t>(last - first) / 64 + 1);
  for (const DocumentIndexEntry& entry : report_.index) {
    starts[offset(entry) / 64] |= std::uint64_t{1} << (offset(entry) % 64);
  }
  // before[w]: the lines that start in the words before word w.
  std::vector<std::uint32_t> before(starts.size());
  std::uint32_t running = 0;
  for (std::size_t word = 0; word < starts.size(); ++word) {
    before[word] = running;
    running += static_cast<std::uint32_t>(std::popcount(starts[word]));
  }
  assert(running == count);
  for (DocumentIndexEntry& entry : report_.index) {
    const std::size_t at = offset(entry);
    const std::uint64_t earlier =
        starts[at / 64] & ((std::uint64_t{1} << (at % 64)) - 1);
    const std::size_t listing =
        before[at / 64] + static_cast<std::size_t>(std::popcount(earlier));
    entry.rin =
        listing == 0 ? report_.start.rin : report_.listed[listing - 1].rin;
  }
}

platform::Status DocumentSink::Finish() {
  if (report_.model == nullptr) return Ok();
  DropEmptySection();
  TieIndexToPersons();
  writer_.WriteReport(report_);
  report_.model = nullptr;
  return Ok();
}

}  // namespace report
