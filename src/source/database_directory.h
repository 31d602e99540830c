// The database directory: how a typed or given directory text becomes the
// one the session works with, and whether it holds a database it can use.
#ifndef ORVANT_SOURCE_DATABASE_DIRECTORY_H_
#define ORVANT_SOURCE_DATABASE_DIRECTORY_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace source {

/// The command-line tail as a directory text: leading blanks removed, the
/// letters as given (an exact name wins; the file system falls back on a
/// match without regard to case). Empty when no directory was given.
std::string CommandLineDirectory(std::string_view tail);

/// The directory text ending in a separator: "\" is added when it is
/// missing, so "" becomes "\" (the root of the current drive); a host path
/// written with "/" only ("/data/sample") gets "/".
std::string WithFinalBackslash(std::string directory);

enum class DirectoryProblem {
  kNone,
  kMissing,     // no such directory, or not a directory
  kNoDatabase,  // NAME2.DAT, INDIV2.DAT or MARR2.DAT missing or unreadable
};

struct DirectoryCheck {
  DirectoryProblem problem = DirectoryProblem::kNone;
  std::int32_t individualCount = 0;
  std::int32_t marriageCount = 0;
  /// How many of the individualCount records INDIV2.DAT holds, whole or in
  /// part: fewer when the file ends early, and a RIN past them has no
  /// record.
  std::int32_t individualsHeld = 0;
  /// For kNoDatabase because INDIV2.DAT or MARR2.DAT is there but cannot be
  /// read: why (naming the file); empty otherwise.
  std::string unreadable;
  /// For a database that can be opened but is not whole: one line per file
  /// that is empty or shorter than its header's count says, naming it.
  std::vector<std::string> warnings;
};

/// Checks a directory text that ends in "\": it must exist, hold NAME2.DAT,
/// and hold INDIV2.DAT and MARR2.DAT whose header counts can be read and lie
/// within 0 .. 32767 (the largest number a record link can hold; a damaged
/// header beyond that would size the report's tables from garbage). Only
/// reads: a missing file is never created. A file with fewer records than
/// its count, or none, is still opened (the missing records read as gaps),
/// with a warning.
DirectoryCheck CheckDatabaseDirectory(platform::FileReader& files,
                                      std::string_view directory);

/// True when `path` is a file whose first line looks like the start of a
/// GEDCOM file: after a byte-order mark and blank space, level 0 and a
/// separator (UTF-16 text, which has a mark or a zero byte beside each
/// letter, counts too), or of a GEDZIP archive (a zip archive's first
/// bytes). A directory, a missing file or, say, a PAF file is not. Only
/// reads.
bool LooksLikeGedcomFile(platform::FileReader& files, std::string_view path);

}  // namespace source

#endif  // ORVANT_SOURCE_DATABASE_DIRECTORY_H_
