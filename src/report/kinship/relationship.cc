#include "report/kinship/relationship.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "report/walk/labels.h"

namespace report {

RelationshipFinder::RelationshipFinder(const family::FamilyModel& model)
    : model_(model), chains_(model) {
  const std::size_t persons =
      static_cast<std::size_t>(std::max(model.individualCount(), 0)) + 1;
  for (Search* search : {&allOfA_, &allOfB_, &nearOfA_, &nearOfB_}) {
    search->stamp.assign(persons, 0);
    search->distance.assign(persons, 0);
    search->child.assign(persons, 0);
  }
}

bool RelationshipFinder::Follows(family::LinkKind kind) const {
  return everyLink_ || family::IsBlood(kind) ||
         (adopted_ && family::IsAdoptive(kind));
}

std::optional<family::LinkKind> RelationshipFinder::KindNotFollowed(
    std::int32_t child, std::int32_t parent) const {
  std::optional<family::LinkKind> kind;
  bool followed = false;
  model_.ForEachParentLink(child, [&](const family::ParentLink& link) {
    model_.ForEachPartner(link.family, [&](const family::Partner& partner) {
      if (partner.rin != parent) return;
      const family::LinkKind toward = partner.slot == family::Slot::kHusband
                                          ? link.kinds.father()
                                          : link.kinds.mother();
      if (family::IsBlood(toward) || (adopted_ && family::IsAdoptive(toward))) {
        followed = true;
      } else if (!kind) {
        kind = toward;
      }
    });
  });
  return followed ? std::nullopt : kind;
}

namespace {

// "Adopted Son", "Stepdaughter", "Foster Child".
std::string ChildWords(family::LinkKind kind, char sex) {
  const char* child = sex == 'M' ? "Son" : sex == 'F' ? "Daughter" : "Child";
  switch (kind) {
    case family::LinkKind::kStep:
      return std::string("Step") + (sex == 'M'   ? "son"
                                    : sex == 'F' ? "daughter"
                                                 : "child");
    case family::LinkKind::kFoster:
      return std::string("Foster ") + child;
    case family::LinkKind::kSealing:
      return std::string("Sealed ") + child;
    default:
      return std::string("Adopted ") + child;
  }
}

// "adoption", "fostering", "a step link", "sealing".
std::string LinkWords(family::LinkKind kind) {
  switch (kind) {
    case family::LinkKind::kStep:
      return "a step link";
    case family::LinkKind::kFoster:
      return "fostering";
    case family::LinkKind::kSealing:
      return "sealing";
    default:
      return "adoption";
  }
}

}  // namespace

bool RelationshipFinder::ThroughOtherLink(
    const BloodRelationship& relationship) const {
  for (const std::vector<std::int32_t>* line :
       {&relationship.lineToA, &relationship.lineToB}) {
    for (std::size_t i = 1; i < line->size(); ++i) {
      if (KindNotFollowed((*line)[i], (*line)[i - 1])) return true;
    }
  }
  return false;
}

std::string RelationshipFinder::AdoptionWords(
    const BloodRelationship& relationship) const {
  // The link nearest B on B's line names B; one higher up, or on A's line,
  // is named after the words.
  const std::vector<std::int32_t>& toB = relationship.lineToB;
  for (std::size_t i = toB.size(); i-- > 1;) {
    const std::optional<family::LinkKind> kind =
        KindNotFollowed(toB[i], toB[i - 1]);
    if (!kind) continue;
    const std::int32_t b = toB.back();
    if (i + 1 != toB.size()) {
      return relationship.words + " by " + LinkWords(*kind);
    }
    std::string words = ChildWords(*kind, model_.person(b).sex);
    const int parentDown = static_cast<int>(i) - 1;
    if (relationship.up != 0 || parentDown != 0) {
      words += " of the " + RelativeWords(relationship.up, parentDown,
                                          model_.person(toB[i - 1]).sex,
                                          relationship.half);
    }
    return words;
  }
  const std::vector<std::int32_t>& toA = relationship.lineToA;
  for (std::size_t i = toA.size(); i-- > 1;) {
    if (const std::optional<family::LinkKind> kind =
            KindNotFollowed(toA[i], toA[i - 1])) {
      return relationship.words + " by " + LinkWords(*kind);
    }
  }
  return relationship.words;
}

template <typename Visit>
void RelationshipFinder::ForEachParent(std::int32_t rin, Visit&& visit) const {
  model_.ForEachParentLink(rin, [&](const family::ParentLink& link) {
    if (!ValidMarriage(link.family)) return;
    model_.ForEachPartner(link.family, [&](const family::Partner& partner) {
      const family::LinkKind kind = partner.slot == family::Slot::kHusband
                                        ? link.kinds.father()
                                        : link.kinds.mother();
      if (ValidRin(partner.rin) && Follows(kind)) {
        visit(partner.rin, link.family, partner.slot);
      }
    });
  });
}

std::int32_t RelationshipFinder::FamilyOf(std::int32_t child,
                                          std::int32_t parent) const {
  std::int32_t found = 0;
  ForEachParent(child,
                [&](std::int32_t rin, std::int32_t family, family::Slot) {
                  if (found == 0 && rin == parent) found = family;
                });
  return found;
}

std::vector<std::int32_t> RelationshipFinder::FollowedFamilies(
    std::int32_t rin) const {
  std::vector<std::int32_t> families;
  model_.ForEachParentLink(rin, [&](const family::ParentLink& link) {
    if (ValidMarriage(link.family) &&
        (Follows(link.kinds.father()) || Follows(link.kinds.mother())) &&
        std::find(families.begin(), families.end(), link.family) ==
            families.end()) {
      families.push_back(link.family);
    }
  });
  return families;
}

bool RelationshipFinder::ChildFollowed(std::int32_t family, std::int32_t parent,
                                       family::LinkKinds kinds) const {
  const std::optional<family::Slot> slot = model_.SlotOf(parent, family);
  if (!slot) return Follows(kinds.father()) || Follows(kinds.mother());
  return Follows(*slot == family::Slot::kHusband ? kinds.father()
                                                 : kinds.mother());
}

void RelationshipFinder::SearchUp(std::int32_t start, Search* search,
                                  const Search* stopAt) {
  ++search->number;
  search->order.clear();
  auto reach = [&](std::int32_t rin, std::int32_t child, int distance) {
    const auto at = static_cast<std::size_t>(rin);
    if (search->stamp[at] == search->number) return;
    search->stamp[at] = search->number;
    search->distance[at] = distance;
    search->child[at] = child;
    search->order.push_back(rin);
  };
  reach(start, 0, 0);
  // The order list is the queue: persons are taken in the order reached.
  for (std::size_t next = 0; next < search->order.size(); ++next) {
    const std::int32_t rin = search->order[next];
    if (stopAt != nullptr && rin != start && stopAt->Has(rin)) continue;
    const int distance = search->distance[static_cast<std::size_t>(rin)] + 1;
    ForEachParent(rin, [&](std::int32_t parent, std::int32_t, family::Slot) {
      reach(parent, rin, distance);
    });
  }
}

std::vector<std::int32_t> RelationshipFinder::LineDown(
    const Search& search, std::int32_t from) const {
  std::vector<std::int32_t> line{from};
  for (std::int32_t rin = from;
       search.child[static_cast<std::size_t>(rin)] != 0;) {
    rin = search.child[static_cast<std::size_t>(rin)];
    line.push_back(rin);
  }
  return line;
}

// When `relationship` has the distances of a relationship already found
// through the same family, its ancestor is that one's spouse: the two become
// one couple, the husband first, and the answer is true.
bool RelationshipFinder::JoinsCouple(
    const BloodRelationship& relationship, std::int32_t family,
    std::unordered_map<std::int32_t, std::size_t>* byFamily,
    std::vector<BloodRelationship>* found) const {
  auto [it, added] = byFamily->try_emplace(family, found->size());
  if (added) return false;
  BloodRelationship& couple = (*found)[it->second];
  if (couple.up != relationship.up || couple.down != relationship.down ||
      couple.ancestorSpouse != 0) {
    return false;
  }
  couple.ancestorSpouse = relationship.ancestor;
  if (model_.SlotOf(relationship.ancestor, family) == family::Slot::kHusband &&
      model_.SlotOf(couple.ancestor, family) != family::Slot::kHusband) {
    std::swap(couple.ancestor, couple.ancestorSpouse);
  }
  return true;
}

// The lines, words and code of a relationship whose ancestor and distances
// are set.
void RelationshipFinder::Describe(std::int32_t b,
                                  BloodRelationship* relationship) const {
  const std::int32_t ancestor = relationship->ancestor;
  relationship->lineToA = LineDown(nearOfA_, ancestor);
  relationship->lineToB = LineDown(nearOfB_, ancestor);
  const char sex = model_.person(b).sex;
  char role = sex;
  if (relationship->down == 0) {
    // The report names an ancestor father or mother as RoleOf says, by the
    // slot of the family the line goes through when the sex does not say.
    const std::int32_t through =
        FamilyOf(nearOfA_.child[static_cast<std::size_t>(ancestor)], ancestor);
    role = RoleOf(model_, b,
                  model_.SlotOf(b, through).value_or(family::Slot::kWife));
  }
  relationship->words = RelativeWords(relationship->up, relationship->down, sex,
                                      relationship->half);
  relationship->code = RelativeCode(relationship->up, relationship->down, role,
                                    relationship->half);
}

std::vector<BloodRelationship> RelationshipFinder::Blood(std::int32_t a,
                                                         std::int32_t b) {
  std::vector<BloodRelationship> found;
  if (a == b) {
    BloodRelationship self;
    self.ancestor = a;
    self.lineToA = self.lineToB = {a};
    self.words = RelativeWords(0, 0, model_.person(b).sex, false);
    self.code = RelativeCode(0, 0, model_.person(b).sex);
    found.push_back(std::move(self));
    return found;
  }
  SearchUp(a, &allOfA_);
  SearchUp(b, &allOfB_);
  // Searching again, each side stops at the common ancestors (the persons
  // the other side reached), so no line goes through one to an older one.
  SearchUp(a, &nearOfA_, &allOfB_);
  SearchUp(b, &nearOfB_, &allOfA_);

  // A full relationship goes down from a couple: both are found, through the
  // same family, and make one relationship.
  std::unordered_map<std::int32_t, std::size_t> byFamily;
  for (std::int32_t ancestor : nearOfA_.order) {
    if (!allOfB_.Has(ancestor) || !nearOfB_.Has(ancestor)) continue;
    const auto at = static_cast<std::size_t>(ancestor);
    BloodRelationship relationship;
    relationship.ancestor = ancestor;
    relationship.up = nearOfA_.distance[at];
    relationship.down = nearOfB_.distance[at];
    if (ancestor != a && ancestor != b) {
      const std::int32_t familyToA = FamilyOf(nearOfA_.child[at], ancestor);
      const std::int32_t familyToB = FamilyOf(nearOfB_.child[at], ancestor);
      relationship.half = familyToA != familyToB;
      if (!relationship.half &&
          JoinsCouple(relationship, familyToA, &byFamily, &found)) {
        continue;
      }
    }
    Describe(b, &relationship);
    found.push_back(std::move(relationship));
  }
  AddClosestFull(b, &found);
  std::stable_sort(found.begin(), found.end(),
                   [](const BloodRelationship& x, const BloodRelationship& y) {
                     if (x.up != y.up) return x.up < y.up;
                     return x.down < y.down;
                   });
  return found;
}

// A cousin marriage can put the closest full relationship above a nearer
// half one: a man's half-sister is also his second cousin when her mother
// is his father's cousin. Her line from the older couple does not pass the
// nearer ancestor, his does, so the searches that stop at common ancestors
// miss it. It is the report's own relationship (the report lists no
// half-relatives), found as the report meets people: a family of an
// ancestor of A, and one of its other children an ancestor of B, nearest to
// A first.
void RelationshipFinder::AddClosestFull(std::int32_t b,
                                        std::vector<BloodRelationship>* found) {
  int bestUp = std::numeric_limits<int>::max();
  int bestDown = bestUp;
  std::int32_t bestFamily = 0, bestOfA = 0, bestOfB = 0;
  for (std::int32_t ofA : allOfA_.order) {
    const int up = allOfA_.distance[static_cast<std::size_t>(ofA)] + 1;
    if (up > bestUp) break;
    for (const std::int32_t family : FollowedFamilies(ofA)) {
      chains_.ForEachChildLink(family, [&](std::int32_t child,
                                           family::LinkKinds kinds) {
        if (child == ofA || !allOfB_.Has(child) ||
            !(Follows(kinds.father()) || Follows(kinds.mother()))) {
          return;
        }
        const int down = allOfB_.distance[static_cast<std::size_t>(child)] + 1;
        if (up < bestUp || down < bestDown) {
          bestUp = up;
          bestDown = down;
          bestFamily = family;
          bestOfA = ofA;
          bestOfB = child;
        }
      });
    }
  }
  if (bestFamily == 0) return;
  const family::Marriage& parents = model_.marriage(bestFamily);
  BloodRelationship relationship;
  relationship.ancestor =
      ValidRin(parents.husbandRin) ? parents.husbandRin : parents.wifeRin;
  if (ValidRin(parents.husbandRin) && ValidRin(parents.wifeRin)) {
    relationship.ancestorSpouse = parents.wifeRin;
  }
  for (const BloodRelationship& known : *found) {
    if (!known.half && known.up <= bestUp &&
        (known.up < bestUp || known.down <= bestDown)) {
      return;  // a full relationship as close is known already
    }
  }
  relationship.up = bestUp;
  relationship.down = bestDown;
  relationship.lineToA = LineDown(allOfA_, bestOfA);
  relationship.lineToA.insert(relationship.lineToA.begin(),
                              relationship.ancestor);
  relationship.lineToB = LineDown(allOfB_, bestOfB);
  relationship.lineToB.insert(relationship.lineToB.begin(),
                              relationship.ancestor);
  const char sex = model_.person(b).sex;
  relationship.words = RelativeWords(bestUp, bestDown, sex, false);
  relationship.code = RelativeCode(bestUp, bestDown, sex);
  found->push_back(std::move(relationship));
}

void RelationshipFinder::AppendChildren(std::int32_t rin,
                                        std::vector<std::int32_t>* children) {
  chains_.ForEachPartnerFamily(rin, [&](std::int32_t number) {
    chains_.ForEachChildLink(number,
                             [&](std::int32_t child, family::LinkKinds kinds) {
                               if (ChildFollowed(number, rin, kinds))
                                 children->push_back(child);
                             });
  });
}

void RelationshipFinder::BloodRelatives(std::int32_t start,
                                        std::vector<std::int32_t>* up,
                                        std::vector<std::int32_t>* down) {
  const std::size_t persons = allOfA_.stamp.size();
  up->assign(persons, -1);
  down->assign(persons, -1);
  SearchUp(start, &allOfA_);
  // Ancestors come in order of their distance; each one's descendants not
  // yet reached from a nearer ancestor are reached from it, breadth first.
  std::vector<std::int32_t> current, next, children;
  std::size_t i = 0;
  while (i < allOfA_.order.size()) {
    const int generation =
        allOfA_.distance[static_cast<std::size_t>(allOfA_.order[i])];
    current.clear();
    for (; i < allOfA_.order.size() &&
           allOfA_.distance[static_cast<std::size_t>(allOfA_.order[i])] ==
               generation;
         ++i) {
      const std::int32_t ancestor = allOfA_.order[i];
      if ((*up)[static_cast<std::size_t>(ancestor)] >= 0) continue;
      (*up)[static_cast<std::size_t>(ancestor)] = generation;
      (*down)[static_cast<std::size_t>(ancestor)] = 0;
      current.push_back(ancestor);
    }
    for (int level = 1; !current.empty(); ++level) {
      next.clear();
      for (std::int32_t person : current) {
        children.clear();
        AppendChildren(person, &children);
        for (std::int32_t child : children) {
          if ((*up)[static_cast<std::size_t>(child)] >= 0) continue;
          (*up)[static_cast<std::size_t>(child)] = generation;
          (*down)[static_cast<std::size_t>(child)] = level;
          next.push_back(child);
        }
      }
      current.swap(next);
    }
  }
}

std::optional<MarriageRelationship> RelationshipFinder::ByMarriage(
    std::int32_t a, std::int32_t b) {
  std::vector<std::int32_t> upA, downA, upB, downB;
  BloodRelatives(a, &upA, &downA);
  BloodRelatives(b, &upB, &downB);
  // The marriage with the fewest generations on both sides together, then
  // the nearest to A.
  std::optional<MarriageRelationship> best;
  family::Slot bSlot = family::Slot::kHusband;
  long long bestCost = std::numeric_limits<long long>::max();
  long long bestNearA = bestCost;
  std::vector<family::Partner> partners;
  for (std::int32_t number = 1; number <= model_.marriageCount(); ++number) {
    partners.clear();
    model_.ForEachPartner(number, [&](const family::Partner& partner) {
      if (ValidRin(partner.rin)) partners.push_back(partner);
    });
    // Each partner with each other, the husband and wife first.
    for (std::size_t i = 0; i < partners.size(); ++i) {
      for (std::size_t j = 0; j < partners.size(); ++j) {
        if (i == j) continue;
        const std::int32_t ofA = partners[i].rin;
        const std::int32_t ofB = partners[j].rin;
        const auto x = static_cast<std::size_t>(ofA);
        const auto y = static_cast<std::size_t>(ofB);
        if (upA[x] < 0 || upB[y] < 0) continue;
        const long long nearA = upA[x] + downA[x];
        const long long cost = nearA + upB[y] + downB[y];
        if (cost < bestCost || (cost == bestCost && nearA < bestNearA)) {
          bestCost = cost;
          bestNearA = nearA;
          best.emplace();
          best->marriage = number;
          best->relativeOfA = ofA;
          best->relativeOfB = ofB;
          bSlot = partners[j].slot;
        }
      }
    }
  }
  if (!best) return best;
  // Both exist but in links so damaged that a person is his own ancestor.
  std::vector<BloodRelationship> toA = Blood(a, best->relativeOfA);
  std::vector<BloodRelationship> fromB = Blood(best->relativeOfB, b);
  if (toA.empty() || fromB.empty()) return std::nullopt;
  best->toRelativeOfA = std::move(toA.front());
  best->fromRelativeOfB = std::move(fromB.front());
  std::string words;
  if (best->relativeOfB != b) words = best->fromRelativeOfB.words + " of the ";
  words += RoleOf(model_, best->relativeOfB, bSlot) == 'M' ? "Husband" : "Wife";
  if (best->relativeOfA != a) words += " of the " + best->toRelativeOfA.words;
  best->words = std::move(words);
  return best;
}

Kinship RelationshipFinder::Find(std::int32_t a, std::int32_t b) {
  Kinship kinship;
  kinship.blood = Blood(a, b);
  if (adopted_) {
    // A relationship whose lines take an adopted or foster link gets the
    // report's code for whom only such a link reaches: "a" in front.
    adopted_ = false;
    for (BloodRelationship& relationship : kinship.blood) {
      if (ThroughOtherLink(relationship) && relationship.code.size() > 3) {
        relationship.code.insert(3, "a");
      }
    }
    adopted_ = true;
  }
  if (!kinship.blood.empty()) return kinship;
  everyLink_ = true;
  kinship.adoption = Blood(a, b);
  everyLink_ = false;
  for (BloodRelationship& relationship : kinship.adoption) {
    relationship.words = AdoptionWords(relationship);
  }
  if (kinship.adoption.empty()) kinship.marriage = ByMarriage(a, b);
  return kinship;
}

}  // namespace report
