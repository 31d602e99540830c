#include "platform/posix/standard_output.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace platform::posix {
namespace {

// The reader stopped reading: nothing is wrong with the program or its
// source, so it ends as `cat` does under the usual SIGPIPE, with no message
// and the status a shell shows as a pipe's early end (128 + SIGPIPE).
[[noreturn]] void EndForClosedPipe() {
  signal(SIGPIPE, SIG_DFL);
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  sigprocmask(SIG_UNBLOCK, &pipe, nullptr);
  raise(SIGPIPE);
  std::_Exit(128 + SIGPIPE);
}

Status Failed() {
  if (errno == EPIPE) EndForClosedPipe();
  return Status::IoError("cannot write to standard output");
}

}  // namespace

bool StandardOutputIsTerminal() { return isatty(STDOUT_FILENO) == 1; }

Status WriteStandardOutput(std::string_view bytes) {
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) {
    return Failed();
  }
  return Status::Ok();
}

Status FlushStandardOutput() {
  errno = 0;
  if (std::fflush(stdout) != 0) return Failed();
  return Status::Ok();
}

}  // namespace platform::posix
