// Ending the program for real: the terminal is put back first, then the
// message is shown and the process exits. Open files are closed by the exit.
#ifndef ORVANT_PLATFORM_POSIX_TERMINAL_PROGRAM_END_H_
#define ORVANT_PLATFORM_POSIX_TERMINAL_PROGRAM_END_H_

#include "platform/program_end.h"

namespace platform::posix {

class TerminalProgramEnd : public ProgramEnd {
 public:
  /// Restores the terminal (when a TerminalSession is active), writes the
  /// message (code page 437, shown as UTF-8) on standard error, and on
  /// standard output too when that is another file, then exits.
  [[noreturn]] void End(int exitStatus, std::string_view message) override;
};

}  // namespace platform::posix

#endif  // ORVANT_PLATFORM_POSIX_TERMINAL_PROGRAM_END_H_
