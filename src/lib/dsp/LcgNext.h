#pragma once

#include <cstdint>

namespace dsp {

// 31-bit linear congruential step: (state * 1103515245 + 12345) mod 2^31. The product wraps
// in 64 bits, which leaves the result modulo 2^31 unchanged, so any seed is accepted.
inline std::int64_t lcg_next(std::int64_t state) {
  const std::uint64_t s = std::uint64_t(state) * 1103515245u + 12345u;
  return std::int64_t(s & 0x7fffffffu);
}

// Minimal-standard multiplicative step: (state * 16807) mod (2^31 - 1), in 64-bit arithmetic.
// A state in 1 .. 2^31 - 2 stays in that range (0 would stay 0).
inline std::int64_t min_std_next(std::int64_t state) { return (state * 16807) % 2147483647; }

}  // namespace dsp
