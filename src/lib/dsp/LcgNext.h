#pragma once

#include <cstdint>

namespace dsp {

// 31-bit linear congruential step: (state * 1103515245 + 12345) mod 2^31. The product wraps
// in 64 bits, which leaves the result modulo 2^31 unchanged, so any seed is accepted.
inline std::int64_t lcg_next(std::int64_t state) {
  const std::uint64_t s = std::uint64_t(state) * 1103515245u + 12345u;
  return std::int64_t(s & 0x7fffffffu);
}

}  // namespace dsp
