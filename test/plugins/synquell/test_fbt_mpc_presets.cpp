/*
 * Applies the instrument's factory modulation presets to a stand-alone test DSP and checks the
 * connections they make. Each test selects a preset through the preset manager, then reads source,
 * curve and sensitivity back per parameter through the connection manager. The preset number is
 * also checked where it is shown, since it has to follow later edits of the connections.
 */
#include <gtest/gtest.h>

#include "synquell/FbtMPCPresetConf.h"
#include "lib/rezi/mod/MpcTestDsp.h"

using namespace rezi;

namespace {

constexpr int kNbrParams = 1216;

struct FbtPresetFixture : ::testing::Test {
  test::MpcTestDsp dsp{kNbrParams};
  MPCMgrInterface& mgr = dsp.use_mpc_mgr();
  MPCPresetMgr& presets = dsp.use_mpc_mgr_impl().use_preset_mgr();

  void SetUp() override { dsp.init_mpc(FbtMPCPresetConf::use_preset_conf()); }
};

}  // namespace

TEST_F(FbtPresetFixture, FactoryPresetsApplyAndAreRecognised) {
  ASSERT_EQ(presets.get_nbr_presets(), 6);
  // Connected parameters per preset. The fall from 32 to 4 shows that a preset replaces the
  // earlier connections instead of adding to them.
  const int nbr_entries[] = {32, 4, 4, 2, 2};
  for (int k = 0; k < 5; ++k) {
    presets.set_preset_param(k);
    EXPECT_EQ(mgr.get_nbr_connected_params(), nbr_entries[k]) << k;
    EXPECT_EQ(presets.get_cur_preset(), k);
    EXPECT_EQ(dsp.preset_nbr_shown(), k);
  }
  char txt[64];
  // Formats the value 5 without selecting that preset.
  dsp.use_hp_dsp_mgr().use_param_ref(test::MpcTestDsp::HP_PRESET).print_val(txt, sizeof(txt), 5);
  EXPECT_STREQ(txt, "Nothing Connected");
  presets.set_preset_param(5);
  EXPECT_EQ(mgr.get_nbr_connected_params(), 0);
}

TEST_F(FbtPresetFixture, TunedFiltersConnectTheBandCutoffsToTheKey) {
  presets.set_preset_param(1);
  // The same setting in four bands, 141 indices apart.
  for (int p : {667, 808, 949, 1090}) {
    EXPECT_EQ(dsp.channel_of(p), 0) << p;
    EXPECT_EQ(mgr.get_param_curve(p), 13);
    EXPECT_NEAR(mgr.get_param_sens(p), 0.64, 1e-6);
  }
  EXPECT_EQ(presets.get_cur_preset_nbr(), 1);
  // The key drives the four cutoffs: key 96 gives curve 13 of 0.75, times 0.64.
  dsp.use_midi_receiver_mpc().do_send_midi_note_on(0, 96, 96, 0, 1.0f, true);
  // Curve 13 turns 0.75 into 0.5, so 0.32 is expected.
  EXPECT_NEAR(dsp.param(949).get_mod(-1), 0.5 * 0.64, 1e-6);
  // One curve changed: "Custom"; changed back: preset 1 again.
  mgr.set_param_curve(667, 12);
  EXPECT_EQ(dsp.preset_nbr_shown(), -1);
  // The preset is recognised by comparing settings, so restoring the curve is enough.
  mgr.set_param_curve(667, 13);
  EXPECT_EQ(dsp.preset_nbr_shown(), 1);
}

TEST_F(FbtPresetFixture, StandardPresetEntries) {
  presets.set_preset_param(0);
  struct Case {
    int param, src, curve;
    double lvl;
  };
  const Case cases[] = {{17, 6, 0, 0.3}, {376, 11, 13, 0.5}, {400, 8, 4, 1.0}, {408, 5, 0, 0.5},
                        {562, 5, 0, 0.5}, {864, 13, 0, 0.5}, {234, 18, 0, 0.2}};
  for (const Case& c : cases) {
    EXPECT_EQ(mgr.get_param_src(c.param), c.src) << c.param;
    EXPECT_EQ(mgr.get_param_curve(c.param), c.curve) << c.param;
    EXPECT_NEAR(mgr.get_param_sens(c.param), c.lvl, 1e-6) << c.param;
  }
  // -1 means no source is connected.
  EXPECT_EQ(mgr.get_param_src(576), -1);
}
