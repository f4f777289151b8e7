// The delay-line filter on rendered sines: gain at the cutoff, the resonator bypass, the
// cutoff limit at low rates, the interpolating read and the parameter texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "TapfellowsTestSupport.h"
#include "lib/rezi/mod/StubDsp.h"
#include "tapfellows/FilterStage.h"

namespace {

using tfl_test::FS;

// Positions in the stub's parameter list, in the order the stage registers them. Each modulated
// parameter is followed by three LFO parameters, so the cutoff at 1 owns 2 to 4, the resonance at
// 5 owns 6 to 8 and Q at 9 owns 10 to 12. A parameter added to the stage shifts the positions
// after it.
enum { K_TYPE = 0, K_CUTOFF = 1, K_CUTOFF_DEPTH = 3, K_RESO = 5, K_Q = 9 };
// Values of the type parameter. Their order is that of the normalized steps checked in
// ParametersAndTexts.
enum { LP = 0, HP = 1, RESONATOR = 2, BP = 3 };

// A filter stage on its own stub DSP, whose parameter list gives access to what the stage
// registered. dsp is declared before stage, so it is built first and destroyed last.
struct FilterRig {
  rezi::test::StubDsp dsp;
  FilterStage stage;
  float fs;

  explicit FilterRig(float rate = float(FS)) : fs(rate) {
    dsp.get_time_unit().set_tempo(120);
    stage.init(0, dsp);
    stage.set_sample_freq(fs);
    stage.set_default_state();
  }
  rezi::NormalizedParamInterface& param(int k) { return dsp.use_param(k); }
  // Sets the four main values, then runs silence so that the glide ends before a test measures.
  // Depths are left as they were, so a test that wants modulation sets one afterwards.
  void set(int type, double cutoff, double reso, double q = 1) {
    param(K_TYPE).set_val(type);
    param(K_CUTOFF).set_val(cutoff);
    param(K_RESO).set_val(reso);
    param(K_Q).set_val(q);
    std::vector<float> buf(256, 0.0f);
    // 20 blocks of 256 are 5120 frames, about 0.116 s at 44.1 kHz. With fewer blocks the
    // measurement would start on a moving cutoff.
    for (int i = 0; i < 20; ++i) {  // past the cutoff's 0.1 s glide
      stage.tick(256);
      stage.process_block(buf.data(), buf.data(), 256);
    }
    // Starts the measurement from empty filter memories while the settled coefficients stay.
    stage.clear_buffers();
  }
  // Gain of a sine at freq once the filter has settled.
  double gain_at(double freq) {
    // The first 8192 frames let the resonance build up and only the last 8192 are measured. The
    // input amplitude is 0.01, so dividing the measured tone by 0.01 gives the gain: an output of
    // 0.16 reads as 16.
    const long len = 16384;
    const auto in = tfl_test::sine(freq, len, 0.01, fs);
    std::vector<float> out(static_cast<std::size_t>(len));
    for (long pos = 0; pos < len; pos += 256) {
      stage.tick(256);
      stage.process_block(&out[std::size_t(pos)], &in[std::size_t(pos)], 256);
    }
    const long tail = 8192;
    return tfl_test::tone_amp(&out[std::size_t(len - tail)], tail, freq, fs) / 0.01;
  }
};

TEST(FilterStage, GainAtTheCutoffIsTheResonance) {
  const struct {
    int type;
    double reso;
    double q;
  } cases[] = {{LP, 1, 1}, {LP, 16, 1}, {LP, 16, 8}, {HP, 1, 1}, {HP, 4, 0.2}, {RESONATOR, 4, 2}, {RESONATOR, 0.25, 1},
               {BP, 2, 0.5}};
  // The gain at the cutoff must equal the resonance value whatever Q is: LP at 16 is tested with Q
  // 1 and Q 8. A fresh rig per case keeps one case's state out of the next.
  for (const auto& c : cases) {
    FilterRig rig;
    rig.set(c.type, 1000, c.reso, c.q);
    EXPECT_NEAR(rig.gain_at(1000), c.reso, 0.01 * c.reso) << c.type << " " << c.reso << " " << c.q;
  }
  // The same gain in decibels: 20 * log10(16) is 24.08.
  FilterRig rig;
  rig.set(LP, 1000, 16);
  EXPECT_NEAR(20 * std::log10(rig.gain_at(1000)), 24.1, 0.05);
  // Far from the cutoff the low-pass passes lows and cuts highs, the high-pass the reverse.
  rig.set(LP, 1000, 1);
  // 100 Hz lies a decade below the 1000 Hz cutoff and 8000 Hz three octaves above it.
  EXPECT_NEAR(rig.gain_at(100), 1.0, 0.02);
  EXPECT_LT(rig.gain_at(8000), 0.03);
  rig.set(HP, 1000, 1);
  EXPECT_LT(rig.gain_at(100), 0.02);
}

// The bypass threshold lies between 1.05 and 1.06. A bypassed block must equal its input exactly,
// so the vectors are compared without a tolerance, and at 1.06 they must differ.
TEST(FilterStage, ResonatorNearUnityIsBypassed) {
  const auto in = tfl_test::sine(440, 256);
  for (const double reso : {1.05, 1.06}) {
    FilterRig rig;
    rig.set(RESONATOR, 1000, reso);
    std::vector<float> out(256);
    rig.stage.tick(256);
    rig.stage.process_block(out.data(), in.data(), 256);
    EXPECT_EQ(out == in, reso == 1.05) << reso;
  }
}

// A bypassed block longer than a fade chunk is taken in one copy: it must give what the same
// block in chunks gives, and leave the memories the last chunk leaves (a last chunk of one frame
// included), which the low-pass then takes over from.
TEST(FilterStage, BypassedLongBlockIsItsChunks) {
  // In chunks of 64 these lengths end in a chunk of 1 (65 and 129), of 8 (200) and of a full 64
  // (256).
  for (const long len : {65L, 129L, 200L, 256L}) {
    FilterRig whole;
    FilterRig chunked;
    for (FilterRig* r : {&whole, &chunked}) r->set(RESONATOR, 1000, 1.05);
    const auto in = tfl_test::sine(440, len + 256, 0.5);
    // The -1 fill makes a frame that was never written show up in the comparison with the input.
    std::vector<float> out_w(std::size_t(len + 256), -1.0f);
    std::vector<float> out_c(out_w);
    whole.stage.tick(256);
    chunked.stage.tick(256);
    whole.stage.process_block(out_w.data(), in.data(), len);
    for (long pos = 0; pos < len; pos += 64) {
      chunked.stage.process_block(&out_c[std::size_t(pos)], &in[std::size_t(pos)], std::min(64L, len - pos));
    }
    // Both rigs now run the low-pass over the same four chunks of 64 after one tick, so a
    // difference in this part can come only from the memories left by the bypassed block.
    for (FilterRig* r : {&whole, &chunked}) {
      r->param(K_TYPE).set_val(LP);
      r->param(K_RESO).set_val(1);
      r->stage.tick(256);
      for (long pos = len; pos < len + 256; pos += 64) {
        r->stage.process_block(&(r == &whole ? out_w : out_c)[std::size_t(pos)], &in[std::size_t(pos)], 64);
      }
    }
    EXPECT_EQ(out_w, out_c) << len;
    EXPECT_TRUE(std::equal(out_w.begin(), out_w.begin() + len, in.begin())) << len;
    EXPECT_NE(out_w[std::size_t(len + 255)], in[std::size_t(len + 255)]) << len;  // the low-pass runs
  }
}

// The limit is 0.49 times the sample rate: 8000 Hz gives 3920. At 44.1 kHz it would be 21609,
// above the parameter's top of 10240, so the second rig keeps its setting.
TEST(FilterStage, CutoffIsKeptBelowTheNyquistLimit) {
  FilterRig rig(8000);
  rig.set(LP, 10240, 16);
  EXPECT_FLOAT_EQ(rig.stage.get_freq(), 3920.0f);
  EXPECT_NEAR(rig.gain_at(3920), 16, 0.3);
  FilterRig rig44;
  rig44.set(LP, 10240, 1);
  EXPECT_FLOAT_EQ(rig44.stage.get_freq(), 10240.0f);
}

TEST(FilterStage, CutoffLfoSweepsTwoOctavesEitherWay) {
  FilterRig rig;
  rig.set(LP, 1000, 1);
  // Full depth multiplies the cutoff by 4 to the power of the LFO value, so 1000 Hz moves between
  // 250 and 4000. It is set after rig.set(), whose settling runs therefore see no modulation.
  rig.param(K_CUTOFF_DEPTH).set_val(1.0);
  double lo = 1e9;
  double hi = 0;
  std::vector<float> buf(256, 0.0f);
  // 200 blocks are about 1.16 s, so more than two LFO cycles. The frequency is sampled once per
  // block, some 86 points a cycle, hence the 2 % tolerance at the extremes.
  for (int i = 0; i < 200; ++i) {  // a 1-beat sine LFO: 0.5 s at 120 BPM
    rig.stage.tick(256);
    rig.stage.process_block(buf.data(), buf.data(), 256);
    lo = std::min(lo, double(rig.stage.get_freq()));
    hi = std::max(hi, double(rig.stage.get_freq()));
  }
  EXPECT_NEAR(lo, 250, 5);
  EXPECT_NEAR(hi, 4000, 80);
}

TEST(FilterStage, InterpolatedReadWrapsAndInterpolates) {
  FilterRig rig;  // default: resonator at 0 dB, bypassed
  std::vector<float> ring = {0, 10, 20, 30, 40, 50, 60, 70};
  std::vector<float> out(6, -1.0f);
  // Five frames from position 5.25 at step 1, with 7 as the index mask of the 8-sample ring.
  // Position 7.25 blends the last sample with the first, 70 + 0.25 * (0 - 70) = 52.5, and 8.25
  // wraps to 0.25, which gives 2.5.
  rig.stage.process_block_interpol(out.data(), ring.data(), 5, 7, 5.25, 1.0);
  const float want[] = {52.5f, 62.5f, 52.5f, 2.5f, 12.5f};
  for (int k = 0; k < 5; ++k) EXPECT_FLOAT_EQ(out[std::size_t(k)], want[k]) << k;
  // The sixth frame keeps its fill, so the read stops at the requested count.
  EXPECT_EQ(out[5], -1.0f);
  // A count of zero writes nothing: out[0] still holds the first result above.
  rig.stage.process_block_interpol(out.data(), ring.data(), 0, 7, 1.5, 1.0);
  EXPECT_FLOAT_EQ(out[0], 52.5f);
  // Half speed backwards.
  rig.stage.process_block_interpol(out.data(), ring.data(), 3, 7, 1.0, -0.5);
  // Positions 1.0, 0.5 and 0.0 give 10, 5 and 0.
  EXPECT_FLOAT_EQ(out[0], 10);
  EXPECT_FLOAT_EQ(out[1], 5);
  EXPECT_FLOAT_EQ(out[2], 0);
}

TEST(FilterStage, ParametersAndTexts) {
  FilterRig rig;
  using tfl_test::print;
  using tfl_test::scan;
  EXPECT_EQ(tfl_test::name_of(rig.param(K_TYPE)), "D1 filt type");
  EXPECT_EQ(tfl_test::name_of(rig.param(K_Q + 1)), "D1 filt Q LFO Per");
  // Each LFO parameter carries its main parameter's index plus 100: 2 gives 102, 4 gives 104.
  const int groups[] = {4, 2, 102, 102, 102, 2, 102, 102, 102, 4, 104, 104, 104};
  for (int k = 0; k < FilterStage::NBR_PARAM; ++k) EXPECT_EQ(rig.param(k).get_index(), groups[k]) << k;

  auto& type = rig.param(K_TYPE);
  // The normalized value times 3 is rounded to the nearest type: 0.49 gives 1.47, so 1, and 0.5
  // gives 1.5, so 2.
  const struct {
    float norm;
    const char* name;
  } steps[] = {{0.16f, "Low-pass"}, {0.17f, "High-pass"}, {0.49f, "High-pass"}, {0.5f, "Resonator"},
               {0.83f, "Resonator"}, {0.84f, "Band-pass"}, {1.0f, "Band-pass"}};
  for (const auto& s : steps) EXPECT_EQ(print(type, type.denormalize_val(s.norm)), s.name) << s.norm;
  EXPECT_EQ(print(type, 4), "### ERROR ###");
  EXPECT_EQ(print(type, std::nan("")), "### ERROR ###");
  EXPECT_TRUE(std::isnan(scan(type, "Low-pass")));

  auto& cutoff = rig.param(K_CUTOFF);
  auto& reso = rig.param(K_RESO);
  auto& q = rig.param(K_Q);
  // The cutoff loses decimals as it grows, and 999.5 already prints as a whole number. The
  // resonance is stored as a linear gain but shown in decibels.
  const struct {
    rezi::NormalizedParamInterface* p;
    double val;
    const char* txt;
  } prints[] = {{&cutoff, 999.4, "999.4"}, {&cutoff, 999.5, "1000"}, {&cutoff, 40, "40.00"}, {&cutoff, 10240, "10240"},
                {&reso, 16, "24.1"},       {&reso, 1.0 / 16, "-24.1"}, {&q, 0.1, "0.10"}};
  for (const auto& p : prints) EXPECT_EQ(print(*p.p, p.val), p.txt) << p.val;
  // Numbers out of range are clamped: 20000 becomes 10240, and -30 dB becomes the floor of 1/16.
  // Text that is no finite number gives NaN, which needs its own branch below because a NaN never
  // passes a nearness check.
  const struct {
    rezi::NormalizedParamInterface* p;
    const char* txt;
    double val;
  } scans[] = {{&cutoff, "20000", 10240}, {&cutoff, "440", 440},  {&cutoff, "nan", NAN}, {&cutoff, "inf", NAN},
               {&reso, "-30", 1.0 / 16},  {&reso, "6", 1.99526}, {&reso, "x", NAN},     {&q, "50", 10},
               {&q, "0.5", 0.5},          {&q, "nan", NAN}};
  for (const auto& s : scans) {
    const double v = scan(*s.p, s.txt);
    if (std::isnan(s.val)) {
      EXPECT_TRUE(std::isnan(v)) << s.txt;
    } else {
      EXPECT_NEAR(v, s.val, 1e-4) << s.txt;
    }
  }
}

}  // namespace
