// The GUI object of an instance whose editor has not opened yet: what it holds, and what the
// first opening shows of what happened before it.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "GuiRig.h"
#include "direzi/ControlInterface.h"
#include "support/HeapInUse.h"

namespace {

TEST(GuiUnopened, HoldsNoneOfTheEditorsSectionsAndItsFirstOpeningShowsTheHiddenValuesOfThen) {
  guitest::DspRig rig;
  ASSERT_TRUE(rig.ok);
  sys::LocalAutoreleasePool pool;  // drained after the editor is gone, as GuiRig's
  const std::int64_t before = zolt::test::heap_in_use();
  auto gui = std::make_unique<FBTessalyGui>();
  gui->set_host(*new guitest::GuiHost(*rig.host));
  gui->set_dsp(rig.dsp);
  gui->set_msg_mgr_ptr(new direzi::WindowCocoa(direzi::Coord2D(FBTessalyGui::WINDOW_W, FBTessalyGui::WINDOW_H)));
  ASSERT_EQ(gui->init(), 0);
  gui->set_default_state();
  // Host values, a bank and a hidden parameter (the polyphony) reach an object without an editor.
  gui->set_param(5, 0.25f, 99);
  gui->set_tempo(140);
  gui->update_bank(rig.dsp.use_bank());
  rezi::HPMainMgr& hub = rig.dsp.use_hp_main_mgr();
  const float poly = hub.use_param_ref(0).get_val_norm() > 0.5f ? 0.25f : 0.75f;
  hub.set_param(0, poly);
  gui->idle();
  gui->restore();
  const std::int64_t held = zolt::test::heap_in_use() - before;
  EXPECT_FALSE(gui->is_built());
  EXPECT_LT(held, std::int64_t(sizeof(FBTessalyGuiData))) << held;

  ASSERT_EQ(gui->ensure_built(), 0);
  direzi::ControlInterface* poly_ctrl = gui->use_hp_gui_mgr().use_hp_mcl()[0].use_control();
  ASSERT_NE(poly_ctrl, nullptr);
  EXPECT_DOUBLE_EQ(poly_ctrl->get_val(), double(hub.use_param_ref(0).get_val_norm()));
  EXPECT_FLOAT_EQ(hub.use_param_ref(0).get_val_norm(), poly);
}

}  // namespace
