/*
 * Fetches just the leading bytes of a database file and hands them to ParseHeaderCount, passing on
 * a failed open or read.
 */
#include "paf/header_count.h"

#include <string>

#include "paf/record_layout.h"
#include "paf/records.h"

namespace paf {

platform::Result<std::int32_t> ReadHeaderCount(platform::FileReader& files,
                                               std::string_view path) {
  auto handle = files.OpenForReading(path);
  if (!handle.ok()) return handle.status();
  std::string bytes;
  // Starts at byte 0 because ParseHeaderCount applies the offset itself.
  platform::Status status =
      (*handle)->ReadAt(0, kHeaderCountOffset + kHeaderCountWidth, &bytes);
  if (!status.ok()) return status;
  return ParseHeaderCount(bytes);
}

}  // namespace paf
