// Exponential ramp, parameter inertia, fast white noise and the rotating sine oscillator,
// measured on rendered signals.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "dsp/GenWhiteNoiseFast.h"
#include "dsp/OscSinCosEuler.h"
#include "dsp/ParamInertia.h"
#include "dsp/RampExp.h"

namespace {

// What the ramp's owners do per block.
void advance(dsp::RampExp& r, long n) {
  if (r._val < 1) {
    r._val = std::min(1.0, r._val * std::pow(r._mul, double(n)));
  }
}

TEST(RampExp, RisesSixtyDecibelsInItsTime) {
  dsp::RampExp r;
  r.set_ramp_time(1.0f);
  r.restart();
  EXPECT_FLOAT_EQ(float(r._val), 0.001f);
  double at_half = 0;
  double peak = 0;
  for (long t = 64; t <= 2 * 44100; t += 64) {
    advance(r, 64);
    peak = std::max(peak, r._val);
    if (t == 22080) {
      at_half = r._val;
    }
  }
  EXPECT_NEAR(20 * std::log10(at_half), -30.0 + 20 * std::log10(1000.0) * 30 / 44100, 0.05);
  EXPECT_EQ(r._val, 1.0);
  EXPECT_LE(peak, 1.0);

  // After exactly 44100 samples the factor is 1 within rounding.
  r.restart();
  advance(r, 44100);
  EXPECT_NEAR(r._val, 1.0, 1e-9);

  // No time: nothing to ramp.
  dsp::RampExp zero;
  zero.set_ramp_time(0);
  zero.restart();
  EXPECT_EQ(zero._mul, 1.0);
  EXPECT_EQ(zero._val, 1.0);
  zero.set_ramp_time(0.5f / 44100);  // shorter than a sample
  zero.clear_buffers();
  EXPECT_EQ(zero._val, 1.0);
}

long glide_length(dsp::ParamInertia& p, long limit = 1000000) {
  long n = 0;
  while (p._step != 0 && n < limit) {
    p.tick(1);
    ++n;
  }
  return n;
}

TEST(ParamInertia, EveryChangeTakesTheInertiaTime) {
  dsp::ParamInertia p;
  p.set_val(1.0f);
  EXPECT_EQ(p._cur, 0.0);  // the glide begins where the value stands
  EXPECT_NEAR(double(glide_length(p)), 4410, 1);
  EXPECT_EQ(p._cur, 1.0);

  // A new value half-way starts a new full-length glide from the current value.
  p.set_val(0.0f);
  for (int i = 0; i < 2205; ++i) {
    p.tick(1);
  }
  EXPECT_NEAR(p._cur, 0.5, 1e-3);
  p.set_val(0.5f + 0.25f);
  EXPECT_NEAR(double(glide_length(p)), 4410, 1);
  EXPECT_EQ(p._cur, double(0.75f));

  // Block ticks stop exactly on the target.
  p.set_val(-2.0f);
  for (int b = 0; b < 100; ++b) {
    p.tick(64);
  }
  EXPECT_EQ(p._cur, -2.0);
  EXPECT_EQ(p._start, -2.0f);

  // No inertia: immediate.
  dsp::ParamInertia now;
  now.set_inertia_time(0);
  now.set_val(3.0f);
  EXPECT_EQ(now._cur, 3.0);
  EXPECT_EQ(now._step, 0.0);
}

TEST(ParamInertia, SampleRateChangeKeepsTheGlideDuration) {
  dsp::ParamInertia p;
  p.set_val(1.0f);
  for (int i = 0; i < 2205; ++i) {
    p.tick(1);  // half-way at 44.1 kHz
  }
  p.set_sample_freq(88200);
  // The other half (0.05 s) now takes 4410 samples.
  EXPECT_NEAR(double(glide_length(p)), 4410, 2);
  EXPECT_EQ(p._cur, 1.0);
}

TEST(GenWhiteNoiseFast, LevelsAndFlatness) {
  struct {
    float rough;
    float lo;
    float hi;
  } const cases[] = {{0.3f, 0.25f, 0.498046875f}, {0.5f, 0.5f, 0.99609375f}, {-3.0f, 2.0f, 3.984375f}};
  for (const auto& c : cases) {
    dsp::GenWhiteNoiseFast g;
    g.set_rough_level(c.rough);
    EXPECT_EQ(g.get_max_level(), c.hi);
    std::vector<float> v(1 << 16);
    g.process_block(v.data(), long(v.size()));
    float mn = 1e9f;
    float mx = 0;
    double sum = 0;
    double sq = 0;
    double lag1 = 0;
    int neg = 0;
    for (size_t i = 0; i < v.size(); ++i) {
      const float a = std::fabs(v[i]);
      mn = std::min(mn, a);
      mx = std::max(mx, a);
      sum += v[i];
      sq += double(v[i]) * v[i];
      if (i > 0) {
        lag1 += double(v[i]) * v[i - 1];
      }
      neg += v[i] < 0;
    }
    EXPECT_EQ(mn, c.lo) << c.rough;
    EXPECT_EQ(mx, c.hi) << c.rough;
    EXPECT_NEAR(sum / double(v.size()), 0.0, 0.02 * c.hi);
    EXPECT_LT(std::fabs(lag1 / sq), 0.02) << c.rough;  // no colour
    EXPECT_NEAR(double(neg) / double(v.size()), 0.5, 0.01);
  }
}

TEST(GenWhiteNoiseFast, FirstSamplesAndBlockForms) {
  dsp::GenWhiteNoiseFast g;
  float v[2];
  g.process_block(v, 2);
  EXPECT_EQ(v[0], 0.5f);
  EXPECT_EQ(v[1], 0.625f);  // state 1234567 + 890123

  // The mixing form adds the same sequence; an empty block leaves buffer and state alone.
  dsp::GenWhiteNoiseFast a;
  dsp::GenWhiteNoiseFast b;
  float buf[3] = {1.0f, 1.0f, 1.0f};
  a.process_block_mix(buf, 0);
  a.process_block(buf, 0);
  EXPECT_EQ(buf[0], 1.0f);
  a.process_block_mix(buf, 3);
  float ref[3];
  b.process_block(ref, 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(buf[i], 1.0f + ref[i]);
  }
}

TEST(OscSinCosEuler, PitchFromZeroCrossings) {
  for (float f : {50.0f, 1000.0f, 5000.0f}) {
    dsp::OscSinCosEuler o;
    o.set_freq(f);
    int crossings = 0;
    float prev = o._y;
    float max_len_err = 0;
    for (int i = 0; i < 44100; ++i) {
      o.step();
      if ((prev < 0) != (o._y < 0)) {
        ++crossings;
      }
      prev = o._y;
      max_len_err = std::max(max_len_err, std::fabs(std::hypot(o._x, o._y) - 1.0f));
    }
    EXPECT_NEAR(crossings / 2.0, f, 1.0) << f;
    EXPECT_LT(max_len_err, 0.01f) << f;
  }
  // Quarter turn per sample at a quarter of the rate.
  dsp::OscSinCosEuler q;
  q.set_sample_freq(48000);
  q.set_freq(12000);
  const float want[4] = {1, 0, -1, 0};
  for (float w : want) {
    q.step();
    EXPECT_NEAR(q._y, w, 1e-6f);
  }
  // At 0 Hz it never moves.
  dsp::OscSinCosEuler still;
  for (int i = 0; i < 1000; ++i) {
    still.step();
  }
  EXPECT_EQ(still._x, 1.0f);
  EXPECT_EQ(still._y, 0.0f);
}

}  // namespace
