/*
 * Lists one person's relatives a generation at a time, downward through children or upward through
 * parents, with siblings and their descendants after each ancestor generation. The Collect methods
 * fill shared tables that the next call of the same method overwrites, and the listing loops then
 * read them. A newly met person goes through ReadPerson, WriteSectionTitle, WriteRelativeLine and
 * MarkListed in that order, so the line describes the right record, stands under its title and is
 * not repeated. A key stop travels upward as false, -1 or kStopped until the walk itself returns
 * false.
 */
#include "report/walk/relatives_walk.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "paf/date.h"
#include "paf/names.h"
#include "report/walk/labels.h"
#include "report/walk/model_encoding.h"
#include "report/walk/report_lines.h"

namespace report {
namespace {

// "Half " and the full section's title without its leading blanks.
std::string HalfTitle(std::string_view title) {
  // A title that is empty or all blanks makes the search give npos; the min turns that into the
  // title's length, so remove_prefix stays in range and the result is just "Half ".
  title.remove_prefix(std::min(title.find_first_not_of(' '), title.size()));
  return "Half " + std::string(title);
}

}  // namespace

// Negative counts become 0, which makes each RIN or marriage number fail its range test. The flags
// have one entry more than there are people, because RINs start at 1 and index the vector
// directly. listedFlags_ and chains_ are built from the two clamped counts, so those members must
// stay declared ahead of them in the class.
RelativesWalk::RelativesWalk(const family::FamilyModel& model,
                             std::int32_t individualCount,
                             std::int32_t marriageCount, ReportOutput& output,
                             NameIndex& index, platform::Keyboard* keyboard)
    : model_(model),
      encoding_(EncodingOf(model)),
      individualCount_(individualCount < 0 ? 0 : individualCount),
      marriageCount_(marriageCount < 0 ? 0 : marriageCount),
      output_(output),
      index_(index),
      keyboard_(keyboard),
      listedFlags_(static_cast<std::size_t>(individualCount_) + 1, 0),
      chains_(model, individualCount_, marriageCount_) {
  // Everyone in the database may be listed once.
  index_.Reserve(static_cast<std::size_t>(individualCount_) + 1);
}

bool RelativesWalk::StopRequested() {
  if (keyboard_ == nullptr) return false;
  constexpr int kMostSilentChecks = 256;
  // While the write count stands still, checks 1 to 255 answer false at once and the 256th asks
  // the keyboard. A changed count skips the increment and asks immediately. The stored count
  // starts at the largest 64-bit value, so the very first check asks as well.
  if (output_.writes() == writesAtLastPoll_ &&
      ++silentChecks_ < kMostSilentChecks) {
    return false;
  }
  writesAtLastPoll_ = output_.writes();
  silentChecks_ = 0;
  return keyboard_->PollKey() != 0;
}

// Polling takes the key, so a second call after a true answer may well give false. Callers must
// therefore pass the stop on at once; stopped_ stays set to record it.
bool RelativesWalk::Stop() {
  if (!StopRequested()) return false;
  stopped_ = true;
  return true;
}

// WriteRelativeLine takes the name and years from person_ but the number from its argument, so
// this must be called with the same RIN just before it.
void RelativesWalk::ReadPerson(std::int32_t rin) {
  person_ = &model_.person(rin);
}

int RelativesWalk::CollectMarriages(std::int32_t rin, bool askStop) {
  familyTable_.clear();
  const bool going =
      chains_.ForEachPartnerFamily(rin, [&](std::int32_t number) {
        familyTable_.push_back(number);
        // The first marriage never asks for a key; the check begins with the second, and the order
        // of the tests keeps Stop from being called, or counted, before that. Returning false ends
        // the chain early.
        return !(familyTable_.size() > 1 && askStop && Stop());
      });
  // The -1 keeps a stop apart from 0, a person without marriages. After a stop familyTable_ holds
  // only part of the chain.
  return going ? static_cast<int>(familyTable_.size()) : -1;
}

void RelativesWalk::CollectChildren(std::int32_t number, std::int32_t excluded,
                                    std::optional<family::Slot> side) {
  // An `excluded` of 0 leaves nobody out, since valid RINs start at 1.
  childTable_.clear();
  chains_.ForEachChildLink(number,
                           [&](std::int32_t rin, family::LinkKinds kinds) {
                             if (rin != excluded && Follows(kinds, side))
                               childTable_.push_back(rin);
                           });
}

bool RelativesWalk::Follows(family::LinkKinds kinds,
                            std::optional<family::Slot> side) const {
  const auto follows = [this](family::LinkKind kind) {
    return family::IsBlood(kind) || (adopted_ && family::IsAdoptive(kind));
  };
  // Take a child linked by blood to the mother and by adoption to the father. Without adopted_,
  // the child is followed from the wife's side and when no side is given, but not from the
  // husband's side; with adopted_, all three are followed.
  if (!side) return follows(kinds.father()) || follows(kinds.mother());
  return follows(*side == family::Slot::kHusband ? kinds.father()
                                                 : kinds.mother());
}

// A parent who is a partner in two of the person's families is entered twice. The callers cope
// through the listed and walked-from flags.
void RelativesWalk::CollectParents(std::int32_t rin) {
  parentTable_.clear();
  model_.ForEachParentLink(rin, [&](const family::ParentLink& link) {
    if (!ValidMarriage(link.family)) return;
    model_.ForEachPartner(link.family, [&](const family::Partner& partner) {
      if (ValidRin(partner.rin) && Follows(link.kinds, partner.slot)) {
        parentTable_.push_back({partner.rin, partner.slot});
      }
    });
  });
}

void RelativesWalk::CollectBirthFamilies(std::int32_t rin) {
  birthFamilies_.clear();
  model_.ForEachParentLink(rin, [&](const family::ParentLink& link) {
    // With no side given, a followed link toward either partner is enough to take the family. The
    // search drops repeats, so the siblings in it are gone through once.
    if (ValidMarriage(link.family) && Follows(link.kinds, std::nullopt) &&
        std::find(birthFamilies_.begin(), birthFamilies_.end(), link.family) ==
            birthFamilies_.end()) {
      birthFamilies_.push_back(link.family);
    }
  });
}

bool RelativesWalk::Male(std::int32_t rin, family::Slot slot) const {
  return RoleOf(model_, rin, slot) == 'M';
}

void RelativesWalk::WriteRelativeLine(std::int32_t rin, std::string_view code) {
  // Callers still count and mark the person, so a list-only walk yields the same flags without
  // touching the output or the index.
  if (listOnly_) return;
  if (!byBlood_.empty() && byBlood_[static_cast<std::size_t>(rin)] == 0) {
    // " - f" becomes " - af".
    code_.assign(code.substr(0, 3));
    code_ += 'a';
    // For " - hb" the first three characters, the "a" and the rest give " - ahb". The min caps the
    // start at the code's length, because substr throws when asked to start past the end.
    code_.append(code.substr(std::min<std::size_t>(3, code.size())));
    code = code_;
  }
  // Each text is looked up once and serves both the line and the index. A
  // negative name number in a damaged record gives an empty text.
  const NameViews names = family::NameViewsOf(model_, *person_);
  // The line is built only for an output that takes lines; the index entry and PersonListed below
  // happen either way.
  if (output_.takesLines()) {
    line_.clear();
    AppendRinField(rin, &line_, RinFieldWidth(individualCount_));
    AppendDisplayName(names, &line_, encoding_);
    AppendYears(*person_, &line_);
    output_.RelativeLine(line_);
  }
  index_.Add(names, code);
  output_.PersonListed({rin, code});
}

// Called ahead of each person's line, but only the first call for a section writes anything.
// Titles are held back this way so that a section that lists nobody need not leave one behind.
void RelativesWalk::WriteSectionTitle(Section& section) {
  if (!section.pending) return;
  section.pending = false;
  if (listOnly_) return;
  output_.SectionTitle(CentreTitle(section.title));
  if (output_.takesEntries()) {
    std::string_view title = section.title;
    title.remove_prefix(std::min(title.find_first_not_of(' '), title.size()));
    output_.SectionOpened({title, section.place, section.kind});
  }
}

void RelativesWalk::WriteSectionCount(const Section& section) {
  if (listOnly_) return;
  output_.SectionCount(CountLine(section.count, section.title, section.kind));
  output_.SectionClosed(section.count);
}

// Children come last-born first: the chain is collected from the first child
// to the last and then listed backwards, marriage after marriage.
bool RelativesWalk::ListFamilyChildren(std::int32_t parent, Section& section,
                                       std::vector<std::int32_t>* next) {
  // Works on the familyTable_ that CollectMarriages has just filled for this same parent.
  for (const std::int32_t number : familyTable_) {
    // The parent's slot in this marriage picks which link counts, so a child tied only to the
    // other partner is not listed as this parent's.
    CollectChildren(number, 0, model_.SlotOf(parent, number));
    // A table of 5, 8, 9 is listed as 9, 8, 5. Marking each child at once also catches one who
    // turns up again in a later marriage.
    for (auto it = childTable_.rbegin(); it != childTable_.rend(); ++it) {
      std::int32_t child = *it;
      if (LeftOut(child)) continue;
      ReadPerson(child);
      WriteSectionTitle(section);
      WriteRelativeLine(child, section.code);
      next->push_back(child);
      ++section.count;
      MarkListed(child);
    }
    if (Stop()) return false;
  }
  return true;
}

// `current` and `next` must be different vectors, since children are appended to one while the
// other is being looped over.
RelativesWalk::Descent RelativesWalk::GenerationDown(
    Section& section, bool askStop, std::vector<std::int32_t>* current,
    std::vector<std::int32_t>* next) {
  for (std::int32_t person : *current) {
    const int marriages = CollectMarriages(person, askStop);
    if (marriages < 0) return Descent::kStopped;
    if (marriages > 0 && !ListFamilyChildren(person, section, next)) {
      return Descent::kStopped;
    }
  }
  // Each child added to *next is also counted, so a count of 0 means *next is empty. *current is
  // then left as it was, still holding the last generation.
  if (section.count == 0) return Descent::kDone;
  WriteSectionCount(section);
  // The swap hands the children over without copying, and the cleared vector keeps its room for
  // the following generation.
  current->swap(*next);
  next->clear();
  return Descent::kMore;
}

// The start is not marked here; the caller does that with MarkListed, or a looped record could
// list the person as his or her own descendant. The walk ends because each further generation
// needs at least one person not listed before.
bool RelativesWalk::DescendantWalk(std::int32_t rin) {
  assert(ValidRin(rin));
  std::vector<std::int32_t> current{rin};
  std::vector<std::int32_t> next;
  for (int g = 1;; ++g) {
    if (Stop()) return false;
    Section section{DescendantTitle(g), DescendantCode(g)};
    section.place = {0, g, false};
    const Descent step =
        GenerationDown(section, /*askStop=*/true, &current, &next);
    if (step != Descent::kMore) return step == Descent::kDone;
  }
}

// The ancestor walk goes up a generation at a time from everyone the last
// generation reached, listed there or before (an ancestor met first as an
// aunt or a cousin, where lines cross, has ancestors of his or her own), and
// each person is walked from once, so a looped database still ends. It ends
// when a generation has nobody left to walk from. A generation's title goes
// out as soon as a person the last generation listed anew has parents on
// record, even when both are listed already, for as long as every
// generation has listed someone new; past the first that listed nobody new,
// a title goes out only over someone it lists.
bool RelativesWalk::AncestorWalk(std::int32_t rin) {
  assert(ValidRin(rin));
  std::vector<std::uint8_t> walkedFrom(listedFlags_.size(), 0);
  std::vector<std::int32_t> current{rin};
  std::vector<std::int32_t> next;
  std::vector<std::int32_t> siblings;
  // The persons the last generation listed anew: the start, then each
  // generation's new ancestors.
  std::vector<std::uint8_t> listedAnew(listedFlags_.size(), 0);
  // A flag of 1 means listed anew by the last generation and 2 means listed in the present one.
  // The two loops at the end of each round clear the 1s and turn the 2s into 1s.
  listedAnew[static_cast<std::size_t>(rin)] = 1;
  bool everyGenerationListed = true;
  walkedFrom[static_cast<std::size_t>(rin)] = 1;
  for (int g = 1; !current.empty(); ++g) {
    if (Stop()) return false;
    Section section{AncestorTitle(g), ""};
    section.place = {g, 0, false};
    const std::string fatherCode = FatherCode(g);
    const std::string motherCode = MotherCode(g);
    for (std::int32_t person : current) {
      CollectParents(person);
      if (everyGenerationListed &&
          listedAnew[static_cast<std::size_t>(person)] != 0 &&
          !parentTable_.empty()) {
        WriteSectionTitle(section);
      }
      for (const auto& [parent, slot] : parentTable_) {
        const auto at = static_cast<std::size_t>(parent);
        if (!Listed(parent)) {
          ReadPerson(parent);
          WriteSectionTitle(section);
          WriteRelativeLine(parent,
                            Male(parent, slot) ? fatherCode : motherCode);
          ++section.count;
          MarkListed(parent);
          listedAnew[at] = 2;  // anew in this generation
        }
        // Tested apart from the listing above, so a parent already listed elsewhere still joins
        // the next generation.
        if (walkedFrom[at] == 0) {
          walkedFrom[at] = 1;
          next.push_back(parent);
        }
      }
    }
    if (section.count > 0) WriteSectionCount(section);
    if (Stop()) return false;
    if (section.count == 0) everyGenerationListed = false;
    // Siblings are those of the people walked from, not of the parents just listed, so this must
    // run before the swap below. At g = 1 that gives the start's brothers and sisters, at g = 2
    // the aunts and uncles.
    if (!SiblingStep(g, current, &siblings) ||
        !CollateralDescent(g, &siblings)) {
      return false;
    }
    if (!fullListed_.empty() && !HalfSections(g, current)) return false;
    for (std::int32_t person : current) {
      listedAnew[static_cast<std::size_t>(person)] = 0;
    }
    for (std::int32_t person : next) {
      auto& flag = listedAnew[static_cast<std::size_t>(person)];
      flag = flag == 2 ? 1 : 0;
    }
    current.swap(next);
    next.clear();
  }
  return true;
}

bool RelativesWalk::SiblingStep(int g,
                                const std::vector<std::int32_t>& generation,
                                std::vector<std::int32_t>* siblings) {
  Section section{SiblingStepTitle(g), "", SectionKind::kSiblingStep};
  section.place = {g, 1, false};
  const std::string maleCode = SiblingStepCode(g, 'M');
  const std::string femaleCode = SiblingStepCode(g, 'F');
  // Needed on each round: the collateral descent uses this vector as its working list and leaves
  // its last generation in it.
  siblings->clear();
  for (std::int32_t person : generation) {
    CollectBirthFamilies(person);
    for (const std::int32_t family : birthFamilies_) {
      CollectChildren(family, person);
      for (auto it = childTable_.rbegin(); it != childTable_.rend(); ++it) {
        std::int32_t sibling = *it;
        if (Listed(sibling)) continue;
        siblings->push_back(sibling);
        ReadPerson(sibling);
        WriteSectionTitle(section);
        // The sex alone decides here; anything other than 'M' takes the female code.
        WriteRelativeLine(sibling, person_->sex == 'M' ? maleCode : femaleCode);
        ++section.count;
        MarkListed(sibling);
      }
    }
    if (Stop()) return false;
  }
  if (section.count > 0) WriteSectionCount(section);
  return true;
}

// The siblings' descendants, a generation at a time, until one adds nobody.
bool RelativesWalk::CollateralDescent(int g,
                                      std::vector<std::int32_t>* siblings,
                                      bool half) {
  std::vector<std::int32_t>& current = *siblings;
  std::vector<std::int32_t> next;
  for (int v = 1;; ++v) {
    if (Stop()) return false;
    Section section{CollateralTitle(g, v), CollateralCode(g, v)};
    // The place holds steps up to the shared ancestors, then steps down. First cousins come at g =
    // 2 and v = 1, which gives 2 up and 2 down; v + 1 is used because the siblings themselves are
    // already 1 down.
    section.place = {g, v + 1, half};
    if (half) {
      section.title = HalfTitle(section.title);
      section.code = RelativeCode(g, v + 1, '\0', /*half=*/true);
    }
    // With askStop false the marriage chains do not ask for a key, but ListFamilyChildren still
    // does after each marriage. An empty sibling list ends here at once with kDone.
    const Descent step =
        GenerationDown(section, /*askStop=*/false, &current, &next);
    if (step != Descent::kMore) return step == Descent::kDone;
  }
}

bool RelativesWalk::HalfSections(int g,
                                 const std::vector<std::int32_t>& generation) {
  // Makes LeftOut consult fullListed_ as well. It must stay set through the collateral descent
  // below and be cleared on each way out, or later full sections would lose people.
  inHalfSection_ = true;
  Section section{HalfTitle(SiblingStepTitle(g)), ""};
  section.place = {g, 1, true};
  const std::string maleCode = RelativeCode(g, 1, 'M', /*half=*/true);
  const std::string femaleCode = RelativeCode(g, 1, 'F', /*half=*/true);
  std::vector<std::int32_t> halfSiblings;
  for (std::int32_t person : generation) {
    CollectBirthFamilies(person);
    CollectParents(person);
    const std::vector<ParentInFamily> parents = parentTable_;
    for (const ParentInFamily& parent : parents) {
      if (CollectMarriages(parent.rin, /*askStop=*/false) <= 0) continue;
      // The parent's marriages, then each one's children, as the
      // descendants' sections take them.
      for (const std::int32_t number : familyTable_) {
        // Children of the person's own birth families belong to the full sibling step. If a father
        // has marriages 4 and 7 and the person comes from 4, only the children of 7 are taken.
        if (std::find(birthFamilies_.begin(), birthFamilies_.end(), number) !=
            birthFamilies_.end()) {
          continue;
        }
        // The link must lead to the shared parent; a child tied only to that parent's other
        // partner is no half-sibling.
        CollectChildren(number, 0, model_.SlotOf(parent.rin, number));
        for (auto it = childTable_.rbegin(); it != childTable_.rend(); ++it) {
          const std::int32_t child = *it;
          if (LeftOut(child)) continue;
          ReadPerson(child);
          WriteSectionTitle(section);
          WriteRelativeLine(child, person_->sex == 'M' ? maleCode : femaleCode);
          halfSiblings.push_back(child);
          ++section.count;
          MarkListed(child);
        }
      }
    }
    if (Stop()) {
      inHalfSection_ = false;
      return false;
    }
  }
  if (section.count > 0) WriteSectionCount(section);
  const bool going = CollateralDescent(g, &halfSiblings, /*half=*/true);
  inHalfSection_ = false;
  return going;
}

}  // namespace report
