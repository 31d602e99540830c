/*
 * Decides whether a typed text is among a source's names and tells the user when it is not.
 * FindNameNumber asks HoldsName for a GEDCOM source and the source's own look-up for a PAF
 * database. A failed read and a missing name end alike: message, key, blanks, 0.
 */
#include "search/name_lookup.h"

#include <algorithm>
#include <string>

#include "platform/cp437.h"
#include "platform/unicode_case.h"
#include "screen/key_reading.h"
#include "search/form_layout.h"

namespace search {

namespace {

constexpr std::string_view kNotFoundMessage =
    "Name not found in NAME2.DAT.  Hit <Enter>";
constexpr int kMessageBlanks = 60;

}  // namespace

bool HoldsName(const family::FamilyModel& model, std::string_view utf8) {
  if (utf8.empty()) return false;
  // Number 0 is skipped, as it means "no name" to the callers.
  for (std::int32_t number = 1; number < model.nameCount(); ++number) {
    if (platform::EqualIgnoringCaseUtf8(utf8, model.NameText(number))) {
      return true;
    }
  }
  return false;
}

std::int32_t FindNameNumber(platform::Platform& platform,
                            const SearchSource& source, std::string_view text) {
  std::string message(kNotFoundMessage);
  if (source.gedcom()) {
    auto model = source.read();
    if (model.ok() && HoldsName(**model, text)) {
      // The 1 says only that the text exists; it is not the name's number.
      return 1;
    }
    // The file's own name, shortened from the start, in place of NAME2.DAT.
    constexpr std::string_view kBefore = "Name not found in ";
    constexpr std::string_view kAfter = ".  Hit <Enter>";
    // On an 80-column screen this is 80 - 1 - 18 - 14 = 47, so a longer name becomes "..." and its
    // last 44 bytes.
    constexpr std::size_t kRoom =
        platform::kScreenColumns - 1 - kBefore.size() - kAfter.size();
    std::string_view file = source.name;
    std::string shown(file);
    if (file.size() > kRoom) {
      shown = "..." + std::string(file.substr(file.size() - (kRoom - 3)));
    }
    message = std::string(kBefore) + shown + std::string(kAfter);
  } else {
    auto number = source.nameNumberOf(text);
    if (number.ok() && *number != 0) return *number;
  }
  platform::Console& console = platform.console;
  console.MoveCursor(kPromptPosition.row, kPromptPosition.column);
  console.Write(message);
  screen::WaitKey(platform.keyboard);
  console.MoveCursor(kPromptPosition.row, kPromptPosition.column);
  // The PAF message of 41 characters gets 60 blanks, a GEDCOM message of 79 gets 79.
  console.Write(
      std::string(std::max<std::size_t>(kMessageBlanks, message.size()), ' '));
  return 0;
}

}  // namespace search
