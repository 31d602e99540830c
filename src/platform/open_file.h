// An open file, as the file system hands it out: read by position, or
// written at the end.
#ifndef ORVANT_PLATFORM_OPEN_FILE_H_
#define ORVANT_PLATFORM_OPEN_FILE_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/status.h"

namespace platform {

/// A file open for reading. Reads are by position and see the file as it is
/// on disk at the time of the read.
class ReadableFile {
 public:
  virtual ~ReadableFile() = default;
  /// Reads up to `length` bytes at `offset` into *bytes. Fewer bytes (or
  /// none) come back at or near the end of the file; that is not a failure.
  virtual Status ReadAt(std::uint64_t offset, std::size_t length,
                        std::string* bytes) = 0;
  virtual Result<std::uint64_t> Size() = 0;
};

/// A file open for writing; bytes go to the end. Close reports any failure
/// of the last writes (disk full).
class WritableFile {
 public:
  virtual ~WritableFile() = default;
  virtual Status Write(std::string_view bytes) = 0;
  virtual Status Close() = 0;
};

}  // namespace platform

#endif  // ORVANT_PLATFORM_OPEN_FILE_H_
