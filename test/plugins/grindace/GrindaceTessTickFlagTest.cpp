// The flag the keyboard-morph manager keeps for the DSP's tick: it follows the current
// algorithm through every mode, a restore and an init.
#include <gtest/gtest.h>

#include "GrindaceDspRig.h"
#include "grindace/TessMidiMgr.h"

namespace {

bool algo_ticks(const TessMidiMgr& mgr) {
  const rezi::TessAlgoInterface* algo = mgr.use_cur_algo();
  return algo != nullptr && algo->do_has_tick();
}

TEST(GrindaceTessTickFlag, FollowsTheCurrentAlgorithm) {
  grtest::Rig r;
  ASSERT_EQ(r.init_result, 0);
  TessMidiMgr& mgr = *r.dsp->use_morph_mgr();
  bool kept = !algo_ticks(mgr);
  mgr.set_tick_flag(&kept);
  EXPECT_EQ(kept, algo_ticks(mgr));

  // Every mode from every other: both kinds of algorithm are reached, and each change is seen.
  int ticking = 0;
  for (int from = 0; from < TessMidiMgr::NBR_MODES; ++from) {
    for (int to = 0; to < TessMidiMgr::NBR_MODES; ++to) {
      mgr.do_set_mode(from);
      mgr.do_set_mode(to);
      ASSERT_EQ(kept, algo_ticks(mgr)) << from << " -> " << to;
      ticking += kept;
    }
  }
  EXPECT_GT(ticking, 0);
  EXPECT_LT(ticking, TessMidiMgr::NBR_MODES * TessMidiMgr::NBR_MODES);

  // Left on a ticking mode: a restore leaves no algorithm, an init makes one current again.
  for (int m = 0; m < TessMidiMgr::NBR_MODES && !kept; ++m) mgr.do_set_mode(m);
  ASSERT_TRUE(kept);
  mgr.restore();
  EXPECT_FALSE(kept);
  EXPECT_EQ(mgr.use_cur_algo(), nullptr);
  kept = !kept;
  mgr.init(*r.dsp, *r.dsp->use_preset_morpher_cmd(), r.dsp->use_bank(), *r.dsp->use_led_mgr_dsp());
  ASSERT_NE(mgr.use_cur_algo(), nullptr);
  EXPECT_EQ(kept, algo_ticks(mgr));
  mgr.set_tick_flag(nullptr);
}

}  // namespace
