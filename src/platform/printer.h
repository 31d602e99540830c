#ifndef ORVANT_PLATFORM_PRINTER_H_
#define ORVANT_PLATFORM_PRINTER_H_

#include <string>
#include <string_view>

#include "platform/status.h"

namespace platform {

/// A byte stream to the printer: text, line ends, form feeds and the user's
/// control codes, passed on unchanged.
class Printer {
 public:
  virtual ~Printer() = default;
  /// Sends bytes. A printer that cannot be reached gives kNotReady with a
  /// message for the user; later writes keep failing the same way.
  virtual Status Write(std::string_view bytes) = 0;
  /// Pushes what was written to the device (end of a report).
  virtual Status Flush() = 0;
  /// Whether the printer looks ready for a job, without sending anything:
  /// kNotReady with a message for the user when it is plainly not (no such
  /// device, no permission, no spooler). A printer that cannot tell answers
  /// ok, and the first write then says what is wrong.
  virtual Status CheckReady() { return Status::Ok(); }
  /// The file or device the bytes are appended to, in the program's path
  /// form, so that it can be told from the files a report reads; empty when
  /// they go to a command or a spooler.
  virtual std::string DeviceFile() const { return std::string(); }
};

}  // namespace platform

#endif  // ORVANT_PLATFORM_PRINTER_H_
