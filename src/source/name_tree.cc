#include "source/name_tree.h"

#include <algorithm>
#include <bitset>
#include <string>

#include "paf/names.h"
#include "paf/record_layout.h"
#include "paf/records.h"

namespace source {
namespace {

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
                                                std::string_view directory,
                                                std::string_view text) {
  if (text.empty()) return std::int16_t{0};
  const std::string key = paf::UpperCase(text);
  const std::string path = std::string(directory) + paf::kNameFileName;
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

}  // namespace source
