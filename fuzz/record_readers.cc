// Arbitrary database files read block by block and decoded whole: the two
// loads agree, each record is what the decoders make of its bytes, and the
// name look-up ends and finds only what it was asked for.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "family/family_model.h"
#include "family/paf_source.h"
#include "fuzz/fuzz_entries.h"
#include "fuzz/fuzz_support.h"
#include "paf/date.h"
#include "paf/header_count.h"
#include "paf/names.h"
#include "paf/records.h"
#include "platform/cp437.h"
#include "platform/unicode_case.h"
#include "source/database_directory.h"
#include "source/name_tree.h"
#include "tests/support/memory_file_system.h"

namespace fuzz {
namespace {

using testing_support::MemoryFileSystem;

// Two ways to one model: the files read through the file system block by
// block, and their bytes decoded whole. They must agree on every record the
// files hold and a few beyond, and each must be the record as the decoders
// read it.
struct TwoLoads {
  const family::FamilyModel& model;
  const family::FamilyModel& fromBytes;
  const std::vector<std::string_view>& parts;

  // Record `number` of part `part` (0 for the header), as many of its bytes
  // as there are.
  std::string RecordOf(std::size_t part, std::int32_t number,
                       std::size_t size) const {
    const std::size_t at = static_cast<std::size_t>(number) * size;
    if (part >= parts.size() || at >= parts[part].size()) return {};
    return std::string(parts[part].substr(at, size));
  }
  // The last number to check in part `part`: the records it holds and two
  // beyond, at most 200.
  std::int32_t LastOf(std::size_t part, std::size_t size) const {
    const std::size_t held = part < parts.size() ? parts[part].size() : 0;
    return static_cast<std::int32_t>(
        std::min<std::size_t>(held / size + 2, 200));
  }
};

void CheckPersons(const TwoLoads& loads) {
  const std::int32_t last = loads.LastOf(0, paf::kIndividualRecordSize);
  for (std::int32_t rin = -1; rin <= last; ++rin) {
    const family::Person& person = loads.model.person(rin);
    Require(person == loads.fromBytes.person(rin),
            "both loads give the same person");
    if (rin < 0) {
      Require(person == family::Person{}, "a negative RIN reads as zeros");
      continue;
    }
    const paf::IndividualRecord record = paf::DecodeIndividual(
        loads.RecordOf(0, rin, paf::kIndividualRecordSize));
    Require(person.surnameName == record.surnameName &&
                person.titleName == record.titleName &&
                person.sex == record.sex &&
                person.deathDate == record.deathDate &&
                person.burialPlace[3] == record.burialPlace[3] &&
                person.nextSiblingRin == record.nextSiblingRin &&
                person.parentsMarriage == record.parentsMarriage,
            "a person is its record as decoded");
    Require(paf::DecodeIndividual(paf::EncodeIndividual(record)) == record,
            "an individual survives encoding");
    (void)paf::FormatIndexName(family::NameTextsOf(loads.model, person));
    (void)paf::DateYearText(person.birthDate);
    (void)paf::DateYearText(person.deathDate);
  }
}

void CheckMarriages(const TwoLoads& loads) {
  const std::int32_t last = loads.LastOf(1, paf::kMarriageRecordSize);
  for (std::int32_t number = -1; number <= last; ++number) {
    const family::Marriage& marriage = loads.model.marriage(number);
    Require(marriage == loads.fromBytes.marriage(number),
            "both loads give the same marriage");
    if (number < 0) continue;
    const paf::MarriageRecord record = paf::DecodeMarriage(
        loads.RecordOf(1, number, paf::kMarriageRecordSize));
    Require(marriage.husbandRin == record.husbandRin &&
                marriage.wifeNextMarriage == record.wifeNextMarriage &&
                marriage.eventPlace[0] == record.eventPlace[0],
            "a marriage is its record as decoded");
    Require(paf::DecodeMarriage(paf::EncodeMarriage(record)) == record,
            "a marriage survives encoding");
    (void)paf::DateYearText(marriage.eventDate);
  }
}

// Gives the first few texts, to look up.
std::vector<std::string> CheckNames(const TwoLoads& loads) {
  const std::int32_t last = loads.LastOf(2, paf::kNameRecordSize);
  std::vector<std::string> texts;
  for (std::int32_t number = -1; number <= last; ++number) {
    const std::string_view text = loads.model.NameText(number);
    Require(text == loads.fromBytes.NameText(number),
            "both loads give the same text");
    Require(text.size() <= paf::kNameTextSize, "a name text fits its field");
    if (number >= 0) {
      Require(text == paf::NameTextOf(
                          loads.RecordOf(2, number, paf::kNameRecordSize)),
              "a name text is its record's");
    }
    if (!text.empty() && texts.size() < 8) texts.emplace_back(text);
  }
  return texts;
}

// The look-up descends a tree it cannot trust, then scans; it has to end,
// and a number it finds has to hold the text asked for, in any case.
void CheckLookUps(MemoryFileSystem& files, const family::FamilyModel& model,
                  const std::vector<std::string>& texts) {
  for (const std::string& text : texts) {
    auto found = source::LookUpNameNumber(files, kDirectory, text);
    if (!found.ok() || *found == 0) continue;
    Require(*found > 0, "a found name number is positive");
    Require(platform::EqualIgnoringCaseUtf8(
                platform::Cp437ToUtf8(model.NameText(*found)),
                platform::Cp437ToUtf8(text)),
            "the name found holds the text looked for");
  }
}

}  // namespace

int FuzzRecordReaders(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string_view> parts = SplitParts(AsText(data, size), 3);
  MemoryFileSystem files;
  AddDatabase(files, parts, 0);

  for (const char* name : kDatabaseFiles) {
    auto count = paf::ReadHeaderCount(files, std::string(kDirectory) + name);
    if (count.ok()) Require(*count >= 0, "a header count is never negative");
  }
  source::DirectoryCheck check =
      source::CheckDatabaseDirectory(files, kDirectory);
  if (check.problem == source::DirectoryProblem::kNone) {
    Require(check.individualCount >= 0 && check.individualCount <= 32767 &&
                check.marriageCount >= 0 && check.marriageCount <= 32767,
            "an accepted database has counts a link can hold");
  }

  auto loaded = family::LoadPafDatabase(files, kDirectory);
  if (!loaded.ok()) return 0;
  const family::FamilyModel& model = *loaded;
  Require(model.individualCount() >= 0 && model.marriageCount() >= 0,
          "the model's counts are never negative");
  const std::string_view none;
  const family::FamilyModel fromBytes =
      family::PafModelOf(parts[0], parts.size() > 1 ? parts[1] : none,
                         parts.size() > 2 ? parts[2] : none);
  const TwoLoads loads{model, fromBytes, parts};
  CheckPersons(loads);
  CheckMarriages(loads);
  std::vector<std::string> texts = CheckNames(loads);
  if (parts.size() > 2) {
    texts.push_back(std::string(parts[2].substr(0, 17)));
  }
  CheckLookUps(files, model, texts);
  return 0;
}

}  // namespace fuzz
