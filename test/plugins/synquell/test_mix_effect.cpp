// The mix stage's matrix with its ramps and its skipped Sub/RM rows, the effect's routing
// patterns, master volume, limiter and output analysis, on rendered signals.

#include "lib/dsp/SignalMeasure.h"
#include "plugins/synquell/BandTestBench.h"
#include "rezi/TimeUnit.h"
#include "support/AllocCounter.h"
#include "synquell/Effect.h"
#include "synquell/MixStage.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

namespace {

constexpr float FS = 44100;

double gain_of(double v) { return (std::pow(100.0, v) - 1) / 99; }

class MixStageTest : public ::testing::Test {
protected:
  void SetUp() override {
    _mix.init();
    _mix.set_sample_freq(FS);
    _mix.set_default_state();
    for (int i = 0; i < 4; ++i) {
      std::fill(_b.buf(3 + i), _b.buf(3 + i) + 128, float(i + 1));  // Bus1 = 1 ... RM = 4
    }
  }
  void run(long n) {
    _mix.process_block_pre(n);
    _mix.process_block(n);
  }
  BandTestBench _b;
  MixStage _mix{_b._bus};
};

TEST_F(MixStageTest, DefaultDiagonalAfterTheFirstRamp) {
  run(64);
  run(64);
  for (int j = 0; j < 4; ++j) {
    EXPECT_NEAR(_b.buf(7 + j)[10], 0.25f * float(j + 1), 1e-6f) << j;
  }
  EXPECT_TRUE(_mix.is_using_sub());
  EXPECT_NEAR(MixStage::get_default_vol(0, 0), 0.705389, 1e-6);
  EXPECT_EQ(MixStage::get_default_vol(1, 0), 0.0);
}

// Every cell routes its bus to its band with the gain law (100^v - 1) / 99.
TEST_F(MixStageTest, EveryCellOfTheMatrix) {
  for (int k = 0; k < 16; ++k) {
    for (int c = 0; c < 16; ++c) {
      _mix.set_gain_val(c, (c == k) ? 0.5 : 0.0);
    }
    for (int i = 0; i < 3; ++i) {
      run(64);  // a ramp may still run from the set-up
    }
    const int bus = k / 4;
    const int band = k % 4;
    for (int j = 0; j < 4; ++j) {
      const double expect = (j == band) ? gain_of(0.5) * (bus + 1) : 0.0;
      EXPECT_NEAR(_b.buf(7 + j)[20], expect, 1e-5) << "cell " << k << " band " << j;
    }
  }
}

TEST_F(MixStageTest, SilentSubRowsAreSkippedAndComeBackAtTheRampStart) {
  for (int k = 8; k < 16; ++k) {
    _mix.set_gain_val(k, 0);
  }
  run(64);  // fading out: still read
  EXPECT_TRUE(_mix.is_using_sub());
  run(64);
  EXPECT_FALSE(_mix.is_using_sub());
  // Buffers 5 and 6 are no longer read at all.
  std::fill(_b.buf(5), _b.buf(5) + 128, NAN);
  std::fill(_b.buf(6), _b.buf(6) + 128, NAN);
  run(64);
  for (int j = 0; j < 4; ++j) {
    for (int i = 0; i < 64; ++i) {
      ASSERT_TRUE(std::isfinite(_b.buf(7 + j)[i]));
    }
  }
  EXPECT_NEAR(_b.buf(7)[5], 0.25f, 1e-6f);
  EXPECT_NEAR(_b.buf(9)[5], 0.0f, 1e-6f);
  // One Sub gain raised: the rows are on before the synth renders this sub-block.
  std::fill(_b.buf(5), _b.buf(5) + 128, 3.0f);
  std::fill(_b.buf(6), _b.buf(6) + 128, 0.0f);
  _mix.set_gain_val(10, 1.0);
  _mix.process_block_pre(64);
  EXPECT_TRUE(_mix.is_using_sub());
  _mix.process_block(64);
  EXPECT_NEAR(_b.buf(9)[32], 3.0f * 32 / 64, 1e-5f);
}

// After a change the gains ramp linearly over 64 samples; with sub-blocks of 20 then 64, the
// second spreads the rest of the ramp over all its samples; a change during a ramp waits.
TEST_F(MixStageTest, RampsOf64SamplesAcrossShortSubBlocks) {
  run(64);
  run(64);
  _mix.set_gain_val(0, 1.0);  // Bus1 to B1: 0.25 to 1
  run(20);
  EXPECT_NEAR(_b.buf(7)[0], 0.25f, 1e-6f);
  EXPECT_NEAR(_b.buf(7)[10], 0.25f + 0.75f * 10 / 64, 1e-5f);
  _mix.set_gain_val(0, 0.0);  // during the ramp: waits
  run(64);
  const float g20 = 0.25f + 0.75f * 20 / 64;
  EXPECT_NEAR(_b.buf(7)[0], g20, 1e-5f);
  EXPECT_NEAR(_b.buf(7)[32], g20 + (1 - g20) * 32 / 64, 1e-5f);
  EXPECT_FALSE(_mix.is_ramping());
  run(64);  // the waiting change ramps from the target just reached
  EXPECT_NEAR(_b.buf(7)[0], 1.0f, 1e-6f);
  EXPECT_NEAR(_b.buf(7)[63], 1.0f / 64, 1e-5f);
  run(1);
  EXPECT_NEAR(_b.buf(7)[0], 0.0f, 1e-6f);
  EXPECT_FALSE(_mix.is_ramping());
}

TEST_F(MixStageTest, DenormalOffsetsAndMeters) {
  for (int i = 0; i < 4; ++i) {
    std::fill(_b.buf(3 + i), _b.buf(3 + i) + 128, 0.0f);
  }
  for (long n : {1L, 2L, 3L}) {
    run(n);
    EXPECT_NEAR(_b.buf(7)[0], 3e-10f, 1e-16f) << n;
  }
  run(64);
  EXPECT_FLOAT_EQ(_b.buf(8)[16], -2e-10f);
  _mix.activate_rms_detection(true);
  std::fill(_b.buf(4), _b.buf(4) + 128, 0.5f);
  for (int i = 0; i < 100; ++i) {
    run(64);
  }
  EXPECT_NEAR(_mix.get_rms_val_input(1), 0.5f, 1e-3f);
  EXPECT_EQ(_mix.get_rms_val_input(0), 0.0f);
  EXPECT_EQ(_mix.get_rms_val_input(-1), 0.0f);
  EXPECT_EQ(_mix.get_rms_val_input(4), 0.0f);
  _mix.activate_rms_detection(false);
  run(64);
  EXPECT_EQ(_mix.get_rms_val_input(1), 0.0f);
}

// The effect with test tones written straight into the band inputs.
class EffectTest : public ::testing::Test {
protected:
  static constexpr double TONE_ARR[4] = {200, 300, 500, 700};

  void SetUp() override {
    _fx = std::make_unique<Effect>(_b._bus, _tu);
    _fx->init();
    _fx->set_sample_freq(FS);
    _fx->set_default_state();
    for (int b = 0; b < 4; ++b) {
      _fx->use_band(b).use_filter().set_reso_val(0);
      _tone[b] = dsptest::make_sine(TONE_ARR[b], FS, LEN, 0.1);
    }
    _fx->clear_buffers();
  }
  // Renders LEN samples; returns the left output.
  std::vector<float> render(bool mono = false) {
    std::vector<float> out(static_cast<size_t>(LEN));
    for (long pos = 0; pos < LEN; pos += 64) {
      for (int b = 0; b < 4; ++b) {
        _b.fill(7 + b, _tone[b].data() + pos, 64);
      }
      mono ? _fx->process_block_mono(64) : _fx->process_block_stereo(64);
      std::copy(_b.buf(0), _b.buf(0) + 64, out.data() + pos);
    }
    return out;
  }
  // The side-by-side render against the bands rendered one after another, with these filter
  // types.
  void check_bands_side_by_side(const double type_arr[4]);
  static constexpr long LEN = 8192;
  BandTestBench _b;
  rezi::TimeUnit _tu;
  std::unique_ptr<Effect> _fx;
  std::vector<float> _tone[4];
};

// For each pattern of the three switches, the tones each band passes on to the output.
TEST_F(EffectTest, EightSerialParallelPatterns) {
  // Bit t of the mask: the tone of band t + 1 is heard in the band.
  const struct {
    int _global, _12, _34;
    int _mask[4];
  } case_arr[] = {
    {0, 0, 0, {0x1, 0x2, 0x4, 0x8}}, {0, 0, 1, {0x1, 0x2, 0x4, 0xc}},
    {0, 1, 0, {0x1, 0x3, 0x4, 0x8}}, {0, 1, 1, {0x1, 0x3, 0x4, 0xc}},
    {1, 0, 0, {0x1, 0x2, 0x7, 0xb}}, {1, 0, 1, {0x1, 0x2, 0x7, 0xf}},
    {1, 1, 0, {0x1, 0x3, 0x7, 0xb}}, {1, 1, 1, {0x1, 0x3, 0x7, 0xf}},
  };
  _fx->set_master_vol_val(1);
  for (const auto& c : case_arr) {
    BandsPathStage& p = _fx->use_path_stage();
    p.set_switch_val(BandsPathStage::Switch_GLOBAL, c._global);
    p.set_switch_val(BandsPathStage::Switch_12, c._12);
    p.set_switch_val(BandsPathStage::Switch_34, c._34);
    for (int heard = 0; heard < 4; ++heard) {
      for (int b = 0; b < 4; ++b) {
        _fx->use_band(b).use_stereo_level().set_pan_val(0);
        _fx->use_band(b).use_stereo_level().set_gain_val(b == heard ? 1.0f : 0.0f);
      }
      const auto out = render();
      for (int t = 0; t < 4; ++t) {
        const double a = dsptest::tone_amp(out.data() + LEN / 2, LEN / 2, TONE_ARR[t], FS);
        const bool expect = (c._mask[heard] >> t) & 1;
        EXPECT_NEAR(a, expect ? 0.1 : 0.0, expect ? 0.005 : 0.0005)
          << c._global << c._12 << c._34 << " band " << heard + 1 << " tone " << t + 1;
      }
    }
  }
}

// With the bands in parallel their delays' high-passes, filters and distortions run side by side;
// the output is the one of the bands rendered one after another, bit for bit: "STD" filters of
// one, two and three sections, a state-variable filter, a type change cross-fading in, cutoff
// jumps, a delay time change, a distortion that shapes and a band going dry. With four
// single-section filters the high-passes, filters and gains run in one pass and the four bands
// are placed together: through fatness glides, a delay leaving and coming back to zero, a pan
// ramp and a volume fade too.
TEST_F(EffectTest, BandsSideBySideRenderAsOneAfterAnother) {
  const double type_set_arr[2][4] = {{4, 13, 1, 19}, {4, 4, 4, 4}};
  for (const auto& type_arr : type_set_arr) {
    SCOPED_TRACE(type_arr[1]);
    _fx = std::make_unique<Effect>(_b._bus, _tu);
    _fx->init();
    _fx->set_sample_freq(FS);
    _fx->set_default_state();
    check_bands_side_by_side(type_arr);
  }
}

void EffectTest::check_bands_side_by_side(const double type_arr[4]) {
  BandTestBench ref_bench;
  Effect ref(ref_bench._bus, _tu);
  ref.init();
  ref.set_sample_freq(FS);
  ref.set_default_state();
  Effect* fx_arr[2] = {_fx.get(), &ref};
  const double cutoff_arr[4] = {900, 3000, 1500, 600};
  for (Effect* fx : fx_arr) {
    for (int b = 0; b < 4; ++b) {
      fx->use_band(b).use_filter().set_type_val(type_arr[b]);
      fx->use_band(b).use_filter().set_cutoff_val(cutoff_arr[b]);
      fx->use_band(b).use_filter().set_reso_val(0.6);
    }
    fx->clear_buffers();
  }
  std::vector<float> noise[4];
  for (int b = 0; b < 4; ++b) noise[b] = dsptest::noise(LEN, unsigned(11 + b));
  long checked = 0;
  for (long pos = 0, blk = 0; pos < LEN; pos += 64, ++blk) {
    for (Effect* fx : fx_arr) {
      if (blk == 30) fx->use_band(3).use_filter().set_type_val(5);
      if (blk == 45) fx->use_band(0).use_filter().set_cutoff_val(9000);
      if (blk == 50) fx->use_band(1).use_filter().set_cutoff_val(120);
      if (blk == 60) fx->use_band(2).use_dry_wet().set_wet_val(0);
      if (blk == 20) fx->use_band(1).use_disto().set_level_val(0.8f);
      if (blk == 70) fx->use_band(1).use_disto().set_level_val(0);
      if (blk == 35) fx->use_band(0).use_tap_delay().set_delay_beats_val(0.25);
      if (blk == 40) fx->use_band(2).use_filter().set_fatness_val(0.9);
      if (blk == 55) fx->use_band(0).use_tap_delay().set_delay_beats_val(0);
      if (blk == 65) fx->use_band(3).use_stereo_level().set_pan_val(0.7f);
      if (blk == 75) fx->set_master_vol_val(0.3);
    }
    for (int b = 0; b < 4; ++b) {
      _b.fill(7 + b, noise[b].data() + pos, 64);
      ref_bench.fill(7 + b, noise[b].data() + pos, 64);
    }
    _fx->process_block_stereo(64);
    ref.tick(64);
    for (int b = 0; b < 4; ++b) ref.use_band(b).process_block_stereo(64);
    ref.process_final_vol_stereo(64);
    for (int c = 0; c < 2; ++c) {
      for (int i = 0; i < 64; ++i) {
        ASSERT_EQ(_b.buf(c)[i], ref_bench.buf(c)[i]) << "block " << blk << " channel " << c << " sample " << i;
        checked += (ref_bench.buf(c)[i] != 0) ? 1 : 0;
      }
    }
  }
  EXPECT_GT(checked, LEN);  // both channels carry sound
}

TEST_F(EffectTest, DefaultOutputIsHalfTheBandSumAfterA256SampleFadeIn) {
  const auto out = render();
  const float pan_l[4] = {1.4f, 0.6f, 1, 1};
  EXPECT_EQ(out[0], 0.0f);
  for (int t = 0; t < 4; ++t) {
    EXPECT_NEAR(dsptest::tone_amp(out.data() + LEN / 2, LEN / 2, TONE_ARR[t], FS),
                0.5 * 0.1 * pan_l[t], 0.002);
  }
}

// The output bound holds every value within the ceiling of +-1024 and passes the others as
// they are (a zero keeps its sign, a NaN stays one), at any length and start, and touches
// nothing outside.
TEST(Effect, OutputBoundAtAnyLengthAndStart) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float in;
    float out;
  } table[] = {{-5000, -1024}, {-1024.5f, -1024}, {-1024, -1024},     {-3, -3},     {-0.0f, -0.0f},
               {0, 0},         {2.5f, 2.5f},      {1023.9f, 1023.9f}, {1024, 1024}, {1e30f, 1024},
               {inf, 1024},    {-inf, -1024},     {nan, nan}};
  constexpr long N = long(std::size(table));
  for (long len = 0; len <= N; ++len) {
    for (long start = 0; start < 4; ++start) {
      alignas(16) float buf[N + 8];
      for (long i = 0; i < N + 8; ++i) buf[i] = 7777;
      for (long i = start; i < start + len; ++i) buf[i] = table[i % N].in;
      Effect::bound_output(buf + start, len);
      for (long i = 0; i < N + 8; ++i) {
        const float want = (i >= start && i < start + len) ? table[i % N].out : 7777;
        const bool same = std::isnan(want)
                              ? std::isnan(buf[i])
                              : std::bit_cast<std::uint32_t>(buf[i]) == std::bit_cast<std::uint32_t>(want);
        EXPECT_TRUE(same) << "length " << len << ", start " << start << ", at " << i << ": " << buf[i];
      }
    }
  }
}

// A held master volume scales both channels alike, after its fade, in blocks whose lengths are
// no multiple of four.
TEST_F(EffectTest, HeldMasterVolumeScalesBothChannels) {
  const auto rms_lr = [this](double vol) {
    _fx->set_master_vol_val(vol);
    double sum[2] = {};
    const long lens[] = {61, 3, 64, 7};
    long pos = 0;
    for (int blk = 0; pos + 64 <= LEN; ++blk) {
      const long n = lens[blk % 4];
      for (int b = 0; b < 4; ++b) _b.fill(7 + b, _tone[b].data() + pos, n);
      _fx->process_block_stereo(n);
      for (int c = 0; c < 2; ++c) {
        if (pos >= LEN / 2) sum[c] += dsptest::rms(_b.buf(c), n) * double(n);
      }
      pos += n;
    }
    return std::pair<double, double>(sum[0], sum[1]);
  };
  const auto [l_full, r_full] = rms_lr(1.0);
  const auto [l_low, r_low] = rms_lr(0.25);
  EXPECT_GT(r_full, 1.0);
  EXPECT_LT(l_low / l_full, 0.9);
  EXPECT_NEAR(r_low / r_full, l_low / l_full, 1e-3);
}

TEST_F(EffectTest, LimiterAmountLaw) {
  const struct {
    double _amount;
    bool _on;
    float _level;
    float _time;
  } case_arr[] = {{0.009, false, 0, 0},
                  {0.01, false, 0, 0},
                  {0.0100001, true, 5.35671f, 0.9906f},
                  {0.1, true, 3.35173f, 0.776f},
                  {0.25, true, 1.6875f, 0.5825f},
                  {0.5, true, 0.70833f, 0.52f},
                  {0.75, true, 0.42188f, 0.4575f},
                  {1, true, 0.35417f, 0.02f}};
  for (const auto& c : case_arr) {
    OutputLimiter l;
    l.set_amount(float(c._amount));
    EXPECT_EQ(l.is_active(), c._on) << c._amount;
    if (c._on) {
      EXPECT_NEAR(l.get_level(), c._level, 1e-4) << c._amount;
      EXPECT_NEAR(l.get_analysis_time(), c._time, 1e-3) << c._amount;
    }
  }
}

// At amount 1 a steady full-scale sine on both channels is brought to the limiter's level.
TEST_F(EffectTest, LimiterCeiling) {
  OutputLimiter l;
  l.set_sample_freq(FS);
  l.set_amount(1);
  auto left = dsptest::make_sine(440, FS, 44100, 1.0);
  auto right = left;
  for (size_t pos = 0; pos < left.size(); pos += 64) {
    const long n = std::min<long>(64, long(left.size() - pos));
    l.process_block_stereo(left.data() + pos, right.data() + pos, n);
  }
  EXPECT_NEAR(dsptest::rms(left.data() + 22050, 22050), 0.35417, 0.01);
  EXPECT_NEAR(dsptest::rms(right.data() + 22050, 22050), 0.35417, 0.01);
}

TEST_F(EffectTest, LimiterChangeDuringAVolumeFadeWaitsForItsEnd) {
  render();
  _fx->set_master_vol_val(1.0);
  for (int i = 0; i < 4; ++i) {
    for (int b = 0; b < 4; ++b) {
      _b.fill(7 + b, _tone[b].data(), 64);
    }
    _fx->process_block_stereo(64);
    if (i == 1) {
      _fx->set_limiter_amount_val(1);
    }
    EXPECT_FALSE(_fx->use_limiter().is_active()) << i;
  }
  _fx->process_block_stereo(64);
  EXPECT_TRUE(_fx->use_limiter().is_active());
}

TEST_F(EffectTest, MonoPeaksEqualAndAccessorsCheckTheirRange) {
  _fx->activate_signal_detection(true);
  render(true);
  EXPECT_GT(_fx->get_peak_out_val(0), 0.05f);
  EXPECT_EQ(_fx->get_peak_out_val(0), _fx->get_peak_out_val(1));
  EXPECT_GT(_fx->get_rms_band_val_input(2), 0.05f);
  EXPECT_GT(_fx->get_rms_band_val_output(3), 0.05f);
  for (int bad : {-1, 4, 1000}) {
    EXPECT_EQ(_fx->get_rms_band_val_input(bad), 0.0f);
    EXPECT_EQ(_fx->get_rms_band_val_output(bad), 0.0f);
  }
  EXPECT_EQ(_fx->get_peak_out_val(2), 0.0f);
  EXPECT_EQ(_fx->get_peak_out_val(-1), 0.0f);
}

// The whole chain, mix stage included, with every band at work and parameters changing.
TEST_F(EffectTest, NoAllocationAfterInit) {
  MixStage mix(_b._bus);
  mix.init();
  mix.set_sample_freq(FS);
  mix.set_default_state();
  for (int b = 0; b < 4; ++b) {
    _fx->use_band(b).use_disto().set_level_val(0.4f);
    _fx->use_band(b).use_tap_delay().set_delay_beats_val(0.25 * (b + 1));
  }
  _fx->set_limiter_amount_val(0.5);
  zolt::test::AllocCounter c;
  for (int blk = 0; blk < 400; ++blk) {
    if (blk % 50 == 0) {
      for (int b = 0; b < 4; ++b) {
        _fx->use_band(b).use_filter().set_type_val((blk / 50 * 7 + b * 3) % 30);
        _fx->use_band(b).use_tap_delay().set_delay_beats_val(0.1 * ((blk / 50 + b) % 5));
        _fx->use_band(b).use_dry_wet().set_wet_val((blk / 50) % 2 ? 0.5f : 0.0f);
      }
      mix.set_gain_val(blk / 50 % 16, 0.8);
      _fx->use_path_stage().set_switch_val(BandsPathStage::Switch(blk / 50 % 3), blk / 50 % 2);
    }
    for (int i = 0; i < 4; ++i) {
      _b.fill(3 + i, _tone[i].data() + (blk % 100) * 64, 64);
    }
    mix.process_block_pre(64);
    mix.process_block(64);
    _fx->process_block_stereo(64);
  }
  EXPECT_EQ(c.count(), 0);
}

}  // namespace
