/*
 * Checks a resonant low-pass filter whose slope is 24 dB per octave, both with a set frequency and
 * with one frequency value per sample. Small signals measure its linear response through a shared
 * gain helper, and loud ones show that the output is limited. The two processing forms share state
 * and coefficients, so a signal can pass from one to the other in mid-stream. Clearing resets the
 * signal state but keeps frequency and resonance, which the gain helper relies on.
 */
#include "zolt/dsp/FilterMoogSse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "SignalMeasure.h"
#include "support/AllocCounter.h"

namespace {

using zolt::dsp::FilterMoogSse;

// Level of a steady small sine through the filter relative to its input, in dB.
double gain_db(FilterMoogSse& f, double freq, double fs) {
  f.clear_buffers();
  const long len = long(fs);  // one second: the gain smoothing and the filter have settled
  // The amplitude of 0.01 is low enough for the limiting of loud signals to have next to no effect
  // on the gain.
  std::vector<float> x = zolt::test::make_sine(freq, fs, 0.01f, len);
  std::vector<float> y(x.size());
  f.process_block(y.data(), x.data(), len);
  return 20 * std::log10(zolt::test::rms_from(y, x.size() / 2) / zolt::test::rms_from(x, x.size() / 2));
}

TEST(FilterMoogSseTest, UnityAtDcAndMinusTwelveDecibelsAtTheCutOff) {
  struct Case {
    double fs;
    float freq;
  };
  for (const Case c : {Case{44100, 1000}, Case{48000, 3000}, Case{96000, 200}}) {
    SCOPED_TRACE(testing::Message() << c.fs << " " << c.freq);
    FilterMoogSse f;
    if (c.fs != 44100 || c.freq != 1000) {  // the first case checks the filter as constructed
      f.set_sample_freq(c.fs);
      f.set_freq(c.freq);
    }
    // Half a second of a constant lets the filter settle, after which output and input must agree.
    std::vector<float> dc(std::size_t(c.fs / 2), 0.01f);
    std::vector<float> y(dc.size());
    f.process_block(y.data(), dc.data(), long(dc.size()));
    EXPECT_NEAR(y.back(), 0.01f, 1e-6f);
    // The gain here is 1/4, as from four one-pole stages in a row at -3.01 dB each.
    EXPECT_NEAR(gain_db(f, c.freq, c.fs), -12.04, 0.1);
    // Two octaves up, four poles give a gain of 1 / (1 + 16)^2, about -49 dB, so the bound leaves
    // some room.
    EXPECT_LT(gain_db(f, 4 * c.freq, c.fs), -40.0);  // 24 dB per octave above
  }
}

TEST(FilterMoogSseTest, ResonanceRaisesTheCutOffAboveTheLowEnd) {
  FilterMoogSse f;
  f.set_reso(0.4f);
  const double low = gain_db(f, 50, 44100);
  const double at_cut_off = gain_db(f, 1000, 44100);
  EXPECT_GT(at_cut_off, low + 6.0);
  // Below the cut-off the output gain makes up for the feedback in part only.
  EXPECT_LT(low, 0.0);
}

TEST(FilterMoogSseTest, LoudInputStaysBounded) {
  for (float reso : {0.0f, 0.5f, 1.0f}) {
    for (float freq : {200.0f, 1000.0f, 5000.0f}) {
      SCOPED_TRACE(testing::Message() << reso << " " << freq);
      FilterMoogSse f;
      f.set_freq(freq);
      f.set_reso(reso);
      // A sine and a square of amplitude 10.
      std::vector<float> x = zolt::test::make_sine(110, 44100, 10.0f, 44100);
      // Only the first half becomes a square; the second half stays a sine, and the filter goes
      // from one to the other without a clear.
      for (std::size_t i = 0; i < 22050; ++i) {
        x[i] = x[i] < 0 ? -10.0f : 10.0f;
      }
      std::vector<float> y(x.size());
      f.process_block(y.data(), x.data(), long(x.size()));
      float peak = 0;
      for (float v : y) {
        // Must come before the peak update: std::max(peak, NaN) returns peak, so a NaN would go
        // unnoticed.
        ASSERT_TRUE(std::isfinite(v));
        peak = std::max(peak, std::fabs(v));
      }
      EXPECT_LT(peak, 4.0f);
      // Rules out a filter that is bounded only because it is silent.
      EXPECT_GT(peak, 0.5f);
    }
  }
}

TEST(FilterMoogSseTest, ModulatedFormWithAConstantFrequencyMatchesTheBlockForm) {
  const std::vector<float> x = zolt::test::make_sine(440, 44100, 0.5f, 4096);
  const std::vector<float> freq(x.size(), 3000.0f);
  for (float reso : {0.0f, 0.7f}) {
    FilterMoogSse a;
    FilterMoogSse b;
    a.set_reso(reso);
    b.set_reso(reso);
    std::vector<float> ya(x.size());
    std::vector<float> yb(x.size());
    a.process_block_fm(ya.data(), x.data(), freq.data(), 2048);
    // Carries on from the modulated call. To match b, that call must leave behind its signal state
    // and also the coefficients of its last frequency.
    a.process_block(ya.data() + 2048, x.data() + 2048, 2048);
    b.process_block_fm(yb.data(), x.data(), freq.data(), 4096);
    EXPECT_EQ(ya, yb);
    // The frequency was never set directly: the last value read from the modulation signal has
    // become the filter's own.
    EXPECT_EQ(a.get_freq(), 3000.0f);

    if (reso > 0) {
      continue;  // near self-oscillation the small difference below grows
    }
    // The modulated form's tangent approximation stays close to the exact coefficients.
    FilterMoogSse c;
    c.set_reso(reso);
    c.set_freq(3000.0f);
    std::vector<float> yc(x.size());
    c.process_block(yc.data(), x.data(), 4096);
    // The first half is skipped so that only settled output is compared.
    for (std::size_t i = 2048; i < x.size(); ++i) {
      EXPECT_NEAR(yc[i], yb[i], 1e-5f);
    }
  }
}

TEST(FilterMoogSseTest, DenormalStatesAreReportedAndCleared) {
  FilterMoogSse f;
  // True means that no denormal was found, as in a fresh filter.
  EXPECT_TRUE(f.check_denormal());
  std::vector<float> x(20000, 0.0f);
  // One tiny impulse followed by zeros: the states decay below the smallest normal float, about
  // 1.18e-38, and end as denormals, not as exact zeros.
  x[0] = -1e-30f;
  f.process_block(x.data(), long(x.size()));
  EXPECT_FALSE(f.check_denormal());
  f.clear_buffers();
  EXPECT_TRUE(f.check_denormal());
}

TEST(FilterMoogSseTest, ProcessingAllocatesNothing) {
  FilterMoogSse f;
  std::vector<float> x = zolt::test::make_sine(440, 44100, 0.5f, 512);
  const std::vector<float> freq(x.size(), 800.0f);
  // The vectors exist before the counter does, so only the filter's calls are measured.
  zolt::test::AllocCounter counter;
  f.process_block(x.data(), 512);
  f.process_block_fm(x.data(), x.data(), freq.data(), 512);
  f.clear_buffers();
  EXPECT_EQ(counter.count(), 0);
}

}  // namespace
