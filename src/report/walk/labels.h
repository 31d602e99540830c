// The words of the report: section titles, count lines and the short
// relationship codes that follow each name in the index of names.
//
// Symbols used throughout: g is the ancestor generation the walk is at
// (1 = parents), v the level of the descent below the siblings, aunts and
// uncles of generation g (1 = their children), and d = g - v - 1. The word
// functions accept any number; what lies outside their tables is built by the
// tables' own pattern (an ordinal or cardinal in words, then digits from 100
// on), so every title names its generation however deep a line goes.
#ifndef ORVANT_REPORT_WALK_LABELS_H_
#define ORVANT_REPORT_WALK_LABELS_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "family/family_model.h"

namespace report {

/// "First" .. "Twentieth", "Twenty-First" .. "Ninety-Ninth", then "100th",
/// "101st", ...; empty for 0 and below.
std::string OrdinalWords(int n);
/// The generation prefix: empty for 0 and 1, "Grand", "Great Grand", then the
/// ordinal of n - 2 followed by " Great Grand" (with the house spellings
/// "Thirtith" and "Fortith" at 32 and 42).
std::string GenerationWords(int n);
/// Empty for 0, "Once", "Twice", "Three Times" .. "Twenty Times", then the
/// cardinal in words ("Twenty-One Times") up to 99 and digits from 100 on.
std::string RemovalWords(int n);

// Section titles.
std::string DescendantTitle(int g);
std::string AncestorTitle(int g);
std::string SiblingStepTitle(int g);
std::string CollateralTitle(int g, int v);

/// The line after a section's last person: "There are 2 Parents". The
/// sibling step does not add a blank before a title that begins with one.
enum class SectionKind { kOrdinary, kSiblingStep };
std::string CountLine(int count, std::string_view title, SectionKind kind);

// Relationship codes, each beginning with " - ".
inline constexpr std::string_view kStartingIndividualCode = " - i";
std::string DescendantCode(int g);
std::string FatherCode(int g);
std::string MotherCode(int g);
/// Siblings (g = 1), aunts and uncles (g >= 2); `sex` 'M' gives the male
/// word, anything else the female one.
std::string SiblingStepCode(int g, char sex);
/// Nieces and nephews (g = 1) and cousins (g >= 2) at level v.
std::string CollateralCode(int g, int v);

/// The words for one relative, singular, as the section titles name the
/// relatives of a report: `up` generations from the starting individual to
/// the nearest common ancestor, `down` from there to the relative, whose sex
/// is `sex` ('M', 'F', anything else unknown). "Brother", "Great Grand
/// Uncle", "First Cousin Once Removed", "GrandFather"; `half` puts "Half "
/// in front (a line that leaves the ancestor through another of his or her
/// families; never for a direct line). (0, 0) is "Self".
std::string RelativeWords(int up, int down, char sex, bool half);
/// The index code of the same relative: the code the report gives a person
/// it meets `up` generations above and `down` below. `role` is what the
/// codes go by: for an ancestor (down 0) 'M' when he is the husband of the
/// family the line goes through, for an aunt, uncle or sibling the sex.
/// (0, 0) is the starting individual's code. A half-relative's code is the
/// full one with "h" in front of it (" - hb", " - h1c1r"), so that the
/// index of names tells the two apart.
std::string RelativeCode(int up, int down, char role, bool half = false);

/// What the words and code of `rin` as a parent or spouse go by, named in
/// `slot` of a family: 'M' (father, husband) or 'F' (mother, wife). For a
/// GEDCOM source its SEX when that is M or F, else the slot; a PAF
/// database goes by the slot alone, the husband of the marriage being the
/// father.
char RoleOf(const family::FamilyModel& model, std::int32_t rin,
            family::Slot slot);

}  // namespace report

#endif  // ORVANT_REPORT_WALK_LABELS_H_
