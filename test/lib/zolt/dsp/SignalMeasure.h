#pragma once
// Test signals and level measures shared by the zolt::dsp filter tests.

#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

namespace zolt::test {

inline std::vector<float> make_sine(double freq, double fs, float amp, long len) {
  std::vector<float> v(static_cast<std::size_t>(len));
  for (long i = 0; i < len; ++i) {
    v[std::size_t(i)] = amp * float(std::sin(2 * std::numbers::pi * freq * double(i) / fs));
  }
  return v;
}

// RMS level of v from index `from` to its end.
inline double rms_from(const std::vector<float>& v, std::size_t from) {
  double s = 0;
  for (std::size_t i = from; i < v.size(); ++i) {
    s += double(v[i]) * double(v[i]);
  }
  return std::sqrt(s / double(v.size() - from));
}

}  // namespace zolt::test
