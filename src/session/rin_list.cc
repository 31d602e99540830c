#include "session/rin_list.h"

#include <charconv>

namespace session {
namespace {

bool IsSeparator(char c) {
  return c == ' ' || c == ',' || c == '\t' || c == '\r' || c == '\n';
}

// A signed decimal whole number that fits 32 bits, and nothing else.
bool ParseRin(std::string_view entry, std::int32_t* rin) {
  if (!entry.empty() && entry.front() == '+') entry.remove_prefix(1);
  if (entry.empty()) return false;
  auto [ptr, error] =
      std::from_chars(entry.data(), entry.data() + entry.size(), *rin);
  return error == std::errc() && ptr == entry.data() + entry.size();
}

}  // namespace

RinList ParseRinList(std::string_view text, std::int32_t individualCount) {
  std::size_t eof = text.find('\x1a');
  if (eof != std::string_view::npos) text = text.substr(0, eof);
  RinList list;
  std::size_t at = 0;
  while (at < text.size()) {
    if (IsSeparator(text[at])) {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < text.size() && !IsSeparator(text[end])) ++end;
    std::string_view entry = text.substr(at, end - at);
    std::int32_t rin = 0;
    if (ParseRin(entry, &rin) && rin >= 1 && rin <= individualCount) {
      list.rins.push_back(rin);
    } else {
      list.skipped.emplace_back(entry);
    }
    at = end;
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
