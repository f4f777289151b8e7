#pragma once
// Test signals and measurements shared by the effects' tests, and the texts of a parameter.

#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "rezi/NormalizedParamInterface.h"

namespace zolt::test {

inline std::vector<float> sine(double freq, long len, double amp = 0.5, double fs = 44100) {
  std::vector<float> v(static_cast<std::size_t>(len));
  for (long i = 0; i < len; ++i) v[std::size_t(i)] = float(amp * std::sin(2 * std::numbers::pi * freq * double(i) / fs));
  return v;
}

inline std::vector<float> noise(long len, unsigned seed = 1) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<float> d(-0.5f, 0.5f);
  std::vector<float> v(static_cast<std::size_t>(len));
  for (float& s : v) s = d(gen);
  return v;
}

// Amplitude of the sine at freq in x by projection over a Hann window.
inline double tone_amp(const float* x, long len, double freq, double fs = 44100) {
  std::complex<double> acc = 0;
  double wsum = 0;
  for (long i = 0; i < len; ++i) {
    const double w = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(i) / double(len));
    const double ph = 2 * std::numbers::pi * freq * double(i) / fs;
    acc += w * double(x[i]) * std::complex<double>(std::cos(ph), -std::sin(ph));
    wsum += w;
  }
  return 2 * std::abs(acc) / wsum;
}

inline double rms(const float* x, long len) {
  double s = 0;
  for (long i = 0; i < len; ++i) s += double(x[i]) * double(x[i]);
  return std::sqrt(s / double(len));
}

inline std::string print(const rezi::NormalizedParamInterface& p, double real) {
  char txt[64];
  p.print_val(txt, 63, real);
  return txt;
}

inline std::string name_of(const rezi::NormalizedParamInterface& p) {
  char txt[129];
  p.get_name(txt, 128);
  return txt;
}

// The scanned value, or NaN when the scan fails.
inline double scan(const rezi::NormalizedParamInterface& p, const char* txt) {
  bool ok = false;
  const double v = p.scan_val(txt, ok);
  return ok ? v : std::nan("");
}

}  // namespace zolt::test
