#pragma once
// Test signal of the DSP benchmarks: uniform noise in [-0.5, 0.5), the same at every run.

#include <cstdint>
#include <vector>

namespace benchdsp {

inline std::vector<float> noise(long n) {
  std::vector<float> v(static_cast<size_t>(n));
  std::uint32_t s = 1;
  for (auto& x : v) {
    s = s * 1664525u + 1013904223u;
    x = float(s >> 8) / float(1 << 24) - 0.5f;
  }
  return v;
}

}  // namespace benchdsp
