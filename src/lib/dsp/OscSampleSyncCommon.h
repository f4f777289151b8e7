#pragma once
// Helpers shared by the two synced sample oscillators: 32.32 conversions and the master period.

#include "dsp/OscSample.h"

#include <cmath>
#include <cstdint>

namespace dsp {
namespace osc_sync_detail {

constexpr std::int64_t ONE = std::int64_t(1) << 32;

// Upper part plus lower part * 2^-32, as a float.
inline float fix_to_float(std::int64_t v) {
  return float(std::int32_t(v >> 32)) + float(std::uint32_t(v)) * (1.0f / 4294967296.0f);
}

inline double fix_to_double(std::int64_t v) {
  return double(std::int32_t(v >> 32)) + double(std::uint32_t(v)) * (1.0 / 4294967296.0);
}

// Integer part floor(x), fraction trunc((x - floor(x)) * 2^32).
inline std::int64_t double_to_fix(double x) {
  const double fl = std::floor(x);
  const std::int64_t hi = std::int64_t(fl);
  const std::uint32_t lo = std::uint32_t((x - fl) * 4294967296.0);
  return std::int64_t(std::uint64_t(hi) << 32) + std::int64_t(lo);
}

// Master period in output samples (32.32) for the distance d = reference pitch - master pitch:
// 2^(d / 65536 + 1) samples, half a sample at the least. A master more than two octaves above
// the reference, where the shift would wrap into a zero or negative period, gets one sample,
// so every cycle advances the render.
inline std::int64_t master_period(int ref_pitch, int master_pitch) {
  const std::int64_t d = std::int64_t(ref_pitch) - std::int64_t(master_pitch);
  const std::int64_t mant = std::int64_t(osc_sample_exp2_mant(std::uint32_t(d) & 0xFFFFu));
  const std::int64_t shift = (d >> 16) + 2;
  std::int64_t period;
  if (shift < 0) {
    period = ONE;
  } else if (shift > 29) {
    period = std::int64_t(1) << 61;  // about 2^29 samples: never reached in practice
  } else {
    period = mant << shift;
  }
  return period;
}

// Wraps the integer part of a 32.32 position into 0 .. len - 1, keeping the fraction.
inline std::int64_t wrap_into(std::int64_t pos, std::int64_t len) {
  if (len <= 0) {
    return pos;
  }
  std::int64_t i = pos >> 32;
  if (i < 0) {
    i = len + (i % len);
  } else if (i >= len) {
    i = i % len;
  } else {
    return pos;
  }
  return std::int64_t(std::uint64_t(i) << 32) + std::int64_t(std::uint32_t(pos));
}

}  // namespace osc_sync_detail
}  // namespace dsp
