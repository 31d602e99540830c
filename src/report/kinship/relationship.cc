#include "report/kinship/relationship.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <queue>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "report/walk/labels.h"

namespace report {

RelationshipFinder::RelationshipFinder(const family::FamilyModel& model)
    : model_(model), chains_(model) {
  const std::size_t persons =
      static_cast<std::size_t>(std::max(model.individualCount(), 0)) + 1;
  for (Search* search : {&allOfA_, &allOfB_}) {
    search->stamp.assign(persons, 0);
    search->distance.assign(persons, 0);
    search->child.assign(persons, 0);
    search->paths.assign(persons, 0);
  }
  relevantOfA_.assign(persons, 0);
  relevantOfB_.assign(persons, 0);
  ComputeDepths();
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

template <typename Visit>
void RelationshipFinder::ForEachFollowedFamily(std::int32_t rin,
                                               Visit&& visit) const {
  std::int32_t last = 0;
  model_.ForEachParentLink(rin, [&](const family::ParentLink& link) {
    if (ValidMarriage(link.family) && link.family != last &&
        (Follows(link.kinds.father()) || Follows(link.kinds.mother()))) {
      last = link.family;
      visit(link.family);
    }
  });
}

bool RelationshipFinder::HasPartners(std::int32_t family) const {
  bool any = false;
  model_.ForEachPartner(family, [&](const family::Partner& partner) {
    if (ValidRin(partner.rin)) any = true;
  });
  return any;
}

bool RelationshipFinder::FollowedTo(std::int32_t child, std::int32_t family,
                                    std::int32_t parent) const {
  bool found = false;
  ForEachParent(child,
                [&](std::int32_t rin, std::int32_t through, family::Slot) {
                  if (rin == parent && through == family) found = true;
                });
  return found;
}

std::vector<std::int32_t> RelationshipFinder::CommonPartners(
    std::int32_t family, std::int32_t x, std::int32_t y) const {
  std::vector<std::int32_t> common;
  model_.ForEachPartner(family, [&](const family::Partner& partner) {
    if (!ValidRin(partner.rin) ||
        std::find(common.begin(), common.end(), partner.rin) != common.end()) {
      return;
    }
    if (FollowedTo(x, family, partner.rin) &&
        FollowedTo(y, family, partner.rin)) {
      common.push_back(partner.rin);
    }
  });
  return common;
}

namespace {

// Keys leave room for every person and family number below one step.
constexpr std::int64_t kKeyStep = std::int64_t{1} << 32;

// a * b, and a + b, held at kLinesCounted + 1.
std::uint32_t Capped(std::uint64_t value) {
  return static_cast<std::uint32_t>(
      std::min<std::uint64_t>(value, kLinesCounted + 1));
}

}  // namespace

std::int64_t RelationshipFinder::PersonKey(std::int32_t rin) const {
  return -2 * std::int64_t{depth_[static_cast<std::size_t>(rin)]} * kKeyStep +
         rin;
}

std::int64_t RelationshipFinder::FamilyKey(std::int32_t family) const {
  return (-2 * std::int64_t{familyDepth_[static_cast<std::size_t>(family)]} +
          1) *
             kKeyStep +
         family;
}

// A depth-first search up every link, a parent still open (a loop in
// damaged links) left out; then each person's depth is one more than its
// deepest parent's.
void RelationshipFinder::ComputeDepths() {
  const std::int32_t count = std::max(model_.individualCount(), 0);
  const std::int32_t families = std::max(model_.marriageCount(), 0);
  depth_.assign(static_cast<std::size_t>(count) + 1, 0);
  familyDepth_.assign(static_cast<std::size_t>(families) + 1,
                      std::numeric_limits<std::int32_t>::max() / 4);
  std::vector<std::uint8_t> state(static_cast<std::size_t>(count) + 1, 0);
  std::vector<std::pair<std::int32_t, bool>> stack;
  auto forEachParent = [&](std::int32_t rin, auto&& visit) {
    model_.ForEachParentLink(rin, [&](const family::ParentLink& link) {
      if (!ValidMarriage(link.family)) return;
      model_.ForEachPartner(link.family, [&](const family::Partner& partner) {
        if (ValidRin(partner.rin)) visit(partner.rin);
      });
    });
  };
  for (std::int32_t start = 1; start <= count; ++start) {
    if (state[static_cast<std::size_t>(start)] != 0) continue;
    stack.emplace_back(start, false);
    while (!stack.empty()) {
      const auto [rin, finish] = stack.back();
      stack.pop_back();
      const auto at = static_cast<std::size_t>(rin);
      if (finish) {
        std::int32_t best = 0;
        forEachParent(rin, [&](std::int32_t parent) {
          const auto p = static_cast<std::size_t>(parent);
          if (state[p] == 2) best = std::max(best, depth_[p] + 1);
        });
        depth_[at] = best;
        state[at] = 2;
        continue;
      }
      if (state[at] != 0) continue;
      state[at] = 1;
      stack.emplace_back(rin, true);
      forEachParent(rin, [&](std::int32_t parent) {
        if (state[static_cast<std::size_t>(parent)] == 0) {
          stack.emplace_back(parent, false);
        }
      });
    }
  }
  for (std::int32_t rin = 1; rin <= count; ++rin) {
    model_.ForEachParentLink(rin, [&](const family::ParentLink& link) {
      if (!ValidMarriage(link.family)) return;
      std::int32_t& least = familyDepth_[static_cast<std::size_t>(link.family)];
      least = std::min(least, depth_[static_cast<std::size_t>(rin)]);
    });
  }
}

void RelationshipFinder::SearchUp(std::int32_t start, Search* search) {
  ++search->number;
  search->order.clear();
  auto reach = [&](std::int32_t rin, std::int32_t child, int distance,
                   std::uint32_t paths) {
    const auto at = static_cast<std::size_t>(rin);
    if (search->stamp[at] == search->number) {
      if (search->distance[at] == distance) {
        search->paths[at] = Capped(std::uint64_t{search->paths[at]} + paths);
      }
      return;
    }
    search->stamp[at] = search->number;
    search->distance[at] = distance;
    search->child[at] = child;
    search->paths[at] = paths;
    search->order.push_back(rin);
  };
  reach(start, 0, 0, 1);
  // The order list is the queue: persons are taken in the order reached,
  // so a person's count of shortest lines is whole when it is taken.
  for (std::size_t next = 0; next < search->order.size(); ++next) {
    const std::int32_t rin = search->order[next];
    const auto at = static_cast<std::size_t>(rin);
    const int distance = search->distance[at] + 1;
    const std::uint32_t paths = search->paths[at];
    std::int32_t last = 0;
    ForEachParent(rin, [&](std::int32_t parent, std::int32_t, family::Slot) {
      // A parent named twice (in two families) is one line.
      if (parent == last) return;
      last = parent;
      reach(parent, rin, distance, paths);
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

bool RelationshipFinder::ChildFollowed(std::int32_t family, std::int32_t parent,
                                       family::LinkKinds kinds) const {
  const std::optional<family::Slot> slot = model_.SlotOf(parent, family);
  if (!slot) return Follows(kinds.father()) || Follows(kinds.mother());
  return Follows(*slot == family::Slot::kHusband ? kinds.father()
                                                 : kinds.mother());
}

// The words and code of a relationship whose distances and lines are set.
void RelationshipFinder::Describe(std::int32_t b,
                                  BloodRelationship* relationship) const {
  const char sex = model_.person(b).sex;
  char role = sex;
  if (relationship->down == 0 && relationship->lineToA.size() > 1) {
    // The report names an ancestor father or mother as RoleOf says, by the
    // slot of the family the line goes through when the sex does not say.
    std::int32_t through = 0;
    ForEachParent(relationship->lineToA[1],
                  [&](std::int32_t rin, std::int32_t family, family::Slot) {
                    if (through == 0 && rin == b) through = family;
                  });
    role = RoleOf(model_, b,
                  model_.SlotOf(b, through).value_or(family::Slot::kWife));
  }
  relationship->words = RelativeWords(relationship->up, relationship->down, sex,
                                      relationship->half);
  relationship->code = RelativeCode(relationship->up, relationship->down, role,
                                    relationship->half);
}

std::vector<BloodRelationship> RelationshipFinder::Self(std::int32_t a) const {
  BloodRelationship self;
  self.ancestor = a;
  self.lineToA = self.lineToB = {a};
  self.words = RelativeWords(0, 0, model_.person(a).sex, false);
  self.code = RelativeCode(0, 0, model_.person(a).sex);
  return {std::move(self)};
}

// The closest first: fewest generations up, then down; full before half,
// then by the common family and ancestor, so two ways of finding the same
// relationships give them in one order.
void RelationshipFinder::Sort(std::vector<BloodRelationship>* found) {
  std::stable_sort(
      found->begin(), found->end(),
      [](const BloodRelationship& x, const BloodRelationship& y) {
        return std::tie(x.up, x.down, x.half, x.family, x.ancestor) <
               std::tie(y.up, y.down, y.half, y.family, y.ancestor);
      });
}

std::vector<BloodRelationship> RelationshipFinder::Closest(std::int32_t a,
                                                           std::int32_t b) {
  if (a == b) return Self(a);
  SearchUp(a, &allOfA_);
  SearchUp(b, &allOfB_);
  constexpr int kNone = std::numeric_limits<int>::max();
  int bestUp = kNone, bestDown = kNone;
  auto offer = [&](int up, int down) {
    if (up < bestUp || (up == bestUp && down < bestDown)) {
      bestUp = up;
      bestDown = down;
    }
  };
  if (allOfA_.Has(b)) offer(allOfA_.distance[static_cast<std::size_t>(b)], 0);
  if (allOfB_.Has(a)) offer(0, allOfB_.distance[static_cast<std::size_t>(a)]);
  // The closest pair of children of one family, or of two families of one
  // partner, by the distances alone; A's side comes nearest first.
  auto eachPairAt = [&](std::int32_t x, auto&& visit) {
    ForEachFollowedFamily(x, [&](std::int32_t family) {
      const bool partners = HasPartners(family);
      chains_.ForEachChildLink(
          family, [&](std::int32_t c, family::LinkKinds kinds) {
            if (c == x || !allOfB_.Has(c) ||
                !(Follows(kinds.father()) || Follows(kinds.mother()))) {
              return;
            }
            if (partners && CommonPartners(family, x, c).empty()) return;
            visit(c, family, 0);
          });
      ForEachParent(
          x, [&](std::int32_t parent, std::int32_t through, family::Slot) {
            if (through != family) return;
            chains_.ForEachPartnerFamily(parent, [&](std::int32_t other) {
              if (other == family) return;
              std::vector<std::int32_t> children;
              chains_.ForEachChild(
                  other, [&](std::int32_t c) { children.push_back(c); });
              for (std::int32_t c : children) {
                if (c != x && allOfB_.Has(c) && FollowedTo(c, other, parent)) {
                  visit(c, other, parent);
                }
              }
            });
          });
    });
  };
  for (std::int32_t x : allOfA_.order) {
    const int up = allOfA_.distance[static_cast<std::size_t>(x)] + 1;
    if (up > bestUp) break;
    eachPairAt(x, [&](std::int32_t c, std::int32_t, std::int32_t) {
      offer(up, allOfB_.distance[static_cast<std::size_t>(c)] + 1);
    });
  }
  std::vector<BloodRelationship> found;
  if (bestUp == kNone) return found;
  if (bestDown == 0 || bestUp == 0) {
    BloodRelationship direct;
    direct.up = bestUp;
    direct.down = bestDown;
    if (bestDown == 0) {
      direct.ancestor = b;
      direct.lines = allOfA_.paths[static_cast<std::size_t>(b)];
      direct.lineToA = LineDown(allOfA_, b);
      direct.lineToB = {b};
    } else {
      direct.ancestor = a;
      direct.lines = allOfB_.paths[static_cast<std::size_t>(a)];
      direct.lineToA = {a};
      direct.lineToB = LineDown(allOfB_, a);
    }
    Describe(b, &direct);
    found.push_back(std::move(direct));
    return found;
  }
  // Each site at the closest distances: a family (full) or a partner of
  // two families (half), its pairs of shortest lines counted.
  struct Site {
    std::int32_t family;
    std::int32_t partner;
    std::uint64_t lines;
    std::int32_t ofA, ofB;
  };
  std::vector<Site> sites;
  for (std::int32_t x : allOfA_.order) {
    const auto at = static_cast<std::size_t>(x);
    if (allOfA_.distance[at] + 1 < bestUp) continue;
    if (allOfA_.distance[at] + 1 > bestUp) break;
    eachPairAt(x, [&](std::int32_t c, std::int32_t family,
                      std::int32_t partner) {
      if (allOfB_.distance[static_cast<std::size_t>(c)] + 1 != bestDown) return;
      const std::uint64_t lines = std::uint64_t{allOfA_.paths[at]} *
                                  allOfB_.paths[static_cast<std::size_t>(c)];
      const std::int32_t key = partner != 0 ? 0 : family;
      for (Site& site : sites) {
        if (site.family == key && site.partner == partner) {
          site.lines =
              std::min<std::uint64_t>(site.lines + lines, kLinesCounted + 1);
          return;
        }
      }
      sites.push_back({key, partner,
                       std::min<std::uint64_t>(lines, kLinesCounted + 1), x,
                       c});
    });
  }
  for (const Site& site : sites) {
    BloodRelationship relationship;
    relationship.up = bestUp;
    relationship.down = bestDown;
    relationship.lines = Capped(site.lines);
    if (site.partner != 0) {
      relationship.half = true;
      relationship.ancestor = site.partner;
    } else {
      relationship.family = site.family;
      const std::vector<std::int32_t> common =
          CommonPartners(site.family, site.ofA, site.ofB);
      if (!common.empty()) relationship.ancestor = common[0];
      if (common.size() > 1) relationship.ancestorSpouse = common[1];
    }
    relationship.lineToA = LineDown(allOfA_, site.ofA);
    relationship.lineToA.insert(relationship.lineToA.begin(),
                                relationship.ancestor);
    relationship.lineToB = LineDown(allOfB_, site.ofB);
    relationship.lineToB.insert(relationship.lineToB.begin(),
                                relationship.ancestor);
    Describe(b, &relationship);
    found.push_back(std::move(relationship));
  }
  Sort(&found);
  return found;
}

// The frontier dynamic programme's states: the two line heads (a person, or
// past the last person of the line, its parents' family as RIN count +
// family) with, for each pair of lengths so far, the number of pairs of
// lines and the entry it was first reached from.
struct RelationshipFinder::Dp {
  struct Entry {
    std::int32_t up;
    std::int32_t down;
    std::uint32_t lines;
    std::int32_t fromState;
    std::int32_t fromEntry;
  };
  struct State {
    std::int32_t x;
    std::int32_t y;
    std::vector<Entry> entries;
  };
  std::deque<State> states;
  std::unordered_map<std::uint64_t, std::int32_t> index;
  std::size_t entries = 0;  // of all states
};

std::vector<BloodRelationship> RelationshipFinder::Blood(std::int32_t a,
                                                         std::int32_t b) {
  return *BloodWithin(a, b, std::numeric_limits<std::size_t>::max());
}

std::optional<std::vector<BloodRelationship>> RelationshipFinder::BloodWithin(
    std::int32_t a, std::int32_t b, std::size_t maxStates) {
  if (a == b) return Self(a);
  SearchUp(a, &allOfA_);
  SearchUp(b, &allOfB_);
  std::vector<BloodRelationship> found;
  const std::int32_t count = model_.individualCount();
  auto common = [&](std::int32_t rin) {
    return allOfA_.Has(rin) && allOfB_.Has(rin);
  };
  auto isFamily = [count](std::int32_t node) { return node > count; };
  auto key = [&](std::int32_t node) {
    return isFamily(node) ? FamilyKey(node - count) : PersonKey(node);
  };
  // A line may end at a family when one of its partners is an ancestor of
  // both, or when it records none and has children on both sides.
  auto endsAt = [&](std::int32_t x, std::int32_t family) {
    if (!HasPartners(family)) {
      bool otherSide = false;
      chains_.ForEachChild(family, [&](std::int32_t c) {
        if (c != x && (allOfA_.Has(c) || allOfB_.Has(c))) otherSide = true;
      });
      return otherSide;
    }
    bool any = false;
    ForEachParent(x,
                  [&](std::int32_t parent, std::int32_t through, family::Slot) {
                    if (through == family && common(parent)) any = true;
                  });
    return any;
  };
  // The persons from whom a line can still reach a common family, parents
  // before children.
  ++relevantStamp_;
  std::vector<std::int32_t> byKey;
  for (const auto& side : {std::pair{&allOfA_, &relevantOfA_},
                           std::pair{&allOfB_, &relevantOfB_}}) {
    const Search* search = side.first;
    std::vector<std::uint32_t>* relevant = side.second;
    byKey = search->order;
    std::sort(byKey.begin(), byKey.end(), [&](std::int32_t x, std::int32_t y) {
      return PersonKey(x) > PersonKey(y);
    });
    for (std::int32_t x : byKey) {
      bool reaches = common(x);
      ForEachFollowedFamily(x, [&](std::int32_t family) {
        if (!reaches && endsAt(x, family)) reaches = true;
      });
      ForEachParent(x, [&](std::int32_t parent, std::int32_t, family::Slot) {
        if (!reaches && PersonKey(parent) > PersonKey(x) &&
            (*relevant)[static_cast<std::size_t>(parent)] == relevantStamp_) {
          reaches = true;
        }
      });
      if (reaches) (*relevant)[static_cast<std::size_t>(x)] = relevantStamp_;
    }
  }
  auto relevant = [&](bool sideA, std::int32_t rin) {
    return (sideA ? relevantOfA_
                  : relevantOfB_)[static_cast<std::size_t>(rin)] ==
           relevantStamp_;
  };

  // Direct lines: every line up from one to the other, by its length.
  auto direct = [&](std::int32_t from, std::int32_t to, bool fromA) {
    struct Way {
      std::int32_t length;
      std::uint32_t lines;
      std::int32_t from;  // the person below, and its way's index
      std::int32_t fromWay;
    };
    std::unordered_map<std::int32_t, std::vector<Way>> ways;
    std::vector<std::int32_t> order = (fromA ? allOfA_ : allOfB_).order;
    std::sort(order.begin(), order.end(), [&](std::int32_t x, std::int32_t y) {
      return PersonKey(x) < PersonKey(y);
    });
    // The persons below `to` on some line, parents first.
    std::unordered_set<std::int32_t> below{to};
    for (auto x = order.rbegin(); x != order.rend(); ++x) {
      ForEachParent(*x, [&](std::int32_t parent, std::int32_t, family::Slot) {
        if (PersonKey(parent) > PersonKey(*x) && below.count(parent) != 0) {
          below.insert(*x);
        }
      });
    }
    ways[from].push_back({0, 1, 0, 0});
    for (std::int32_t x : order) {
      auto it = ways.find(x);
      if (it == ways.end() || x == to) continue;
      const std::vector<Way> here = it->second;
      std::int32_t last = 0;
      ForEachParent(x, [&](std::int32_t parent, std::int32_t, family::Slot) {
        if (parent == last || PersonKey(parent) <= PersonKey(x) ||
            below.count(parent) == 0) {
          return;
        }
        last = parent;
        std::vector<Way>& there = ways[parent];
        for (std::size_t w = 0; w < here.size(); ++w) {
          const std::int32_t length = here[w].length + 1;
          auto same = std::find_if(
              there.begin(), there.end(),
              [&](const Way& way) { return way.length == length; });
          if (same == there.end()) {
            there.push_back(
                {length, here[w].lines, x, static_cast<std::int32_t>(w)});
          } else {
            same->lines = Capped(std::uint64_t{same->lines} + here[w].lines);
          }
        }
      });
    }
    auto it = ways.find(to);
    if (it == ways.end()) return;
    for (std::size_t w = 0; w < it->second.size(); ++w) {
      BloodRelationship relationship;
      relationship.ancestor = to;
      relationship.lines = it->second[w].lines;
      std::vector<std::int32_t> line{to};
      for (std::int32_t rin = to, at = static_cast<std::int32_t>(w);
           rin != from;) {
        const Way& way = ways[rin][static_cast<std::size_t>(at)];
        rin = way.from;
        at = way.fromWay;
        line.push_back(rin);
      }
      const int length = it->second[w].length;
      relationship.up = fromA ? length : 0;
      relationship.down = fromA ? 0 : length;
      relationship.lineToA = fromA ? line : std::vector<std::int32_t>{to};
      relationship.lineToB = fromA ? std::vector<std::int32_t>{to} : line;
      Describe(b, &relationship);
      found.push_back(std::move(relationship));
    }
  };
  if (allOfA_.Has(b)) direct(a, b, true);
  if (allOfB_.Has(a)) direct(b, a, false);

  // Pairs of lines that share no person, ending at one family or at two
  // families of one partner.
  Dp dp;
  using Queued = std::pair<std::int64_t, std::int32_t>;
  std::priority_queue<Queued, std::vector<Queued>, std::greater<>> queue;
  auto movesX = [&](const Dp::State& state) {
    if (isFamily(state.x)) return false;
    if (isFamily(state.y)) return true;
    return key(state.x) < key(state.y);
  };
  // A line that waits at a family can end only beside a child of one of its
  // partners (or, without partners, a child of the family): the other head
  // is no use above them.
  auto above = [&](std::int32_t family, std::int32_t head) {
    std::int64_t bound = FamilyKey(family);
    model_.ForEachPartner(family, [&](const family::Partner& partner) {
      if (ValidRin(partner.rin)) {
        bound = std::max(bound, PersonKey(partner.rin));
      }
    });
    return PersonKey(head) >= bound;
  };
  auto add = [&](std::int32_t x, std::int32_t y, std::int32_t up,
                 std::int32_t down, std::uint32_t lines, std::int32_t fromState,
                 std::int32_t fromEntry) {
    if ((isFamily(x) && !isFamily(y) && above(x - count, y)) ||
        (isFamily(y) && !isFamily(x) && above(y - count, x))) {
      return;
    }
    const std::uint64_t id =
        (std::uint64_t{static_cast<std::uint32_t>(x)} << 32) |
        static_cast<std::uint32_t>(y);
    auto [it, fresh] =
        dp.index.try_emplace(id, static_cast<std::int32_t>(dp.states.size()));
    if (fresh) {
      dp.states.push_back({x, y, {}});
      const Dp::State& state = dp.states.back();
      queue.emplace(key(movesX(state) ? x : y), it->second);
    }
    std::vector<Dp::Entry>& entries =
        dp.states[static_cast<std::size_t>(it->second)].entries;
    for (Dp::Entry& entry : entries) {
      if (entry.up == up && entry.down == down) {
        entry.lines = Capped(std::uint64_t{entry.lines} + lines);
        return;
      }
    }
    entries.push_back({up, down, lines, fromState, fromEntry});
    ++dp.entries;
  };
  // The relationships found: by kind (0 a family, 1 a half through a
  // partner), site, up and down; the lines and the first entry.
  struct Found {
    std::uint32_t lines;
    std::int32_t state;
    std::int32_t entry;
  };
  std::map<std::tuple<int, int, int, std::int32_t>, Found> ends;
  auto end = [&](int kind, std::int32_t site, const Dp::Entry& entry,
                 std::int32_t state, std::int32_t at) {
    auto [it, fresh] =
        ends.try_emplace(std::tuple{entry.up + 1, entry.down + 1, kind, site},
                         Found{entry.lines, state, at});
    if (!fresh) {
      it->second.lines = Capped(std::uint64_t{it->second.lines} + entry.lines);
    }
  };
  add(a, b, 0, 0, 1, -1, -1);
  std::vector<std::int32_t> targets;
  while (!queue.empty()) {
    if (dp.entries > maxStates) return std::nullopt;
    const std::int32_t at = queue.top().second;
    queue.pop();
    const Dp::State& state = dp.states[static_cast<std::size_t>(at)];
    const std::vector<Dp::Entry> entries = state.entries;
    const std::int32_t x = state.x, y = state.y;
    if (isFamily(x) && isFamily(y)) {
      const std::int32_t f1 = x - count, f2 = y - count;
      for (std::size_t e = 0; e < entries.size(); ++e) {
        const auto entryAt = static_cast<std::int32_t>(e);
        if (f1 == f2) {
          end(0, f1, entries[e], at, entryAt);
          continue;
        }
        model_.ForEachPartner(f1, [&](const family::Partner& partner) {
          if (ValidRin(partner.rin) && common(partner.rin) &&
              model_.SlotOf(partner.rin, f2)) {
            end(1, partner.rin, entries[e], at, entryAt);
          }
        });
      }
      continue;
    }
    const bool sideA = movesX(state);
    const std::int32_t head = sideA ? x : y;
    const std::int32_t other = sideA ? y : x;
    targets.clear();
    ForEachFollowedFamily(head, [&](std::int32_t family) {
      if (FamilyKey(family) > PersonKey(head) && endsAt(head, family)) {
        targets.push_back(count + family);
      }
    });
    ForEachParent(head, [&](std::int32_t parent, std::int32_t, family::Slot) {
      if (parent != other && relevant(sideA, parent) &&
          PersonKey(parent) > PersonKey(head) &&
          std::find(targets.begin(), targets.end(), parent) == targets.end()) {
        targets.push_back(parent);
      }
    });
    for (std::int32_t to : targets) {
      const int step = isFamily(to) ? 0 : 1;
      for (std::size_t e = 0; e < entries.size(); ++e) {
        const Dp::Entry& entry = entries[e];
        if (sideA) {
          add(to, y, entry.up + step, entry.down, entry.lines, at,
              static_cast<std::int32_t>(e));
        } else {
          add(x, to, entry.up, entry.down + step, entry.lines, at,
              static_cast<std::int32_t>(e));
        }
      }
    }
  }
  for (const auto& [where, ending] : ends) {
    const auto [up, down, kind, site] = where;
    // The two lines, followed back from the entry that ended them.
    std::vector<std::int32_t> ofA, ofB;
    for (std::int32_t s = ending.state, e = ending.entry; s >= 0;) {
      const Dp::State& state = dp.states[static_cast<std::size_t>(s)];
      if (!isFamily(state.x) && (ofA.empty() || ofA.back() != state.x)) {
        ofA.push_back(state.x);
      }
      if (!isFamily(state.y) && (ofB.empty() || ofB.back() != state.y)) {
        ofB.push_back(state.y);
      }
      const Dp::Entry& entry = state.entries[static_cast<std::size_t>(e)];
      s = entry.fromState;
      e = entry.fromEntry;
    }
    BloodRelationship relationship;
    relationship.up = up;
    relationship.down = down;
    relationship.lines = ending.lines;
    if (kind == 1) {
      relationship.half = true;
      relationship.ancestor = site;
    } else {
      relationship.family = site;
      const std::vector<std::int32_t> partners =
          CommonPartners(site, ofA.front(), ofB.front());
      if (!partners.empty()) relationship.ancestor = partners[0];
      if (partners.size() > 1) relationship.ancestorSpouse = partners[1];
    }
    ofA.insert(ofA.begin(), relationship.ancestor);
    ofB.insert(ofB.begin(), relationship.ancestor);
    relationship.lineToA = std::move(ofA);
    relationship.lineToB = std::move(ofB);
    Describe(b, &relationship);
    found.push_back(std::move(relationship));
  }
  Sort(&found);
  return found;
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
  // Only the closest relationship of each side is told, so only it is
  // found: every relationship of far relatives may cost far more. Either
  // is empty only in links so damaged that a person is his own ancestor.
  std::vector<BloodRelationship> toA = Closest(a, best->relativeOfA);
  std::vector<BloodRelationship> fromB = Closest(best->relativeOfB, b);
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
  // Every relationship, or the closest alone when far relatives in heavy
  // pedigree collapse have more pairs of lines than the bound.
  auto every = [&]() {
    std::optional<std::vector<BloodRelationship>> all =
        BloodWithin(a, b, findStates_);
    if (all) return std::move(*all);
    kinship.everyCounted = false;
    return Closest(a, b);
  };
  kinship.blood = every();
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
  kinship.adoption = every();
  everyLink_ = false;
  for (BloodRelationship& relationship : kinship.adoption) {
    relationship.words = AdoptionWords(relationship);
  }
  if (kinship.adoption.empty()) kinship.marriage = ByMarriage(a, b);
  return kinship;
}

}  // namespace report
