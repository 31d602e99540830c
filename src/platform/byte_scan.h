// Scans that a whole text passes through, byte for byte: the record heads
// of a GEDCOM file are found by them. Each is written as scalar code, the
// reference, and with SIMD instructions (SSE2, AVX2); runtime dispatch
// picks the widest that the processor runs at the first use, so the
// processor is asked once, not for every block.
#ifndef ORVANT_PLATFORM_BYTE_SCAN_H_
#define ORVANT_PLATFORM_BYTE_SCAN_H_

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

/// The bytes a block of line-start masks covers; a block reads one byte
/// more, the byte after its last.
inline constexpr std::size_t kLineStartBlock = 64;

/// Sixty-four bytes of a text as bits, bit i for byte i: the line feeds,
/// and what comes right after each byte (at i + 1), so that a line feed
/// whose line starts with "0", a blank or a tab is told at once.
struct LineStartMasks {
  std::uint64_t feeds = 0;   // byte i is a line feed
  std::uint64_t zeros = 0;   // byte i + 1 is "0"
  std::uint64_t blanks = 0;  // byte i + 1 is a blank or a tab
};

/// Fills `masks` for the 64 bytes at `at`; the 65 bytes at `at` must be
/// there to read.
using LineStartMaskReader = void (*)(const char* at, LineStartMasks* masks);

/// The ways the masks can be read, narrowest first.
enum class ScanKernel { kPlain, kSse2, kAvx2 };

/// The reader of `kernel`, or nullptr where this build or this processor
/// has not got it. The plain one is always there.
LineStartMaskReader LineStartMaskReaderOf(ScanKernel kernel);

/// The reader of the widest kernel this processor runs, chosen at the first
/// call and the same from then on.
LineStartMaskReader ChosenLineStartMaskReader();

/// The first line feed in [from, end), or nullptr. Lines are short, so
/// sixteen bytes are looked at together, in place, before memchr is called;
/// it is called once a line, so it is inline, and SSE2 is in every x86-64
/// processor, so there is nothing to choose.
inline const char* FindLineFeed(const char* from, const char* end) {
#if defined(__SSE2__)
  const __m128i feed = _mm_set1_epi8('\n');
  for (; end - from >= 16; from += 16) {
    const __m128i here =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    if (const int found = _mm_movemask_epi8(_mm_cmpeq_epi8(here, feed))) {
      return from + __builtin_ctz(static_cast<unsigned>(found));
    }
  }
#endif
  return static_cast<const char*>(
      std::memchr(from, '\n', static_cast<std::size_t>(end - from)));
}

/// The first byte in [from, end) that is not printable ASCII nor a line
/// end: one above 127, or a control character other than LF and CR (a tab
/// included); `end` when there is none. A text in plain ASCII, most of any
/// GEDCOM file, is passed over sixteen bytes at a time: in signed bytes,
/// those above 127 are negative, so one comparison finds them and the
/// control characters together.
inline const char* FindUnusualByte(const char* from, const char* end) {
#if defined(__SSE2__)
  const __m128i space = _mm_set1_epi8(' ');
  const __m128i feed = _mm_set1_epi8('\n');
  const __m128i carriage = _mm_set1_epi8('\r');
  for (; end - from >= 16; from += 16) {
    const __m128i here =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    const __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(here, feed),
                                      _mm_cmpeq_epi8(here, carriage));
    const __m128i unusual = _mm_andnot_si128(ends, _mm_cmplt_epi8(here, space));
    if (const int found = _mm_movemask_epi8(unusual)) {
      return from + __builtin_ctz(static_cast<unsigned>(found));
    }
  }
#endif
  for (; from < end; ++from) {
    const auto byte = static_cast<unsigned char>(*from);
    if (byte >= 0x80 || (byte < 0x20 && byte != '\n' && byte != '\r')) {
      return from;
    }
  }
  return end;
}

}  // namespace platform

#endif  // ORVANT_PLATFORM_BYTE_SCAN_H_
