// The lists of the family model, walked with a loop guard: the children of
// a family, and the families in which a person is a partner.
//
// A family lists its children as a chain (the first child, then each
// child's next sibling) of those whose first parents' family it is, and the
// model's side table holds those it has through a later link; a person
// lists his or her families as another chain (the first family, then the
// family's next one on the side of the slot that names the person there),
// and the side table the families that name the person past their first
// two partners. The slot decides, never the sex: a husband without a SEX
// line, or a man named as wife, follows his own side of each family. Only
// when neither slot of a family names the person (a damaged database) does
// the sex choose the side, the husband's for a man. Links are never
// trusted: a number outside 1 .. count ends a chain, and a chain that comes
// back to a record it has passed ends there, so a damaged database neither
// hangs a walk nor sends it outside the tables. Each record is met at most
// once in one walk, in list order.
//
// The guard is a mark per record holding the number of the walk that last
// passed it (a generation stamp), so starting a walk costs nothing however
// large the tables: Chains keeps the marks from walk to walk, one table for
// children and one for families. A walk of children may run inside a walk
// of families and the other way round, never one inside another of the same
// kind, whose marks it would share.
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
    return ForEachChildLink(family, [&visit](std::int32_t rin, LinkKinds) {
      return Goes(visit, rin);
    });
  }

  /// The same with `visit(rin, kinds)`: the kinds of the child's link to
  /// the family.
  template <typename Visit>
  bool ForEachChildLink(std::int32_t family, Visit&& visit) {
    if (!ValidFamily(family)) return true;
    const std::uint32_t walk = NextWalk(&childWalk_, &childMarks_);
    for (std::int32_t rin = model_.marriage(family).firstChildRin;
         ValidRin(rin) && childMarks_[static_cast<std::size_t>(rin)] != walk;
         rin = model_.person(rin).nextSiblingRin) {
      childMarks_[static_cast<std::size_t>(rin)] = walk;
      const Person& child = model_.person(rin);
      const LinkKinds kinds =
          child.parentsMarriage == family
              ? child.parentKinds
              : model_.KindsOfLink(rin, family).value_or(LinkKinds());
      if (!Goes2(visit, rin, kinds)) return false;
    }
    for (const FamilyLists::MoreChild& more : model_.MoreChildren(family)) {
      const std::int32_t rin = more.rin;
      if (!ValidRin(rin) || childMarks_[static_cast<std::size_t>(rin)] == walk)
        continue;
      childMarks_[static_cast<std::size_t>(rin)] = walk;
      const LinkKinds kinds =
          model_.KindsOfLink(rin, family).value_or(LinkKinds());
      if (!Goes2(visit, rin, kinds)) return false;
    }
    return true;
  }

  /// Calls `visit(number)` for each family in which person `rin` is a
  /// partner, in the order of the person's chain, then those that name the
  /// person past their first two partners; stops as ForEachChild. A RIN
  /// outside the count is in no family.
  template <typename Visit>
  bool ForEachPartnerFamily(std::int32_t rin, Visit&& visit) {
    if (!ValidRin(rin)) return true;
    const Person& person = model_.person(rin);
    const bool man = person.sex == 'M';
    const std::uint32_t walk = NextWalk(&familyWalk_, &familyMarks_);
    for (std::int32_t number = person.firstMarriage;
         ValidFamily(number) &&
         familyMarks_[static_cast<std::size_t>(number)] != walk;) {
      familyMarks_[static_cast<std::size_t>(number)] = walk;
      const Marriage& family = model_.marriage(number);
      if (!Goes(visit, number)) return false;
      const bool husbandSide =
          family.husbandRin == rin || (family.wifeRin != rin && man);
      number =
          husbandSide ? family.husbandNextMarriage : family.wifeNextMarriage;
    }
    for (const FamilyLists::MorePartnerFamily& more :
         model_.MorePartnerFamilies(rin)) {
      const std::int32_t number = more.family;
      if (!ValidFamily(number) ||
          familyMarks_[static_cast<std::size_t>(number)] == walk)
        continue;
      familyMarks_[static_cast<std::size_t>(number)] = walk;
      if (!Goes(visit, number)) return false;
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

  template <typename Visit>
  static bool Goes2(Visit& visit, std::int32_t rin, LinkKinds kinds) {
    if constexpr (std::is_void_v<
                      std::invoke_result_t<Visit&, std::int32_t, LinkKinds>>) {
      visit(rin, kinds);
      return true;
    } else {
      return visit(rin, kinds);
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
