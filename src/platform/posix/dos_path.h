// DOS-style path texts mapped to host paths.
//
// The program names files the way its users always have: "C:\PAF\DATA\",
// "A:INDIV2.DAT", "\" for the root. This component turns such a text into a
// host starting directory and the list of names below it, without touching
// the disk; PosixFileSystem then looks the names up one by one (an exact
// match first, then a match that ignores case).
//
// - "\" and "/" both separate; empty names (doubled separators) are dropped,
//   "." is dropped and ".." goes up one name but never above the start (a
//   drive's directory, the root, or for a relative text the root too: it
//   goes on from the current directory's names).
// - "X:" at the start names the host directory given for drive X (--drive
//   X=DIR); a drive that was not given is a drive that is not ready.
// - Otherwise a text that starts with a separator starts at the host root,
//   and any other text at the current directory.
//
// Texts come in as code page 437, with any host bytes carried behind their
// marks (platform/host_text.h: a path from the command line); the names come
// out as UTF-8, the form host file names take, marked bytes as they are.
#ifndef ORVANT_PLATFORM_POSIX_DOS_PATH_H_
#define ORVANT_PLATFORM_POSIX_DOS_PATH_H_

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/status.h"

namespace platform::posix {

/// Drive letter (upper case) -> host directory.
using DriveMap = std::map<char, std::string>;

struct HostPath {
  /// The host directory the names start from ("/" for the root).
  std::string start;
  /// The names below it, UTF-8, in order.
  std::vector<std::string> names;
  /// The text ended in a separator ("C:\PAF\").
  bool trailingSeparator = false;
  /// The text was only a drive ("A:" or "A:\").
  bool driveRoot = false;

  /// start and names joined with "/", as spelled (no lookup).
  std::string Joined() const;
};

/// Maps a program path. An unmapped drive gives kNotReady; a name that would
/// hold a NUL byte gives kInvalidArgument (no host name can hold one).
Result<HostPath> MapDosPath(std::string_view cp437, const DriveMap& drives,
                            const std::string& currentDirectory);

/// The program's own form of a host path: "/tmp/x" -> "\tmp\x". Names that
/// code page 437 cannot spell give kInvalidArgument.
Result<std::string> HostToDosPath(std::string_view hostPath);

/// Folds case for name matching: ASCII letters and the accented Latin-1
/// letters compare equal to their capitals. Bytes that are not UTF-8 stay.
std::string FoldCase(std::string_view utf8);

/// True when `pattern` has a "*" or "?".
bool HasWildcards(std::string_view pattern);

/// Matches a name against a pattern with "*" (any run) and "?" (any one
/// character), ignoring case. A pattern ending in ".*" also matches names
/// without a dot, so "*.*" matches every name.
bool WildcardMatch(std::string_view pattern, std::string_view name);

}  // namespace platform::posix

#endif  // ORVANT_PLATFORM_POSIX_DOS_PATH_H_
