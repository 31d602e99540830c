/*
 * Grows a family tree in memory from a seed, then prints it as GEDCOM text in pieces. TreeBuilder
 * turns each generation into the next until the person limit is reached, keeping persons and
 * families in two vectors that refer to each other by index. GedcomWriter reads those vectors, so
 * the tree must be complete before writing begins; it draws names, dates and other details record
 * by record. TextWriter gathers the text and passes it to the sink. The random choices come from
 * seeded generators, so adding, dropping or reordering a draw changes the output that depends on
 * it.
 */
#include "bench/generate_gedcom.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>
#include <vector>

namespace bench {
namespace {

// splitmix64: small, fast and the same everywhere. Only integer arithmetic
// is used below, so no library's distributions or floating point enter the
// output.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }

  /// 0 .. bound - 1.
  int Below(int bound) {
    // Scales the upper 32 bits of a draw to the bound instead of taking a remainder: with bound
    // 100, a draw halfway through the range gives 50. The bound must be positive.
    return static_cast<int>(
        ((Next() >> 32) * static_cast<std::uint64_t>(bound)) >> 32);
  }

  /// lowest .. highest, both included.
  int Between(int lowest, int highest) {
    return lowest + Below(highest - lowest + 1);
  }

  // True in `chance` cases out of 1000; uses up one draw whatever the chance is.
  bool PerMille(int chance) { return Below(1000) < chance; }

  /// 0 .. bound - 1, small values far more often (as names are: a few are
  /// common, most are rare).
  int Skewed(int bound) {
    // Squaring a fraction between 0 and 1 pushes it towards 0. A draw of one half becomes a
    // quarter, so with bound 1500 half of the results lie below 375.
    std::uint64_t u = Next() >> 40;  // 24 bits
    std::uint64_t square = (u * u) >> 24;
    return static_cast<int>((square * static_cast<std::uint64_t>(bound)) >> 24);
  }

 private:
  std::uint64_t state_;
};

constexpr int kNone = -1;
constexpr int kMaxMarriages = 2;
constexpr int kPlannedGenerations = 30;
constexpr int kFirstBirthYear = 1080;
constexpr int kLastYear = 2025;  // nothing is dated after this year

// Children per family, 0 to 8, in percent: most have one to four, few seven
// or eight. The mean is 2.99.
constexpr std::array<int, 9> kChildrenPercent = {8, 14, 22, 21, 15, 9, 6, 3, 2};
// 100 times the mean of the table above (14 + 2 x 22 + 3 x 21 + ... + 8 x 2 = 299). It must be
// changed together with the table, since Marry derives the number of couples from it.
constexpr int kMeanChildrenPercent = 299;

// One person, known elsewhere by the index in the vector of persons. Years, town and generation
// are kept in 16 bits to hold the node small.
struct PersonNode {
  int surname = 0;
  int parents = kNone;  // family index
  std::array<int, kMaxMarriages> marriages = {kNone, kNone};
  std::int16_t birthYear = 0;
  std::int16_t lastYear = 0;   // latest marriage or child's birth
  std::int16_t deathYear = 0;  // 0: chosen when written
  std::int16_t town = 0;       // birth town
  std::int16_t generation = 0;
  char sex = 'M';

  // The slots are filled from the front, so the count is also the index of the next free slot,
  // which Wed relies on.
  int MarriageCount() const {
    return (marriages[0] != kNone) + (marriages[1] != kNone);
  }
};

// One couple, or one known parent, with its children stored as a range: firstChild up to
// firstChild + childCount - 1. With no children, firstChild has no meaning of its own.
struct FamilyNode {
  int husband = kNone;
  int wife = kNone;
  int firstChild = 0;  // children are consecutive persons
  int childCount = 0;
  std::int16_t marriageYear = 0;
  std::int16_t town = 0;
};

// ---- Names and places, built once from syllables -------------------------

constexpr const char* kSurnameSyllables[] = {
    "an",  "bar",  "ber", "bran", "cal", "dal",   "dor", "el",    "fen",
    "gar", "grim", "hal", "hol",  "is",  "jen",   "kar", "kel",   "lan",
    "lin", "mar",  "mor", "nor",  "ost", "par",   "ros", "sel",   "sten",
    "tor", "ul",   "ver", "wal",  "wen", "yor",   "zel", "brink", "feld",
    "mül", "bø",   "ré",  "gå",   "lö",  "ström", "ný",  "çel",   "dü"};
constexpr const char* kSurnameEndings[] = {
    "",     "",    "",    "",     "son", "sen", "er", "mann", "berg",
    "ford", "ley", "ton", "wick", "ez",  "ini", "ov", "sky",  "holm"};
constexpr const char* kGivenSyllables[] = {
    "al",  "ben", "car", "dan", "ed", "fre", "ge",  "hen", "i",   "jo",
    "ka",  "le",  "ma",  "ni",  "o",  "pe",  "ra",  "se",  "te",  "vi",
    "wil", "ze",  "é",   "ü",   "ø",  "bri", "cla", "do",  "ste", "tho"};
constexpr const char* kMaleEndings[] = {"n", "rt", "m",   "s",  "d",
                                        "o", "k",  "rik", "us", "l"};
constexpr const char* kFemaleEndings[] = {"a",   "e",  "ine", "ia", "ette",
                                          "lle", "na", "ra",  "th", "y"};
constexpr const char* kPlaceSyllables[] = {
    "a",  "ber", "ca", "dal", "e",  "fa", "gre", "ha", "il", "ka", "lo",
    "ma", "ne",  "o",  "pe",  "ra", "sa", "tu",  "u",  "vå", "wi", "sö"};
constexpr const char* kTownEndings[] = {"ton",  "by",   "dorf", "ville",
                                        "stad", "holm", "bury", "wick",
                                        "hus",  "ø",    "feld", "mouth"};
constexpr const char* kCountries[] = {"Norland", "Vestmark", "Südland",
                                      "Østria"};
constexpr const char* kOccupations[] = {
    "Farmer",   "Labourer", "Weaver", "Smith",         "Miller",    "Carpenter",
    "Merchant", "Servant",  "Mason",  "Schoolteacher", "Fisherman", "Clerk"};
constexpr const char* kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                   "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

constexpr int kSurnames = 5000;
constexpr int kGivenNames = 1500;  // of each sex
constexpr int kTowns = 400;
constexpr int kTownsPerCounty = 8;
constexpr int kCountiesPerState = 5;

// The table's length is deduced from the array, so entries can be added without a count to keep in
// step, though doing so changes the output.
template <typename T, std::size_t n>
const char* Pick(Random& random, const T (&table)[n]) {
  return table[random.Below(static_cast<int>(n))];
}

// An ASCII first letter is raised; a word starting with a letter outside
// ASCII keeps it (the syllables hold none first in that case anyway).
// The first letter raised: a to z, and the small letters of Latin-1 in UTF-8
// (é to É is 0xC3 0xA9 to 0xC3 0x89), the only ones the syllables hold.
std::string Capitalised(std::string_view word) {
  std::string text(word);
  if (!text.empty() && text.front() >= 'a' && text.front() <= 'z') {
    text.front() = static_cast<char>(text.front() - 'a' + 'A');
  } else if (text.size() >= 2 && text[0] == '\xC3' &&
             static_cast<unsigned char>(text[1]) >= 0xA0 &&
             static_cast<unsigned char>(text[1]) != 0xB7 &&
             static_cast<unsigned char>(text[1]) <= 0xBE) {
    // The excluded second bytes have no capital 0x20 lower: 0xB7 is the division sign, and the
    // capital of 0xBF (ÿ) lies outside Latin-1.
    text[1] = static_cast<char>(static_cast<unsigned char>(text[1]) - 0x20);
  }
  return text;
}

template <typename T, std::size_t n>
std::string Syllables(Random& random, int count, const T (&table)[n]) {
  std::string word;
  for (int i = 0; i < count; ++i) word += Pick(random, table);
  return word;
}

std::string Syllables(Random& random, int count) {
  return Syllables(random, count, kSurnameSyllables);
}

// The vectors are addressed by the indices that the tree stores or the writer draws, so their
// sizes must match kSurnames, kGivenNames and kTowns. Equal texts may occur more than once.
struct Texts {
  std::vector<std::string> surnames;
  std::vector<std::string> maleNames;
  std::vector<std::string> femaleNames;
  std::vector<std::string> places;  // "Town, County, State, Country"
};

Texts BuildTexts(std::uint64_t seed) {
  // The changed seed gives the texts a sequence of their own, apart from the one TreeBuilder draws
  // from the plain seed.
  Random random(seed ^ 0x5EEDFACEULL);
  Texts texts;
  for (int i = 0; i < kSurnames; ++i) {
    // The syllables and the ending are drawn in separate statements, because the operands of + may
    // be evaluated in either order and the draws must not change places.
    std::string surname = Syllables(random, random.Between(1, 2));
    surname = Capitalised(surname + Pick(random, kSurnameEndings));
    // Sizes are in bytes. A surname such as "An" gets one more syllable, which stays in small
    // letters as the first letter has already been raised.
    if (surname.size() < 3) surname += Pick(random, kSurnameSyllables);
    // Picks the indices 7, 157, 307 and so on, 34 of the 5000 surnames. Parts are added until the
    // limit is passed, so one added part need not be enough.
    if (i % 150 == 7) {
      // Double-barrelled, longer than the 17 bytes a database name holds.
      while (surname.size() <= 17) {
        std::string part = Syllables(random, 2);
        surname += "-" + Capitalised(part + Pick(random, kSurnameEndings));
      }
    }
    texts.surnames.push_back(std::move(surname));
  }
  for (int sex = 0; sex < 2; ++sex) {
    auto& names = sex == 0 ? texts.maleNames : texts.femaleNames;
    for (int i = 0; i < kGivenNames; ++i) {
      std::string name;
      int syllables = random.Between(1, 2);
      for (int s = 0; s < syllables; ++s) name += Pick(random, kGivenSyllables);
      name +=
          sex == 0 ? Pick(random, kMaleEndings) : Pick(random, kFemaleEndings);
      names.push_back(Capitalised(std::move(name)));
    }
  }
  std::vector<std::string> counties;
  std::vector<std::string> states;
  for (int i = 0; i < kTowns / kTownsPerCounty; ++i) {
    counties.push_back(Capitalised(Syllables(random, 2, kPlaceSyllables)));
  }
  for (int i = 0; i < kTowns / kTownsPerCounty / kCountiesPerState; ++i) {
    states.push_back(Capitalised(Syllables(random, 2, kPlaceSyllables)) + "a");
  }
  for (int i = 0; i < kTowns; ++i) {
    // Towns are grouped by position: 400 towns make 50 counties and 10 states. Town 130 lies in
    // county 16 and state 3, and 3 x 4 / 10 puts it in country 1.
    int county = i / kTownsPerCounty;
    int state = county / kCountiesPerState;
    int country = state * static_cast<int>(std::size(kCountries)) /
                  static_cast<int>(states.size());
    std::string town = Syllables(random, random.Between(1, 2), kPlaceSyllables);
    texts.places.push_back(Capitalised(town + Pick(random, kTownEndings)) +
                           ", " + counties[static_cast<std::size_t>(county)] +
                           ", " + states[static_cast<std::size_t>(state)] +
                           ", " + kCountries[country]);
  }
  return texts;
}

// ---- The tree -------------------------------------------------------------

class TreeBuilder {
 public:
  // At least one person is built, even when zero or fewer are asked for. The reserved room for
  // persons suffices for the whole tree, because the code that adds a person checks Full()
  // beforehand; so the references to persons held during an insertion stay valid. The room for
  // families is only an estimate.
  explicit TreeBuilder(const GedcomShape& shape)
      : limit_(std::max(shape.persons, 1)), random_(shape.seed) {
    persons_.reserve(static_cast<std::size_t>(limit_));
    families_.reserve(static_cast<std::size_t>(limit_ / 2 + 16));
  }

  // Founders alternate between men and women, and each pass of the loop then replaces the
  // generation by its children. When a pass yields no children, the next one adds a founder, so
  // the tree keeps growing and the loop ends.
  void Build() {
    PlanGenerations();
    std::vector<int> generation;
    int founders = std::min(limit_, planned_[0]);
    for (int i = 0; i < founders; ++i) {
      int year = kFirstBirthYear + random_.Below(40);
      generation.push_back(AddPerson(i % 2 ? 'F' : 'M', year, 0));
    }
    for (int g = 0; Full() == false; ++g) {
      if (generation.empty()) {
        // The line died out (only in very small trees): a new founder.
        int year = std::min(kFirstBirthYear + 28 * g, kLastYear - 60);
        generation.push_back(AddPerson(g % 2 ? 'F' : 'M', year, g));
        continue;
      }
      generation = Marry(generation, g);
    }
  }

  const std::vector<PersonNode>& persons() const { return persons_; }
  const std::vector<FamilyNode>& families() const { return families_; }

 private:
  bool Full() const { return static_cast<int>(persons_.size()) >= limit_; }

  // Sizes that grow by 12% a generation and add up to the persons asked for
  // over kPlannedGenerations; further generations keep the last size.
  void PlanGenerations() {
    // Integer weights of 1.00, 1.12, 1.25 and so on are scaled to the limit, multiplying before
    // dividing to keep precision. A million persons give about 4,140 founders. Small trees get at
    // least 20 a generation, and the limit then cuts the tree off earlier.
    std::vector<std::int64_t> weights;
    std::int64_t weight = 1000000;
    std::int64_t total = 0;
    for (int g = 0; g < kPlannedGenerations; ++g) {
      weights.push_back(weight);
      total += weight;
      weight = weight * 112 / 100;
    }
    for (std::int64_t w : weights) {
      planned_.push_back(
          std::max<int>(static_cast<int>(w * limit_ / total), 20));
    }
  }

  int Planned(int generation) const {
    return planned_[static_cast<std::size_t>(
        std::min(generation, kPlannedGenerations - 1))];
  }

  // The arguments of a call are evaluated in an order the compiler picks, so
  // each draw from random_ is a statement of its own.
  int AddPerson(char sex, int birthYear, int generation) {
    int surname = random_.Below(kSurnames);
    int town = random_.Below(kTowns);
    return AddPerson(sex, surname, birthYear, generation, town);
  }

  // Returns the new person's index. The person starts without parents, which Wed fills in for
  // children, and with lastYear at the birth year, so that later maxima have a lower bound.
  int AddPerson(char sex, int surname, int birthYear, int generation,
                int town) {
    PersonNode person;
    person.sex = sex;
    person.surname = surname;
    person.birthYear = static_cast<std::int16_t>(birthYear);
    person.lastYear = person.birthYear;
    person.generation = static_cast<std::int16_t>(generation);
    person.town = static_cast<std::int16_t>(town);
    persons_.push_back(person);
    return static_cast<int>(persons_.size()) - 1;
  }

  // Someone from outside the tree, born about when `spouse` was.
  int AddOutsider(int spouse) {
    // The bride is born from 2 years before to 8 years after the man, and a groom the other way
    // round: a man of 1300 gets a wife of 1298 to 1308. The outsider takes over the spouse's
    // generation number, so their children count on correctly. Callers check Full() first.
    const PersonNode& other = persons_[static_cast<std::size_t>(spouse)];
    char sex = other.sex == 'M' ? 'F' : 'M';
    int year = other.birthYear +
               (sex == 'F' ? random_.Between(-2, 8) : random_.Between(-8, 2));
    return AddPerson(sex, year, other.generation);
  }

  PersonNode& At(int person) {
    return persons_[static_cast<std::size_t>(person)];
  }

  // Pairs the persons of `generation` (number g) and gives each couple its
  // children; returns the children, the next generation.
  std::vector<int> Marry(const std::vector<int>& generation, int g) {
    // Works in two rounds: first the men, with brides from a cousin search, from this generation
    // or from outside, then some of the women left over. Both stop as soon as the tree is full.
    std::vector<int> men;
    std::vector<int> women;
    // Order by birth year with a little jitter, so that couples are of
    // about the same age but not always the same neighbours.
    std::vector<std::pair<int, int>> keyed;
    for (int person : generation) {
      keyed.emplace_back(At(person).birthYear + random_.Below(6), person);
    }
    // The person's index settles equal keys, so the order is fully determined and does not depend
    // on how a library's sort treats ties.
    std::sort(keyed.begin(), keyed.end());
    for (auto [key, person] : keyed) {
      (At(person).sex == 'M' ? men : women).push_back(person);
    }
    // Couples needed for the next generation's planned size. Each man
    // marries with the same chance; the second marriages and the women who
    // marry from outside the tree add about 18% to the couples he makes.
    std::int64_t wanted =
        static_cast<std::int64_t>(Planned(g + 1)) * 100 / kMeanChildrenPercent;
    // At least 1, as the count is a divisor below even when the generation has no men.
    std::int64_t menCount =
        std::max<std::int64_t>(static_cast<std::int64_t>(men.size()), 1);
    // In thousandths, and at most 950. With 300 persons planned, wanted is 300 x 100 / 299 = 100;
    // for 120 men the chance is 100 x 100000 / (120 x 118) = 706.
    int chance = static_cast<int>(
        std::min<std::int64_t>(950, wanted * 1000 * 100 / (menCount * 118)));

    std::vector<int> children;
    // Moves only forward. Women it has passed without a match are left for the second round.
    std::size_t nextWoman = 0;
    for (std::size_t i = 0; i < men.size() && !Full(); ++i) {
      int man = men[i];
      if (At(man).MarriageCount() > 0 || !random_.PerMille(chance)) continue;
      bool motherKnown = !random_.PerMille(25);
      int wife = kNone;
      // Needs g of at least 2: founders have no parents, and the parents of generation 1 are
      // founders, so there are no grandparents to search from before that.
      if (motherKnown && g >= 2 && random_.PerMille(40)) {
        wife = FindCousin(man);
      }
      if (motherKnown && wife == kNone && !random_.PerMille(150)) {
        // The woman at about the same place in the order of age.
        nextWoman = std::max(nextWoman, i * women.size() / men.size());
        // With 40 men and 60 women, the man at index 10 starts looking at 10 x 60 / 40 = 15. Women
        // further on may already be married, because FindCousin picks them without regard to this
        // position.
        while (nextWoman < women.size() &&
               At(women[nextWoman]).MarriageCount() > 0) {
          ++nextWoman;
        }
        // Never a sister: take the next woman instead, and leave the sister
        // for the man after him.
        for (std::size_t j = nextWoman; j < women.size() && j < nextWoman + 8;
             ++j) {
          if (At(women[j]).MarriageCount() == 0 &&
              !ShareAParent(man, women[j])) {
            // The bride moves into the slot that the cursor now leaves behind, and the woman
            // passed over takes hers, still ahead of the cursor.
            std::swap(women[nextWoman], women[j]);
            wife = women[nextWoman++];
            break;
          }
        }
      }
      // Catches every miss: no cousin, no free woman among the next eight, or the draw that sent
      // the man outside. With an unknown mother, wife stays kNone.
      if (motherKnown && wife == kNone) wife = AddOutsider(man);
      int family = Wed(man, wife, &children);
      // Room is checked again because the children just born may have filled the tree, and Remarry
      // adds a spouse without asking.
      if (random_.PerMille(70) && !Full()) {
        // With no known wife only the man can marry again; otherwise he is the survivor in 70% of
        // the cases.
        bool widower = wife == kNone || random_.PerMille(700);
        Remarry(widower ? man : wife, family, &children);
      }
    }
    // Some of the women left marry from outside, or have children whose
    // father is not known.
    for (int woman : women) {
      if (Full()) break;
      // Brides of the first round are skipped. The others get a fifth of the men's chance: 706
      // there becomes 141 here.
      if (At(woman).MarriageCount() > 0 || !random_.PerMille(chance / 5)) {
        continue;
      }
      int husband = random_.PerMille(150) ? kNone : AddOutsider(woman);
      Wed(husband, woman, &children);
    }
    return children;
  }

  // Compares the parents themselves and not the family numbers, so half-siblings from a second
  // marriage count too. Two unknown parents are not taken for the same person, and anyone without
  // a parents' family is related to nobody.
  bool ShareAParent(int one, int other) {
    int first = At(one).parents;
    int second = At(other).parents;
    if (first == kNone || second == kNone) return false;
    const FamilyNode& a = families_[static_cast<std::size_t>(first)];
    const FamilyNode& b = families_[static_cast<std::size_t>(second)];
    return (a.husband != kNone && (a.husband == b.husband)) ||
           (a.wife != kNone && (a.wife == b.wife));
  }

  // An unmarried female first cousin of `man` in his generation, if any.
  int FindCousin(int man) {
    // Goes up to each parent's own parents, across to the brothers and sisters of that parent, and
    // down through their marriages. The father's side comes first and the first match is returned,
    // without any draw.
    const PersonNode& self = At(man);
    if (self.parents == kNone) return kNone;
    const FamilyNode& home = families_[static_cast<std::size_t>(self.parents)];
    for (int parent : {home.husband, home.wife}) {
      if (parent == kNone || At(parent).parents == kNone) continue;
      const FamilyNode& grandparents =
          families_[static_cast<std::size_t>(At(parent).parents)];
      for (int c = 0; c < grandparents.childCount; ++c) {
        int uncle = grandparents.firstChild + c;
        if (uncle == parent) continue;
        for (int marriage : At(uncle).marriages) {
          if (marriage == kNone) continue;
          const FamilyNode& cousins =
              families_[static_cast<std::size_t>(marriage)];
          for (int k = 0; k < cousins.childCount; ++k) {
            int cousin = cousins.firstChild + k;
            const PersonNode& candidate = At(cousin);
            // A cousin married earlier in the same round is ruled out here, since Wed records
            // marriages at once.
            if (candidate.sex == 'F' && candidate.MarriageCount() == 0 &&
                candidate.generation == self.generation &&
                !ShareAParent(man, cousin)) {
              return cousin;
            }
          }
        }
      }
    }
    return kNone;
  }

  // A new family of `husband` and `wife` (either may be kNone, not both)
  // with its children, who are appended to *children.
  int Wed(int husband, int wife, std::vector<int>* children,
          int earliestYear = 0) {
    FamilyNode family;
    family.husband = husband;
    family.wife = wife;
    int year = earliestYear;
    int town = random_.Below(kTowns);
    if (husband != kNone) {
      // Each known spouse proposes a year and the latest wins. A husband born in 1300 who draws 24
      // and a wife born in 1306 who draws 20 marry in 1326, not 1324.
      year = std::max(year, At(husband).birthYear + random_.Between(20, 28));
      town = At(husband).town;
    }
    if (wife != kNone) {
      year = std::max(year, At(wife).birthYear + random_.Between(17, 25));
      // The couple lives in the husband's birth town, except in 30% of the cases or when he is
      // unknown.
      if (husband == kNone || random_.PerMille(300)) town = At(wife).town;
    }
    family.marriageYear = static_cast<std::int16_t>(year);
    family.town = static_cast<std::int16_t>(town);
    // The number the family will have once it is appended at the end. Spouses and children store
    // it before that, so no other family may be added in between.
    int number = static_cast<int>(families_.size());
    for (int spouse : {husband, wife}) {
      if (spouse == kNone) continue;
      PersonNode& person = At(spouse);
      // There are two slots and no check. It holds because Marry weds only persons without a
      // marriage, and Remarry adds one more to one of them.
      person.marriages[static_cast<std::size_t>(person.MarriageCount())] =
          number;
      person.lastYear =
          std::max<std::int16_t>(person.lastYear, family.marriageYear);
    }
    int count = ChildCount();
    // Taken after both spouses are in the vector. The loop below adds nobody but this family's
    // children, which keeps their indices consecutive.
    family.firstChild = static_cast<int>(persons_.size());
    // Surname and generation follow the husband, or the mother when he is unknown.
    const PersonNode& lineage = At(husband != kNone ? husband : wife);
    int generation = lineage.generation + 1;
    int surname = lineage.surname;
    int born = year;
    for (int c = 0; c < count && !Full(); ++c) {
      // Births are one or two years apart, the first one or two years after the marriage: 1327 or
      // 1328 for a wedding in 1326.
      born += random_.Between(1, 2);
      if (born > kLastYear) break;
      char sex = random_.PerMille(510) ? 'M' : 'F';
      int birthTown = random_.PerMille(850) ? town : random_.Below(kTowns);
      int child = AddPerson(sex, surname, born, generation, birthTown);
      At(child).parents = number;
      children->push_back(child);
      ++family.childCount;
    }
    for (int spouse : {husband, wife}) {
      if (spouse == kNone) continue;
      At(spouse).lastYear = std::max<std::int16_t>(
          At(spouse).lastYear, static_cast<std::int16_t>(born));
    }
    families_.push_back(family);
    return number;
  }

  // `person`'s first spouse dies; a second marriage follows a few years on.
  void Remarry(int person, int firstFamily, std::vector<int>* children) {
    // This reference is used only before Wed is called, as a new family can make the vector move
    // its contents.
    const FamilyNode& first = families_[static_cast<std::size_t>(firstFamily)];
    int former = At(person).sex == 'M' ? first.wife : first.husband;
    int after = At(person).lastYear + random_.Between(1, 4);
    // Leaves before anything is changed when not even a child in the following year would fall
    // within the last year.
    if (after + 1 > kLastYear) return;
    if (former != kNone) {
      // The death falls one to three years before the new marriage, but not before the spouse's
      // own last event: with a last birth in 1340 and after = 1342, a draw of 3 gives 1339, raised
      // to 1340.
      At(former).deathYear = static_cast<std::int16_t>(
          std::max<int>(At(former).lastYear, after - random_.Between(1, 3)));
    }
    int spouse = AddOutsider(person);
    // Wed takes the husband first, so the order depends on who survived. `after` keeps the wedding
    // from falling earlier, though a young spouse can still delay it.
    if (At(person).sex == 'M') {
      Wed(person, spouse, children, after);
    } else {
      Wed(spouse, person, children, after);
    }
  }

  // Subtracts each share from a roll of 0 to 99 until it turns negative. A roll of 25 becomes 17,
  // 3 and -19, which gives 2 children. The last return is reached only if the shares add up to
  // less than 100.
  int ChildCount() {
    int roll = random_.Below(100);
    for (int count = 0; count < static_cast<int>(kChildrenPercent.size());
         ++count) {
      roll -= kChildrenPercent[static_cast<std::size_t>(count)];
      if (roll < 0) return count;
    }
    return 0;
  }

  int limit_;
  Random random_;
  std::vector<int> planned_;
  std::vector<PersonNode> persons_;
  std::vector<FamilyNode> families_;
};

// ---- The text ------------------------------------------------------------

class TextWriter {
 public:
  // The sink is kept by reference and must outlive the writer. The extra room takes the text that
  // carries a piece past its nominal size.
  explicit TextWriter(const GedcomSink& sink) : sink_(sink) {
    buffer_.reserve(kPiece + 4096);
  }

  void Finish() { Flush(); }
  std::uint64_t bytes() const { return bytes_; }

  // Flushes after appending, so a text is not split between pieces and a piece can be somewhat
  // longer than 64 KiB.
  TextWriter& operator<<(std::string_view text) {
    buffer_ += text;
    if (buffer_.size() >= kPiece) Flush();
    return *this;
  }
  // std::to_chars ignores the locale, so no digit grouping can enter the output. Sixteen
  // characters hold any 32-bit int with its sign.
  TextWriter& operator<<(int number) {
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    buffer_.append(digits, end);
    return *this;
  }

 private:
  static constexpr std::size_t kPiece = 64 * 1024;

  // One refusal is final: the sink is not called again, and the refused piece is not counted.
  void Flush() {
    if (stopped_ || buffer_.empty()) return;
    if (sink_(buffer_)) {
      bytes_ += buffer_.size();
    } else {
      stopped_ = true;
    }
    buffer_.clear();
  }

  const GedcomSink& sink_;
  std::string buffer_;
  std::uint64_t bytes_ = 0;
  bool stopped_ = false;
};

// Turns the finished tree into records. It holds references to the tree's vectors, so the tree
// must outlive it and stay unchanged meanwhile; names and places are built anew from the seed.
class GedcomWriter {
 public:
  GedcomWriter(const GedcomShape& shape, const TreeBuilder& tree,
               const GedcomSink& sink)
      : seed_(shape.seed),
        texts_(BuildTexts(shape.seed)),
        persons_(tree.persons()),
        families_(tree.families()),
        out_(sink) {}

  GedcomCounts Write() {
    out_ << "0 HEAD\n1 SOUR ORVANT_BENCH\n2 NAME Orvant benchmark generator\n"
            "1 SUBM @U1@\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n"
            "1 CHAR UTF-8\n0 @U1@ SUBM\n1 NAME Orvant benchmark\n";
    for (std::size_t i = 0; i < persons_.size(); ++i) {
      WritePerson(static_cast<int>(i));
    }
    for (std::size_t i = 0; i < families_.size(); ++i) {
      WriteFamily(static_cast<int>(i));
    }
    out_ << "0 TRLR\n";
    // Hands over the rest that did not fill a piece. It must come before bytes() is read, or that
    // rest would be missing from the count.
    out_.Finish();
    GedcomCounts counts;
    counts.persons = static_cast<int>(persons_.size());
    counts.families = static_cast<int>(families_.size());
    for (const PersonNode& person : persons_) {
      counts.generations = std::max(counts.generations, person.generation + 1);
    }
    counts.bytes = out_.bytes();
    return counts;
  }

 private:
  // Each record's own sequence, so that its details do not depend on the
  // records written before it.
  Random RecordRandom(int number, std::uint64_t kind) {
    // The kind sits in the top byte, so person 5 and family 5 get different seeds. Taking one draw
    // as the real seed spreads apart neighbouring numbers, which differ in only a few bits.
    Random mixer(seed_ ^ (kind << 56) ^ static_cast<std::uint64_t>(number));
    return Random(mixer.Next());
  }

  // Indices count from 0 and record numbers from 1, so index 0 becomes @I1@. The letter goes out
  // as a string_view because a plain char would be converted to int and printed as a number.
  void Pointer(std::string_view tag, char letter, int index) {
    out_ << tag << " @" << std::string_view(&letter, 1) << index + 1 << "@\n";
  }

  // A date of `year`, told as precisely as records of that time usually
  // are: older records more often give only the year or an estimate.
  void Date(Random& random, int year, int month = 0, int day = 0) {
    // For the year 1400, rolls 0 to 14 give an estimate, 15 to 44 the year, 45 to 52 month and
    // year, and the rest a full date. For 1900 the limits are 3, 10 and 18.
    int roll = random.Below(100);
    int vague = year < 1500 ? 45 : year < 1750 ? 25 : 10;
    out_ << "2 DATE ";
    if (roll < vague / 3) {
      out_ << (random.PerMille(700) ? "ABT " : "BEF ") << year << "\n";
      return;
    }
    if (roll < vague) {
      out_ << year << "\n";
      return;
    }
    // A month or day of 0 means the caller has none to give. Days end at 28, so they exist in
    // every month.
    if (month == 0) month = random.Between(1, 12);
    if (roll < vague + 8) {
      out_ << kMonths[month - 1] << " " << year << "\n";
      return;
    }
    if (day == 0) day = random.Between(1, 28);
    out_ << day << " " << kMonths[month - 1] << " " << year << "\n";
  }

  void Place(int town) {
    out_ << "2 PLAC " << texts_.places[static_cast<std::size_t>(town)] << "\n";
  }

  void WritePerson(int index) {
    const PersonNode& person = persons_[static_cast<std::size_t>(index)];
    Random random = RecordRandom(index, 1);
    const auto& names =
        person.sex == 'M' ? texts_.maleNames : texts_.femaleNames;
    out_ << "0 @I" << index + 1 << "@ INDI\n";
    out_ << "1 NAME "
         << names[static_cast<std::size_t>(random.Skewed(kGivenNames))];
    if (random.PerMille(450)) {
      out_ << " "
           << names[static_cast<std::size_t>(random.Skewed(kGivenNames))];
    }
    out_ << " /" << texts_.surnames[static_cast<std::size_t>(person.surname)]
         << "/\n1 SEX " << std::string_view(&person.sex, 1) << "\n";

    // Drawn ahead of both events, so that birth and christening agree on the month and lie close
    // together.
    int month = random.Between(1, 12);
    int day = random.Between(1, 28);
    int year = person.birthYear;
    bool christened = random.PerMille(120);
    if (random.PerMille(christened ? 350 : 800)) {
      out_ << "1 BIRT\n";
      Date(random, year, month, day);
      if (random.PerMille(380)) Place(person.town);
    }
    if (christened) {
      out_ << "1 CHR\n";
      // Up to nine days after the birth, held at 28 to stay in the same month: day 25 plus 9 gives
      // 28.
      Date(random, year, month, std::min(28, day + random.Between(0, 9)));
      Place(person.town);
    }
    if (random.PerMille(100)) {
      out_ << "1 OCCU "
           << kOccupations[random.Below(
                  static_cast<int>(std::size(kOccupations)))]
           << "\n";
    }
    // Set only for a spouse whose death made way for a second marriage; for the others it is drawn
    // here.
    int death = person.deathYear;
    if (death == 0) {
      // Some die young, most live to between 50 and 90.
      int age =
          random.PerMille(120) ? random.Between(0, 15) : random.Between(45, 92);
      // A person must outlive the own marriages and children: born in 1300 with a drawn age of 10
      // but a child in 1330, the death moves to 1331.
      death = std::max<int>(person.birthYear + age, person.lastYear + 1);
    }
    // A death beyond the last year leaves the person without a death record, as do 48% of the
    // others.
    if (death <= kLastYear && random.PerMille(520)) {
      int town = random.PerMille(800) ? person.town : random.Below(kTowns);
      out_ << "1 DEAT\n";
      Date(random, death);
      if (random.PerMille(380)) Place(town);
      if (random.PerMille(160)) {
        out_ << "1 BURI\n";
        if (random.PerMille(600)) Date(random, death);
        Place(town);
      }
    }
    if (person.parents != kNone) Pointer("1 FAMC", 'F', person.parents);
    // Follows the slots, so the first marriage is listed first. These links match the HUSB and
    // WIFE lines because Wed fills both sides.
    for (int marriage : person.marriages) {
      if (marriage != kNone) Pointer("1 FAMS", 'F', marriage);
    }
  }

  void WriteFamily(int index) {
    const FamilyNode& family = families_[static_cast<std::size_t>(index)];
    Random random = RecordRandom(index, 2);
    out_ << "0 @F" << index + 1 << "@ FAM\n";
    if (family.husband != kNone) Pointer("1 HUSB", 'I', family.husband);
    if (family.wife != kNone) Pointer("1 WIFE", 'I', family.wife);
    // A marriage event needs both partners known; a family with one unknown parent gets only its
    // links.
    if (family.husband != kNone && family.wife != kNone &&
        random.PerMille(650)) {
      out_ << "1 MARR\n";
      Date(random, family.marriageYear);
      if (random.PerMille(450)) Place(family.town);
    }
    // Children come out in order of birth, since Wed appended them that way.
    for (int c = 0; c < family.childCount; ++c) {
      Pointer("1 CHIL", 'I', family.firstChild + c);
    }
  }

  std::uint64_t seed_;
  Texts texts_;
  const std::vector<PersonNode>& persons_;
  const std::vector<FamilyNode>& families_;
  TextWriter out_;
};

}  // namespace

GedcomCounts WriteGedcom(const GedcomShape& shape, const GedcomSink& sink) {
  // The whole tree is built before the first piece is handed on; only the text is produced bit by
  // bit.
  TreeBuilder tree(shape);
  tree.Build();
  return GedcomWriter(shape, tree, sink).Write();
}

std::string GenerateGedcom(const GedcomShape& shape, GedcomCounts* counts) {
  std::string text;
  // This sink accepts each piece, so the byte count equals the length of the returned text.
  GedcomCounts written = WriteGedcom(shape, [&text](std::string_view piece) {
    text += piece;
    return true;
  });
  if (counts != nullptr) *counts = written;
  return text;
}

}  // namespace bench
