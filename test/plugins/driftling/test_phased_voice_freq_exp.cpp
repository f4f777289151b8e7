// The frequency LFO's swing (PhasedVoice::FiltFreqModifier, whose exponential comes from
// dsp::TimesExp) against libm's exp, as the voice takes it: rounded to a float, the same float
// bit for bit, over the whole range of bases and swings and at the clamps' ends.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include "driftling/PhasedVoice.h"

namespace {

constexpr double LN8 = 2.0794415416798357;

// The swing as it was written with libm's exp.
float libm_freq(double a, double b) {
  const double v = a * std::exp(b * LN8);
  const double lo = ParamVoiceFiltFreq::MIN_FREQ;
  const double hi = ParamVoiceFiltFreq::MAX_FREQ;
  return float(v < lo ? lo : (v > hi ? hi : v));
}

}  // namespace

// Bases (the smoothed frequency, a float) over 40 Hz to 10,240 Hz and swings (the waveform times
// the depth) over -1 to 1, at random and on a grid of every base's neighbours, products near a
// point halfway between two floats, and the bases and swings that land on the clamps or just
// inside them: the float the voice takes is libm's.
TEST(PhasedVoiceFreqExp, TheSwungFrequencyRoundsAsLibmsExpGivesIt) {
  long nbr_checked = 0;
  long nbr_differ = 0;
  const auto check = [&](float a, double b) {
    const float got = float(PhasedVoice::FiltFreqModifier()(double(a), b));
    const float want = libm_freq(double(a), b);
    if (std::bit_cast<std::uint32_t>(got) != std::bit_cast<std::uint32_t>(want)) {
      if (nbr_differ < 5) ADD_FAILURE() << "base " << a << " swing " << b << ": " << got << " for " << want;
      ++nbr_differ;
    }
    ++nbr_checked;
  };
  std::mt19937 rng(37);
  std::uniform_real_distribution<float> log_freq(std::log(40.0f), std::log(10240.0f));
  std::uniform_real_distribution<float> swing(-1.0f, 1.0f);
  std::uniform_real_distribution<float> depth(0.0f, 1.0f);
  for (int i = 0; i < 1500000; ++i) {
    check(std::exp(log_freq(rng)), double(swing(rng)) * double(depth(rng)));
  }
  // Neighbouring bases under one swing, as a glide passes them.
  for (const double b : {0.7310585975646973, -0.25, 0.0009765625, -0.9999998807907104}) {
    const std::uint32_t a0 = std::bit_cast<std::uint32_t>(300.0f);
    for (std::uint32_t k = 0; k < 100000; ++k) check(std::bit_cast<float>(a0 + k), b);
  }
  // Bases and swings whose product lies near a point halfway between two floats, where libm's
  // exp must be taken.
  const double near_half[][2] = {{4663.13379, 0.13774824142456055}, {956.645935, -0.93469023704528809},
                                 {53.8894577, 0.63815629482269287}, {392.327667, 0.60255062580108643},
                                 {87.1054688, 0.21705985069274902}, {117.476151, 0.59074687957763672}};
  for (const auto& c : near_half) check(float(c[0]), c[1]);
  // The clamps: a base at an end, and swings that take a base onto an end or just inside it.
  for (const float a : {40.0f, 10240.0f, 1280.0f, 320.0f, 5120.0f}) {
    for (const double b : {-1.0, -0.5, 0.0, -0.0, 0.5, 1.0, 1e-12, -1e-12, 0.9999999, -0.9999999}) check(a, b);
  }
  EXPECT_EQ(nbr_differ, 0);
  EXPECT_GT(nbr_checked, 1800000);
}
