// The envelope- and motion-driven algorithms ("Attractor", "Bounce", "Jellyfish", "Freezer"),
// on rendered signals.

#include "grindace/DistoDspAttract.h"
#include "grindace/DistoDspBounce.h"
#include "grindace/DistoDspFreezer.h"
#include "grindace/DistoDspJellyfish.h"

#include <gtest/gtest.h>

#include "support/AllocCounter.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "AlgoRender.h"
#include "Spectrum.h"

namespace {

using namespace grindace_test;

TEST(Algo2, AttractorPullsTowardsOneAndPassesSmallInputs) {
  for (float fs : {44100.0f, 96000.0f}) {
    DistoDspAttract d;
    setup(d, fs);
    EXPECT_EQ(d.process_sample(0.0007f), 0.0007f);
    EXPECT_EQ(d.process_sample(-0.0009f), -0.0009f);
    d.clear_buffers();
    const auto out = render(d, std::vector<float>(2000, 0.5f));
    if (fs == 44100) {
      EXPECT_FLOAT_EQ(out[0], 5.0f / 6);  // c = 2/3 towards 1, 1/3 towards 0.5
    }
    // At any rate it settles on the same 5/6.
    EXPECT_NEAR(out.back(), 5.0f / 6, 1e-5) << fs;
    EXPECT_LE(out.front(), out.back() + 1e-6f) << fs;
  }
}

TEST(Algo2, AttractorOrbitsOnceTheInputReachesTheRadius) {
  DistoDspAttract d;
  setup(d, 44100);
  const float start = d.process_sample(3);
  EXPECT_FLOAT_EQ(start, 15.0f / 13);
  // Orbiting towards -2: the speed is capped at 1/256 per sample for a quiet envelope.
  float prev = start;
  for (int i = 0; i < 200; ++i) {
    const float y = d.process_sample(3);
    ASSERT_NEAR(y - prev, -1.0f / 256, 1e-6) << i;
    prev = y;
  }
  // Inside the orbit and above the input: it follows the input again.
  d.process_sample(0);
  EXPECT_EQ(d.process_sample(0), 0.0f);
}

float bounce_height(float y) {
  // The ball's height from the monotonic table output, by bisection.
  float lo = -8;
  float hi = 8;
  for (int i = 0; i < 60; ++i) {
    const float mid = 0.5f * (lo + hi);
    (DistoDspBounce::Table::eval(mid) < y ? lo : hi) = mid;
  }
  return 0.5f * (lo + hi);
}

TEST(Algo2, BounceIsThrownByAStepAndBouncesWithHalfItsSpeed) {
  using T = DistoDspBounce::Table;
  DistoDspBounce d;
  setup(d, 44100, 1, 0, 1);  // G = 5.05e6 / fs^2 per sample
  for (float y : render(d, std::vector<float>(100, 0.0f))) {
    ASSERT_EQ(y, 0.0f);
  }
  std::vector<float> in(3000, 1.0f);
  const auto out = render(d, in);
  EXPECT_EQ(out[0], T::eval(1));
  EXPECT_EQ(out[1], T::eval(2));
  // Apexes over the input: each bounce leaves at half the landing speed, so each apex is about a
  // quarter of the one before, until the ball rests on the input.
  std::vector<float> apex;
  float top = 0;
  for (size_t n = 2; n < out.size(); ++n) {
    const float h = bounce_height(out[n]) - 1;
    if (h > 1e-3f) {
      top = std::max(top, h);
    } else if (top > 0) {
      apex.push_back(top);
      top = 0;
    }
  }
  ASSERT_GE(apex.size(), 3u);
  const float g = 5.05e6f / (44100.0f * 44100.0f);
  const float v0 = 2000 / 44100.0f;
  EXPECT_NEAR(apex[0], 1 + v0 * v0 / (2 * g), 0.05);
  for (size_t k = 1; k < 3; ++k) {
    EXPECT_NEAR(apex[k] / apex[k - 1], 0.25, 0.06) << k;
  }
  EXPECT_NEAR(out.back(), T::eval(1), 1e-3) << "it comes to rest on the input";
}

TEST(Algo2, JellyfishPassesEqualEnvelopesAndReflectsBetweenThem) {
  const int period = 44;
  {
    // For a quiet sine both envelopes agree within 0.0001: nothing is reflected.
    DistoDspJellyfish d;
    setup(d, 44100);
    const auto in = sine(44100, 0.003, period);
    const auto out = render(d, in);
    // Past the start, where the fast envelope still runs ahead of the slow one.
    EXPECT_EQ(std::vector<float>(out.begin() + 4410, out.end()), std::vector<float>(in.begin() + 4410, in.end()));
  }
  {
    // Constant inputs, once settled: the input is the upper envelope, not inside the band.
    DistoDspJellyfish d;
    setup(d, 44100);
    const auto out = render(d, std::vector<float>(44100, 0.8f));
    EXPECT_EQ(out.back(), 0.8f);
  }
  {
    // A loud sine lies partly between the fast envelope and the compressed slow one: its
    // magnitude is mirrored there, which adds odd harmonics and keeps the sign.
    DistoDspJellyfish d;
    setup(d, 44100, 1, 0, 0.5f);
    const auto in = sine(period * 1000, 2.0, period);
    const auto out = render(d, in);
    const std::vector<float> tail(out.end() - period * 100, out.end());
    const double f1 = to_db(harmonic_amp(tail, period, 1));
    EXPECT_GT(to_db(harmonic_amp(tail, period, 3)) - f1, -40);
    for (size_t n = 0; n < in.size(); ++n) {
      ASSERT_TRUE(out[n] * in[n] >= 0) << n;
    }
  }
}

// Upward crossings of 0 as the looper counts them: the sample that reaches or passes 0 from
// below.
std::vector<size_t> upward_crossings(const std::vector<float>& x) {
  std::vector<size_t> c;
  float prev = 0;
  for (size_t n = 0; n < x.size(); ++n) {
    if (x[n] * prev <= 0 && prev < x[n]) {
      c.push_back(n);
    }
    prev = x[n];
  }
  return c;
}

TEST(Algo2, FreezerAtZeroLoopsTwoPeriods) {
  using T = DistoDspFreezer::Table;
  constexpr int P = 50;
  // A periodic wave whose shape changes from period to period (second harmonic 0, 0.2, 0.4 in
  // turn): a loop of two periods differs from the input it replaces.
  std::vector<float> in(P * 120);
  for (size_t n = 0; n < in.size(); ++n) {
    const double th = 2 * std::numbers::pi * (double(n) + 0.5) / P;  // no sample on 0
    const double h = 0.2 * double((n / P) % 3);
    in[n] = float(0.5 * (std::sin(th) + h * std::sin(2 * th)));
  }
  DistoDspFreezer d;
  setup(d, 44100);
  const auto out = render(d, in);
  const auto c = upward_crossings(in);
  // Cycles start at every fourth crossing from the fourth on: record two periods, play them.
  // Checked from the third cycle on, once the envelope has settled.
  int played = 0;
  for (size_t k = 11; k + 4 < c.size(); k += 4) {
    const size_t start = c[k];
    ASSERT_EQ(c[k + 2] - start, size_t(2 * P));
    double dist_in = 0;
    for (size_t t = start + DistoDspFreezer::FADE_LEN; t < c[k + 2]; ++t) {
      ASSERT_NEAR(out[t], T::eval(in[t]), 1e-6) << "recording, passes, " << t;
    }
    for (size_t t = c[k + 2] + DistoDspFreezer::FADE_LEN; t < c[k + 4]; ++t) {
      ASSERT_NEAR(out[t], T::eval(in[t - 2 * P]), 2e-3) << "plays the loop, " << t;
      dist_in += std::fabs(out[t] - T::eval(in[t]));
      ++played;
    }
    EXPECT_GT(dist_in / (2 * P - DistoDspFreezer::FADE_LEN), 0.02) << "the loop is not the input";
  }
  EXPECT_GT(played, 20 * P);
}

TEST(Algo2, FreezerQuietFreezePlaysASilentLoop) {
  constexpr int P = 50;
  DistoDspFreezer d;
  setup(d, 44100);
  const auto in = sine(P * 40, 0.0005, P);  // envelope below 0.001
  const auto out = render(d, in);
  const auto c = upward_crossings(in);
  for (size_t t = c[1] + DistoDspFreezer::FADE_LEN; t < c[3]; ++t) {
    ASSERT_EQ(out[t], 0.0f) << t;
  }
}

TEST(Algo2, FreezerRingIsSizedForFourTimesTheRateInUse) {
  DistoDspFreezer d;
  // 0.05 s at 4 x 44.1 kHz: 8820 samples, a power of two above, 64 KiB.
  EXPECT_EQ(d.get_buf_capacity(), 16384);
  struct Case {
    float fs;
    long len;
    long capacity;
  };
  for (const Case& k : {Case{44100, 4096, 16384}, Case{4 * 44100.0f, 16384, 16384}, Case{48000, 4096, 16384},
                        Case{96000, 8192, 16384}, Case{4 * 96000.0f, 32768, 32768},
                        Case{4 * 384000.0f, 131072, 131072}, Case{8 * 384000.0f, 131072, 131072}}) {
    d.set_sample_freq(k.fs);  // beyond the room, the ring grows to the rate
    EXPECT_EQ(d.get_buf_len(), k.len) << k.fs;
    EXPECT_EQ(d.get_buf_capacity(), k.capacity) << k.fs;
  }
  // Room made for four times the host's rate: the band's oversampling switch (on the audio
  // thread) allocates nothing.
  for (float fs : {44100.0f, 192000.0f, 384000.0f}) {
    DistoDspFreezer e;
    e.make_room(4 * fs);
    e.set_sample_freq(fs);
    const zolt::test::AllocCounter allocs;
    e.set_sample_freq(4 * fs);
    e.set_sample_freq(fs);
    e.set_sample_freq(4 * fs);
    EXPECT_EQ(allocs.count(), 0) << fs;
    EXPECT_EQ(e.get_buf_len(), std::min(131072L, dsp::DelayLineData<float>::compute_len(4 * fs, 0.05f))) << fs;
  }
  // Recording far beyond the short ring at the top rate, then dropping to 44.1 kHz in the middle
  // of the loop: every position stays inside the ring in use.
  setup(d, 4 * 384000.0f, 1, 0, 0.2f);
  const auto in = sine(300000, 0.5, 7001);
  auto out = render(d, in);
  setup(d, 44100, 1, 0, 0.2f);
  out = render(d, in);
  for (float y : out) {
    ASSERT_TRUE(std::fabs(y) <= 1);
  }
}

TEST(Algo2, FreezerWindowIsASymmetricBell) {
  DistoDspFreezer d;
  const float* w = DistoDspFreezer::use_window();
  for (int i = 0; i < 8; ++i) {
    EXPECT_FLOAT_EQ(w[i], w[15 - i]) << i;
    if (i > 0) {
      EXPECT_GT(w[i], w[i - 1]) << i;
    }
  }
  EXPECT_NEAR(w[0], 0.002, 0.001);
  EXPECT_GT(w[7], 0.97f);
}

}  // namespace
