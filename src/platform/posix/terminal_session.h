// The one owner of the terminal's screen mode.
//
// Made once in main for the interactive program: it starts curses (raw keys,
// no echo, the alternate screen) and restores the terminal as it found it on
// every way out: when it goes out of scope, at exit(), on an uncaught
// exception (std::terminate), and on SIGINT, SIGTERM, SIGHUP, SIGQUIT and
// the crash signals, after which the signal is raised again with its default
// action so the exit status still tells what happened.
//
// A signal handler may only do async-signal-safe things, so the bytes that
// reset the terminal and the terminal modes to go back to are worked out at
// start and kept where the handler finds them, in one record, so there can
// be one session at a time.
#ifndef ORVANT_PLATFORM_POSIX_TERMINAL_SESSION_H_
#define ORVANT_PLATFORM_POSIX_TERMINAL_SESSION_H_

#include <string>

namespace platform::posix {

class TerminalSession {
 public:
  /// Starts curses on standard input and output. On failure ok() is false
  /// and error() says why; the terminal is then untouched.
  TerminalSession();
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }

  /// Leaves curses and puts the terminal back; safe to call more than once.
  static void Restore();

 private:
  bool ok_ = false;
  std::string error_;
};

}  // namespace platform::posix

#endif  // ORVANT_PLATFORM_POSIX_TERMINAL_SESSION_H_
