/*
 * Sends print bytes to a file descriptor that is either an opened device or file, or the write end
 * of a pipe into a shell command. The first write of a job opens the target, and later writes
 * reuse the descriptor. Flush closes it, waits for a command if one was started, and clears the
 * stored failure so the next write opens afresh. The descriptor, child process id and failure
 * together are the state of the current job.
 */
#include "platform/posix/posix_printer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/cp437.h"
#include "platform/host_text.h"

extern char** environ;

namespace platform::posix {
namespace {

// Walks the colon-separated entries of PATH. An empty entry means the current directory, and the
// <= in the loop lets a trailing colon count as one: for "a:" the second pass starts at 2, equal
// to the size, and looks in ".".
bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string directories = path != nullptr ? path : "/usr/bin:/bin";
  std::size_t begin = 0;
  while (begin <= directories.size()) {
    std::size_t end = directories.find(':', begin);
    if (end == std::string::npos) end = directories.size();
    std::string directory = directories.substr(begin, end - begin);
    if (directory.empty()) directory = ".";
    std::string candidate = directory + "/" + program;
    struct stat info;
    // Directories usually carry the execute bit too, so the regular file test keeps one named like
    // the program from matching.
    if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        access(candidate.c_str(), X_OK) == 0) {
      return true;
    }
    begin = end + 1;
  }
  return false;
}

// Messages are program text; names and reasons come from the host.
Status NotReady(const std::string& what, int error) {
  std::string message = "Printer not ready: " + Utf8ToCp437(what);
  if (error != 0) message += ": " + Utf8ToCp437(std::strerror(error));
  return Status::NotReady(message);
}

}  // namespace

std::string FindSpoolerCommand() {
  if (OnPath("lp")) return "lp -s -o raw";
  if (OnPath("lpr")) return "lpr -l";
  return "";
}

PosixPrinter::PosixPrinter(PrinterTarget target) : target_(std::move(target)) {}

// A job still open is finished here, which can block until the command exits; its result is
// dropped.
PosixPrinter::~PosixPrinter() { (void)EndJob(); }

Status PosixPrinter::Open() {
  switch (target_.kind) {
    case PrinterTarget::Kind::kDevice: {
      // A file is created when missing; a device is not, so that a printer
      // that is unplugged does not turn into a file under /dev.
      const bool device = target_.target.rfind("/dev/", 0) == 0;
      // Appending keeps what a file already holds, and O_NOCTTY keeps a terminal device from
      // becoming the controlling terminal. The mode counts only when O_CREAT is given, and the
      // umask narrows it.
      fd_ = open(
          target_.target.c_str(),
          O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY | (device ? 0 : O_CREAT),
          0666);
      if (fd_ < 0) return NotReady(target_.target, errno);
      return Status::Ok();
    }
    case PrinterTarget::Kind::kCommand:
      return StartCommand(target_.target);
    case PrinterTarget::Kind::kSpooler: {
      std::string command = FindSpoolerCommand();
      if (command.empty()) {
        return Status::NotReady(
            "Printer not ready: no lp or lpr; start with --printer-device or "
            "--print-command");
      }
      return StartCommand(command);
    }
  }
  return Status::NotReady("Printer not ready");
}

Status PosixPrinter::CheckReady() {
  switch (target_.kind) {
    case PrinterTarget::Kind::kDevice: {
      const std::string& path = target_.target;
      if (access(path.c_str(), F_OK) == 0) {
        if (access(path.c_str(), W_OK) != 0) return NotReady(path, errno);
        return Status::Ok();
      }
      // A missing device is a printer that is not there; a missing file is
      // made by the first write, so its directory must take it.
      if (path.rfind("/dev/", 0) == 0) return NotReady(path, ENOENT);
      const std::size_t slash = path.find_last_of('/');
      // "out.prn" gives ".", "/out.prn" gives "/", and "a/b/out.prn" gives "a/b". Creating an
      // entry needs both write and search permission there.
      const std::string parent = slash == std::string::npos ? "."
                                 : slash == 0               ? "/"
                                              : path.substr(0, slash);
      if (access(parent.c_str(), W_OK | X_OK) != 0) {
        return NotReady(path, errno);
      }
      return Status::Ok();
    }
    case PrinterTarget::Kind::kCommand:
      return Status::Ok();
    case PrinterTarget::Kind::kSpooler:
      // With no spooler found, Open starts nothing and returns the message that names the options.
      if (FindSpoolerCommand().empty()) return Open();
      return Status::Ok();
  }
  return Status::Ok();
}

std::string PosixPrinter::DeviceFile() const {
  if (target_.kind != PrinterTarget::Kind::kDevice) return std::string();
  return HostToProgramText(target_.target);
}

Status PosixPrinter::StartCommand(const std::string& command) {
  int pipeEnds[2];
  // Close-on-exec keeps the write end out of the child, which would otherwise hold its own input
  // open and never see the end. The copy made by dup2 lacks the flag, so standard input survives.
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) return NotReady(command, errno);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], STDIN_FILENO);
  if (target_.quietCommand) {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null",
                                     O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  }
  std::string shell = "/bin/sh";
  std::string dashC = "-c";
  std::string line = command;
  std::vector<char*> argv = {shell.data(), dashC.data(), line.data(), nullptr};
  pid_t child = -1;
  int error = posix_spawn(&child, shell.c_str(), &actions, nullptr, argv.data(),
                          environ);
  posix_spawn_file_actions_destroy(&actions);
  // With the parent's read end closed, a write after the last reader has gone fails with EPIPE
  // instead of filling the pipe and blocking.
  close(pipeEnds[0]);
  // posix_spawn returns its error number directly, so errno is not consulted.
  if (error != 0) {
    close(pipeEnds[1]);
    return NotReady(command, error);
  }
  fd_ = pipeEnds[1];
  child_ = child;
  return Status::Ok();
}

Status PosixPrinter::Write(std::string_view bytes) {
  if (!failure_.ok()) return failure_;
  if (fd_ < 0) {
    Status opened = Open();
    if (!opened.ok()) {
      failure_ = opened;
      return failure_;
    }
  }
  while (!bytes.empty()) {
    ssize_t n = write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      failure_ = errno == EPIPE ? Status::NotReady(
                                      "Printer not ready: the print "
                                      "command stopped taking output")
                                : NotReady(target_.target, errno);
      return failure_;
    }
    // A write may take only part of the bytes; the loop goes on with the rest.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return Status::Ok();
}

// Closing must come before waiting: a command reading to the end of its input would otherwise
// never exit. With a command, a close error is ignored and its exit decides the result, so status
// 3 gives "failed (exit status 3)".
Status PosixPrinter::EndJob() {
  Status result = Status::Ok();
  if (fd_ >= 0) {
    if (close(fd_) != 0 && errno != EINTR && child_ < 0) {
      result = NotReady(target_.target, errno);
    }
    fd_ = -1;
  }
  if (child_ > 0) {
    int status = 0;
    pid_t waited;
    do {
      waited = waitpid(child_, &status, 0);
    } while (waited < 0 && errno == EINTR);
    child_ = -1;
    if (waited > 0 && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
      std::string how =
          WIFEXITED(status)
              ? "exit status " + std::to_string(WEXITSTATUS(status))
              : "signal " + std::to_string(WTERMSIG(status));
      result = Status::NotReady(
          "Printer not ready: the print command "
          "failed (" +
          how + ")");
    }
  }
  return result;
}

// The job is ended even after a failed write, to release the descriptor and child. The earlier
// write failure wins over the one from ending.
Status PosixPrinter::Flush() {
  Status ended = EndJob();
  Status failure = failure_;
  failure_ = Status::Ok();
  if (!failure.ok()) return failure;
  return ended;
}

}  // namespace platform::posix
