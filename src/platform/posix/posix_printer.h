// The printer on a POSIX host: a device or file the bytes are appended to,
// a command the bytes are piped to, or the system's print spooler.
//
// Nothing is opened until the first byte is written, so a program that
// never prints needs no printer. Each Flush ends one print job: a command
// (or the spooler) gets the end of its input and is waited for, so the job
// is handed on at the end of each report. A printer that cannot be opened
// or written gives kNotReady with a message for the user; every later write
// of the same job gives the same failure, which Flush reports once more
// before the next job tries afresh. Nothing here ends or stops the program
// (a command that dies is an error value, not a SIGPIPE).
#ifndef ORVANT_PLATFORM_POSIX_POSIX_PRINTER_H_
#define ORVANT_PLATFORM_POSIX_POSIX_PRINTER_H_

#include <sys/types.h>

#include <string>

#include "platform/printer.h"

namespace platform::posix {

struct PrinterTarget {
  enum class Kind { kDevice, kCommand, kSpooler };
  Kind kind = Kind::kSpooler;
  /// The device or file for kDevice, the shell command line for kCommand.
  std::string target;
  /// Send a command's own output to /dev/null, so that it cannot write over
  /// the screen (the interactive program).
  bool quietCommand = false;
};

/// The spooler command to use: "lp -s -o raw" when lp is on PATH, else
/// "lpr -l" when lpr is; empty when there is none.
std::string FindSpoolerCommand();

class PosixPrinter : public Printer {
 public:
  explicit PosixPrinter(PrinterTarget target);
  ~PosixPrinter() override;
  PosixPrinter(const PosixPrinter&) = delete;
  PosixPrinter& operator=(const PosixPrinter&) = delete;

  Status Write(std::string_view bytes) override;
  Status Flush() override;
  /// A device or file must be writable (or, for a file, creatable); the
  /// spooler must be installed. A command is taken on trust.
  Status CheckReady() override;
  /// The --printer-device path, for a device or file.
  std::string DeviceFile() const override;

 private:
  Status Open();
  Status StartCommand(const std::string& command);
  Status EndJob();

  PrinterTarget target_;
  int fd_ = -1;
  pid_t child_ = -1;
  Status failure_;
};

}  // namespace platform::posix

#endif  // ORVANT_PLATFORM_POSIX_POSIX_PRINTER_H_
