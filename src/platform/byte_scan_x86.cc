/*
 * Turns 64 bytes of text into three 64-bit masks: bit i marks a line feed at byte i, and a '0' or
 * a blank at byte i + 1. Both readers load the block again one byte further on, so one bit
 * position describes a feed and the byte after it, and 65 bytes must be readable. The AVX2 reader
 * may run only where ProcessorHasAvx2 is true.
 */
#include "platform/byte_scan_x86.h"

#if defined(ORVANT_PLATFORM_SSE2)
#include <emmintrin.h>
#endif
#if defined(ORVANT_PLATFORM_AVX2)
#include <immintrin.h>
#endif

namespace platform::x86 {
namespace {

#if defined(ORVANT_PLATFORM_SSE2)
std::uint64_t Bytes16(__m128i bytes, char c) {
  return static_cast<unsigned>(
      _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c))));
}
#endif

#if defined(ORVANT_PLATFORM_AVX2)
// Compiled for AVX2 whatever the build's target: only called once the
// processor is known to run it.
[[gnu::target("avx2")]] std::uint64_t Bytes32(__m256i bytes, char c) {
  // The mask comes back as a signed int, negative when byte 31 matches; widened without this cast,
  // it would set bits 32-63 too.
  return static_cast<std::uint32_t>(
      _mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(c))));
}

[[gnu::target("avx2")]] __m256i Load32(const char* at) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}
#endif

}  // namespace

#if defined(ORVANT_PLATFORM_SSE2)
void ReadLineStartMasksSse2(const char* at, LineStartMasks* masks) {
  *masks = {};
  for (int i = 0; i < 4; ++i) {
    const __m128i here =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * i));
    const __m128i next =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * i + 1));
    // A feed at byte 35 is bit 3 of step 2, and the shift by 32 makes it bit 35.
    masks->feeds |= Bytes16(here, '\n') << (16 * i);
    masks->zeros |= Bytes16(next, '0') << (16 * i);
    masks->blanks |= (Bytes16(next, ' ') | Bytes16(next, '\t')) << (16 * i);
  }
}
#endif

#if defined(ORVANT_PLATFORM_AVX2)
bool ProcessorHasAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}

[[gnu::target("avx2")]] void ReadLineStartMasksAvx2(const char* at,
                                                    LineStartMasks* masks) {
  const __m256i low = Load32(at);
  const __m256i high = Load32(at + 32);
  const __m256i nextLow = Load32(at + 1);
  // Covers bytes 33-64, so this load reads the 65th byte.
  const __m256i nextHigh = Load32(at + 33);
  masks->feeds = Bytes32(low, '\n') | Bytes32(high, '\n') << 32;
  masks->zeros = Bytes32(nextLow, '0') | Bytes32(nextHigh, '0') << 32;
  masks->blanks = Bytes32(nextLow, ' ') | Bytes32(nextLow, '\t') |
                  (Bytes32(nextHigh, ' ') | Bytes32(nextHigh, '\t')) << 32;
}
#endif

}  // namespace platform::x86
