// The one grammar of a list of RINs, shared by `--report RIN[,RIN...]` and
// the RIN list files of the interactive program.
//
// Blanks, tabs, commas and line ends separate tokens; a DOS end-of-file mark
// ends the text. A token of an optional sign and decimal digits is a number
// (so "+7" is RIN 7 and "-7" a number outside every database); anything else
// is kept as written so the caller can name it; a GEDCOM file's persons are
// named by their cross-references too.
#ifndef ORVANT_REPORT_WALK_RIN_TOKENS_H_
#define ORVANT_REPORT_WALK_RIN_TOKENS_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "family/family_model.h"

namespace report {

struct RinToken {
  std::string text;  // as written
  bool isNumber = false;
  /// The number when it fits 32 bits; -1 for a larger one (it is still a
  /// number, only out of every range).
  std::int32_t rin = 0;
};

std::vector<RinToken> TokenizeRins(std::string_view text);

/// The RIN `token` names in `model`: its number as written (in range or
/// not), or the person of a GEDCOM file whose cross-reference it is ("@I12@",
/// or "I12" without its @ signs); 0 when it names nobody.
std::int32_t RinOfToken(const family::FamilyModel& model,
                        const RinToken& token);

/// Why `token`, which is not a number, names nobody in a source of `kind`:
/// a GEDCOM file's persons are named by cross-references too, a PAF
/// database's by number only.
std::string NoPersonMessage(family::SourceKind kind, std::string_view token);

}  // namespace report

#endif  // ORVANT_REPORT_WALK_RIN_TOKENS_H_
