#pragma once
// Test signals for the effects and what their tests measure on them: a drum hit, a sine sweep,
// white noise, the peak and the largest second difference.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace zolt::fxh {

// A kick-and-snare-like hit of peak about amp: a 110 Hz tone falling to 55 Hz with a 60 ms
// decay, over a noise burst of 8 ms.
inline std::vector<float> drum_hit(long len, double amp, double rate, uint32_t seed = 5) {
  std::vector<float> x(static_cast<std::size_t>(len));
  double phase = 0;
  uint32_t s = seed;
  for (long i = 0; i < len; ++i) {
    const double t = double(i) / rate;
    phase += 2 * M_PI * (55 + 55 * std::exp(-t / 0.03)) / rate;
    s = s * 1664525u + 1013904223u;
    const double n = double(int32_t(s)) / 2147483648.0;
    x[std::size_t(i)] = float(amp * (0.7 * std::exp(-t / 0.06) * std::sin(phase) + 0.3 * std::exp(-t / 0.008) * n));
  }
  return x;
}

// A sine sweeping exponentially from f0 to f1 over len frames at amp.
inline std::vector<float> sweep(long len, double amp, double rate, double f0 = 30, double f1 = 16000) {
  std::vector<float> x(static_cast<std::size_t>(len));
  const double k = std::log(f1 / f0) / double(len);
  double phase = 0;
  for (long i = 0; i < len; ++i) {
    x[std::size_t(i)] = float(amp * std::sin(phase));
    phase += 2 * M_PI * f0 * std::exp(k * double(i)) / rate;
  }
  return x;
}

// Uniform white noise from -amp to amp.
inline std::vector<float> white(long len, double amp, uint32_t seed = 9) {
  std::vector<float> x(static_cast<std::size_t>(len));
  uint32_t s = seed;
  for (float& v : x) {
    s = s * 1664525u + 1013904223u;
    v = float(amp * double(int32_t(s)) / 2147483648.0);
  }
  return x;
}

inline double peak(const std::vector<float>& x, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  double p = 0;
  for (std::size_t i = from; i < std::min(to, x.size()); ++i) p = std::max(p, double(std::fabs(x[i])));
  return p;
}

// The largest second difference |x[i+1] - 2 x[i] + x[i-1]| over [from, to).
inline double max_second_diff(const std::vector<float>& x, std::size_t from, std::size_t to) {
  double m = 0;
  for (std::size_t i = std::max<std::size_t>(from, 1); i + 1 < std::min(to, x.size()); ++i) {
    m = std::max(m, std::fabs(double(x[i + 1]) - 2 * double(x[i]) + double(x[i - 1])));
  }
  return m;
}

}  // namespace zolt::fxh
