#include "grindace/DistoInputModule.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <vector>

#include "Spectrum.h"
#include "lib/dsp/SignalMeasure.h"
#include "zolt/dsp/BasicMixingAlign.h"

namespace {

constexpr int period = 48;  // 1 kHz at 48 kHz
constexpr long len = 48 * 400;

struct Rig {
  explicit Rig(float pre_gain) {
    zolt::dsp::BasicMixingAlign::setup();
    EXPECT_EQ(mod.init(), 0);
    mod.set_sample_freq(48000);
    mod.set_pre_gain(pre_gain);
    mod.tick();
    mod.clear_buffers();
  }
  ~Rig() { mod.restore(); }
  // Both channels in place in blocks of 128 (left x, right x scaled by 0.5).
  void run(std::vector<float>& l, std::vector<float>& r) {
    for (size_t pos = 0; pos < l.size(); pos += 128) {
      alignas(64) float bl[128];
      alignas(64) float br[128];
      const long n = long(std::min<size_t>(128, l.size() - pos));
      std::copy_n(l.data() + pos, n, bl);
      std::copy_n(r.data() + pos, n, br);
      mod.tick();
      mod.process_block_stereo(bl, br, n);
      std::copy_n(bl, n, l.data() + pos);
      std::copy_n(br, n, r.data() + pos);
    }
  }
  DistoInputModule mod;
};

// The last 200 periods of v.
std::vector<float> tail(const std::vector<float>& v) { return {v.end() - 200 * period, v.end()}; }

TEST(DistoInputModuleTest, OutputReturnsAtTheInputLevel) {
  struct Case {
    float pre_gain;
    double amp;
    double h3_min_db;  // third harmonic relative to the fundamental
    double h3_max_db;
  };
  for (const Case c : {Case{0.1f, 0.1, -200, -50}, Case{1000, 0.1, -15, 0}, Case{1000, 0.8, -15, 0},
                       Case{10, 0.5, -40, -10}}) {
    SCOPED_TRACE(testing::Message() << "pre-gain " << c.pre_gain << " amplitude " << c.amp);
    Rig rig(c.pre_gain);
    const std::vector<float> in = grindace_test::sine(len, c.amp, period);
    std::vector<float> l = in;
    std::vector<float> r = grindace_test::sine(len, c.amp * 0.5, period);
    rig.run(l, r);
    const std::vector<float> t = tail(l);
    const double rms_in = c.amp / std::sqrt(2.0);
    EXPECT_NEAR(dsptest::to_db(dsptest::rms(t.data(), long(t.size())) / rms_in), 0, 0.1);
    const std::vector<float> tr = tail(r);
    EXPECT_NEAR(dsptest::to_db(dsptest::rms(tr.data(), long(tr.size())) / (0.5 * rms_in)), 0, 0.1);
    const double h1 = grindace_test::harmonic_amp(t, period, 1);
    const double h3 = grindace_test::harmonic_amp(t, period, 3);
    EXPECT_GE(grindace_test::to_db(h3 / h1), c.h3_min_db);
    EXPECT_LE(grindace_test::to_db(h3 / h1), c.h3_max_db);
  }
}

TEST(DistoInputModuleTest, FirstBlockAfterClearFadesIn) {
  Rig rig(1);
  std::vector<float> l(256, 0.5f);
  std::vector<float> r(256, 0.5f);
  rig.run(l, r);
  EXPECT_EQ(l[0], 0.0f);
  // The gain rises through the first block and then holds near the level ratio.
  EXPECT_LT(std::fabs(l[32]), std::fabs(l[96]));
  EXPECT_LT(std::fabs(l[96]), std::fabs(l[127]) + 1e-6f);
  EXPECT_NEAR(l[255], 0.5f, 0.05f);
}

TEST(DistoInputModuleTest, PreGainWaitsForTick) {
  Rig rig(0.1f);
  rig.mod.set_pre_gain(1000);
  std::vector<float> x = grindace_test::sine(128 * 4, 0.1, 64);
  std::vector<float> y = x;
  alignas(64) float b[128];
  for (size_t pos = 0; pos < x.size(); pos += 128) {
    std::copy_n(x.data() + pos, 128, b);
    rig.mod.process_block_mono(b, 128);
    std::copy_n(b, 128, y.data() + pos);
  }
  const std::vector<float> t(y.end() - 256, y.end());
  EXPECT_LT(grindace_test::to_db(grindace_test::harmonic_amp(t, 64, 3) / grindace_test::harmonic_amp(t, 64, 1)), -50);
}

// The stereo form runs both channels' level detectors side by side: each channel comes out as
// the mono form gives it alone, bit for bit, through a pre-gain glide, blocks of every length
// (one of the stereo form's pieces exactly, one a sample over, one longer still), a clear, a
// mono block of the left channel between stereo ones and a change of rate.
TEST(DistoInputModuleTest, EachStereoChannelIsTheMonoFormAloneBitForBit) {
  Rig stereo(3);
  Rig mono_l(3);
  Rig mono_r(3);
  const std::vector<float> l = grindace_test::sine(3000, 0.7, 37);
  const std::vector<float> r = grindace_test::sine(3000, 0.05, 11, 5);
  std::vector<float> sl(l.size()), sr(l.size()), ml(l.size()), mr(l.size());
  const long lens[] = {1, 7, 64, 128, 3, 100, 700, 512, 513};
  size_t pos = 0;
  for (int k = 0; pos < l.size(); ++k) {
    if (k == 4) {
      for (Rig* rig : {&stereo, &mono_l, &mono_r}) rig->mod.set_pre_gain(200);
    }
    if (k == 9) {
      for (Rig* rig : {&stereo, &mono_l, &mono_r}) rig->mod.clear_buffers();
    }
    if (k == 13) {
      for (Rig* rig : {&stereo, &mono_l, &mono_r}) rig->mod.set_sample_freq(44100);
    }
    const long n = long(std::min<size_t>(size_t(lens[k % std::size(lens)]), l.size() - pos));
    for (Rig* rig : {&stereo, &mono_l, &mono_r}) rig->mod.tick();
    // The work buffers the engine hands the stage are aligned.
    alignas(64) float b[4][700];
    for (int c = 0; c < 4; ++c) std::copy_n((c % 2 == 0 ? l : r).data() + pos, n, b[c]);
    if (k == 11) {
      // The left channel alone (the mono form takes the first channel's detectors); the right
      // one passes untouched in both.
      stereo.mod.process_block_mono(b[0], n);
      mono_l.mod.process_block_mono(b[2], n);
    } else {
      stereo.mod.process_block_stereo(b[0], b[1], n);
      mono_l.mod.process_block_mono(b[2], n);
      mono_r.mod.process_block_mono(b[3], n);
    }
    std::copy_n(b[0], n, sl.data() + pos);
    std::copy_n(b[1], n, sr.data() + pos);
    std::copy_n(b[2], n, ml.data() + pos);
    std::copy_n(b[3], n, mr.data() + pos);
    pos += size_t(n);
  }
  EXPECT_EQ(sl, ml);
  EXPECT_EQ(sr, mr);
  EXPECT_NE(sl, l);
}

// A steady level holds the compensation gain: blocks whose gain no longer moves, of every length
// about the groups of four, come out of the stereo form as the mono form gives each channel.
TEST(DistoInputModuleTest, AHeldGainGivesTheMonoFormsBitsInBlocksOfAnyLength) {
  Rig stereo(3);
  Rig mono_l(3);
  Rig mono_r(3);
  const long lens[] = {7, 3, 5, 6, 4, 1, 2, 8};
  for (int k = 0; k < 12000; ++k) {
    const long n = lens[k % std::size(lens)];
    alignas(64) float b[4][8];
    for (long i = 0; i < n; ++i) {
      b[0][i] = b[2][i] = 0.25f;
      b[1][i] = b[3][i] = -0.5f;
    }
    for (Rig* rig : {&stereo, &mono_l, &mono_r}) rig->mod.tick();
    stereo.mod.process_block_stereo(b[0], b[1], n);
    mono_l.mod.process_block_mono(b[2], n);
    mono_r.mod.process_block_mono(b[3], n);
    ASSERT_EQ(std::memcmp(b[0], b[2], sizeof(float) * size_t(n)), 0) << k;
    ASSERT_EQ(std::memcmp(b[1], b[3], sizeof(float) * size_t(n)), 0) << k;
  }
}

}  // namespace
