/*
 * Checks a stereo gate and a level detector on signals whose outcome can be worked out by hand.
 * The gate tests feed a constant 1 through the gate with a separate key burst, so each output
 * sample can be read directly as a gain; one helper builds and runs a fresh gate per call, and
 * another measures when that gain crosses a given level. The detector tests keep one detector
 * through several steps, so each expectation depends on the level and hold left by the calls
 * before it.
 */
#include "grindace/BandGate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "grindace/LevelDetector.h"
#include "lib/dsp/SignalMeasure.h"

namespace {

// Carrying the alignment on a wrapper type lets std::make_unique allocate the buffers on the heap
// at a 64-byte boundary.
struct alignas(64) AlignedBufs {
  WorkBufArray arr;
};

constexpr float fs = 44100;
constexpr long burst_beg = 4410;
// At 1 kHz the burst spans exactly 300 periods, and an equally long silent tail leaves time to
// watch the release.
constexpr long burst_end = burst_beg + 13230;  // 0.3 s of key
constexpr long total = burst_end + 13230;

// With these defaults the 0.5 burst clears the threshold of 0.1 and silence closes the gate fully,
// so a test only sets what it varies.
struct Settings {
  float threshold = 0.1f;
  float attack = 0.005f;
  float release = 0.03f;
  float amount = 1;
  bool link = false;
};

// A band signal of constant 1 through the gate, so the output is the gate's gain; the key is
// a 1 kHz burst of amplitude 0.5 on the left (and on the right when key_right).
std::pair<std::vector<float>, std::vector<float>> gate_gain(const Settings& s, bool key_right = true) {
  // The gate is given a pointer to these buffers, so they must live until the last block is
  // processed.
  auto bufs = std::make_unique<AlignedBufs>();
  Gate gate;
  EXPECT_EQ(gate.init(&bufs->arr, 1e-5f), 0);
  gate.set_sample_freq(fs);
  gate.update_settings(s.threshold, s.attack, s.release, s.amount, s.link);
  std::vector<float> key = dsptest::make_sine(1000, fs, total, 0.5);
  for (long i = 0; i < total; ++i) {
    if (i < burst_beg || i >= burst_end) {
      key[size_t(i)] = 0;
    }
  }
  const std::vector<float> silent(size_t(total), 0.0f);
  const std::vector<float>& key_r = key_right ? key : silent;
  std::vector<float> l(size_t(total), 1.0f);
  std::vector<float> r(size_t(total), 1.0f);
  for (long pos = 0; pos < total; pos += 128) {
    // 30870 samples make 241 full blocks and a last one of 22, so a partial block is covered too.
    const long n = std::min<long>(128, total - pos);
    gate.process_block_stereo(l.data() + pos, r.data() + pos, key.data() + pos, key_r.data() + pos, n);
  }
  return {l, r};
}

// Samples from the burst start until the gain first reaches the fraction of its way from a to b.
long time_to(const std::vector<float>& g, long from, float a, float b, float frac) {
  // The level works in both directions: from 1 to 0, a fraction of 0.9 means a gain of 0.1 or
  // less. The result is -1 if the gain never gets there.
  const float lvl = a + (b - a) * frac;
  for (long i = from; i < long(g.size()); ++i) {
    if ((b > a) ? g[size_t(i)] >= lvl : g[size_t(i)] <= lvl) {
      return i - from;
    }
  }
  return -1;
}

TEST(BandGateTest, OpensOnTheKeyAndClosesAfterIt) {
  struct Case {
    float amount;
    float open;
    float closed;
  };
  // A negative amount swaps the open and closed gains of the positive one: 0.5 gives 1 and 1/9,
  // -0.5 gives 1/9 and 1.
  for (const Case c : {Case{1, 1, 0}, Case{0.5f, 1, 1.0f / 9}, Case{0, 1, 1}, Case{-1, 0, 1}, Case{-0.5f, 1.0f / 9, 1}}) {
    SCOPED_TRACE(c.amount);
    Settings s;
    s.amount = c.amount;
    const auto g = gate_gain(s).first;
    EXPECT_NEAR(g[size_t(burst_beg - 10)], (c.amount < 0) ? c.closed : (c.closed > 0 ? c.closed : 0.0f), 0.01);
    EXPECT_NEAR(g[size_t(burst_end - 10)], c.open, 0.01);
    EXPECT_NEAR(g[size_t(total - 10)], c.closed, 0.01);
  }
}

TEST(BandGateTest, AttackAndReleaseTimesOnBursts) {
  // Rise (10 to 90 %) and fall times follow the times given; inverted, the two swap roles.
  const auto rise = [](float attack) {
    Settings s;
    s.attack = attack;
    const auto g = gate_gain(s).first;
    return double(time_to(g, burst_beg, 0, 1, 0.9f) - time_to(g, burst_beg, 0, 1, 0.1f));
  };
  const auto fall = [](float release) {
    Settings s;
    s.release = release;
    const auto g = gate_gain(s).first;
    return double(time_to(g, burst_end, 1, 0, 0.9f) - time_to(g, burst_end, 1, 0, 0.1f));
  };
  const double r5 = rise(0.005f);
  const double r20 = rise(0.02f);
  // Also rules out two failed searches, whose -1 results would subtract to 0.
  EXPECT_GT(r5, 0);
  // Ratios are compared rather than absolute times: four times the attack must give a rise 3 to 5
  // times as long.
  EXPECT_NEAR(r20 / r5, 4, 1);
  EXPECT_LT(r5, 0.005 * fs * 3);
  const double f30 = fall(0.03f);
  const double f60 = fall(0.06f);
  EXPECT_NEAR(f60 / f30, 2, 0.5);
  EXPECT_GT(f30, r5 * 2);
  // Inverted: the gain falls with the release time when the key starts.
  Settings inv;
  inv.amount = -1;
  inv.attack = 0.005f;
  inv.release = 0.06f;
  const auto gi = gate_gain(inv).first;
  const double fall_inv = double(time_to(gi, burst_beg, 1, 0, 0.9f) - time_to(gi, burst_beg, 1, 0, 0.1f));
  EXPECT_NEAR(fall_inv / f60, 1, 0.25);
}

TEST(BandGateTest, InactiveBelowTheActivationThreshold) {
  for (float thr : {0.0f, 1e-5f}) {
    Settings s;
    s.threshold = thr;
    const auto g = gate_gain(s);
    // The odd step of 101 lands on varying positions within the blocks of 128. Equality is exact,
    // since an inactive gate must leave samples untouched even while the key is silent.
    for (long i = 0; i < total; i += 101) {
      ASSERT_EQ(g.first[size_t(i)], 1.0f);
      ASSERT_EQ(g.second[size_t(i)], 1.0f);
    }
  }
}

TEST(BandGateTest, LinkedKeyIsTheMeanOfBothSides) {
  Settings s;
  const auto unlinked = gate_gain(s, false);
  EXPECT_NEAR(unlinked.first[size_t(burst_end - 10)], 1, 0.01);
  EXPECT_NEAR(unlinked.second[size_t(burst_end - 10)], 0, 0.01);
  s.link = true;
  // The silent right side halves the key to an amplitude of 0.25, still above the threshold of
  // 0.1, so both channels open.
  const auto linked = gate_gain(s, false);
  EXPECT_NEAR(linked.first[size_t(burst_end - 10)], 1, 0.01);
  EXPECT_NEAR(linked.second[size_t(burst_end - 10)], 1, 0.01);
}

TEST(LevelDetectorTest, AttackHoldRelease) {
  auto bufs = std::make_unique<AlignedBufs>();
  LevelDetector det;
  det.init(&bufs->arr);
  det.set_sample_freq(fs);
  det.set_attack_time(0.01f);
  det.set_hold_time(0.05f);
  det.set_release_time(0.02f);
  // 0.2 s of input is 20 attack times, enough for the level to settle.
  const std::vector<float> x(8820, 0.5f);
  det.process_mono(x.data(), int(x.size()));
  EXPECT_NEAR(det.get_cur_level(), 0.5f, 1e-3);
  det.process_zero(int(0.04f * fs));  // within the hold
  EXPECT_NEAR(det.get_cur_level(), 0.5f, 1e-3);
  det.process_zero(int(0.01f * fs) + int(0.04f * fs));  // hold over, then 0.04 s of release
  // 0.04 s is two release times, yet the expected level drops by a factor of e only once, from 0.5
  // to about 0.184.
  EXPECT_NEAR(det.get_cur_level(), 0.5 * std::exp(-1.0), 0.01);
  det.clear_buffers();
  EXPECT_EQ(det.get_cur_level(), 0.0f);
}

TEST(LevelDetectorTest, StereoScaleAndVolume) {
  auto bufs = std::make_unique<AlignedBufs>();
  LevelDetector det;
  det.init(&bufs->arr);
  det.set_sample_freq(fs);
  alignas(64) float l[512];
  alignas(64) float r[512];
  std::fill_n(l, 512, 0.5f);
  std::fill_n(r, 512, -0.5f);
  for (int k = 0; k < 40; ++k) {
    det.process_stereo(l, r, 512);
  }
  // Opposite channels cancel, so they are mixed before the level is taken, not measured
  // separately.
  EXPECT_NEAR(det.get_cur_level(), 0, 1e-6);
  std::fill_n(r, 512, 0.5f);
  for (int k = 0; k < 120; ++k) {
    det.process_stereo(l, r, 512, 2);
  }
  // The channels now average 0.5, and the scale of 2 brings that to 1.
  EXPECT_NEAR(det.get_cur_level(), 1.0f, 1e-3);
  det.analyse_mono(l, 1);
  det.apply_volume(0.25f);
  EXPECT_NEAR(det.get_cur_level(), 1.0f, 1e-3);  // analysing leaves the shown level
  det.process_constant(0.25f, 1);
  EXPECT_NEAR(det.get_cur_level(), 0.25f, 0.01);
}

}  // namespace
