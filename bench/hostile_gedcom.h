// GEDCOM files of shapes a hostile or careless exporter can write, for the
// benchmarks that check a file costs time and memory in proportion to its
// size whatever its shape. Each is deterministic and of about the size
// asked for, and its text is handed on in pieces as it is made.
#ifndef ORVANT_BENCH_HOSTILE_GEDCOM_H_
#define ORVANT_BENCH_HOSTILE_GEDCOM_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "bench/generate_gedcom.h"

namespace bench {

enum class HostileShape {
  /// One person with a note of most of the file, continued by CONC lines
  /// that each follow a deeper line ("2 _X y", "3 CONC z", "2 CONC q"
  /// over and over): the note's value is continued after another value
  /// grew.
  kInterruptedConc,
  /// One person who is a spouse in every family of the file, each family
  /// naming the person as husband: a FAMS line and a family per 45 bytes.
  kManyFamilies,
  /// A single line of descent, a couple in each generation and one child
  /// of theirs marrying into the next: two persons a generation, so the
  /// last person's report lists every other person as an ancestor, each
  /// generation with codes of its own.
  kDeepLine,
  /// Two lines of descent from one couple, of as many generations each: a
  /// couple in each generation of each line and one child of theirs
  /// marrying into the next. The last-born of the first line has every
  /// generation of the other line as cousins of its own remove, so the map
  /// of its report has as many rows as columns.
  kTwoLines,
};

/// The shape named "conc", "fams", "deep" or "lines".
std::optional<HostileShape> HostileShapeNamed(std::string_view name);

struct HostileCounts {
  int persons = 0;
  int families = 0;
  /// The person whose report or load the shape is made for: the holder of
  /// the note or the families, the last-born of the (first) line.
  int reportRin = 0;
  std::uint64_t bytes = 0;
};

/// Writes a file of `shape` of about `bytes` bytes (at least a few
/// hundred) to `sink`, from "0 HEAD" to "0 TRLR" with LF line ends.
/// When the sink stops the writing, `bytes` counts only what it accepted.
HostileCounts WriteHostileGedcom(HostileShape shape, std::uint64_t bytes,
                                 const GedcomSink& sink);

/// The whole text as one string (for small files and tests).
std::string GenerateHostileGedcom(HostileShape shape, std::uint64_t bytes,
                                  HostileCounts* counts = nullptr);

}  // namespace bench

#endif  // ORVANT_BENCH_HOSTILE_GEDCOM_H_
