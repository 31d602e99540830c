#include "platform/posix/paper_size.h"

#include <langinfo.h>

#include <cstdint>

namespace platform::posix {

std::optional<PaperMillimetres> LocalePaperSize() {
#if defined(__GLIBC__)
  // glibc answers these two items with the number itself in place of a
  // string pointer.
  const auto height = static_cast<int>(
      reinterpret_cast<std::intptr_t>(nl_langinfo(_NL_PAPER_HEIGHT)));
  const auto width = static_cast<int>(
      reinterpret_cast<std::intptr_t>(nl_langinfo(_NL_PAPER_WIDTH)));
  if (width > 0 && height > 0) return PaperMillimetres{width, height};
#endif
  return std::nullopt;
}

}  // namespace platform::posix
