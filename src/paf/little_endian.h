// Two-byte numbers stored low byte first, as every number in the PAF files
// is (and UTF-16 text with its little-endian mark).
#ifndef ORVANT_PAF_LITTLE_ENDIAN_H_
#define ORVANT_PAF_LITTLE_ENDIAN_H_

#include <cstdint>

namespace paf {

/// The number whose low byte is `low` and high byte `high`.
constexpr std::uint16_t LittleEndian16(std::uint8_t low, std::uint8_t high) {
  return static_cast<std::uint16_t>(low | high << 8);
}

}  // namespace paf

#endif  // ORVANT_PAF_LITTLE_ENDIAN_H_
