#pragma once
// Helpers of the comb resonator's tests: renders and spectrum measurements.

#include <vector>

#include "gaspwell/SynthCore.h"
#include "support/Signals.h"

namespace gaspwell_test {

using zolt::sig::noise;
using zolt::sig::rms;
using zolt::sig::sine;
using zolt::sig::tone_amp;

// Power of x around freq: the mean of the squared tone amplitudes at freq - 4 .. freq + 4 Hz.
inline double band_power(const std::vector<float>& x, double freq, double fs = 44100) {
  double p = 0;
  for (int k = -4; k <= 4; ++k) {
    const double a = tone_amp(x.data(), long(x.size()), freq + k, fs);
    p += a * a;
  }
  return p / 9;
}

// The frequency of the strongest tone between lo and hi, at steps of step Hz.
inline double peak_freq(const std::vector<float>& x, double lo, double hi, double step, double fs = 44100) {
  double best = lo;
  double best_a = -1;
  for (double f = lo; f <= hi; f += step) {
    const double a = tone_amp(x.data(), long(x.size()), f, fs);
    if (a > best_a) {
      best_a = a;
      best = f;
    }
  }
  return best;
}

// The mono input rendered through the core in host blocks of blk frames (sub-blocks of 64).
inline std::vector<float> render(SynthCore& core, const std::vector<float>& in, long blk = 64) {
  std::vector<float> out(in.size());
  const long len = long(in.size());
  for (long b = 0; b < len; b += blk) {
    const long nb = std::min(blk, len - b);
    for (long p = 0; p < nb; p += 64) {
      const long n = std::min(64L, nb - p);
      float* d[2] = {&out[std::size_t(b + p)], nullptr};
      const float* s[2] = {&in[std::size_t(b + p)], nullptr};
      core.process_block(d, s, n);
    }
    core.terminate_block();
  }
  return out;
}

}  // namespace gaspwell_test
