// A frequency swinging alone under the quick LFO tick (the comb stage's comb and feedback filter
// frequencies, the filter stage's cutoff): bit for bit as the general road (every tick through
// it) gives it, with each waveform, where the LFO's position wraps within a sub-block, where one
// goes two periods on at once (the general road's remainder), under a glide, and across a
// switch between a periodic waveform and a noise.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "GaspwellTestSupport.h"
#include "StageRig.h"
#include "gaspwell/CombStage.h"
#include "gaspwell/FilterStage.h"
#include "lib/rezi/mod/StubDsp.h"

namespace {

// Registry: the comb frequency 1 and the feedback filter's frequency 10, each followed by its
// LFO's period, depth and waveform.
constexpr int COMB_FREQ = 1;
constexpr int FILT_FREQ = 10;
constexpr int PER = 1;
constexpr int DEPTH = 2;
constexpr int WF = 3;

struct CombRig {
  rezi::test::StubDsp dsp;
  std::unique_ptr<SynthCore> core = std::make_unique<SynthCore>();
  std::unique_ptr<CombStage> stage = std::make_unique<CombStage>(*core);

  explicit CombRig(float fs) {
    EXPECT_EQ(stage->init(dsp), 0);
    core->set_sample_freq(fs);
    stage->set_sample_freq(fs);
    stage->set_default_state();
    stage->clear_buffers();
  }
  void set(int index, double val) { dsp.use_param(index).set_val(val); }
};

// Sub-block lengths in turn: at the shortest period (345 frames at 44.1 kHz and 120 BPM), a step
// within a period, a wrap, two periods and more at once.
constexpr long LENS[] = {8, 1, 300, 8, 700, 64, 1500, 7, 2100, 8, 170, 8};

struct Case {
  double per;  // in beats (1/64 is the shortest)
  float fs;
};

// Sub-blocks of each length in turn, a waveform change among them: the sub-blocks whose core
// values differ from the general road's, and the first one's index.
struct Diff {
  int count = 0;
  int first = -1;
};

// main: the frequency that swings (COMB_FREQ gliding to its value first).
Diff run(int main, int wf, int wf_later, const Case& c) {
  CombRig fast(c.fs);
  CombRig slow(c.fs);
  for (CombRig* r : {&fast, &slow}) {
    r->set(main, 2500);
    r->set(main + PER, c.per);
    r->set(main + DEPTH, 0.9);
    r->set(main + WF, wf);
  }
  Diff d;
  for (int t = 0; t < 240; ++t) {
    if (t == 120) {
      fast.set(main + WF, wf_later);
      slow.set(main + WF, wf_later);
    }
    const long len = LENS[t % int(std::size(LENS))];
    fast.stage->tick(len);
    slow.stage->unsettle();
    slow.stage->tick(len);
    const SynthCore& a = *fast.core;
    const SynthCore& b = *slow.core;
    if (a.get_comb_freq() != b.get_comb_freq() || a.get_comb_octaves() != b.get_comb_octaves() ||
        a.get_fdbk_filt_freq() != b.get_fdbk_filt_freq()) {
      if (d.count++ == 0) d.first = t;
    }
  }
  return d;
}

}  // namespace

TEST(GaspwellSwingQuickTick, TheCombAndFeedbackFilterFrequenciesMatchTheGeneralRoad) {
  // Each frequency swinging alone with each periodic waveform, then a noise (and a noise, then
  // each periodic one), at the shortest period (two periods a sub-block of 700 at 44.1 kHz and
  // 120 BPM), a short one and a long one.
  const Case cases[] = {{0.015625, 44100}, {0.015625, 96000}, {0.1, 44100}, {4, 44100}};
  for (const int main : {COMB_FREQ, FILT_FREQ}) {
    for (const Case& c : cases) {
      for (int wf = 0; wf <= 6; ++wf) {
        const int noise = 7 + wf % 3;
        const Diff a = run(main, wf, noise, c);
        EXPECT_EQ(a.count, 0) << "parameter " << main << ", waveform " << wf << " then " << noise << ", period "
                              << c.per << ", rate " << c.fs << ": first at sub-block " << a.first;
        const Diff b = run(main, noise, wf, c);
        EXPECT_EQ(b.count, 0) << "parameter " << main << ", waveform " << noise << " then " << wf << ", period "
                              << c.per << ", rate " << c.fs << ": first at sub-block " << b.first;
      }
    }
  }
}

TEST(GaspwellSwingQuickTick, TheSwingsMoveTheCore) {
  // The roads compared above do move the values: a swing at a short period takes the core's
  // frequency to many values over sub-blocks of 8.
  for (const int main : {COMB_FREQ, FILT_FREQ}) {
    CombRig rig(44100);
    rig.set(main, 2500);
    rig.set(main + PER, 0.1);
    rig.set(main + DEPTH, 0.9);
    float last = -1;
    int moves = 0;
    for (int t = 0; t < 200; ++t) {
      rig.stage->tick(8);
      const float f = main == COMB_FREQ ? rig.core->get_comb_octaves() : rig.core->get_fdbk_filt_freq();
      if (f != last) ++moves;
      last = f;
    }
    EXPECT_GT(moves, 150) << "parameter " << main;
  }
}

namespace {

// The filter stage's parameters in the order it registers them.
enum { CUT = 0, CUT_PER, CUT_DEPTH, CUT_WF, TYPE = 8 };

// The cutoff swinging with waveform wf, then wf_later, in sub-blocks of LENS (each processing
// 8 frames of noise): the sub-blocks whose cutoff or output differ from a stage's that hears of
// a change before each one (its type set again), which looks at everything each time.
Diff run_filter(int wf, int wf_later, const Case& c) {
  using Rig = gaspwell_test::StageRig<FilterStage>;
  Rig fast;
  Rig ref;
  for (Rig* r : {&fast, &ref}) {
    r->stage->set_sample_freq(c.fs);
    r->set(CUT, 2500);
    r->set(CUT_PER, c.per);
    r->set(CUT_DEPTH, 0.9);
    r->set(CUT_WF, wf);
  }
  const std::vector<float> in = gaspwell_test::noise(8, 31);
  Diff d;
  for (int t = 0; t < 240; ++t) {
    if (t == 120) {
      fast.set(CUT_WF, wf_later);
      ref.set(CUT_WF, wf_later);
    }
    ref.set(TYPE, 0);
    const long len = LENS[t % int(std::size(LENS))];
    std::vector<float> g[2] = {in, in};
    std::vector<float> w[2] = {in, in};
    float* gp[2] = {g[0].data(), g[1].data()};
    float* wp[2] = {w[0].data(), w[1].data()};
    fast.stage->tick(len);
    ref.stage->tick(len);
    fast.stage->process_in_line(gp, 2, 8);
    ref.stage->process_in_line(wp, 2, 8);
    if (fast.stage->get_freq() != ref.stage->get_freq() ||
        std::memcmp(gp[0], wp[0], sizeof(float) * 8) != 0 || std::memcmp(gp[1], wp[1], sizeof(float) * 8) != 0) {
      if (d.count++ == 0) d.first = t;
    }
  }
  return d;
}

}  // namespace

TEST(GaspwellSwingQuickTick, TheCutoffMatchesTheGeneralRoad) {
  const Case cases[] = {{0.015625, 44100}, {0.015625, 96000}, {0.1, 44100}, {4, 44100}};
  for (const Case& c : cases) {
    for (int wf = 0; wf <= 6; ++wf) {
      const int noise = 7 + wf % 3;
      const Diff a = run_filter(wf, noise, c);
      EXPECT_EQ(a.count, 0) << "waveform " << wf << " then " << noise << ", period " << c.per << ", rate "
                            << c.fs << ": first at sub-block " << a.first;
      const Diff b = run_filter(noise, wf, c);
      EXPECT_EQ(b.count, 0) << "waveform " << noise << " then " << wf << ", period " << c.per << ", rate "
                            << c.fs << ": first at sub-block " << b.first;
    }
  }
}
