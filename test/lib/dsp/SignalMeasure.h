#pragma once
// Small signal helpers for the DSP tests: render test signals and measure them.

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <vector>

namespace dsptest {

inline std::vector<float> make_sine(double freq, double fs, long len, double amp = 1.0,
                                    double phase = 0.0) {
  std::vector<float> v(static_cast<size_t>(len));
  for (long i = 0; i < len; ++i) {
    v[size_t(i)] = float(amp * std::sin(2.0 * std::numbers::pi * freq * double(i) / fs + phase));
  }
  return v;
}

// Uniform white noise in [-1, 1), the same for the same seed.
inline std::vector<float> noise(long len, unsigned seed = 1) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<float> d(-1.0f, 1.0f);
  std::vector<float> v(static_cast<size_t>(len));
  for (auto& s : v) {
    s = d(gen);
  }
  return v;
}

inline double rms(const float* x, long len) {
  double s = 0;
  for (long i = 0; i < len; ++i) {
    s += double(x[i]) * double(x[i]);
  }
  return std::sqrt(s / double(len));
}

inline double to_db(double g) { return 20.0 * std::log10(g); }

// Amplitude and phase of the component at freq (a sine of amplitude A gives a phasor of
// magnitude A), projected over a Hann window.
template <class T>
inline std::complex<double> tone_phasor(const T* x, long len, double freq, double fs) {
  std::complex<double> acc = 0;
  double wsum = 0;
  for (long i = 0; i < len; ++i) {
    const double w = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * double(i) / double(len));
    const double ph = 2.0 * std::numbers::pi * freq * double(i) / fs;
    acc += w * double(x[i]) * std::complex<double>(std::cos(ph), -std::sin(ph));
    wsum += w;
  }
  return 2.0 * acc / wsum;
}

// Level of the component at freq (amplitude of a sine) by projection over a Hann window.
template <class T>
inline double tone_amp(const T* x, long len, double freq, double fs) {
  return std::abs(tone_phasor(x, len, freq, fs));
}

// Peak magnitude of the spectrum over [f_lo, f_hi], scanning in steps of df.
template <class T>
inline double max_tone_amp(const T* x, long len, double fs, double f_lo, double f_hi,
                           double df) {
  double m = 0;
  for (double f = f_lo; f <= f_hi; f += df) {
    m = std::max(m, tone_amp(x, len, f, fs));
  }
  return m;
}

// Zero crossings going upward, with linear interpolation; returns the mean period in samples.
template <class T>
inline double mean_period_from_crossings(const T* x, long len) {
  double first = -1, last = -1;
  long count = 0;
  for (long i = 1; i < len; ++i) {
    const double a = double(x[i - 1]);
    const double b = double(x[i]);
    if (a < 0 && b >= 0) {
      const double t = double(i - 1) + (-a) / (b - a);
      if (first < 0) {
        first = t;
      } else {
        ++count;
      }
      last = t;
    }
  }
  return (count > 0) ? (last - first) / double(count) : 0.0;
}

}  // namespace dsptest
