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

namespace grindace_test {

// Magnitude spectrum of x (its size a power of two) under a Hann window, bins 0..n/2, scaled so
// that a sine of amplitude A gives about A at its bin.
inline std::vector<double> hann_spectrum(const std::vector<float>& x) {
  const size_t n = x.size();
  std::vector<std::complex<double>> a(n);
  for (size_t i = 0; i < n; ++i) {
    const double w = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(i) / double(n));
    a[i] = double(x[i]) * w;
  }
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; (j & bit) != 0; bit >>= 1) {
      j ^= bit;
    }
    j ^= bit;
    if (i < j) {
      std::swap(a[i], a[j]);
    }
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> wl = std::polar(1.0, -2 * std::numbers::pi / double(len));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> w = 1;
      for (size_t k = 0; k < len / 2; ++k) {
        const auto u = a[i + k];
        const auto v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        w *= wl;
      }
    }
  }
  std::vector<double> m(n / 2 + 1);
  for (size_t k = 0; k <= n / 2; ++k) {
    m[k] = 4 * std::abs(a[k]) / double(n);
  }
  return m;
}

}  // namespace grindace_test
