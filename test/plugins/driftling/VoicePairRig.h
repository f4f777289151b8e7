#pragma once
// Two phaser voices rendered side by side on one scratch (as the DSP object's four share theirs),
// against each rendered alone on its whole path with the other's settings: the rig of the tests
// of the starts the voices share.

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <vector>

#include "DriftlingTestSupport.h"
#include "driftling/PhasedVoice.h"
#include "lib/rezi/mod/StubDsp.h"

namespace driftling_test {

struct VoicePair {
  rezi::test::StubDsp dsp;
  SharedTempBuf tmp;
  PhasedVoice v[2];
  VoicePair() {
    for (int k = 0; k < 2; ++k) {
      EXPECT_EQ(v[k].init(k, dsp, tmp), 0);
      v[k].set_sample_freq(float(FS));
      v[k].set_default_state();
      v[k].clear_buffers();
    }
  }
};

// On the parameters of the three pairs (the shared one, then each alone's), or on the two voices
// that render.
using PairAction = std::function<void(rezi::test::StubDsp* const d[3], PhasedVoice* const v[2])>;

// Parameter k of a voice set to a normalised value in the three pairs.
inline PairAction set_pair_param(int voice, int k, float norm) {
  constexpr int NBR_VOICE_PARAM = 28;
  return [=](rezi::test::StubDsp* const d[3], PhasedVoice* const*) {
    for (int j = 0; j < 3; ++j) d[j]->use_param(voice * NBR_VOICE_PARAM + k).set_val_norm(norm);
  };
}

struct PairRun {
  long blk;
  long nbr_blocks;
  PairAction before;
};

// The runs rendered through both voices on one scratch and through each alone on its whole path
// (setup first made on the three pairs, each run's action before it), bit for bit alike and
// heard. counter is read of each voice after each render: the whole paths' into count_whole,
// the shared one's into count.
inline void expect_pair_renders_as_alone(const std::vector<PairRun>& runs, unsigned seed,
                                         const std::function<void(rezi::test::StubDsp* const d[3])>& setup,
                                         long (PhasedVoice::*counter)() const, long count_whole[2], long count[2]) {
  const auto render = [&](bool whole, long counts[2]) {
    VoicePair shared;
    VoicePair alone[2];
    rezi::test::StubDsp* const dsp[3] = {&shared.dsp, &alone[0].dsp, &alone[1].dsp};
    if (setup) setup(dsp);
    PhasedVoice* const on[2] = {whole ? &alone[0].v[0] : &shared.v[0], whole ? &alone[1].v[1] : &shared.v[1]};
    for (PhasedVoice* v : on) v->set_full_blocks(whole);
    std::vector<float> out;
    unsigned run_seed = seed;
    for (const PairRun& run : runs) {
      run.before(dsp, on);
      mix_two_voices(on, run.blk, run.nbr_blocks, run_seed++, out);
    }
    for (int k = 0; k < 2; ++k) counts[k] = (on[k]->*counter)();
    return out;
  };
  const std::vector<float> whole = render(true, count_whole);
  const std::vector<float> shared = render(false, count);
  ASSERT_EQ(shared.size(), whole.size());
  for (std::size_t i = 0; i < whole.size(); ++i) ASSERT_EQ(shared[i], whole[i]) << i;
  double sum = 0;
  for (float v : whole) sum += double(v) * double(v);
  EXPECT_GT(sum, 1.0);
}

}  // namespace driftling_test
