// A voice's feedback level under its LFO: a steady voice beside another on one scratch takes its
// starts as the steady ones do (another voice's, a turn, the library's or a held one), the level
// ramped; the LFO's range.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "DriftlingTestSupport.h"
#include "driftling/PhasedVoice.h"
#include "lib/rezi/mod/StubDsp.h"

namespace {

using driftling_test::FS;

enum { K_GAIN = 0, K_HOLD = 6, K_PERIOD = 7, K_MAN_PH = 11, K_FDBK_LVL = 15, K_FDBK_LVL_LFO_PER = 16,
       K_FDBK_LVL_LFO_AMT = 17, K_FDBK_LVL_LFO_WF = 18, NBR_VOICE_PARAM = 28 };

struct Pair {
  rezi::test::StubDsp dsp;
  SharedTempBuf tmp;
  PhasedVoice v[2];
  Pair() {
    for (int k = 0; k < 2; ++k) {
      EXPECT_EQ(v[k].init(k, dsp, tmp), 0);
      v[k].set_sample_freq(float(FS));
      v[k].set_default_state();
      v[k].clear_buffers();
    }
  }
};

// Two voices at one rate on one scratch, each with a feedback level: the LFO's on the first (which
// works out the start the second takes), then on the second (taking the first's), a manual phase
// parting them (each turning its own), the LFO's voice held and let go, its period and waveform
// changed, a clear. Each renders as its whole path alone, bit for bit, the LFO's voice steady
// through most of its blocks.
TEST(PhasedVoice, ALevelRampedBesideAnotherVoiceTakesItsStartsAsTheWholePath) {
  using Action = std::function<void(rezi::test::StubDsp* const d[3], PhasedVoice* const v[2])>;
  const auto set = [](int voice, int k, float norm) {
    return Action([=](rezi::test::StubDsp* const d[3], PhasedVoice* const*) {
      for (int j = 0; j < 3; ++j) d[j]->use_param(voice * NBR_VOICE_PARAM + k).set_val_norm(norm);
    });
  };
  const auto both = [](Action a, Action b) {
    return Action([=](rezi::test::StubDsp* const d[3], PhasedVoice* const v[2]) {
      a(d, v);
      b(d, v);
    });
  };
  struct Run {
    long blk;
    long nbr_blocks;
    Action before;
  };
  const std::vector<Run> runs = {
      {8, 600, both(set(1, K_GAIN, 0.7f), set(0, K_FDBK_LVL_LFO_AMT, 0.3f))},
      {8, 400, set(0, K_FDBK_LVL_LFO_WF, 0.2f)},
      {7, 400, both(set(0, K_FDBK_LVL_LFO_AMT, 0.0f), set(1, K_FDBK_LVL_LFO_AMT, 0.4f))},
      {8, 400, set(1, K_FDBK_LVL_LFO_PER, 0.1f)},
      {8, 400, set(0, K_MAN_PH, 0.3f)},
      {5, 400, set(1, K_HOLD, 1.0f)},
      {8, 300, set(1, K_MAN_PH, 0.6f)},
      {16, 200, set(1, K_HOLD, 0.0f)},
      {8, 400, set(0, K_MAN_PH, 0.6f)},
      {8, 300, set(0, K_PERIOD, 0.3f)},
      {33, 100, set(1, K_PERIOD, 0.3f)},
      {8, 300, [](rezi::test::StubDsp* const*, PhasedVoice* const v[2]) {
         v[0]->clear_buffers();
         v[1]->clear_buffers();
       }},
  };
  // Both voices on one scratch, or each alone on the whole path with the other's settings.
  const auto render = [&](bool whole, long steady[2]) {
    Pair shared;
    Pair alone[2];
    rezi::test::StubDsp* const dsp[3] = {&shared.dsp, &alone[0].dsp, &alone[1].dsp};
    for (int voice = 0; voice < 2; ++voice) {
      for (int j = 0; j < 3; ++j) dsp[j]->use_param(voice * NBR_VOICE_PARAM + K_FDBK_LVL).set_val_norm(0.6f);
    }
    PhasedVoice* const on[2] = {whole ? &alone[0].v[0] : &shared.v[0], whole ? &alone[1].v[1] : &shared.v[1]};
    for (PhasedVoice* v : on) v->set_full_blocks(whole);
    std::vector<float> out;
    unsigned seed = 61;
    for (const Run& run : runs) {
      run.before(dsp, on);
      driftling_test::mix_two_voices(on, run.blk, run.nbr_blocks, seed++, out);
    }
    for (int k = 0; k < 2; ++k) steady[k] = on[k]->get_nbr_steady_blocks();
    return out;
  };
  long steady_whole[2] = {};
  long steady[2] = {};
  const std::vector<float> whole = render(true, steady_whole);
  const std::vector<float> shared = render(false, steady);
  ASSERT_EQ(shared.size(), whole.size());
  for (std::size_t i = 0; i < whole.size(); ++i) ASSERT_EQ(shared[i], whole[i]) << i;
  EXPECT_EQ(steady_whole[0] + steady_whole[1], 0);
  // Under the LFO most blocks of each voice are steady.
  EXPECT_GT(steady[0], 2500);
  EXPECT_GT(steady[1], 2500);
  double sum = 0;
  for (float v : whole) sum += double(v) * double(v);
  EXPECT_GT(sum, 1.0);
}

// The feedback level's LFO keeps the level within the parameter's range: a swing past either end
// stops there, one within it is the level plus half the swing.
TEST(PhasedVoice, TheFeedbackLevelsLfoClampsToTheParametersRange) {
  const PhasedVoice::FdbkLvlModifier mod;
  EXPECT_EQ(mod(0.9, 1.0), double(ParamVoiceFdbkLvl::MAX_VALUE));
  EXPECT_EQ(mod(0.1, -1.0), double(ParamVoiceFdbkLvl::MIN_VALUE));
  EXPECT_EQ(mod(double(ParamVoiceFdbkLvl::MAX_VALUE), 0.0), double(ParamVoiceFdbkLvl::MAX_VALUE));
  EXPECT_EQ(mod(double(ParamVoiceFdbkLvl::MIN_VALUE), 0.0), double(ParamVoiceFdbkLvl::MIN_VALUE));
  EXPECT_EQ(mod(0.5, 0.25), 0.625);
}

}  // namespace
