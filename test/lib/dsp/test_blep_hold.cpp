// Band-limited sample-and-hold: its step table, its timing across blocks and its spectrum against
// a plain staircase, on rendered tones, noise and constants.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <numbers>
#include <vector>

#include "FinishesWithin.h"
#include "SignalMeasure.h"
#include "dsp/BlepMinPhaseTable.h"
#include "dsp/Interpolator.h"
#include "dsp/SampleAndHold.h"
#include "dsp/TableGenBlepMinPhase.h"
#include "dsp/WavetablePolyphaseData.h"
#include "support/AllocCounter.h"

namespace {

using Table = dsp::WavetablePolyphaseData<16, 8, float>;
using Hold = dsp::SampleAndHold<dsp::Interpolator::Linear, Table>;

constexpr double fs = 44100;

std::vector<float> hold(std::vector<float> x, float period, long block = 0) {
  Hold h;
  h.sample_freq = float(fs);
  h.period = period;
  h.hold_freq = float(fs) / period;
  const long n = long(x.size());
  if (block <= 0) {
    block = n;
  }
  for (long pos = 0; pos < n; pos += block) {
    h.process_block(x.data() + pos, std::min(block, n - pos));
  }
  return x;
}

std::complex<double> tone(const float* x, long len, double freq) {
  return dsptest::tone_phasor(x, len, freq, fs);
}

// Frequencies of the aliases of a tone at f held at fh: the components |f + k fh| beyond half the
// rate, folded into the band, kept where they lie clear of every in-band image and of each other.
std::vector<double> alias_freqs(double f, double fh) {
  std::vector<double> in_band, aliases;
  for (int k = -30; k <= 30; ++k) {
    const double fr = std::fabs(f + k * fh);
    if (fr < fs / 2) {
      in_band.push_back(fr);
    }
  }
  for (int k = -30; k <= 30; ++k) {
    const double fr = std::fabs(f + k * fh);
    if (fr < fs / 2) {
      continue;
    }
    double a = std::fmod(fr, fs);
    if (a > fs / 2) {
      a = fs - a;
    }
    const bool clear =
        a > 50 && a < fs / 2 - 50 &&
        std::all_of(in_band.begin(), in_band.end(),
                    [a](double b) { return std::fabs(a - b) > 50; }) &&
        std::all_of(aliases.begin(), aliases.end(), [a](double b) { return std::fabs(a - b) > 1; });
    if (clear) {
      aliases.push_back(a);
    }
  }
  return aliases;
}

// Total power and largest amplitude of the components of s at the frequencies fr.
double power_at(const float* s, long len, const std::vector<double>& fr, double& peak) {
  double p = 0;
  peak = 0;
  for (double q : fr) {
    const double a = std::abs(tone(s, len, q));
    p += a * a;
    peak = std::max(peak, a);
  }
  return p;
}

}  // namespace

TEST(BlepTable, EntriesOfTheUnitStep) {
  static Table t;  // 16 KB: kept off the stack
  dsp::TableGenBlepMinPhase_build(t, 1);
  EXPECT_NEAR(t.use_phase(0)[0], 0.0, 0.02);
  EXPECT_NEAR(t.use_phase(0)[8], 0.4855, 1e-4);
  EXPECT_NEAR(t.use_phase(255)[15], 0.9709, 1e-4);
  float mx = 0;
  for (int r = 0; r < 256; ++r) {
    for (int k = 0; k < 16; ++k) {
      mx = std::max(mx, t.use_phase(r)[k]);
    }
  }
  EXPECT_NEAR(mx, 1.0727, 1e-4);
  // Rows continue one another: row 255 of tap k lies just before row 0 of tap k + 1.
  for (int k = 0; k + 1 < 16; ++k) {
    EXPECT_LT(std::fabs(t.use_phase(255)[k] - t.use_phase(0)[k + 1]), 0.005) << k;
  }
  // The scale multiplies the step, and every sample-and-hold shares one table of scale 1: the
  // one written out at build time, which holds what the construction makes, bit for bit.
  static Table t2;
  dsp::TableGenBlepMinPhase_build(t2, 2);
  EXPECT_FLOAT_EQ(t2.use_phase(0)[8], 2.0f * t.use_phase(0)[8]);
  const Table& shared = Hold::use_shared_table();
  EXPECT_EQ(&shared, &dsp::blep_min_phase_table);
  int nbr_differ = 0;
  for (int r = 0; r < 256; ++r) {
    for (int k = 0; k < 16; ++k) {
      if (std::bit_cast<std::uint32_t>(shared.use_phase(r)[k]) != std::bit_cast<std::uint32_t>(t.use_phase(r)[k])) {
        ADD_FAILURE_AT(__FILE__, __LINE__) << "row " << r << ", tap " << k << ": " << shared.use_phase(r)[k]
                                           << " in use, " << t.use_phase(r)[k] << " built";
        if (++nbr_differ == 5) {
          return;
        }
      }
    }
  }
  Hold a, b;
  EXPECT_EQ(a.table, &shared);
  EXPECT_EQ(b.table, &shared);
  for (const auto& s : a.slots) {
    EXPECT_EQ(s.table, &shared);
    EXPECT_FALSE(s.is_active());
  }
}

TEST(SampleAndHold, PeriodOneFollowsTheInputAboutEightSamplesLate) {
  const auto x = dsptest::make_sine(200, fs, 44100, 0.7);
  const auto y = hold(x, 1.0f);
  const long from = 4410, len = 22050;
  const auto tx = tone(x.data() + from, len, 200);
  const auto ty = tone(y.data() + from, len, 200);
  EXPECT_NEAR(std::abs(ty) / std::abs(tx), 1.0, 1e-3);
  const double delay = -std::arg(ty / tx) / (2.0 * std::numbers::pi * 200.0) * fs;
  std::printf("period 1: delay %.3f samples\n", delay);
  // About eight samples for the step's centre, 0.7 more for the part of each step that the table
  // leaves to the hard held value.
  EXPECT_GT(delay, 8.0);
  EXPECT_LT(delay, 9.0);
  // Sample by sample, the input shifted by that delay.
  const long d = std::lround(delay);
  for (long i = 100; i < 44100; i += 37) {
    ASSERT_NEAR(y[size_t(i)], x[size_t(i - d)], 0.02) << i;
  }
}

TEST(SampleAndHold, BlockSizeDoesNotMatterAndAnInstantAtABlockEndIsTakenNext) {
  // Period 4: the instants fall on every fourth sample, so blocks of 4, 8 and 12 end exactly at
  // one (countdown equal to the samples left); the next block interpolates it from the stored
  // last sample and its own first one. Period 2.75 puts the instants between samples.
  const auto x = dsptest::noise(600, 11);
  for (float period : {4.0f, 2.75f, 1.0f, 7.3f}) {
    const auto whole = hold(x, period);
    for (long block : {1L, 2L, 3L, 4L, 5L, 8L, 12L, 17L, 64L}) {
      EXPECT_EQ(hold(x, period, block), whole) << period << " " << block;
    }
  }
}

TEST(SampleAndHold, InstantAtTheEndOfABlockInterpolatesIntoTheNext) {
  // Period 4.5 from an instant at sample 0: the next one lies halfway between samples 3 and 4.
  Hold h;
  h.period = 4.5f;
  float a[4] = {0.1f, 0.2f, 0.3f, 0.4f};
  h.process_block(a, 4);
  EXPECT_EQ(h.countdown, 0);
  EXPECT_EQ(h.held_val, 0.0f);  // not taken yet
  float b[2] = {0.8f, 0.8f};
  h.process_block(b, 2);
  EXPECT_FLOAT_EQ(h.held_val, 0.6f);  // between 0.4, kept from the last block, and 0.8
  EXPECT_EQ(h.countdown, 3);
}

TEST(SampleAndHold, ConstantStaysConstant) {
  for (float period : {1.0f, 2.1f, 3.3f, 12.0f}) {
    const std::vector<float> x(500, 0.7f);
    const auto y = hold(x, period, 64);
    // The first step (from 0) lasts 16 samples after the second instant; then all steps are 0.
    for (size_t i = size_t(period) + 18; i < y.size(); ++i) {
      ASSERT_EQ(y[i], 0.7f) << period << " " << i;
    }
  }
}

TEST(SampleAndHold, PeriodBelowOneSampleCountsAsOne) {
  const auto x = dsptest::noise(2000, 4);
  const auto ref = hold(x, 1.0f, 256);
  for (float period : {0.0f, 0.5f, -3.0f, std::numeric_limits<float>::quiet_NaN()}) {
    std::vector<float> y;
    dsptest::finishes_within(20.0, "the sample-and-hold's block loop",
                             [&] { y = hold(x, period, 256); });
    EXPECT_EQ(y, ref) << period;
  }
}

TEST(SampleAndHold, HeldToneAliasesFarLessThanAPlainStaircase) {
  // A 1 kHz tone held at 8320.75 Hz (period 5.3). Its images below half the sample rate are
  // the same for both holds; the images beyond it fold back as aliases, which the band-limited
  // steps suppress. The plain staircase is the same hold with a table of hard steps.
  const double f = 1000.0;
  const float period = 5.3f;
  const double fh = fs / double(period);
  const long len = 32768, skip = 512;
  const auto x = dsptest::make_sine(f, fs, len + skip, 0.5);
  const auto y = hold(x, period, 256);

  static Table hard;
  for (int i = 0; i < Table::TABLE_LEN; ++i) {
    hard.set_sample(i, 1.0f);
  }
  Hold plain;
  plain.period = period;
  plain.table = &hard;
  for (auto& s : plain.slots) {
    s.table = &hard;
  }
  std::vector<float> z = x;
  for (long pos = 0; pos < long(z.size()); pos += 256) {
    plain.process_block(z.data() + pos, 256);
  }

  const auto aliases = alias_freqs(f, fh);
  ASSERT_GE(aliases.size(), 10u);
  double peak_blep, peak_plain;
  const double alias_blep = power_at(y.data() + skip, len, aliases, peak_blep);
  const double alias_plain = power_at(z.data() + skip, len, aliases, peak_plain);
  const double gain_db = 10.0 * std::log10(alias_plain / alias_blep);
  const double peak_db = dsptest::to_db(peak_plain / peak_blep);
  std::printf("aliases: total %.1f dB lower, largest %.1f dB lower (%.1f vs %.1f dB re tone)\n",
              gain_db, peak_db, dsptest::to_db(peak_blep / 0.5), dsptest::to_db(peak_plain / 0.5));
  EXPECT_GT(gain_db, 10.0);
  EXPECT_GT(peak_db, 6.0);
  // The held tone itself and its first image are alike in both.
  for (double q : {f, fh - f}) {
    EXPECT_NEAR(dsptest::to_db(std::abs(tone(y.data() + skip, len, q)) /
                               std::abs(tone(z.data() + skip, len, q))),
                0.0, 1.0)
        << q;
  }
}

TEST(SampleAndHold, InstantsOnInputSamplesAreAsCleanAsTheOthers) {
  // With period 2.5 every other instant falls right on an input sample; its step must sit where
  // the neighbouring phases put theirs, not a sample later.
  const double f = 1000.0;
  const long len = 32768, skip = 512;
  const auto x = dsptest::make_sine(f, fs, len + skip, 0.5);
  for (float period : {2.5f, 4.5f, 6.25f}) {
    double worst[2];
    int j = 0;
    for (float p : {period, period * 1.00004f}) {
      const auto y = hold(x, p, 256);
      power_at(y.data() + skip, len, alias_freqs(f, fs / double(p)), worst[j]);
      ++j;
    }
    std::printf("period %g: largest alias %.1f dB re tone (%.1f dB nudged)\n", period,
                dsptest::to_db(worst[0] / 0.5), dsptest::to_db(worst[1] / 0.5));
    EXPECT_LT(dsptest::to_db(worst[0] / 0.5), -30.0) << period;
    EXPECT_NEAR(dsptest::to_db(worst[0] / worst[1]), 0.0, 3.0) << period;
  }
}

TEST(SampleAndHold, ProcessingAllocatesNothing) {
  Hold h;
  h.period = 2.3f;
  auto x = dsptest::noise(4096, 2);
  zolt::test::AllocCounter count;
  for (long pos = 0; pos < 4096; pos += 512) {
    h.process_block(x.data() + pos, 512);
  }
  h.process_block(x.data(), 0);
  EXPECT_EQ(count.count(), 0);
}
