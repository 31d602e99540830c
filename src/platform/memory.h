// Memory the program is about to fill, made ready at once.
//
// An array filled for the first time costs a page fault for every page it
// reaches, each a trip into the kernel and back; asked for at once, the
// kernel makes the pages ready in one go, which takes a fraction of the
// time (on a virtual machine above all). A million persons fill over a
// hundred megabytes so. Only a hint: where the host has no such call, or
// refuses it, the pages come one fault at a time as they are written.
// The call is the host's (posix/memory_linux.cc on Linux, memory_portable.cc
// elsewhere), built into this library so that whoever fills an array asks
// for it without linking the rest of the host.
#ifndef ORVANT_PLATFORM_MEMORY_H_
#define ORVANT_PLATFORM_MEMORY_H_

#include <cstddef>
#include <vector>

namespace platform {

/// Asks for the pages wholly inside [data, data + bytes), which the program
/// is about to write every one of, to be made ready now.
void PrepareForWriting(void* data, std::size_t bytes);

/// Room in `items` for exactly `count` items, every one of which is to be
/// written, made ready at once.
template <typename T>
void ReserveToFill(std::vector<T>* items, std::size_t count) {
  items->reserve(count);
  PrepareForWriting(items->data(), count * sizeof(T));
}

}  // namespace platform

#endif  // ORVANT_PLATFORM_MEMORY_H_
