// The generation walks of one report: descendants, ancestors, and after each
// ancestor generation the siblings, aunts and uncles of that generation and
// their descendants.
//
// Each generation is a list of RINs in the order its people were listed: a
// step goes through the current list while it fills the next one, which then
// becomes the current list. The database itself is the family model,
// held whole in memory; beside it the walk keeps listedFlags (one flag per RIN,
// shared by every walk so each person is listed once, at the first place a walk
// meets him or her) and the guarded walker of the family chains, and adds each
// listed person's line to the index of names.
//
// Links are tested before they are followed: a RIN outside 1 ..
// individualCount or a marriage number outside 1 .. marriageCount counts as
// absent wherever it appears, and a child or marriage chain that comes back
// to a record it has already passed ends there (family/chains.h), so a
// damaged database can neither hang the report nor send it outside its
// tables.
//
// Half-relatives, on request, come in sections of their own after the full
// sections of each ancestor generation: the children of a parent's other
// marriages and their descendants. So that the full sections stay exactly
// what they are without them, a first walk that writes nothing finds whom
// the full sections list, and the half sections leave those people out.
#ifndef ORVANT_REPORT_WALK_RELATIVES_WALK_H_
#define ORVANT_REPORT_WALK_RELATIVES_WALK_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "family/chains.h"
#include "family/family_model.h"
#include "paf/names.h"
#include "paf/records.h"
#include "platform/keyboard.h"
#include "report/walk/labels.h"
#include "report/walk/name_index.h"
#include "report/walk/report_lines.h"
#include "report/walk/report_output.h"

namespace report {

class RelativesWalk {
 public:
  /// Every person listed gets a line in `index`. `keyboard` is null when no
  /// key can stop the report. Everything passed must outlive the walk.
  RelativesWalk(const family::FamilyModel& model, std::int32_t individualCount,
                std::int32_t marriageCount, ReportOutput& output,
                NameIndex& index, platform::Keyboard* keyboard);

  // Each walk starts from `rin` (a valid RIN) and gives false when a key
  // stopped the report (stopped()); the model in memory cannot fail a read.
  bool DescendantWalk(std::int32_t rin);
  bool AncestorWalk(std::int32_t rin);

  /// Counts `rin` as listed already (the starting individual).
  void MarkListed(std::int32_t rin) { listedFlags_[rin] = 1; }

  /// The walks list people as ever but write nothing: a first walk that
  /// finds whom the full sections list.
  void ListOnly() { listOnly_ = true; }
  /// One flag per RIN, set for everyone the walks listed.
  std::vector<std::uint8_t> TakeListed() { return std::move(listedFlags_); }
  /// Each ancestor generation gets its half sections after its full ones,
  /// listing nobody `fullListed` (a TakeListed of the same report) holds.
  void AddHalfSections(std::vector<std::uint8_t> fullListed) {
    fullListed_ = std::move(fullListed);
  }
  /// Adopted and foster links are followed as links of birth.
  void FollowAdopted() { adopted_ = true; }
  /// Whoever `byBlood` (a TakeListed of a walk that does not follow them)
  /// leaves out is reached only through such a link: the code of his or
  /// her line begins with "a" (" - af", " - ahb").
  void MarkReachedByBlood(std::vector<std::uint8_t> byBlood) {
    byBlood_ = std::move(byBlood);
  }
  bool stopped() const { return stopped_; }

 private:
  struct Section {
    std::string title;
    std::string code;
    SectionKind kind = SectionKind::kOrdinary;
    bool pending = true;
    int count = 0;
    SectionPlace place = {};
  };

  /// True when a key is waiting; the key is taken. The keyboard is asked
  /// at every check point that follows new output, and at least at every
  /// 256th check point otherwise: the terminal's keyboard may pause a moment
  /// when asked while the screen stands still, and a long stretch of people
  /// who are all listed already would otherwise add up those pauses.
  bool StopRequested();

  // The steps after each ancestor generation; false as the walks. The
  // sibling step lists the brothers and sisters of `generation` into
  // *siblings; the collateral descent lists their descendants, using
  // *siblings as its first generation list.
  bool SiblingStep(int g, const std::vector<std::int32_t>& generation,
                   std::vector<std::int32_t>* siblings);
  bool CollateralDescent(int g, std::vector<std::int32_t>* siblings,
                         bool half = false);
  /// The half sections of generation `g`: the children of the other
  /// marriages of the parents of `generation`, then their descendants.
  bool HalfSections(int g, const std::vector<std::int32_t>& generation);
  /// True when `rin` must be left out of the section being written: a half
  /// section leaves out whoever a full section lists.
  bool LeftOut(std::int32_t rin) const {
    return Listed(rin) || (inHalfSection_ && fullListed_[rin] != 0);
  }

  /// The marriages of `rin` in chain order (the husband's chain for sex
  /// "M", the wife's otherwise) into familyTable_; their count, or -1 when a
  /// key stopped the report (only when `askStop`).
  int CollectMarriages(std::int32_t rin, bool askStop);
  /// The children of marriage `number` from the first to the last of its
  /// list into childTable_, `excluded` left out (the person whose siblings
  /// are wanted): those whose link is followed toward the partners of
  /// `side` (the slot of the parent the walk comes down from), or toward
  /// either side. Reads from memory, so it cannot fail.
  void CollectChildren(std::int32_t number, std::int32_t excluded = 0,
                       std::optional<family::Slot> side = std::nullopt);
  /// True when a link of `kinds` is followed toward `side`, or toward
  /// either: a link of blood, or with FollowAdopted an adoptive one too.
  bool Follows(family::LinkKinds kinds, std::optional<family::Slot> side) const;
  /// The parents of `rin` into parentTable_: the partners of each of its
  /// parents' families, in its order, toward whom the link is followed.
  void CollectParents(std::int32_t rin);
  /// The parents' families of `rin` whose link is followed, each once, into
  /// birthFamilies_.
  void CollectBirthFamilies(std::int32_t rin);
  /// True when the parent `rin`, named in `slot`, is a father (labels.h,
  /// RoleOf).
  bool Male(std::int32_t rin, family::Slot slot) const;

  /// Writes the person last read as one report line and adds his or her
  /// index line with `code`.
  void WriteRelativeLine(std::int32_t rin, std::string_view code);

  bool Listed(std::int32_t rin) const { return listedFlags_[rin] != 0; }
  bool ValidRin(std::int32_t rin) const {
    return rin >= 1 && rin <= individualCount_;
  }
  bool ValidMarriage(std::int32_t number) const {
    return number >= 1 && number <= marriageCount_;
  }
  /// Takes person `rin` (a valid RIN) as person_; from memory, so it cannot
  /// fail.
  void ReadPerson(std::int32_t rin);
  bool Stop();

  void WriteSectionTitle(Section& section);
  void WriteSectionCount(const Section& section);
  /// Lists the not yet listed children of `parent` in every collected
  /// marriage, last of the list first, adding them to *next.
  bool ListFamilyChildren(std::int32_t parent, Section& section,
                          std::vector<std::int32_t>* next);
  /// One generation down, for the descendants and for the siblings'
  /// descendants alike: lists in `section` the children of *current, which
  /// become *current. kDone when nobody was listed, kStopped when a key
  /// stopped the report (the marriage chains ask for one when `askStop`).
  enum class Descent { kMore, kDone, kStopped };
  Descent GenerationDown(Section& section, bool askStop,
                         std::vector<std::int32_t>* current,
                         std::vector<std::int32_t>* next);

  const family::FamilyModel& model_;
  platform::TextEncoding encoding_;
  std::int32_t individualCount_;
  std::int32_t marriageCount_;
  ReportOutput& output_;
  NameIndex& index_;
  platform::Keyboard* keyboard_;

  // The person last read, in the model: read in place, never copied, as
  // the walks read tens of thousands of people.
  const family::Person* person_ = nullptr;
  // The report line being built, kept from person to person so its room is
  // found once.
  std::string line_;

  std::vector<std::uint8_t> listedFlags_;
  std::vector<std::uint8_t> fullListed_;  // empty without half sections
  std::vector<std::uint8_t> byBlood_;     // empty unless adopted_
  std::string code_;                      // a code with its "a"
  bool inHalfSection_ = false;
  bool listOnly_ = false;
  family::Chains chains_;
  struct ParentInFamily {
    std::int32_t rin;
    family::Slot slot;
  };
  std::vector<std::int32_t> familyTable_;
  std::vector<std::int32_t> childTable_;
  std::vector<ParentInFamily> parentTable_;
  std::vector<std::int32_t> birthFamilies_;
  bool adopted_ = false;
  std::uint64_t writesAtLastPoll_ = ~std::uint64_t{0};
  int silentChecks_ = 0;
  bool stopped_ = false;
};

}  // namespace report

#endif  // ORVANT_REPORT_WALK_RELATIVES_WALK_H_
