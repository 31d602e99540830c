#include "family/family_links.h"

#include <algorithm>

#include "platform/memory.h"

namespace family {
namespace {

// Many lists lie end to end in `items`, and `ends` holds where each one stops. With ends 2, 2, 5
// the first list is items 0 and 1, the second is empty and the third is items 2 to 4. The index
// must lie within `ends`.
std::span<const std::int32_t> Part(const std::vector<std::int32_t>& items,
                                   const std::vector<std::uint32_t>& ends,
                                   std::size_t index) {
  const std::uint32_t start = index == 0 ? 0 : ends[index - 1];
  return std::span<const std::int32_t>(items).subspan(start,
                                                      ends[index] - start);
}

// `count` zeros, their room made ready at once.
template <typename T>
std::vector<T> Zeros(std::size_t count) {
  std::vector<T> items;
  platform::ReserveToFill(&items, count);
  items.resize(count);
  return items;
}

}  // namespace

void FamilyLinks::Reserve(std::size_t persons, std::size_t families) {
  platform::ReserveToFill(&parentsFamily_, persons);
  platform::ReserveToFill(&spouseEnds_, persons);
  // A first guess of five family links for every four persons, 1250 for 1000; the list still grows
  // if there are more.
  spouseFamilies_.reserve(persons + persons / 4);
  platform::ReserveToFill(&husband_, families);
  platform::ReserveToFill(&wife_, families);
  platform::ReserveToFill(&childEnds_, families);
  children_.reserve(persons);
}

void FamilyLinks::AddPerson(std::int32_t parentsFamily,
                            std::span<const std::int32_t> spouseFamilies,
                            MorePersonLinks more) {
  for (const ParentLink& link : more.parents) {
    moreParents_.push_back(
        {static_cast<std::int32_t>(parentsFamily_.size()), link});
  }
  parentsFamily_.push_back(parentsFamily);
  spouseFamilies_.insert(spouseFamilies_.end(), spouseFamilies.begin(),
                         spouseFamilies.end());
  spouseEnds_.push_back(static_cast<std::uint32_t>(spouseFamilies_.size()));
}

void FamilyLinks::AddFamily(std::int32_t husband, std::int32_t wife,
                            std::span<const std::int32_t> children,
                            MoreFamilyLinks more) {
  const auto index = static_cast<std::int32_t>(husband_.size());
  for (const Partner& partner : more.partners) {
    morePartners_.push_back({index, partner});
  }
  for (const StatedKinds& kinds : more.kinds) {
    moreKinds_.push_back({index, kinds});
  }
  husband_.push_back(husband);
  wife_.push_back(wife);
  children_.insert(children_.end(), children.begin(), children.end());
  childEnds_.push_back(static_cast<std::uint32_t>(children_.size()));
}

// Makes the slots that Pieces write into. It has to come before the first Piece is made, since a
// Piece keeps spans into these vectors and another resize could leave them dangling.
void FamilyLinks::Resize(std::size_t persons, std::size_t families) {
  parentsFamily_.assign(persons, 0);
  spouseEnds_.assign(persons, 0);
  husband_.assign(families, 0);
  wife_.assign(families, 0);
  childEnds_.assign(families, 0);
}

void FamilyLinks::Join(std::span<Piece* const> pieces) {
  std::size_t spouses = 0;
  std::size_t children = 0;
  for (const Piece* piece : pieces) {
    spouses += piece->spouseFamilies_.size();
    children += piece->children_.size();
  }
  spouseFamilies_.reserve(spouses);
  children_.reserve(children);
  for (Piece* piece : pieces) {
    spouseFamilies_.insert(spouseFamilies_.end(),
                           piece->spouseFamilies_.begin(),
                           piece->spouseFamilies_.end());
    children_.insert(children_.end(), piece->children_.begin(),
                     piece->children_.end());
    moreParents_.insert(moreParents_.end(), piece->moreParents_.begin(),
                        piece->moreParents_.end());
    morePartners_.insert(morePartners_.end(), piece->morePartners_.begin(),
                         piece->morePartners_.end());
    moreKinds_.insert(moreKinds_.end(), piece->moreKinds_.begin(),
                      piece->moreKinds_.end());
    // Its memory back at once, before the next piece's lists are copied.
    std::vector<std::int32_t>().swap(piece->spouseFamilies_);
    std::vector<std::int32_t>().swap(piece->children_);
  }
  // The counts become where each list ends.
  std::uint32_t end = 0;
  for (std::uint32_t& count : spouseEnds_) count = end += count;
  end = 0;
  for (std::uint32_t& count : childEnds_) count = end += count;
}

FamilyLinks::Piece::Piece(FamilyLinks* whole, std::int32_t firstPerson,
                          std::int32_t persons, std::int32_t firstFamily,
                          std::int32_t families, std::size_t pointers) {
  const auto from = [](std::int32_t first) {
    return static_cast<std::size_t>(first - 1);
  };
  const auto count = static_cast<std::size_t>(persons);
  const auto familyCount = static_cast<std::size_t>(families);
  firstPerson_ = firstPerson;
  firstFamily_ = firstFamily;
  parentsFamily_ =
      std::span(whole->parentsFamily_).subspan(from(firstPerson), count);
  persons_ = std::span(whole->spouseEnds_).subspan(from(firstPerson), count);
  husband_ = std::span(whole->husband_).subspan(from(firstFamily), familyCount);
  wife_ = std::span(whole->wife_).subspan(from(firstFamily), familyCount);
  families_ =
      std::span(whole->childEnds_).subspan(from(firstFamily), familyCount);
  // Room never written costs no memory; lists grown on a thread of their
  // own would leave the room they grew out of with that thread.
  spouseFamilies_.reserve(pointers);
  children_.reserve(pointers);
}

bool FamilyLinks::Piece::AddPerson(std::int32_t parentsFamily,
                                   std::span<const std::int32_t> spouseFamilies,
                                   MorePersonLinks more) {
  if (nextPerson_ == persons_.size()) return false;
  for (const ParentLink& link : more.parents) {
    moreParents_.push_back(
        {firstPerson_ - 1 + static_cast<std::int32_t>(nextPerson_), link});
  }
  parentsFamily_[nextPerson_] = parentsFamily;
  persons_[nextPerson_++] = static_cast<std::uint32_t>(spouseFamilies.size());
  spouseFamilies_.insert(spouseFamilies_.end(), spouseFamilies.begin(),
                         spouseFamilies.end());
  return true;
}

bool FamilyLinks::Piece::AddFamily(std::int32_t husband, std::int32_t wife,
                                   std::span<const std::int32_t> children,
                                   MoreFamilyLinks more) {
  if (nextFamily_ == husband_.size()) return false;
  const std::int32_t index =
      firstFamily_ - 1 + static_cast<std::int32_t>(nextFamily_);
  for (const Partner& partner : more.partners) {
    morePartners_.push_back({index, partner});
  }
  for (const StatedKinds& kinds : more.kinds) {
    moreKinds_.push_back({index, kinds});
  }
  husband_[nextFamily_] = husband;
  wife_[nextFamily_] = wife;
  families_[nextFamily_++] = static_cast<std::uint32_t>(children.size());
  children_.insert(children_.end(), children.begin(), children.end());
  return true;
}

// The number must be from 1 to the family count; it is not checked here, and the children come as
// given, valid or not.
std::span<const std::int32_t> FamilyLinks::ChildrenOf(
    std::int32_t number) const {
  return Part(children_, childEnds_, static_cast<std::size_t>(number - 1));
}

void FamilyLinks::Derive(std::vector<Person>* persons,
                         std::vector<Marriage>* marriages) && {
  FamilyLists lists;
  std::move(*this).Derive(persons, marriages, &lists);
}

void FamilyLinks::Derive(std::vector<Person>* persons,
                         std::vector<Marriage>* marriages,
                         FamilyLists* lists) && {
  persons->resize(static_cast<std::size_t>(personCount()) + 1);
  platform::ReserveToFill(marriages,
                          static_cast<std::size_t>(familyCount()) + 1);
  marriages->resize(static_cast<std::size_t>(familyCount()) + 1);
  LinkParents(*persons);
  LinkLists(*persons, lists);
  std::vector<std::int32_t>().swap(parentsFamily_);
  LinkChildren(*persons, *marriages);
  for (std::vector<std::int32_t>* done : {&husband_, &wife_, &children_}) {
    std::vector<std::int32_t>().swap(*done);
  }
  LinkMarriages(*persons, *marriages);
}

void FamilyLinks::LinkParents(std::vector<Person>& persons) const {
  for (std::int32_t rin = 1; rin <= personCount(); ++rin) {
    Person& p = persons[static_cast<std::size_t>(rin)];
    p.nextSiblingRin = 0;
    p.firstMarriage = 0;
    p.flags &= static_cast<std::uint8_t>(
        ~(Person::kMoreParents | Person::kMorePartnerFamilies));
    const std::int32_t named =
        parentsFamily_[static_cast<std::size_t>(rin - 1)];
    p.parentsMarriage = ValidFamily(named) ? named : 0;
    if (p.parentsMarriage == 0) p.parentKinds = LinkKinds();
  }
  // Children a family lists but who name no parents' family of their own
  // belong to the first family that lists them.
  for (std::int32_t number = 1; number <= familyCount(); ++number) {
    for (std::int32_t child : ChildrenOf(number)) {
      if (!ValidPerson(child)) continue;
      std::int32_t& parents =
          persons[static_cast<std::size_t>(child)].parentsMarriage;
      if (parents == 0) parents = number;
    }
  }
}

// The lists past the records: each person's further parents' families (its
// own, then those that list it as a child), the kinds the families state,
// and the partners past the husband and wife. Few persons have any, so the
// common path is one comparison per child a family lists; the rest is
// sorted rather than searched, so a person with many links costs no more
// than their number times its logarithm.
void FamilyLinks::LinkLists(std::vector<Person>& persons,
                            FamilyLists* lists) const {
  *lists = FamilyLists();
  struct Candidate {
    std::int32_t rin;
    ParentLink link;
    std::size_t order;  // the person's own first, then the families'
  };
  std::vector<Candidate> candidates;
  for (const MoreParent& named : moreParents_) {
    const std::int32_t rin = named.person + 1;
    if (!ValidPerson(rin) || !ValidFamily(named.link.family)) continue;
    Person& p = persons[static_cast<std::size_t>(rin)];
    if (p.parentsMarriage == 0) {
      p.parentsMarriage = named.link.family;
      p.parentKinds = named.link.kinds;
      continue;
    }
    candidates.push_back({rin, named.link, candidates.size()});
  }
  const std::size_t listedFrom = candidates.size();
  // Families that list a child its first link does not name, in order of
  // their numbers.
  for (std::int32_t number = 1; number <= familyCount(); ++number) {
    for (std::int32_t child : ChildrenOf(number)) {
      if (!ValidPerson(child) ||
          persons[static_cast<std::size_t>(child)].parentsMarriage == number) {
        continue;
      }
      candidates.push_back(
          {child, {number, LinkKinds()}, listedFrom + candidates.size()});
    }
  }
  if (!candidates.empty()) {
    // Each family once per person, where it came first.
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& x, const Candidate& y) {
                if (x.rin != y.rin) return x.rin < y.rin;
                if (x.link.family != y.link.family)
                  return x.link.family < y.link.family;
                return x.order < y.order;
              });
    std::size_t kept = 0;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
      const Candidate& c = candidates[i];
      if (c.link.family ==
          persons[static_cast<std::size_t>(c.rin)].parentsMarriage) {
        continue;
      }
      if (kept > 0 && candidates[kept - 1].rin == c.rin &&
          candidates[kept - 1].link.family == c.link.family) {
        continue;
      }
      candidates[kept++] = c;
    }
    candidates.resize(kept);
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& x, const Candidate& y) {
                if (x.rin != y.rin) return x.rin < y.rin;
                return x.order < y.order;
              });
  }
  std::vector<FamilyLists::MoreParent>& more = lists->parents;
  more.reserve(candidates.size());
  for (const Candidate& c : candidates) {
    more.push_back({c.rin, c.link});
    persons[static_cast<std::size_t>(c.rin)].flags |= Person::kMoreParents;
    lists->children.push_back({c.link.family, c.rin});
  }
  std::stable_sort(
      lists->children.begin(), lists->children.end(),
      [](const FamilyLists::MoreChild& x, const FamilyLists::MoreChild& y) {
        return x.family < y.family;
      });
  // What the families say of their children's links, side by side.
  for (const MoreKinds& stated : moreKinds_) {
    const std::int32_t family = stated.family + 1;
    const std::int32_t child = stated.kinds.child;
    if (!ValidPerson(child) || !ValidFamily(family)) continue;
    Person& p = persons[static_cast<std::size_t>(child)];
    LinkKinds* kinds = nullptr;
    if (p.parentsMarriage == family) {
      kinds = &p.parentKinds;
    } else {
      auto it = std::lower_bound(more.begin(), more.end(), child,
                                 [](const FamilyLists::MoreParent& m,
                                    std::int32_t r) { return m.rin < r; });
      for (; it != more.end() && it->rin == child; ++it) {
        if (it->link.family == family) kinds = &it->link.kinds;
      }
    }
    if (kinds == nullptr) continue;
    *kinds = LinkKinds(stated.kinds.father.value_or(kinds->father()),
                       stated.kinds.mother.value_or(kinds->mother()));
  }
  // Partners past the husband and wife: each person once per family.
  struct Named {
    std::int32_t family;
    Partner partner;
    std::size_t order;
  };
  std::vector<Named> named;
  for (const MorePartner& partner : morePartners_) {
    const std::int32_t family = partner.family + 1;
    const std::int32_t rin = partner.partner.rin;
    if (!ValidPerson(rin) || !ValidFamily(family) ||
        husband_[static_cast<std::size_t>(family - 1)] == rin ||
        wife_[static_cast<std::size_t>(family - 1)] == rin) {
      continue;
    }
    named.push_back({family, partner.partner, named.size()});
  }
  std::sort(named.begin(), named.end(), [](const Named& x, const Named& y) {
    if (x.family != y.family) return x.family < y.family;
    if (x.partner.rin != y.partner.rin) return x.partner.rin < y.partner.rin;
    return x.order < y.order;
  });
  named.erase(std::unique(named.begin(), named.end(),
                          [](const Named& x, const Named& y) {
                            return x.family == y.family &&
                                   x.partner.rin == y.partner.rin;
                          }),
              named.end());
  std::sort(named.begin(), named.end(), [](const Named& x, const Named& y) {
    if (x.family != y.family) return x.family < y.family;
    return x.order < y.order;
  });
  for (const Named& n : named) {
    lists->partners.push_back({n.family, n.partner});
    lists->partnerFamilies.push_back({n.partner.rin, n.family});
    persons[static_cast<std::size_t>(n.partner.rin)].flags |=
        Person::kMorePartnerFamilies;
  }
  std::stable_sort(
      lists->partnerFamilies.begin(), lists->partnerFamilies.end(),
      [](const FamilyLists::MorePartnerFamily& x,
         const FamilyLists::MorePartnerFamily& y) { return x.rin < y.rin; });
}

// The chains of children, built backwards from their last child so each
// child is linked once: the listed children in order, then the rest by
// RIN. lastChild holds each family's chain end while it grows.
void FamilyLinks::LinkChildren(std::vector<Person>& persons,
                               std::vector<Marriage>& marriages) const {
  std::vector<std::int32_t> lastChild =
      Zeros<std::int32_t>(static_cast<std::size_t>(familyCount()) + 1);
  std::vector<bool> chained(static_cast<std::size_t>(personCount()) + 1, false);
  // Adds a child at the end of a family's chain. If family 2 lists 7 and 4, and person 5 names it
  // unlisted, firstChildRin becomes 7, 7 points to 4, and the later pass over all persons makes 4
  // point to 5. The last child keeps the 0 set by LinkParents, which ends the chain.
  auto append = [&](std::int32_t number, std::int32_t child) {
    chained[static_cast<std::size_t>(child)] = true;
    std::int32_t& last = lastChild[static_cast<std::size_t>(number)];
    if (last == 0) {
      marriages[static_cast<std::size_t>(number)].firstChildRin = child;
    } else {
      persons[static_cast<std::size_t>(last)].nextSiblingRin = child;
    }
    last = child;
  };
  for (std::int32_t number = 1; number <= familyCount(); ++number) {
    Marriage& m = marriages[static_cast<std::size_t>(number)];
    m.firstChildRin = 0;
    m.husbandNextMarriage = 0;
    m.wifeNextMarriage = 0;
    const std::int32_t husband = husband_[static_cast<std::size_t>(number - 1)];
    const std::int32_t wife = wife_[static_cast<std::size_t>(number - 1)];
    m.husbandRin = ValidPerson(husband) ? husband : 0;
    m.wifeRin = ValidPerson(wife) ? wife : 0;
    for (std::int32_t child : ChildrenOf(number)) {
      // A child has one nextSiblingRin and so can stand in one chain only. The family must be the
      // one LinkParents settled on, and a child listed twice is taken once; linking it again could
      // close the chain into a loop.
      if (ValidPerson(child) && !chained[static_cast<std::size_t>(child)] &&
          persons[static_cast<std::size_t>(child)].parentsMarriage == number) {
        append(number, child);
      }
    }
  }
  for (std::int32_t rin = 1; rin <= personCount(); ++rin) {
    const std::int32_t family =
        persons[static_cast<std::size_t>(rin)].parentsMarriage;
    if (family != 0 && !chained[static_cast<std::size_t>(rin)]) {
      append(family, rin);
    }
  }
}

// Gives where each person's families start in `named`; they stop where the next person's start. It
// reads the husbands and wives that LinkChildren has already checked, so any number other than 0
// is a valid index.
std::vector<std::uint32_t> FamilyLinks::SpousesNamedBy(
    const std::vector<Marriage>& marriages,
    std::vector<std::int32_t>* named) const {
  // How many families name each person, summed up to where each person's
  // families end; then the families themselves, from the last, each put
  // just before its person's end, which so moves back to where they start.
  std::vector<std::uint32_t> starts =
      Zeros<std::uint32_t>(static_cast<std::size_t>(personCount()) + 2);
  for (std::int32_t number = 1; number <= familyCount(); ++number) {
    const Marriage& m = marriages[static_cast<std::size_t>(number)];
    for (std::int32_t spouse : {m.husbandRin, m.wifeRin}) {
      if (spouse != 0) ++starts[static_cast<std::size_t>(spouse)];
    }
  }
  // Say family 1 has husband 1 and wife 2, and family 2 has husband 1 alone. The counts 0, 2, 1, 0
  // add up to 0, 2, 3, 3, and the last sum is the size of `named`.
  for (std::size_t i = 1; i < starts.size(); ++i) starts[i] += starts[i - 1];
  *named = Zeros<std::int32_t>(starts.back());
  // Going down from the last family leaves each person's families in rising order. In the same
  // example `named` becomes 1, 2, 1 and the starts 0, 0, 2, 3: person 1 has entries 0 and 1,
  // person 2 has entry 2. The extra slot at the end gives the last person a stop.
  for (std::int32_t number = familyCount(); number >= 1; --number) {
    const Marriage& m = marriages[static_cast<std::size_t>(number)];
    for (std::int32_t spouse : {m.wifeRin, m.husbandRin}) {
      if (spouse != 0)
        (*named)[--starts[static_cast<std::size_t>(spouse)]] = number;
    }
  }
  return starts;
}

// Marriage chains: the person's own order first, then families that name
// the person but that the person did not list. The families that name the
// person are in order of their numbers, so one the person lists is found
// among them by halving, and marked there once it is in the chain: each
// goes in once without searching the chain, however many families one
// person has.
void FamilyLinks::LinkMarriages(std::vector<Person>& persons,
                                std::vector<Marriage>& marriages) const {
  std::vector<std::int32_t> named;
  const std::vector<std::uint32_t> namedStarts =
      SpousesNamedBy(marriages, &named);
  std::vector<std::int32_t> chain;
  std::vector<char> taken;  // by place among the families naming the person
  for (std::int32_t rin = 1; rin <= personCount(); ++rin) {
    const auto begin =
        named.begin() + namedStarts[static_cast<std::size_t>(rin)];
    const auto end =
        named.begin() + namedStarts[static_cast<std::size_t>(rin) + 1];
    if (begin == end) continue;
    if (end - begin == 1) {
      // Most persons: the one family that names them is their chain.
      persons[static_cast<std::size_t>(rin)].firstMarriage = *begin;
      continue;
    }
    chain.clear();
    taken.assign(static_cast<std::size_t>(end - begin), 0);
    for (std::int32_t number : Part(spouseFamilies_, spouseEnds_,
                                    static_cast<std::size_t>(rin - 1))) {
      const auto at = std::lower_bound(begin, end, number);
      if (at == end || *at != number) continue;
      char& mark = taken[static_cast<std::size_t>(at - begin)];
      if (mark == 0) {
        mark = 1;
        chain.push_back(number);
      }
    }
    // A family whose husband and wife are both the person names it twice,
    // one after the other.
    for (auto at = begin; at != end; ++at) {
      if (taken[static_cast<std::size_t>(at - begin)] == 0 &&
          (at == begin || at[-1] != *at)) {
        chain.push_back(*at);
      }
    }
    if (chain.empty()) continue;
    persons[static_cast<std::size_t>(rin)].firstMarriage = chain.front();
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
      Marriage& m = marriages[static_cast<std::size_t>(chain[i])];
      (m.husbandRin == rin ? m.husbandNextMarriage : m.wifeNextMarriage) =
          chain[i + 1];
    }
  }
}

std::vector<std::pair<std::int32_t, int>> SeveralBirthFamilies(
    const std::vector<Person>& persons, const FamilyLists& lists) {
  const auto blood = [](LinkKinds kinds) {
    return IsBlood(kinds.father()) || IsBlood(kinds.mother());
  };
  std::vector<std::pair<std::int32_t, int>> several;
  for (auto it = lists.parents.begin(); it != lists.parents.end();) {
    const std::int32_t rin = it->rin;
    const Person& p = persons[static_cast<std::size_t>(rin)];
    int count = p.parentsMarriage != 0 && blood(p.parentKinds) ? 1 : 0;
    for (; it != lists.parents.end() && it->rin == rin; ++it) {
      if (blood(it->link.kinds)) ++count;
    }
    if (count >= 2) several.emplace_back(rin, count);
  }
  return several;
}

}  // namespace family
