#include "gedcom/family_tree.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "family/family_links.h"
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
};

DerivedLinks DeriveLinks(const FamilyTree& tree) {
  family::FamilyLinks links;
  for (const Person& person : tree.persons) {
    links.AddPerson(person.parentsFamily, person.spouseFamilies);
  }
  for (const Family& family : tree.families) {
    links.AddFamily(family.husband, family.wife, family.children);
  }
  DerivedLinks derived;
  std::move(links).Derive(&derived.persons, &derived.marriages);
  return derived;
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
