// The comb, distortion and filter stages: their parameters and what they make of a signal.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "GaspwellTestSupport.h"
#include "dsp/BasicMixing.h"
#include "gaspwell/CombStage.h"
#include "gaspwell/DistoStage.h"
#include "gaspwell/FilterStage.h"
#include "lib/rezi/mod/StubDsp.h"

using namespace gaspwell_test;
using zolt::sig::name_of;

namespace {

// Stage registry order: value, LFO period, depth, waveform.
constexpr int LFO_DEPTH = 2;

template <class Stage>
struct StageRig {
  rezi::test::StubDsp dsp;
  std::unique_ptr<SynthCore> core = std::make_unique<SynthCore>();
  std::unique_ptr<Stage> stage;

  explicit StageRig(float fs = 44100) {
    if constexpr (std::is_same_v<Stage, CombStage>) {
      stage = std::make_unique<Stage>(*core);
    } else {
      stage = std::make_unique<Stage>();
    }
    EXPECT_EQ(stage->init(dsp), 0);
    core->set_sample_freq(fs);
    stage->set_sample_freq(fs);
    stage->set_default_state();
    stage->clear_buffers();
  }
  rezi::NormalizedParamInterface& param(int i) { return dsp.use_param(i); }
};

// A phase asked from another thread of a resting LFO of the stage (its first, the frequency's)
// is taken at a later sub-block even when it comes while the stage's tick runs (here after a
// first phase woke it, at varying distances from it): the second phase asked for is the LFO's.
// The number of rounds in which it was not.
template <class Stage, class Lfo>
int phases_lost_while_ticking() {
  StageRig<Stage> r;
  auto* lfo = dynamic_cast<Lfo*>(&r.dsp.use_full_lfo(0));
  EXPECT_NE(lfo, nullptr);
  if (lfo == nullptr) return -1;
  for (int t = 0; t < 20; ++t) r.stage->tick(8);
  EXPECT_TRUE(lfo->is_resting());
  int lost = 0;
  for (int round = 0; round < 3000; ++round) {
    const float first = 0.5f + 0.001f * float(round % 100);
    const float second = 0.01f * float(round % 40 + 1);
    std::atomic<bool> done{false};
    std::thread asker([&] {
      lfo->set_phase(first);
      std::atomic<int> spin{0};
      while (spin.fetch_add(1, std::memory_order_relaxed) < round % 300) {
      }
      lfo->set_phase(second);
      done.store(true, std::memory_order_release);
    });
    while (!done.load(std::memory_order_acquire)) r.stage->tick(8);
    asker.join();
    for (int t = 0; t < 2; ++t) r.stage->tick(8);
    if (lfo->use_lfo()._pos != 16.0 * double(second)) ++lost;
  }
  EXPECT_TRUE(lfo->is_resting());
  return lost;
}

}  // namespace

// Comb stage ------------------------------------------------------------------------------------

TEST(GaspwellCombStage, RegistersItsParametersAndLfos) {
  StageRig<CombStage> r;
  ASSERT_EQ(r.dsp.get_nbr_param(), 22);
  EXPECT_EQ(r.dsp.get_nbr_full_lfo(), 5);
  const std::pair<int, const char*> names[] = {{0, "Comb Mode"},       {1, "Comb Freq"},          {2, "Comb Freq LFO Per"},
                                               {3, "Comb Freq LFO Amt"}, {4, "Comb Freq LFO WF"},   {5, "Fdbk Polarity"},
                                               {6, "Fdbk Amount"},     {10, "Fdbk Filt Freq"},    {14, "Fdbk Filt Reso"},
                                               {18, "Fdbk Filt Amnt"}, {21, "Fdbk Filt Amnt LFO WF"}};
  for (const auto& [i, n] : names) EXPECT_EQ(name_of(r.param(i)), n) << i;
}

TEST(GaspwellCombStage, DefaultsReachTheCore) {
  StageRig<CombStage> r;
  r.stage->tick(64);
  const SynthCore& c = *r.core;
  EXPECT_EQ(c.get_comb_mode(), CombMode_CLASSIC);
  EXPECT_EQ(c.get_comb_freq(), 440);
  EXPECT_EQ(c.get_comb_octaves(), 0);
  EXPECT_FALSE(c.get_fdbk_polar());
  EXPECT_EQ(c.get_fdbk_amnt(), 0.5f);
  EXPECT_EQ(c.get_fdbk_filt_freq(), 1000);
  EXPECT_EQ(c.get_fdbk_filt_reso(), 0);
  EXPECT_EQ(c.get_fdbk_filt_amnt(), 1);
}

TEST(GaspwellCombStage, DiscreteValuesRound) {
  struct Case {
    double mode;
    double polar;
    int want_mode;
    bool want_neg;
  };
  for (const Case& k : {Case{1.5, 0.5, CombMode_MIDI_POLY, true}, Case{0.49, 0.49, CombMode_CLASSIC, false},
                        Case{1.0, 1.0, CombMode_MIDI_MONO, true}}) {
    StageRig<CombStage> r;
    r.param(0).set_val(k.mode);
    r.param(5).set_val(k.polar);
    r.stage->tick(64);
    EXPECT_EQ(r.core->get_comb_mode(), k.want_mode) << k.mode;
    EXPECT_EQ(r.core->get_fdbk_polar(), k.want_neg) << k.polar;
  }
}

// Sub-blocks that find nothing changed hand nothing on: a change after many of them (alone, or
// taken at once by a clear, as a program loaded is, so that no tick moves it), and an LFO set
// going and stopped again, still reach the core at the next sub-block.
TEST(GaspwellCombStage, AChangeAfterSubBlocksAtRestReachesTheCore) {
  struct Case {
    int index;
    double val;
    float (SynthCore::*get)() const;
    float want;
  };
  const Case cases[] = {{1, 1000, &SynthCore::get_comb_freq, 1000},   {6, 0.25, &SynthCore::get_fdbk_amnt, 0.25f},
                        {10, 3000, &SynthCore::get_fdbk_filt_freq, 3000}, {14, 0.5, &SynthCore::get_fdbk_filt_reso, 0.5f},
                        {18, 0.25, &SynthCore::get_fdbk_filt_amnt, 0.25f}};
  for (const bool clear : {false, true}) {
    for (const Case& k : cases) {
      StageRig<CombStage> r;
      for (int t = 0; t < 20; ++t) r.stage->tick(8);
      r.param(k.index).set_val(k.val);
      if (clear) r.stage->clear_buffers();
      r.stage->tick(8);
      EXPECT_EQ(((*r.core).*k.get)(), k.want) << k.index << (clear ? " after a clear" : "");
    }
  }
  StageRig<CombStage> r;
  for (int t = 0; t < 20; ++t) r.stage->tick(8);
  r.param(0).set_val(2);
  r.param(5).set_val(1);
  r.stage->tick(8);
  EXPECT_EQ(r.core->get_comb_mode(), CombMode_MIDI_POLY);
  EXPECT_TRUE(r.core->get_fdbk_polar());
  // The comb frequency's LFO: swinging, then at rest at no offset once its depth is 0.
  r.param(3).set_val(1.0);
  for (int t = 0; t < 200; ++t) r.stage->tick(64);
  EXPECT_NE(r.core->get_comb_octaves(), 0);
  r.param(3).set_val(0.0);
  for (int t = 0; t < 20; ++t) r.stage->tick(8);
  EXPECT_EQ(r.core->get_comb_octaves(), 0);
  EXPECT_EQ(r.core->get_comb_freq(), 440);
}

// A sub-block whose ticks alone moved hands on the values alone: the mode or the polarity
// changed while the comb frequency's LFO swings still reaches the core at the next sub-block,
// as the swing does.
TEST(GaspwellCombStage, AChoiceChangedWhileAnLfoSwingsReachesTheCore) {
  for (const int index : {0, 5}) {
    StageRig<CombStage> r;
    r.param(3).set_val(1.0);
    for (int t = 0; t < 20; ++t) r.stage->tick(8);
    const float before = r.core->get_comb_octaves();
    r.param(index).set_val(1);
    r.stage->tick(8);
    EXPECT_NE(r.core->get_comb_octaves(), before) << index;
    if (index == 0) {
      EXPECT_EQ(r.core->get_comb_mode(), CombMode_MIDI_MONO);
    } else {
      EXPECT_TRUE(r.core->get_fdbk_polar());
    }
  }
}

TEST(GaspwellCombStage, APhaseAskedWhileTheTickRunsIsTaken) {
  EXPECT_EQ((phases_lost_while_ticking<CombStage, CombStage::CombFreqParam>()), 0);
}

TEST(GaspwellCombStage, LfoSwingsStayWithinTheirRanges) {
  struct Case {
    int index;  // main parameter in the stage's registry
    double base;
    double lo;
    double hi;
    float (SynthCore::*get)() const;
  };
  const Case cases[] = {{6, 0.8, 0.3, 1, &SynthCore::get_fdbk_amnt},
                        {6, 0.2, 0, 0.7, &SynthCore::get_fdbk_amnt},
                        {10, 18000, 1125, 20480, &SynthCore::get_fdbk_filt_freq},
                        {10, 30, 20, 480, &SynthCore::get_fdbk_filt_freq}};
  for (const Case& k : cases) {
    StageRig<CombStage> r;
    r.param(k.index).set_val(k.base);
    r.param(k.index + LFO_DEPTH).set_val(1.0);
    double mn = 1e9, mx = -1e9;
    for (int t = 0; t < 800; ++t) {  // 1.16 s: two LFO periods of one beat at 120 BPM
      r.stage->tick(64);
      const double v = ((*r.core).*k.get)();
      mn = std::min(mn, v);
      mx = std::max(mx, v);
    }
    EXPECT_NEAR(mn, k.lo, 1e-3 * k.hi) << k.index << " " << k.base;
    EXPECT_NEAR(mx, k.hi, 1e-3 * k.hi) << k.index << " " << k.base;
  }
}

TEST(GaspwellCombStage, CombFrequencyIsTheRawValueAndTheLfoGivesOctaves) {
  StageRig<CombStage> r;
  r.param(1).set_val(1000);
  r.stage->tick(64);
  EXPECT_EQ(r.core->get_comb_freq(), 1000);  // neither smoothed nor modulated
  EXPECT_EQ(r.core->get_comb_octaves(), 0);
  r.param(3).set_val(1.0);
  double mn = 0, mx = 0;
  for (int t = 0; t < 800; ++t) {
    r.stage->tick(64);
    mn = std::min(mn, double(r.core->get_comb_octaves()));
    mx = std::max(mx, double(r.core->get_comb_octaves()));
  }
  EXPECT_EQ(r.core->get_comb_freq(), 1000);
  EXPECT_NEAR(mn, -1, 1e-3);
  EXPECT_NEAR(mx, 1, 1e-3);
  // The depth taken back to 0 takes the swing away at the next sub-block.
  r.param(3).set_val(0.0);
  r.stage->tick(64);
  EXPECT_EQ(r.core->get_comb_octaves(), 0);
  EXPECT_EQ(r.core->get_comb_freq(), 1000);
}

// Distortion stage ------------------------------------------------------------------------------

TEST(GaspwellDistoStage, ShapesAtUnityGain) {
  DistoStage stage;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const std::pair<float, float> cases[] = {
      {0, 0},           {1, 0.7615942f},    {-1, -0.6390929f},  {2, 0.9640276f},   {-2, -0.8038136f},
      {0.5, 0.4533003f}, {-0.5, -0.4084964f}, {16, 1},           {100, 1},          {inf, 1},
      {nan, 1},         {-16, -0.9746830f}, {-16.5, -0.9746830f}, {-1e30f, -0.9746830f}, {-inf, -0.9746830f}};
  std::vector<float> buf;
  for (const auto& c : cases) buf.push_back(c.first);
  DistoStage::process_distortion(buf.data(), long(buf.size()));
  for (std::size_t i = 0; i < buf.size(); ++i) {
    EXPECT_FALSE(std::isnan(buf[i])) << cases[i].first;
    EXPECT_NEAR(buf[i], cases[i].second, 2e-6) << cases[i].first;
  }
}

TEST(GaspwellDistoStage, GainRampsFromTheOldValueOverTheNextSubBlock) {
  StageRig<DistoStage> r;
  r.param(0).set_val(10);  // 20 dB
  std::vector<float> l(64, 0.001f), rr(64, 0.25f);
  float* bufs[2] = {l.data(), rr.data()};
  r.stage->process(bufs, 64);
  EXPECT_FLOAT_EQ(l[0], DistoStage::Shaper::eval(0.001f));  // the first frame at the old gain, 1
  // Near 0 the curve has slope 1: the output traces the gain, rising by equal steps.
  const double step = (l[63] - l[0]) / 63;
  EXPECT_GT(step, 0);
  for (int i = 1; i < 64; ++i) EXPECT_NEAR(l[std::size_t(i)] - l[std::size_t(i - 1)], step, 0.02 * step) << i;
  for (float x : rr) EXPECT_EQ(x, 0.25f);  // one channel: the second buffer is left alone
}

// The gain and the curve, taken in one pass, give BasicMixing's gain ramp followed by the
// curve sample by sample, bit for bit: on one channel and on two, at odd sub-block lengths,
// with the gain held and ramping after each change, over the curve's ends and through 0.
TEST(GaspwellDistoStage, GainAndCurveAreTheScalarRampThenTheCurveBitForBit) {
  const long lengths[] = {1, 7, 64, 3, 13, 64, 5, 63, 2, 31};
  const double gains[] = {1, 10, 0.1, 3.7, 100};  // a change every twelfth sub-block
  for (int nbr_chn = 1; nbr_chn <= 2; ++nbr_chn) {
    SCOPED_TRACE(testing::Message() << nbr_chn << " channels");
    StageRig<DistoStage> r;
    r.stage->set_nbr_chn(nbr_chn);
    std::vector<float> in[2] = {noise(2000, 5), noise(2000, 6)};
    for (auto& ch : in) {
      for (std::size_t i = 0; i < ch.size(); ++i) ch[i] *= float(1 + i % 9);
    }
    long held = 0, ramped = 0, differ = 0;
    std::size_t p = 0;
    for (int b = 0; p < in[0].size(); ++b) {
      if (b % 12 == 0) r.param(0).set_val(gains[(b / 12) % 5]);
      const long n = long(std::min<std::size_t>(std::size_t(lengths[b % 10]), in[0].size() - p));
      std::vector<float> got[2], want[2];
      for (int c = 0; c < 2; ++c) {
        got[c].assign(in[c].begin() + long(p), in[c].begin() + long(p) + n);
        want[c] = got[c];
      }
      const float g0 = float(r.stage->use_gain().get_val());
      float* bufs[2] = {got[0].data(), got[1].data()};
      r.stage->process(bufs, n);
      const float g1 = float(r.stage->use_gain().get_val());
      (g0 == g1 ? held : ramped) += 1;
      for (int c = 0; c < nbr_chn; ++c) {
        dsp::BasicMixing::scale_1_vlrauto(want[c].data(), n, g0, g1);
        for (float& x : want[c]) x = DistoStage::Shaper::eval(x);
      }
      for (int c = 0; c < 2; ++c) differ += std::memcmp(got[c].data(), want[c].data(), sizeof(float) * std::size_t(n)) != 0;
      p += std::size_t(n);
    }
    EXPECT_EQ(differ, 0);
    EXPECT_GT(held, 10);
    EXPECT_GT(ramped, 10);
  }
}

TEST(GaspwellDistoStage, FullDepthLfoSwingsTwentyDecibelsEachWay) {
  StageRig<DistoStage> r;
  r.param(0).set_val(10);
  r.param(LFO_DEPTH).set_val(1.0);
  std::vector<float> l(64, 0.0f);
  float* bufs[1] = {l.data()};
  double mn = 1e9, mx = 0;
  for (int t = 0; t < 800; ++t) {
    r.stage->process(bufs, 64);
    mn = std::min(mn, r.stage->use_gain().get_val());
    mx = std::max(mx, r.stage->use_gain().get_val());
  }
  EXPECT_NEAR(mx, 100, 0.1);
  EXPECT_NEAR(mn, 1, 0.01);
}

// Filter stage ----------------------------------------------------------------------------------

namespace {

// Gain of the stage for a sine at freq (after the first half of the render).
double filter_gain(FilterStage& f, double freq, double amp = 0.05) {
  f.clear_buffers();
  const long len = 8192;
  auto x = sine(freq, len, amp);
  for (long p = 0; p < len; p += 64) {
    float* b[1] = {&x[std::size_t(p)]};
    f.tick(64);
    f.process(b, 64);
  }
  return tone_amp(&x[len / 2], len / 2, freq) / amp;
}

}  // namespace

TEST(GaspwellFilterStage, FourTypesMeasured) {
  StageRig<FilterStage> r;
  // freq 1000, reso 0 by default; index 8 is the type.
  struct Case {
    int type;
    double low, mid, high;  // gains at 100, 1000, 10000 Hz
  };
  const Case cases[] = {{0, 1, 0.5, 0.01}, {1, 0.1, 0.5, 0.1}, {2, 0.01, 0.5, 1}};
  for (const Case& k : cases) {
    r.param(8).set_val(k.type);
    const double lo = filter_gain(*r.stage, 100), mid = filter_gain(*r.stage, 1000), hi = filter_gain(*r.stage, 10000);
    if (k.type == 0) {
      EXPECT_NEAR(lo, 1, 0.05);
      EXPECT_LT(hi, 0.01);
    } else if (k.type == 1) {
      EXPECT_GT(mid, 5 * lo);
      EXPECT_GT(mid, 5 * hi);
    } else {
      EXPECT_LT(lo, 0.01);
      EXPECT_NEAR(hi, 1, 0.15);  // the second section's resonance of 0.1 lifts it a little
    }
    (void)k.low;
  }
  // Peak: the far bands pass, the cut-off is lifted with resonance.
  r.param(8).set_val(3);
  r.param(4).set_val(0.6);
  const double lo = filter_gain(*r.stage, 100), mid = filter_gain(*r.stage, 1000), hi = filter_gain(*r.stage, 10000);
  EXPECT_GT(mid, 1.5 * lo);
  EXPECT_GT(mid, 1.5 * hi);
  EXPECT_GT(lo, 0.3);
  EXPECT_GT(hi, 0.3);
}

// A stereo stage's sections stay in lanes from block to block: its left channel must still come
// out as a mono stage's, bit for bit, where blocks in mono, a new cut-off or resonance, a type
// change, a clear and a new rate come between them, the cut-off gliding or standing still.
TEST(GaspwellFilterStage, AStereoStageHoldingItsSectionsKeepsStepWithAMonoStage) {
  struct Step {
    long len;
    int reps;     // blocks of len frames
    int nbr_chn;  // the stereo stage's, for these blocks
    int param;    // a parameter both stages take before the first of them (-1: none)
    double val;
  };
  // 40 blocks of 64 frames outlast the cut-off's glide (50 ms).
  const Step steps[] = {{64, 40, 2, -1, 0}, {8, 3, 2, -1, 0}, {5, 1, 1, -1, 0},  {7, 2, 2, -1, 0},
                        {8, 1, 2, 0, 3000}, {7, 2, 2, -1, 0}, {5, 1, 1, -1, 0},  {64, 40, 2, 4, 0.8},
                        {13, 2, 2, -1, 0},  {3, 2, 1, -1, 0}, {8, 2, 2, -1, 0},  {64, 2, 2, 8, 2},
                        {8, 1, 2, -1, 0},   {64, 40, 2, 0, 250}, {31, 1, 1, -1, 0}, {1, 3, 2, -1, 0},
                        {64, 2, 2, 8, 3},   {63, 40, 2, -1, 0}, {8, 2, 2, 4, 0.1}};
  StageRig<FilterStage> mono;
  StageRig<FilterStage> stereo;
  mono.stage->set_nbr_chn(1);
  const std::vector<float> in = noise(64, 9);
  long frame = 0;
  for (int round = 0; round < 3; ++round) {
    if (round == 1) {
      mono.stage->clear_buffers();
      stereo.stage->clear_buffers();
    }
    if (round == 2) {
      mono.stage->set_sample_freq(96000);
      stereo.stage->set_sample_freq(96000);
    }
    for (const Step& k : steps) {
      if (k.param >= 0) {
        mono.param(k.param).set_val(k.val);
        stereo.param(k.param).set_val(k.val);
      }
      for (int b = 0; b < k.reps; ++b) {
        std::vector<float> m(in.begin(), in.begin() + k.len);
        std::vector<float> l = m;
        std::vector<float> r = m;
        float* bm[1] = {m.data()};
        mono.stage->tick(k.len);
        mono.stage->process(bm, k.len);
        float* bs[2] = {l.data(), r.data()};
        stereo.stage->set_nbr_chn(k.nbr_chn);
        stereo.stage->tick(k.len);
        stereo.stage->process(bs, k.len);
        ASSERT_EQ(std::memcmp(m.data(), l.data(), sizeof(float) * std::size_t(k.len)), 0)
            << "round " << round << ", block at frame " << frame << " (" << k.len << " frames, " << k.nbr_chn
            << " channels)";
        frame += k.len;
      }
    }
  }
}

TEST(GaspwellFilterStage, LevelCompensationAndSectionClamps) {
  struct Case {
    int type;
    double reso;
    double level;
    float sec2;
  };
  const Case cases[] = {{0, 0, 1, 0.1f},     {1, 0, 2, 0.1f},          {1, 1, 2 * std::exp(-1.0), 0.5f},
                        {0, 1, 0.2 / 0.7, 0.5f}, {2, 1, 0.2 / 0.7, 0.5f}, {3, 1, 0.2 / 0.7, 0.75f},
                        {0, 0.05, 0.2 / (0.5 * 0.0025 + 0.2), 0.1f}, {3, 0.05, 0.2 / (0.5 * 0.0025 + 0.2), 0.05f}};
  for (const Case& k : cases) {
    StageRig<FilterStage> r;
    r.param(8).set_val(k.type);
    r.param(4).set_val(k.reso);
    r.param(9).set_val(0.5);
    r.stage->tick(64);
    EXPECT_NEAR(r.stage->get_level_target(), 0.5 * k.level, 1e-5) << k.type << " " << k.reso;
    EXPECT_FLOAT_EQ(r.stage->get_section_reso(0), float(k.reso));
    EXPECT_FLOAT_EQ(r.stage->get_section_reso(1), k.sec2) << k.type << " " << k.reso;
  }
  // LP at resonance 0: the master volume alone sets the output gain, measured.
  StageRig<FilterStage> r;
  r.param(9).set_val(2.0);
  r.stage->tick(64);
  r.stage->clear_buffers();
  EXPECT_NEAR(filter_gain(*r.stage, 100), 2, 0.1);
}

// Blocks at the unity level skip the level's ramp and gain: a later change of the volume or of
// what the level compensates (the resonance) must still reach the output, in long
// blocks and short, and a return to unity must pass the signal as before.
TEST(GaspwellFilterStage, TheLevelFollowsEveryChangeAfterBlocksAtUnity) {
  struct Step {
    int param;  // 9: master volume, 4: resonance
    double val;
    long block;
    double gain;  // of a 100 Hz tone, far below the 1000 Hz cut-off, once the ramp is over
  };
  const Step steps[] = {{9, 1, 8, 1},  {9, 0.5, 8, 0.5}, {9, 1, 64, 1},    {4, 1, 1, 0.2 / 0.7}, {4, 0, 7, 1},
                        {9, 2, 64, 2}, {9, 1, 8, 1},     {9, 0.25, 1, 0.25}, {9, 1, 7, 1}};
  StageRig<FilterStage> r;
  const long len = 8192;
  const double amp = 0.05;
  for (const Step& k : steps) {
    r.param(k.param).set_val(k.val);
    auto x = sine(100, len, amp);
    for (long p = 0; p < len; p += k.block) {
      const long n = std::min(k.block, len - p);
      float* b[1] = {&x[std::size_t(p)]};
      r.stage->tick(n);
      r.stage->process(b, n);
    }
    EXPECT_NEAR(tone_amp(&x[len / 2], len / 2, 100) / amp, k.gain, 0.05 * k.gain)
        << "param " << k.param << " at " << k.val << ", blocks of " << k.block;
  }
}

// A stage whose sub-blocks found everything at rest skips its ticks until a flag is raised: a
// change must then be followed to its end, the cut-off's glide (50 ms) and an LFO's swing over
// every later tick, not the first alone, and the stage must come to rest again where it ends.
TEST(GaspwellFilterStage, AChangeAfterSubBlocksAtRestIsFollowedToItsEnd) {
  {
    StageRig<FilterStage> r;
    for (int t = 0; t < 20; ++t) r.stage->tick(8);
    r.param(0).set_val(3000);
    r.stage->tick(8);
    const float first = r.stage->get_freq();
    EXPECT_GT(first, 1000);
    EXPECT_LT(first, 3000);
    float prev = first;
    for (int t = 0; t < 400; ++t) {  // 73 ms
      r.stage->tick(8);
      EXPECT_GE(r.stage->get_freq(), prev);
      prev = r.stage->get_freq();
    }
    EXPECT_EQ(r.stage->get_freq(), 3000);
    r.param(4).set_val(0.5);
    r.stage->tick(8);
    EXPECT_EQ(r.stage->get_reso(), 0.5f);
  }
  StageRig<FilterStage> r;
  for (int t = 0; t < 20; ++t) r.stage->tick(8);
  r.param(LFO_DEPTH).set_val(1.0);
  std::set<float> seen;
  for (int t = 0; t < 200; ++t) {  // 0.29 s of an LFO of one beat at 120 BPM
    r.stage->tick(64);
    seen.insert(r.stage->get_freq());
  }
  EXPECT_GT(seen.size(), 150u);
  r.param(LFO_DEPTH).set_val(0.0);
  for (int t = 0; t < 400; ++t) r.stage->tick(8);
  EXPECT_EQ(r.stage->get_freq(), 1000);
}

// The ticks of the swinging cut-off raise no flag of their own: a type or a volume changed
// meanwhile is taken at the next sub-block, the level aiming where a stage set so from the
// start aims.
TEST(GaspwellFilterStage, ATypeOrVolumeChangedWhileTheLfoSwingsIsTaken) {
  struct Case {
    int index;  // 8: type, 9: master volume
    double val;
  };
  for (const Case& k : {Case{8, 1}, Case{9, 0.5}, Case{9, 2}}) {
    StageRig<FilterStage> r;
    StageRig<FilterStage> ref;
    ref.param(k.index).set_val(k.val);
    for (auto* s : {&r, &ref}) s->param(LFO_DEPTH).set_val(1.0);
    for (int t = 0; t < 20; ++t) {
      r.stage->tick(8);
      ref.stage->tick(8);
    }
    ASSERT_NE(r.stage->get_level_target(), ref.stage->get_level_target()) << k.index;
    r.param(k.index).set_val(k.val);
    r.stage->tick(8);
    EXPECT_EQ(r.stage->get_level_target(), ref.stage->get_level_target()) << k.index << " " << k.val;
  }
}

TEST(GaspwellFilterStage, APhaseAskedWhileTheTickRunsIsTaken) {
  EXPECT_EQ((phases_lost_while_ticking<FilterStage, rezi::FullLfoParam<FilterStage::FreqModifier>>()), 0);
}

// The sections' coefficients are worked out only when the frequency or resonance moved: a rate
// change with both still must retune them, so the low pass keeps its cut-off of 1000 Hz.
// filter_gain's tone has 44.1 periods a second per 1000 frames: 2177 Hz at 96 kHz, an octave
// above the cut-off, 500 Hz at 22.05 kHz, an octave below (at the old tuning, both at it: 0.5).
TEST(GaspwellFilterStage, ARateChangeRetunesTheSectionsAtTheSameFrequency) {
  StageRig<FilterStage> r;
  EXPECT_NEAR(filter_gain(*r.stage, 1000), 0.5, 0.05);
  r.stage->set_sample_freq(96000);
  EXPECT_LT(filter_gain(*r.stage, 1000), 0.1);
  r.stage->set_sample_freq(22050);
  EXPECT_GT(filter_gain(*r.stage, 1000), 0.8);
}

TEST(GaspwellFilterStage, VolumeRampLasts220FramesAtEveryRate) {
  for (float fs : {44100.0f, 96000.0f}) {
    StageRig<FilterStage> r(fs);
    r.param(9).set_val(0.5);
    std::vector<float> x(1, 0.1f);
    float* b[1] = {x.data()};
    r.stage->tick(1);
    long n = 0;
    while (r.stage->use_level()._step != 0 && n < 10000) {
      r.stage->process(b, 1);
      ++n;
    }
    EXPECT_NEAR(double(n), 220.5, 1) << fs;
  }
}

TEST(GaspwellFilterStage, MetersReadZeroWhenOff) {
  StageRig<FilterStage> r;
  auto x = sine(500, 64, 0.5);
  float* b[1] = {x.data()};
  float lv[2] = {-1, -1};
  r.stage->tick(64);
  r.stage->process(b, 64);
  r.stage->get_output_level(lv);
  EXPECT_EQ(lv[0], 0);
  r.stage->activate_vumeters(true);
  std::copy_n(sine(500, 64, 0.5).begin(), 64, x.begin());
  r.stage->process(b, 64);
  r.stage->get_output_level(lv);
  EXPECT_GT(lv[0], 0.1);
  EXPECT_EQ(lv[1], lv[0]);  // one channel: the right copies the left
  r.stage->activate_vumeters(false);
  r.stage->get_output_level(lv);
  EXPECT_EQ(lv[0], 0);
  EXPECT_EQ(lv[1], 0);
}

// A stereo stage runs its two channels' sections side by side; each channel must come out as a
// mono stage fed that channel alone gives it, bit for bit, through every type, the fades between
// them, a loud input that drives the sections' shapers, and blocks of every length; the cutoff
// swept by its LFO (new coefficients every sub-block, the second channel's taken from the
// first's) and the resonance stepped, the second section's clamped apart from the first's. A
// second stereo stage runs the DSP's in-line form (process_in_line), whose usual sub-block
// (the level at rest, at unity or not, the meters on or off) skips the general one: it must
// give the same channels and meter levels.
TEST(GaspwellFilterStage, EachChannelOfAStereoStageIsAMonoStageAloneBitForBit) {
  StageRig<FilterStage> mono[2];
  StageRig<FilterStage> stereo;
  StageRig<FilterStage> in_line;
  auto all = [&](auto f) {
    for (StageRig<FilterStage>* r : {&mono[0], &mono[1], &stereo, &in_line}) f(*r);
  };
  all([](StageRig<FilterStage>& r) {
    r.param(4).set_val(0.7);
    r.param(0 + LFO_DEPTH).set_val(1.0);
  });
  mono[0].stage->set_nbr_chn(1);
  mono[1].stage->set_nbr_chn(1);
  stereo.stage->set_nbr_chn(2);
  in_line.stage->set_nbr_chn(2);
  const long lengths[] = {1, 7, 64, 13, 64, 2, 63, 31};
  const long len = 16000;
  std::vector<float> in[2] = {noise(len, 5), noise(len, 6)};
  for (float& x : in[0]) x *= 6.0f;
  std::vector<float> out_mono[2] = {in[0], in[1]};
  std::vector<float> out_stereo[2] = {in[0], in[1]};
  std::vector<float> out_in_line[2] = {in[0], in[1]};
  long p = 0;
  for (int b = 0; p < len; ++b) {
    if (b % 70 == 20) {
      const double vol = ((b / 70) % 2 == 0) ? 0.5 : 1.0;
      all([vol](StageRig<FilterStage>& r) { r.param(9).set_val(vol); });
    }
    if (b % 100 == 50) {
      const bool on = ((b / 100) % 2 == 0);
      all([on](StageRig<FilterStage>& r) { r.stage->activate_vumeters(on); });
    }
    if (b % 60 == 59) {
      const int type = (b / 60 + 1) % 4;
      all([type](StageRig<FilterStage>& r) { r.param(8).set_val(type); });
    }
    if (b % 45 == 30) {
      const double reso = 0.05 + 0.3 * double((b / 45) % 4);
      all([reso](StageRig<FilterStage>& r) { r.param(4).set_val(reso); });
    }
    const long n = std::min(lengths[b % 8], len - p);
    for (int ch = 0; ch < 2; ++ch) {
      float* m[1] = {&out_mono[ch][std::size_t(p)]};
      mono[ch].stage->tick(n);
      mono[ch].stage->process(m, n);
    }
    float* s[2] = {&out_stereo[0][std::size_t(p)], &out_stereo[1][std::size_t(p)]};
    stereo.stage->tick(n);
    stereo.stage->process(s, n);
    float* t[2] = {&out_in_line[0][std::size_t(p)], &out_in_line[1][std::size_t(p)]};
    in_line.stage->tick(n);
    in_line.stage->process_in_line(t, 2, n);
    float lv_stereo[2];
    float lv_in_line[2];
    stereo.stage->get_output_level(lv_stereo);
    in_line.stage->get_output_level(lv_in_line);
    ASSERT_EQ(std::memcmp(lv_stereo, lv_in_line, sizeof(lv_stereo)), 0) << "block " << b;
    p += n;
  }
  for (int ch = 0; ch < 2; ++ch) {
    EXPECT_EQ(std::memcmp(out_mono[ch].data(), out_stereo[ch].data(), sizeof(float) * std::size_t(len)), 0)
        << "channel " << ch;
    EXPECT_EQ(std::memcmp(out_mono[ch].data(), out_in_line[ch].data(), sizeof(float) * std::size_t(len)), 0)
        << "channel " << ch << ", in line";
  }
}
