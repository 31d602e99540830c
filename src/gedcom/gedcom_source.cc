#include "gedcom/gedcom_source.h"

#include <cstdint>
#include <vector>

#include "family/family_links.h"
#include "gedcom/importer.h"

namespace gedcom {
namespace {

// Persons straight into the model: texts held once each, links gathered
// for the chains.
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

  void AddPerson(const MappedPerson& person, std::string_view xref) override {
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

  void AddFamily(const Family& family) override {
    model_->mutableMarriages().emplace_back();
    links_.AddFamily(family.husband, family.wife, family.children);
  }

  void Finish() {
    links_.Derive(&model_->mutablePersons(), &model_->mutableMarriages());
    model_->set_individualCount(links_.personCount());
    model_->set_marriageCount(links_.familyCount());
  }

 private:
  std::int32_t Number(std::string_view text) {
    if (text.empty()) return 0;
    if ((count_ + 1) * 2 > slots_.size()) Rehash();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Hash(text) & mask;; i = (i + 1) & mask) {
      std::int32_t& slot = slots_[i];
      if (slot == 0) {
        slot = model_->AddNameText(text);
        ++count_;
        return slot;
      }
      if (model_->NameText(slot) == text) return slot;
    }
  }

  static std::uint64_t Hash(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (char c : text) {
      hash ^= static_cast<unsigned char>(c);
      hash *= 1099511628211ull;
    }
    return hash ^ (hash >> 31);
  }

  void Rehash() {
    std::vector<std::int32_t> old = std::move(slots_);
    slots_.assign(old.empty() ? 1024 : old.size() * 2, 0);
    const std::size_t mask = slots_.size() - 1;
    for (std::int32_t number : old) {
      if (number == 0) continue;
      std::size_t i = Hash(model_->NameText(number)) & mask;
      while (slots_[i] != 0) i = (i + 1) & mask;
      slots_[i] = number;
    }
  }
  family::Place PlaceOf(
      const std::array<std::string_view, paf::kPlaceLevels>& texts) {
    family::Place place{};
    for (std::size_t i = 0; i < texts.size(); ++i) place[i] = Number(texts[i]);
    return place;
  }

  family::FamilyModel* model_;
  family::FamilyLinks links_;
  // Each distinct text once: an open-addressing table of name numbers,
  // whose texts the model holds (a tree of a million persons looks up
  // millions of texts, a few thousand of them distinct).
  std::vector<std::int32_t> slots_;
  std::size_t count_ = 0;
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
