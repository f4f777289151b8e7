// The fixed stages around the bands, on signals rendered through the DSP object: the band
// split and its sum, the Nyquist guard, the tone filter, the oversampling and the stereo boost.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ClawmereTestSupport.h"
#include "clawmere/ClawmereDsp.h"
#include "dsp/Shelf.h"
#include "support/EffectDspRig.h"

namespace {

using clm_test::FS;
using Rig = zolt::test::EffectDspRig<ClawmereDsp, true>;

enum { B_SOLO = 5, B_TYPE = 3, B_AMNT = 2 };
int band_param(int b, int k) { return ClawmereDsp::PARAM_BAND_0 + FreqBand::NBR_PARAM * b + k; }

void set_all_bands(Rig& rig, int k, double v) {
  for (int b = 0; b < ClawmereDsp::NBR_BANDS; ++b) rig.param(band_param(b, k)).set_val(v);
}

void set_splits(Rig& rig, double f1, double f2, double f3) {
  rig.param(ClawmereDsp::PARAM_SPLIT_0).set_val(f1);
  rig.param(ClawmereDsp::PARAM_SPLIT_0 + 1).set_val(f2);
  rig.param(ClawmereDsp::PARAM_SPLIT_0 + 2).set_val(f3);
}

std::vector<float> render_mono(Rig& rig, const std::vector<float>& in, std::vector<float>* right = nullptr) {
  std::vector<float> l, r;
  rig.render(l, r, in, in);
  if (right != nullptr) *right = r;
  return l;
}

std::vector<float> add(std::vector<float> a, const std::vector<float>& b) {
  for (std::size_t i = 0; i < a.size(); ++i) a[i] += b[i];
  return a;
}

TEST(ClawmereStages, BandsSumToTheInputBeforeDistortion) {
  // With Hardclip below its clip every band passes its part unchanged, so the output is the
  // input through the DC blocker alone: in host blocks whose lengths leave one to three
  // samples past the last four as well.
  const struct {
    double f1, f2, f3;
    int count;
  } cases[] = {{20480, 20480, 20480, 1}, {20480, 1000, 1000, 1}, {1000, 20480, 300, 2},
               {5000, 500, 20480, 3},    {200, 2000, 8000, 4},   {9000, 90, 900, 4}};
  const auto in = add(clm_test::sine(150, 8192, 0.2), add(clm_test::sine(1800, 8192, 0.2), clm_test::sine(9500, 8192, 0.15)));
  dsp::Shelf ref_dc;
  ref_dc.set_sample_freq(float(FS));
  ref_dc.set_freq(10);
  ref_dc.set_gain(0);
  ref_dc.make_low_shelf();
  std::vector<float> ref(in.size());
  for (std::size_t i = 0; i < in.size(); ++i) ref[i] = ref_dc.process_sample(in[i]);
  for (const auto& c : cases) {
    for (long blk : {512L, 1L, 7L, 13L, 258L}) {
      Rig rig;
      set_all_bands(rig, B_TYPE, 6);
      set_splits(rig, c.f1, c.f2, c.f3);
      std::vector<float> out, r;
      rig.render(out, r, in, in, blk);
      EXPECT_EQ(rig.owner->get_band_count(), c.count) << c.f1 << " " << c.f2 << " " << c.f3;
      double err = 0;
      for (std::size_t i = 0; i < in.size(); ++i) err = std::max(err, double(std::fabs(out[i] - ref[i])));
      EXPECT_LT(err, 2e-6) << c.f1 << " " << c.f2 << " " << c.f3 << ", block " << blk;
    }
  }
}

// Upsampled, the bands are summed at four times the rate before the decimation: with Hardclip
// below its clip every band passes its part unchanged, so that the split bands render as the
// one band that takes the whole input, at every band count and in host blocks of odd lengths,
// whose upsampled lengths leave four samples past the last eight.
TEST(ClawmereStages, UpsampledBandsSumAsOneBandTakingTheWholeInput) {
  const struct {
    double f1, f2, f3;
    int count;
  } cases[] = {{20480, 20480, 20480, 1}, {1000, 20480, 20480, 2}, {5000, 500, 20480, 3}, {200, 2000, 8000, 4}};
  const auto in = add(clm_test::sine(150, 4096, 0.2), add(clm_test::sine(1800, 4096, 0.2), clm_test::sine(9500, 4096, 0.15)));
  for (long blk : {1L, 7L, 13L, 258L}) {
    std::vector<float> one;
    for (const auto& c : cases) {
      Rig rig;
      rig.param(ClawmereDsp::PARAM_OVERSAMPLING).set_val(1);
      set_all_bands(rig, B_TYPE, 6);
      set_splits(rig, c.f1, c.f2, c.f3);
      std::vector<float> out, r;
      rig.render(out, r, in, in, blk);
      ASSERT_EQ(rig.owner->get_band_count(), c.count);
      if (c.count == 1) {
        one = out;
        continue;
      }
      double err = 0;
      for (std::size_t i = 0; i < in.size(); ++i) err = std::max(err, double(std::fabs(out[i] - one[i])));
      EXPECT_LT(err, 2e-6) << c.count << " bands, block " << blk;
    }
  }
}

TEST(ClawmereStages, SortedSplitsSeparateThreeBands) {
  // Splits 5000 / 500 / off: the bands lie below 500 Hz, between 500 and 5000 Hz, and above.
  // Each split is a steep low-pass and its complement, which falls off at 6 dB per octave
  // below the split: tones above a band are gone, tones below it are only weakened.
  const double freq[3] = {60, 1600, 15000};
  const auto in = add(clm_test::sine(freq[0], 16384, 0.1), add(clm_test::sine(freq[1], 16384, 0.1), clm_test::sine(freq[2], 16384, 0.1)));
  for (int solo = 0; solo < 3; ++solo) {
    Rig rig;
    set_all_bands(rig, B_TYPE, 6);
    set_splits(rig, 5000, 500, 20480);
    rig.param(band_param(solo, B_SOLO)).set_val(1);
    const auto out = render_mono(rig, in);
    ASSERT_EQ(rig.owner->get_band_count(), 3);
    for (int k = 0; k < 3; ++k) {
      const double amp = clm_test::tone_amp(&out[8192], 8192, freq[k]) / 0.1;
      if (k == solo) {
        EXPECT_GT(amp, 0.85) << "band " << solo << " tone " << freq[k];
      } else if (k > solo) {
        EXPECT_LT(amp, 0.05) << "band " << solo << " tone " << freq[k];
      } else {
        EXPECT_LT(amp, 0.7) << "band " << solo << " tone " << freq[k];
      }
    }
  }
}

TEST(ClawmereStages, NyquistGuardDropsSplitsTooHighForTheRate) {
  Rig rig(true, true, 8000);
  set_splits(rig, 4000, 1000, 20480);
  render_mono(rig, std::vector<float>(256, 0.0f));
  EXPECT_EQ(rig.owner->get_band_count(), 2);
  rig.dsp.set_sample_freq(16000);
  render_mono(rig, std::vector<float>(256, 0.0f));
  EXPECT_EQ(rig.owner->get_band_count(), 3);
}

double tone_gain(Rig& rig, double freq) {
  rig.dsp.clear_buffers();
  const auto out = render_mono(rig, clm_test::sine(freq, 8192, 0.01));
  return clm_test::tone_amp(&out[4096], 4096, freq) / 0.01;
}

TEST(ClawmereStages, ToneShapeShelvesOrLowPasses) {
  Rig rig;
  set_all_bands(rig, B_TYPE, 6);
  rig.param(ClawmereDsp::PARAM_TONE_FREQ).set_val(2000);
  rig.param(ClawmereDsp::PARAM_TONE_SHAPE).set_val(0.5);
  EXPECT_NEAR(clm_test::db(tone_gain(rig, 100)), 0, 0.5);
  EXPECT_NEAR(clm_test::db(tone_gain(rig, 18000)), -40, 2);
  // Just above 0.5: an eighth-order low-pass, 48 dB per octave well above the corner.
  rig.param(ClawmereDsp::PARAM_TONE_SHAPE).set_val(0.51);
  EXPECT_NEAR(clm_test::db(tone_gain(rig, 200)), 0, 0.5);
  const double slope = clm_test::db(tone_gain(rig, 4000) / tone_gain(rig, 8000));
  EXPECT_GT(slope, 44);
  EXPECT_LT(slope, 60);
  // At 16 kHz a tone frequency of 8 kHz lies above 0.475 of the rate: the filter is off.
  Rig slow(true, true, 16000);
  slow.param(ClawmereDsp::PARAM_TONE_FREQ).set_val(8000);
  slow.param(ClawmereDsp::PARAM_TONE_SHAPE).set_val(0.8);
  render_mono(slow, std::vector<float>(64, 0.0f));
  EXPECT_FALSE(slow.owner->is_tone_filter_active());
  EXPECT_TRUE(rig.owner->is_tone_filter_active());
}

TEST(ClawmereStages, OversamplingLowersTheAliasesOfADrivenHighSine) {
  // A 7 kHz sine driven into the hard clip: its 5th and 7th harmonics fold to 9.1 and 4.9 kHz.
  double alias[2];
  double fund[2];
  for (int os = 0; os < 2; ++os) {
    Rig rig;
    rig.param(ClawmereDsp::PARAM_OVERSAMPLING).set_val(os);
    set_all_bands(rig, B_TYPE, 6);
    set_all_bands(rig, B_AMNT, 30);
    const auto out = render_mono(rig, clm_test::sine(7000, 16384, 0.5));
    alias[os] = clm_test::tone_amp(&out[8192], 8192, 9100) + clm_test::tone_amp(&out[8192], 8192, 4900);
    fund[os] = clm_test::tone_amp(&out[8192], 8192, 7000);
  }
  EXPECT_GT(fund[1], 0.5 * fund[0]);
  EXPECT_LT(alias[1], alias[0] / 10) << alias[0] << " " << alias[1];
}

TEST(ClawmereStages, StereoBoostGivesTheInvertedDelayedSignal) {
  const auto in = clm_test::sine(700, 4096, 0.2);
  for (double phase : {0.0, 0.001}) {
    Rig rig;
    rig.param(ClawmereDsp::PARAM_STEREO_BOOST).set_val(1);
    rig.param(ClawmereDsp::PARAM_STEREO_PHASE).set_val(phase);
    std::vector<float> right;
    const auto left = render_mono(rig, in, &right);
    const long delay = long(std::lround(phase * FS));
    EXPECT_EQ(rig.owner->use_feedback_line().get_stereo_delay_spl(), delay);
    for (long i = delay; i < 4096; ++i) ASSERT_EQ(right[std::size_t(i)], -left[std::size_t(i - delay)]) << i;
    for (long i = 0; i < delay; ++i) ASSERT_EQ(right[std::size_t(i)], 0.0f);
  }
  // Without the boost both channels carry the same signal.
  Rig plain;
  std::vector<float> right;
  EXPECT_EQ(render_mono(plain, in, &right), right);
}

// The boost switched off and on again between short blocks: off, both channels carry the
// signal; on again, the stereo copy starts from silence (the line is written anew), unless the
// feedback, switched on meanwhile, kept the line written.
TEST(ClawmereStages, StereoBoostTakenUpAgainStartsFromSilenceUnlessTheFeedbackKeptTheLine) {
  const long part_len = 1024;
  const auto in = clm_test::sine(700, 3 * part_len, 0.2);
  for (const bool fdbk : {false, true}) {
    SCOPED_TRACE(fdbk ? "feedback on meanwhile" : "line unused meanwhile");
    Rig rig;
    rig.param(ClawmereDsp::PARAM_STEREO_BOOST).set_val(1);
    rig.param(ClawmereDsp::PARAM_STEREO_PHASE).set_val(0.001);
    std::vector<float> left, right;
    for (long part = 0; part < 3; ++part) {
      if (part == 1) {
        rig.param(ClawmereDsp::PARAM_STEREO_BOOST).set_val(0);
        if (fdbk) rig.param(ClawmereDsp::PARAM_FDBK_AMNT).set_val(0.3);
      }
      if (part == 2) rig.param(ClawmereDsp::PARAM_STEREO_BOOST).set_val(1);
      const std::vector<float> piece(in.begin() + part * part_len, in.begin() + (part + 1) * part_len);
      std::vector<float> l, r;
      rig.render(l, r, piece, piece, 8);
      left.insert(left.end(), l.begin(), l.end());
      right.insert(right.end(), r.begin(), r.end());
    }
    const long delay = rig.owner->use_feedback_line().get_stereo_delay_spl();
    ASSERT_EQ(delay, 44);
    for (long i = part_len; i < 2 * part_len; ++i) ASSERT_EQ(right[std::size_t(i)], left[std::size_t(i)]) << i;
    for (long i = 2 * part_len; i < 3 * part_len; ++i) {
      const float copy = fdbk || i >= 2 * part_len + delay ? -left[std::size_t(i - delay)] : 0.0f;
      ASSERT_EQ(right[std::size_t(i)], copy) << i;
    }
    // The signal the line would still hold had it not started anew.
    EXPECT_GT(clm_test::peak(&left[std::size_t(2 * part_len - delay)], delay), 0.05f);
  }
}

// The stereo boost left while the ring goes round once, then taken up again: the positions it
// reads first were written before, with the signal, and it reads silence there (the line
// starts anew), also where the boost's return is taken by a call of no frames. Left and taken
// up again between two calls of frames, with a call of no frames between, the line was never
// left unused by a sub-block: it carries on.
TEST(ClawmereStages, StereoBoostTakenUpAfterTheRingWentRoundReadsSilence) {
  enum Case { AT_FRAMES, ON_AT_EMPTY_CALL, OFF_AND_ON_BETWEEN };
  for (const Case c : {AT_FRAMES, ON_AT_EMPTY_CALL, OFF_AND_ON_BETWEEN}) {
    SCOPED_TRACE(int(c));
    Rig rig;
    rig.param(ClawmereDsp::PARAM_STEREO_BOOST).set_val(1);
    rig.param(ClawmereDsp::PARAM_STEREO_PHASE).set_val(0.001);
    const long ring = rig.owner->use_feedback_line().get_ring_len();
    const long len0 = 1024;
    const long len1 = c == OFF_AND_ON_BETWEEN ? 0 : ring - len0 + 200;
    const long len2 = 512;
    const auto in = clm_test::sine(700, std::size_t(len0 + len1 + len2), 0.2);
    std::vector<float> left, right;
    const auto part = [&](long from, long len) {
      const std::vector<float> piece(in.begin() + from, in.begin() + from + len);
      std::vector<float> l, r;
      rig.render(l, r, piece, piece, 8);
      left.insert(left.end(), l.begin(), l.end());
      right.insert(right.end(), r.begin(), r.end());
    };
    const auto empty_call = [&] {
      float none[1] = {};
      float* dst[2] = {none, none};
      const float* src[2] = {none, none};
      rig.dsp.do_process_replacing(dst, src, 0, false);
    };
    part(0, len0);
    rig.param(ClawmereDsp::PARAM_STEREO_BOOST).set_val(0);
    if (c == OFF_AND_ON_BETWEEN) empty_call();
    part(len0, len1);
    rig.param(ClawmereDsp::PARAM_STEREO_BOOST).set_val(1);
    if (c != AT_FRAMES) empty_call();
    part(len0 + len1, len2);
    const long delay = rig.owner->use_feedback_line().get_stereo_delay_spl();
    ASSERT_EQ(delay, 44);
    const long start = len0 + len1;
    const long w = start % ring;  // the write position part 2 starts at
    ASSERT_GE(w, delay);
    EXPECT_GT(clm_test::peak(&left[std::size_t(w - delay)], delay), 0.05f);
    for (long i = start; i < start + len2; ++i) {
      const bool anew = c != OFF_AND_ON_BETWEEN && i < start + delay;
      ASSERT_EQ(right[std::size_t(i)], anew ? 0.0f : -left[std::size_t(i - delay)]) << i;
    }
  }
}

}  // namespace
