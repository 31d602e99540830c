#include "gedcom/family_tree.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "family/family_links.h"
#include "gedcom/importer.h"
#include "paf/names.h"

namespace gedcom {
namespace {

// Orders texts by their upper-case forms, then by their own bytes. Both
// comparisons are on unsigned byte values, a prefix sorting first.
bool TreeOrder(const std::string& a, const std::string& b) {
  auto bytes = [](const std::string& text) {
    return std::basic_string_view<unsigned char>(
        reinterpret_cast<const unsigned char*>(text.data()), text.size());
  };
  std::string upperA = paf::UpperCase(a);
  std::string upperB = paf::UpperCase(b);
  if (upperA != upperB) return bytes(upperA) < bytes(upperB);
  return bytes(a) < bytes(b);
}

// Builds the search tree over sorted[lo, hi) and numbers its nodes in
// pre-order, the root first, so the root of the whole tree is number 1.
//
// A text that fills all 17 bytes has no NUL of its own. A reader that looks
// for the NUL over the whole 21-byte record then finds it in the low byte of
// afterName, and reads the text whole only when that byte is 0. So a full
// text is only ever placed with nothing after it in its subtree
// (afterName 0): each range is split at the text of fewer than 17 bytes
// nearest its middle, and a range of full texts alone (a run of neighbours
// in sorted order) becomes a chain to the left, its last text on top. The
// tree stays within the balanced depth plus the longest such run.
class NameTreeBuilder {
 public:
  explicit NameTreeBuilder(const std::vector<std::string>& sorted)
      : sorted_(sorted), records_(sorted.size()) {}

  std::vector<paf::NameRecord> Build(
      std::map<std::string, std::int16_t>* numbers) {
    Place(0, sorted_.size(), numbers);
    return std::move(records_);
  }

 private:
  bool Full(std::size_t i) const {
    return sorted_[i].size() == paf::kNameTextSize;
  }

  // The text nearest the middle of [lo, hi) that is not full; hi when all
  // of them are.
  std::size_t Split(std::size_t lo, std::size_t hi) const {
    const std::size_t middle = lo + (hi - lo) / 2;
    for (std::size_t distance = 0; distance < hi - lo; ++distance) {
      if (middle + distance < hi && !Full(middle + distance)) {
        return middle + distance;
      }
      if (distance <= middle - lo && !Full(middle - distance)) {
        return middle - distance;
      }
    }
    return hi;
  }

  std::int16_t Place(std::size_t lo, std::size_t hi,
                     std::map<std::string, std::int16_t>* numbers) {
    if (lo >= hi) return 0;
    std::size_t split = Split(lo, hi);
    // All full: the last on top, the rest as its before-subtree.
    const std::size_t at = split == hi ? hi - 1 : split;
    auto number = static_cast<std::int16_t>(++next_);
    paf::NameRecord& record = records_[static_cast<std::size_t>(number - 1)];
    const std::string& text = sorted_[at];
    std::copy(text.begin(), text.end(), record.text.begin());
    (*numbers)[text] = number;
    std::int16_t before = Place(lo, at, numbers);
    std::int16_t after = Place(at + 1, hi, numbers);
    records_[static_cast<std::size_t>(number - 1)].beforeName = before;
    records_[static_cast<std::size_t>(number - 1)].afterName = after;
    return number;
  }

  const std::vector<std::string>& sorted_;
  std::vector<paf::NameRecord> records_;
  int next_ = 0;
};

template <typename Visit>
void ForEachText(const Person& person, Visit visit) {
  for (const std::string* text :
       {&person.surname, &person.given1, &person.given2, &person.given3,
        &person.title}) {
    visit(*text);
  }
  for (const PlaceTexts* place : {&person.birthPlace, &person.christeningPlace,
                                  &person.deathPlace, &person.burialPlace}) {
    for (const std::string& level : *place) visit(level);
  }
}

// Every text a person's records hold, as stored, once each and in the name
// tree's order.
std::vector<std::string> DistinctTexts(const FamilyTree& tree) {
  std::set<std::string> distinct;
  for (const Person& person : tree.persons) {
    ForEachText(person, [&distinct](const std::string& text) {
      std::string stored = StoredText(text);
      if (!stored.empty()) distinct.insert(std::move(stored));
    });
  }
  std::vector<std::string> sorted(distinct.begin(), distinct.end());
  std::sort(sorted.begin(), sorted.end(), TreeOrder);
  return sorted;
}

// The chains of every person and family, by the rules every source shares;
// both lists are indexed by number, their entry 0 unused.
struct DerivedLinks {
  std::vector<family::Person> persons;
  std::vector<family::Marriage> marriages;
  family::FamilyLists lists;
};

// The links as a direct reading of the file makes them, the lists included;
// `kept` (when given) replaces each person's parents' families by the one
// a database keeps.
DerivedLinks Derived(const FamilyTree& tree, const std::vector<int>* kept) {
  family::FamilyLinks links;
  DerivedLinks derived;
  derived.persons.resize(tree.persons.size() + 1);
  for (std::size_t i = 0; i < tree.persons.size(); ++i) {
    const Person& person = tree.persons[i];
    if (kept != nullptr) {
      links.AddPerson((*kept)[i], person.spouseFamilies);
    } else {
      derived.persons[i + 1].parentKinds = person.parentKinds;
      links.AddPerson(person.parentsFamily, person.spouseFamilies,
                      {person.moreParents});
    }
  }
  for (const Family& family : tree.families) {
    links.AddFamily(family.husband, family.wife, family.children,
                    {family.morePartners, family.childKinds});
  }
  std::move(links).Derive(&derived.persons, &derived.marriages, &derived.lists);
  return derived;
}

// How near a link is to the one a database keeps: of birth, then of
// unknown kind, then any.
int Rank(family::LinkKinds kinds) {
  const bool blood =
      family::IsBlood(kinds.father()) && family::IsBlood(kinds.mother());
  if (blood && (kinds.father() == family::LinkKind::kBirth ||
                kinds.mother() == family::LinkKind::kBirth)) {
    return 0;
  }
  return blood ? 1 : 2;
}

// The parents' family a database keeps for each person (by index).
std::vector<int> KeptParents(const DerivedLinks& derived) {
  std::vector<int> kept(derived.persons.size() - 1);
  auto more = derived.lists.parents.begin();
  for (std::size_t i = 0; i < kept.size(); ++i) {
    const family::Person& p = derived.persons[i + 1];
    kept[i] = p.parentsMarriage;
    int best = Rank(p.parentKinds);
    for (; more != derived.lists.parents.end() &&
           more->rin == static_cast<std::int32_t>(i + 1);
         ++more) {
      if (Rank(more->link.kinds) < best) {
        best = Rank(more->link.kinds);
        kept[i] = more->link.family;
      }
    }
  }
  return kept;
}

DerivedLinks DeriveLinks(const FamilyTree& tree) {
  DerivedLinks derived = Derived(tree, nullptr);
  if (derived.lists.parents.empty()) return derived;
  const std::vector<int> kept = KeptParents(derived);
  return Derived(tree, &kept);
}

std::string Named(const FamilyTree& tree, std::int32_t rin) {
  const std::string& xref =
      tree.persons[static_cast<std::size_t>(rin - 1)].xref;
  return xref.empty() ? "person " + std::to_string(rin) : xref;
}

std::int16_t Narrow(std::int32_t number) {
  return static_cast<std::int16_t>(number);
}

// Each person's record: the numbers of its texts, its dates and places, and
// its links.
std::vector<paf::IndividualRecord> IndividualRecords(
    const FamilyTree& tree, const std::vector<family::Person>& linked,
    const std::map<std::string, std::int16_t>& numbers) {
  auto numberOf = [&numbers](const std::string& text) -> std::int16_t {
    auto it = numbers.find(StoredText(text));
    return it == numbers.end() ? std::int16_t{0} : it->second;
  };
  std::vector<paf::IndividualRecord> records(tree.persons.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    const family::Person& links = linked[i + 1];
    paf::IndividualRecord& r = records[i];
    NumberTexts(tree.persons[i], &r, numberOf);
    r.nextSiblingRin = Narrow(links.nextSiblingRin);
    r.firstMarriage = Narrow(links.firstMarriage);
    r.parentsMarriage = Narrow(links.parentsMarriage);
  }
  return records;
}

// Each family's record: its couple and its chains.
std::vector<paf::MarriageRecord> MarriageRecords(
    const std::vector<family::Marriage>& linked, int familyCount) {
  std::vector<paf::MarriageRecord> records;
  records.reserve(static_cast<std::size_t>(familyCount));
  for (int number = 1; number <= familyCount; ++number) {
    const family::Marriage& f = linked[static_cast<std::size_t>(number)];
    records.push_back({.husbandRin = Narrow(f.husbandRin),
                       .wifeRin = Narrow(f.wifeRin),
                       .firstChildRin = Narrow(f.firstChildRin),
                       .husbandNextMarriage = Narrow(f.husbandNextMarriage),
                       .wifeNextMarriage = Narrow(f.wifeNextMarriage)});
  }
  return records;
}

}  // namespace

std::string StoredText(std::string_view text) {
  text = paf::TrimTrailingBlanks(text);
  if (text.size() > paf::kNameTextSize) {
    text = paf::TrimTrailingBlanks(text.substr(0, paf::kNameTextSize));
  }
  return std::string(text);
}

LinkNotes NotesOnLinks(const FamilyTree& tree) {
  LinkNotes notes;
  std::vector<std::string>& texts = notes.notKept;
  const DerivedLinks derived = Derived(tree, nullptr);
  if (derived.lists.empty()) return notes;
  const std::vector<int> kept = KeptParents(derived);
  auto more = derived.lists.parents.begin();
  for (std::int32_t rin = 1; rin <= static_cast<std::int32_t>(kept.size());
       ++rin) {
    const family::Person& p = derived.persons[static_cast<std::size_t>(rin)];
    if (!p.Has(family::Person::kMoreParents)) continue;
    std::vector<std::int32_t> families{p.parentsMarriage};
    for (; more != derived.lists.parents.end() && more->rin == rin; ++more) {
      families.push_back(more->link.family);
    }
    for (std::int32_t family : families) {
      if (family == kept[static_cast<std::size_t>(rin - 1)]) continue;
      texts.push_back(Named(tree, rin) + " is also the child of family " +
                      std::to_string(family) +
                      ", which a database cannot hold beside family " +
                      std::to_string(kept[static_cast<std::size_t>(rin - 1)]) +
                      "; left out");
    }
  }
  for (const family::FamilyLists::MorePartner& more : derived.lists.partners) {
    texts.push_back(Named(tree, more.partner.rin) + " is a partner of family " +
                    std::to_string(more.family) +
                    " past its husband and wife, which a database cannot "
                    "hold; left out");
  }
  for (const auto& [rin, count] :
       family::SeveralBirthFamilies(derived.persons, derived.lists)) {
    notes.birthFamilies.push_back(
        SeveralBirthFamiliesText(Named(tree, rin), count));
  }
  return notes;
}

platform::Result<PafRecords> BuildRecords(const FamilyTree& tree) {
  const int personCount = static_cast<int>(tree.persons.size());
  const int familyCount = static_cast<int>(tree.families.size());
  if (personCount > paf::kMaxEntityNumber) {
    return platform::Status::InvalidArgument(
        std::to_string(personCount) +
        " individuals: a database holds at most 32767");
  }
  if (familyCount > paf::kMaxEntityNumber) {
    return platform::Status::InvalidArgument(
        std::to_string(familyCount) +
        " families: a database holds at most 32767");
  }
  std::vector<std::string> sorted = DistinctTexts(tree);
  if (sorted.size() > static_cast<std::size_t>(paf::kMaxEntityNumber)) {
    return platform::Status::InvalidArgument(
        std::to_string(sorted.size()) +
        " distinct names and places: a database holds at most 32767");
  }
  std::map<std::string, std::int16_t> numbers;
  PafRecords records;
  records.names = NameTreeBuilder(sorted).Build(&numbers);
  // The counts are checked above, so every link fits the records' 16 bits.
  const DerivedLinks links = DeriveLinks(tree);
  records.individuals = IndividualRecords(tree, links.persons, numbers);
  records.marriages = MarriageRecords(links.marriages, familyCount);
  return records;
}

}  // namespace gedcom
