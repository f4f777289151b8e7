#pragma once
// Test signals and their measurements, and the texts of a parameter, shared by the effects'
// DSP tests.

#include <cmath>
#include <string>
#include <vector>

#include "lib/dsp/SignalMeasure.h"
#include "rezi/NormalizedParamInterface.h"

namespace zolt::sig {

inline std::vector<float> sine(double freq, long len, double amp = 0.5, double fs = 44100) {
  return dsptest::make_sine(freq, fs, len, amp);
}

// Uniform noise in -0.5..0.5.
inline std::vector<float> noise(long len, unsigned seed = 1) {
  std::vector<float> v = dsptest::noise(len, seed);
  for (float& s : v) s *= 0.5f;
  return v;
}

// Amplitude of the sine at freq in x by projection over a Hann window.
inline double tone_amp(const float* x, long len, double freq, double fs = 44100) {
  return dsptest::tone_amp(x, len, freq, fs);
}

using dsptest::rms;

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

}  // namespace zolt::sig
