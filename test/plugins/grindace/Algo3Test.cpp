// The random, resampling and chaotic algorithms ("Clicks", "Decimator", "Fractal"), on rendered
// signals.

#include "grindace/DistoDspAmpTubeSim.h"
#include "grindace/DistoDspClick.h"
#include "grindace/DistoDspDecim.h"
#include "grindace/DistoDspFractal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "AlgoRender.h"
#include "Spectrum.h"

namespace {

using namespace grindace_test;

std::vector<float> sine_hz(long n, double amp, double f, double fs) {
  std::vector<float> x(static_cast<size_t>(n));
  for (long i = 0; i < n; ++i) {
    x[size_t(i)] = float(amp * std::sin(2 * std::numbers::pi * f * double(i) / fs));
  }
  return x;
}

TEST(Algo3, ClicksThresholdsGiveTheirRates) {
  struct Case {
    float fs;
    float a;
    std::int64_t threshold;
  };
  // 0.1 and 1000 clicks per second: the probability per sample times 2^31 - 1.
  for (const Case& c : {Case{44100, 0, 4869}, Case{44100, 1, 48695774}, Case{96000, 0, 2236}}) {
    DistoDspClick d;
    setup(d, c.fs, 1, 0, c.a);
    EXPECT_EQ(d.get_click_threshold(), c.threshold) << c.fs << " " << c.a;
  }
}

TEST(Algo3, ClicksCountOverTenSecondsIsWithinPoissonBounds) {
  // At 10 clicks per second each click's step settles long before the next one: on a silent
  // input every new level shows as the start of a move after a still stretch.
  constexpr float fs = 44100;
  DistoDspClick d;
  setup(d, fs, 1, 0, 0.5f);
  const auto out = render(d, std::vector<float>(size_t(10 * fs), 0.0f));
  int clicks = 0;
  int still = 0;
  for (size_t n = 1; n < out.size(); ++n) {
    if (std::fabs(out[n] - out[n - 1]) > 1e-9f) {
      clicks += (still >= 40) ? 1 : 0;
      still = 0;
    } else {
      ++still;
    }
  }
  // 100 expected; four standard deviations.
  EXPECT_GE(clicks, 60);
  EXPECT_LE(clicks, 140);
}

TEST(Algo3, ClicksBeforeTheFirstClickIsAPlainTanhAndTwoObjectsAgree) {
  using T = DistoDspClick::Table;
  DistoDspClick d;
  setup(d, 44100, 3, 0.25f, 0);
  const auto in = sine_hz(4410, 0.5, 1000, 44100);
  const auto out = render(d, in);
  for (size_t n = 0; n < in.size(); ++n) {
    ASSERT_EQ(out[n], T::eval(in[n] * 3 + 3 * 0.25f)) << n;
  }
  // Fresh objects click at the same samples with the same levels: a band's channels together.
  std::minstd_rand gen(7);
  std::uniform_real_distribution<float> dist(-0.3f, 0.3f);
  std::vector<float> noise(44100);
  for (float& x : noise) {
    x = dist(gen);
  }
  DistoDspClick a;
  DistoDspClick b;
  setup(a, 44100, 2, 0, 1);
  setup(b, 44100, 2, 0, 1);
  const auto ya = render(a, noise);
  EXPECT_EQ(ya, render(b, noise));
  double diff = 0;
  for (size_t n = 0; n < noise.size(); ++n) {
    diff += std::fabs(ya[n] - T::eval(2 * noise[n]));
  }
  EXPECT_GT(diff / double(noise.size()), 1e-3) << "the clicks are heard";
}

TEST(Algo3, DecimatorHoldRateShowsAsTheImagePairOfAQuietSine) {
  struct Case {
    float fs;
    float a;
    double rate;
  };
  const Case cases[] = {{44100, 0, 400}, {44100, 1, 15000}, {22050, 1, 10473.75}, {96000, 0, 400}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fs);
    SCOPED_TRACE(c.a);
    DistoDspDecim d;
    setup(d, c.fs, 1, 0, c.a);
    EXPECT_FLOAT_EQ(d.get_hold_freq(), float(c.rate));
    EXPECT_FLOAT_EQ(d.get_cutoff(), float(c.rate)) << "b = 0: the cutoff is the hold rate";
    constexpr long N = 65536;
    const double f = 37;
    auto out = render(d, sine_hz(N + 4096, 0.01, f, c.fs));
    out.erase(out.begin(), out.begin() + 4096);
    const auto m = hann_spectrum(out);
    const double bin_hz = c.fs / double(N);
    // The two strongest peaks above 100 Hz.
    auto peak_bin = [&](size_t skip_lo, size_t skip_hi) {
      size_t best = 0;
      for (size_t k = size_t(100 / bin_hz); k < m.size(); ++k) {
        if ((k < skip_lo || k > skip_hi) && (best == 0 || m[k] > m[best])) {
          best = k;
        }
      }
      return best;
    };
    const size_t p1 = peak_bin(1, 0);
    const size_t p2 = peak_bin(p1 - size_t(10 / bin_hz), p1 + size_t(10 / bin_hz));
    const double lo = double(std::min(p1, p2)) * bin_hz;
    const double hi = double(std::max(p1, p2)) * bin_hz;
    EXPECT_NEAR(lo, c.rate - f, 1.5 * bin_hz);
    EXPECT_NEAR(hi, c.rate + f, 1.5 * bin_hz);
  }
}

TEST(Algo3, DecimatorBiasMovesTheCutoffAndGainActsAtOnce) {
  DistoDspDecim d;
  setup(d, 44100, 1, 0, 0);
  d.set_bias(1);
  EXPECT_FLOAT_EQ(d.get_cutoff(), 400) << "only at update";
  d.update();
  EXPECT_FLOAT_EQ(d.get_cutoff(), 1600);
  EXPECT_FLOAT_EQ(d.get_hold_freq(), 400);
  d.set_bias(-1);
  d.update();
  EXPECT_FLOAT_EQ(d.get_cutoff(), 100);
  // The pre-gain without update: a quiet constant comes out scaled.
  auto settle = [&](float g) {
    d.clear_buffers();
    d.set_pre_gain(g);
    const auto out = render(d, std::vector<float>(20000, 0.001f));
    return out.back();
  };
  const float y1 = settle(1);
  const float y2 = settle(2);
  EXPECT_NEAR(y2 / y1, 2, 0.01);
}

TEST(Algo3, DecimatorInTheTubeWrapperKeepsItsHoldRateAcrossARateChange) {
  DistoDspAmpTubeSim<DistoDspDecim> d;
  setup(d, 44100, 1, 0, 0.5f);
  const float rate = d.use_stage(0).use_algo().get_hold_freq();
  EXPECT_NEAR(rate, 4562.5 / 0.75 - 3650 + 400, 0.01);
  for (float fs : {96000.0f, 4 * 44100.0f, 44100.0f}) {
    d.set_sample_freq(fs);
    d.update();
    for (int k = 0; k < DistoDspAmpTubeSim<DistoDspDecim>::NBR_STAGES; ++k) {
      EXPECT_FLOAT_EQ(d.use_stage(k).use_algo().get_hold_freq(), rate) << fs << " stage " << k;
    }
  }
}

TEST(Algo3, FractalIterationsShowInAPeriodTwoOrbit) {
  // r = 3.2 (input 1.2, g = 1, b = 0): the map's 2-cycle. An odd number of iterations per sample
  // alternates between its points (a tone at half the rate), an even number stays on one (the
  // high-pass leaves silence).
  struct Case {
    float a;
    long iterations;
    bool tone;
  };
  for (const Case& c : {Case{0, 3, true}, Case{1.0f / 24, 4, false}, Case{1, 15, true}, Case{0.5f, 9, true}}) {
    DistoDspFractal d;
    setup(d, 44100, 1, 0, c.a);
    EXPECT_EQ(d.get_nbr_iterations(), c.iterations) << c.a;
    const auto out = render(d, std::vector<float>(44100, 1.2f));
    const std::vector<float> tail(out.end() - 4410, out.end());
    const double nyq = harmonic_amp(tail, 2, 1) / 2;  // a bin at fs/2 holds the full amplitude
    if (c.tone) {
      EXPECT_NEAR(nyq, (0.7994555 - 0.5130445) / 2, 0.01) << c.a;
    } else {
      EXPECT_LT(nyq, 1e-4) << c.a;
      EXPECT_LT(std::fabs(tail.back()), 0.01) << c.a;
    }
  }
}

TEST(Algo3, FractalSettlesAtRateTwoAndWandersAtFour) {
  DistoDspFractal d;
  setup(d, 44100);
  d.clear_buffers();
  const auto quiet = render(d, std::vector<float>(44100, 0.0f));
  EXPECT_LT(std::fabs(quiet.back()), 1e-3) << "z = 0.5 held, the high-pass removes it";
  const auto chaos = render(d, std::vector<float>(44100, 2.0f));
  double ms = 0;
  float lo = 1;
  float hi = -1;
  for (float y : chaos) {
    ms += double(y) * y;
    lo = std::min(lo, y);
    hi = std::max(hi, y);
  }
  EXPECT_GT(std::sqrt(ms / double(chaos.size())), 0.2);
  EXPECT_GT(hi - lo, 0.9);
  EXPECT_LE(hi - lo, 1.01);
}

}  // namespace
