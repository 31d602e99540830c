#include "bench/link_parse.h"

#include <cstring>

namespace bench {
namespace {

// The pointer value of a level-1 line "1 TAG @X@" whose tag is one of the
// links, or empty.
std::string_view LinkOf(std::string_view line) {
  if (line.size() < 8 || line[6] != ' ') return {};
  const std::string_view tag = line.substr(2, 4);
  if (tag == "FAMC" || tag == "FAMS" || tag == "HUSB" || tag == "WIFE" ||
      tag == "CHIL") {
    return line.substr(7);
  }
  return {};
}

}  // namespace

LinkParse ParseLinks(std::string_view bytes) {
  LinkParse parse;
  // Room for more records and links than a usual file holds (a record
  // takes a hundred bytes or more), so that neither list is copied as it
  // grows; the pages never written cost nothing.
  parse.records.reserve(bytes.size() / 32);
  parse.links.reserve(bytes.size() / 16);
  LinkRecord* record = nullptr;
  const char* at = bytes.data();
  const char* const end = at + bytes.size();
  while (at < end) {
    const void* found =
        std::memchr(at, '\n', static_cast<std::size_t>(end - at));
    const char* next = found ? static_cast<const char*>(found) + 1 : end;
    std::string_view line(at, static_cast<std::size_t>(next - at));
    at = next;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
      line.remove_suffix(1);
    }
    if (line.size() < 3) continue;
    if (line[0] == '0') {
      record = nullptr;
      if (line[2] != '@') continue;
      const std::size_t close = line.find('@', 3);
      if (close == std::string_view::npos) continue;
      const std::string_view tag = line.substr(close + 1);
      const bool family = tag == " FAM";
      if (!family && tag != " INDI") continue;
      record = &parse.records.emplace_back();
      record->family = family;
      record->xref = line.substr(2, close - 1);
      record->firstLink = static_cast<std::uint32_t>(parse.links.size());
      ++(family ? parse.families : parse.persons);
    } else if (line[0] == '1' && record != nullptr) {
      const std::string_view pointer = LinkOf(line);
      if (!pointer.empty()) {
        parse.links.push_back(pointer);
        ++record->linkCount;
      }
    }
  }
  return parse;
}

}  // namespace bench
