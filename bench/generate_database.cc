/*
 * Builds made-up family trees in memory and writes them as PAF databases. One generator grows a
 * broad tree from queues of people waiting to marry; the other keeps a fixed number of couples
 * marrying among themselves for many generations. Both start a Sequence from the same seed and
 * draw names, dates and links from it in turn, so adding or moving one draw changes everything
 * after it. Persons and families refer to each other by numbers that start at 1, hence the "- 1"
 * at each lookup.
 */
#include "bench/generate_database.h"

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "gedcom/paf_writer.h"

namespace bench {
namespace {

// A fixed linear congruential generator: the standard library's
// distributions may differ between library versions, this does not.
class Sequence {
 public:
  // Returns 0 to bound - 1; bound must be positive. The multiplication wraps modulo 2^64 by
  // design. The shift drops the low bits, which repeat with short periods in such a generator, and
  // leaves 31 bits.
  int Next(int bound) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int>((state_ >> 33) % static_cast<std::uint64_t>(bound));
  }

 private:
  std::uint64_t state_ = 20261222;
};

constexpr const char* kSyllables[] = {
    "an",  "ber", "cal", "dor", "el",  "fen", "gar", "hol",  "is",
    "jen", "kel", "lin", "mor", "nor", "ost", "par", "quin", "ros",
    "sel", "tor", "ul",  "ver", "wal", "xan", "yor", "zel"};
constexpr int kSyllableCount = static_cast<int>(std::size(kSyllables));

// Spells number in base 26, lowest digit first, one syllable a digit: Word(30, 2) takes 30 % 26 =
// 4, "el", then 30 / 26 = 1, "ber", giving "Elber". Two syllables tell 676 numbers apart, so
// callers keep their bounds below that. At least one syllable is needed for the capital.
std::string Word(int number, int syllables) {
  std::string word;
  for (int i = 0; i < syllables; ++i) {
    word += kSyllables[number % kSyllableCount];
    number /= kSyllableCount;
  }
  word[0] = static_cast<char>(word[0] - 'a' + 'A');
  return word;
}

}  // namespace

// Up to 200 founders of alternating sex fill the queues; then the man and woman at the front marry
// and their children join the back. Growth stops at the wanted size, or earlier if either queue
// runs empty, so the tree can be smaller than asked.
gedcom::FamilyTree GenerateFamilyTree(int individuals) {
  Sequence random;
  gedcom::FamilyTree tree;
  tree.persons.reserve(static_cast<std::size_t>(individuals));
  std::deque<int> men;
  std::deque<int> women;
  std::vector<int> generationOf;

  auto addPerson = [&](char sex, const std::string& surname, int generation) {
    gedcom::Person person;
    person.sex = sex;
    person.surname = surname;
    person.given1 = Word(random.Next(600), 2);
    if (random.Next(3) == 0) person.given2 = Word(random.Next(600), 2);
    int year = 1500 + 25 * generation + random.Next(10);
    person.birthDate = paf::EncodedDate::FromFields(
        year, 1 + random.Next(12), 1 + random.Next(28), paf::kQualifierPlain);
    person.birthPlace = {Word(random.Next(4000), 3), Word(random.Next(200), 2),
                         Word(random.Next(40), 2), "Norland"};
    if (random.Next(2) == 0) {
      person.deathDate = paf::EncodedDate::FromFields(
          year + 40 + random.Next(40), 0, 0, paf::kQualifierAbout);
      person.deathPlace = person.birthPlace;
    }
    tree.persons.push_back(std::move(person));
    generationOf.push_back(generation);
    // The size after the append is the new person's number, so the first person is 1.
    int rin = static_cast<int>(tree.persons.size());
    (sex == 'M' ? men : women).push_back(rin);
    return rin;
  };

  for (int i = 0;
       i < 200 && static_cast<int>(tree.persons.size()) < individuals; ++i) {
    addPerson(i % 2 ? 'F' : 'M', Word(random.Next(2000), 3), 0);
  }
  while (static_cast<int>(tree.persons.size()) < individuals && !men.empty() &&
         !women.empty()) {
    int husband = men.front();
    men.pop_front();
    int wife = women.front();
    women.pop_front();
    tree.families.push_back({husband, wife, {}});
    int family = static_cast<int>(tree.families.size());
    tree.persons[static_cast<std::size_t>(husband - 1)]
        .spouseFamilies.push_back(family);
    tree.persons[static_cast<std::size_t>(wife - 1)].spouseFamilies.push_back(
        family);
    // The children's generation follows the father alone; the wife may come from another one.
    int generation = generationOf[static_cast<std::size_t>(husband - 1)] + 1;
    std::string surname =
        tree.persons[static_cast<std::size_t>(husband - 1)].surname;
    int children = 1 + random.Next(6);
    for (int c = 0;
         c < children && static_cast<int>(tree.persons.size()) < individuals;
         ++c) {
      int child = addPerson(random.Next(2) ? 'F' : 'M', surname, generation);
      tree.persons[static_cast<std::size_t>(child - 1)].parentsFamily = family;
      // No family is added while the children are, so the last one is still theirs.
      tree.families.back().children.push_back(child);
    }
    // One in eight marries again.
    if (random.Next(8) == 0) men.push_back(husband);
  }
  return tree;
}

// Every generation after the founders has one son and one daughter per couple number, plus half as
// many single children. With 180 generations of 10 couples that is 20 + 179 * 25 = 4,495 persons.
gedcom::FamilyTree GenerateDeepPedigree(int generations, int couples) {
  Sequence random;
  gedcom::FamilyTree tree;
  auto addPerson = [&](char sex, const std::string& surname, int generation,
                       int parentsFamily) {
    gedcom::Person person;
    person.sex = sex;
    person.surname = surname;
    person.given1 = Word(random.Next(600), 2);
    if (random.Next(3) == 0) person.given2 = Word(random.Next(600), 2);
    // Ten years a generation keeps 180 generations inside the years a
    // date can hold.
    int year = 200 + 10 * generation + random.Next(5);
    person.birthDate = paf::EncodedDate::FromFields(
        year, 1 + random.Next(12), 1 + random.Next(28), paf::kQualifierPlain);
    person.birthPlace = {Word(random.Next(400), 3), Word(random.Next(40), 2),
                         "", "Norland"};
    if (random.Next(2) == 0) {
      person.deathDate = paf::EncodedDate::FromFields(
          year + 30 + random.Next(40), 0, 0, paf::kQualifierAbout);
    }
    person.parentsFamily = parentsFamily;
    tree.persons.push_back(std::move(person));
    const int rin = static_cast<int>(tree.persons.size());
    // Zero marks a founder. Otherwise the family must already exist, since the child is entered on
    // both sides of the link.
    if (parentsFamily != 0) {
      tree.families[static_cast<std::size_t>(parentsFamily - 1)]
          .children.push_back(rin);
    }
    return rin;
  };
  auto marry = [&](int husband, int wife) {
    tree.families.push_back({husband, wife, {}});
    const int family = static_cast<int>(tree.families.size());
    tree.persons[static_cast<std::size_t>(husband - 1)]
        .spouseFamilies.push_back(family);
    tree.persons[static_cast<std::size_t>(wife - 1)].spouseFamilies.push_back(
        family);
    return family;
  };

  // The families of the generation before, by couple number.
  std::vector<int> families;
  for (int couple = 0; couple < couples; ++couple) {
    const int husband = addPerson('M', Word(random.Next(2000), 3), 0, 0);
    const int wife = addPerson('F', Word(random.Next(2000), 3), 0, 0);
    families.push_back(marry(husband, wife));
  }
  for (int generation = 1; generation < generations; ++generation) {
    // Couple i's son carries its surname on; the daughters and the children
    // who stay single come from couples drawn at random.
    std::vector<int> sons;
    std::vector<int> daughters;
    // Runs parallel to daughters and holds the couple number each came from, not the family
    // number.
    std::vector<int> daughterFamily;
    auto surnameOf = [&](int family) {
      const int father =
          tree.families[static_cast<std::size_t>(family - 1)].husband;
      return tree.persons[static_cast<std::size_t>(father - 1)].surname;
    };
    for (int couple = 0; couple < couples; ++couple) {
      const int family = families[static_cast<std::size_t>(couple)];
      sons.push_back(addPerson('M', surnameOf(family), generation, family));
      const int other = random.Next(couples);
      const int otherFamily = families[static_cast<std::size_t>(other)];
      daughters.push_back(
          addPerson('F', surnameOf(otherFamily), generation, otherFamily));
      daughterFamily.push_back(other);
    }
    for (int single = 0; single < couples / 2; ++single) {
      const int family =
          families[static_cast<std::size_t>(random.Next(couples))];
      addPerson(random.Next(2) ? 'F' : 'M', surnameOf(family), generation,
                family);
    }
    // Each son marries a daughter of another couple where he can.
    std::vector<int> order(static_cast<std::size_t>(couples));
    // order[i] is the index of the daughter son i will marry. It starts as the identity, is
    // shuffled, and then changes by swaps alone, so no daughter is married twice.
    for (int i = 0; i < couples; ++i) order[static_cast<std::size_t>(i)] = i;
    for (int i = couples - 1; i > 0; --i) {
      const int j = random.Next(i + 1);
      std::swap(order[static_cast<std::size_t>(i)],
                order[static_cast<std::size_t>(j)]);
    }
    auto sisterOf = [&](int couple, int daughter) {
      return daughterFamily[static_cast<std::size_t>(daughter)] == couple;
    };
    for (int i = 0; i < couples; ++i) {
      auto& mine = order[static_cast<std::size_t>(i)];
      // A son who drew his sister trades with the first son j for whom neither then has a sister.
      // With daughterFamily {0, 0, 2} and order {1, 0, 2}, son 0 holds his sister 1; son 1 offers
      // another sister, son 2 does not, and order becomes {2, 0, 1}. If nobody qualifies, as with
      // a single couple, the pair stays.
      if (!sisterOf(i, mine)) continue;
      for (int j = 0; j < couples; ++j) {
        auto& theirs = order[static_cast<std::size_t>(j)];
        if (j != i && !sisterOf(i, theirs) && !sisterOf(j, mine)) {
          std::swap(mine, theirs);
          break;
        }
      }
    }
    // Cleared only now, because the surnames and parents above come from the old list. The refill
    // keeps son i's family at index i, which carries each surname line on.
    families.clear();
    for (int couple = 0; couple < couples; ++couple) {
      const int wife = daughters[static_cast<std::size_t>(
          order[static_cast<std::size_t>(couple)])];
      families.push_back(marry(sons[static_cast<std::size_t>(couple)], wife));
    }
  }
  return tree;
}

platform::Status GenerateDeepDatabase(platform::FileSystem& files,
                                      std::string directory) {
  // A tree that cannot be turned into records returns its status before any file is written.
  auto records = gedcom::BuildRecords(GenerateDeepPedigree());
  if (!records.ok()) return records.status();
  return gedcom::WritePafDatabase(files, directory, *records);
}

platform::Status GenerateLargeDatabase(platform::FileSystem& files,
                                       std::string directory, int individuals) {
  auto records = gedcom::BuildRecords(GenerateFamilyTree(individuals));
  if (!records.ok()) return records.status();
  return gedcom::WritePafDatabase(files, directory, *records);
}

}  // namespace bench
