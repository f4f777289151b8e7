// Noise gate: where it opens and closes on rendered signals, how its gain curve moves, its four
// block forms, and the hysteresis settings that could stall a block.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "FinishesWithin.h"
#include "SignalMeasure.h"
#include "dsp/Gate.h"
#include "dsp/RmsDetector.h"
#include "support/AllocCounter.h"

namespace {

constexpr double fs = 44100;

// Curves rendered in other block sizes: the sections round their state to float at the end of
// each block, so the values may differ in the last bits, never in where the gate opens or closes.
void expect_same_curve(const std::vector<float>& a, const std::vector<float>& b, const char* what) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    ASSERT_NEAR(a[i], b[i], 1e-5f) << what << " at " << i;
  }
}

// Silence, then a 1 kHz tone of amplitude 0.8 from sample `at`.
std::vector<float> tone_from(long at, long total, double amp = 0.8) {
  std::vector<float> v(size_t(total), 0.0f);
  const auto s = dsptest::make_sine(1000, fs, total - at, amp);
  std::copy(s.begin(), s.end(), v.begin() + at);
  return v;
}

// The first sample whose detector level (as the gate's detector computes it) is at or above lvl.
long first_level_at_or_above(const std::vector<float>& x, float lvl) {
  dsp::RmsDetector det;
  std::vector<float> l(x.size());
  det.process_block(l.data(), x.data(), long(x.size()));
  for (size_t i = 0; i < l.size(); ++i) {
    if (l[i] >= lvl) {
      return long(i);
    }
  }
  return -1;
}

long first_at_or_above(const std::vector<float>& v, float lvl, long from = 0) {
  for (long i = from; i < long(v.size()); ++i) {
    if (v[size_t(i)] >= lvl) {
      return i;
    }
  }
  return -1;
}

void set_up(dsp::Gate& g, float thr_open, float thr_close) {
  g.set_threshold_open(thr_open);
  g.set_threshold_close(thr_close);
  g.update();
  g.clear_buffers();
}

// The gain curve of a gate over the key, through process_block.
std::vector<float> curve_of(dsp::Gate& g, const std::vector<float>& key) {
  std::vector<float> c = key;
  g.process_block(c.data(), long(c.size()));
  return c;
}

}  // namespace

TEST(Gate, ClosedAtDefaults) {
  const auto x = dsptest::make_sine(440, fs, 8192, 0.95);
  dsp::Gate fresh;
  std::vector<float> y = x;
  fresh.process_block(y.data(), long(y.size()));
  EXPECT_EQ(y, std::vector<float>(y.size(), 0.0f));

  dsp::Gate g;
  g.update();
  g.clear_buffers();
  y = x;
  g.process_block_mul(y.data(), long(y.size()));
  EXPECT_EQ(y, std::vector<float>(y.size(), 0.0f));
  EXPECT_FALSE(g.is_open());
}

TEST(Gate, OpensWhereTheLevelReachesTheThresholdInEveryForm) {
  const long jump = 1000;
  const auto x = tone_from(jump, 6000);
  const long k = first_level_at_or_above(x, 0.4f);
  ASSERT_GT(k, jump + 10);  // the detector needs its time: not at the jump

  dsp::Gate ref;
  set_up(ref, 0.4f, 0.12f);
  const auto c = curve_of(ref, x);
  EXPECT_TRUE(ref.is_open());
  // Closed gain up to and with the opening sample (the attack section starts there, from the
  // gain reached so far), rising from the next one.
  for (long i = 0; i <= k; ++i) {
    ASSERT_EQ(c[size_t(i)], 0.0f) << i;
  }
  EXPECT_GT(c[size_t(k + 1)], 0.0f);
  // The open gain after about the attack time (0.01 s = 441 samples), then held.
  EXPECT_LT(c[size_t(k + 220)], 0.95f);
  const long top = first_at_or_above(c, 1.0f);
  EXPECT_NEAR(double(top - k), 441.0, 3.0);
  for (size_t i = size_t(top); i < c.size(); ++i) {
    ASSERT_NEAR(c[i], 1.0f, 1e-4f) << i;
  }

  // The three other forms give the same curve.
  const auto other = dsptest::make_sine(300, fs, long(x.size()), 0.5);
  {
    dsp::Gate g;
    set_up(g, 0.4f, 0.12f);
    std::vector<float> y = x;
    g.process_block_mul(y.data(), long(y.size()));
    for (size_t i = 0; i < y.size(); ++i) {
      ASSERT_EQ(y[i], x[i] * c[i]) << i;
    }
  }
  {
    dsp::Gate g;
    set_up(g, 0.4f, 0.12f);
    std::vector<float> y(x.size(), 7.0f);
    g.process_block_key(y.data(), x.data(), long(y.size()));
    EXPECT_EQ(y, c);
  }
  {
    dsp::Gate g;
    set_up(g, 0.4f, 0.12f);
    std::vector<float> y = other;
    g.process_block_key_mul(y.data(), x.data(), long(y.size()));
    for (size_t i = 0; i < y.size(); ++i) {
      ASSERT_EQ(y[i], other[i] * c[i]) << i;
    }
  }
}

TEST(Gate, ClosesWhenTheLevelFallsToTheCloseThreshold) {
  std::vector<float> x = tone_from(0, 8000);
  std::fill(x.begin() + 4000, x.end(), 0.0f);
  dsp::Gate g;
  set_up(g, 0.4f, 0.12f);
  const auto c = curve_of(g, x);
  EXPECT_FALSE(g.is_open());
  ASSERT_NEAR(c[3999], 1.0f, 1e-4f);
  // Silence from 4000: the gain falls once the detector's level has come down to 0.12, and
  // reaches the close gain about 441 samples later.
  const long down =
      long(std::find_if(c.begin() + 4000, c.end(), [](float v) { return v < 0.999f; }) - c.begin());
  EXPECT_GT(down, 4010);
  EXPECT_LT(down, 6000);
  const long zero =
      long(std::find_if(c.begin() + down, c.end(), [](float v) { return v <= 1e-4f; }) - c.begin());
  EXPECT_NEAR(double(zero - down), 441.0, 5.0);
  EXPECT_NEAR(c.back(), 0.0f, 1e-4f);
}

TEST(Gate, TriggerOnTheFirstSampleOfABlock) {
  const auto x = tone_from(500, 4000);
  const long k = first_level_at_or_above(x, 0.4f);
  dsp::Gate whole;
  set_up(whole, 0.4f, 0.12f);
  const auto c = curve_of(whole, x);

  // The same signal cut so that the opening sample starts a block, once of a single sample.
  dsp::Gate cut;
  set_up(cut, 0.4f, 0.12f);
  std::vector<float> y = x;
  cut.process_block(y.data(), k);
  EXPECT_FALSE(cut.is_open());
  cut.process_block(y.data() + k, 1);
  EXPECT_TRUE(cut.is_open());
  EXPECT_EQ(y[size_t(k)], 0.0f);
  cut.process_block(y.data() + k + 1, long(y.size()) - k - 1);
  expect_same_curve(y, c, "cut");
}

TEST(Gate, BlockSizeDoesNotChangeTheCurve) {
  // Tone bursts of several levels over noise: the gate opens and closes many times.
  std::vector<float> x = dsptest::noise(30000, 5);
  for (size_t i = 0; i < x.size(); ++i) {
    const double env = ((i / 2500) % 2 == 0) ? 0.02 : 0.3 + 0.2 * double((i / 5000) % 3);
    x[i] = float(x[i] * env);
  }
  dsp::Gate whole;
  whole.set_attack_time(0.002f);
  whole.set_release_time(0.005f);
  whole.set_analysis_time(0.005f);
  set_up(whole, 0.2f, 0.06f);
  const auto c = curve_of(whole, x);
  long changes = 0;
  for (size_t i = 1; i < c.size(); ++i) {
    changes += (c[i] > 0.5f) != (c[i - 1] > 0.5f);
  }
  EXPECT_GE(changes, 10);

  for (long block : {1L, 7L, 64L, 1000L}) {
    dsp::Gate g;
    g.set_attack_time(0.002f);
    g.set_release_time(0.005f);
    g.set_analysis_time(0.005f);
    set_up(g, 0.2f, 0.06f);
    std::vector<float> y = x;
    for (long pos = 0; pos < long(y.size()); pos += block) {
      g.process_block(y.data() + pos, std::min(block, long(y.size()) - pos));
    }
    expect_same_curve(y, c, std::to_string(block).c_str());
  }
}

TEST(Gate, InvertedGateMutesLoudPassages) {
  const long q1 = 4410, loud = 8820, q2 = 13230;
  std::vector<float> x;
  for (const auto& part :
       {dsptest::make_sine(500, fs, q1, 0.02), dsptest::make_sine(500, fs, loud, 0.5),
        dsptest::make_sine(500, fs, q2, 0.02)}) {
    x.insert(x.end(), part.begin(), part.end());
  }
  dsp::Gate g;
  g.set_gain_open(0.0f);
  g.set_gain_close(1.0f);
  set_up(g, 0.1f, 0.03f);
  std::vector<float> y = x;
  g.process_block_mul(y.data(), long(y.size()));
  // The quiet start passes untouched, the second half of the loud part is muted, the end of the
  // quiet part passes again.
  for (long i = 0; i < q1; ++i) {
    ASSERT_EQ(y[size_t(i)], x[size_t(i)]) << i;
  }
  EXPECT_LT(dsptest::rms(y.data() + q1 + loud / 2, loud / 2), 1e-3);
  const long tail = q1 + loud + q2 / 2;
  EXPECT_NEAR(dsptest::rms(y.data() + tail, q2 / 2) / dsptest::rms(x.data() + tail, q2 / 2), 1.0,
              1e-3);
}

TEST(Gate, TimesAndGainsWaitForUpdate) {
  const auto x = tone_from(500, 3000);
  const long k = first_level_at_or_above(x, 0.4f);

  dsp::Gate g;
  set_up(g, 0.4f, 0.12f);
  g.set_attack_time(0.001f);
  g.set_gain_open(0.5f);
  auto c = curve_of(g, x);
  EXPECT_NEAR(double(first_at_or_above(c, 1.0f) - k), 441.0, 3.0);  // still 0.01 s toward 1

  dsp::Gate u;
  set_up(u, 0.4f, 0.12f);
  u.set_attack_time(0.001f);
  u.update_attack_section();
  c = curve_of(u, x);
  EXPECT_NEAR(double(first_at_or_above(c, 1.0f) - k), 44.1, 2.0);

  dsp::Gate h;
  set_up(h, 0.4f, 0.12f);
  h.set_gain_open(0.5f);
  h.update();
  c = curve_of(h, x);
  EXPECT_NEAR(c.back(), 0.5f, 1e-4f);
}

TEST(Gate, CloseThresholdAtOrAboveOpenStillAdvances) {
  std::vector<float> x = dsptest::noise(20000, 3);
  for (size_t i = 0; i < x.size(); ++i) {
    x[i] *= float(0.2 + 0.8 * ((i / 3000) % 2));
  }
  for (float thr_close : {0.3f, 0.6f, 1.0f}) {
    dsp::Gate g;
    set_up(g, 0.3f, thr_close);
    std::vector<float> y = x;
    dsptest::finishes_within(20.0, "the gate's block loop",
                             [&] { g.process_block(y.data(), long(y.size())); });
    for (float v : y) {
      ASSERT_TRUE(v >= -0.01f && v <= 1.01f) << thr_close << " " << v;
    }
    std::vector<float> key(x.size(), 1.0f);
    dsptest::finishes_within(20.0, "the gate's block loop", [&] {
      g.process_block_key_mul(key.data(), x.data(), long(x.size()));
    });
  }
}

TEST(Gate, CountBelowOneTouchesNothing) {
  const auto x = tone_from(100, 3000);
  dsp::Gate fresh;
  set_up(fresh, 0.4f, 0.12f);
  const auto c = curve_of(fresh, x);
  for (long n : {0L, -1L, -64L}) {
    dsp::Gate g;
    set_up(g, 0.4f, 0.12f);
    std::vector<float> d(4, 5.0f);
    const std::vector<float> key(4, 0.9f);
    g.process_block(d.data(), n);
    g.process_block_mul(d.data(), n);
    g.process_block_key(d.data(), key.data(), n);
    g.process_block_key_mul(d.data(), key.data(), n);
    EXPECT_EQ(d, std::vector<float>(4, 5.0f)) << n;
    EXPECT_EQ(curve_of(g, x), c) << n;
  }
}

TEST(Gate, ProcessingAllocatesNothing) {
  auto x = tone_from(100, 4096);
  std::vector<float> key = x;
  dsp::Gate g;
  g.set_threshold_open(0.4f);
  g.set_threshold_close(0.12f);
  g.update();
  zolt::test::AllocCounter count;
  g.process_block(x.data(), 4096);
  g.process_block_mul(x.data(), 4096);
  g.process_block_key(x.data(), key.data(), 4096);
  g.process_block_key_mul(x.data(), key.data(), 4096);
  g.clear_buffers();
  g.update();
  EXPECT_EQ(count.count(), 0);
}
