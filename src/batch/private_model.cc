/*
 * Works out which persons of a family model may still be alive and builds a copy of the model that
 * hides their details. PresumedLiving gives one flag per RIN, PrivateModel blanks given names,
 * dates and places in its copy by those flags, and PrivateReportModel chains the two behind a
 * model's read function. The source model is left unchanged, and the copy keeps its RINs, marriage
 * numbers and name numbers, so links between records still hold.
 */
#include "batch/private_model.h"

#include <memory>
#include <utility>

#include "family/chains.h"
#include "report/documents/report_document.h"

namespace batch {
namespace {

// The year a person's life is dated by: the birth's, else the
// christening's; 0 when neither is known.
int LifeYear(const family::Person& person) {
  const int birth = person.Year(family::PersonEvent::kBirth);
  return birth != 0 ? birth : person.Year(family::PersonEvent::kChristening);
}

// A death or burial on record, dated or not.
bool DeathKnown(const family::Person& person) {
  return !person.deathDate.empty() || !person.burialDate.empty() ||
         person.Has(family::Person::kDeathKnown);
}

// A record the source asks to keep back (RESN CONFIDENTIAL or PRIVACY).
bool Restricted(const family::Person& person) {
  return person.Has(family::Person::kConfidential) ||
         person.Has(family::Person::kPrivacy);
}

}  // namespace

// The result is indexed by RIN, with slot 0 unused and false. A person with neither a death, a
// year nor an old relative counts as living, so missing data hides rather than shows.
std::vector<bool> PresumedLiving(const family::FamilyModel& model,
                                 const platform::CalendarDate& today) {
  const std::int32_t count =
      model.individualCount() < 0 ? 0 : model.individualCount();
  // If the span were 100 years and the clock in 2024, this would be 1924: a birth in 1924 still
  // counts as living, one in 1923 does not.
  const int oldest = today.year - kLivingSpanYears;
  const auto valid = [count](std::int32_t rin) {
    return rin >= 1 && rin <= count;
  };
  // A relative dated further back than the span: a person of no year of
  // their own who has one is presumed of that time.
  const auto old = [&](std::int32_t rin) {
    if (!valid(rin)) return false;
    const int year = LifeYear(model.person(rin));
    return year != 0 && year < oldest;
  };
  family::Chains chains(model);
  std::vector<bool> living(static_cast<std::size_t>(count) + 1, false);
  for (std::int32_t rin = 1; rin <= count; ++rin) {
    const family::Person& person = model.person(rin);
    // Tested ahead of death, so a restricted person is hidden even with a burial on record.
    if (Restricted(person)) {
      living[static_cast<std::size_t>(rin)] = true;
      continue;
    }
    if (DeathKnown(person)) continue;
    // A year of one's own settles the matter; relatives are looked at only without one.
    if (const int year = LifeYear(person); year != 0) {
      living[static_cast<std::size_t>(rin)] = year >= oldest;
      continue;
    }
    // Set once a parent, partner or child is dated before `oldest`; one such relative is enough.
    bool dated = false;
    // The partners of a family but `rin`: the parents of a parents'
    // family, the spouses of one's own.
    const auto oldPartner = [&](std::int32_t number) {
      if (number < 1 || number > model.marriageCount()) return;
      model.ForEachPartner(number, [&](const family::Partner& partner) {
        // Only ever sets the flag, so a later partner or family cannot undo an earlier find.
        if (partner.rin != rin && old(partner.rin)) dated = true;
      });
    };
    model.ForEachParentLink(
        rin, [&](const family::ParentLink& link) { oldPartner(link.family); });
    if (!dated) {
      chains.ForEachPartnerFamily(rin, [&](std::int32_t number) {
        oldPartner(number);
        if (!dated) {
          chains.ForEachChild(number, [&](std::int32_t child) {
            dated = old(child);
            return !dated;
          });
        }
        return !dated;
      });
    }
    living[static_cast<std::size_t>(rin)] = !dated;
  }
  return living;
}

family::FamilyModel PrivateModel(const family::FamilyModel& model,
                                 const std::vector<bool>& living) {
  family::FamilyModel made;
  made.set_kind(model.kind());
  made.set_individualCount(model.individualCount());
  made.set_marriageCount(model.marriageCount());
  // Copied in number order, so the name numbers held in the copied persons keep their meaning; the
  // two new texts come after them.
  for (std::int32_t number = 0; number < model.nameCount(); ++number) {
    made.AddNameText(model.NameText(number));
  }
  // Texts of their own: a PAF database's name 0 is its header record, not
  // the empty text.
  const std::int32_t empty = made.AddNameText("");
  const std::int32_t word = made.AddNameText(report::kLivingName);
  const family::Place noPlace{empty, empty, empty, empty};
  made.ReserveCrossReferences(
      static_cast<std::size_t>(
          model.individualCount() < 0 ? 0 : model.individualCount()),
      0);
  for (std::int32_t rin = 1; rin <= model.individualCount(); ++rin) {
    made.AddCrossReference(model.CrossReference(rin));
  }
  // The further parents' families and partners, as the source gave them.
  made.mutableLists() = model.lists();
  std::vector<family::Person>& persons = made.mutablePersons();
  persons.reserve(living.size());
  // A missing partner, RIN 0, falls on the false slot 0 and hides nothing.
  const auto shown = [&living](std::int32_t rin) {
    return rin >= 0 && static_cast<std::size_t>(rin) < living.size() &&
           living[static_cast<std::size_t>(rin)];
  };
  // Starts at 0 to keep the vector's index equal to the RIN. `living` must come from the same
  // model, as its size sets how many persons are read.
  for (std::int32_t rin = 0; static_cast<std::size_t>(rin) < living.size();
       ++rin) {
    family::Person person = model.person(rin);
    if (shown(rin)) {
      person.given1Name = word;
      person.given2Name = empty;
      person.given3Name = empty;
      person.titleName = 0;
      person.yearHigh = 0;
      // A restricted person may be dead, and the flag alone would still tell of the death once the
      // dates are blank.
      person.flags &= static_cast<std::uint8_t>(
          ~(family::Person::kBirthKnown | family::Person::kDeathKnown));
      for (paf::EncodedDate* date : {&person.birthDate, &person.christeningDate,
                                     &person.deathDate, &person.burialDate}) {
        *date = paf::EncodedDate{};
      }
      for (family::Place* place : {&person.birthPlace, &person.christeningPlace,
                                   &person.deathPlace, &person.burialPlace}) {
        *place = noPlace;
      }
    }
    persons.push_back(person);
  }
  std::vector<family::Marriage>& marriages = made.mutableMarriages();
  marriages.reserve(static_cast<std::size_t>(
                        model.marriageCount() < 0 ? 0 : model.marriageCount()) +
                    1);
  for (std::int32_t number = 0; number <= model.marriageCount(); ++number) {
    family::Marriage marriage = model.marriage(number);
    // One living spouse is enough to hide the marriage's date and place, even when the other is
    // long dead.
    if (shown(marriage.husbandRin) || shown(marriage.wifeRin)) {
      marriage.eventDate = paf::EncodedDate{};
      marriage.eventPlace = noPlace;
    }
    marriages.push_back(marriage);
  }
  return made;
}

report::ReportModel PrivateReportModel(const report::ReportModel& model,
                                       const platform::CalendarDate& today) {
  struct Kept {
    std::shared_ptr<const family::FamilyModel> from;
    std::shared_ptr<const family::FamilyModel> made;
  };
  // Shared by all copies of the returned function, so they reuse one private model.
  auto kept = std::make_shared<Kept>();
  return {
      model.kind,
      [read = model.read, today,
       kept]() -> platform::Result<std::shared_ptr<const family::FamilyModel>> {
        auto full = read();
        if (!full.ok()) return full.status();
        // Rebuilt only when the source hands out another model object. Holding `from` keeps the
        // old one alive, so its address cannot be reused by a new model and mistaken for it.
        if (kept->from != *full) {
          kept->made = std::make_shared<const family::FamilyModel>(
              PrivateModel(**full, PresumedLiving(**full, today)));
          // Set after `made`, so if the building throws, the next read tries again.
          kept->from = *full;
        }
        return kept->made;
      }};
}

}  // namespace batch
