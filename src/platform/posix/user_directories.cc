// The user's own directories: where the settings of a source that has no
// directory of its own are kept, and making that place when it is missing.
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

#include "platform/host_text.h"
#include "platform/posix/errno_status.h"
#include "platform/posix/posix_file_system.h"

namespace platform::posix {

Status PosixFileSystem::CreateDirectories(std::string_view path) {
  auto mapped = Map(path);
  if (!mapped.ok()) return mapped.status();
  for (std::size_t count = 1; count <= mapped->names.size(); ++count) {
    if (ResolveNames(*mapped, count)) continue;
    auto parent = ResolveNames(*mapped, count - 1);
    if (!parent) return ErrnoStatus(ENOENT, path);
    std::string made = *parent;
    if (made.empty() || made.back() != '/') made += '/';
    made += mapped->names[count - 1];
    if (mkdir(made.c_str(), 0777) != 0 && errno != EEXIST) {
      return ErrnoStatus(errno, path);
    }
  }
  return Status::Ok();
}

// $XDG_CONFIG_HOME/orvant/, or ~/.config/orvant/ when it is unset or not an
// absolute path (the base directory rules ignore a relative one).
std::string PosixFileSystem::UserConfigDirectory() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::string base;
  if (config != nullptr && config[0] == '/') {
    base = config;
  } else {
    const char* home = std::getenv("HOME");
    base = std::string(home != nullptr ? home : "") + "/.config";
  }
  return HostToProgramText(base + "/orvant/");
}

}  // namespace platform::posix
