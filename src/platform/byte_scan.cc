/*
 * Picks at run time the widest available routine for turning a text block into line-start bit
 * masks, and supplies the scalar one that the choice ends on.
 */
#include "platform/byte_scan.h"

#include "platform/byte_scan_x86.h"

namespace platform {
namespace {

std::uint64_t BytesEqual(const char* at, char c) {
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < kLineStartBlock; ++i) {
    // Widened before the shift, since i reaches 63, past the width of an int.
    bits |= static_cast<std::uint64_t>(at[i] == c) << i;
  }
  return bits;
}

void ReadLineStartMasksPlain(const char* at, LineStartMasks* masks) {
  masks->feeds = BytesEqual(at, '\n');
  // Shifted by one byte so the masks line up: a feed at byte 5 and "0" at byte 6 both set bit 5.
  masks->zeros = BytesEqual(at + 1, '0');
  masks->blanks = BytesEqual(at + 1, ' ') | BytesEqual(at + 1, '\t');
}

}  // namespace

LineStartMaskReader LineStartMaskReaderOf(ScanKernel kernel) {
  switch (kernel) {
    case ScanKernel::kPlain:
      return ReadLineStartMasksPlain;
    case ScanKernel::kSse2:
#if defined(ORVANT_PLATFORM_SSE2)
      return x86::ReadLineStartMasksSse2;
#else
      return nullptr;
#endif
    case ScanKernel::kAvx2:
#if defined(ORVANT_PLATFORM_AVX2)
      // Being compiled in is not enough: a processor without AVX2 would fault on these
      // instructions.
      return x86::ProcessorHasAvx2() ? x86::ReadLineStartMasksAvx2 : nullptr;
#else
      return nullptr;
#endif
  }
  return nullptr;
}

LineStartMaskReader ChosenLineStartMaskReader() {
  static const LineStartMaskReader chosen = [] {
    LineStartMaskReader reader = LineStartMaskReaderOf(ScanKernel::kAvx2);
    if (reader == nullptr) reader = LineStartMaskReaderOf(ScanKernel::kSse2);
    // The plain reader is never null, so neither is the result.
    if (reader == nullptr) reader = LineStartMaskReaderOf(ScanKernel::kPlain);
    return reader;
  }();
  return chosen;
}

}  // namespace platform
