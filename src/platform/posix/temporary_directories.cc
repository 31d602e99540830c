#include "platform/posix/temporary_directories.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>

namespace platform::posix {
namespace {

constexpr int kSlots = 8;
constexpr std::size_t kPathSize = 4096;

struct Slot {
  volatile sig_atomic_t used = 0;
  char path[kPathSize] = {};
};
Slot slots[kSlots];

// One directory's entries through the raw system call: readdir may take a
// lock or allocate, which a signal handler must not.
struct LinuxDirent64 {
  ino64_t d_ino;
  off64_t d_off;
  unsigned short d_reclen;
  unsigned char d_type;
  char d_name[1];
};

void EmptyAndRemove(const char* path) {
  int directory = open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory >= 0) {
    alignas(8) char buffer[4096];
    for (int round = 0; round < 64; ++round) {
      long got = syscall(SYS_getdents64, directory, buffer, sizeof buffer);
      if (got <= 0) break;
      bool removed = false;
      for (long at = 0; at < got;) {
        auto* entry = reinterpret_cast<LinuxDirent64*>(buffer + at);
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0) {
          removed |= unlinkat(directory, name, 0) == 0;
        }
        at += entry->d_reclen;
      }
      if (removed) lseek(directory, 0, SEEK_SET);
    }
    close(directory);
  }
  rmdir(path);
}

void OnEndSignal(int signal) {
  RemoveTemporaryDirectoriesNow();
  // Installed for one delivery (SA_RESETHAND): raising the signal again now
  // ends the program with its default action and status.
  raise(signal);
}

}  // namespace

void RememberTemporaryDirectory(std::string_view hostPath) {
  if (hostPath.empty() || hostPath.size() >= kPathSize) return;
  for (Slot& slot : slots) {
    // A directory removed under another spelling of its path frees its
    // slot too.
    if (slot.used && access(slot.path, F_OK) != 0) slot.used = 0;
    if (slot.used) continue;
    std::memcpy(slot.path, hostPath.data(), hostPath.size());
    slot.path[hostPath.size()] = '\0';
    slot.used = 1;
    return;
  }
}

void ForgetTemporaryDirectory(std::string_view hostPath) {
  for (Slot& slot : slots) {
    if (slot.used && hostPath == slot.path) slot.used = 0;
  }
}

void RemoveTemporaryDirectoriesNow() {
  for (Slot& slot : slots) {
    if (!slot.used) continue;
    slot.used = 0;
    EmptyAndRemove(slot.path);
  }
}

void RemoveTemporaryDirectoriesOnSignals() {
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    struct sigaction old {};
    if (sigaction(signal, nullptr, &old) != 0) continue;
    if (old.sa_handler != SIG_DFL) continue;
    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigaction(signal, &action, nullptr);
  }
}

}  // namespace platform::posix
