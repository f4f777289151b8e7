#pragma once
// Helpers of the comb resonator's tests: renders, spectrum measurements and a voice's straight
// paths against its general one.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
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

// What run_straight_and_passes counted: the blocks fast's voice took straight and through its
// three passes.
struct StraightCount {
  int straight = 0;
  int other = 0;
};

// A stereo voice's straight path against its three passes: in blocks whose lengths cycle through
// lengths, before_block(b) first, fast takes each block through straight(fast, src, dst, n)
// where that takes it and through its three passes (input written, combs in place, output added)
// where it does not, into out[0]; ref takes every block through process_block, into out[1].
template <class Straight, class BeforeBlock>
StraightCount run_straight_and_passes(Voice& fast, Voice& ref, const std::vector<float> (&in)[2],
                                      std::vector<float> (&out)[2][2], const long (&lengths)[16], Straight straight,
                                      BeforeBlock before_block) {
  const long len = long(in[0].size());
  alignas(16) float work[2][64];
  float* const w[2] = {work[0], work[1]};
  StraightCount count;
  long p = 0;
  for (int b = 0; p < len; ++b) {
    before_block(b);
    const long n = std::min(lengths[b % 16], len - p);
    const float* s[2] = {&in[0][std::size_t(p)], &in[1][std::size_t(p)]};
    float* d[2][2] = {{&out[0][0][std::size_t(p)], &out[0][1][std::size_t(p)]},
                      {&out[1][0][std::size_t(p)], &out[1][1][std::size_t(p)]}};
    if (fast.is_active()) {
      fast.begin_settings(n);
      if (straight(fast, s, d[0], n)) {
        ++count.straight;
      } else {
        ++count.other;
        fast.write_input(w, s, n);
        fast.run_combs(w, n);
        fast.end_block(d[0], w, n);
      }
    }
    if (ref.is_active()) ref.process_block(d[1], s, n);
    p += n;
  }
  return count;
}

// Both of run_straight_and_passes' outputs the same bits, channel by channel; over silent
// buffers (no prior output), each rang above a hundredth of the input's level.
inline void expect_straight_as_passes(const std::vector<float> (&out)[2][2], bool prior, float level) {
  const long len = long(out[0][0].size());
  for (int ch = 0; ch < 2; ++ch) {
    EXPECT_EQ(std::memcmp(out[0][ch].data(), out[1][ch].data(), sizeof(float) * std::size_t(len)), 0)
        << "channel " << ch;
    if (!prior) {
      EXPECT_GT(rms(out[0][ch].data(), len), 0.01 * level) << "the comb rang";
    }
  }
}

}  // namespace gaspwell_test
