/*
 * Joins a line and its end in the caller's scratch, so Append gets both in one call.
 */
#include "report/text/byte_writer.h"

#include "report/walk/report_lines.h"

namespace report {

platform::Status ByteWriter::AppendLine(std::string_view text,
                                        std::string& scratch) {
  scratch.assign(text);
  scratch += kLineEnd;
  return Append(scratch);
}

}  // namespace report
