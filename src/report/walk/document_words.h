// The words of the documents (HTML, JSON, CSV, SVG and the explanations
// made for people to read): section titles, the relatives they name and the
// counts under them, spelled and written as a reader expects ("Twelfth",
// "Fortieth Great-Grandparents", "First Cousins Nineteen Times Removed",
// "1 Sibling"). The text report keeps its own table (labels.h), whose words
// its printed pages and screens carry byte for byte; the two tables name
// the same places and differ only in how they write them.
//
// The generation words go by the ancestors' scheme throughout: parents,
// grandparents, great-grandparents, then the ordinal of the greats ("Second
// Great-Grandparents" for the parents of the great-grandparents). Aunts and
// uncles and nieces and nephews take the same prefix as the ancestors one
// generation nearer ("Grandaunts" are the siblings of the grandparents, the
// aunts some call great-aunts; "Great-Grandnieces" the grandchildren of a
// niece or nephew), so every word says how many generations lie between.
#ifndef ORVANT_REPORT_WALK_DOCUMENT_WORDS_H_
#define ORVANT_REPORT_WALK_DOCUMENT_WORDS_H_

#include <string>
#include <string_view>

#include "report/walk/report_sink.h"

namespace report {

/// "First" .. "Twentieth", "Twenty-First" .. "Ninety-Ninth", then "100th",
/// "101st", "111th"; empty for 0 and below.
std::string DocumentOrdinal(int n);
/// Empty for 0 and below, "Once", "Twice", then "Three Times" ..
/// "Ninety-Nine Times" in words and "100 Times" on.
std::string DocumentRemoval(int n);
/// The generation prefix of a relative `n` generations away: empty for 0
/// and 1, "Grand", "Great-Grand", then "Second Great-Grand" and so on. The
/// noun after it is written in lower case ("Grandparents").
std::string DocumentGeneration(int n);

/// The title of the section at `place`, plural: "Children",
/// "Great-Grandchildren", "Second Great-Grandparents", "Siblings",
/// "Aunts and Uncles", "Grandaunts and Granduncles", "Nieces and Nephews",
/// "Grandnieces and Grandnephews", "First Cousins Once Removed"; "Half "
/// in front of a half section's.
std::string DocumentSectionTitle(const SectionPlace& place);

/// One relative, singular, in title case: `up` generations from the
/// starting person to the nearest common ancestor, `down` from there to
/// the relative, whose sex is `sex` ('M', 'F', anything else not known).
/// "Brother", "Great-Granddaughter", "Grandaunt", "Aunt or Uncle",
/// "First Cousin Once Removed"; "Half " in front for a line that leaves
/// the ancestor through another family (never a direct line). (0, 0) is
/// "Self".
std::string DocumentRelativeWords(int up, int down, char sex, bool half);

/// The count under a section: "4 Siblings", "1 Sibling", "0 Parents",
/// "1 Grandaunt or Granduncle".
std::string DocumentCount(long long count, const SectionPlace& place);

/// `words` as they stand inside a sentence: every letter in lower case,
/// "great-granddaughter", "first cousin once removed" (the words of this
/// table are ASCII).
std::string InSentence(std::string_view words);

}  // namespace report

#endif  // ORVANT_REPORT_WALK_DOCUMENT_WORDS_H_
