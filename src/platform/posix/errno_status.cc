#include "platform/posix/errno_status.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/cp437.h"

namespace platform::posix {

Status ErrnoStatus(int error, std::string_view what) {
  // The reason may come translated in the user's locale; inside the program
  // every text is code page 437.
  std::string message =
      std::string(what) + ": " + Utf8ToCp437(std::strerror(error));
  switch (error) {
    case ENOSPC:
    case EFBIG:
      return Status::NoSpace(std::move(message));
    case ENOENT:
    case ENOTDIR:
      return Status::NotFound(std::move(message));
    default:
      return Status::IoError(std::move(message));
  }
}

}  // namespace platform::posix
