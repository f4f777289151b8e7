#pragma once
// Harmonic levels of a periodic test signal: a sine of f0 whose period is a whole number of
// samples, analysed over whole periods, so every harmonic falls on its own DFT bin (no window).

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace grindace_test {

// Amplitude of harmonic h (0: the mean) of x, which holds whole periods of spl_per_period samples.
template <class V>
double harmonic_amp(const std::vector<V>& x, int spl_per_period, int h) {
  std::complex<double> acc = 0;
  const double w = 2 * std::numbers::pi * h / spl_per_period;
  for (size_t n = 0; n < x.size(); ++n) {
    acc += double(x[n]) * std::polar(1.0, -w * double(n));
  }
  const double a = std::abs(acc) / double(x.size());
  return (h == 0) ? a : 2 * a;
}

inline double to_db(double a) { return 20 * std::log10(a + 1e-300); }

inline std::vector<float> sine(long n, double amp, int spl_per_period, long phase0 = 0) {
  std::vector<float> x(static_cast<size_t>(n));
  for (long i = 0; i < n; ++i) {
    x[size_t(i)] = float(amp * std::sin(2 * std::numbers::pi * double(i + phase0) / spl_per_period));
  }
  return x;
}

}  // namespace grindace_test
