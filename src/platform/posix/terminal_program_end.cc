/*
 * Puts the terminal back before printing, so the message is not lost with the curses screen.
 */
#include "platform/posix/terminal_program_end.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/cp437.h"
#include "platform/posix/terminal_session.h"

namespace platform::posix {
namespace {

// Compares device and inode, so two descriptors on one terminal match; if fstat fails they count
// as different and the message goes to both.
bool SameFile(int first, int second) {
  struct stat a, b;
  if (fstat(first, &a) != 0 || fstat(second, &b) != 0) return false;
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

void TerminalProgramEnd::End(int exitStatus, std::string_view message) {
  TerminalSession::Restore();
  if (!message.empty()) {
    std::string text = Cp437ToUtf8(message) + "\n";
    std::fputs(text.c_str(), stderr);
    if (!SameFile(STDOUT_FILENO, STDERR_FILENO)) {
      std::fputs(text.c_str(), stdout);
    }
  }
  std::fflush(nullptr);
  // Exit handlers may call Restore again; it then returns at once.
  std::exit(exitStatus);
}

}  // namespace platform::posix
