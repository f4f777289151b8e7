#include "fourbrine/DistoUnitDsp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "dsp/BasicMixing.h"
#include "dsp/BiquadS.h"
#include "dsp/BiquadTpt.h"
#include "dsp/Filter2p.h"
#include "fourbrine/CpuOpt.h"

namespace {

using fourbrine::DistoUnitDsp;

constexpr double pi = 3.14159265358979323846;

struct Settings {
  float type, level, density;
};

// The settings into the kernel, for a block of nbr_spl frames.
void set(DistoUnitDsp& k, const Settings& s, long nbr_spl) {
  k.set_level(s.level);
  k.set_type(s.type);
  k.set_density(s.density);
  k.update(nbr_spl);
}

// Renders len frames of a sine through a kernel set once, in sub-blocks of 64 in the owner's
// order; returns the output.
std::vector<float> render(DistoUnitDsp& k, const Settings& s, double freq, float amp, long len, long from = 0) {
  std::vector<float> out;
  alignas(16) float buf[64];
  for (long pos = 0; pos < len; pos += 64) {
    k.save_old();
    if (pos == 0) set(k, s, 64);
    for (int i = 0; i < 64; ++i) buf[i] = amp * float(std::sin(2 * pi * freq * double(from + pos + i) / 44100.0));
    k.process_block(buf, 64);
    out.insert(out.end(), buf, buf + 64);
  }
  return out;
}

float rms(const std::vector<float>& v, size_t from) {
  double s = 0;
  for (size_t i = from; i < v.size(); ++i) s += double(v[i]) * v[i];
  return float(std::sqrt(s / double(v.size() - from)));
}

int zero_crossings(const std::vector<float>& v, size_t from, size_t to) {
  int n = 0;
  for (size_t i = from + 1; i < to; ++i) n += ((v[i - 1] < 0) != (v[i] < 0)) ? 1 : 0;
  return n;
}

class FourbDistoUnitDsp : public ::testing::Test {
protected:
  void SetUp() override {
    fourbrine::CpuOpt::setup();
    k.set_sample_freq(44100);
    k.clear_buffers();
  }
  DistoUnitDsp k;
  static constexpr long len = 44100 / 4;  // the detectors settle within 0.05 s
  static constexpr size_t settled = 44100 / 8;
};

TEST_F(FourbDistoUnitDsp, BypassAtTheThresholdShapesAbove) {
  // Density 1: the post gain leaves the shaped level, whose small-signal gain is 64^level.
  const float amp = 0.01f;
  const float in_rms = amp / std::sqrt(2.0f);
  const auto bypass = render(k, {0, 0.005f, 1}, 1000, amp, len);
  EXPECT_NEAR(rms(bypass, settled) / in_rms, 1.0f, 0.002f);
  DistoUnitDsp k2;
  k2.set_sample_freq(44100);
  k2.clear_buffers();
  const auto shaped = render(k2, {0, 0.006f, 1}, 1000, amp, len);
  EXPECT_NEAR(rms(shaped, settled) / in_rms, std::pow(64.0f, 0.006f), 0.003f);
}

TEST_F(FourbDistoUnitDsp, OverdriveAtLevelOneHasSmallSignalGain64) {
  const float amp = 1e-4f;
  const auto out = render(k, {0, 1, 1}, 1000, amp, len);
  EXPECT_NEAR(rms(out, settled) / (amp / std::sqrt(2.0f)), 64.0f, 0.5f);
  EXPECT_NEAR(DistoUnitDsp::eval_boost(1e9f) * (0.060546875f / 1.00390625f + 0.5f), 0.5461f, 1e-4f);
}

// Density 0 brings the output back to the input RMS, density 1 keeps the shaped signal: both are
// the same waveform, scaled.
TEST_F(FourbDistoUnitDsp, DensityDrawsTheLoudnessBackToTheInput) {
  const float amp = 0.1f;
  const auto d0 = render(k, {0, 0.7f, 0}, 500, amp, len);
  DistoUnitDsp k1;
  k1.set_sample_freq(44100);
  k1.clear_buffers();
  const auto d1 = render(k1, {0, 0.7f, 1}, 500, amp, len);
  const float in_rms = amp / std::sqrt(2.0f);
  EXPECT_NEAR(rms(d0, settled) / in_rms, 1.0f, 0.01f);
  const float ratio = rms(d1, settled) / rms(d0, settled);
  EXPECT_GT(ratio, 3.0f);
  for (size_t i = settled; i < d0.size(); ++i) ASSERT_NEAR(d1[i], d0[i] * ratio, 0.01f * ratio * amp) << i;
}

TEST_F(FourbDistoUnitDsp, OutputRmsNeverAboveTwo) {
  for (float level : {0.0f, 0.5f}) {
    DistoUnitDsp kk;
    kk.set_sample_freq(44100);
    kk.clear_buffers();
    const auto out = render(kk, {0, level, 0}, 200, 10.0f, len);  // input RMS 7.07
    EXPECT_NEAR(rms(out, settled), 2.0f, 0.05f) << level;
  }
}

TEST_F(FourbDistoUnitDsp, ASilentBlockHoldsOnlyTheFourOffsets) {
  render(k, {0, 0.5f, 0.5f}, 100, 0.0f, 256);
  alignas(16) float buf[64] = {};
  k.save_old();
  k.process_block(buf, 64);
  EXPECT_EQ(k.get_post_gain(), 0.0f);
  for (int i = 0; i < 64; ++i) {
    const float want = (i == 0) ? 5e-10f : (i == 16 || i == 32) ? -1e-10f : (i == 48) ? 3e-10f : 0.0f;
    ASSERT_EQ(buf[i], want) << i;
  }
  alignas(16) float small[3] = {};
  k.save_old();
  k.process_block(small, 3);
  EXPECT_EQ(small[0], 3e-10f);
  EXPECT_EQ(small[1], 0.0f);
}

TEST_F(FourbDistoUnitDsp, PuncherAtLevelOneFoldsTheSine) {
  const auto od = render(k, {0, 1, 0}, 100, 1.0f, len);
  DistoUnitDsp kp;
  kp.set_sample_freq(44100);
  kp.clear_buffers();
  const auto pn = render(kp, {1, 1, 0}, 100, 1.0f, len);
  // Over ten input periods: the overdrive crosses zero twice a period, the folder many times.
  const size_t from = settled, to = settled + 4410;
  EXPECT_NEAR(zero_crossings(od, from, to), 20, 1);
  EXPECT_GT(zero_crossings(pn, from, to), 100);
  EXPECT_NEAR(kp.get_pn_drive(), 72.7f, 0.1f);
}

TEST_F(FourbDistoUnitDsp, ALevelChangeCrossFadesWithoutAStep) {
  std::vector<float> out;
  alignas(16) float buf[64];
  for (long pos = 0; pos < 4096; pos += 64) {
    k.save_old();
    if (pos == 0 || pos == 2048) {
      k.set_level(pos == 0 ? 0.2f : 0.9f);
      k.set_type(0);
      k.set_density(1);  // no loudness compensation: the shapers alone
      k.update(64);
    }
    for (int i = 0; i < 64; ++i) buf[i] = 0.3f * float(std::sin(2 * pi * 100.0 * double(pos + i) / 44100.0));
    k.process_block(buf, 64);
    out.insert(out.end(), buf, buf + 64);
  }
  // The steps of the two steady drives bound those across the change.
  auto max_step = [&](size_t from, size_t to) {
    float m = 0;
    for (size_t i = from; i < to; ++i) m = std::max(m, std::fabs(out[i] - out[i - 1]));
    return m;
  };
  const float steady = std::max(max_step(1024, 2048), max_step(3072, 4096));
  EXPECT_LT(max_step(2048, 3072), 1.1f * steady);
  EXPECT_GT(max_step(3072, 4096), 2 * max_step(1024, 2048));  // the drive did change
}

// Noise through a bypassed kernel (level 0) for 0.3 s, then level 1 arriving on a sub-block of
// one small frame, as a MIDI event cuts one, and 64-frame sub-blocks after it: the shaped
// output stays near its settled level from the first frame, at every rate and on both the
// single and the paired path. The resting output detector used to start from zero there, and
// the post gain of that frame (input RMS over one frame's) reached the thousands.
TEST(FourbDistoUnitDspOnset, ShapersComingInAfterABypassKeepTheLevel) {
  fourbrine::CpuOpt::setup();
  for (float fs : {44100.0f, 48000.0f, 96000.0f}) {
    for (bool pair : {false, true}) {
      SCOPED_TRACE(testing::Message() << fs << (pair ? " pair" : " single"));
      DistoUnitDsp k[2];
      for (DistoUnitDsp& d : k) {
        d.set_sample_freq(fs);
        d.clear_buffers();
      }
      uint32_t seed = 12345;
      auto noise = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return float(int32_t(seed)) * (0.5f / 2147483648.0f);
      };
      const long onset = long(0.3f * fs);
      const long len = onset + long(0.2f * fs);
      std::vector<float> out;
      DistoUnitDsp::Lanes lanes;
      alignas(16) float buf[2][64];
      long pos = 0;
      while (pos < len) {
        const long n = (pos == onset) ? 1 : std::min<long>(64, (pos < onset ? onset : len) - pos);
        for (DistoUnitDsp& d : k) {
          d.save_old();
          if (pos == 0 || pos == onset) {
            d.set_level(pos == 0 ? 0.0f : 1.0f);
            d.set_type(0);
            d.set_density(0);
            d.update(n);
          }
        }
        for (long i = 0; i < n; ++i) buf[0][i] = buf[1][i] = (pos == onset) ? 0.002f : noise();
        if (pair) {
          DistoUnitDsp::process_block_pair(lanes, k[0], buf[0], k[1], buf[1], n);
        } else {
          k[0].process_block(buf[0], n);
        }
        out.insert(out.end(), buf[0], buf[0] + n);
        pos += n;
      }
      float peak = 0;
      for (size_t i = size_t(onset); i < out.size(); ++i) peak = std::max(peak, std::fabs(out[i]));
      const size_t ten_ms = size_t(0.01f * fs);
      auto win_rms = [&](size_t from) {
        double sum = 0;
        for (size_t i = from; i < from + ten_ms; ++i) sum += double(out[i]) * out[i];
        return std::sqrt(sum / double(ten_ms));
      };
      const double settled = win_rms(out.size() - ten_ms);
      EXPECT_GT(settled, 0.1);
      EXPECT_LT(peak, 1.5f);
      EXPECT_LT(win_rms(size_t(onset)), 2 * settled);
    }
  }
}

// The tables go through the curves at every knot, and hold their ends outside.
TEST_F(FourbDistoUnitDsp, ShaperTablesMeetTheCurvesAtEveryKnot) {
  for (int a = -16; a <= 16; ++a) {
    const double f = std::atan(a * pi / 2) * 2 / pi;
    EXPECT_NEAR(DistoUnitDsp::eval_boost(float(a)), f, 1e-6) << a;
  }
  const float top = DistoUnitDsp::BoostTable::get_val_plus_inf();
  EXPECT_NEAR(top, 0.97468f, 1e-5f);
  EXPECT_EQ(DistoUnitDsp::eval_boost(16.5f), top);
  EXPECT_EQ(DistoUnitDsp::eval_boost(-1e30f), -top);
  for (int u = -16; u <= 32; ++u) {
    EXPECT_NEAR(DistoUnitDsp::eval_punch(float(u)), std::sin(2 * pi * u / 16.0), 2e-5) << u;  // float cubics in absolute position
  }
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(DistoUnitDsp::eval_boost(nan), top);
  for (float w : {nan, inf, -inf, 3e9f, -3e9f}) {
    EXPECT_NEAR(DistoUnitDsp::eval_punch(w), 0.0f, 1e-6f) << w;  // a whole number of periods
  }
}

}  // namespace

// The two channels side by side give each channel's own render bit for bit and keep its state:
// one channel bypassed and the other driven, both driven with different types, both bypassed,
// both on the overdrive alone,
// a level crossing the threshold, type and level changes mid-run, silence, odd block lengths
// and blocks longer than the paired path shapes at a time.
TEST(FourbDistoUnitDspPair, MatchesEachChannelAloneBitForBit) {
  fourbrine::CpuOpt::setup();
  struct Step {
    Settings l, r;
  };
  const Step steps[] = {
      {{0, 0.0f, 0.5f}, {0, 0.6f, 0.2f}},  {{1, 0.8f, 0.0f}, {0.4f, 0.3f, 1.0f}},
      {{0.4f, 0.005f, 0.5f}, {1, 0.006f, 0.5f}}, {{0, 1.0f, 0.7f}, {1, 0.0f, 0.3f}},
      {{0.7f, 0.9f, 0.1f}, {0.7f, 0.9f, 0.1f}},  {{0.2f, 0.0f, 0.5f}, {0.9f, 0.004f, 0.5f}},
      {{0, 0.5f, 0.3f}, {0, 0.8f, 0.6f}},
  };
  DistoUnitDsp pair[2];
  DistoUnitDsp alone[2];
  DistoUnitDsp::Lanes lanes;
  for (DistoUnitDsp* k : {&pair[0], &pair[1], &alone[0], &alone[1]}) {
    k->set_sample_freq(44100);
    k->clear_buffers();
  }
  alignas(16) float pl[160], pr[160], al[160], ar[160];
  long t = 0;
  const long lens[] = {64, 17, 1, 64, 40, 64, 3, 150};
  for (int blk = 0; blk < 252; ++blk) {
    const long n = lens[blk % 8];
    const Step& s = steps[(blk / 12) % 7];
    for (DistoUnitDsp* k : {&pair[0], &pair[1], &alone[0], &alone[1]}) k->save_old();
    if (blk % 12 == 0) {
      for (int c = 0; c < 2; ++c) {
        const Settings& v = (c == 0) ? s.l : s.r;
        for (DistoUnitDsp* k : {&pair[c], &alone[c]}) set(*k, v, n);
      }
    }
    const float amp = (blk % 40 < 4) ? 0.0f : 0.7f;
    for (long i = 0; i < n; ++i, ++t) {
      pl[i] = al[i] = amp * float(std::sin(2 * pi * 220.0 * double(t) / 44100.0)) + 0.05f;
      pr[i] = ar[i] = amp * float(std::sin(2 * pi * 1300.0 * double(t) / 44100.0));
    }
    DistoUnitDsp::process_block_pair(lanes, pair[0], pl, pair[1], pr, n);
    alone[0].process_block(al, n);
    alone[1].process_block(ar, n);
    ASSERT_EQ(0, std::memcmp(pl, al, size_t(n) * sizeof(float))) << "left, block " << blk;
    ASSERT_EQ(0, std::memcmp(pr, ar, size_t(n) * sizeof(float))) << "right, block " << blk;
    ASSERT_EQ(pair[0].get_post_gain(), alone[0].get_post_gain());
    ASSERT_EQ(pair[1].get_post_gain(), alone[1].get_post_gain());
  }
  EXPECT_NE(alone[0].get_post_gain(), 1.0f);  // the run did drive and compensate
}

// Two bands' pairs side by side give each channel as it comes alone, bit for bit: all four
// channels bypassed, all four driven (types, levels and densities of their own), some bypassed
// (the pairs apart), levels crossing the threshold together, silence, odd block lengths and
// blocks longer than a pass; each channel has a signal of its own.
TEST(FourbDistoUnitDspPairs, TwoBandsSideBySideMatchEachChannelAloneBitForBit) {
  fourbrine::CpuOpt::setup();
  const Settings steps[][4] = {
      {{0, 0.0f, 0.5f}, {1, 0.0f, 0.2f}, {0.3f, 0.004f, 0.0f}, {0, 0.0f, 1.0f}},
      {{0, 0.6f, 0.2f}, {1, 0.8f, 0.0f}, {0.4f, 0.3f, 1.0f}, {0.7f, 0.9f, 0.1f}},
      {{0, 0.006f, 0.5f}, {1, 0.007f, 0.5f}, {0.5f, 0.01f, 0.5f}, {0, 0.5f, 0.5f}},
      {{0.2f, 0.0f, 0.5f}, {0.9f, 0.004f, 0.5f}, {0, 0.0f, 0.3f}, {1, 0.0f, 0.6f}},
      {{1, 1.0f, 0.7f}, {0, 1.0f, 0.0f}, {0.6f, 0.2f, 0.3f}, {0.6f, 0.2f, 0.3f}},
      {{0, 0.0f, 0.5f}, {0, 0.0f, 0.5f}, {1, 0.5f, 0.5f}, {0, 0.0f, 0.5f}},
  };
  constexpr int nbr_steps = int(sizeof(steps) / sizeof(steps[0]));
  DistoUnitDsp side[4];
  DistoUnitDsp alone[4];
  DistoUnitDsp::Lanes lanes;
  DistoUnitDsp::Lanes pair_lanes[2];
  DistoUnitDsp::Lanes* const pair_lanes_ptr[2] = {&pair_lanes[0], &pair_lanes[1]};
  for (int c = 0; c < 4; ++c) {
    for (DistoUnitDsp* k : {&side[c], &alone[c]}) {
      k->set_sample_freq(44100);
      k->clear_buffers();
    }
  }
  const double freq[4] = {220.0, 1300.0, 77.0, 5100.0};
  const float offset[4] = {0.05f, 0.0f, -0.1f, 0.02f};
  alignas(16) float sb[4][160];
  alignas(16) float ab[4][160];
  float* const side_buf[4] = {sb[0], sb[1], sb[2], sb[3]};
  DistoUnitDsp* const side_unit[4] = {&side[0], &side[1], &side[2], &side[3]};
  long t = 0;
  const long lens[] = {64, 17, 1, 64, 150, 6, 3, 130};
  for (int blk = 0; blk < 12 * nbr_steps * 2; ++blk) {
    const long n = lens[blk % 8];
    const Settings* s = steps[(blk / 12) % nbr_steps];
    for (int c = 0; c < 4; ++c) {
      for (DistoUnitDsp* k : {&side[c], &alone[c]}) {
        k->save_old();
        if (blk % 12 == 0) set(*k, s[c], n);
      }
    }
    const float amp = (blk % 40 < 4) ? 0.0f : 0.7f;
    for (long i = 0; i < n; ++i, ++t) {
      for (int c = 0; c < 4; ++c) {
        sb[c][i] = ab[c][i] = amp * float(std::sin(2 * pi * freq[c] * double(t) / 44100.0)) + offset[c];
      }
    }
    DistoUnitDsp::process_block_pairs(lanes, pair_lanes_ptr, side_unit, side_buf, n);
    for (int c = 0; c < 4; ++c) {
      alone[c].process_block(ab[c], n);
      ASSERT_EQ(0, std::memcmp(sb[c], ab[c], size_t(n) * sizeof(float))) << "channel " << c << ", block " << blk;
      ASSERT_EQ(side[c].get_post_gain(), alone[c].get_post_gain()) << "channel " << c << ", block " << blk;
    }
  }
}

// Bypassed channels keep a post gain of 1 while their level stays within its bounds, and the
// paired paths then leave the block as it is: at every level the four channels side by side and
// the two pairs give each channel alone, bit for bit. Each channel's sine swells from silence
// through a near-silent level to well past an RMS of 2 and back, at a pace of its own, so that
// the level crosses both bounds while the others stay inside them (and the post gain glides
// down and back up to 1); a NaN burst and a clear in the run, odd block lengths.
TEST(FourbDistoUnitDspPairs, BypassedChannelsAcrossTheUnitGainBoundsMatchEachChannelAloneBitForBit) {
  fourbrine::CpuOpt::setup();
  DistoUnitDsp quad_unit[4];
  DistoUnitDsp pair_unit[4];
  DistoUnitDsp alone[4];
  DistoUnitDsp::Lanes quad;
  DistoUnitDsp::Lanes quad_pairs[2];
  DistoUnitDsp::Lanes* const quad_pairs_ptr[2] = {&quad_pairs[0], &quad_pairs[1]};
  DistoUnitDsp::Lanes duo[2];
  for (int c = 0; c < 4; ++c) {
    for (DistoUnitDsp* k : {&quad_unit[c], &pair_unit[c], &alone[c]}) {
      k->set_sample_freq(44100);
      k->clear_buffers();
      k->save_old();
      set(*k, {float(c % 2), 0.0f, 0.5f}, 8);
    }
  }
  DistoUnitDsp* const quad_ptr[4] = {&quad_unit[0], &quad_unit[1], &quad_unit[2], &quad_unit[3]};
  const double freq[4] = {220.0, 1300.0, 77.0, 5100.0};
  const double pace[4] = {1.0, 1.3, 0.7, 1.9};
  alignas(16) float qb[4][80];
  alignas(16) float pb[4][80];
  alignas(16) float ab[4][80];
  float* const qbuf[4] = {qb[0], qb[1], qb[2], qb[3]};
  const float nan = std::numeric_limits<float>::quiet_NaN();
  int seen_unit = 0;
  int seen_below = 0;
  int seen_silent = 0;
  long t = 0;
  const long lens[] = {8, 64, 7, 8, 1, 13, 8, 64};
  for (int blk = 0; blk < 2400; ++blk) {
    const long n = lens[blk % 8];
    for (int c = 0; c < 4; ++c) {
      for (DistoUnitDsp* k : {&quad_unit[c], &pair_unit[c], &alone[c]}) {
        if (blk == 1500 && c == 3) k->clear_buffers();
        k->save_old();
      }
    }
    for (long i = 0; i < n; ++i, ++t) {
      for (int c = 0; c < 4; ++c) {
        // 0 at the start and at each turn, up to 4.5 (an RMS of about 3.2) between.
        const double u = std::sin(pi * pace[c] * double(t) / 30000.0);
        const double amp = 4.5 * u * u * u * u;
        const float x = float(amp * std::sin(2 * pi * freq[c] * double(t) / 44100.0));
        qb[c][i] = pb[c][i] = ab[c][i] = x;
      }
    }
    if (blk == 900) qb[1][n / 2] = pb[1][n / 2] = ab[1][n / 2] = nan;
    DistoUnitDsp::process_block_pairs(quad, quad_pairs_ptr, quad_ptr, qbuf, n);
    DistoUnitDsp::process_block_pair(duo[0], pair_unit[0], pb[0], pair_unit[1], pb[1], n);
    DistoUnitDsp::process_block_pair(duo[1], pair_unit[2], pb[2], pair_unit[3], pb[3], n);
    for (int c = 0; c < 4; ++c) {
      alone[c].process_block(ab[c], n);
      ASSERT_EQ(0, std::memcmp(qb[c], ab[c], size_t(n) * sizeof(float))) << "quad, channel " << c << ", block " << blk;
      ASSERT_EQ(0, std::memcmp(pb[c], ab[c], size_t(n) * sizeof(float))) << "pair, channel " << c << ", block " << blk;
      ASSERT_EQ(quad_unit[c].get_post_gain(), alone[c].get_post_gain()) << "channel " << c << ", block " << blk;
      ASSERT_EQ(pair_unit[c].get_post_gain(), alone[c].get_post_gain()) << "channel " << c << ", block " << blk;
      const float g = alone[c].get_post_gain();
      seen_unit += (g == 1.0f) ? 1 : 0;
      seen_below += (g > 0.0f && g < 1.0f) ? 1 : 0;
      seen_silent += (g == 0.0f) ? 1 : 0;
    }
    if (blk == 900) {
      for (DistoUnitDsp* k : {&quad_unit[1], &pair_unit[1], &alone[1]}) k->clear_buffers();
    }
  }
  EXPECT_GT(seen_unit, 0);
  EXPECT_GT(seen_below, 0);
  EXPECT_GT(seen_silent, 0);
}

// The paired paths keep the channels' detectors and DC blockers in lanes from block to block.
// Four channels go through every path in turn (both bands' pairs side by side, each band's pair
// on its own lanes, a band's pair beside two channels alone, all alone), with the settings
// moving channels in and out of the bypass, a clear and a rate change of one channel, silence
// and odd block lengths; each channel comes out as a twin that always runs alone, bit for bit.
// The held lanes must show in use, or the run would not try them.
TEST(FourbDistoUnitDspLanes, HeldStateFollowsEveryPathBitForBit) {
  fourbrine::CpuOpt::setup();
  const Settings steps[][4] = {
      {{0, 0.0f, 0.5f}, {1, 0.0f, 0.2f}, {0.3f, 0.004f, 0.0f}, {0, 0.0f, 1.0f}},
      {{0, 0.6f, 0.2f}, {1, 0.8f, 0.0f}, {0.4f, 0.3f, 1.0f}, {0.7f, 0.9f, 0.1f}},
      {{0, 0.0f, 0.5f}, {0, 0.7f, 0.5f}, {1, 0.0f, 0.5f}, {0, 0.0f, 0.5f}},
      {{0.5f, 0.2f, 0.5f}, {0.5f, 0.3f, 0.5f}, {0, 0.0f, 0.3f}, {1, 0.0f, 0.6f}},
      {{1, 1.0f, 0.7f}, {0, 1.0f, 0.0f}, {0.6f, 0.2f, 0.3f}, {0.6f, 0.2f, 0.3f}},
  };
  constexpr int nbr_steps = int(sizeof(steps) / sizeof(steps[0]));
  enum Path { PAIRS, TWO_PAIRS, PAIR_AND_ALONE, ALONE, NBR_PATHS };
  // Made before the channels, so that the channels give their state back as they go.
  DistoUnitDsp::Lanes quad;
  DistoUnitDsp::Lanes duo[2];
  DistoUnitDsp::Lanes* const duo_ptr[2] = {&duo[0], &duo[1]};
  DistoUnitDsp held[4];
  DistoUnitDsp alone[4];
  for (int c = 0; c < 4; ++c) {
    for (DistoUnitDsp* k : {&held[c], &alone[c]}) {
      k->set_sample_freq(44100);
      k->clear_buffers();
    }
  }
  DistoUnitDsp* const unit[4] = {&held[0], &held[1], &held[2], &held[3]};
  const double freq[4] = {220.0, 1300.0, 77.0, 5100.0};
  alignas(16) float hb[4][160];
  alignas(16) float ab[4][160];
  int seen_held[NBR_PATHS] = {};
  long t = 0;
  const long lens[] = {7, 1, 64, 13, 130, 3, 65};
  for (int blk = 0; blk < 9 * nbr_steps * NBR_PATHS; ++blk) {
    const long n = lens[blk % 7];
    const Settings* s = steps[(blk / 9) % nbr_steps];
    const Path path = Path((blk / 3) % NBR_PATHS);
    for (int c = 0; c < 4; ++c) {
      for (DistoUnitDsp* k : {&held[c], &alone[c]}) {
        if (blk == 100 && c == 2) k->clear_buffers();
        if (blk == 145 && c == 1) k->set_sample_freq(48000);
        k->save_old();
        if (blk % 9 == 0) set(*k, s[c], n);
      }
    }
    const float amp = (blk % 40 < 3) ? 0.0f : 0.7f;
    for (long i = 0; i < n; ++i, ++t) {
      for (int c = 0; c < 4; ++c) hb[c][i] = ab[c][i] = amp * float(std::sin(2 * pi * freq[c] * double(t) / 44100.0));
    }
    float* const hbuf[4] = {hb[0], hb[1], hb[2], hb[3]};
    bool in_lanes = false;
    switch (path) {
      case PAIRS:
        DistoUnitDsp::process_block_pairs(quad, duo_ptr, unit, hbuf, n);
        in_lanes = quad.holds<4>(unit);
        break;
      case TWO_PAIRS:
        DistoUnitDsp::process_block_pair(duo[0], held[0], hb[0], held[1], hb[1], n);
        DistoUnitDsp::process_block_pair(duo[1], held[2], hb[2], held[3], hb[3], n);
        in_lanes = duo[0].holds<2>(unit) || duo[1].holds<2>(unit + 2);
        break;
      case PAIR_AND_ALONE:
        DistoUnitDsp::process_block_pair(duo[1], held[2], hb[2], held[3], hb[3], n);
        held[0].process_block(hb[0], n);
        held[1].process_block(hb[1], n);
        in_lanes = duo[1].holds<2>(unit + 2);
        break;
      default:
        for (int c = 0; c < 4; ++c) held[c].process_block(hb[c], n);
        break;
    }
    if (in_lanes) ++seen_held[path];
    for (int c = 0; c < 4; ++c) {
      alone[c].process_block(ab[c], n);
      ASSERT_EQ(0, std::memcmp(hb[c], ab[c], size_t(n) * sizeof(float))) << "channel " << c << ", block " << blk;
      ASSERT_EQ(held[c].get_post_gain(), alone[c].get_post_gain()) << "channel " << c << ", block " << blk;
    }
  }
  EXPECT_GT(seen_held[PAIRS], 0);
  EXPECT_GT(seen_held[TWO_PAIRS], 0);
  EXPECT_GT(seen_held[PAIR_AND_ALONE], 0);
}

namespace {

// n frames of input for the shapers: a sine of growing and falling size, driven well past the
// table's ends; from five frames on, the first four a negative zero, a NaN, an infinity and a
// huge negative value.
void fill_shaper_input(float* buf, long n) {
  for (long i = 0; i < n; ++i) {
    buf[i] = 3.0f * float(std::sin(0.37 * double(i) + double(n))) * float(i % 9) / 4.0f;
  }
  if (n > 4) {
    buf[0] = -0.0f;
    buf[1] = std::numeric_limits<float>::quiet_NaN();
    buf[2] = std::numeric_limits<float>::infinity();
    buf[3] = -1e30f;
  }
}

}  // namespace

// The steady overdrive, four samples at a time, gives the shaper's value at every sample bit
// for bit: drives from clean to hard, block lengths that leave a tail, inputs past the table's
// ends, signed zeros and a NaN.
TEST(FourbDistoUnitDspShaper, SteadyOverdriveMatchesPerSampleBitForBit) {
  for (float level : {0.006f, 0.3f, 0.75f, 1.0f}) {
    DistoUnitDsp k;
    k.set_sample_freq(44100);
    k.clear_buffers();
    k.set_type(0);
    k.set_level(level);
    k.update(64);
    k.save_old();
    for (long n : {64L, 61L, 7L, 3L, 1L}) {
      alignas(16) float buf[64];
      float ref[64];
      fill_shaper_input(buf, n);
      for (long i = 0; i < n; ++i) {
        ref[i] = 0.0f + DistoUnitDsp::eval_boost(buf[i] * k.get_od_drive()) * k.get_od_gain();
      }
      k.process_disto_overdrive(buf, n);
      ASSERT_EQ(0, std::memcmp(buf, ref, size_t(n) * sizeof(float))) << "level " << level << ", " << n << " frames";
    }
  }
}

// The overdrive cross-fading to a new level, four samples at a time, gives what it gives a
// sample a call (the per-sample loop), bit for bit, the fades moving on across the groups and
// into the tail: levels up and down (to one that bypasses after the block), block lengths
// that leave a tail or have no group of four, inputs past the table's ends, signed zeros and
// a NaN.
TEST(FourbDistoUnitDspShaper, OverdriveCrossFadeMatchesSampleByCallBitForBit) {
  const float levels[][2] = {{0.006f, 0.3f}, {0.3f, 1.0f}, {1.0f, 0.75f}, {0.5f, 0.0f}};
  for (const auto& lv : levels) {
    for (long n : {64L, 61L, 7L, 3L}) {
      DistoUnitDsp block;  // the block in one call
      DistoUnitDsp single;  // a sample a call
      for (DistoUnitDsp* k : {&block, &single}) {
        k->set_sample_freq(44100);
        k->clear_buffers();
        k->set_type(0);
        k->set_level(lv[0]);
        k->update(n);
        k->save_old();
        k->set_level(lv[1]);
        k->update(n);
      }
      alignas(16) float a[64];
      float b[64];
      fill_shaper_input(a, n);
      std::memcpy(b, a, sizeof(b));
      block.process_disto_overdrive(a, n);
      for (long i = 0; i < n; ++i) single.process_disto_overdrive(b + i, 1);
      ASSERT_EQ(0, std::memcmp(a, b, size_t(n) * sizeof(float))) << "level " << lv[0] << " to " << lv[1] << ", " << n
                                                                    << " frames";
    }
  }
}

// Every steady shaper, four samples at a time, gives what it gives one sample a call (the
// per-sample loop) bit for bit: the overdrive, the puncher and mixes of the two, drives from
// clean to hard, block lengths that leave a tail, inputs that drive the puncher to the ends of
// its range and past them, signed zeros, tiny values, infinities and a NaN.
TEST(FourbDistoUnitDspShaper, SteadyShapersMatchOneSampleACallBitForBit) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const float odd[] = {-0.0f, nan, inf, -inf, -1e30f, 1e30f, 1e-30f, -1e-30f, 20000.0f, -20000.0f, 0.0f};
  for (float type : {0.0f, 1.0f, 0.4f, 0.9375f}) {
    for (float level : {0.006f, 0.3f, 0.75f, 1.0f}) {
      DistoUnitDsp block;
      DistoUnitDsp one;
      for (DistoUnitDsp* k : {&block, &one}) {
        k->set_sample_freq(44100);
        k->clear_buffers();
        k->set_type(type);
        k->set_level(level);
        k->update(64);
        k->save_old();
      }
      for (long n : {64L, 61L, 7L, 3L, 1L}) {
        alignas(16) float buf[64];
        float ref[64];
        for (long i = 0; i < n; ++i) {
          buf[i] = 3.0f * float(std::sin(0.37 * double(i) + double(n))) * float(i % 9) / 4.0f;
        }
        if (n > 11) std::memcpy(buf + 1, odd, sizeof(odd));
        std::memcpy(ref, buf, size_t(n) * sizeof(float));
        block.process_disto(buf, n);
        for (long i = 0; i < n; ++i) one.process_disto(ref + i, 1);
        ASSERT_EQ(0, std::memcmp(buf, ref, size_t(n) * sizeof(float)))
            << "type " << type << ", level " << level << ", " << n << " frames";
      }
    }
  }
}

// At density 0 the loudness compensation takes the level quotient as it is; a density so small
// that the power still rounds to 1 takes it through powf. Both give the same samples and gains
// bit for bit, on noise of changing level through each shaper and bypassed, over silences.
TEST(FourbDistoUnitDspPair, DensityZeroGivesThePowerOfOneBitForBit) {
  fourbrine::CpuOpt::setup();
  constexpr float tiny = 1e-9f;
  ASSERT_EQ(1 - tiny, 1.0f);
  ASSERT_NE(tiny, 0.0f);
  const Settings table[] = {{0, 0.3f, 0}, {1, 0.8f, 0}, {0.4f, 0.6f, 0}, {0, 0.004f, 0}, {0.7f, 1.0f, 0}};
  DistoUnitDsp zero[2];
  DistoUnitDsp power[2];
  DistoUnitDsp::Lanes zero_lanes;
  DistoUnitDsp::Lanes power_lanes;
  for (DistoUnitDsp* k : {&zero[0], &zero[1], &power[0], &power[1]}) {
    k->set_sample_freq(44100);
    k->clear_buffers();
  }
  alignas(16) float zl[64], zr[64], pl[64], pr[64];
  std::uint32_t seed = 1;
  auto noise = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return float(int32_t(seed)) * (1.0f / 2147483648.0f);
  };
  int compensated = 0;
  for (int blk = 0; blk < 400; ++blk) {
    const long n = (blk % 3 == 0) ? 64 : 23;
    for (DistoUnitDsp* k : {&zero[0], &zero[1], &power[0], &power[1]}) k->save_old();
    if (blk % 16 == 0) {
      const Settings& s = table[(blk / 16) % 5];
      for (int c = 0; c < 2; ++c) {
        for (DistoUnitDsp* k : {&zero[c], &power[c]}) {
          k->set_level(c == 0 ? s.level : 1 - s.level);
          k->set_type(s.type);
          k->set_density(k == &zero[c] ? 0.0f : tiny);
          k->update(n);
        }
      }
    }
    const float amp = (blk % 50 < 3) ? 0.0f : 0.05f + 0.6f * float((blk * 7) % 11) / 10.0f;
    for (long i = 0; i < n; ++i) {
      zl[i] = pl[i] = amp * noise();
      zr[i] = pr[i] = amp * noise();
    }
    DistoUnitDsp::process_block_pair(zero_lanes, zero[0], zl, zero[1], zr, n);
    DistoUnitDsp::process_block_pair(power_lanes, power[0], pl, power[1], pr, n);
    ASSERT_EQ(0, std::memcmp(zl, pl, size_t(n) * sizeof(float))) << "left, block " << blk;
    ASSERT_EQ(0, std::memcmp(zr, pr, size_t(n) * sizeof(float))) << "right, block " << blk;
    ASSERT_EQ(zero[0].get_post_gain(), power[0].get_post_gain()) << blk;
    ASSERT_EQ(zero[1].get_post_gain(), power[1].get_post_gain()) << blk;
    compensated += (zero[0].get_post_gain() != 1.0f && zero[0].get_post_gain() != 0.0f) ? 1 : 0;
  }
  EXPECT_GT(compensated, 200);  // the run did drive and compensate
}

// A stereo pair of filter sections run in the distortion's own pass gives what the filter's
// pass and then the pair's give, bit for bit: samples, post gains and the sections' states.
// The run goes through every shaper (the steady overdrive inline, the puncher, the mix and the
// cross-fades four frames a call) and the bypass, channels in different modes (the filter then
// runs first, as the owner runs it), cutoff, resonance and gain changes between blocks, block
// lengths that leave tails of 1 to 3, silence, and filtered samples that are not finite (a NaN
// and an input that overflows the filter), after which the owner silences the block, runs the
// pair on it and clears the state. Each kind of block must have come up, the driven ones with
// the steady overdrive inline on both channels, on one of them (the other cross-fading or
// mixing), and on neither. On every other block the pass also writes the owner's mono mix of
// the output and tells its finiteness, gliding post gains or not: both as the owner's own
// mix and check give them, the mono buffer untouched past the block.
TEST(FourbDistoUnitDspFiltered, FiltersInThePassMatchFilterThenPairBitForBit) {
  fourbrine::CpuOpt::setup();
  const Settings steps[][2] = {
      {{0, 0.6f, 0.2f}, {0, 0.8f, 0.5f}},     {{1, 0.8f, 0.0f}, {0.4f, 0.3f, 1.0f}},
      {{0, 0.0f, 0.5f}, {0, 0.004f, 0.5f}},   {{0, 0.5f, 0.3f}, {0, 0.0f, 0.3f}},
      {{0, 0.5f, 0.3f}, {0.4f, 0.6f, 0.3f}},  {{0.7f, 0.9f, 0.1f}, {0.7f, 0.9f, 0.1f}},
      {{0, 1.0f, 0.7f}, {0, 0.3f, 0.0f}},
  };
  constexpr int nbr_steps = int(sizeof(steps) / sizeof(steps[0]));
  struct Design {
    float b[3], a[3], freq, gain_l, gain_r;
  };
  const Design designs[] = {
      {{1, 0, 0}, {1, 1.4142135f, 1}, 2000, 1.0f, 1.0f},
      {{0, 0, 1}, {1, 0.3f, 1}, 300, 0.7f, 1.3f},
      {{0, 2, 0}, {1, 2, 1}, 900, 4.0f, 0.25f},
      {{1, 0, 0}, {1, 0.05f, 1}, 12000, 1.0f, 0.5f},
  };
  // The reference (ref) and the one-pass run (one): a pair of sections, a pair of channels and
  // the channels' lanes each.
  struct Side {
    dsp::BiquadTpt f[2];
    DistoUnitDsp::Lanes lanes;
    DistoUnitDsp k[2];
    alignas(16) float buf[2][80];
  };
  Side ref;
  Side one;
  dsp::BiquadS design;
  design.set_sample_freq(44100);
  for (Side* side : {&ref, &one}) {
    for (DistoUnitDsp& k : side->k) {
      k.set_sample_freq(44100);
      k.clear_buffers();
    }
  }
  enum Kind { DRIVEN_OD_BOTH, DRIVEN_OD_ONE, DRIVEN_SHAPED, BYPASSED, APART, NOT_FINITE, NBR_KINDS };
  int seen[NBR_KINDS] = {};
  int seen_mono = 0;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::uint32_t seed = 3;
  auto noise = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return float(int32_t(seed)) * (1.0f / 2147483648.0f);
  };
  const long lens[] = {64, 7, 1, 13, 64, 3, 6, 5, 64, 2};
  float gain[2] = {1, 1};
  float level[2] = {0, 0};  // each channel's level and type, at this block and the one before
  float level_prev[2] = {0, 0};
  float type[2] = {0, 0};
  float type_prev[2] = {0, 0};
  for (int blk = 0; blk < 10 * 4 * nbr_steps; ++blk) {
    const long n = lens[blk % 10];
    for (Side* side : {&ref, &one}) {
      for (DistoUnitDsp& k : side->k) k.save_old();
    }
    std::copy(level, level + 2, level_prev);
    std::copy(type, type + 2, type_prev);
    if (blk % 4 == 0) {
      const Settings* s = steps[(blk / 4) % nbr_steps];
      for (Side* side : {&ref, &one}) {
        for (int c = 0; c < 2; ++c) set(side->k[c], s[c], n);
      }
      for (int c = 0; c < 2; ++c) {
        level[c] = s[c].level;
        type[c] = s[c].type;
      }
    }
    if (blk % 7 == 0) {
      const Design& d = designs[(blk / 7) % 4];
      for (int c = 0; c < 2; ++c) {
        design.set_s_eq(d.b, d.a);
        design.set_freq(d.freq * (c == 0 ? 1.0f : 1.5f));
        design.transform_s_to_z();
        ref.f[c].update(design);
        one.f[c].update(design);
      }
      gain[0] = d.gain_l;
      gain[1] = d.gain_r;
    }
    const float amp = (blk % 50 < 3) ? 0.0f : 0.1f + 0.8f * float((blk * 7) % 11) / 10.0f;
    for (long i = 0; i < n; ++i) {
      ref.buf[0][i] = one.buf[0][i] = amp * noise() + 0.05f;
      ref.buf[1][i] = one.buf[1][i] = amp * noise();
    }
    // Block 20 cross-fades the shapers.
    const bool bad_block = blk == 20 || blk == 45 || blk == 90 || blk == 161;
    if (bad_block) {
      ref.buf[0][n / 2] = one.buf[0][n / 2] = (blk % 2 == 0) ? nan : 3e38f;
    }
    dsp::BiquadTpt* const rf[2] = {&ref.f[0], &ref.f[1]};
    dsp::BiquadTpt* const of[2] = {&one.f[0], &one.f[1]};
    float* const rb[2] = {ref.buf[0], ref.buf[1]};
    float* const ob[2] = {one.buf[0], one.buf[1]};
    // The reference: the filter's pass, the owner's check, the pair's pass.
    dsp::BiquadTpt::process_block_pair(rf, rb, n, gain[0], gain[1]);
    bool finite = true;
    for (int c = 0; c < 2; ++c) {
      for (long i = 0; i < n; ++i) finite = finite && std::isfinite(rb[c][i]);
    }
    if (!finite) std::memset(ref.buf, 0, sizeof(ref.buf));
    DistoUnitDsp::process_block_pair(ref.lanes, ref.k[0], rb[0], ref.k[1], rb[1], n);
    // The owner's mono mix and check of the output, which the one pass takes on every other
    // block.
    alignas(16) float ref_mono[80];
    dsp::BasicMixing::copy_2_1_v(ref_mono, rb[0], rb[1], n, 0.5f);
    bool ref_out_finite = true;
    for (int c = 0; c < 2; ++c) {
      for (long i = 0; i < n; ++i) ref_out_finite = ref_out_finite && std::isfinite(rb[c][i]);
    }
    const bool with_mono = blk % 2 == 0;
    alignas(16) float one_mono[80];
    std::fill(one_mono, one_mono + 80, -1.0f);
    bool one_out_finite = !ref_out_finite;
    bool mono_checked = false;
    // The one pass where the pair can take it, as the owner runs it.
    Kind kind = APART;
    if (DistoUnitDsp::is_pair_of_one_mode(one.k[0], one.k[1])) {
      const float lim = DistoUnitDsp::get_disto_threshold();
      int nbr_od = 0;
      for (int c = 0; c < 2; ++c) nbr_od += (type[c] == 0 && type_prev[c] == 0 && level[c] == level_prev[c]) ? 1 : 0;
      const Kind driven = (nbr_od == 2) ? DRIVEN_OD_BOTH : (nbr_od == 1) ? DRIVEN_OD_ONE : DRIVEN_SHAPED;
      kind = (level[0] <= lim && level_prev[0] <= lim) ? BYPASSED : driven;
      if (!DistoUnitDsp::process_block_pair_filtered(one.lanes, one.k[0], ob[0], one.k[1], ob[1], n, of, gain,
                                                     with_mono ? one_mono : nullptr,
                                                     with_mono ? &one_out_finite : nullptr)) {
        kind = NOT_FINITE;
        std::memset(one.buf, 0, sizeof(one.buf));
        DistoUnitDsp::process_block_pair(one.lanes, one.k[0], ob[0], one.k[1], ob[1], n);
      } else if (with_mono) {
        mono_checked = true;
      }
    } else {
      dsp::BiquadTpt::process_block_pair(of, ob, n, gain[0], gain[1]);
      DistoUnitDsp::process_block_pair(one.lanes, one.k[0], ob[0], one.k[1], ob[1], n);
    }
    ++seen[kind];
    ASSERT_EQ(kind == NOT_FINITE, !finite) << "block " << blk;
    if (mono_checked) {
      ++seen_mono;
      ASSERT_EQ(ref_out_finite, one_out_finite) << "block " << blk;
      ASSERT_EQ(0, std::memcmp(ref_mono, one_mono, size_t(n) * sizeof(float))) << "mono, block " << blk;
      ASSERT_EQ(-1.0f, one_mono[n]) << "mono written past the block, block " << blk;
    }
    for (int c = 0; c < 2; ++c) {
      ASSERT_EQ(0, std::memcmp(ref.buf[c], one.buf[c], size_t(n) * sizeof(float))) << "channel " << c << ", block " << blk;
      ASSERT_EQ(ref.k[c].get_post_gain(), one.k[c].get_post_gain()) << "channel " << c << ", block " << blk;
      for (int st = 0; st < 2; ++st) {
        const float a = ref.f[c].get_state(st);
        const float b = one.f[c].get_state(st);
        ASSERT_EQ(0, std::memcmp(&a, &b, sizeof(float))) << "channel " << c << ", block " << blk << ": " << a << " " << b;
      }
    }
    if (!finite) {
      for (Side* side : {&ref, &one}) {
        for (int c = 0; c < 2; ++c) {
          side->f[c].clear_buffers();
          side->k[c].clear_buffers();
        }
      }
    }
  }
  for (int kind = 0; kind < NBR_KINDS; ++kind) EXPECT_GT(seen[kind], 0) << "kind " << kind;
  EXPECT_GT(seen_mono, 0);
}

// Once the level has fallen to 0 and one more block has gone (the shapers fading out over it),
// the shapers stay out: the next blocks are the input through the DC blocker alone, bit for
// bit, on one channel and on a pair, whatever the shaper was. The blocks up to then are silent,
// so that the DC blocker starts from rest as the reference does.
TEST(FourbDistoUnitDspMode, ShapersStayOutOnceTheLevelHasFallen) {
  fourbrine::CpuOpt::setup();
  const Settings driven[] = {{0, 0.5f, 0}, {1, 0.8f, 0.3f}, {0.4f, 0.3f, 1}};
  for (const Settings& s : driven) {
    for (const bool pair : {false, true}) {
      DistoUnitDsp k[2];
      DistoUnitDsp::Lanes lanes;
      dsp::Filter2p dc[2];
      for (int c = 0; c < 2; ++c) {
        k[c].set_sample_freq(44100);
        k[c].clear_buffers();
        dc[c].set_type(dsp::Filter2p::Type_HP);
        dc[c].set_freq(10);
        dc[c].set_shape_a(0.75f);
        dc[c].set_shape_b(1.0f);
        dc[c].set_sample_freq(44100);
        dc[c].update_eq();
      }
      std::uint32_t seed = 11;
      for (int blk = 0; blk < 6; ++blk) {
        const long n = (blk % 2 == 0) ? 64 : 13;
        alignas(16) float buf[2][64] = {};
        alignas(16) float ref[2][64] = {};
        for (int c = 0; c < 2; ++c) {
          k[c].save_old();
          if (blk == 0) set(k[c], s, n);
          if (blk == 1) set(k[c], {s.type, 0.0f, s.density}, n);
          if (blk < 2) continue;
          for (long i = 0; i < n; ++i) {
            seed = seed * 1664525u + 1013904223u;
            buf[c][i] = ref[c][i] = 0.5f * float(int32_t(seed)) * (1.0f / 2147483648.0f);
          }
          dc[c].use_filter().process_block(ref[c], n);
        }
        if (pair) {
          DistoUnitDsp::process_block_pair(lanes, k[0], buf[0], k[1], buf[1], n);
        } else {
          for (int c = 0; c < 2; ++c) k[c].process_block(buf[c], n);
        }
        if (blk < 2) continue;
        for (int c = 0; c < 2; ++c) {
          ASSERT_EQ(0, std::memcmp(ref[c], buf[c], size_t(n) * sizeof(float)))
              << "type " << s.type << ", level " << s.level << (pair ? ", pair" : ", alone") << ", channel " << c
              << ", block " << blk;
        }
      }
    }
  }
}

// update_like takes the drives from a unit just updated at the same level: a kernel so updated
// renders bit for bit as one updated alone, through moving and held levels and types (each
// change cross-faded), and with a reference at another level (its own update then).
TEST(FourbDistoUnitDspUpdate, UpdateLikeMatchesUpdateBitForBit) {
  fourbrine::CpuOpt::setup();
  struct Step {
    float type, level;
  };
  const Step steps[] = {{0, 0.3f}, {0, 0.3f}, {0.5f, 0.31f}, {1, 0.9f}, {1, 0.9f}, {0.2f, 0.004f}, {0, 0.7f}};
  for (const bool other_level : {false, true}) {
    DistoUnitDsp ref, like, alone;
    for (DistoUnitDsp* k : {&ref, &like, &alone}) {
      k->set_sample_freq(44100);
      k->clear_buffers();
    }
    std::uint32_t seed = 5;
    for (int blk = 0; blk < 28; ++blk) {
      const Step& s = steps[blk / 4];
      const long n = (blk % 3 == 0) ? 13 : 64;
      for (DistoUnitDsp* k : {&ref, &like, &alone}) {
        k->save_old();
        k->set_level(k == &ref && other_level ? s.level + 0.25f : s.level);
        k->set_type(s.type);
        k->set_density(0.4f);
      }
      ref.update(n);
      like.update_like(ref, n);
      alone.update(n);
      alignas(16) float a[64];
      alignas(16) float b[64];
      for (long i = 0; i < n; ++i) {
        seed = seed * 1664525u + 1013904223u;
        a[i] = b[i] = 0.8f * float(int32_t(seed)) * (1.0f / 2147483648.0f);
      }
      like.process_block(a, n);
      alone.process_block(b, n);
      ASSERT_EQ(0, std::memcmp(a, b, size_t(n) * sizeof(float))) << "block " << blk << (other_level ? ", other level" : "");
    }
  }
}
