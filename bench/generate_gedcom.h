// A large, deterministic GEDCOM 5.5.1 file for benchmarks: the same bytes on
// every machine and every run.
//
// The tree grows generation by generation over about thirty generations from
// founders who number about 1/240 of the persons (some 4,000 in a million).
// Each generation pairs its men and women of about the same age (a few with a
// first cousin, never a sibling, some with a spouse from outside the tree who
// has no parents); a few persons marry again when widowed, and a few families
// have one unknown parent. Children take their father's surname; dates
// follow the generations; places come from 400 towns. Names are built from
// syllables, with some letters outside ASCII and a few surnames longer than
// 17 bytes. The tree is held compactly (about 40 bytes a person) and its
// text is handed on in pieces as it is produced, so the text of a million
// persons never stands whole in memory.
#ifndef ORVANT_BENCH_GENERATE_GEDCOM_H_
#define ORVANT_BENCH_GENERATE_GEDCOM_H_

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace bench {

struct GedcomShape {
  int persons = 1000000;  // exactly this many INDI records, at least 1
  std::uint64_t seed = 20261223;
};

struct GedcomCounts {
  int persons = 0;
  int families = 0;
  int generations = 0;  // the founders are generation 1
  std::uint64_t bytes = 0;
};

/// Takes the next piece of the text (a few tens of kilobytes at a time);
/// returns false to stop the writing.
using GedcomSink = std::function<bool(std::string_view piece)>;

/// Builds the tree of `shape` and hands its text to `sink` in order, from
/// "0 HEAD" to "0 TRLR", with LF line ends. Returns what was written; when
/// the sink stops the writing, `bytes` counts only what it accepted.
GedcomCounts WriteGedcom(const GedcomShape& shape, const GedcomSink& sink);

/// The whole text of WriteGedcom as one string (for small trees and tests).
std::string GenerateGedcom(const GedcomShape& shape,
                           GedcomCounts* counts = nullptr);

}  // namespace bench

#endif  // ORVANT_BENCH_GENERATE_GEDCOM_H_
