#include "gedcom/gedcom_source.h"

#include <unordered_map>

#include "family/family_links.h"
#include "gedcom/importer.h"

namespace gedcom {
namespace {

// Persons straight into the model: texts interned once each (a tree of a
// million persons has a few thousand distinct names and places), links
// gathered for the chains.
class ModelSink : public MappingSink {
 public:
  explicit ModelSink(family::FamilyModel* model) : model_(model) {
    model_->set_kind(family::SourceKind::kGedcom);
    model_->AddNameText("");  // number 0, the empty text
    model_->mutablePersons().emplace_back();
    model_->mutableMarriages().emplace_back();
  }

  void Expect(int persons, int families) override {
    const auto count = static_cast<std::size_t>(persons);
    model_->mutablePersons().reserve(count + 1);
    model_->mutableMarriages().reserve(static_cast<std::size_t>(families) + 1);
    // "@I1000000@" is ten bytes: room for such numbers without growing.
    model_->ReserveCrossReferences(count, count * 10);
    links_.Reserve(count, static_cast<std::size_t>(families));
  }

  void AddPerson(Person person, std::string_view xref) override {
    family::Person p;
    p.surnameName = Number(person.surname);
    p.given1Name = Number(person.given1);
    p.given2Name = Number(person.given2);
    p.given3Name = Number(person.given3);
    p.titleName = Number(person.title);
    p.sex = person.sex;
    p.birthDate = person.birthDate;
    p.christeningDate = person.christeningDate;
    p.deathDate = person.deathDate;
    p.burialDate = person.burialDate;
    p.birthPlace = PlaceOf(person.birthPlace);
    p.christeningPlace = PlaceOf(person.christeningPlace);
    p.deathPlace = PlaceOf(person.deathPlace);
    p.burialPlace = PlaceOf(person.burialPlace);
    model_->mutablePersons().push_back(p);
    model_->AddCrossReference(xref);
    links_.AddPerson(person.parentsFamily, person.spouseFamilies);
  }

  void AddFamily(Family family) override {
    model_->mutableMarriages().emplace_back();
    links_.AddFamily(family.husband, family.wife, family.children);
  }

  void Finish() {
    links_.Derive(&model_->mutablePersons(), &model_->mutableMarriages());
    model_->set_individualCount(links_.personCount());
    model_->set_marriageCount(links_.familyCount());
  }

 private:
  std::int32_t Number(const std::string& text) {
    if (text.empty()) return 0;
    auto [it, added] = numbers_.try_emplace(text, 0);
    if (added) it->second = model_->AddNameText(text);
    return it->second;
  }
  family::Place PlaceOf(const PlaceTexts& texts) {
    family::Place place{};
    for (std::size_t i = 0; i < texts.size(); ++i) place[i] = Number(texts[i]);
    return place;
  }

  family::FamilyModel* model_;
  family::FamilyLinks links_;
  std::unordered_map<std::string, std::int32_t> numbers_;
};

}  // namespace

platform::Result<GedcomModel> LoadGedcomModel(std::string_view bytes) {
  GedcomModel loaded;
  ModelSink sink(&loaded.model);
  auto warnings = MapGedcom(bytes, TextForm::kUtf8, sink);
  if (!warnings.ok()) return warnings.status();
  sink.Finish();
  loaded.warnings = std::move(*warnings);
  return loaded;
}

}  // namespace gedcom
