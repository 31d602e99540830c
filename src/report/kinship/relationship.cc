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

std::int32_t RelationshipFinder::ParentsFamily(std::int32_t rin) const {
  const std::int32_t family = model_.person(rin).parentsMarriage;
  return ValidMarriage(family) ? family : 0;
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
    const std::int32_t family = ParentsFamily(rin);
    if (family == 0) continue;
    const family::Marriage& parents = model_.marriage(family);
    const int distance = search->distance[static_cast<std::size_t>(rin)] + 1;
    if (ValidRin(parents.husbandRin)) reach(parents.husbandRin, rin, distance);
    if (ValidRin(parents.wifeRin)) reach(parents.wifeRin, rin, distance);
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
  if (model_.marriage(family).husbandRin == relationship.ancestor) {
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
    // The report names an ancestor father or mother by his or her place
    // in the family the line goes through.
    const std::int32_t through =
        ParentsFamily(nearOfA_.child[static_cast<std::size_t>(ancestor)]);
    role = model_.marriage(through).husbandRin == b ? 'M' : 'F';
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
      const std::int32_t familyToA = ParentsFamily(nearOfA_.child[at]);
      const std::int32_t familyToB = ParentsFamily(nearOfB_.child[at]);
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
    const std::int32_t family = ParentsFamily(ofA);
    if (family == 0) continue;
    chains_.ForEachChild(family, [&](std::int32_t child) {
      if (child == ofA || !allOfB_.Has(child)) return;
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
    chains_.ForEachChild(
        number, [&](std::int32_t child) { children->push_back(child); });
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
  long long bestCost = std::numeric_limits<long long>::max();
  long long bestNearA = bestCost;
  for (std::int32_t number = 1; number <= model_.marriageCount(); ++number) {
    const family::Marriage& marriage = model_.marriage(number);
    if (!ValidRin(marriage.husbandRin) || !ValidRin(marriage.wifeRin)) continue;
    const std::pair<std::int32_t, std::int32_t> ways[] = {
        {marriage.husbandRin, marriage.wifeRin},
        {marriage.wifeRin, marriage.husbandRin}};
    for (auto [ofA, ofB] : ways) {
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
  words += model_.marriage(best->marriage).husbandRin == best->relativeOfB
               ? "Husband"
               : "Wife";
  if (best->relativeOfA != a) words += " of the " + best->toRelativeOfA.words;
  best->words = std::move(words);
  return best;
}

Kinship RelationshipFinder::Find(std::int32_t a, std::int32_t b) {
  Kinship kinship;
  kinship.blood = Blood(a, b);
  if (kinship.blood.empty()) kinship.marriage = ByMarriage(a, b);
  return kinship;
}

}  // namespace report
