// The memory hint where the host has no call for it: the pages come one
// fault at a time as they are written. Linux has its own,
// posix/memory_linux.cc, chosen in its place by CMakeLists.txt.
#include "platform/memory.h"

namespace platform {

void PrepareForWriting(void* data, std::size_t bytes) {
  (void)data;
  (void)bytes;
}

}  // namespace platform
