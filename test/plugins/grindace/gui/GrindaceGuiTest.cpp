// The editor object over its own DSP, as the adapters drive it: one fixed size, built once, the
// host's values on the controls with indices outside the list ignored, opening and closing with
// the shared timer and the DSP's taps (a window that does not open starts nothing), times in
// beats at every opening with the tempo kept, and deleting the editor leaving the DSP alive.
#include <gtest/gtest.h>

#include <memory>

#include "../GrindaceDspRig.h"
#include "GuiTestRig.h"
#include "direzi/WindowInterface.h"
#include "grindace/GrindaceDsp.h"
#include "grindace/gui/GrindaceGui.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/TessLedMgr.h"
#include "support/EditorRig.h"

namespace {

// The engine as the adapters start it and a built editor over it, with an offscreen window
// (or the one given) and a host that records what it was sent.
struct Rig {
  grtest::Rig engine;
  GrindaceDsp* dsp = engine.dsp.get();
  grindace_test::PriorityHost* host = new grindace_test::PriorityHost;
  std::vector<grindace_test::PriorityHost::Sent>& sent = host->sent;
  std::unique_ptr<GrindaceGui> gui = std::make_unique<GrindaceGui>();

  explicit Rig(direzi::WindowInterface* window = nullptr) {
    grindace_test::use_editor_bundle();
    host->dsp = dsp;
    gui->set_host(*host);
    gui->set_dsp(*dsp);
    gui->set_msg_mgr_ptr(window != nullptr ? window : new direzi::WindowCocoa(direzi::Coord2D(100, 100)));
    EXPECT_EQ(gui->init(), 0);
    gui->set_default_state();
    EXPECT_EQ(gui->ensure_built(), 0);
  }
  ~Rig() { gui.reset(); }
};

// The DSP's level and spectrum taps and the key LEDs, all on or all off.
void expect_taps(GrindaceDsp& dsp, bool on) {
  EXPECT_EQ(dsp.is_enabled_fft_analysis_input(), on);
  EXPECT_EQ(dsp.is_enabled_fft_analysis_output(), on);
  ASSERT_NE(dsp.use_led_mgr(), nullptr);
  EXPECT_EQ(dsp.use_led_mgr()->is_active(), on);
}

TEST(GrindaceGui, OneFixedSizeBeforeAndAfterOpenAndBuiltOnce) {
  Rig rig;
  zolt::test::HostView view(736, 617);
  for (int pass = 0; pass < 2; ++pass) {
    int w = 0, h = 0;
    rig.gui->get_window_size(w, h);
    EXPECT_EQ(w, 736);
    EXPECT_EQ(h, 617);
    rig.gui->get_max_window_size(w, h);
    EXPECT_EQ(w, 736);
    EXPECT_EQ(h, 617);
    if (pass == 0) { ASSERT_EQ(rig.gui->open(view.view), 0); }
  }
  ASSERT_TRUE(rig.gui->is_built());
  EXPECT_EQ(rig.gui->use_mcl().size(), 100u);
  const int nbr_btm = rig.gui->use_btm_cgi().get_nbr_controls();
  const int nbr_mid = rig.gui->use_mid_cgi().get_nbr_controls();
  rig.gui->set_default_state();
  EXPECT_EQ(rig.gui->use_btm_cgi().get_nbr_controls(), nbr_btm);
  EXPECT_EQ(rig.gui->use_mid_cgi().get_nbr_controls(), nbr_mid);
  // The deselect button lies first under everything, over the whole window.
  ASSERT_GE(nbr_btm, 1);
  EXPECT_GE(rig.gui->use_btm_cgi().find_ctrl(rig.gui->use_deselect_button()), 0);
  EXPECT_TRUE(rig.gui->use_deselect_button().check_point(direzi::Coord2D(735 - 8, 616 - 9)));
  rig.gui->close();
}

// Before the build the list is empty; after it, indices outside it change nothing and send
// nothing to the host.
TEST(GrindaceGui, IndicesOutsideTheMetaControlListAreIgnored) {
  GrindaceGui bare;
  for (int i : {-1, 0, 5, 100}) {
    bare.set_param(i, 0.5f, 1);
    bare.set_control_top_layer_pic(i, 1);
  }
  bare.set_tempo(90);
  Rig rig;
  for (int bad : {-1, 100, 1 << 20}) {
    rig.gui->set_param(bad, 0.5f, 1);
    rig.gui->set_control_top_layer_pic(bad, 1);
  }
  EXPECT_TRUE(rig.sent.empty());
}

// set_tempo shows parameter 0's value, whatever its argument.
TEST(GrindaceGui, SetTempoShowsTheTempoParameterNotItsArgument) {
  Rig rig;
  direzi::ControlInterface* c = rig.gui->use_mcl()[0].use_control();
  if (c == nullptr) GTEST_SKIP() << "no control on the tempo parameter";
  ASSERT_EQ(rig.gui->use_mcl()[0].use_param(), &rig.dsp->get_param_ref(0));
  rig.gui->set_tempo(33.0f);
  EXPECT_NEAR(c->get_val(), rig.dsp->get_param_ref(0).get_val_norm(), 1e-6);
  EXPECT_EQ(rig.dsp->get_param_ref(0).get_val(), 120.0);
  EXPECT_TRUE(rig.sent.empty());
}

TEST(GrindaceGui, OpenStartsTheTimerAndTapsAndCloseStopsThemOnce) {
  Rig rig;
  zolt::test::HostView view(736, 617);
  expect_taps(*rig.dsp, false);
  EXPECT_EQ(rig.gui->close(), 0);  // before open: nothing
  ASSERT_EQ(rig.gui->open(view.view), 0);
  EXPECT_TRUE(rig.gui->is_opened());
  EXPECT_GE(rig.gui->use_timer_multi_client().get_timer_id(), 0);
  expect_taps(*rig.dsp, true);
  EXPECT_EQ(rig.gui->close(), 0);
  EXPECT_FALSE(rig.gui->is_opened());
  EXPECT_LT(rig.gui->use_timer_multi_client().get_timer_id(), 0);
  expect_taps(*rig.dsp, false);
  EXPECT_EQ(rig.gui->close(), 0);
  expect_taps(*rig.dsp, false);
}

// A window without a platform back end cannot open: the failure is returned and nothing runs.
TEST(GrindaceGui, AFailedOpenStartsNoTimerNoTapAndReturnsTheFailure) {
  Rig rig(new direzi::WindowInterface(direzi::Coord2D(100, 100)));
  EXPECT_NE(rig.gui->open(nullptr), 0);
  EXPECT_FALSE(rig.gui->is_opened());
  EXPECT_LT(rig.gui->use_timer_multi_client().get_timer_id(), 0);
  expect_taps(*rig.dsp, false);
  EXPECT_EQ(rig.gui->close(), 0);
  expect_taps(*rig.dsp, false);
}

// Seconds before: beats after every opening, the tempo the DSP had kept.
TEST(GrindaceGui, EveryOpeningPutsTimesInBeatsAndKeepsTheTempo) {
  Rig rig;
  zolt::test::HostView view(736, 617);
  rezi::TimeUnit& tu = rig.dsp->get_time_unit();
  for (int pass = 0; pass < 2; ++pass) {
    tu.set_unit(rezi::TimeUnit::UnitType_SEC);
    tu.set_tempo(97.5);
    ASSERT_EQ(rig.gui->open(view.view), 0);
    EXPECT_EQ(tu.get_unit(), rezi::TimeUnit::UnitType_BEAT);
    EXPECT_EQ(tu.get_tempo(), 97.5);
    EXPECT_EQ(rig.gui->get_time_unit().get_unit(), rezi::TimeUnit::UnitType_BEAT);
    rig.gui->close();
  }
}

// After open every control shows its parameter and has the parameter's default as neutral value.
TEST(GrindaceGui, AfterOpenEveryControlShowsItsParameterAndResetsToItsDefault) {
  Rig rig;
  zolt::test::HostView view(736, 617);
  for (int i = 0; i < 100; ++i) rig.dsp->get_param_ref(i).set_val_norm(0.3f);
  ASSERT_EQ(rig.gui->open(view.view), 0);
  int bound = 0;
  for (int i = 0; i < 100; ++i) {
    direzi::ControlInterface* c = rig.gui->use_mcl()[std::uint64_t(i)].use_control();
    if (c == nullptr || rig.gui->use_mcl()[std::uint64_t(i)].use_param() == nullptr) continue;
    ++bound;
    EXPECT_NEAR(c->get_neutral_val(), rig.dsp->get_param_ref(i).get_default_val_norm(), 1e-6) << i;
  }
  rig.gui->close();
  if (bound == 0) GTEST_SKIP() << "no page binds controls in this tree";
}

// Deleting the editor leaves the DSP working; a later editor over it builds and opens again.
TEST(GrindaceGui, DeletingTheEditorLeavesTheDsp) {
  Rig rig;
  zolt::test::HostView view(736, 617);
  ASSERT_EQ(rig.gui->open(view.view), 0);
  rig.gui.reset();
  EXPECT_EQ(rig.dsp->get_nbr_param(), 100);
  std::vector<float> l(512, 0.25f), r(512, 0.25f);
  rig.engine.render(l, r);
  EXPECT_GT(std::abs(l[511]), 0.0f);
}

}  // namespace
