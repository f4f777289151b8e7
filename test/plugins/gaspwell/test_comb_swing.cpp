// The comb stage's sub-blocks where the comb frequency or the feedback filter's frequency swings
// alone: bit for bit as the general road (every tick through it) gives the core its values, over
// the waveforms, a glide under the swing, a swing coming to rest and starting again, and the
// other parameters stirring meanwhile.
#include <gtest/gtest.h>

#include <memory>

#include "gaspwell/CombStage.h"
#include "lib/rezi/mod/StubDsp.h"

namespace {

struct CombRig {
  rezi::test::StubDsp dsp;
  std::unique_ptr<SynthCore> core = std::make_unique<SynthCore>();
  std::unique_ptr<CombStage> stage = std::make_unique<CombStage>(*core);

  CombRig() {
    EXPECT_EQ(stage->init(dsp), 0);
    core->set_sample_freq(44100);
    stage->set_sample_freq(44100);
    stage->set_default_state();
    stage->clear_buffers();
  }
};

// Registry: mode 0, comb frequency 1 (+ period 2, depth 3, waveform 4), polarity 5, feedback
// amount 6, filter frequency 10, resonance 14, filter amount 18 (each + 3 the same way).
struct Step {
  int at;  // the sub-block before which it is set
  int index;
  double val;
};

// The values the core holds after each sub-block, the first rig ticking as the DSP does, the
// second sent down the general road at every sub-block: the number of sub-blocks that differ.
int differing_blocks(const Step* steps, int nbr_steps, int nbr_blocks, long len) {
  CombRig fast;
  CombRig slow;
  int diff = 0;
  for (int t = 0; t < nbr_blocks; ++t) {
    for (int s = 0; s < nbr_steps; ++s) {
      if (steps[s].at == t) {
        fast.dsp.use_param(steps[s].index).set_val(steps[s].val);
        slow.dsp.use_param(steps[s].index).set_val(steps[s].val);
      }
    }
    fast.stage->tick(len);
    slow.stage->unsettle();
    slow.stage->tick(len);
    const SynthCore& a = *fast.core;
    const SynthCore& b = *slow.core;
    if (a.get_comb_freq() != b.get_comb_freq() || a.get_comb_octaves() != b.get_comb_octaves() ||
        a.get_fdbk_amnt() != b.get_fdbk_amnt() || a.get_fdbk_filt_freq() != b.get_fdbk_filt_freq() ||
        a.get_fdbk_filt_reso() != b.get_fdbk_filt_reso() || a.get_fdbk_filt_amnt() != b.get_fdbk_filt_amnt() ||
        a.get_comb_mode() != b.get_comb_mode() || a.get_fdbk_polar() != b.get_fdbk_polar()) {
      ++diff;
    }
  }
  return diff;
}

}  // namespace

TEST(GaspwellCombSwing, TheSwingAloneMatchesTheGeneralRoad) {
  // The comb frequency's swing and the feedback filter frequency's, each alone, with each
  // waveform: from a swing at a standing frequency to a glide under it (the comb frequency's
  // smoother), the depth taken to 0 (rest) and back, the period changed.
  for (const int main : {1, 10}) {
    for (int wf = 0; wf < 10; ++wf) {
      const Step steps[] = {{0, main + 3, double(wf)}, {0, main + 2, 0.7},   {40, main, 1500},
                            {120, main + 2, 0.0},      {160, main + 2, 0.4}, {200, main + 1, 0.25},
                            {260, main, 90}};
      EXPECT_EQ(differing_blocks(steps, int(std::size(steps)), 400, 8), 0) << main << " waveform " << wf;
    }
  }
}

TEST(GaspwellCombSwing, OtherParametersStirringUnderTheSwingReachTheCore) {
  // While the comb frequency swings: each other value set, its LFO started and stopped, the
  // choices changed; in blocks of 7, 8 and 64.
  const Step steps[] = {{0, 3, 1.0},   {30, 6, 0.2},  {50, 12, 0.5}, {90, 12, 0.0}, {110, 10, 4000},
                        {130, 16, 1.0}, {170, 16, 0.0}, {180, 14, 0.6}, {200, 20, 0.8}, {230, 20, 0.0},
                        {240, 18, 0.3}, {250, 0, 1},   {270, 5, 1},   {290, 8, 0.3},  {300, 8, 0.0}};
  for (const long len : {7L, 8L, 64L}) {
    EXPECT_EQ(differing_blocks(steps, int(std::size(steps)), 360, len), 0) << "blocks of " << len;
  }
  // The same under the feedback filter frequency's swing, the comb frequency's LFO among them.
  const Step filt_steps[] = {{0, 12, 1.0},  {30, 6, 0.2},  {50, 3, 0.5},   {90, 3, 0.0},   {110, 1, 4000},
                             {130, 16, 1.0}, {170, 16, 0.0}, {180, 14, 0.6}, {200, 20, 0.8}, {230, 20, 0.0},
                             {240, 18, 0.3}, {250, 0, 1},   {270, 5, 1},    {290, 8, 0.3},  {300, 8, 0.0}};
  for (const long len : {7L, 8L, 64L}) {
    EXPECT_EQ(differing_blocks(filt_steps, int(std::size(filt_steps)), 360, len), 0) << "filter, blocks of " << len;
  }
}
