#include "gedcom/gedcom_source.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "family/family_links.h"
#include "gedcom/family_tree.h"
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
    // Made in place: the model has its room for every person already.
    family::Person& p = model_->mutablePersons().emplace_back();
    NumberTexts(person, &p,
                [this](std::string_view text) { return Number(text); });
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
    const std::uint64_t hash = Hash(text);
    const auto check = static_cast<std::uint32_t>(hash >> 32);
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      Slot& slot = slots_[i];
      if (slot.number == 0) {
        slot = Slot{model_->AddNameText(text), check};
        ++count_;
        return slot.number;
      }
      if (slot.check == check && model_->NameText(slot.number) == text) {
        return slot.number;
      }
    }
  }

  // Eight bytes at a time: most texts are a word or two.
  static std::uint64_t Hash(std::string_view text) {
    std::uint64_t hash = text.size() * 0x9E3779B97F4A7C15ull;
    const char* at = text.data();
    std::size_t left = text.size();
    while (left > 0) {
      std::uint64_t word = 0;
      const std::size_t n = left < 8 ? left : 8;
      std::memcpy(&word, at, n);
      hash = (hash ^ word) * 0xff51afd7ed558ccdull;
      hash ^= hash >> 32;
      at += n;
      left -= n;
    }
    return hash ^ (hash >> 29);
  }

  void Rehash() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 1024 : old.size() * 2, Slot{});
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
      if (slot.number == 0) continue;
      std::size_t i = Hash(model_->NameText(slot.number)) & mask;
      while (slots_[i].number != 0) i = (i + 1) & mask;
      slots_[i] = slot;
    }
  }

  family::FamilyModel* model_;
  family::FamilyLinks links_;
  // Each distinct text once: an open-addressing table of name numbers,
  // whose texts the model holds (a tree of a million persons looks up
  // millions of texts, a few thousand of them distinct), with the high bits
  // of each text's hash, so that a text is compared only where they agree.
  struct Slot {
    std::int32_t number = 0;  // 0 = empty
    std::uint32_t check = 0;
  };
  std::vector<Slot> slots_;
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
