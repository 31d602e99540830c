// The links a source names (a person's parents' family and the families it
// is a spouse in; a family's husband, wife and children) turned into the
// chains the model holds: each family's chain of children through
// nextSiblingRin, each person's chain of marriages through the next-marriage
// field of that person's side.
//
// One set of rules for every source that names families rather than chains
// (a GEDCOM file, the benchmark's generator, tests), so a tree read directly
// and the database imported from it have the same chains:
// - A person's parentsMarriage is its parents' family when that names a
//   family; otherwise the first family that lists it as a child.
// - A family's chain of children holds the children it lists whose
//   parentsMarriage it is, in its order, each once; then any other person
//   whose parentsMarriage it is, by RIN, so every child is reachable.
// - A person's marriage chain holds the families it names as a spouse in
//   which it is husband or wife, in its order and each once, then any
//   further family that names it as husband or wife, by number.
// - A person's further parents' families are those it names after the
//   first, in its order, then any other family that lists it as a child,
//   by number, each once; the first is parentsMarriage. A family has the
//   children of its further links in the model's side table, by RIN.
// - The kinds of a link are those the person gives it, each side replaced
//   by what the family says of the child on that side, when it says.
// - A family's partners past its husband and wife stay in its order in the
//   side table, and each such person has the family in the side table of
//   partner families.
// - A link to a person or family that does not exist becomes 0, or is
//   left out of a list.
#ifndef ORVANT_FAMILY_FAMILY_LINKS_H_
#define ORVANT_FAMILY_FAMILY_LINKS_H_

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "family/family_model.h"

namespace family {

class FamilyLinks {
 public:
  /// Room for this many persons and families, so a large tree's lists are
  /// made once at their size.
  void Reserve(std::size_t persons, std::size_t families);
  /// What a family says of the kinds of a child's link to it: either
  /// side may be left unsaid.
  struct StatedKinds {
    std::int32_t child = 0;
    std::optional<LinkKind> father;
    std::optional<LinkKind> mother;
  };
  /// A person's or a family's links past what every record holds.
  struct MorePersonLinks {
    std::span<const ParentLink> parents;  // after the first
  };
  struct MoreFamilyLinks {
    std::span<const Partner> partners;  // after the husband and wife
    std::span<const StatedKinds> kinds;
  };

  /// The next person (RINs from 1, in order of the calls).
  void AddPerson(std::int32_t parentsFamily,
                 std::span<const std::int32_t> spouseFamilies,
                 MorePersonLinks more = {});
  /// The next family (numbers from 1).
  void AddFamily(std::int32_t husband, std::int32_t wife,
                 std::span<const std::int32_t> children,
                 MoreFamilyLinks more = {});

  /// For a source read in pieces: room for `persons` persons and
  /// `families` families, whose links the pieces then set (each its own
  /// run of them, apart, on a thread of its own) with a Piece each, and
  /// Join puts together.
  void Resize(std::size_t persons, std::size_t families);
  class Piece;
  /// The lists of `pieces`, which are in order and together set every
  /// person and family, after one another; then the links are as if added
  /// one by one.
  void Join(std::span<Piece* const> pieces);

  std::int32_t personCount() const {
    return static_cast<std::int32_t>(spouseEnds_.size());
  }
  std::int32_t familyCount() const {
    return static_cast<std::int32_t>(childEnds_.size());
  }

  /// Sets the links of persons[1 .. personCount()] and marriages[1 ..
  /// familyCount()] (both vectors are made that long, element 0 unused) by
  /// the rules above; their other fields are left alone. It uses the links
  /// up: each list goes once no step needs it any more, so a large tree's
  /// chains are made in little more room than they take.
  void Derive(std::vector<Person>* persons,
              std::vector<Marriage>* marriages) &&;
  /// The same with the side tables of the lists into *lists, and the flags
  /// that lead to them set; the kinds of the first link the caller set in
  /// each person's parentKinds are kept, unless the family says otherwise.
  void Derive(std::vector<Person>* persons, std::vector<Marriage>* marriages,
              FamilyLists* lists) &&;

 private:
  bool ValidPerson(std::int32_t rin) const {
    return rin >= 1 && rin <= personCount();
  }
  bool ValidFamily(std::int32_t number) const {
    return number >= 1 && number <= familyCount();
  }
  /// The children family `number` lists, in its order.
  std::span<const std::int32_t> ChildrenOf(std::int32_t number) const;
  // The steps of Derive, in their order.
  void LinkParents(std::vector<Person>& persons) const;
  void LinkChildren(std::vector<Person>& persons,
                    std::vector<Marriage>& marriages) const;
  void LinkMarriages(std::vector<Person>& persons,
                     std::vector<Marriage>& marriages) const;
  void LinkLists(std::vector<Person>& persons, FamilyLists* lists) const;
  /// The families that name each person as husband or wife, by person and
  /// then by number (into *named), and where each person's start there
  /// (person p's run up to person p + 1's start).
  std::vector<std::uint32_t> SpousesNamedBy(
      const std::vector<Marriage>& marriages,
      std::vector<std::int32_t>* named) const;

  std::vector<std::int32_t> parentsFamily_;
  std::vector<std::uint32_t> spouseEnds_;  // person i's families end here
  std::vector<std::int32_t> spouseFamilies_;
  std::vector<std::int32_t> husband_;
  std::vector<std::int32_t> wife_;
  std::vector<std::uint32_t> childEnds_;
  std::vector<std::int32_t> children_;
  // The few links past what every record holds: by person index (from 0)
  // and by family index, in order.
  struct MoreParent {
    std::int32_t person = 0;
    ParentLink link;
  };
  struct MorePartner {
    std::int32_t family = 0;
    Partner partner;
  };
  struct MoreKinds {
    std::int32_t family = 0;
    StatedKinds kinds;
  };
  std::vector<MoreParent> moreParents_;
  std::vector<MorePartner> morePartners_;
  std::vector<MoreKinds> moreKinds_;
};

/// The persons with two or more parents' families whose link is of blood
/// on either side (IsBlood), by RIN, each with how many: those the report
/// follows as birth families. `persons` and `lists` as Derive left them.
std::vector<std::pair<std::int32_t, int>> SeveralBirthFamilies(
    const std::vector<Person>& persons, const FamilyLists& lists);

/// The links of one run of the persons and families of a FamilyLinks made
/// with Resize: the persons from `firstPerson` (a RIN) and the families from
/// `firstFamily` on, `persons` and `families` of each, in their order. A
/// Piece writes only its own run, so pieces may be filled at once.
class FamilyLinks::Piece {
 public:
  /// `pointers`: about how many spouse families, and how many children,
  /// the run names at the most; each list gets that room at once (more
  /// only makes it grow).
  Piece(FamilyLinks* whole, std::int32_t firstPerson, std::int32_t persons,
        std::int32_t firstFamily, std::int32_t families, std::size_t pointers);
  /// The next person or family of the run; false, and nothing kept, past
  /// its end.
  bool AddPerson(std::int32_t parentsFamily,
                 std::span<const std::int32_t> spouseFamilies,
                 MorePersonLinks more = {});
  bool AddFamily(std::int32_t husband, std::int32_t wife,
                 std::span<const std::int32_t> children,
                 MoreFamilyLinks more = {});
  /// How many persons the run holds.
  std::size_t persons() const { return persons_.size(); }
  /// True when the piece got exactly its persons and families.
  bool filled() const {
    return nextPerson_ == persons_.size() && nextFamily_ == husband_.size();
  }

 private:
  friend class FamilyLinks;
  // The whole's own room for this run; a person's and a family's lists are
  // counted there until Join makes the counts ends.
  std::span<std::int32_t> parentsFamily_;
  std::span<std::uint32_t> persons_;
  std::span<std::int32_t> husband_;
  std::span<std::int32_t> wife_;
  std::span<std::uint32_t> families_;
  std::size_t nextPerson_ = 0;
  std::size_t nextFamily_ = 0;
  std::vector<std::int32_t> spouseFamilies_;
  std::vector<std::int32_t> children_;
  std::int32_t firstPerson_ = 1;
  std::int32_t firstFamily_ = 1;
  std::vector<MoreParent> moreParents_;
  std::vector<MorePartner> morePartners_;
  std::vector<MoreKinds> moreKinds_;
};

}  // namespace family

#endif  // ORVANT_FAMILY_FAMILY_LINKS_H_
