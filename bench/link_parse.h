// The floor of a GEDCOM load: the least any reader must do to know a
// tree's shape. It finds the records and, in each, the pointers that link
// persons and families (FAMC and FAMS of a person; HUSB, WIFE and CHIL of
// a family), and does nothing else: no names, dates or places, no
// character sets, no checks. A load that also builds the whole model is
// timed against it.
#ifndef ORVANT_BENCH_LINK_PARSE_H_
#define ORVANT_BENCH_LINK_PARSE_H_

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace bench {

struct LinkRecord {
  bool family = false;  // a FAM record; otherwise an INDI record
  std::string_view xref;
  std::uint32_t firstLink = 0;  // into LinkParse::links
  std::uint32_t linkCount = 0;
};

struct LinkParse {
  std::vector<LinkRecord> records;      // in the file's order
  std::vector<std::string_view> links;  // the pointers' values, "@F1@"
  std::size_t persons = 0;
  std::size_t families = 0;
};

/// The records and their family pointers of a GEDCOM text with LF or CR LF
/// line ends, level 0 and 1 lines as the generators write them. The views
/// point into `bytes`.
LinkParse ParseLinks(std::string_view bytes);

}  // namespace bench

#endif  // ORVANT_BENCH_LINK_PARSE_H_
