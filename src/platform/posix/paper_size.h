// The paper size the user's locale names, for documents printed on pages.
#ifndef ORVANT_PLATFORM_POSIX_PAPER_SIZE_H_
#define ORVANT_PLATFORM_POSIX_PAPER_SIZE_H_

#include <optional>

namespace platform::posix {

struct PaperMillimetres {
  int width = 0;
  int height = 0;
};

/// The paper of the locale's LC_PAPER category (the program has set its
/// locale from the environment), where the C library tells it; none
/// elsewhere or when it gives no size.
std::optional<PaperMillimetres> LocalePaperSize();

}  // namespace platform::posix

#endif  // ORVANT_PLATFORM_POSIX_PAPER_SIZE_H_
