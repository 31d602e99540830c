#ifndef ORVANT_PLATFORM_PROGRAM_END_H_
#define ORVANT_PLATFORM_PROGRAM_END_H_

#include <string_view>

namespace platform {

/// Ends the program. The real one closes open files, restores the terminal,
/// prints `message` (when not empty) on the restored terminal and standard
/// error, and exits with `exitStatus`. The one in tests throws, so a test can
/// see the end and where it came from.
class ProgramEnd {
 public:
  virtual ~ProgramEnd() = default;
  [[noreturn]] virtual void End(int exitStatus, std::string_view message) = 0;
};

}  // namespace platform

#endif  // ORVANT_PLATFORM_PROGRAM_END_H_
