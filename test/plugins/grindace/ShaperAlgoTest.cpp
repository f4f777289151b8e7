// The shaper-template distortion algorithms, driven with a 1 kHz sine at 48 kHz and measured
// by their harmonics, and their documented corner cases.

#include "grindace/DistType.h"
#include "grindace/DistoDspBitCrush.h"
#include "grindace/DistoDspCube.h"
#include "grindace/DistoDspHardClip.h"
#include "grindace/DistoDspSlewRate.h"
#include "grindace/DistoDspSquare.h"
#include "grindace/DistoDspValve.h"
#include "grindace/DistoDspWshp.h"
#include "grindace/WshpTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "support/AllocCounter.h"
#include "Spectrum.h"

namespace {

using namespace grindace_test;
using DistType::FncTubeAtan;

using SoftClip = DistoDspWshp<WshpTable<32, DistType::FncTubeLog>>;
using Harder = DistoDspWshp<WshpTable<128, DistType::FncTubeInv>>;
using Stronger = DistoDspWshp<WshpTable<64, FncTubeAtan>>;
using Crest = DistoDspWshp<WshpTable<12, DistType::FncTubeDizi>>;
using Hollowed = DistoDspWshp<WshpTable<12, DistType::FncTubeAsym1>>;
using Lopsided = DistoDspWshp<WshpTable<12, DistType::FncTubeAsym3>>;
using Sastrugi = DistoDspWshp<WshpTable<32, DistType::FncDizi1>>;
using Puncher = DistoDspWshp<WshpTable<4, DistType::FncPunch>>;
using Antipole = DistoDspHardClip<WshpTable<15, DistType::FncTubeAsym2>>;
using RottenLuck = DistoDspHardClip<WshpTable<32, DistType::FuncLowDist>>;
using Vacuum = DistoDspWshp<WshpTable<32, DistType::FuncLowDist>>;
using Cubic = DistoDspCube<WshpTable<64, FncTubeAtan>>;
using Rectifier = DistoDspWshp<WshpTable<32, DistType::FuncAbs>>;
using Squared = DistoDspSquare<WshpTable<64, FncTubeAtan>>;
using Slew1 = DistoDspSlewRate<DistoDspSlewRateNoWshp>;
using Slew2 = DistoDspSlewRate<WshpTable<64, FncTubeAtan>>;

// Comparing floats with == would reject two identical NaNs and accept 0 for -0; comparing their
// bit patterns does neither.
std::vector<std::uint32_t> bits(const std::vector<float>& v) {
  std::vector<std::uint32_t> b;
  for (float x : v) b.push_back(std::bit_cast<std::uint32_t>(x));
  return b;
}

constexpr int PERIOD = 48;  // 1 kHz at 48 kHz
// A whole number of periods, 4800 samples for 100 of them, keeps the harmonics from leaking into
// each other when they are measured.
constexpr long NBR_SPL = PERIOD * 100;

// The update comes last because a setter alone may not be enough: the waveshapers take a new bias
// into account only then, as WshpBiasIsScaledAtUpdate shows.
void setup(DistoDspInterface& d, float pre_gain, float bias = 0, float param = 0) {
  d.set_sample_freq(48000);
  d.set_bias(bias);
  d.set_additional_parameter(param);
  d.set_pre_gain(pre_gain);
  d.update();
}

// The steady output for a sine of amplitude amp: settle periods pass, then 100 are kept.
std::vector<float> render(DistoDspInterface& d, double amp, int settle = 2) {
  const auto in = sine(NBR_SPL + settle * PERIOD, amp, PERIOD);
  std::vector<float> out(in.size());
  d.process_block(out.data(), in.data(), long(in.size()));
  // Whole periods are dropped, so the kept part still starts at phase 0 of the sine. With the
  // default of 2, 4896 samples are rendered and the first 96 go.
  return std::vector<float>(out.begin() + settle * PERIOD, out.end());
}

struct ThdCase {
  const char* name;
  // A factory rather than an object, so that a test gets a fresh algorithm with no state left from
  // an earlier case.
  std::unique_ptr<DistoDspInterface> (*make)();
  float pre_gain;
};

template <class T>
std::unique_ptr<DistoDspInterface> make() {
  return std::make_unique<T>();
}

// A law with f(-x) = -f(x) turns a sine into odd harmonics alone. The third must lie above -40 dB
// relative to the fundamental, or a law that passed its input unchanged would satisfy the
// even-harmonic check too. Harmonic 0 is the mean, so an offset is caught as well.
TEST(ShaperAlgo, OddLawsGiveOddHarmonicsOnly) {
  const ThdCase cases[] = {{"Soft Clip", &make<SoftClip>, 4},
                           {"Harder", &make<Harder>, 4},
                           {"Stronger", &make<Stronger>, 4},
                           {"Cubic", &make<Cubic>, 2}};
  for (const ThdCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = c.make();
    setup(*d, c.pre_gain);
    const auto y = render(*d, 0.9);
    const double f1 = to_db(harmonic_amp(y, PERIOD, 1));
    EXPECT_GT(to_db(harmonic_amp(y, PERIOD, 3)) - f1, -40) << "it distorts";
    for (int h : {0, 2, 4, 6, 8, 10}) {
      EXPECT_LT(to_db(harmonic_amp(y, PERIOD, h)) - f1, -100) << "harmonic " << h;
    }
  }
}

// A law with f(-x) = f(x) repeats twice per input period, so the fundamental vanishes and levels
// are taken relative to the second harmonic instead. That harmonic is first checked to be above
// -20 dB, since a near-silent output would make the ratios meaningless.
TEST(ShaperAlgo, EvenLawsGiveEvenHarmonicsOnly) {
  const ThdCase cases[] = {{"Rectifier", &make<Rectifier>, 1}, {"Squared", &make<Squared>, 2}};
  for (const ThdCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = c.make();
    setup(*d, c.pre_gain);
    const auto y = render(*d, 0.9);
    const double f2 = to_db(harmonic_amp(y, PERIOD, 2));
    EXPECT_GT(f2, -20);
    for (int h : {1, 3, 5, 7, 9}) {
      EXPECT_LT(to_db(harmonic_amp(y, PERIOD, h)) - f2, -100) << "harmonic " << h;
    }
    EXPECT_GE(*std::min_element(y.begin(), y.end()), 0.0f) << "it rectifies";
  }
}

// At a parameter of 0.5 the part of the signal beyond 1 adds nothing, which leaves a plain
// clipper. The sine is driven to a peak of 2 and must be cut at exactly 1 and -1.
TEST(ShaperAlgo, AntipoleAtHalfParameterIsTheIdealClipper) {
  Antipole d;
  setup(d, 2, 0, 0.5f);
  const auto y = render(d, 1.0);
  EXPECT_EQ(*std::max_element(y.begin(), y.end()), 1.0f);
  EXPECT_EQ(*std::min_element(y.begin(), y.end()), -1.0f);
  std::vector<double> ideal(y.size());
  for (size_t n = 0; n < y.size(); ++n) {
    // The shift by two periods stands for the settling periods that render dropped, so both
    // signals are compared over the same stretch of the sine.
    const double s = 2 * std::sin(2 * std::numbers::pi * double(n + 2 * PERIOD) / PERIOD);
    ideal[n] = std::clamp(s, -1.0, 1.0);
  }
  // Symmetric clipping gives odd harmonics only, so the even ones are left out: their levels would
  // be rounding noise in both signals.
  for (int h : {1, 3, 5, 7, 9, 11}) {
    EXPECT_NEAR(to_db(harmonic_amp(y, PERIOD, h)), to_db(harmonic_amp(ideal, PERIOD, h)), 0.05)
        << "harmonic " << h;
  }
}

// At 1000 per second and 48 kHz the output moves 1 / 48 per sample, much slower than the sine. In
// the 24 samples of a half period it covers 0.5, hence peaks of 0.25 and -0.25. A triangle's
// harmonics fall with the square of their number: 1 / 9 is -19.1 dB and 1 / 25 is -28.0 dB.
TEST(ShaperAlgo, SlewLimitedSineBecomesATriangle) {
  Slew1 d;
  setup(d, 1, 0, 0);  // 1000 per second
  // The start-up offset of the triangle decays within a few periods.
  const auto y = render(d, 1.0, 20);
  const float peak = *std::max_element(y.begin(), y.end());
  EXPECT_NEAR(peak, 0.25f, 0.01f);
  EXPECT_NEAR(*std::min_element(y.begin(), y.end()), -0.25f, 0.01f);
  const double f1 = to_db(harmonic_amp(y, PERIOD, 1));
  EXPECT_NEAR(to_db(harmonic_amp(y, PERIOD, 3)) - f1, -19.1, 0.5);
  EXPECT_NEAR(to_db(harmonic_amp(y, PERIOD, 5)) - f1, -28.0, 0.5);
}

// One step is 1000 / 44100 = 0.02268. After 44 steps the output is at 0.9977, and the 45th would
// overshoot to 1.0204, so it must stop at the target, exactly 1.
TEST(ShaperAlgo, SlewRateStepReachesTheTargetOnThe45thSample) {
  Slew1 d;
  d.set_sample_freq(44100);
  d.set_additional_parameter(0);
  d.update();
  for (int i = 1; i <= 44; ++i) {
    EXPECT_LT(d.process_sample(1), 1.0f) << i;
  }
  EXPECT_EQ(d.process_sample(1), 1.0f);
  // A NaN input takes the falling branch: the state stays a number.
  const float after_nan = d.process_sample(std::nanf(""));
  EXPECT_FLOAT_EQ(after_nan, 1.0f - 1000.0f / 44100);
  // Clearing returns the limiter to 0, so the next sample is a single step up from there.
  d.clear_buffers();
  EXPECT_FLOAT_EQ(d.process_sample(1), 1000.0f / 44100);
  // p = 1: 10000 per second.
  d.clear_buffers();
  // The new rate holds from the next sample on, without an update in between.
  d.set_additional_parameter(1);
  EXPECT_FLOAT_EQ(d.process_sample(1), 10000.0f / 44100);
}

// The two slew types differ in bias because the bias acts at the table behind the limiter: Slew 1
// has no such table and answers no, Slew 2 has one and answers yes.
TEST(ShaperAlgo, BiasAndParameterAnswers) {
  struct Case {
    const char* name;
    std::unique_ptr<DistoDspInterface> (*make)();
    bool bias;
    bool param;
  };
  const Case cases[] = {{"Soft Clip", &make<SoftClip>, true, false},   {"Crest", &make<Crest>, true, false},
                        {"Hollowed", &make<Hollowed>, true, false},    {"Lopsided", &make<Lopsided>, true, false},
                        {"Sastrugi", &make<Sastrugi>, true, false},    {"Puncher", &make<Puncher>, true, false},
                        {"Antipole", &make<Antipole>, true, true},     {"Rotten Luck", &make<RottenLuck>, true, true},
                        {"Vacuum", &make<Vacuum>, true, false},        {"Cubic", &make<Cubic>, true, false},
                        {"Squared", &make<Squared>, true, false},      {"Slew 1", &make<Slew1>, false, true},
                        {"Slew 2", &make<Slew2>, true, true}};
  for (const Case& c : cases) {
    auto d = c.make();
    EXPECT_EQ(d->has_bias(), c.bias) << c.name;
    EXPECT_EQ(d->has_additional_parameter(), c.param) << c.name;
  }
}

TEST(ShaperAlgo, WshpBiasIsScaledAtUpdate) {
  using T = WshpTable<64, FncTubeAtan>;
  // The gain acts as soon as it is set while the bias waits for the update. The comparisons are
  // exact, so the expected values repeat the same float operations as the algorithm, in the same
  // order.
  Stronger d;
  d.update();
  d.set_bias(0.5f);
  d.set_pre_gain(4);
  // Before the update the old effective bias (0) still holds.
  EXPECT_EQ(d.process_sample(0.1f), T::eval(0.1f * 4));
  d.update();
  // With a gain of 4, the bias set to 0.5 takes effect as 0.25, so the table is read at (0.1 +
  // 0.25) * 4 = 1.4.
  EXPECT_EQ(d.process_sample(0.1f), T::eval((0.1f + 0.25f) * 4));
  // The tube form goes straight to the table: neither the gain nor the bias set above has a part
  // in it.
  EXPECT_EQ(d.process_sample_tube(0.1f), T::eval(0.1f));
}

// The rectifier's law is even but not a plain absolute value: both 0.5 and -0.5 give 0.375, while
// 1 and -1 give 1. For the squared law, equal outputs for x and -x are required to the last bit.
TEST(ShaperAlgo, RectifierAndSquaredCorners) {
  Rectifier r;
  r.update();
  for (float x : {0.5f, -0.5f}) {
    EXPECT_EQ(r.process_sample(x), 0.375f);
  }
  for (float x : {1.0f, -1.0f}) {
    EXPECT_EQ(r.process_sample(x), 1.0f);
  }
  Squared s;
  for (float x : {0.1f, 0.37f, 0.8f, 3.0f}) {
    EXPECT_EQ(s.process_sample(x), s.process_sample(-x));
    EXPECT_GE(s.process_sample(x), 0.0f);
  }
}

// Inside the range from -1 to 1 the input must come back unchanged, and beyond it the output must
// be exactly 1 or -1, even for an input of 1e30 where the excess is enormous.
TEST(ShaperAlgo, HardClipAtHalfParameterClipsExactly) {
  Antipole d;
  d.set_additional_parameter(0.5f);
  for (float v : {1.0001f, 1.5f, 7.0f, 1e6f, 1e30f}) {
    EXPECT_EQ(d.process_sample(v), 1.0f) << v;
    EXPECT_EQ(d.process_sample(-v), -1.0f) << v;
  }
  for (float v : {-1.0f, -0.7f, 0.0f, 0.3f, 1.0f}) {
    EXPECT_EQ(d.process_sample(v), v);
  }
  // p = 1 feeds the excess into the table's negative side: the output falls back from 1.
  d.set_additional_parameter(1);
  EXPECT_LT(d.process_sample(3.0f), 0.5f);
  EXPECT_GT(d.process_sample(3.0f), 0.0f);
}

TEST(ShaperAlgo, Slew2AddsTheBiasAfterTheLimiter) {
  using T = WshpTable<64, FncTubeAtan>;
  Slew2 d;
  d.set_sample_freq(44100);
  d.set_bias(0.5f);
  d.update();
  // A zero input leaves the limiter at 0, so the output is the table's value at the bias alone. If
  // the bias went in before the limiter, the first sample could move by one slew step at most and
  // would not reach 0.5.
  EXPECT_EQ(d.process_sample(0), T::eval(0.5f));
}

// Two equally set instances are needed, one for blocks and one for single samples, because the
// slew types carry state from sample to sample and would otherwise disturb each other.
TEST(ShaperAlgo, BlockFormsMatchTheSampleFormAndAllocateNothing) {
  const ThdCase cases[] = {{"Soft Clip", &make<SoftClip>, 3},  {"Crest", &make<Crest>, 3},
                           {"Hollowed", &make<Hollowed>, 3},   {"Lopsided", &make<Lopsided>, 3},
                           {"Sastrugi", &make<Sastrugi>, 3},   {"Puncher", &make<Puncher>, 3},
                           {"Antipole", &make<Antipole>, 3},   {"Rotten Luck", &make<RottenLuck>, 3},
                           {"Vacuum", &make<Vacuum>, 3},       {"Cubic", &make<Cubic>, 3},
                           {"Rectifier", &make<Rectifier>, 3}, {"Squared", &make<Squared>, 3},
                           {"Slew 1", &make<Slew1>, 3},        {"Slew 2", &make<Slew2>, 3},
                           {"Harder", &make<Harder>, 3},       {"Stronger", &make<Stronger>, 3}};
  const auto in = sine(500, 0.8, 37);
  for (const ThdCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto a = c.make();
    auto b = c.make();
    setup(*a, c.pre_gain, 0.2f, 0.3f);
    setup(*b, c.pre_gain, 0.2f, 0.3f);
    std::vector<float> blk(in.size());
    std::vector<float> spl(in.size());
    std::vector<float> inplace = in;
    {
      // The buffers are created before the counter starts, so that their own allocations are not
      // counted; the scope ends before the vector comparisons.
      zolt::test::AllocCounter count;
      a->process_block(blk.data(), in.data(), 300);
      // The cut at sample 300 checks that state carries over from one block call to the next, as
      // it does between single samples.
      a->process_block(blk.data() + 300, in.data() + 300, long(in.size()) - 300);
      for (size_t i = 0; i < in.size(); ++i) {
        spl[i] = b->process_sample(in[i]);
      }
      // The in-place run starts again from the first input sample, so the state left by the two
      // block calls must go first.
      a->clear_buffers();
      a->process_block(inplace.data(), long(inplace.size()));
      EXPECT_EQ(count.count(), 0);
    }
    EXPECT_EQ(blk, spl);
    EXPECT_EQ(inplace, spl);
  }
}

// The waveshapers' block forms run four samples at a time through the table's lanes: every
// sample, the ends of the range, beyond them, NaN and the infinities, at every block length's
// tail, gives the sample form's bits.
TEST(ShaperAlgo, WaveshaperBlocksGiveTheSampleFormsBitsEverywhere) {
  // The gains differ so that the 45-amplitude sine, once driven, goes beyond the table of its
  // case: Harder, with the widest one here, reaches 45 * 5 = 225.
  const ThdCase cases[] = {{"Soft Clip", &make<SoftClip>, 3}, {"Harder", &make<Harder>, 5},
                           {"Stronger", &make<Stronger>, 2},  {"Crest", &make<Crest>, 7},
                           {"Puncher", &make<Puncher>, 4},    {"Lopsided", &make<Lopsided>, 9},
                           {"Rectifier", &make<Rectifier>, 3}};
  constexpr float inf = std::numeric_limits<float>::infinity();
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<float> in = sine(203, 45, 29);  // through the whole table and past both ends
  for (float v : {nan, inf, -inf, 1e30f, -1e30f, 0.0f, -0.0f, 4.0f, -4.0f, 12.0f, -12.0f, 32.0f, -32.0f, 1e-40f}) {
    in.push_back(v);
  }
  for (const ThdCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto b = c.make();
    setup(*b, c.pre_gain, 0.3f);
    std::vector<float> spl(in.size());
    // The reference is computed once per algorithm, sample by sample; the block instance below is
    // made anew for every length.
    for (size_t i = 0; i < in.size(); ++i) spl[i] = b->process_sample(in[i]);
    // Lengths 1 to 3 are too short for a group of four and run as tail alone. 217 is the whole
    // signal, 203 sine samples and 14 special values, in one call.
    for (long len : {1L, 2L, 3L, 5L, 7L, 64L, 217L}) {
      SCOPED_TRACE(len);
      auto a = c.make();
      setup(*a, c.pre_gain, 0.3f);
      std::vector<float> blk(in.size());
      for (size_t pos = 0; pos < in.size(); pos += size_t(len)) {
        // The last block takes what is left: with a length of 64, three full blocks are followed
        // by one of 25.
        const long n = std::min(len, long(in.size() - pos));
        a->process_block(blk.data() + pos, in.data() + pos, n);
      }
      EXPECT_EQ(bits(blk), bits(spl));
    }
  }
}

// Bitcrush and Valve run their whole law four samples at a time. Noise at every scale, the
// values where the crusher's grid is rounded in doubles no more (2^52 and around it, once
// driven), the table's ends, signed zeros, subnormals, NaN and the infinities, cut into blocks
// of every length (the tails included), out of place and in place, through parameter changes
// between blocks: every sample gives the sample form's bits. The block outputs start as a
// pattern the laws never give, so a sample left out shows too.
TEST(ShaperAlgo, CrusherAndValveBlocksGiveTheSampleFormsBitsEverywhere) {
  struct Params {
    float pre_gain, bias, param;
  };
  // The update that a band sends at a parameter change, between two blocks.
  const Params changes[] = {{1, 0, 0}, {1000, -1, 0.5f}, {3, 0.2f, 1}, {0.1f, 1, 0.3f}, {20, 0, 0.97f}, {2, -0.3f, 0.01f}};
  struct Case {
    const char* name;
    std::unique_ptr<DistoDspInterface> (*make)();
  };
  const Case cases[] = {{"Bitcrush", &make<DistoDspBitCrush>}, {"Valve", &make<DistoDspValve>}};
  constexpr float inf = std::numeric_limits<float>::infinity();
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<float> in;
  // The fixed seed makes the generator deliver the same sequence in every run, so a failure can be
  // repeated.
  std::minstd_rand gen(98);
  std::uniform_real_distribution<float> dist(-1, 1);
  for (float scale : {1e-3f, 0.5f, 1.0f, 9.0f, 3e5f, 1e9f}) {
    for (int i = 0; i < 61; ++i) in.push_back(scale * dist(gen));
  }
  for (int e : {-149, -130, -24, -1, 0, 3, 20, 28, 29, 30, 31, 40, 52, 53, 60, 100, 127}) {
    // Next to each power of two come the floats just above and just below it, where a rounding or
    // a range test is most likely to differ between the two forms. An exponent of -149 gives the
    // smallest subnormal.
    for (float m : {1.0f, 1.5f, 1.00000012f, 0.99999994f}) {
      in.push_back(std::ldexp(m, e));
      in.push_back(-std::ldexp(m, e));
    }
  }
  for (float v : {nan, -nan, inf, -inf, 0.0f, -0.0f, 0.5f, -0.5f, 1.5f, -2.5f, 8.0f, -8.0f, 7.99f, -9.0f, 4000.0f}) {
    in.push_back(v);
  }
  const float unset = std::bit_cast<float>(std::uint32_t(0x7fbadbadu));
  const std::vector<long> lens = {1, 3, 4, 5, 7, 13, 64, 217};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool in_place : {false, true}) {
      SCOPED_TRACE(in_place ? "in place" : "out of place");
      auto spl_d = c.make();
      auto blk_d = c.make();
      spl_d->set_sample_freq(44100);
      blk_d->set_sample_freq(44100);
      // Three passes over the signal, a change at every block boundary but a few, so that every
      // parameter set meets every kind of input and block length.
      constexpr int PASSES = 3;
      std::vector<float> spl(PASSES * in.size());
      std::vector<float> blk(PASSES * in.size(), unset);
      if (in_place) {
        // In place, the output buffer has to hold the input beforehand, one copy per pass.
        for (int pass = 0; pass < PASSES; ++pass) std::copy(in.begin(), in.end(), blk.begin() + pass * in.size());
      }
      size_t k = 0;
      for (int pass = 0; pass < PASSES; ++pass) {
        // The block counter k is not reset between passes, so the same stretch of input meets
        // other parameters and other lengths the next time round.
        for (size_t pos = 0; pos < in.size(); ++k) {
          // Every fifth block keeps the settings of the one before, which also tests a block
          // boundary without a change.
          if (k % 5 != 4) {
            const Params& p = changes[k % std::size(changes)];
            // Both instances get the same change at the same sample position, with the update
            // last; otherwise their outputs could differ for reasons other than the block form.
            for (auto* d : {spl_d.get(), blk_d.get()}) {
              d->set_bias(p.bias);
              d->set_additional_parameter(p.param);
              d->set_pre_gain(p.pre_gain);
              d->update();
            }
          }
          // As 3 and 8 share no factor, eight blocks in a row use all eight lengths: the first
          // pass goes 1, 5, 64, 3, 7, 217, 4, 13. The pass number shifts the sequence by one, and
          // the last block of a pass is cut to the samples left.
          const long n = std::min(lens[(k * 3 + size_t(pass)) % lens.size()], long(in.size() - pos));
          const size_t at = size_t(pass) * in.size() + pos;
          if (in_place) {
            blk_d->process_block(blk.data() + at, n);
          } else {
            blk_d->process_block(blk.data() + at, in.data() + pos, n);
          }
          // The sample form reads from the untouched input, since an in-place block call has
          // already overwritten its copy.
          for (long i = 0; i < n; ++i) spl[at + size_t(i)] = spl_d->process_sample(in[pos + size_t(i)]);
          pos += size_t(n);
        }
      }
      EXPECT_EQ(bits(blk), bits(spl));
    }
  }
}

}  // namespace
