// The filter stage's sections retuned to a cutoff moving alone (FilterSvf::retune_cascade_2,
// whose sine of the cutoff is a polynomial over most of the range) against sections brought up
// to date in full: their terms and what they filter must be the same, bit for bit.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "gaspwell/FilterStage.h"
#include "gaspwell/GaspwellParams.h"
#include "gaspwell/StageClamp.h"

namespace {

using Svf = FilterStage::Section;

// Stage s of channel k at 2 s + k, set up as the filter stage sets its sections: the first
// channel's worked out, the second's taken from it.
void tune(Svf (&f)[4], float fs, float freq, float reso_0, float reso_1) {
  for (int k = 0; k < 4; ++k) {
    f[k].set_sample_freq(fs);
    f[k].set_freq(freq);
    f[k].set_reso(k < 2 ? reso_0 : reso_1);
  }
  f[0].update_filter();
  f[2].update_filter_after(f[0]);
  f[1].take_terms(f[0]);
  f[3].take_terms(f[2]);
}

}  // namespace

// Rates from the lowest to the highest and odd ones between, every cutoff from 0 up to the rate
// in strides of a few hundred floats (past 0.47 times the rate the sine is libm's) and every
// float in short stretches: each retuned section holds the terms a full update gives it, and
// filters noise to the same bits.
TEST(GaspwellFilterRetune, ARetunedCascadeHoldsTheTermsOfAFullUpdate) {
  const float rates[] = {44100, 48000, 88200, 96000, 192000, 384000, 44101, 50000.5f, 176399};
  const float stretches[] = {20, 1000, 5000, 20480};
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  long nbr_checked = 0;
  for (float fs : rates) {
    Svf full[4];
    Svf retuned[4];
    tune(full, fs, 1000, 0.5f, 0.3f);
    tune(retuned, fs, 1000, 0.5f, 0.3f);
    Svf* casc[4] = {&retuned[0], &retuned[1], &retuned[2], &retuned[3]};
    const float q_reso[2] = {retuned[0].get_q_reso_bound(), retuned[2].get_q_reso_bound()};
    auto check = [&](float freq) {
      tune(full, fs, freq, 0.5f, 0.3f);
      Svf::retune_cascade_2(casc, freq, q_reso);
      for (int k = 0; k < 4; ++k) {
        ASSERT_EQ(std::memcmp(&full[k], &retuned[k], sizeof(Svf)), 0) << "rate " << fs << " cutoff " << freq;
      }
      ++nbr_checked;
    };
    check(0);
    // A cutoff whose polynomial sine lies next to a point halfway between two floats at 44101 Hz,
    // where libm's is taken.
    check(19276.6836f);
    for (uint32_t b = std::bit_cast<uint32_t>(0.5f); b <= std::bit_cast<uint32_t>(fs); b += 331) {
      check(std::bit_cast<float>(b));
    }
    for (float lo : stretches) {
      const uint32_t b0 = std::bit_cast<uint32_t>(lo);
      for (uint32_t b = b0; b < b0 + 4096; ++b) check(std::bit_cast<float>(b));
    }
    // A few cutoffs through the filters themselves, the states carried on.
    for (float freq : {30.0f, 440.0f, 3000.0f, 12000.0f, 0.45f * fs}) {
      tune(full, fs, freq, 0.5f, 0.3f);
      Svf::retune_cascade_2(casc, freq, q_reso);
      std::vector<float> a(64);
      for (float& x : a) x = u(rng);
      std::vector<float> b = a;
      for (int k = 0; k < 4; ++k) {
        full[k].process_block(a.data(), 64, Svf::Output_LP);
        retuned[k].process_block(b.data(), 64, Svf::Output_LP);
      }
      ASSERT_EQ(std::memcmp(a.data(), b.data(), sizeof(float) * a.size()), 0) << "rate " << fs << " cutoff " << freq;
    }
  }
  EXPECT_GT(nbr_checked, 1000000);
}

// The cutoff's swing (ModifierOct4, whose exp comes from a table and a polynomial over most of
// its range) against libm's exp (ModifierOct4::exact), as the stages read it: clamped into the
// cutoff's range and rounded to a float. Bases over the range and past it, offsets as the LFO
// makes them (a waveform value times a depth) over the swing and past the table's reach, and
// the ends: the same float, bit for bit.
TEST(GaspwellFilterRetune, TheCutoffsSwingRoundsAsLibmsExpGivesIt) {
  const auto cutoff = [](double v) { return clamp_nan_hi(v, ParamFreq::MIN_FREQ, ParamFreq::MAX_FREQ); };
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> wave(-1.0f, 1.0f);
  std::uniform_real_distribution<float> depth(0.0f, 1.0f);
  long nbr_checked = 0;
  auto check = [&](float b, double o) {
    const float got = cutoff(ModifierOct4()(b, o));
    const float want = cutoff(ModifierOct4::exact(b, o));
    ASSERT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(want)) << "base " << b << " offset " << o;
    ++nbr_checked;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const double ends[] = {0.0, -0.0, 1.0, -1.0, 1.0 / 1024, 1.08, -1.08, 1.09, -1.09, 4.0, -30.0, inf, -inf,
                         std::numeric_limits<double>::quiet_NaN()};
  for (uint32_t bb = std::bit_cast<uint32_t>(10.0f); bb <= std::bit_cast<uint32_t>(40000.0f); bb += 4099) {
    const float b = std::bit_cast<float>(bb);
    for (double o : ends) check(b, o);
    for (int i = 0; i < 40; ++i) check(b, double(wave(rng)) * double(depth(rng)));
  }
  // Swings whose table value lies a few hundred ulps from libm's near a point halfway between
  // two floats (base, waveform value, depth): there the modifier must take exact's.
  const float near_half[][3] = {{14998.8203f, -0.946364284f, 0.885640264f},
                                {14687.1602f, -0.918587446f, 0.167761385f},
                                {1019.72296f, 0.753395438f, 0.588205993f},
                                {15822.4531f, -0.449658751f, 0.473601937f}};
  for (const auto& c : near_half) check(c[0], double(c[1]) * double(c[2]));
  // Every waveform value in a stretch, at a few bases and depths.
  for (float b : {20.0f, 1200.0f, 20480.0f}) {
    for (float d : {0.3f, 1.0f}) {
      const uint32_t w0 = std::bit_cast<uint32_t>(0.25f);
      for (uint32_t w = w0; w < w0 + 20000; ++w) {
        check(b, double(std::bit_cast<float>(w)) * double(d));
        check(b, -double(std::bit_cast<float>(w)) * double(d));
      }
    }
  }
  EXPECT_GT(nbr_checked, 1000000);
}
