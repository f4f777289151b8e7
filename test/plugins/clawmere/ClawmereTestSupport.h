#pragma once
// Helpers of the four-band distortion's tests.

#include "support/Signals.h"

namespace clm_test {

constexpr double FS = 44100;

using zolt::sig::name_of;
using zolt::sig::noise;
using zolt::sig::print;
using zolt::sig::rms;
using zolt::sig::scan;
using zolt::sig::sine;
using zolt::sig::tone_amp;

inline double db(double ratio) { return 20 * std::log10(ratio); }

inline float peak(const float* x, long len) {
  float p = 0;
  for (long i = 0; i < len; ++i) p = std::fabs(x[i]) > p ? std::fabs(x[i]) : p;
  return p;
}

}  // namespace clm_test
