// The one place where an errno value becomes a Status.
#ifndef ORVANT_PLATFORM_POSIX_ERRNO_STATUS_H_
#define ORVANT_PLATFORM_POSIX_ERRNO_STATUS_H_

#include <string_view>

#include "platform/status.h"

namespace platform::posix {

/// A failed Status for `error` (an errno value) on `what` (the program's own
/// name of the file, code page 437): ENOSPC and EFBIG are kNoSpace, ENOENT
/// and ENOTDIR kNotFound, everything else kIoError. The message is
/// "<what>: <reason>".
Status ErrnoStatus(int error, std::string_view what);

}  // namespace platform::posix

#endif  // ORVANT_PLATFORM_POSIX_ERRNO_STATUS_H_
