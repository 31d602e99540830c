// Where the bytes of a file report go: a file, standard output or a
// converter, a block of whole lines at a time.
#ifndef ORVANT_REPORT_TEXT_BYTE_WRITER_H_
#define ORVANT_REPORT_TEXT_BYTE_WRITER_H_

#include <string>
#include <string_view>

#include "platform/status.h"

namespace report {

/// Takes blocks of bytes, each one or a few whole lines.
class ByteWriter {
 public:
  virtual ~ByteWriter() = default;
  virtual platform::Status Append(std::string_view bytes) = 0;
  /// `text` and CR LF as one block. `scratch` is the caller's room for
  /// joining them; a writer that gathers blocks takes the two parts as they
  /// are.
  virtual platform::Status AppendLine(std::string_view text,
                                      std::string& scratch);
  /// Makes everything appended so far reach its destination (the end of
  /// every report).
  virtual platform::Status Flush() { return platform::Status::Ok(); }
};

}  // namespace report

#endif  // ORVANT_REPORT_TEXT_BYTE_WRITER_H_
