// The line-start masks read with the vectors of an x86 processor, for
// byte_scan.cc to choose from: SSE2, which every x86-64 processor has, and
// AVX2, compiled for whatever the build's target and run only where the
// processor has it.
#ifndef ORVANT_PLATFORM_BYTE_SCAN_X86_H_
#define ORVANT_PLATFORM_BYTE_SCAN_X86_H_

#include "platform/byte_scan.h"

#if defined(__SSE2__)
#define ORVANT_PLATFORM_SSE2 1
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ORVANT_PLATFORM_AVX2 1
#endif

namespace platform::x86 {

#if defined(ORVANT_PLATFORM_SSE2)
void ReadLineStartMasksSse2(const char* at, LineStartMasks* masks);
#endif

#if defined(ORVANT_PLATFORM_AVX2)
/// Whether the processor (and the system, which must keep its registers)
/// runs AVX2.
bool ProcessorHasAvx2();
/// Only where ProcessorHasAvx2().
void ReadLineStartMasksAvx2(const char* at, LineStartMasks* masks);
#endif

}  // namespace platform::x86

#endif  // ORVANT_PLATFORM_BYTE_SCAN_X86_H_
