/*
 * Lists the relatives of one person generation by generation, writing a report line and an index
 * line for each person not listed before. A walk reads one generation's RINs from a work file and
 * writes the people it lists to a second file, which Swap then puts in the first one's place for
 * the next pass. The ancestor walk also runs a sibling step and a collateral descent for each
 * generation that listed somebody. The walks share the listed marks, and person_ and marriage_
 * hold just the latest read, so values needed after another read are copied first. A false result
 * ends the walk: stopped_ marks a stop by key, failure_ holds the first error.
 */
#include "report/relatives_walk.h"

#include <utility>

#include "paf/date.h"
#include "paf/names.h"
#include "report/report_lines.h"

namespace report {

std::string IndexFileLine(const paf::NameTexts& names, std::string_view code) {
  std::string line;
  AppendIndexFileLine(ViewsOf(names), code, &line);
  return line;
}

// Appends to what the line already holds. Only the part from the old end onwards is cleaned, so
// earlier text stays as it is. A line break inside a name or code becomes a blank, which keeps one
// entry on one line. The closing CR LF is added after that loop, or it would be blanked too.
void AppendIndexFileLine(const NameViews& names, std::string_view code,
                         std::string* line) {
  const std::size_t start = line->size();
  AppendIndexName(names, line);
  line->append(code);
  // Every byte is stored again, changed or not, so the loop needs no branch.
  for (char *c = line->data() + start, *end = line->data() + line->size();
       c != end; ++c) {
    *c = (*c == '\r' || *c == '\n') ? ' ' : *c;
  }
  line->append("\r\n");
}

// A name number refused as kInvalidArgument leaves its text empty and is no failure. With another
// error the remaining names are still read, but the first such error is returned in place of the
// names.
platform::Result<paf::NameTexts> ReadNamesOf(
    DatabaseSnapshot& database, const paf::IndividualRecord& record) {
  paf::NameTexts names;
  platform::Status failure;
  auto read = [&](std::int32_t number, std::string* text) {
    auto result = database.ReadNameText(number);
    if (result.ok()) {
      *text = std::move(*result);
    } else if (result.status().code() !=
                   platform::StatusCode::kInvalidArgument &&
               failure.ok()) {
      failure = result.status();
    }
  };
  read(record.surnameName, &names.surname);
  read(record.given1Name, &names.given1);
  read(record.given2Name, &names.given2);
  read(record.given3Name, &names.given3);
  // A title number of 0 leaves the title absent. With another number the title is present even if
  // its text comes back empty.
  if (record.titleName != 0) {
    names.title.emplace();
    read(record.titleName, &*names.title);
  }
  if (!failure.ok()) return failure;
  return names;
}

// The flag and mark tables have one entry more than the count, so a RIN or marriage number is its
// own index: 500 individuals give entries 0 to 500. Negative counts become 0 before they size
// anything. The two count members must be declared ahead of the tables, because members are
// initialised in order of declaration.
RelativesWalk::RelativesWalk(
    DatabaseSnapshot& database, platform::FileSystem& files,
    std::string workDirectory, std::int32_t individualCount,
    std::int32_t marriageCount, paf::IndividualRecord& individual,
    paf::MarriageRecord& marriage, ReportOutput& output,
    WorkFileWriter& indexFile, platform::Keyboard* keyboard)
    : database_(database),
      files_(files),
      workDirectory_(std::move(workDirectory)),
      individualCount_(individualCount < 0 ? 0 : individualCount),
      marriageCount_(marriageCount < 0 ? 0 : marriageCount),
      individual_(individual),
      marriage_(marriage),
      output_(output),
      indexFile_(indexFile),
      keyboard_(keyboard),
      listedFlags_(static_cast<std::size_t>(individualCount_) + 1, 0),
      childChainMark_(static_cast<std::size_t>(individualCount_) + 1, 0),
      marriageChainMark_(static_cast<std::size_t>(marriageCount_) + 1, 0) {}

// Polls the keyboard when something was written since the last poll. Otherwise it counts silent
// checks, and the first 255 return false without a poll. The 256th polls and starts the count
// again, so a long stretch without output can still be stopped.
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

std::string RelativesWalk::WorkPath(std::string_view name) const {
  return workDirectory_ + std::string(name);
}

bool RelativesWalk::Fail(const platform::Status& status) {
  if (failure_.empty()) failure_ = status.message();
  return false;
}

// Keeps the RIN beside the fields, so that LoadLastIndividual can fetch the whole record of the
// person read last.
void RelativesWalk::ReadPerson(std::int32_t rin) {
  person_ = database_.ReadPersonFields(rin);
  lastRin_ = rin;
}

// Fills the caller's individual record. The status is dropped on purpose, so a failed read here
// does not become a failure of the walk.
void RelativesWalk::LoadLastIndividual() {
  if (lastRin_ != 0) (void)database_.ReadIndividual(lastRin_, &individual_);
}

bool RelativesWalk::ReadFamily(std::int32_t number) {
  platform::Status status = database_.ReadMarriage(number, &marriage_);
  // Set before Check is given the status, while an empty failure_ still shows that no earlier
  // error came first.
  if (!status.ok()) databaseFailed_ = failure_.empty();
  return Check(status);
}

bool RelativesWalk::Remove(std::string_view name) {
  return Check(files_.Remove(WorkPath(name)));
}

// The old file goes first, which leaves its name free for the rename. If the removal fails the
// rename is not tried, and the new file stays under its own name.
bool RelativesWalk::Swap(std::string_view current, std::string_view next) {
  return Remove(current) &&
         Check(files_.Rename(WorkPath(next), WorkPath(current)));
}

// Writes a file holding one RIN, so the first generation runs through the same loop as the later
// ones.
bool RelativesWalk::StartFile(std::string_view name, std::int32_t rin) {
  WorkFileWriter file;
  return Check(file.Create(files_, WorkPath(name))) &&
         Check(file.WriteRin(rin)) && Check(file.Close());
}

// Returns the number of marriages, 0 for none, or -1 for a failed read or a stop. A sex other than
// 'M' follows the wife's links. Spouses and first children out of range are stored as 0. The table
// is complete before the caller lists any children, because listing them overwrites person_.
int RelativesWalk::CollectMarriages(bool askStop) {
  marriageTable_.clear();
  const bool husband = person_.sex == 'M';
  std::int32_t number = person_.firstMarriage;
  if (!ValidMarriage(number)) return 0;
  // A new stamp for each chain makes all older marks stale without clearing the table. It also
  // ends a chain that loops: 4, 9, 4 stops at the second 4 with two entries.
  ++marriageChain_;
  while (ValidMarriage(number) &&
         marriageChainMark_[number] != marriageChain_) {
    marriageChainMark_[number] = marriageChain_;
    if (!ReadFamily(number)) return -1;
    MarriageEntry entry;
    std::int32_t spouse = husband ? marriage_.wifeRin : marriage_.husbandRin;
    entry.spouseRin = ValidRin(spouse) ? spouse : 0;
    entry.firstChildRin =
        ValidRin(marriage_.firstChildRin) ? marriage_.firstChildRin : 0;
    marriageTable_.push_back(entry);
    number =
        husband ? marriage_.husbandNextMarriage : marriage_.wifeNextMarriage;
    if (marriageTable_.size() > 1 && askStop && Stop()) return -1;
  }
  return static_cast<int>(marriageTable_.size());
}

// Fills childTable_ in chain order, with the same stamp method as the marriages to end a looping
// chain. An invalid first RIN leaves the table empty.
void RelativesWalk::CollectChildren(std::int32_t first, std::int32_t excluded) {
  childTable_.clear();
  ++childChain_;
  std::int32_t rin = first;
  while (ValidRin(rin) && childChainMark_[rin] != childChain_) {
    childChainMark_[rin] = childChain_;
    // The excluded person is left out of the table but still followed, since the siblings after
    // that person hang on the same chain.
    if (rin != excluded) childTable_.push_back(rin);
    // Only the link is needed here; each child is read whole when listed.
    rin = database_.NextSiblingRin(rin);
  }
}

// Takes names and years from person_, so ReadPerson(rin) must come directly before; the rin
// argument itself only fills the number field. The two line buffers are reused from call to call
// and must be cleared, as the Append functions add to the end.
bool RelativesWalk::WriteRelativeLine(std::int32_t rin, std::string_view code) {
  // Each text is looked up once and serves both lines. A negative name
  // number in a damaged record gives an empty text.
  NameViews names{database_.NameText(person_.surnameName),
                  database_.NameText(person_.given1Name),
                  database_.NameText(person_.given2Name),
                  database_.NameText(person_.given3Name), std::nullopt};
  if (person_.titleName != 0) {
    names.title = database_.NameText(person_.titleName);
  }
  line_.clear();
  AppendRinField(rin, &line_);
  AppendDisplayName(names, &line_);
  AppendYears(person_.birthYear, person_.christeningYear, person_.deathYear,
              person_.burialYear, &line_);
  output_.RelativeLine(line_);
  indexLine_.clear();
  AppendIndexFileLine(names, code, &indexLine_);
  return Check(indexFile_.Write(indexLine_));
}

// Called before each line but prints just once. A section that never reaches this call shows no
// title.
void RelativesWalk::WriteSectionTitle(Section& section) {
  if (!section.pending) return;
  section.pending = false;
  output_.SectionTitle(CentreTitle(section.title));
}

void RelativesWalk::WriteSectionCount(const Section& section) {
  output_.SectionCount(CountLine(section.count, section.title, section.kind));
}

// Children come last-born first: the chain is collected from the first child
// to the last and then listed backwards, marriage after marriage.
bool RelativesWalk::ListFamilyChildren(Section& section, WorkFileWriter& next) {
  for (const MarriageEntry& entry : marriageTable_) {
    if (entry.spouseRin != 0 || entry.firstChildRin != 0) {
      CollectChildren(entry.firstChildRin);
      for (auto it = childTable_.rbegin(); it != childTable_.rend(); ++it) {
        std::int32_t child = *it;
        if (Listed(child)) continue;
        // Overwrites the parent in person_. That does no harm here, as the loops run on
        // marriageTable_ and childTable_.
        ReadPerson(child);
        WriteSectionTitle(section);
        ++indexCount_;
        if (!WriteRelativeLine(child, section.code)) return false;
        if (!Check(next.WriteRin(child))) return false;
        ++section.count;
        MarkListed(child);
      }
    }
    if (Stop()) return false;
  }
  return true;
}

// Pass g reads the parents file and lists their children into the children file. With children and
// grandchildren but nobody further, passes 1 and 2 list them and pass 3 lists nobody and ends the
// walk. Somebody already listed is not written again, so loops in the family links cannot keep it
// going.
bool RelativesWalk::DescendantWalk(std::int32_t rin) {
  if (!StartFile(kParentsFile, rin)) return false;
  for (int g = 1;; ++g) {
    if (Stop()) return false;
    WorkFileReader current;
    WorkFileWriter next;
    if (!Check(current.Open(files_, WorkPath(kParentsFile))) ||
        !Check(next.Create(files_, WorkPath(kChildrenFile)))) {
      return false;
    }
    Section section{DescendantTitle(g), DescendantCode(g)};
    std::int32_t person = 0;
    while (current.NextRin(&person)) {
      if (!ValidRin(person)) continue;
      ReadPerson(person);
      int marriages = CollectMarriages(/*askStop=*/true);
      if (marriages < 0) return false;
      if (marriages > 0 && !ListFamilyChildren(section, next)) return false;
    }
    // Asked after the loop, so that a read error is not taken for the end of the generation.
    if (!Check(current.status())) return false;
    if (section.count > 0) WriteSectionCount(section);
    // The new file is closed before it is renamed, because the next pass opens it under the
    // parents' name.
    if (!Check(next.Close()) || !Swap(kParentsFile, kChildrenFile)) {
      return false;
    }
    // After the swap the empty generation has the parents' name, so this removes the last work
    // file of the walk.
    if (section.count == 0) return Remove(kParentsFile);
  }
}

// Mirrors DescendantWalk with the files in opposite roles: the children file is read and the
// parents file written. Parents come from the one marriage in parentsMarriage.
bool RelativesWalk::AncestorWalk(std::int32_t rin) {
  if (!StartFile(kChildrenFile, rin)) return false;
  for (int g = 1;; ++g) {
    if (Stop()) return false;
    WorkFileReader current;
    WorkFileWriter next;
    if (!Check(current.Open(files_, WorkPath(kChildrenFile))) ||
        !Check(next.Create(files_, WorkPath(kParentsFile)))) {
      return false;
    }
    Section section{AncestorTitle(g), ""};
    const std::string fatherCode = FatherCode(g);
    const std::string motherCode = MotherCode(g);
    std::int32_t person = 0;
    while (current.NextRin(&person)) {
      if (!ValidRin(person)) continue;
      ReadPerson(person);
      std::int32_t father = 0;
      std::int32_t mother = 0;
      if (ValidMarriage(person_.parentsMarriage)) {
        if (!ReadFamily(person_.parentsMarriage)) return false;
        if (ValidRin(marriage_.husbandRin)) father = marriage_.husbandRin;
        if (ValidRin(marriage_.wifeRin)) mother = marriage_.wifeRin;
      }
      // The title goes out as soon as this person has parents on record,
      // even when both turn out to be listed already.
      if (father != 0 || mother != 0) WriteSectionTitle(section);
      const std::pair<std::int32_t, std::string_view> parents[] = {
          {father, fatherCode}, {mother, motherCode}};
      // The loop runs on copied RINs because ReadPerson replaces person_. Should both parents be
      // the same RIN, the second is skipped, since the first has just been marked.
      for (const auto& [parent, code] : parents) {
        if (parent == 0 || Listed(parent)) continue;
        ReadPerson(parent);
        ++indexCount_;
        if (!WriteRelativeLine(parent, code)) return false;
        if (!Check(next.WriteRin(parent))) return false;
        ++section.count;
        MarkListed(parent);
      }
    }
    if (!Check(current.status())) return false;
    if (section.count > 0) WriteSectionCount(section);
    if (!Check(next.Close())) return false;
    if (Stop()) return false;
    // Must run before the swap: SiblingStep reads the children file again, to find the siblings of
    // the people whose parents were just listed. At g = 1 that is the starting individual, at g =
    // 2 the parents.
    if (section.count > 0 && (!SiblingStep(g) || !CollateralDescent(g))) {
      return false;
    }
    if (!Swap(kChildrenFile, kParentsFile)) return false;
    if (section.count == 0) return Remove(kChildrenFile);
  }
}

// Lists the other children of each person's parents' marriage and leaves their RINs in the aunts
// file, which CollateralDescent opens next. The code depends on the sibling's sex, and a value
// other than 'M' takes the female one.
bool RelativesWalk::SiblingStep(int g) {
  Section section{SiblingStepTitle(g), "", SectionKind::kSiblingStep};
  const std::string maleCode = SiblingStepCode(g, 'M');
  const std::string femaleCode = SiblingStepCode(g, 'F');
  WorkFileReader current;
  WorkFileWriter next;
  if (!Check(current.Open(files_, WorkPath(kChildrenFile))) ||
      !Check(next.Create(files_, WorkPath(kAuntsFile)))) {
    return false;
  }
  std::int32_t person = 0;
  while (current.NextRin(&person)) {
    if (!ValidRin(person)) continue;
    ReadPerson(person);
    std::int32_t family = person_.parentsMarriage;
    if (!ValidMarriage(family)) continue;
    if (!ReadFamily(family)) return false;
    CollectChildren(marriage_.firstChildRin, person);
    for (auto it = childTable_.rbegin(); it != childTable_.rend(); ++it) {
      std::int32_t sibling = *it;
      if (Listed(sibling)) continue;
      if (!Check(next.WriteRin(sibling))) return false;
      ReadPerson(sibling);
      WriteSectionTitle(section);
      ++indexCount_;
      if (!WriteRelativeLine(sibling,
                             person_.sex == 'M' ? maleCode : femaleCode)) {
        return false;
      }
      ++section.count;
      MarkListed(sibling);
    }
    if (Stop()) return false;
  }
  if (!Check(current.status()) || !Check(next.Close())) return false;
  if (section.count > 0) WriteSectionCount(section);
  return true;
}

// Works down from the people SiblingStep left in the aunts file. For g = 2 these are aunts and
// uncles, so v = 1 lists their children and v = 2 their grandchildren. An empty aunts file ends it
// in the first pass. Keys are not checked while marriages are collected, but ListFamilyChildren
// checks after each one.
bool RelativesWalk::CollateralDescent(int g) {
  for (int v = 1;; ++v) {
    if (Stop()) return false;
    WorkFileReader current;
    WorkFileWriter next;
    if (!Check(current.Open(files_, WorkPath(kAuntsFile))) ||
        !Check(next.Create(files_, WorkPath(kCousinsFile)))) {
      return false;
    }
    Section section{CollateralTitle(g, v), CollateralCode(g, v)};
    std::int32_t person = 0;
    while (current.NextRin(&person)) {
      if (!ValidRin(person)) continue;
      ReadPerson(person);
      int marriages = CollectMarriages(/*askStop=*/false);
      if (marriages < 0) return false;
      if (marriages > 0 && !ListFamilyChildren(section, next)) return false;
    }
    if (!Check(current.status())) return false;
    if (section.count > 0) WriteSectionCount(section);
    if (!Check(next.Close()) || !Swap(kAuntsFile, kCousinsFile)) return false;
    if (section.count == 0) return Remove(kAuntsFile);
  }
}

}  // namespace report
