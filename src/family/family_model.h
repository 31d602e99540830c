// The family model: the persons, marriages (families) and name texts that
// the report, the search, the individual summary and the session read,
// whichever source filled it.
//
// Two sources fill it: the three files of a PAF database (paf_source.h) and
// a GEDCOM file (gedcom/gedcom_source.h). Numbers are 32-bit; RIN n is
// person n and marriage n is marriage n, both from 1; 0 is none. Links are
// kept as the source gave them and never trusted: a number outside
// 1 .. count, a negative one from a damaged database included, counts as
// absent wherever a reader follows it. Name texts have any length; a name
// number of a person or place is an index into the model's name table, 0
// the empty text (for a PAF database, number 0 is the header record, read
// like any other). Texts are code page 437 bytes for a PAF database and
// UTF-8 for a GEDCOM file, as stored.
#ifndef ORVANT_FAMILY_FAMILY_MODEL_H_
#define ORVANT_FAMILY_FAMILY_MODEL_H_

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "paf/names.h"
#include "paf/records.h"

namespace family {

enum class SourceKind {
  kPaf,     // code page 437 texts, a-z case rules, at most 32,767 of each
  kGedcom,  // UTF-8 texts, Unicode case rules, no limit but memory
};

/// Place levels 1 to 4 as name numbers.
using Place = std::array<std::int32_t, paf::kPlaceLevels>;

/// How a child belongs to a family, toward one side of it: by birth, by
/// adoption, fostering, sealing, as a stepchild, or not said. A PAF
/// database says nothing (unknown); a GEDCOM file says it with PEDI or with
/// _FREL and _MREL under CHIL.
enum class LinkKind : std::uint8_t {
  kUnknown = 0,
  kBirth = 1,
  kAdopted = 2,
  kFoster = 3,
  kSealing = 4,
  kStep = 5,
};

/// A link of blood: what the report's relatives and the finder's lines
/// follow (unknown counts, as a file that says nothing means birth).
constexpr bool IsBlood(LinkKind kind) {
  return kind == LinkKind::kUnknown || kind == LinkKind::kBirth;
}
/// Adopted and foster links, which --adopted follows as if of blood.
constexpr bool IsAdoptive(LinkKind kind) {
  return kind == LinkKind::kAdopted || kind == LinkKind::kFoster;
}

/// The kinds of a child's link to a family toward the partners of each
/// slot: `father` toward those named as husband, `mother` toward those named
/// as wife. One byte, four bits a side.
struct LinkKinds {
  std::uint8_t packed = 0;

  constexpr LinkKinds() = default;
  constexpr LinkKinds(LinkKind father, LinkKind mother)
      : packed(
            static_cast<std::uint8_t>(static_cast<unsigned>(father) |
                                      (static_cast<unsigned>(mother) << 4))) {}
  constexpr LinkKind father() const {
    return static_cast<LinkKind>(packed & 0x0fu);
  }
  constexpr LinkKind mother() const {
    return static_cast<LinkKind>(packed >> 4);
  }
  friend bool operator==(const LinkKinds&, const LinkKinds&) = default;
};

/// The slot that names a partner in a family: HUSB or WIFE. Only the slot
/// says which of a person's links a family's chains go through; the words
/// of a GEDCOM source go by SEX when it is known.
enum class Slot : std::uint8_t { kHusband, kWife };

/// One of a person's parents' families, with the kinds of the link.
struct ParentLink {
  std::int32_t family = 0;
  LinkKinds kinds;
};

/// One partner of a family and the slot that names it.
struct Partner {
  std::int32_t rin = 0;
  Slot slot = Slot::kHusband;
};

/// The four dated events of a person, in the order of their bits in
/// Person::yearHigh.
enum class PersonEvent : std::uint8_t {
  kBirth = 0,
  kChristening = 1,
  kDeath = 2,
  kBurial = 3,
};

/// The twelve bits of a stored date's year, and the largest year a person's
/// date holds with its two bits of Person::yearHigh.
inline constexpr int kYearLowBits = 12;
inline constexpr int kLargestPersonYear = (1 << (kYearLowBits + 2)) - 1;

/// The bits of Person::yearHigh that keep the part of `year` (0 to
/// kLargestPersonYear) past a stored date's twelve bits for `event`.
constexpr std::uint8_t YearHighBits(PersonEvent event, int year) {
  return static_cast<std::uint8_t>(
      ((static_cast<unsigned>(year) >> kYearLowBits) & 0x3u)
      << (2 * static_cast<unsigned>(event)));
}

// The person record. It is most of a large tree's memory (a million persons
// in one vector), so it keeps what nearly every person has inline and what
// few have in side tables of the model, found through a flag:
// - The first parents' family is parentsMarriage, its kinds parentKinds;
//   further parents' families are the model's side table (kMoreParents).
// - The families it is a partner in are its chain (firstMarriage, then the
//   family's next one on the side of the slot that names it); a family it
//   is named in past the first husband and first wife is in a side table
//   (kMorePartnerFamilies).
// - The cross-reference of a GEDCOM record is the model's text table, by
//   RIN (CrossReference).
// - A date holds a 12-bit year; yearHigh keeps two bits more for each of
//   the four dates (bits 0-1 birth, 2-3 christening, 4-5 death, 6-7
//   burial), so a GEDCOM source has room for years up to 16383 (it keeps
//   those up to 9999); Year gives the whole year.
// - flags say what a date cannot: an event known without a date (a DEAT
//   with no DATE), and a restriction (RESN CONFIDENTIAL or PRIVACY).
// The three one-byte fields fill what the alignment of the places would
// leave empty after the dates, so the record is no larger than one that
// has none of them.
struct Person {
  // Bits of `flags`.
  static constexpr std::uint8_t kMoreParents = 1u << 0;
  static constexpr std::uint8_t kMorePartnerFamilies = 1u << 1;
  static constexpr std::uint8_t kBirthKnown = 1u << 2;  // without a date
  static constexpr std::uint8_t kDeathKnown = 1u << 3;  // without a date
  static constexpr std::uint8_t kConfidential = 1u << 4;
  static constexpr std::uint8_t kPrivacy = 1u << 5;

  std::int32_t surnameName = 0;
  std::int32_t given1Name = 0;
  std::int32_t given2Name = 0;
  std::int32_t given3Name = 0;
  std::int32_t titleName = 0;
  char sex = '\0';  // 'M', 'F', 'D' (deleted), 'U', 'X' or as stored
  paf::EncodedDate birthDate;
  paf::EncodedDate christeningDate;
  paf::EncodedDate deathDate;
  paf::EncodedDate burialDate;
  LinkKinds parentKinds;  // of the link to parentsMarriage
  std::uint8_t flags = 0;
  std::uint8_t yearHigh = 0;
  Place birthPlace{};
  Place christeningPlace{};
  Place deathPlace{};
  Place burialPlace{};
  std::int32_t nextSiblingRin = 0;   // 0 = last child
  std::int32_t firstMarriage = 0;    // 0 = none
  std::int32_t parentsMarriage = 0;  // 0 = parents not recorded

  bool Has(std::uint8_t flag) const { return (flags & flag) != 0; }

  /// The stored date of one of the four events.
  const paf::EncodedDate& Date(PersonEvent event) const {
    switch (event) {
      case PersonEvent::kBirth:
        return birthDate;
      case PersonEvent::kChristening:
        return christeningDate;
      case PersonEvent::kDeath:
        return deathDate;
      case PersonEvent::kBurial:
        break;
    }
    return burialDate;
  }
  /// The year of one of the four events in full: the date's twelve bits
  /// and the event's two of yearHigh (none for a PAF database, whose dates
  /// hold twelve); 0 when the date gives no year. Every reader of a
  /// person's years goes through it.
  int Year(PersonEvent event) const {
    const auto high = (static_cast<unsigned>(yearHigh) >>
                       (2 * static_cast<unsigned>(event))) &
                      0x3u;
    return Date(event).year() | static_cast<int>(high << kYearLowBits);
  }

  friend bool operator==(const Person&, const Person&) = default;
};

// The family record. It has no byte to spare (a flag would add four with
// its alignment), so its partners past the husband and wife are found in
// the side table by a search, which costs nothing while the table is
// empty.
struct Marriage {
  std::int32_t husbandRin = 0;  // the first HUSB
  std::int32_t wifeRin = 0;     // the first WIFE
  std::int32_t firstChildRin = 0;
  std::int32_t husbandNextMarriage = 0;
  std::int32_t wifeNextMarriage = 0;
  paf::EncodedDate eventDate;
  Place eventPlace{};

  friend bool operator==(const Marriage&, const Marriage&) = default;
};

/// The side tables of the lists: what the few persons and families with
/// more than one parents' family or more than two partners have beyond the
/// record. Each is sorted by its first field, then in the order the source
/// gave.
struct FamilyLists {
  struct MoreParent {
    std::int32_t rin = 0;
    ParentLink link;
  };
  struct MoreChild {
    std::int32_t family = 0;
    std::int32_t rin = 0;
  };
  struct MorePartner {
    std::int32_t family = 0;
    Partner partner;
  };
  struct MorePartnerFamily {
    std::int32_t rin = 0;
    std::int32_t family = 0;
  };
  std::vector<MoreParent> parents;    // by RIN: links past the first
  std::vector<MoreChild> children;    // by family: the children those link
  std::vector<MorePartner> partners;  // by family: past the first two
  std::vector<MorePartnerFamily> partnerFamilies;  // by RIN: the same

  bool empty() const {
    return parents.empty() && children.empty() && partners.empty() &&
           partnerFamilies.empty();
  }
};

class FamilyModel {
 public:
  FamilyModel() = default;
  FamilyModel(FamilyModel&&) = default;
  FamilyModel& operator=(FamilyModel&&) = default;

  SourceKind kind() const { return kind_; }
  std::int32_t individualCount() const { return individualCount_; }
  std::int32_t marriageCount() const { return marriageCount_; }

  /// Person `rin`; one that is not held (a negative RIN, or past what the
  /// source holds) reads as a person of zeros.
  const Person& person(std::int32_t rin) const {
    return rin >= 0 && static_cast<std::size_t>(rin) < persons_.size()
               ? persons_[static_cast<std::size_t>(rin)]
               : kNoPerson;
  }
  const Marriage& marriage(std::int32_t number) const {
    return number >= 0 && static_cast<std::size_t>(number) < marriages_.size()
               ? marriages_[static_cast<std::size_t>(number)]
               : kNoMarriage;
  }
  /// The text of name `number`; empty for a negative number or one past the
  /// table. Valid as long as the model.
  std::string_view NameText(std::int32_t number) const {
    if (number < 0 || static_cast<std::size_t>(number) + 1 >= nameEnds_.size())
      return {};
    const std::uint32_t start = nameEnds_[static_cast<std::size_t>(number)];
    const std::uint32_t end = nameEnds_[static_cast<std::size_t>(number) + 1];
    return std::string_view(names_.data() + start, end - start);
  }
  /// How many name numbers there are, 0 included.
  std::int32_t nameCount() const {
    return nameEnds_.empty() ? 0
                             : static_cast<std::int32_t>(nameEnds_.size() - 1);
  }
  /// The GEDCOM cross-reference of `rin` ("@I12@"), empty when it has none
  /// or the source is a PAF database.
  std::string_view CrossReference(std::int32_t rin) const;
  /// The first RIN, from 1 to individualCount() in order, whose
  /// cross-reference is exactly `xref`; 0 when none is, and for the empty
  /// text (a person without a cross-reference is found by none). The
  /// first call builds an index of the cross-references, and later calls
  /// probe it: a million persons cost one pass on the first call and not
  /// on each. Calls may come from several threads at once, but none while
  /// the model is being filled.
  std::int32_t RinOfCrossReference(std::string_view xref) const;

  /// Calls `visit(link)` for each parents' family of `rin` in its order:
  /// parentsMarriage first, then the others. Numbers are not checked.
  template <typename Visit>
  void ForEachParentLink(std::int32_t rin, Visit&& visit) const {
    const Person& p = person(rin);
    if (p.parentsMarriage != 0)
      visit(ParentLink{p.parentsMarriage, p.parentKinds});
    if (!p.Has(Person::kMoreParents)) return;
    for (auto it = LowerBound(lists_.parents, rin);
         it != lists_.parents.end() && it->rin == rin; ++it) {
      visit(it->link);
    }
  }
  /// The kinds of the link of `rin` to family `family`, when it has one.
  std::optional<LinkKinds> KindsOfLink(std::int32_t rin,
                                       std::int32_t family) const;
  /// Calls `visit(partner)` for each partner of family `number` in its
  /// order: the husband, the wife, then any further partner.
  template <typename Visit>
  void ForEachPartner(std::int32_t number, Visit&& visit) const {
    const Marriage& m = marriage(number);
    if (m.husbandRin != 0) visit(Partner{m.husbandRin, Slot::kHusband});
    if (m.wifeRin != 0) visit(Partner{m.wifeRin, Slot::kWife});
    if (lists_.partners.empty()) return;
    for (auto it = LowerBound(lists_.partners, number);
         it != lists_.partners.end() && it->family == number; ++it) {
      visit(it->partner);
    }
  }
  /// The slot that names `rin` in family `number` (the first when both
  /// do), or none.
  std::optional<Slot> SlotOf(std::int32_t rin, std::int32_t number) const;
  /// The children a family has through links other than their first, and
  /// the families a person is a partner in past the first two partners, in
  /// their order.
  std::span<const FamilyLists::MoreChild> MoreChildren(
      std::int32_t number) const {
    return Range(lists_.children, number);
  }
  std::span<const FamilyLists::MorePartnerFamily> MorePartnerFamilies(
      std::int32_t rin) const {
    if (!person(rin).Has(Person::kMorePartnerFamilies)) return {};
    return Range(lists_.partnerFamilies, rin);
  }
  const FamilyLists& lists() const { return lists_; }
  /// Element n is person n, as the source filled them.
  const std::vector<Person>& persons() const { return persons_; }

  // Filling the model, for the sources.
  /// The side tables, sorted as FamilyLists says; the flags of the persons
  /// and families they name are the source's to set.
  FamilyLists& mutableLists() { return lists_; }
  void set_kind(SourceKind kind) { kind_ = kind; }
  void set_individualCount(std::int32_t count) {
    individualCount_ = count;
    rinsByCrossReference_.Clear();
  }
  void set_marriageCount(std::int32_t count) { marriageCount_ = count; }
  /// Element n is person n (element 0, RIN 0, is read like any other).
  std::vector<Person>& mutablePersons() { return persons_; }
  std::vector<Marriage>& mutableMarriages() { return marriages_; }
  /// Appends the next name text; gives its number (the first is 0).
  std::int32_t AddNameText(std::string_view text);
  /// Appends the cross-reference of the next RIN (from 1).
  void AddCrossReference(std::string_view xref);
  /// Room for the cross-references of `persons` persons of about `bytes`
  /// bytes in all.
  void ReserveCrossReferences(std::size_t persons, std::size_t bytes);

 private:
  // A table made on first use and kept: a lazily initialised pointer,
  // published by compare-and-swap, so that concurrent first calls are safe
  // (each may make a table; one is kept, the others dropped). Moving it
  // takes the table along; the model's texts it indexes move with it.
  class LazyTable {
   public:
    LazyTable() = default;
    LazyTable(LazyTable&& other) noexcept
        : table_(other.table_.exchange(nullptr)) {}
    LazyTable& operator=(LazyTable&& other) noexcept {
      if (this != &other)
        delete table_.exchange(other.table_.exchange(nullptr));
      return *this;
    }
    ~LazyTable() { delete table_.load(); }
    LazyTable(const LazyTable&) = delete;
    LazyTable& operator=(const LazyTable&) = delete;

    /// The table, made by `make` when there is none yet.
    template <typename Make>
    const std::vector<std::uint64_t>& Get(Make make) const {
      if (const auto* table = table_.load(std::memory_order_acquire)) {
        return *table;
      }
      auto* made = new std::vector<std::uint64_t>(make());
      std::vector<std::uint64_t>* none = nullptr;
      if (table_.compare_exchange_strong(none, made, std::memory_order_acq_rel,
                                         std::memory_order_acquire)) {
        return *made;
      }
      delete made;
      return *none;
    }
    /// Drops the table; not while another thread may call Get.
    void Clear() {
      if (table_.load(std::memory_order_relaxed) != nullptr) {
        delete table_.exchange(nullptr);
      }
    }

   private:
    mutable std::atomic<std::vector<std::uint64_t>*> table_{nullptr};
  };

  std::vector<std::uint64_t> IndexCrossReferences() const;

  template <typename Item>
  static typename std::vector<Item>::const_iterator LowerBound(
      const std::vector<Item>& items, std::int32_t key) {
    return std::lower_bound(
        items.begin(), items.end(), key,
        [](const Item& item, std::int32_t k) { return KeyOf(item) < k; });
  }
  template <typename Item>
  static std::span<const Item> Range(const std::vector<Item>& items,
                                     std::int32_t key) {
    auto from = LowerBound(items, key);
    auto to = from;
    while (to != items.end() && KeyOf(*to) == key) ++to;
    return {from, to};
  }
  static std::int32_t KeyOf(const FamilyLists::MoreParent& item) {
    return item.rin;
  }
  static std::int32_t KeyOf(const FamilyLists::MoreChild& item) {
    return item.family;
  }
  static std::int32_t KeyOf(const FamilyLists::MorePartner& item) {
    return item.family;
  }
  static std::int32_t KeyOf(const FamilyLists::MorePartnerFamily& item) {
    return item.rin;
  }

  static const Person kNoPerson;
  static const Marriage kNoMarriage;

  SourceKind kind_ = SourceKind::kPaf;
  std::int32_t individualCount_ = 0;
  std::int32_t marriageCount_ = 0;
  std::vector<Person> persons_;
  std::vector<Marriage> marriages_;
  FamilyLists lists_;
  // All name texts one after another; text n runs from nameEnds_[n] to
  // nameEnds_[n + 1].
  std::string names_;
  std::vector<std::uint32_t> nameEnds_;
  std::string xrefs_;
  std::vector<std::uint32_t> xrefEnds_;
  // RINs by the hash of their cross-references: open addressing with
  // linear probing, a power of two of slots at most half full, each slot
  // half the hash and a RIN, 0 an empty one. Each cross-reference is in it
  // once, with its first RIN.
  LazyTable rinsByCrossReference_;
};

/// The five name texts of `person`: the surname and the three given names
/// whatever their number, the title only when its number is not 0.
paf::NameTexts NameTextsOf(const FamilyModel& model, const Person& person);
/// The same as views into the model's texts, valid as long as the model.
paf::NameViews NameViewsOf(const FamilyModel& model, const Person& person);

}  // namespace family

#endif  // ORVANT_FAMILY_FAMILY_MODEL_H_
