// Meters, routing records, the distortion unit and the stereo level unit on rendered signals.

#include "synquell/BandDistoUnit.h"
#include "synquell/BandStereoLevelUnit.h"
#include "plugins/synquell/BandTestBench.h"
#include "synquell/VuRmsDetector.h"
#include "lib/dsp/SignalMeasure.h"
#include "support/AllocCounter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float FS = 44100;

TEST(VuRmsDetector, OffReadsZeroRiseAtOnceFallOverAQuarterSecond) {
  VuRmsDetector vu;
  vu.set_sample_freq(FS);
  vu.set_analysis_time(250);
  std::vector<float> dc(64, 0.5f);
  std::vector<float> zero(64, 0.0f);
  vu.process(dc.data(), 64);
  EXPECT_EQ(vu.get_val(), 0.0f);
  vu.activate_rms_detection(true);
  for (int i = 0; i < 1000; ++i) {
    vu.process(dc.data(), 64);
  }
  EXPECT_NEAR(vu.get_val(), 0.5f, 1e-3f);
  // About a quarter second of silence: the RMS is gone after a few milliseconds, the meter
  // follows with its 0.25 s time constant.
  const int blocks = int(0.25f * FS / 64);
  for (int i = 0; i < blocks; ++i) {
    vu.process(zero.data(), 64);
  }
  EXPECT_NEAR(vu.get_val(), 0.5f * std::exp(-1.0f), 0.03f);
  vu.activate_rms_detection(false);
  vu.process(dc.data(), 64);
  EXPECT_EQ(vu.get_val(), 0.0f);
}

TEST(BandsPathStage, SwitchesTakeEffectAtTheNextUpdateOnlyWhenExactlyOne) {
  BandsPathStage p;
  p.init();
  p.set_switch_val(BandsPathStage::Switch_12, 1);
  EXPECT_EQ(p.use_band_connection(1)._serial_in, -1);  // not before the update
  p.update_params(false);
  EXPECT_EQ(p.use_band_connection(1)._serial_in, 11);
  EXPECT_EQ(p.use_band_connection(1)._work, 12);
  p.set_switch_val(BandsPathStage::Switch_12, 0.999);
  p.update_params(false);
  EXPECT_EQ(p.use_band_connection(1)._serial_in, -1);
  for (int sw = 0; sw < 3; ++sw) {
    p.set_switch_val(BandsPathStage::Switch(sw), 1);
  }
  p.update_params(false);
  EXPECT_EQ(p.use_band_connection(3)._serial_in, 11);
  p.set_default_state();
  p.update_params(false);
  for (int b = 0; b < 4; ++b) {
    EXPECT_EQ(p.use_band_connection(b)._in, 7 + b);
    EXPECT_EQ(p.use_band_connection(b)._serial_in, -1);
    EXPECT_EQ(p.use_band_connection(b)._work, 11);
    EXPECT_EQ(p.use_band_connection(b)._fwd, -1);
  }
}

// A distortion unit on the band 1 work buffer, rendering a signal in sub-blocks of 64.
class DistoTest : public ::testing::Test {
protected:
  void SetUp() override {
    _u.init(_b._bus, _b._path, 0);
    _u.set_sample_freq(FS);
    _u.set_default_state();
    _u.clear_buffers();
  }
  void set(float type, float level, float density) {
    _u.set_type_val(type);
    _u.set_level_val(level);
    _u.set_density_val(density);
  }
  std::vector<float> render(const std::vector<float>& in) {
    std::vector<float> out(in.size());
    for (size_t pos = 0; pos + 64 <= in.size(); pos += 64) {
      _b.fill(11, in.data() + pos, 64);
      _u.tick(64);
      _u.process_block(64);
      std::copy(_b.buf(11), _b.buf(11) + 64, out.data() + pos);
    }
    return out;
  }
  // Gain of the unit for a tone at f, measured over the second half.
  double gain_at(double f, double amp) {
    const auto in = dsptest::make_sine(f, FS, 16384, amp);
    const auto out = render(in);
    return dsptest::tone_amp(out.data() + 8192, 8192, f, FS) / amp;
  }
  BandTestBench _b;
  BandDistoUnit _u;
};

TEST_F(DistoTest, LevelZeroIsOnlyTheHighPass) {
  const auto in = dsptest::make_sine(1000, FS, 16384, 0.5);
  std::vector<float> with_dc(in);
  for (auto& x : with_dc) {
    x += 0.25f;
  }
  const auto out = render(with_dc);
  EXPECT_NEAR(dsptest::tone_amp(out.data() + 8192, 8192, 1000, FS), 0.5, 1e-3);
  double mean = 0;
  for (size_t i = 8192; i < out.size(); ++i) {
    mean += out[i];
  }
  EXPECT_NEAR(mean / 8192, 0.0, 2e-3);  // the DC is gone
  EXPECT_EQ(_u.get_post_gain(), 1.0f);
}

// Small signals: the overdrive gains 64^L, the puncher 16^L, the type blends them linearly.
TEST_F(DistoTest, SmallSignalGainByLevelAndType) {
  const struct {
    float _type;
    float _level;
    double _gain;
  } case_arr[] = {{0, 0.25f, std::pow(64.0, 0.25)}, {0, 0.5f, 8},  {0, 1, 64},
                  {1, 0.5f, 4},                     {1, 1, 16},    {0.5f, 0.5f, 6},
                  {0.3f, 1, 0.7 * 64 + 0.3 * 16}};
  for (const auto& c : case_arr) {
    set(c._type, c._level, 1);
    EXPECT_NEAR(gain_at(1000, 1e-4), c._gain, c._gain * 0.02) << c._type << " " << c._level;
  }
}

TEST_F(DistoTest, DensityZeroRestoresTheInputLevelAndOutputIsHeldAtTwo) {
  set(0, 1, 0);
  const auto in = dsptest::make_sine(220, FS, 32768, 0.1);
  auto out = render(in);
  EXPECT_NEAR(dsptest::rms(out.data() + 16384, 16384), dsptest::rms(in.data() + 16384, 16384),
              0.002);
  // Density 1 keeps the shaped level: far above the input here, and saturated.
  set(0, 1, 1);
  out = render(in);
  const double shaped = dsptest::rms(out.data() + 16384, 16384);
  EXPECT_GT(shaped, 0.4);
  EXPECT_LT(shaped, 0.5603 * 0.9747);
  // A loud undistorted input is held at an RMS of 2.
  set(0, 0, 1);
  out = render(dsptest::make_sine(220, FS, 32768, 5.0));
  EXPECT_NEAR(dsptest::rms(out.data() + 16384, 16384), 2.0, 0.01);
}

// Density 0 after a block whose shaped output the high-pass all but removed (a DC input with a
// trace of noise): the post gain that restored that block's level is thousands. The loud block
// after it starts its gain ramp within its own bound, so its output stays in scale.
TEST_F(DistoTest, ALoudBlockAfterANearlySilentOneStaysInScale) {
  set(0, 0.1f, 0);
  std::vector<float> in(size_t(FS / 2));
  const auto trace = dsptest::noise(long(in.size()), 9);
  for (size_t i = 0; i < in.size(); ++i) in[i] = 0.5f + 1e-4f * trace[i];
  const auto tone = dsptest::make_sine(1000, FS, 4096, 0.5);
  in.insert(in.end(), tone.begin(), tone.end());
  const auto out = render(in);
  float peak = 0;
  for (float x : out) {
    ASSERT_TRUE(std::isfinite(x));
    peak = std::max(peak, std::fabs(x));
  }
  EXPECT_LT(peak, 32.0f);
  EXPECT_GT(dsptest::rms(out.data() + out.size() - 1024, 1024), 0.1);
}

TEST_F(DistoTest, ShapersSaturateFoldAndTakeAnyInput) {
  EXPECT_NEAR(BandDistoUnit::eval_boost(1000), 0.9747, 1e-4);
  EXPECT_NEAR(BandDistoUnit::eval_boost(-1000), -0.9747, 1e-4);
  for (float x : {-3.0f, -1.0f, 0.0f, 1.0f, 2.0f, 0.5f, 6.25f}) {
    const double f = (2 / M_PI) * std::atan(M_PI * x / 2);
    EXPECT_NEAR(BandDistoUnit::eval_boost(x), f, (x == std::floor(x)) ? 1e-6 : 0.02) << x;
  }
  EXPECT_NEAR(BandDistoUnit::eval_punch(4), 1, 1e-3);
  EXPECT_NEAR(BandDistoUnit::eval_punch(8), 0, 1e-3);
  EXPECT_NEAR(BandDistoUnit::eval_punch(12), -1, 1e-3);
  EXPECT_NEAR(BandDistoUnit::eval_punch(-4), -1, 1e-3);
  for (float x : {NAN, INFINITY, -INFINITY, 1e30f, -1e30f, 3e9f}) {
    EXPECT_TRUE(std::isfinite(BandDistoUnit::eval_boost(x))) << x;
    EXPECT_TRUE(std::isfinite(BandDistoUnit::eval_punch(x))) << x;
    EXPECT_LE(std::fabs(BandDistoUnit::eval_boost(x)), 0.975f) << x;
    EXPECT_LE(std::fabs(BandDistoUnit::eval_punch(x)), 1.01f) << x;
  }
  // Inputs far out of range through the whole unit stay bounded.
  set(1, 1, 1);
  std::vector<float> in(1024);
  for (size_t i = 0; i < in.size(); ++i) {
    in[i] = (i % 3 == 0) ? 1e30f : ((i % 3 == 1) ? -1e30f : 3e9f);
  }
  const auto out = render(in);
  for (float x : out) {
    ASSERT_TRUE(std::isfinite(x));
  }
}

class StereoLevelTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (int b = 0; b < 4; ++b) {
      _u[b].init(_b._bus, _b._path, b);
      _u[b].set_default_state();
      _u[b].clear_buffers();
    }
    std::fill(_b.buf(11), _b.buf(11) + 64, 1.0f);
  }
  void run(int band, long n = 64, bool mono = false) {
    _u[band].tick(n);
    mono ? _u[band].process_block_mono(n) : _u[band].process_block_stereo(n);
  }
  BandTestBench _b;
  BandStereoLevelUnit _u[4];
};

// After a clear a band starts at its level: nothing fades in from silence.
TEST_F(StereoLevelTest, DefaultsStartAtThePanLawAfterAClear) {
  const float expect_arr[4][2] = {{1.4f, 0.6f}, {0.6f, 1.4f}, {1, 1}, {1, 1}};
  for (int band = 0; band < 4; ++band) {
    for (int blk = 0; blk < 5; ++blk) {
      std::fill(_b.buf(0), _b.buf(0) + 64, 0.0f);
      std::fill(_b.buf(1), _b.buf(1) + 64, 0.0f);
      run(band);
      if (blk == 0) {
        EXPECT_FLOAT_EQ(_b.buf(0)[0], expect_arr[band][0]) << band;
        EXPECT_FLOAT_EQ(_b.buf(1)[32], expect_arr[band][1]) << band;
      }
    }
    EXPECT_FLOAT_EQ(_b.buf(0)[10], expect_arr[band][0]) << band;
    EXPECT_FLOAT_EQ(_b.buf(1)[10], expect_arr[band][1]) << band;
  }
}

TEST_F(StereoLevelTest, PanExtremesBandOneOverwritesAndRampsQueue) {
  for (int blk = 0; blk < 4; ++blk) {
    run(0);
  }
  _u[0].set_pan_val(1);
  _u[0].set_gain_val(1);
  for (int blk = 0; blk < 4; ++blk) {
    run(0);
    if (blk == 1) {
      _u[0].set_gain_val(0);  // during the ramp: taken when it ends
    }
  }
  // The last frame of the ramp is one step short of the new level (0, 2).
  EXPECT_NEAR(_b.buf(0)[63], 1.4f / 256, 1e-6);
  EXPECT_NEAR(_b.buf(1)[63], 2.0f - (2.0f - 0.6f) / 256, 1e-5);
  EXPECT_EQ(_u[0].get_level()._l, 0.0f);
  EXPECT_EQ(_u[0].get_level()._r, 2.0f);
  // The queued change to gain 0 now ramps down; then band 1 writes zeros over anything.
  for (int blk = 0; blk < 4; ++blk) {
    run(0);
  }
  std::fill(_b.buf(0), _b.buf(0) + 64, 7.0f);
  std::fill(_b.buf(1), _b.buf(1) + 64, 7.0f);
  run(0);
  for (int i = 0; i < 64; ++i) {
    ASSERT_EQ(_b.buf(0)[i], 0.0f);
    ASSERT_EQ(_b.buf(1)[i], 0.0f);
  }
  // Bands 2 to 4 add.
  for (int blk = 0; blk < 4; ++blk) {
    run(2);
  }
  std::fill(_b.buf(0), _b.buf(0) + 64, 0.5f);
  run(2);
  EXPECT_FLOAT_EQ(_b.buf(0)[5], 1.5f);
}

TEST_F(StereoLevelTest, MonoIgnoresThePanAndAllocatesNothing) {
  for (int blk = 0; blk < 5; ++blk) {
    std::fill(_b.buf(0), _b.buf(0) + 64, 0.0f);
    run(2, 64, true);
  }
  EXPECT_FLOAT_EQ(_b.buf(0)[0], 1.0f);
  zolt::test::AllocCounter c;
  _u[2].set_pan_val(-1);
  for (int blk = 0; blk < 5; ++blk) {
    std::fill(_b.buf(0), _b.buf(0) + 64, 0.0f);
    run(2, 64, true);
    for (int i = 0; i < 64; ++i) {
      ASSERT_FLOAT_EQ(_b.buf(0)[i], 1.0f);
    }
  }
  EXPECT_EQ(c.count(), 0);
}

}  // namespace
