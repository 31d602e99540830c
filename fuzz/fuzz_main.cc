// One libFuzzer executable per target: ORVANT_FUZZ_ENTRY names the entry
// function of fuzz_entries.h that this build runs.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  return fuzz::ORVANT_FUZZ_ENTRY(data, size);
}
