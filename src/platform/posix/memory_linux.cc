// The memory hint on Linux: madvise(MADV_POPULATE_WRITE) faults the pages
// in at once. Built into the platform library itself, in place of
// memory_portable.cc, so that the libraries that fill large arrays (the
// family model, the GEDCOM reader) ask for the hint without linking the
// terminal and file-system side of the host.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#include "platform/memory.h"

namespace platform {

void PrepareForWriting(void* data, std::size_t bytes) {
#if defined(MADV_POPULATE_WRITE)
  static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (start + page - 1) / page * page;
  const std::uintptr_t end = (start + bytes) / page * page;
  // A kernel before 5.14 does not know the advice, and says so; the pages
  // then come as they are written.
  if (end > first) {
    madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
  }
#else
  // Headers older than the advice: the pages come as they are written.
  (void)data;
  (void)bytes;
#endif
}

}  // namespace platform
