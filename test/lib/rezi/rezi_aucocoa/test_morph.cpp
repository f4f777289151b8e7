#include <gtest/gtest.h>

#include <vector>

#include "AUTestFixture.h"
#include "platform/carbon/events/DriverServices.h"
#include "rezi/HostDspInterface.h"
#include "rezi/HostGuiInterface.h"
#include "rezi/PMorpher.h"

using autest::Heard;
using autest::Unit;

// A morph of the instance's parameters on its render thread, seen from the host and the GUI:
// the GUI follows every change at priority 180, the host hears the moving values from the idle
// timer, a parameter the user holds keeps the user's value.
TEST(AUMorph, HostFollowsTheMorphAndTheUserKeepsHisParameter) {
  zolt_test_clock_set(uint64_t(1000) * 1000000000ull);
  {
    Unit u;
    ASSERT_EQ(u.init(44100), 0);
    u.dsp().get_host()->start_bkg_thread();
    u.gui().get_host()->set_param(1, 0.9f, 200);  // the user's hand on the frequency
    u.heard().clear();
    rezi::ProgramSlot target;
    target.set_nbr_param(u.dsp().get_nbr_param());
    for (int i = 0; i < target.get_nbr_param(); ++i) target.set_param(i, 0.1f);
    target.set_param(0, 0.25f);
    const float start = u.dsp().get_param_ref(0).get_val_norm();
    ASSERT_GT(start, 0.3f);
    u.dsp().use_preset_morpher_cmd()->do_start(target, 0.05f);

    std::vector<std::vector<float>> out;
    ASSERT_EQ(u.render(44100 / 5, 512, out), 0);  // 0.2 s, the idle timer after each block
    EXPECT_FALSE(u.dsp().use_preset_morpher().is_morphing());
    EXPECT_FLOAT_EQ(u.dsp().get_param_ref(0).get_val_norm(), 0.25f);
    EXPECT_FLOAT_EQ(u.dsp().get_param_ref(1).get_val_norm(), 0.9f);
    EXPECT_FLOAT_EQ(u.dsp().get_param_ref(2).get_val_norm(), 0.1f);

    std::vector<float> gain;
    for (const Heard& h : u.heard()) {
      if (h.type == kAudioUnitEvent_ParameterValueChange && h.id == 0) gain.push_back(h.value);
      if (h.type == kAudioUnitEvent_ParameterValueChange) {
        EXPECT_NE(h.id, 1u);
      }
    }
    ASSERT_GE(gain.size(), 2u);  // several passes during the 50 ms
    for (std::size_t k = 1; k < gain.size(); ++k) EXPECT_LE(gain[k], gain[k - 1]);
    EXPECT_LT(gain.front(), start);
    EXPECT_FLOAT_EQ(gain.back(), 0.25f);

    int gui_180 = 0;
    for (const auto& c : u.gui().use_changes()) gui_180 += c.index == 0 && c.priority == 180;
    EXPECT_GE(gui_180, 2);
  }
  zolt_test_clock_release();
}
