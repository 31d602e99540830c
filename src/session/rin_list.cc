/*
 * Turns the text of a RIN list into usable RINs and skipped entries, and words the message that
 * names the skipped ones from that second list.
 */
#include "session/rin_list.h"

#include "report/walk/rin_tokens.h"

namespace session {
RinList ParseRinList(std::string_view text, std::int32_t individualCount,
                     const family::FamilyModel* model) {
  RinList list;
  for (report::RinToken& token : report::TokenizeRins(text)) {
    if (!token.isNumber && model != nullptr) {
      const std::int32_t rin = report::RinOfToken(*model, token);
      // A RIN of 0 means no record matched, so the entry falls through to the skipped ones;
      // without a model every non-number does.
      if (rin != 0) {
        list.rins.push_back(rin);
        continue;
      }
    }
    if (token.isNumber && token.rin >= 1 && token.rin <= individualCount) {
      list.rins.push_back(token.rin);
    } else {
      list.skipped.push_back(std::move(token.text));
    }
  }
  return list;
}

std::string SkippedEntriesMessage(const std::vector<std::string>& skipped,
                                  std::int32_t individualCount,
                                  std::size_t width) {
  constexpr std::string_view kMore = ", ...";
  constexpr std::size_t kLongestEntry = 12;
  std::string message =
      "Not reported, no RIN from 1 to " + std::to_string(individualCount) + ":";
  for (std::size_t i = 0; i < skipped.size(); ++i) {
    std::string entry = skipped[i];
    if (entry.size() > kLongestEntry)
      entry = entry.substr(0, kLongestEntry) + "...";
    std::string next = (i == 0 ? " " : ", ") + entry;
    // With width 80 an entry that is not the last may bring the message to 75 characters at most,
    // since the closing ", ..." takes five; the last may fill all 80.
    const bool last = i + 1 == skipped.size();
    // Keep room for the "..." that says more entries follow.
    const std::size_t room =
        last ? width : (width > kMore.size() ? width - kMore.size() : 0);
    if (message.size() + next.size() > room) {
      message += (i == 0 ? " ..." : kMore);
      break;
    }
    message += next;
  }
  return message;
}

}  // namespace session
