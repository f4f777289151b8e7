#pragma once
// Complex measurements for the all-pass and half-band tests: the frequency response of a
// rendered impulse response and phase differences. Tone phasors are in SignalMeasure.h.

#include "SignalMeasure.h"

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace dsptest {

// Transfer function at freq of a filter whose impulse response h has died out.
inline std::complex<double> response_at(const std::vector<float>& h, double freq, double fs) {
  // The rotating phasor is renewed exactly every 1024 samples to keep its error negligible.
  std::complex<double> acc = 0;
  const double w = 2.0 * std::numbers::pi * freq / fs;
  const std::complex<double> rot(std::cos(w), -std::sin(w));
  std::complex<double> ph = 1.0;
  for (size_t n = 0; n < h.size(); ++n) {
    if ((n & 1023) == 0) {
      ph = std::complex<double>(std::cos(w * double(n)), -std::sin(w * double(n)));
    }
    acc += double(h[n]) * ph;
    ph *= rot;
  }
  return acc;
}

// Phase of b relative to a in degrees, in (-180, 180].
inline double phase_deg(std::complex<double> b, std::complex<double> a) {
  return std::arg(b / a) * 180.0 / std::numbers::pi;
}

// n frequencies spaced evenly on a log scale from f_lo to f_hi, both included.
inline std::vector<double> log_freqs(double f_lo, double f_hi, int n) {
  std::vector<double> f(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    f[size_t(i)] = f_lo * std::pow(f_hi / f_lo, double(i) / double(n - 1));
  }
  return f;
}

inline std::vector<float> impulse(long len) {
  std::vector<float> v(size_t(len), 0.0f);
  v[0] = 1.0f;
  return v;
}

}  // namespace dsptest
