// The RIN list file: decimal RINs separated by blanks, commas or line ends,
// normally one per line, one report per number in the order of the file.
//
// Each entry must be a whole number from 1 to the individual count; the
// report's tables cover no other RIN. An entry that is not (a word, a number
// too large, 0) is kept aside so the session can name it to the user after
// the list instead of dropping it silently.
#ifndef ORVANT_SESSION_RIN_LIST_H_
#define ORVANT_SESSION_RIN_LIST_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "family/family_model.h"

namespace session {

inline constexpr char kDefaultRinListName[] = "INPUT.RIN";

struct RinList {
  std::vector<std::int32_t> rins;    // in file order, repeats kept
  std::vector<std::string> skipped;  // entries as written in the file
};

/// Splits the file's text into entries and sorts them into RINs within
/// 1 .. individualCount and skipped entries. A DOS end-of-file mark ends the
/// text; trailing blanks and empty lines add nothing. With the `model` of a
/// GEDCOM file an entry that is not a number is a cross-reference ("@I12@"
/// or "I12"), the RIN of the record that has it; one that no record has is
/// skipped.
RinList ParseRinList(std::string_view text, std::int32_t individualCount,
                     const family::FamilyModel* model = nullptr);

/// The line that names the skipped entries, at most `width` characters: the
/// entries that fit are listed, the rest replaced by "...".
std::string SkippedEntriesMessage(const std::vector<std::string>& skipped,
                                  std::int32_t individualCount,
                                  std::size_t width);

}  // namespace session

#endif  // ORVANT_SESSION_RIN_LIST_H_
