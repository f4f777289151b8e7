// Envelope followers: peak follower with attack and release (coefficients or times) and the
// RMS follower with hold, measured on rendered steps, bursts and tones.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <numbers>
#include <vector>

#include "support/AllocCounter.h"
#include "SignalMeasure.h"
#include "dsp/EnvFollowerBase.h"
#include "dsp/EnvFollowerPeakAR.h"
#include "dsp/EnvFollowerRms.h"

namespace {

constexpr double inv_e = 0.36787944117144233;

// First index whose value is at or above (rising) or at or below (falling) the level; -1 if none.
long first_at_or_above(const std::vector<float>& v, double level, long from = 0) {
  for (long i = from; i < long(v.size()); ++i) {
    if (v[size_t(i)] >= level) {
      return i;
    }
  }
  return -1;
}

long first_at_or_below(const std::vector<float>& v, double level, long from = 0) {
  for (long i = from; i < long(v.size()); ++i) {
    if (v[size_t(i)] <= level) {
      return i;
    }
  }
  return -1;
}

// A block of ones of length n followed by zeros up to total.
std::vector<float> burst(long n, long total, float level = 1.0f) {
  std::vector<float> v(size_t(total), 0.0f);
  std::fill(v.begin(), v.begin() + n, level);
  return v;
}

}  // namespace

TEST(EnvFollowers, DefaultTimeConstantsOnSteps) {
  // Base follower: 1/8 of the distance per sample.
  {
    dsp::EnvFollowerBase env;
    const auto x = burst(8, 16);
    std::vector<float> y(16);
    env.process_block(y.data(), x.data(), 16);
    EXPECT_EQ(y[0], 0.125f);
    EXPECT_NEAR(y[7], 1.0 - std::pow(0.875, 8), 1e-6);
    EXPECT_NEAR(y[15], (1.0 - std::pow(0.875, 8)) * std::pow(0.875, 8), 1e-6);
  }
  // Peak follower at 44.1 kHz: 1 ms attack (44.1 samples), 30 ms release (1323 samples).
  {
    dsp::EnvFollowerPeakAR env;
    const long rise = 4000;
    const auto x = burst(rise, rise + 4000);
    std::vector<float> y(x.size());
    env.process_block(y.data(), x.data(), long(x.size()));
    // 1 - 1/e is reached after 44.1 samples: at the 45th.
    EXPECT_EQ(first_at_or_above(y, 1.0 - inv_e), 44);
    const long fall = first_at_or_below(y, inv_e, rise) - rise + 1;
    EXPECT_NEAR(double(fall), 1323.0, 1.0);
  }
  // RMS follower at 44.1 kHz: 5 ms attack, 882 samples of hold, 250 ms release, all on the
  // squared level.
  {
    dsp::EnvFollowerRms env;
    const long rise = 8000;
    const auto x = burst(rise, rise + 20000);
    std::vector<float> y(x.size());
    env.process_block_no_sqrt(y.data(), x.data(), long(x.size()));
    EXPECT_NEAR(double(first_at_or_above(y, 1.0 - inv_e) + 1), 220.5, 1.0);
    // Held for 882 samples after the burst, then the release.
    EXPECT_EQ(y[size_t(rise + 881)], y[size_t(rise - 1)]);
    EXPECT_LT(y[size_t(rise + 882)], y[size_t(rise + 881)]);
    const float top = y[size_t(rise + 881)];
    const long fall = first_at_or_below(y, top * inv_e, rise + 882) - (rise + 882) + 1;
    EXPECT_NEAR(double(fall), 11025.0, 2.0);
    // The square-root form gives the level.
    dsp::EnvFollowerRms lvl;
    std::vector<float> r(x.size());
    lvl.process_block(r.data(), x.data(), long(x.size()));
    for (size_t i = 0; i < r.size(); i += 997) {
      EXPECT_FLOAT_EQ(r[i], std::sqrt(y[i])) << i;
    }
  }
}

TEST(EnvFollowerBase, HoldsLargestMagnitudeAndSkipsInClosedForm) {
  dsp::EnvFollowerBase env;
  env.attack_coef = 1.0f;
  env.release_coef = 0.0f;
  const auto x = dsptest::make_sine(441, 44100, 400, 0.8);
  EXPECT_NEAR(env.analyse_block(x.data(), 400), 0.8, 1e-4);

  struct Case {
    float env, x;
    long n;
    float expected;
  };
  const Case cases[] = {
      {2.0f, 1.0f, 3, 1.66992f},  // 2 - (1 - 0.875^3)
      {0.0f, -1.0f, 1, 0.125f},   // rising, magnitude of the input
      {2.0f, 1.0f, 0, 2.0f},      // nothing to skip
      {2.0f, 1.0f, -3, 2.0f},     // a negative count skips nothing either
  };
  for (const Case& c : cases) {
    dsp::EnvFollowerBase s;
    s.envelope = c.env;
    s.skip_constant_block(c.x, c.n);
    EXPECT_NEAR(s.envelope, c.expected, 2e-5f) << c.env << " " << c.x << " " << c.n;
  }
  // The closed form matches the step-by-step run.
  dsp::EnvFollowerBase a, b;
  a.envelope = b.envelope = 0.9f;
  const std::vector<float> c(100, 0.25f);
  a.analyse_block(c.data(), 100);
  b.skip_constant_block(0.25f, 100);
  EXPECT_NEAR(a.envelope, b.envelope, 1e-6f);
}

TEST(EnvFollowers, CountBelowOneTouchesNothing) {
  const float src[4] = {0.5f, 0.5f, 0.5f, 0.5f};
  for (long n : {0L, -1L, -7L}) {
    float dst[4] = {9.0f, 9.0f, 9.0f, 9.0f};
    dsp::EnvFollowerBase base;
    base.envelope = 1e-41f;  // a denormal: even the end-of-block flush is skipped
    base.process_block(dst, src, n);
    EXPECT_EQ(base.analyse_block(src, n), 1e-41f);
    base.skip_constant_block(0.5f, n);
    EXPECT_EQ(base.envelope, 1e-41f) << n;

    dsp::EnvFollowerPeakAR peak;
    peak.envelope = 0.3f;
    peak.process_block(dst, src, n);
    peak.skip_constant_block(1.0f, n);
    EXPECT_EQ(peak.analyse_block(src, n), 0.3f) << n;

    dsp::EnvFollowerRms rms;
    rms.process_block(dst, src, n);
    rms.process_block_no_sqrt(dst, src, n);
    EXPECT_EQ(rms.analyse_block(src, n), 0.0f);
    EXPECT_EQ(rms.analyse_block_no_sqrt(src, n), 0.0f);
    rms.constant_block(1.0f, n);
    EXPECT_EQ(rms.sqr_env, 0.0f) << n;
    EXPECT_EQ(rms.hold_count, 882) << n;
    for (float d : dst) {
      EXPECT_EQ(d, 9.0f) << n;
    }
  }
}

TEST(EnvFollowerPeakAR, TimeAtOrBelowZeroFollowsAtOnce) {
  // A time of 0 or less gives coefficient 1: the envelope jumps to the magnitude.
  for (float t : {0.0f, -0.001f, -1.0f}) {
    dsp::EnvFollowerPeakAR env;
    env.set_attack_time(t);
    env.set_release_time(t);
    const float x[4] = {0.7f, -0.2f, 0.9f, 0.0f};
    float y[4];
    env.process_block(y, x, 4);
    EXPECT_EQ(y[0], 0.7f) << t;
    EXPECT_FLOAT_EQ(y[1], 0.2f) << t;
    EXPECT_EQ(y[2], 0.9f) << t;
    EXPECT_EQ(y[3], 0.0f) << t;
  }
  // A longer time slows the attack; the sample rate counts the same way.
  dsp::EnvFollowerPeakAR slow;
  slow.set_sample_freq(48000);
  slow.set_attack_time(0.01f);  // 480 samples
  const auto x = burst(2000, 2000);
  std::vector<float> y(2000);
  slow.process_block(y.data(), x.data(), 2000);
  EXPECT_NEAR(double(first_at_or_above(y, 1.0 - inv_e) + 1), 480.0, 1.0);
}

TEST(EnvFollowerRms, HoldLengthRoundsHalvesUpAndIsHeldExactly) {
  struct Case {
    float fs, hold;
    long len;
  };
  const Case cases[] = {
      {44100.0f, 0.02f, 882},
      {1024.0f, 882.5f / 1024.0f, 883},  // exactly 882.5 samples
      {1024.0f, 882.0f / 1024.0f, 882},
      {44100.0f, 0.0f, 0},
  };
  for (const Case& c : cases) {
    dsp::EnvFollowerRms env;
    env.set_sample_freq(c.fs);
    env.set_attack_time(0.0f);
    env.set_release_time(100.0f);
    env.set_hold_time(c.hold);
    env.clear_buffers();
    // A rising burst: every sample of it re-arms the hold.
    const long total = 100 + c.len + 50;
    std::vector<float> x(static_cast<size_t>(total), 0.0f);
    for (long i = 0; i < 100; ++i) {
      x[size_t(i)] = float(i + 1) / 100.0f;
    }
    std::vector<float> y(static_cast<size_t>(total));
    env.process_block_no_sqrt(y.data(), x.data(), total);
    // The burst's level lasts exactly the hold length into the quiet part, then falls.
    long held = 0;
    while (100 + held < total && y[size_t(100 + held)] == 1.0f) {
      ++held;
    }
    EXPECT_EQ(held, c.len) << c.fs << " " << c.hold;
  }

  // Any rising sample re-arms the whole hold, also while the envelope falls.
  dsp::EnvFollowerRms env;
  env.set_attack_time(0.0f);
  env.set_release_time(0.002f);
  env.clear_buffers();
  std::vector<float> x = burst(10, 10 + 882 + 300);
  x.push_back(0.6f);  // below the burst, above the released level
  x.resize(x.size() + 1000, 0.0f);
  std::vector<float> y(x.size());
  env.process_block_no_sqrt(y.data(), x.data(), long(x.size()));
  const size_t rise = 10 + 882 + 300;
  ASSERT_LT(y[rise - 1], 0.36f);
  const float top = y[rise];
  EXPECT_FLOAT_EQ(top, 0.36f);
  EXPECT_EQ(y[rise + 882], top);
  EXPECT_LT(y[rise + 883], top);
}

TEST(EnvFollowerRms, AttackShorterThanOneSampleJumps) {
  for (float t : {0.0f, 1e-6f, -1.0f}) {
    dsp::EnvFollowerRms env;
    env.set_attack_time(t);
    const float x[3] = {0.5f, -0.8f, 0.1f};
    float y[3];
    env.process_block_no_sqrt(y, x, 3);
    EXPECT_EQ(y[0], 0.25f) << t;
    EXPECT_FLOAT_EQ(y[1], 0.64f) << t;
    EXPECT_FLOAT_EQ(y[2], 0.64f) << t;  // held
  }
}

TEST(EnvFollowerRms, SettingsInAnyOrderFollowAlike) {
  // Rate, attack, hold and release set in any order, some set twice with a first value that
  // does not stay, follow a tone with a gap and a later burst exactly as a follower given them
  // once in order does: no setter leaves a coefficient or the hold length of an earlier value.
  struct Setting {
    int what;  // 0 rate, 1 attack, 2 hold, 3 release
    float val;
  };
  auto apply = [](dsp::EnvFollowerRms& e, const Setting& s) {
    switch (s.what) {
      case 0: e.set_sample_freq(s.val); break;
      case 1: e.set_attack_time(s.val); break;
      case 2: e.set_hold_time(s.val); break;
      default: e.set_release_time(s.val); break;
    }
  };
  const std::vector<Setting> wanted = {{0, 48000.0f}, {1, 0.003f}, {2, 0.004f}, {3, 0.04f}};
  const std::vector<std::vector<Setting>> orders = {
      {{3, 0.04f}, {2, 0.004f}, {1, 0.003f}, {0, 48000.0f}},
      {{1, 0.003f}, {0, 48000.0f}, {3, 0.04f}, {2, 0.004f}},
      {{0, 22050.0f}, {1, 0.5f}, {3, 0.001f}, {2, 0.1f}, {0, 48000.0f}, {1, 0.003f}, {3, 0.04f}, {2, 0.004f}},
      {{1, 0.5f}, {3, 0.001f}, {2, 0.1f}, {0, 48000.0f}, {3, 0.04f}, {1, 0.003f}, {2, 0.004f}},
  };
  auto x = dsptest::make_sine(700, 48000, 4000, 0.8);
  x.resize(7000, 0.0f);
  const auto tail = burst(300, 2000, 0.5f);
  x.insert(x.end(), tail.begin(), tail.end());
  auto follow = [&](const std::vector<Setting>& settings) {
    dsp::EnvFollowerRms e;
    for (const Setting& s : settings) apply(e, s);
    e.clear_buffers();
    std::vector<float> y(x.size());
    e.process_block(y.data(), x.data(), long(x.size()));
    return y;
  };
  const std::vector<float> ref = follow(wanted);
  for (size_t k = 0; k < orders.size(); ++k) {
    const std::vector<float> y = follow(orders[k]);
    EXPECT_EQ(std::memcmp(y.data(), ref.data(), sizeof(float) * ref.size()), 0) << "order " << k;
  }
}

TEST(EnvFollowerRms, ConstantBlockOfZeroEqualsBlockOfZeros) {
  const auto tone = dsptest::make_sine(300, 44100, 3000, 0.9);
  const std::vector<float> zeros(20000, 0.0f);
  dsp::EnvFollowerRms a, b;
  for (dsp::EnvFollowerRms* e : {&a, &b}) {
    e->set_hold_time(0.005f);
    e->set_release_time(0.05f);
    e->analyse_block(tone.data(), long(tone.size()));
  }
  for (long n : {1L, 7L, 220L, 20000L}) {
    a.constant_block(0.0f, n);
    b.analyse_block_no_sqrt(zeros.data(), n);
    EXPECT_EQ(a.sqr_env, b.sqr_env) << n;
    EXPECT_EQ(a.hold_count, b.hold_count) << n;
  }
  // A long release ends on exact zero: denormals are flushed.
  a.constant_block(0.0f, 400000);
  EXPECT_EQ(a.sqr_env, 0.0f);
  EXPECT_TRUE(a.check_denormal());
}

TEST(EnvFollowerRms, FollowsToneLevel) {
  // A steady sine's squared envelope rides near its mean square (0.5·amp²), its level near
  // amp/√2, with the ripple the attack allows.
  dsp::EnvFollowerRms env;
  env.set_attack_time(0.02f);
  env.set_release_time(0.02f);
  env.set_hold_time(0.0f);
  const auto x = dsptest::make_sine(1000, 44100, 44100, 0.5);
  std::vector<float> y(x.size());
  env.process_block(y.data(), x.data(), long(x.size()));
  double m = 0;
  for (size_t i = 22050; i < y.size(); ++i) {
    m += y[i];
  }
  m /= double(y.size() - 22050);
  EXPECT_NEAR(m, 0.5 / std::numbers::sqrt2, 0.01);
}

TEST(EnvFollowerRms, APairOrFourSideBySideAreEachFollowerAloneBitForBit) {
  // Two channels of different material (a tone with a gap, noise bursts, one NaN in a case; in
  // another, squares too small for a normal float and one too large for any) at different
  // speeds, run as a pair block by block against each follower alone: every level and the state
  // left behind equal to the bit. A hold on either side runs each alone. Four
  // side by side (a, b, b, a) likewise, a hold on any of them making two pairs, and six (a, b,
  // b, a, b, a), a hold on any making the four and a pair, and eight (a, b, b, a, b, a, a, b), a
  // hold on any making two fours. Where a case
  // gives later times, a's followers take them half-way through, their state kept; where it gives
  // a hold end, a's followers drop their hold there, in the tone, with a count still running (a
  // count without a length is a hold too, until it runs out).
  struct Case {
    float att_a, rel_a, att_b, rel_b, hold_a, hold_b;
    long block;
    bool nan_in_b;
    float later_att_a = -1, later_rel_a = -1;
    bool extremes_in_a = false;
    long hold_end_a = -1;
  };
  const Case cases[] = {
      {0.0005f, 0.08f, 0.002f, 0.01f, 0, 0, 512, false},
      {0.0002f, 0.0002f, 0.01f, 0.3f, 0, 0, 7, false},
      {0.0f, 0.05f, 0.0005f, 0.0f, 0, 0, 1, false},  // instant attack on one, instant release on the other
      {0.001f, 0.02f, 0.003f, 0.02f, 0, 0, 61, true},
      {0.001f, 0.02f, 0.001f, 0.02f, 0.002f, 0, 64, false},
      {0.001f, 0.02f, 0.001f, 0.02f, 0, 0.001f, 3, false},
      {0.0005f, 0.08f, 0.002f, 0.01f, 0, 0, 13, false, 0.004f, 0.004f},  // attack and release become one
      {0.004f, 0.004f, 0.002f, 0.01f, 0, 0, 5, false, 0.0002f, 0.05f},
      {0.0005f, 0.0002f, 0.002f, 0.01f, 0, 0, 9, false, -1, -1, true},
      {0.001f, 0.02f, 0.001f, 0.02f, 0.003f, 0, 8, false, -1, -1, false, 2000},
  };
  const long len = 3000;
  std::vector<float> xa = dsptest::make_sine(300, 44100, len, 0.9);
  std::fill(xa.begin() + 1000, xa.begin() + 1600, 0.0f);
  std::vector<float> xb(static_cast<size_t>(len), 0.0f);
  std::uint32_t r = 12345;
  for (long i = 0; i < len; ++i) {
    r = r * 1664525u + 1013904223u;
    const float noise = float(r >> 8) / float(1 << 23) - 1.0f;
    xb[size_t(i)] = ((i / 400) % 2 == 0) ? noise : 0.05f * noise;
  }
  for (const Case& c : cases) {
    std::vector<float> a_in = xa;
    if (c.extremes_in_a) {
      // In the gap the fast release brings the envelope down among the tiny squares (and the
      // zeros between them); the huge one makes it infinite, and then NaN.
      for (long i = 1000; i < 1600; i += 3) a_in[size_t(i)] = ((i % 2) == 0) ? 3e-23f : -1e-22f;
      a_in[2900] = 1e30f;
    }
    std::vector<float> b_in = xb;
    if (c.nan_in_b) {
      b_in[2500] = std::numeric_limits<float>::quiet_NaN();
    }
    dsp::EnvFollowerRms pa, pb, sa, sb;
    dsp::EnvFollowerRms quad[4];
    dsp::EnvFollowerRms six[6];
    dsp::EnvFollowerRms eight[8];  // a b b a, b a a b
    for (dsp::EnvFollowerRms* e : {&pa, &sa, &quad[0], &quad[3], &six[0], &six[3], &six[5], &eight[0], &eight[3],
                                   &eight[5], &eight[6]}) {
      e->set_attack_time(c.att_a);
      e->set_release_time(c.rel_a);
      e->set_hold_time(c.hold_a);
      e->clear_buffers();
    }
    for (dsp::EnvFollowerRms* e : {&pb, &sb, &quad[1], &quad[2], &six[1], &six[2], &six[4], &eight[1], &eight[2],
                                   &eight[4], &eight[7]}) {
      e->set_attack_time(c.att_b);
      e->set_release_time(c.rel_b);
      e->set_hold_time(c.hold_b);
      e->clear_buffers();
    }
    const size_t count = static_cast<size_t>(len);
    std::vector<float> ya(count), yb(count), za(count), zb(count);
    std::vector<float> yq[4] = {std::vector<float>(count), std::vector<float>(count), std::vector<float>(count),
                                std::vector<float>(count)};
    std::vector<std::vector<float>> ys(6, std::vector<float>(count));
    std::vector<std::vector<float>> y8(8, std::vector<float>(count));
    const auto is_a8 = [](int k) { return k == 0 || k == 3 || k == 5 || k == 6; };
    bool moved = false;
    for (long pos = 0; pos < len; pos += c.block) {
      const long n = std::min(c.block, len - pos);
      if (c.later_att_a >= 0 && !moved && 2 * pos >= len) {
        for (dsp::EnvFollowerRms* e : {&pa, &sa, &quad[0], &quad[3], &six[0], &six[3], &six[5], &eight[0], &eight[3],
                                       &eight[5], &eight[6]}) {
          e->set_attack_time(c.later_att_a);
          e->set_release_time(c.later_rel_a);
        }
        moved = true;
      }
      if (pos == c.hold_end_a) {
        for (dsp::EnvFollowerRms* e : {&pa, &sa, &quad[0], &quad[3], &six[0], &six[3], &six[5], &eight[0], &eight[3],
                                       &eight[5], &eight[6]}) {
          ASSERT_GT(e->hold_count, 0);
          e->set_hold_time(0);
        }
      }
      dsp::EnvFollowerRms::process_block_sqr_pair(pa, pb, ya.data() + pos, yb.data() + pos, a_in.data() + pos,
                                                  b_in.data() + pos, n);
      dsp::EnvFollowerRms* const f[4] = {&quad[0], &quad[1], &quad[2], &quad[3]};
      float* const dst[4] = {yq[0].data() + pos, yq[1].data() + pos, yq[2].data() + pos, yq[3].data() + pos};
      const float* const src[4] = {a_in.data() + pos, b_in.data() + pos, b_in.data() + pos, a_in.data() + pos};
      dsp::EnvFollowerRms::process_block_sqr_quad(f, dst, src, n);
      dsp::EnvFollowerRms* const f6[6] = {&six[0], &six[1], &six[2], &six[3], &six[4], &six[5]};
      float* const dst6[6] = {ys[0].data() + pos, ys[1].data() + pos, ys[2].data() + pos,
                              ys[3].data() + pos, ys[4].data() + pos, ys[5].data() + pos};
      const float* const src6[6] = {a_in.data() + pos, b_in.data() + pos, b_in.data() + pos,
                                    a_in.data() + pos, b_in.data() + pos, a_in.data() + pos};
      dsp::EnvFollowerRms::process_block_sqr_quad_pair(f6, dst6, src6, n);
      dsp::EnvFollowerRms* f8[8];
      float* dst8[8];
      const float* src8[8];
      for (int k = 0; k < 8; ++k) {
        f8[k] = &eight[k];
        dst8[k] = y8[size_t(k)].data() + pos;
        src8[k] = (is_a8(k) ? a_in.data() : b_in.data()) + pos;
      }
      dsp::EnvFollowerRms::process_block_sqr_octet(f8, dst8, src8, n);
      sa.process_block_sqr(za.data() + pos, a_in.data() + pos, n);
      sb.process_block_sqr(zb.data() + pos, b_in.data() + pos, n);
    }
    const auto same = [](const std::vector<float>& u, const std::vector<float>& v) {
      return std::memcmp(u.data(), v.data(), u.size() * sizeof(float)) == 0;
    };
    EXPECT_TRUE(same(ya, za)) << "a, block " << c.block;
    EXPECT_TRUE(same(yb, zb)) << "b, block " << c.block;
    EXPECT_EQ(std::memcmp(&pa.sqr_env, &sa.sqr_env, sizeof(float)), 0) << c.block;
    EXPECT_EQ(std::memcmp(&pb.sqr_env, &sb.sqr_env, sizeof(float)), 0) << c.block;
    EXPECT_EQ(pa.hold_count, sa.hold_count);
    EXPECT_EQ(pb.hold_count, sb.hold_count);
    for (int k = 0; k < 4; ++k) {
      const dsp::EnvFollowerRms& s_ref = (k == 0 || k == 3) ? sa : sb;
      EXPECT_TRUE(same(yq[k], (k == 0 || k == 3) ? za : zb)) << "lane " << k << ", block " << c.block;
      EXPECT_EQ(std::memcmp(&quad[k].sqr_env, &s_ref.sqr_env, sizeof(float)), 0) << "lane " << k << ", " << c.block;
      EXPECT_EQ(quad[k].hold_count, s_ref.hold_count) << "lane " << k;
    }
    for (int k = 0; k < 6; ++k) {
      const bool is_a = (k == 0 || k == 3 || k == 5);
      const dsp::EnvFollowerRms& s_ref = is_a ? sa : sb;
      EXPECT_TRUE(same(ys[size_t(k)], is_a ? za : zb)) << "six, lane " << k << ", block " << c.block;
      EXPECT_EQ(std::memcmp(&six[k].sqr_env, &s_ref.sqr_env, sizeof(float)), 0) << "six, lane " << k;
      EXPECT_EQ(six[k].hold_count, s_ref.hold_count) << "six, lane " << k;
    }
    for (int k = 0; k < 8; ++k) {
      const dsp::EnvFollowerRms& s_ref = is_a8(k) ? sa : sb;
      EXPECT_TRUE(same(y8[size_t(k)], is_a8(k) ? za : zb)) << "eight, lane " << k << ", block " << c.block;
      EXPECT_EQ(std::memcmp(&eight[k].sqr_env, &s_ref.sqr_env, sizeof(float)), 0) << "eight, lane " << k;
      EXPECT_EQ(eight[k].hold_count, s_ref.hold_count) << "eight, lane " << k;
    }
    EXPECT_GT(za[500], 0.1f);  // the material reached the followers
  }
}

// Followers kept in lanes from block to block (EnvFollowerRmsLanes) against the same followers
// each run alone, bit for bit, through every road that touches a held follower's state: another
// set of followers in the same lanes, another lanes taking some of them, a pair or a follower
// alone (a mono or unlinked road), a clear, new times (a program change), a new rate
// (oversampling), a hold and its end, and the state read back after a settle.
TEST(EnvFollowerRms, LanesKeptBetweenBlocksAreEachFollowerAloneBitForBit) {
  enum Road { EIGHT, SIX_AND_PAIR, FOUR_ELSEWHERE, ALONE, CLEAR, TIMES, RATE, HOLD, HOLD_END, READ };
  struct Step {
    Road road;
    long block;
  };
  const Step steps[] = {
      {EIGHT, 8},    {EIGHT, 7},     {EIGHT, 1},     {SIX_AND_PAIR, 8}, {EIGHT, 64},  {FOUR_ELSEWHERE, 7},
      {EIGHT, 8},    {CLEAR, 8},     {EIGHT, 5},     {ALONE, 8},        {EIGHT, 8},   {TIMES, 9},
      {EIGHT, 64},   {READ, 8},      {EIGHT, 3},     {RATE, 8},         {SIX_AND_PAIR, 64}, {EIGHT, 8},
      {HOLD, 8},     {EIGHT, 64},    {SIX_AND_PAIR, 7}, {HOLD_END, 8},  {EIGHT, 200}, {FOUR_ELSEWHERE, 64},
      {SIX_AND_PAIR, 8}, {EIGHT, 8}, {READ, 1},
  };
  long len = 0;
  for (const Step& s : steps) len += s.block;
  std::vector<std::vector<float>> in(8, std::vector<float>(size_t(len)));
  std::uint32_t r = 777;
  for (int k = 0; k < 8; ++k) {
    for (long i = 0; i < len; ++i) {
      r = r * 1664525u + 1013904223u;
      const float noise = float(r >> 8) / float(1 << 23) - 1.0f;
      // Bursts of different lengths, so that the followers rise and fall at different times.
      in[size_t(k)][size_t(i)] = ((i / (40 + 13 * k)) % 2 == 0) ? noise : 0.01f * noise;
    }
  }
  in[6][300] = std::numeric_limits<float>::quiet_NaN();
  dsp::EnvFollowerRmsLanes lanes;
  dsp::EnvFollowerRms held[8];
  dsp::EnvFollowerRms alone[8];
  dsp::EnvFollowerRmsLanes other;
  for (int k = 0; k < 8; ++k) {
    for (dsp::EnvFollowerRms* e : {&held[k], &alone[k]}) {
      e->set_attack_time(0.0005f * float(k + 1));
      e->set_release_time(0.004f * float(k + 1));
      e->set_hold_time(0);
      e->clear_buffers();
    }
  }
  std::vector<std::vector<float>> y_held(8, std::vector<float>(size_t(len)));
  std::vector<std::vector<float>> y_alone(8, std::vector<float>(size_t(len)));
  long pos = 0;
  for (const Step& s : steps) {
    const long n = s.block;
    dsp::EnvFollowerRms* f[8];
    float* dst[8];
    const float* src[8];
    for (int k = 0; k < 8; ++k) {
      f[k] = &held[k];
      dst[k] = y_held[size_t(k)].data() + pos;
      src[k] = in[size_t(k)].data() + pos;
    }
    switch (s.road) {
      case CLEAR:
        held[3].clear_buffers();
        alone[3].clear_buffers();
        break;
      case TIMES:
        held[5].set_attack_time(0.0002f);
        alone[5].set_attack_time(0.0002f);
        held[5].set_release_time(0.05f);
        alone[5].set_release_time(0.05f);
        break;
      case RATE:
        for (int k = 0; k < 8; ++k) {
          held[k].set_sample_freq(88200.0f);
          alone[k].set_sample_freq(88200.0f);
        }
        break;
      case HOLD:
        held[2].set_hold_time(0.001f);
        alone[2].set_hold_time(0.001f);
        break;
      case HOLD_END:
        held[2].set_hold_time(0);
        alone[2].set_hold_time(0);
        break;
      case READ:
        for (int k = 0; k < 8; ++k) {
          held[k].settle();
          EXPECT_EQ(std::memcmp(&held[k].sqr_env, &alone[k].sqr_env, sizeof(float)), 0) << k << " at " << pos;
          EXPECT_EQ(held[k].hold_count, alone[k].hold_count) << k << " at " << pos;
        }
        break;
      default:
        break;
    }
    if (s.road == SIX_AND_PAIR) {
      lanes.process(f, dst, src, 6, n);
      dsp::EnvFollowerRms::process_block_sqr_pair(held[6], held[7], dst[6], dst[7], src[6], src[7], n);
    } else if (s.road == FOUR_ELSEWHERE) {
      // Four of the eight taken by other lanes, the rest run as a quad on their own.
      other.process(f + 4, dst + 4, src + 4, 4, n);
      dsp::EnvFollowerRms::process_block_sqr_quad(f, dst, src, n);
    } else if (s.road == ALONE) {
      // Two pairs of held followers, then the rest one by one.
      dsp::EnvFollowerRms::process_block_sqr_pair(held[0], held[1], dst[0], dst[1], src[0], src[1], n);
      dsp::EnvFollowerRms::process_block_sqr_pair(held[2], held[3], dst[2], dst[3], src[2], src[3], n);
      for (int k = 4; k < 8; ++k) held[k].process_block_sqr(dst[k], src[k], n);
    } else {
      lanes.process(f, dst, src, 8, n);
    }
    for (int k = 0; k < 8; ++k) alone[k].process_block_sqr(y_alone[size_t(k)].data() + pos, src[k], n);
    pos += n;
  }
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(std::memcmp(y_held[size_t(k)].data(), y_alone[size_t(k)].data(), size_t(len) * sizeof(float)), 0)
        << "follower " << k;
  }
}

TEST(EnvFollowers, ProcessingAllocatesNothing) {
  const auto x = dsptest::make_sine(1000, 44100, 512);
  std::vector<float> y(512);
  dsp::EnvFollowerBase base;
  dsp::EnvFollowerPeakAR peak;
  dsp::EnvFollowerRms rms;
  dsp::EnvFollowerRms rms_a, rms_b, rms_a2, rms_b2;  // without a hold: the pair's lanes, the eight's
  std::vector<float> y_2(512), y_r2(512);
  for (dsp::EnvFollowerRms* e : {&rms_a, &rms_b, &rms_a2, &rms_b2}) {
    e->set_hold_time(0.0f);
    e->clear_buffers();
  }
  std::vector<float> y_r(512);
  dsp::EnvFollowerRms rms_four[4];  // without a hold: the four lanes
  for (dsp::EnvFollowerRms& e : rms_four) {
    e.set_hold_time(0.0f);
    e.clear_buffers();
  }
  dsp::EnvFollowerRms* const four[4] = {&rms_four[0], &rms_four[1], &rms_four[2], &rms_four[3]};
  std::vector<float> y_q[4] = {std::vector<float>(512), std::vector<float>(512), std::vector<float>(512),
                               std::vector<float>(512)};
  float* const dst[4] = {y_q[0].data(), y_q[1].data(), y_q[2].data(), y_q[3].data()};
  const float* const src[4] = {x.data(), x.data(), x.data(), x.data()};
  zolt::test::AllocCounter count;
  base.process_block(y.data(), x.data(), 512);
  base.analyse_block(x.data(), 512);
  base.skip_constant_block(0.3f, 512);
  peak.process_block(y.data(), x.data(), 512);
  rms.process_block(y.data(), x.data(), 512);
  rms.process_block_no_sqrt(y.data(), x.data(), 512);
  rms.analyse_block(x.data(), 512);
  rms.analyse_block_no_sqrt(x.data(), 512);
  rms.constant_block(0.1f, 512);
  dsp::EnvFollowerRms::process_block_sqr_pair(rms_a, rms_b, y.data(), y_r.data(), x.data(), x.data(), 512);
  dsp::EnvFollowerRms::process_block_sqr_quad(four, dst, src, 512);
  dsp::EnvFollowerRms* const eight[8] = {four[0], four[1], four[2], four[3], &rms_a, &rms_b, &rms_a2, &rms_b2};
  float* const dst8[8] = {dst[0], dst[1], dst[2], dst[3], y.data(), y_r.data(), y_2.data(), y_r2.data()};
  const float* const src8[8] = {x.data(), x.data(), x.data(), x.data(), x.data(), x.data(), x.data(), x.data()};
  dsp::EnvFollowerRms::process_block_sqr_octet(eight, dst8, src8, 512);
  EXPECT_EQ(count.count(), 0);
}
