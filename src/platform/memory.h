// Memory the program is about to fill, made ready at once.
//
// An array filled for the first time costs a page fault for every page it
// reaches, each a trip into the kernel and back; asked for at once, the
// kernel makes the pages ready in one go, which takes a fraction of the
// time (on a virtual machine above all). A million persons fill over a
// hundred megabytes so. Only a hint: where the host has no such call, or
// refuses it, the pages come one fault at a time as before.
#ifndef ORVANT_PLATFORM_MEMORY_H_
#define ORVANT_PLATFORM_MEMORY_H_

#include <cstddef>

namespace platform {

/// Asks for the pages wholly inside [data, data + bytes), which the program
/// is about to write every one of, to be made ready now.
void PrepareForWriting(void* data, std::size_t bytes);

}  // namespace platform

#endif  // ORVANT_PLATFORM_MEMORY_H_
