#include "search/name_lookup.h"

#include <algorithm>
#include <bitset>
#include <string>

#include "paf/names.h"
#include "paf/record_layout.h"
#include "paf/records.h"
#include "platform/cp437.h"
#include "platform/unicode_case.h"
#include "screen/key_reading.h"
#include "search/form_layout.h"

namespace search {

namespace {

constexpr std::string_view kNotFoundMessage =
    "Name not found in NAME2.DAT.  Hit <Enter>";
constexpr int kMessageBlanks = 60;

// The node's text as the descent compares it: the text the family model
// reads from the record (up to the first NUL, trailing blanks dropped), so
// the search finds a name as the reports show it, upper-cased.
std::string NodeText(std::string_view recordBytes) {
  return paf::UpperCase(paf::NameTextOf(recordBytes));
}

// Byte order on the unsigned character codes; a text that is the beginning
// of another sorts first.
bool SortsBefore(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(
      a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
      });
}

}  // namespace

platform::Result<std::int16_t> LookUpNameNumber(platform::FileReader& files,
                                                std::string_view dbDir,
                                                std::string_view text) {
  if (text.empty()) return std::int16_t{0};
  const std::string key = paf::UpperCase(text);
  const std::string path = std::string(dbDir) + paf::kNameFileName;
  auto file = files.OpenForReading(path);
  if (!file.ok()) return file.status();
  auto size = (*file)->Size();
  if (!size.ok()) return size.status();
  // A last record cut short still counts; its missing bytes read as zeros.
  const std::uint64_t recordCount =
      (*size + paf::kNameRecordSize - 1) / paf::kNameRecordSize;

  // Every name number fits in 16 bits, so one bit per possible node bounds
  // the descent: a node seen twice means the links loop.
  std::bitset<paf::kMaxEntityNumber + 1> visited;
  std::int32_t node = 1;
  std::string bytes;
  while (node != 0) {
    // A negative link or one past the end of the file leads nowhere.
    if (node < 0 || static_cast<std::uint64_t>(node) >= recordCount) break;
    if (visited.test(static_cast<std::size_t>(node))) break;
    visited.set(static_cast<std::size_t>(node));
    platform::Status status =
        (*file)->ReadAt(static_cast<std::uint64_t>(node) * paf::kNameRecordSize,
                        paf::kNameRecordSize, &bytes);
    if (!status.ok()) return status;
    const paf::NameRecord record = paf::DecodeNameRecord(bytes);
    const std::string nodeText = NodeText(bytes);
    if (key == nodeText) return static_cast<std::int16_t>(node);
    node = SortsBefore(key, nodeText) ? record.beforeName : record.afterName;
  }
  return std::int16_t{0};
}

bool HoldsName(const family::FamilyModel& model, std::string_view utf8) {
  if (utf8.empty()) return false;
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
    if (HoldsName(*source.model, platform::Cp437ToUtf8(text))) return 1;
    // The file's own name, shortened from the start, in place of NAME2.DAT.
    constexpr std::string_view kBefore = "Name not found in ";
    constexpr std::string_view kAfter = ".  Hit <Enter>";
    constexpr std::size_t kRoom =
        platform::kScreenColumns - 1 - kBefore.size() - kAfter.size();
    std::string_view file = source.fileName;
    std::string shown(file);
    if (file.size() > kRoom) {
      shown = "..." + std::string(file.substr(file.size() - (kRoom - 3)));
    }
    message = std::string(kBefore) + shown + std::string(kAfter);
  } else {
    auto number = LookUpNameNumber(platform.files, source.dbDir, text);
    if (number.ok() && *number != 0) return *number;
  }
  platform::Console& console = platform.console;
  console.MoveCursor(kPromptPosition.row, kPromptPosition.column);
  console.Write(message);
  screen::WaitKey(platform.keyboard);
  console.MoveCursor(kPromptPosition.row, kPromptPosition.column);
  console.Write(
      std::string(std::max<std::size_t>(kMessageBlanks, message.size()), ' '));
  return 0;
}

}  // namespace search
