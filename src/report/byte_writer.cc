/*
 * Joins a line and its end in the caller's buffer, so one Append carries both.
 */
#include "report/byte_writer.h"

#include "report/report_lines.h"

namespace report {

platform::Status ByteWriter::AppendLine(std::string_view text,
                                        std::string& scratch) {
  scratch.assign(text);
  scratch += kLineEnd;
  return Append(scratch);
}

}  // namespace report
