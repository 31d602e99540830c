// The texts of an explanation of how two people are related, for
// orvant --explain: plain text for a reader and JSON for scripts (the shape
// is in docs/explain.md). Both are UTF-8 with LF line ends whatever the
// source's encoding, and pure functions over the model and the finder's
// answer.
#ifndef ORVANT_REPORT_KINSHIP_EXPLAIN_OUTPUT_H_
#define ORVANT_REPORT_KINSHIP_EXPLAIN_OUTPUT_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "family/family_model.h"
#include "report/kinship/relationship.h"

namespace report {

/// How many relationships by blood are shown in full; of the rest only
/// their number is told.
inline constexpr std::size_t kShownRelationships = 10;

/// "12. John ASHDOWN (1790-1850)", in UTF-8.
std::string PersonText(const family::FamilyModel& model, std::int32_t rin);

/// The explanation as text: a line that says how B is related to A, then
/// each relationship with its common ancestor and the two lines of
/// generations down to A and to B side by side.
std::string ExplainText(const family::FamilyModel& model, std::int32_t a,
                        std::int32_t b, const Kinship& kinship);

/// The same as one JSON object and a line end.
std::string ExplainJson(const family::FamilyModel& model, std::int32_t a,
                        std::int32_t b, const Kinship& kinship);

}  // namespace report

#endif  // ORVANT_REPORT_KINSHIP_EXPLAIN_OUTPUT_H_
