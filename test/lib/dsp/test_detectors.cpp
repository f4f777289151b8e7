// Peak followers, RMS detector, clip detector and RMS limiter on rendered signals.

#include "dsp/ClipDetector.h"
#include "dsp/EnvFollowerBase.h"
#include "dsp/EnvFollowerPeak.h"
#include "dsp/EnvFollowerPeakBlock.h"
#include "dsp/LimiterRms1p.h"
#include "dsp/RmsDetector.h"
#include "dsp/RmsDetectorLanes.h"
#include "support/AllocCounter.h"

#include "SignalMeasure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// Also the rate assumed of the detectors below that are left at their default: their expected
// values are worked out from it without a call to set_sample_freq.
constexpr double fs = 44100.0;

TEST(EnvFollowerPeak, AttackHoldRelease) {
  dsp::EnvFollowerPeak env;
  std::vector<float> x(2000, 0.0f), y(2000);
  // A single full-scale sample gives one attack step, so the peak is 1 - exp(-1/220.5), about
  // 0.0045, and not 1.
  x[0] = 1.0f;
  env.process_block(y.data(), x.data(), long(x.size()));
  const float peak = y[0];
  EXPECT_NEAR(peak, 1.0 - std::exp(-1.0 / (0.005 * fs)), 1e-8);
  // The default hold lasts 882 samples, 0.02 s at this rate. The level must stay bit-equal for
  // that long, and y[883] is the first to fall.
  for (int i = 1; i <= 882; ++i) {
    ASSERT_EQ(y[size_t(i)], peak) << i;  // held
  }
  EXPECT_LT(y[883], peak);
  // Then an exponential fall with the 0.25 s release time.
  const double r = 1.0 - std::exp(-1.0 / (0.25 * fs));
  // y[882] is the last held value, so exactly 1000 release steps lie between the two:
  // exp(-1000/11025), about 0.913.
  EXPECT_NEAR(y[1882] / y[882], std::pow(1.0 - r, 1000), 1e-4);

  // analyse_block and constant_block follow the same path.
  dsp::EnvFollowerPeak a, c;
  a.analyse_block(x.data(), long(x.size()));
  EXPECT_EQ(a.get_level(), y.back());
  // The same impulse as x with its sign turned: the follower works on the magnitude, so the end
  // level must still agree to the bit.
  c.constant_block(-1.0f, 1);
  c.constant_block(0.0f, 1999);
  EXPECT_EQ(c.get_level(), y.back());

  // An attack shorter than one sample jumps to |x|.
  dsp::EnvFollowerPeak fast;
  fast.set_attack_time(1e-6f);
  const float v = -0.8f;
  float o;
  fast.process_block(&o, &v, 1);
  EXPECT_EQ(o, 0.8f);

  // Denormal levels are flushed after a block.
  dsp::EnvFollowerPeak tiny;
  const float d = std::numeric_limits<float>::denorm_min() * 1000;
  // With no attack time the level lands on the denormal itself, about 1.4e-42, so the 0 read
  // afterwards can come only from the flush.
  tiny.set_attack_time(0.0f);
  tiny.process_block(&o, &d, 1);
  EXPECT_EQ(tiny.get_level(), 0.0f);
  EXPECT_TRUE(tiny.check_denormal());

  // Hold length rounding: halves round upward.
  dsp::EnvFollowerPeak h;
  h.set_sample_freq(4.0f);
  // 0.625 * 4 is exact in binary. Rounding halves to even would give 2 here, and truncation would
  // give 1 for the 1.5 below, so the two cases together pin the rule.
  h.set_hold_time(0.625f);  // 2.5 samples
  EXPECT_EQ(h.get_hold_len(), 3);
  h.set_hold_time(0.375f);  // 1.5 samples
  EXPECT_EQ(h.get_hold_len(), 2);
}

TEST(EnvFollowerPeakBlock, HoldSpansBlocks) {
  dsp::EnvFollowerPeakBlock env;
  env.set_sample_freq(float(fs));
  env.set_hold_time(float(100.0 / fs));
  env.set_release_time(0.01f);
  // Asserted because every count below rests on it: 100 / fs is narrowed to float and must still
  // come back as 100 samples.
  ASSERT_EQ(env.get_hold_len(), 100);
  EXPECT_EQ(env.process_block(1.0f, 64), 1.0f);  // attack 0: jumps
  EXPECT_EQ(env.process_block(0.0f, 64), 1.0f);
  EXPECT_EQ(env.get_hold_cnt(), 36);
  // Of the 100 held samples the silent block before used 64. This one holds for the other 36 and
  // releases for 64 - 36 = 28, giving exp(-28/441), about 0.938.
  const float after = env.process_block(0.0f, 64);  // releases over 28 samples
  EXPECT_NEAR(after, std::exp(-28.0 / (0.01 * fs)), 1e-5);
  EXPECT_EQ(env.get_hold_cnt(), 0);

  // Buffer form takes the block peak.
  dsp::EnvFollowerPeakBlock b;
  b.set_attack_time(0.05f);
  const auto s = dsptest::make_sine(1000, fs, 64, 0.5);
  const float lvl = b.process_block(s.data(), 64);
  // The level rises from 0 as if the block's peak, 0.5, had lasted all 64 samples: 0.5 * (1 -
  // exp(-64/2205)), about 0.0143.
  EXPECT_NEAR(lvl, 0.5 * (1.0 - std::exp(-64.0 / (0.05 * fs))), 1e-4);
}

// One to four detectors analysed side by side read each detector's own level and keep its own
// state, bit for bit, over blocks of a sine, noise, silence and a step; side by side with every
// sample's mean square written, each writes what it writes alone. Four detectors held as lanes
// from one block to the next read the same levels and give back the same state.
TEST(RmsDetector, SideBySideGivesEachDetectorsOwnLevel) {
  // Each detector has its own time, so a lane that used its neighbour's coefficient would give
  // other bits.
  const float time_arr[4] = {0.03f, 0.05f, 0.001f, 0.3f};
  std::vector<float> sig[4] = {dsptest::make_sine(1000, fs, 2000, 0.7), dsptest::noise(2000, 3), std::vector<float>(2000, 0.0f),
                               std::vector<float>(2000, 1.0f)};
  for (int nbr = 1; nbr <= 4; ++nbr) {
    // One set per form under test, since every call advances the state: side and side_w run
    // together, single and single_w are their references, and held goes through the lanes.
    dsp::RmsDetector side[4], single[4], side_w[4], single_w[4], held[4];
    for (int k = 0; k < nbr; ++k) {
      for (dsp::RmsDetector* r : {&side[k], &single[k], &side_w[k], &single_w[k], &held[k]}) {
        r->set_analysis_time(time_arr[k]);
      }
    }
    dsp::RmsDetector* const h[4] = {&held[0], &held[1], &held[2], &held[3]};
    dsp::RmsDetectorLanes lanes[2];
    // From here the lanes carry the state of held from block to block; held itself is read again
    // only after the store at the end.
    lanes[0].load(h, 2);
    lanes[1].load(h + 2, 2);
    long pos = 0;
    // The lengths add up to 700, well inside the 2000 samples of each signal. They include a
    // single sample, an odd count and an empty block.
    for (long n : {64L, 1L, 7L, 128L, 0L, 500L}) {
      dsp::RmsDetector* d[4] = {&side[0], &side[1], &side[2], &side[3]};
      dsp::RmsDetector* d_w[4] = {&side_w[0], &side_w[1], &side_w[2], &side_w[3]};
      // Entries from nbr upward stay null, here and in dst, so the calls must keep to the first
      // nbr detectors.
      const float* src[4] = {};
      float rms[4] = {};
      std::vector<float> out[4], ref(size_t(n) + 1);
      float* dst[4] = {};
      for (int k = 0; k < nbr; ++k) {
        src[k] = sig[k].data() + pos;
        // One element more than the block, set to -1, which no mean square can be. Comparing n + 1
        // elements then also shows a write past the end, even for the empty block.
        out[k].assign(size_t(n) + 1, -1.0f);
        dst[k] = out[k].data();
      }
      dsp::RmsDetector::analyse_blocks(d, nbr, src, n, rms);
      dsp::RmsDetector::process_blocks_no_sqrt(d_w, nbr, src, dst, n);
      // The held lanes always work on four. Leaving out the empty block keeps them in step, as it
      // changes no state.
      if (nbr == 4 && n > 0) {
        float rms_held[4] = {};
        dsp::RmsDetectorLanes::analyse_blocks_4(lanes, src, n, rms_held);
        EXPECT_EQ(std::memcmp(rms_held, rms, sizeof(rms)), 0) << "held lanes at " << pos;
      }
      for (int k = 0; k < nbr; ++k) {
        EXPECT_EQ(rms[k], single[k].analyse_block(src[k], n)) << nbr << " detectors, " << k << " at " << pos;
        EXPECT_EQ(side[k].get_mean_square(), single[k].get_mean_square());
        ref.assign(size_t(n) + 1, -1.0f);
        single_w[k].process_block_no_sqrt(ref.data(), src[k], n);
        EXPECT_EQ(std::memcmp(out[k].data(), ref.data(), sizeof(float) * (size_t(n) + 1)), 0)
            << nbr << " detectors, " << k << " at " << pos;
        EXPECT_EQ(side_w[k].get_mean_square(), single_w[k].get_mean_square());
      }
      pos += n;
    }
    if (nbr == 4) {
      lanes[0].store(h, 2);
      lanes[1].store(h + 2, 2);
      for (int k = 0; k < 4; ++k) EXPECT_EQ(held[k].get_mean_square(), single[k].get_mean_square()) << k;
    }
    // A count of 0 returns the present level without advancing, here the sine's RMS of about 0.495
    // after 700 samples.
    EXPECT_NEAR(single[0].analyse_block(sig[0].data(), 0), 0.7 / std::sqrt(2.0), 0.05);
  }
}

TEST(RmsDetector, SettlesAndDecays) {
  dsp::RmsDetector det;
  std::vector<float> ones(44100, 1.0f), out(44100);
  EXPECT_NEAR(det.process_block(out.data(), ones.data(), 44100), 1.0f, 1e-5f);

  // Silence: the mean square falls with the cut-off 1 / analysis time.
  std::vector<float> zeros(1323, 0.0f);
  // Carries on from the mean square of 1 left by the ones. 1323 samples are 0.03 s, one default
  // analysis time, so exp(-2 pi), about 0.0019, remains.
  det.process_block_no_sqrt(out.data(), zeros.data(), 1323);
  EXPECT_NEAR(out[1322], std::exp(-2.0 * std::numbers::pi), 2e-4);

  // A sine reads its RMS.
  dsp::RmsDetector s;
  const auto sine = dsptest::make_sine(1000, fs, 20000);
  EXPECT_NEAR(s.analyse_block(sine.data(), 20000), std::sqrt(0.5), 0.01);

  // Count 0 does nothing.
  const double ms = s.get_mean_square();
  // Unlike analyse_block, this form returns 0 for an empty block and not the present level, which
  // is about 0.707 here.
  EXPECT_EQ(s.process_block(out.data(), sine.data(), 0), 0.0f);
  s.constant_block(1.0f, 0);
  s.constant_block(1.0f, -3);
  EXPECT_EQ(s.get_mean_square(), ms);

  // constant_block equals processing that constant.
  dsp::RmsDetector p, q;
  p.constant_block(0.5f, 300);
  std::vector<float> half(300, 0.5f);
  q.analyse_block(half.data(), 300);
  EXPECT_EQ(p.get_mean_square(), q.get_mean_square());
  q.clear_buffers();
  EXPECT_EQ(q.get_mean_square(), 0.0);
}

TEST(ClipDetector, LatchesOnlyBeyondFullScale) {
  dsp::ClipDetector c;
  const float hot[3] = {0.1f, 1.5f, 0.2f};
  c.process_block(hot, 3);
  c.process_sample(3.0f);
  EXPECT_FALSE(c.is_clipping());  // detection off

  c.activate_detection(true);
  // Exactly +1 and -1 do not count as clipping; 1.0000001f below is the next float above 1 and
  // does.
  const float edge[4] = {1.0f, -1.0f, 0.5f, -0.999f};
  c.process_block(edge, 4);
  EXPECT_FALSE(c.is_clipping());
  c.process_sample(1.0000001f);
  EXPECT_TRUE(c.is_clipping());
  c.clear_state();
  EXPECT_FALSE(c.is_clipping());
  // The sample over full scale is followed by 0.2, so the flag must outlast the sample that set
  // it.
  c.process_block(hot, 3);
  EXPECT_TRUE(c.is_clipping());
  c.activate_detection(false);
  EXPECT_FALSE(c.is_clipping());
}

TEST(LimiterRms1p, BringsTheRmsDownToTheLevel) {
  dsp::LimiterRms1p lim;
  lim.set_level(0.5f);
  lim.set_threshold(0.25f);

  const auto quiet = dsptest::make_sine(500, fs, 20000, 0.6);  // RMS 0.42
  std::vector<float> y(quiet.size());
  lim.process_block(y.data(), quiet.data(), long(quiet.size()));
  // An RMS of 0.42 is above the threshold but below the level: the gain stays at exactly 1 and the
  // output is equal bit for bit.
  EXPECT_EQ(y, quiet);

  lim.clear_buffers();
  const auto loud = dsptest::make_sine(500, fs, 20000, 2.0);
  lim.process_block(y.data(), loud.data(), long(loud.size()));
  // The input RMS is 2 / sqrt(2), about 1.41, so the gain settles near 0.35. The first half is
  // left out because the detector is still rising there.
  EXPECT_NEAR(dsptest::rms(y.data() + 10000, 10000), 0.5, 0.03);

  // Stereo: the louder channel drives one common gain.
  dsp::LimiterRms1p st;
  st.set_level(0.5f);
  st.set_threshold(0.25f);
  const auto r_in = dsptest::make_sine(300, fs, 20000, 0.1);
  std::vector<float> l(loud), r(r_in);
  // The outputs overwrite l and r, so loud and r_in are kept as the inputs from which the gains
  // are worked out.
  st.process_block_stereo(l.data(), r.data(), l.data(), r.data(), 20000);  // in place
  for (size_t i = 10000; i < 20000; i += 97) {
    // Near a zero crossing the quotient would mostly show rounding, so only samples of some size
    // are compared.
    if (std::fabs(loud[i]) > 0.1f && std::fabs(r_in[i]) > 0.01f) {
      EXPECT_NEAR(l[i] / loud[i], r[i] / r_in[i], 1e-5) << i;
    }
  }
  EXPECT_NEAR(dsptest::rms(l.data() + 10000, 10000), 0.5, 0.03);
}

TEST(EnvFollowerBase, PeakHoldAndSkip) {
  dsp::EnvFollowerBase env;
  // An attack of 1 jumps to any larger magnitude and a release of 0 never falls, which turns the
  // follower into a plain maximum of |x|.
  env.attack_coef = 1.0f;
  env.release_coef = 0.0f;
  const float x[5] = {0.2f, -0.9f, 0.5f, 0.1f, 0.0f};
  EXPECT_EQ(env.analyse_block(x, 5), 0.9f);

  dsp::EnvFollowerBase s;
  s.envelope = 2.0f;
  s.skip_constant_block(1.0f, 3);
  // Each of the three skipped samples closes an eighth of the gap to 1, so the gap of 1 shrinks to
  // 0.875^3, about 0.670, and the envelope ends near 1.670.
  EXPECT_NEAR(s.envelope, 2.0f - (1.0f - 0.875f * 0.875f * 0.875f), 1e-5f);
}

TEST(Detectors, ProcessingAllocatesNothing) {
  const auto x = dsptest::make_sine(1000, fs, 256);
  std::vector<float> y(256);
  dsp::EnvFollowerPeak p;
  dsp::EnvFollowerPeakBlock pb;
  dsp::RmsDetector r;
  dsp::LimiterRms1p l;
  dsp::ClipDetector c;
  // Declared after the buffers and detectors, whose own allocations would otherwise be counted.
  zolt::test::AllocCounter count;
  p.process_block(y.data(), x.data(), 256);
  pb.process_block(x.data(), 256);
  r.process_block(y.data(), x.data(), 256);
  l.process_block(y.data(), x.data(), 256);
  c.process_block(x.data(), 256);
  EXPECT_EQ(count.count(), 0);
}

}  // namespace
