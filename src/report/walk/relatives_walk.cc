#include "report/walk/relatives_walk.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "paf/date.h"
#include "paf/names.h"
#include "report/walk/model_encoding.h"
#include "report/walk/report_lines.h"

namespace report {
namespace {

// "Half " and the full section's title without its leading blanks.
std::string HalfTitle(std::string_view title) {
  title.remove_prefix(std::min(title.find_first_not_of(' '), title.size()));
  return "Half " + std::string(title);
}

}  // namespace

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
  if (output_.writes() == writesAtLastPoll_ &&
      ++silentChecks_ < kMostSilentChecks) {
    return false;
  }
  writesAtLastPoll_ = output_.writes();
  silentChecks_ = 0;
  return keyboard_->PollKey() != 0;
}

bool RelativesWalk::Stop() {
  if (!StopRequested()) return false;
  stopped_ = true;
  return true;
}

void RelativesWalk::ReadPerson(std::int32_t rin) {
  person_ = &model_.person(rin);
}

void RelativesWalk::ReadFamily(std::int32_t number) {
  // The model's own marriage, with its 32-bit links.
  family_ = model_.marriage(number);
}

int RelativesWalk::CollectMarriages(std::int32_t rin, bool askStop) {
  familyTable_.clear();
  const bool going =
      chains_.ForEachPartnerFamily(rin, [&](std::int32_t number) {
        familyTable_.push_back(number);
        return !(familyTable_.size() > 1 && askStop && Stop());
      });
  return going ? static_cast<int>(familyTable_.size()) : -1;
}

void RelativesWalk::CollectChildren(std::int32_t number,
                                    std::int32_t excluded) {
  childTable_.clear();
  chains_.ForEachChild(number, [&](std::int32_t rin) {
    if (rin != excluded) childTable_.push_back(rin);
  });
}

void RelativesWalk::WriteRelativeLine(std::int32_t rin, std::string_view code) {
  if (listOnly_) return;
  // Each text is looked up once and serves both the line and the index. A
  // negative name number in a damaged record gives an empty text.
  const NameViews names = family::NameViewsOf(model_, *person_);
  if (output_.takesLines()) {
    line_.clear();
    AppendRinField(rin, &line_, RinFieldWidth(individualCount_));
    AppendDisplayName(names, &line_, encoding_);
    AppendYears(person_->birthDate.year(), person_->christeningDate.year(),
                person_->deathDate.year(), person_->burialDate.year(), &line_);
    output_.RelativeLine(line_);
  }
  index_.Add(names, code);
  output_.PersonListed({rin, code});
}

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
bool RelativesWalk::ListFamilyChildren(Section& section,
                                       std::vector<std::int32_t>* next) {
  for (const std::int32_t number : familyTable_) {
    CollectChildren(number);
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

RelativesWalk::Descent RelativesWalk::GenerationDown(
    Section& section, bool askStop, std::vector<std::int32_t>* current,
    std::vector<std::int32_t>* next) {
  for (std::int32_t person : *current) {
    const int marriages = CollectMarriages(person, askStop);
    if (marriages < 0) return Descent::kStopped;
    if (marriages > 0 && !ListFamilyChildren(section, next)) {
      return Descent::kStopped;
    }
  }
  if (section.count == 0) return Descent::kDone;
  WriteSectionCount(section);
  current->swap(*next);
  next->clear();
  return Descent::kMore;
}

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
      ReadPerson(person);
      std::int32_t father = 0;
      std::int32_t mother = 0;
      if (ValidMarriage(person_->parentsMarriage)) {
        ReadFamily(person_->parentsMarriage);
        if (ValidRin(family_.husbandRin)) father = family_.husbandRin;
        if (ValidRin(family_.wifeRin)) mother = family_.wifeRin;
      }
      if (everyGenerationListed &&
          listedAnew[static_cast<std::size_t>(person)] != 0 &&
          (father != 0 || mother != 0)) {
        WriteSectionTitle(section);
      }
      const std::pair<std::int32_t, std::string_view> parents[] = {
          {father, fatherCode}, {mother, motherCode}};
      for (const auto& [parent, code] : parents) {
        if (parent == 0) continue;
        const auto at = static_cast<std::size_t>(parent);
        if (!Listed(parent)) {
          ReadPerson(parent);
          WriteSectionTitle(section);
          WriteRelativeLine(parent, code);
          ++section.count;
          MarkListed(parent);
          listedAnew[at] = 2;  // anew in this generation
        }
        if (walkedFrom[at] == 0) {
          walkedFrom[at] = 1;
          next.push_back(parent);
        }
      }
    }
    if (section.count > 0) WriteSectionCount(section);
    if (Stop()) return false;
    if (section.count == 0) everyGenerationListed = false;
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
  siblings->clear();
  for (std::int32_t person : generation) {
    ReadPerson(person);
    std::int32_t family = person_->parentsMarriage;
    if (!ValidMarriage(family)) continue;
    CollectChildren(family, person);
    for (auto it = childTable_.rbegin(); it != childTable_.rend(); ++it) {
      std::int32_t sibling = *it;
      if (Listed(sibling)) continue;
      siblings->push_back(sibling);
      ReadPerson(sibling);
      WriteSectionTitle(section);
      WriteRelativeLine(sibling, person_->sex == 'M' ? maleCode : femaleCode);
      ++section.count;
      MarkListed(sibling);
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
    section.place = {g, v + 1, half};
    if (half) {
      section.title = HalfTitle(section.title);
      section.code = RelativeCode(g, v + 1, '\0', /*half=*/true);
    }
    const Descent step =
        GenerationDown(section, /*askStop=*/false, &current, &next);
    if (step != Descent::kMore) return step == Descent::kDone;
  }
}

bool RelativesWalk::HalfSections(int g,
                                 const std::vector<std::int32_t>& generation) {
  inHalfSection_ = true;
  Section section{HalfTitle(SiblingStepTitle(g)), ""};
  section.place = {g, 1, true};
  const std::string maleCode = RelativeCode(g, 1, 'M', /*half=*/true);
  const std::string femaleCode = RelativeCode(g, 1, 'F', /*half=*/true);
  std::vector<std::int32_t> halfSiblings;
  for (std::int32_t person : generation) {
    ReadPerson(person);
    const std::int32_t family = person_->parentsMarriage;
    if (!ValidMarriage(family)) continue;
    ReadFamily(family);
    const std::int32_t parents[] = {family_.husbandRin, family_.wifeRin};
    for (std::int32_t parent : parents) {
      if (!ValidRin(parent)) continue;
      if (CollectMarriages(parent, /*askStop=*/false) <= 0) continue;
      // The parent's marriages, then each one's children, as the
      // descendants' sections take them.
      for (const std::int32_t number : familyTable_) {
        if (number == family) continue;
        CollectChildren(number);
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
