// A voice's feedback level under its LFO: a steady voice beside another on one scratch takes its
// starts as the steady ones do (another voice's, a turn, the library's or a held one), the level
// ramped; the LFO's range.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "DriftlingTestSupport.h"
#include "VoicePairRig.h"
#include "driftling/PhasedVoice.h"
#include "lib/rezi/mod/StubDsp.h"

namespace {

using driftling_test::FS;

enum { K_GAIN = 0, K_HOLD = 6, K_PERIOD = 7, K_MAN_PH = 11, K_FDBK_LVL = 15, K_FDBK_LVL_LFO_PER = 16,
       K_FDBK_LVL_LFO_AMT = 17, K_FDBK_LVL_LFO_WF = 18 };

// Two voices at one rate on one scratch, each with a feedback level: the LFO's on the first (which
// works out the start the second takes), then on the second (taking the first's), a manual phase
// parting them (each turning its own), the LFO's voice held and let go, its period and waveform
// changed, a clear. Each renders as its whole path alone, bit for bit, the LFO's voice steady
// through most of its blocks.
TEST(PhasedVoice, ALevelRampedBesideAnotherVoiceTakesItsStartsAsTheWholePath) {
  using driftling_test::PairAction;
  const auto set = driftling_test::set_pair_param;
  const auto both = [](PairAction a, PairAction b) {
    return PairAction([=](rezi::test::StubDsp* const d[3], PhasedVoice* const v[2]) {
      a(d, v);
      b(d, v);
    });
  };
  const std::vector<driftling_test::PairRun> runs = {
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
  // Each voice with a feedback level, in the three pairs.
  const auto levels = [](rezi::test::StubDsp* const d[3]) {
    for (int voice = 0; voice < 2; ++voice) driftling_test::set_pair_param(voice, K_FDBK_LVL, 0.6f)(d, nullptr);
  };
  long steady_whole[2] = {};
  long steady[2] = {};
  driftling_test::expect_pair_renders_as_alone(runs, 61, levels, &PhasedVoice::get_nbr_steady_blocks, steady_whole,
                                               steady);
  EXPECT_EQ(steady_whole[0] + steady_whole[1], 0);
  // Under the LFO most blocks of each voice are steady.
  EXPECT_GT(steady[0], 2500);
  EXPECT_GT(steady[1], 2500);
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
