// The program's standard output, for the reports and answers that run
// without the interactive screens.
#ifndef ORVANT_PLATFORM_POSIX_STANDARD_OUTPUT_H_
#define ORVANT_PLATFORM_POSIX_STANDARD_OUTPUT_H_

#include <string_view>

#include "platform/status.h"

namespace platform::posix {

/// True when standard output is a terminal, not a file or a pipe.
bool StandardOutputIsTerminal();

/// Writes `bytes` to standard output as they are (no locale conversion).
/// When the reader has gone (a closed pipe, as `| head` leaves one) the
/// program ends at once and quietly, as a filter does: by SIGPIPE, which
/// the program otherwise ignores so that a dead print command is an error
/// value. Any other failure is "cannot write to standard output".
Status WriteStandardOutput(std::string_view bytes);

/// Makes everything written so far reach the reader; a closed pipe ends the
/// program as WriteStandardOutput says.
Status FlushStandardOutput();

}  // namespace platform::posix

#endif  // ORVANT_PLATFORM_POSIX_STANDARD_OUTPUT_H_
