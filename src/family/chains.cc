/*
 * Sets up the mark tables behind the chain walks and numbers each walk, so marks of earlier walks
 * go stale without clearing.
 */
#include "family/chains.h"

#include <algorithm>

namespace family {

Chains::Chains(const FamilyModel& model, std::int32_t individualCount,
               std::int32_t marriageCount)
    : model_(model),
      individualCount_(std::max(individualCount, 0)),
      marriageCount_(std::max(marriageCount, 0)),
      childMarks_(static_cast<std::size_t>(individualCount_) + 1, 0),
      familyMarks_(static_cast<std::size_t>(marriageCount_) + 1, 0) {}

std::uint32_t Chains::NextWalk(std::uint32_t* walk,
                               std::vector<std::uint32_t>* marks) {
  if (++*walk == 0) {
    // After the wrap an old mark could equal a new walk's number and end it early.
    std::fill(marks->begin(), marks->end(), 0);
    *walk = 1;
  }
  return *walk;
}

}  // namespace family
