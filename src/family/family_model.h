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

#include <array>
#include <atomic>
#include <cstdint>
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

struct Person {
  std::int32_t surnameName = 0;
  std::int32_t given1Name = 0;
  std::int32_t given2Name = 0;
  std::int32_t given3Name = 0;
  std::int32_t titleName = 0;
  char sex = '\0';  // 'M', 'F', 'D' (deleted) or as stored
  paf::EncodedDate birthDate;
  paf::EncodedDate christeningDate;
  paf::EncodedDate deathDate;
  paf::EncodedDate burialDate;
  Place birthPlace{};
  Place christeningPlace{};
  Place deathPlace{};
  Place burialPlace{};
  std::int32_t nextSiblingRin = 0;   // 0 = last child
  std::int32_t firstMarriage = 0;    // 0 = none
  std::int32_t parentsMarriage = 0;  // 0 = parents not recorded

  friend bool operator==(const Person&, const Person&) = default;
};

struct Marriage {
  std::int32_t husbandRin = 0;
  std::int32_t wifeRin = 0;
  std::int32_t firstChildRin = 0;
  std::int32_t husbandNextMarriage = 0;
  std::int32_t wifeNextMarriage = 0;
  paf::EncodedDate eventDate;
  Place eventPlace{};

  friend bool operator==(const Marriage&, const Marriage&) = default;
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

  // Filling the model, for the sources.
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

  static const Person kNoPerson;
  static const Marriage kNoMarriage;

  SourceKind kind_ = SourceKind::kPaf;
  std::int32_t individualCount_ = 0;
  std::int32_t marriageCount_ = 0;
  std::vector<Person> persons_;
  std::vector<Marriage> marriages_;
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
