/*
 * Supplies the default answers of FileSystem's optional checks, and a helper that opens, writes
 * and closes in one call.
 */
#include "platform/file_system.h"

namespace platform {

Status FileSystem::CheckWritable(std::string_view /*path*/) {
  return Status::Ok();
}

Status FileSystem::CreateDirectories(std::string_view /*path*/) {
  return Status::Ok();
}

Status WriteWholeFile(FileSystem& files, std::string_view path,
                      std::string_view bytes, WriteMode mode) {
  auto file = files.OpenForWriting(path, mode);
  if (!file.ok()) return file.status();
  Status written = (*file)->Write(bytes);
  // Closes even after a failed write, whose error is then the one returned.
  Status closed = (*file)->Close();
  if (!written.ok()) return written;
  return closed;
}

}  // namespace platform
