// The GEDCOM importer: the records it builds link only to records that
// exist, its chains end, and the database it writes opens and reports.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "fuzz/fuzz_entries.h"
#include "fuzz/fuzz_support.h"
#include "gedcom/family_tree.h"
#include "gedcom/importer.h"
#include "gedcom/paf_writer.h"
#include "paf/records.h"
#include "report/driver/batch_report.h"
#include "report/walk/rin_tokens.h"
#include "source/database_directory.h"
#include "tests/support/memory_file_system.h"

namespace fuzz {

using testing_support::MemoryFileSystem;

namespace {

// Links count from 1 and 0 stands for no link, so `count` itself is still valid: with 3 persons, 0
// to 3 pass while -1 and 4 fail.
bool InRange(std::int32_t link, std::int32_t count) {
  return link >= 0 && link <= count;
}

// Every record links only to records that exist.
void CheckLinks(const gedcom::PafRecords& records) {
  const auto persons = static_cast<std::int32_t>(records.individuals.size());
  const auto families = static_cast<std::int32_t>(records.marriages.size());
  const auto nameCount = static_cast<std::int32_t>(records.names.size());
  for (const paf::IndividualRecord& person : records.individuals) {
    Require(InRange(person.nextSiblingRin, persons) &&
                InRange(person.firstMarriage, families) &&
                InRange(person.parentsMarriage, families),
            "an imported person links only to records that exist");
    // The 16-bit name numbers widen to 32 bits in InRange, so they compare correctly with a name
    // count above 32767.
    for (std::int16_t name :
         {person.surnameName, person.given1Name, person.given2Name,
          person.given3Name, person.titleName}) {
      Require(InRange(name, nameCount), "a name number names a text");
    }
  }
  for (const paf::MarriageRecord& family : records.marriages) {
    Require(InRange(family.husbandRin, persons) &&
                InRange(family.wifeRin, persons) &&
                InRange(family.firstChildRin, persons),
            "an imported family links only to persons that exist");
  }
}

// The chains the importer derives are ones a report can walk: each ends.
void CheckChains(const gedcom::PafRecords& records) {
  // Relies on CheckLinks having passed: the walks below index with `number - 1` and no bounds
  // check of their own.
  for (const paf::MarriageRecord& family : records.marriages) {
    std::set<std::int32_t> seen;
    for (std::int32_t child = family.firstChildRin; child != 0;
         child = records.individuals[child - 1].nextSiblingRin) {
      // insert gives false for a child already seen, so a chain 2, 5, 2 fails at its third step
      // instead of looping for ever.
      Require(seen.insert(child).second, "a children's chain ends");
    }
  }
  const auto persons = static_cast<std::int32_t>(records.individuals.size());
  for (std::int32_t rin = 1; rin <= persons; ++rin) {
    // A fresh set for each person, because one marriage rightly lies on both the husband's chain
    // and the wife's.
    std::set<std::int32_t> seen;
    const paf::IndividualRecord& person = records.individuals[rin - 1];
    for (std::int32_t number = person.firstMarriage; number != 0;) {
      Require(seen.insert(number).second, "a marriage chain ends");
      const paf::MarriageRecord& family = records.marriages[number - 1];
      // Checked before the next step, which takes the wife's link whenever the husband is someone
      // else. Were `rin` neither spouse, the walk would slip onto another person's chain.
      Require(family.husbandRin == rin || family.wifeRin == rin,
              "a marriage chain holds only the person's own marriages");
      number = family.husbandRin == rin ? family.husbandNextMarriage
                                        : family.wifeNextMarriage;
    }
  }
}

}  // namespace

// Input that the importer, the record builder or the writer turns down ends the run with 0; only a
// failed Require counts as a finding.
int FuzzGedcomImport(const std::uint8_t* data, std::size_t size) {
  auto imported = gedcom::ImportGedcom(AsText(data, size));
  if (!imported.ok()) return 0;
  // `tree` and `records` refer into `imported` and `built`, which must stay alive to the end of
  // the function.
  const gedcom::FamilyTree& tree = imported->tree;
  auto built = gedcom::BuildRecords(tree);
  if (!built.ok()) return 0;
  const gedcom::PafRecords& records = *built;
  const auto persons = static_cast<std::int32_t>(records.individuals.size());
  const auto families = static_cast<std::int32_t>(records.marriages.size());
  Require(persons == static_cast<std::int32_t>(tree.persons.size()) &&
              families == static_cast<std::int32_t>(tree.families.size()),
          "one record per person and per family");
  CheckLinks(records);
  CheckChains(records);

  // The written database opens, and a report on it completes.
  MemoryFileSystem files;
  files.AddDirectory(kDirectory);
  if (!gedcom::WritePafDatabase(files, kDirectory, records).ok()) return 0;
  source::DirectoryCheck check =
      source::CheckDatabaseDirectory(files, kDirectory);
  // These counts come from opening the directory again, so they test what was written and not just
  // the records in memory.
  Require(check.problem == source::DirectoryProblem::kNone &&
              check.individualCount == persons &&
              check.marriageCount == families,
          "an imported database opens with its counts");
  // The report asks for RIN 1 and the check after it reads individuals[0], so an empty database
  // has to stop here. 500 persons still get a report, 501 do not.
  if (persons == 0 || persons > 500) return 0;
  batch::BatchRequest request;
  request.rins = report::TokenizeRins("1");
  std::vector<std::string> errors;
  const int status = RunBatchOnDatabase(files, request, &errors).status;
  // individuals[0] is RIN 1, the person reported on; a status other than 0 is accepted only when
  // that record's sex is 'D'.
  Require(status == 0 || records.individuals[0].sex == 'D',
          "a report on an imported database completes");
  return 0;
}

}  // namespace fuzz
