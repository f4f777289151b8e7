// The oscilloscope section in a built editor: its scopes move with the selected parameter's
// LFO between ticks, unselecting detaches every probe, the stored setting keeps the timer off.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "GuiRig.h"
#include "direzi/Redraw.h"
#include "platform/carbon/events/DriverServices.h"
#include "support/direzi/PixelBuffer.h"
#include "synquell/FullFbtParamBase.h"
#include "sys/sys_mac/PersistentKeyList.h"

namespace {

constexpr int CUTOFF_0 = 652 + 15;

// The green channel of the scope drawn over black, column by column: one tile over the scope's
// place in the window, where the shown pane puts it.
std::vector<int> pixels(GuiOscilloMgr::Scope& scope) {
  const direzi::Coord2D size(GuiOscilloMgr::PARAM_OSCILLO_W, GuiOscilloMgr::PARAM_OSCILLO_H);
  const direzi::Coord2D& pos = scope.get_coord();
  zolt_test::PixelBuffer buf(size, direzi::AlphaRGB(0, 0, 0, 255));
  direzi::Redraw msg(buf, direzi::Rect(pos._x, pos._y, pos._x + size._x, pos._y + size._y));
  scope.redraw(msg);
  std::vector<int> out;
  for (int x = 0; x < size._x; ++x) {
    for (int y = 0; y < size._y; ++y) out.push_back(buf.at(x, y)._g);
  }
  return out;
}

class ScopeTest : public testing::Test {
protected:
  void SetUp() override { zolt_test_clock_set(std::uint64_t(100) * 1000000000ull); }
  void TearDown() override { zolt_test_clock_release(); }
};

TEST_F(ScopeTest, ScopeMovesWithTheSelectedLfoAndUnselectDetachesTheProbes) {
  guitest::GuiRig rig;
  ASSERT_TRUE(rig.ok);
  GuiOscilloMgr& scope = rig.data()._oscillo_mgr;
  FullFbtParamBase* param = rig.dsp.get_fbt_param(&rig.dsp.get_param_ref(CUTOFF_0));
  ASSERT_NE(param, nullptr);
  rig.dsp.get_param_ref(CUTOFF_0 + 1).set_val_norm(0.3f);  // a short LFO period
  rig.dsp.get_param_ref(CUTOFF_0 + 2).set_val_norm(1.0f);  // full LFO amount
  scope.select(param);
  EXPECT_EQ(param->use_main_probe(), &scope.use_value_probe());
  EXPECT_EQ(param->use_lfo_wrapper().use_probe(), &scope.use_lfo_probe());
  EXPECT_EQ(param->use_adsr_wrapper().use_probe(), &scope.use_adsr_probe());
  rig.dsp.do_send_midi_note_on(0, 60, 60, 0, 1, true);
  direzi::Notify tick(0, 0);
  std::vector<int> before = pixels(scope.use_param_scope());
  int moved = 0;
  for (int i = 0; i < 20; ++i) {
    rig.render(6);  // one tick's worth of audio
    zolt_test_clock_advance(std::uint64_t(1e9 / 30));
    scope.send_message(tick);
    const std::vector<int> now = pixels(scope.use_param_scope());
    moved += now != before ? 1 : 0;
    before = now;
  }
  EXPECT_GE(moved, 15);
  scope.unselect(param);
  EXPECT_EQ(param->use_main_probe(), nullptr);
  EXPECT_EQ(param->use_midi_probe(), nullptr);
  EXPECT_EQ(param->use_lfo_wrapper().use_probe(), nullptr);
  EXPECT_EQ(param->use_adsr_wrapper().use_probe(), nullptr);
  // Null still points the scopes at the live probes.
  scope.select(nullptr);
  EXPECT_EQ(param->use_main_probe(), nullptr);
}

TEST_F(ScopeTest, StoredSettingDecidesWhetherTheScopesRun) {
  std::string path;
  {
    guitest::GuiRig rig;
    ASSERT_TRUE(rig.ok);
    path = rig.dsp.get_pref_path();
    GuiOscilloMgr& scope = rig.data()._oscillo_mgr;
    EXPECT_TRUE(scope.is_display_enabled());
    scope.start_drawing(1.0f / 30);
    scope.stop_drawing();
    EXPECT_EQ(scope.get_timer_id(), -1);
  }
  // A stored value that is no int leaves the display as it starts: enabled.
  const struct {
    const char* stored;
    bool enabled;
  } cases[] = {{"0", false}, {"2", true}, {"0", false}, {"no number", true}, {"99999999999999999999", true}, {"1", true}};
  for (const auto& c : cases) {
    sys::PersistentKeyList(path, true).set_key("scope_display", c.stored);
    guitest::GuiRig rig;
    ASSERT_TRUE(rig.ok);
    GuiOscilloMgr& scope = rig.data()._oscillo_mgr;
    EXPECT_EQ(scope.is_display_enabled(), c.enabled) << c.stored;
    scope.start_drawing(1.0f / 30);
    if (!c.enabled) {
      EXPECT_EQ(scope.get_timer_id(), -1) << c.stored;
    }
    scope.stop_drawing();
  }
}

}  // namespace
