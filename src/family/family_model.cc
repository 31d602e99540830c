/*
 * Keeps name texts and cross-references as long strings of joined bytes with a vector of end
 * offsets beside each, and answers look-ups over them. Finding a person by cross-reference goes
 * through a hash table built on the first such call from the texts and the person count, and kept
 * until either changes. Filling therefore has to be finished before threads start looking things
 * up. The link queries walk the header's visitors and keep the first match.
 */
#include "family/family_model.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>

namespace family {

// Look-ups return references to these for a number out of range, so they must outlive every model.
// Their link fields are all 0, so following one leads nowhere.
const Person FamilyModel::kNoPerson{};
const Marriage FamilyModel::kNoMarriage{};

std::optional<LinkKinds> FamilyModel::KindsOfLink(std::int32_t rin,
                                                  std::int32_t family) const {
  std::optional<LinkKinds> kinds;
  ForEachParentLink(rin, [&](const ParentLink& link) {
    // The visitor cannot stop the walk, so the `!kinds` test is what makes the first of several
    // links to the same family win.
    if (!kinds && link.family == family) kinds = link.kinds;
  });
  return kinds;
}

std::optional<Slot> FamilyModel::SlotOf(std::int32_t rin,
                                        std::int32_t number) const {
  std::optional<Slot> slot;
  ForEachPartner(number, [&](const Partner& partner) {
    if (!slot && partner.rin == rin) slot = partner.slot;
  });
  return slot;
}

std::int32_t FamilyModel::AddNameText(std::string_view text) {
  // The leading 0 lets text n run from entry n to entry n + 1. After the first text the vector
  // holds two entries, so the number returned is 2 - 2 = 0.
  if (nameEnds_.empty()) nameEnds_.push_back(0);
  names_.append(text);
  nameEnds_.push_back(static_cast<std::uint32_t>(names_.size()));
  return static_cast<std::int32_t>(nameEnds_.size() - 2);
}

void FamilyModel::AddCrossReference(std::string_view xref) {
  // A RIN already within the count may get its text only now, and an index built earlier would
  // miss it.
  rinsByCrossReference_.Clear();
  if (xrefEnds_.empty()) xrefEnds_.push_back(0);
  xrefs_.append(xref);
  xrefEnds_.push_back(static_cast<std::uint32_t>(xrefs_.size()));
}

void FamilyModel::ReserveCrossReferences(std::size_t persons,
                                         std::size_t bytes) {
  // One entry more than the persons, for the leading 0.
  xrefEnds_.reserve(persons + 1);
  xrefs_.reserve(bytes);
}

std::string_view FamilyModel::CrossReference(std::int32_t rin) const {
  // Three texts make four offsets, so RIN 3 passes and RIN 4 gives an empty text.
  if (rin < 1 || static_cast<std::size_t>(rin) >= xrefEnds_.size()) return {};
  const std::uint32_t start = xrefEnds_[static_cast<std::size_t>(rin) - 1];
  const std::uint32_t end = xrefEnds_[static_cast<std::size_t>(rin)];
  return std::string_view(xrefs_.data() + start, end - start);
}

namespace {

// A slot of the cross-reference index: the upper half of the text's hash
// beside the RIN, so that a probe compares texts only when the halves are
// equal; 0 is an empty slot (RINs start at 1).
std::uint64_t IndexSlot(std::uint64_t hash, std::size_t rin) {
  return (hash & 0xffffffff00000000u) | rin;
}
std::int32_t RinIn(std::uint64_t slot) {
  return static_cast<std::int32_t>(slot & 0xffffffffu);
}
bool SameHash(std::uint64_t slot, std::uint64_t hash) {
  return (slot >> 32) == (hash >> 32);
}
std::uint64_t HashOf(std::string_view xref) {
  return std::hash<std::string_view>{}(xref);
}

}  // namespace

std::vector<std::uint64_t> FamilyModel::IndexCrossReferences() const {
  const std::size_t held = xrefEnds_.empty() ? 0 : xrefEnds_.size() - 1;
  // A negative count becomes 0 before the cast, which would otherwise turn it into a huge size.
  const std::size_t persons =
      std::min(held, static_cast<std::size_t>(std::max(individualCount_, 0)));
  // Three persons give 2, 4, then 8 slots. At least half stay empty, which is what ends every
  // probe loop.
  std::size_t slots = 2;
  while (slots < 2 * persons) slots *= 2;
  std::vector<std::uint64_t> table(slots, 0);
  const std::size_t mask = slots - 1;
  // The hashes of a block of persons first, then their slots: the loop
  // that fills the slots is short enough for the processor to wait on many
  // of its scattered reads at once.
  constexpr std::size_t kBlock = 256;
  std::array<std::uint64_t, kBlock> hashes;
  for (std::size_t first = 1; first <= persons; first += kBlock) {
    // With 300 persons the second block starts at 257 and takes 301 - 257 = 44.
    const std::size_t count = std::min(kBlock, persons + 1 - first);
    for (std::size_t k = 0; k < count; ++k) {
      hashes[k] = HashOf(CrossReference(static_cast<std::int32_t>(first + k)));
    }
    for (std::size_t k = 0; k < count; ++k) {
      const std::size_t rin = first + k;
      const std::string_view xref =
          CrossReference(static_cast<std::int32_t>(rin));
      if (xref.empty()) continue;
      const std::uint64_t hash = hashes[k];
      std::size_t at = hash & mask;
      // Different texts can share the upper half of their hashes, so the texts themselves decide
      // whether the slot is a duplicate or the probe moves on.
      while (table[at] != 0 && !(SameHash(table[at], hash) &&
                                 CrossReference(RinIn(table[at])) == xref)) {
        at = (at + 1) & mask;
      }
      // A cross-reference met again keeps its first RIN.
      if (table[at] == 0) table[at] = IndexSlot(hash, rin);
    }
  }
  return table;
}

std::int32_t FamilyModel::RinOfCrossReference(std::string_view xref) const {
  if (xref.empty()) return 0;
  const std::vector<std::uint64_t>& table =
      rinsByCrossReference_.Get([this] { return IndexCrossReferences(); });
  const std::uint64_t hash = HashOf(xref);
  const std::size_t mask = table.size() - 1;
  // Probes in the same order as the build. Slots are never emptied one by one, so reaching an
  // empty one proves the text is absent.
  for (std::size_t at = hash & mask; table[at] != 0; at = (at + 1) & mask) {
    if (SameHash(table[at], hash) && CrossReference(RinIn(table[at])) == xref) {
      return RinIn(table[at]);
    }
  }
  return 0;
}

paf::NameViews NameViewsOf(const FamilyModel& model, const Person& person) {
  paf::NameViews views{model.NameText(person.surnameName),
                       model.NameText(person.given1Name),
                       model.NameText(person.given2Name),
                       model.NameText(person.given3Name), std::nullopt};
  // Leaving the title unset keeps a missing title number apart from a title whose text is empty.
  if (person.titleName != 0) views.title = model.NameText(person.titleName);
  return views;
}

paf::NameTexts NameTextsOf(const FamilyModel& model, const Person& person) {
  const paf::NameViews views = NameViewsOf(model, person);
  paf::NameTexts texts{std::string(views.surname), std::string(views.given1),
                       std::string(views.given2), std::string(views.given3),
                       std::nullopt};
  if (views.title) texts.title = std::string(*views.title);
  return texts;
}

}  // namespace family
