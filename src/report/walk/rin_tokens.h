// The one grammar of a list of RINs, shared by `--report RIN[,RIN...]` and
// the RIN list files of the interactive program.
//
// Blanks, tabs, commas and line ends separate tokens; a DOS end-of-file mark
// ends the text. A token of an optional sign and decimal digits is a number
// (so "+7" is RIN 7 and "-7" a number outside every database); anything else
// is kept as written so the caller can name it.
#ifndef ORVANT_REPORT_WALK_RIN_TOKENS_H_
#define ORVANT_REPORT_WALK_RIN_TOKENS_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace report {

struct RinToken {
  std::string text;  // as written
  bool isNumber = false;
  /// The number when it fits 32 bits; -1 for a larger one (it is still a
  /// number, only out of every range).
  std::int32_t rin = 0;
};

std::vector<RinToken> TokenizeRins(std::string_view text);

}  // namespace report

#endif  // ORVANT_REPORT_WALK_RIN_TOKENS_H_
