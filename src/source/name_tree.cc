#include "source/name_tree.h"

#include <algorithm>
#include <bitset>
#include <string>

#include "paf/names.h"
#include "paf/record_layout.h"
#include "paf/records.h"
#include "platform/cp437.h"
#include "platform/unicode_case.h"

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

// The first name number, in number order, whose text equals `key` without
// regard to case for every letter of code page 437 (Å and å, Σ and σ), or
// 0: a linear scan of every record, for a text the descent, which raises
// only a-z, does not find, and for a tree whose links are damaged. Reads
// the file in runs of records; records past the largest name number are
// never a name.
platform::Result<std::int16_t> ScanForName(platform::ReadableFile& file,
                                           std::uint64_t recordCount,
                                           std::string_view key) {
  const std::string wanted = platform::Cp437ToUtf8(key);
  constexpr std::uint64_t kRun = 1024;
  const std::uint64_t last =
      std::min<std::uint64_t>(recordCount, paf::kMaxEntityNumber + 1);
  std::string bytes;
  std::string text;
  for (std::uint64_t first = 1; first < last; first += kRun) {
    const std::uint64_t count = std::min(kRun, last - first);
    platform::Status status = file.ReadAt(first * paf::kNameRecordSize,
                                          count * paf::kNameRecordSize, &bytes);
    if (!status.ok()) return status;
    // A last record cut short reads as zeros, as the descent reads it.
    bytes.resize(count * paf::kNameRecordSize, '\0');
    for (std::uint64_t i = 0; i < count; ++i) {
      const std::string_view record = std::string_view(bytes).substr(
          i * paf::kNameRecordSize, paf::kNameRecordSize);
      text.clear();
      platform::AppendCp437AsUtf8(paf::NameTextOf(record), &text);
      if (platform::EqualIgnoringCaseUtf8(wanted, text)) {
        return static_cast<std::int16_t>(first + i);
      }
    }
  }
  return std::int16_t{0};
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
  return ScanForName(**file, recordCount, text);
}

}  // namespace source
