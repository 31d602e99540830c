// The chains of the family model, walked with a loop guard: the children of
// a family, and the families in which a person is a partner.
//
// A family lists its children as a chain (the first child, then each child's
// next sibling), and a person his or her families as another (the first
// family, then the family's next one on the person's side: the husband's
// chain for a man, the wife's for anyone else). Links are never trusted: a
// number outside 1 .. count ends a chain, and a chain that comes back to a
// record it has passed ends there, so a damaged database neither hangs a
// walk nor sends it outside the tables. Each record is met at most once in
// one walk, in chain order.
//
// The guard is a mark per record holding the number of the walk that last
// passed it (a generation stamp), so starting a walk costs nothing however
// large the tables: Chains keeps the marks from walk to walk, one table for
// children and one for families. A walk of children may run inside a walk
// of families and the other way round, never one inside another of the same
// kind, whose marks it would share.
//
// Callers see family numbers and RINs only, never the links themselves, so
// the chains can become lists of their own (a child with several parents'
// families, a family with more than two partners) without changing them.
#ifndef ORVANT_FAMILY_CHAINS_H_
#define ORVANT_FAMILY_CHAINS_H_

#include <cstdint>
#include <type_traits>
#include <vector>

#include "family/family_model.h"

namespace family {

class Chains {
 public:
  /// Walks `model`'s chains, numbers valid up to its own counts. The model
  /// must outlive the walker.
  explicit Chains(const FamilyModel& model)
      : Chains(model, model.individualCount(), model.marriageCount()) {}
  /// The same with the RINs valid from 1 to `individualCount` and the family
  /// numbers from 1 to `marriageCount` (a negative count is 0).
  Chains(const FamilyModel& model, std::int32_t individualCount,
         std::int32_t marriageCount);

  /// Calls `visit(rin)` for each child of family `family` in the order the
  /// family lists them, and gives true; when `visit` gives false (it may
  /// give nothing instead), stops there and gives false. A family number
  /// outside the count has no children.
  template <typename Visit>
  bool ForEachChild(std::int32_t family, Visit&& visit) {
    if (!ValidFamily(family)) return true;
    const std::uint32_t walk = NextWalk(&childWalk_, &childMarks_);
    for (std::int32_t rin = model_.marriage(family).firstChildRin;
         ValidRin(rin) && childMarks_[static_cast<std::size_t>(rin)] != walk;
         rin = model_.person(rin).nextSiblingRin) {
      childMarks_[static_cast<std::size_t>(rin)] = walk;
      if (!Goes(visit, rin)) return false;
    }
    return true;
  }

  /// Calls `visit(number)` for each family in which person `rin` is a
  /// partner, in the order of the person's chain; stops as ForEachChild. A
  /// RIN outside the count is in no family.
  template <typename Visit>
  bool ForEachPartnerFamily(std::int32_t rin, Visit&& visit) {
    if (!ValidRin(rin)) return true;
    const Person& person = model_.person(rin);
    const bool husband = person.sex == 'M';
    const std::uint32_t walk = NextWalk(&familyWalk_, &familyMarks_);
    for (std::int32_t number = person.firstMarriage;
         ValidFamily(number) &&
         familyMarks_[static_cast<std::size_t>(number)] != walk;) {
      familyMarks_[static_cast<std::size_t>(number)] = walk;
      const Marriage& family = model_.marriage(number);
      if (!Goes(visit, number)) return false;
      number = husband ? family.husbandNextMarriage : family.wifeNextMarriage;
    }
    return true;
  }

  bool ValidRin(std::int32_t rin) const {
    return rin >= 1 && rin <= individualCount_;
  }
  bool ValidFamily(std::int32_t number) const {
    return number >= 1 && number <= marriageCount_;
  }

 private:
  /// The number of a new walk over `marks`; when the numbers run out, every
  /// mark is cleared and they start again.
  static std::uint32_t NextWalk(std::uint32_t* walk,
                                std::vector<std::uint32_t>* marks);

  template <typename Visit>
  static bool Goes(Visit& visit, std::int32_t number) {
    if constexpr (std::is_void_v<std::invoke_result_t<Visit&, std::int32_t>>) {
      visit(number);
      return true;
    } else {
      return visit(number);
    }
  }

  const FamilyModel& model_;
  std::int32_t individualCount_;
  std::int32_t marriageCount_;
  std::vector<std::uint32_t> childMarks_;   // per RIN
  std::vector<std::uint32_t> familyMarks_;  // per family number
  std::uint32_t childWalk_ = 0;
  std::uint32_t familyWalk_ = 0;
};

}  // namespace family

#endif  // ORVANT_FAMILY_CHAINS_H_
