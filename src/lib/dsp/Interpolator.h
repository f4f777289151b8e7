#pragma once
// Interpolators. CubicHermite is the integer one of the sample oscillators: a position is 32.32
// fixed point, integer part in the upper 32 bits (signed), fraction in the lower 32 bits.
// Linear works on floats between two neighbouring values.

#include <cstdint>

namespace dsp {
namespace Interpolator {

class CubicHermite {
public:
  // Reads table[i - 1] .. table[i + 2] around the integer part i of pos.
  template <class T>
  static inline std::int32_t interpolate(const T table[], std::int64_t pos) {
    const std::int32_t i = std::int32_t(pos >> 32);
    const std::int64_t t = std::int64_t(std::uint32_t(pos));
    const std::int32_t xm1 = table[i - 1];
    const std::int32_t x0 = table[i];
    const std::int32_t x1 = table[i + 1];
    const std::int32_t x2 = table[i + 2];
    const std::int32_t c1 = (x1 - xm1) / 2;
    const std::int32_t w = x0 - x1;
    const std::int32_t g = c1 + w;
    const std::int32_t c3 = w + g + (x2 - x0) / 2;
    const std::int32_t c2 = -g - c3;
    std::int32_t y = std::int32_t((std::int64_t(c3) * t) >> 32) + c2;
    y = std::int32_t((std::int64_t(y) * t) >> 32) + c1;
    y = std::int32_t((std::int64_t(y) * t) >> 32);
    return x0 + y;
  }
};

class Linear {
public:
  // x0 at frac 0, x1 at frac 1.
  static inline float interpolate(float x0, float x1, float frac) { return x0 + (x1 - x0) * frac; }
};

}  // namespace Interpolator
}  // namespace dsp
