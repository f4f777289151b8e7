// The oscilloscope section and the LFO and modulation pages on the window object over the
// effect's DSP, on the generated skin: the persistent display choice, the refresh timer, the
// probes attached only while the editor is open, blanking, the probed band, allocation-free
// ticks, and the pages' places and boxes.

#include <gtest/gtest.h>
#include <dirent.h>

#include <string>
#include <vector>

#include <FourbrineGui.h>
#include <GuiLfo.h>
#include <GuiMod.h>
#include <FourbMainParamMgr.h>
#include <GuiOscilloMgr.h>
#include "direzi/Knob.h"
#include "direzi/CtrlGroupItem.h"
#include "direzi/ScrScrollDisp.h"
#include "direzi/Switch.h"
#include "direzi/TextBox.h"
#include "rezi/MainParamMgrBase.h"
#include "rezi/ModParamMgr.h"
#include "fourbrine/FourbrineDsp.h"
#include "fourbrine/FullFourbParamBase.h"
#include "platform/carbon/events/CarbonEvents.h"
#include "platform/carbon/events/DriverServices.h"
#include "rezi/PluginInternal.h"
#include "support/AllocCounter.h"
#include "support/EditorRig.h"
#include "support/ScopedEnv.h"
#include "support/TempHome.h"
#include "support/direzi/TestWindow.h"
#include "sys/sys_mac/PersistentKeyList.h"

namespace {

using fourbrine::FourbrineDsp;
using fourbrine::FullFourbParamBase;

struct Rig : zolt::test::EditorRig<FourbrineDsp, FourbrineGui> {
  Rig() : EditorRig("Fourbrine.component", FOURBRINE_SKIN_DIR, 1.0) {}
  std::string pref_path() const { return dynamic_cast<const rezi::PluginInternal&>(*dsp).get_pref_path(); }
  FullFourbParamBase* param(int v) { return dsp->get_fourb_param(&dsp->get_param_ref(v)); }
};

// A fresh key store for the scope of the object.
struct FreshKeys {
  std::string dir = zolt::test::make_temp_dir("keys");
  zolt::test::ScopedEnv env{"XDG_CONFIG_HOME", dir.c_str()};
};

int nbr_entries(const std::string& dir) {
  int n = 0;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (dirent* e = ::readdir(d)) n += std::string(e->d_name) != "." && std::string(e->d_name) != "..";
    ::closedir(d);
  }
  return n;
}

using Disp = direzi::ScrScrollDispTpl<direzi::PictureDrawableTpl<direzi::PicData24>>;

// The rows of the scope's buffer holding a pixel other than the filling colour; first > last
// when there is none.
std::pair<int, int> lit_rows(GuiOscilloMgr::Scope& scope) {
  auto& d = static_cast<Disp&>(scope.do_use_display());
  const direzi::Coord2D size = d.get_back_buffer_size();
  const direzi::AlphaRGB fill(GuiOscilloMgr::OSCILLO_FILL_COLOR_B, GuiOscilloMgr::OSCILLO_FILL_COLOR_G,
                              GuiOscilloMgr::OSCILLO_FILL_COLOR_R, 0);
  int first = size._y, last = -1;
  for (int y = 0; y < size._y; ++y) {
    for (int x = 0; x < size._x; ++x) {
      const direzi::AlphaRGB p = d.use_back_pixel(x, y);
      if (p._b != fill._b || p._g != fill._g || p._r != fill._r) {
        first = std::min(first, y);
        last = std::max(last, y);
      }
    }
  }
  return {first, last};
}

TEST(FourbrineScopes, TheDisplayChoiceIsReadBoundedAndKept) {
  Rig rig;
  const struct {
    const char* stored;  // null: no key
    bool shown;
  } cases[] = {{nullptr, true}, {"0", false}, {"1", true},  {"7", true},
               {"-3", true},    {"abc", true}, {"", true},  {"99999999999999999999", true}};
  for (const auto& c : cases) {
    FreshKeys keys;
    if (c.stored != nullptr) sys::PersistentKeyList(rig.pref_path(), true).set_key("scope_display", c.stored);
    GuiOscilloMgr osc;
    osc.init(*rig.gui);
    EXPECT_EQ(osc.is_display_enabled(), c.shown) << (c.stored ? c.stored : "(none)");
  }
  // Switched off, it stays off for the next editor.
  FreshKeys keys;
  {
    GuiOscilloMgr osc;
    osc.init(*rig.gui);
    osc.enable_display(false);
  }
  GuiOscilloMgr again;
  again.init(*rig.gui);
  EXPECT_FALSE(again.is_display_enabled());
  // The menu entry flips the display and its check mark.
  direzi::MenuItem item("Oscilloscope display", false, true, false);
  MenuListenerOscSwitch menu;
  menu.set_osc_mgr(again);
  item.set_listener(menu);
  EXPECT_EQ(menu.do_act(), 0);
  EXPECT_TRUE(again.is_display_enabled());
  EXPECT_TRUE(item.is_checked());
}

TEST(FourbrineScopes, WithoutAPreferencePathNothingIsReadOrWritten) {
  FreshKeys keys;
  FourbrineGui bare;  // no DSP: no path
  {
    GuiOscilloMgr osc;
    osc.init(bare);
    EXPECT_TRUE(osc.get_pref_path().empty());
    EXPECT_TRUE(osc.is_display_enabled());
    osc.enable_display(false);
  }
  EXPECT_EQ(nbr_entries(keys.dir), 0);
}

class OpenScopes : public ::testing::Test {
protected:
  OpenScopes() {
    osc.init(*rig.gui);
    osc.build();
    EXPECT_EQ(rig.gui->open(view.view), 0);
  }
  ~OpenScopes() override {
    osc.stop_drawing();
    rig.gui->close();
    // The scopes leave the window's groups before the section goes.
    rig.gui->use_edit_cgi()->erase(osc.use_scope(GuiOscilloMgr::SCOPE_PARAM));
    rig.gui->use_lfo_cgi()->erase(osc.use_scope(GuiOscilloMgr::SCOPE_LFO));
    rig.gui->use_param_ef_cgi()->erase(osc.use_scope(GuiOscilloMgr::SCOPE_EF));
    rig.gui->use_param_adsr_cgi()->erase(osc.use_scope(GuiOscilloMgr::SCOPE_ADSR));
  }

  FreshKeys keys;
  Rig rig;
  zolt::test::HostView view{560, 560};
  GuiOscilloMgr osc;
};

TEST_F(OpenScopes, OneTimerWhileOpenAndShownWhateverTheOrder) {
  const int base = zolt_event_loop_nbr_timers();
  osc.start_drawing(1.0f / 30);
  osc.start_drawing(1.0f / 30);
  EXPECT_EQ(zolt_event_loop_nbr_timers(), base + 1);
  EXPECT_GE(osc.get_timer_id(), 0);
  osc.stop_drawing();
  EXPECT_EQ(zolt_event_loop_nbr_timers(), base);
  EXPECT_EQ(osc.get_timer_id(), -1);
  // Disabled: no timer until the display is enabled again, at the stored period.
  osc.enable_display(false);
  osc.start_drawing(0.05f);
  EXPECT_EQ(zolt_event_loop_nbr_timers(), base);
  osc.enable_display(true);
  EXPECT_EQ(zolt_event_loop_nbr_timers(), base + 1);
  EXPECT_FLOAT_EQ(osc.get_refresh_period(), 0.05f);
  // Stopped, enabling starts none.
  osc.stop_drawing();
  osc.enable_display(true);
  EXPECT_EQ(zolt_event_loop_nbr_timers(), base);
}

TEST_F(OpenScopes, ProbesAreOnTheSelectedParameterOnlyWhileOpen) {
  FullFourbParamBase* p = rig.param(7);
  ASSERT_NE(p, nullptr);
  osc.select(p);  // the editor is drawing nothing yet: recorded only
  EXPECT_EQ(p->use_lfo_wrapper().use_probe(), nullptr);
  osc.start_drawing(1.0f / 30);
  EXPECT_EQ(p->use_lfo_wrapper().use_probe(), &osc.use_lfo_probe());
  EXPECT_EQ(p->use_ef_wrapper().use_probe(), &osc.use_ef_probe());
  EXPECT_EQ(p->use_adsr_wrapper().use_probe(), &osc.use_adsr_probe());
  osc.stop_drawing();
  EXPECT_EQ(p->use_lfo_wrapper().use_probe(), nullptr);
  EXPECT_EQ(p->use_ef_wrapper().use_probe(), nullptr);
  osc.start_drawing(1.0f / 30);
  EXPECT_EQ(p->use_ef_wrapper().use_probe(), &osc.use_ef_probe());
  // A change of selection moves them; unselecting leaves none.
  FullFourbParamBase* q = rig.param(22);
  osc.unselect(p);
  osc.select(q);
  EXPECT_EQ(p->use_lfo_wrapper().use_probe(), nullptr);
  EXPECT_EQ(q->use_lfo_wrapper().use_probe(), &osc.use_lfo_probe());
  osc.unselect(q);
  EXPECT_EQ(q->use_lfo_wrapper().use_probe(), nullptr);
  EXPECT_EQ(osc.use_selected_param(), nullptr);
}

TEST_F(OpenScopes, AProbedValueShowsAsItsBandAndSwitchingOffBlanksAllFour) {
  osc.select(nullptr);
  osc.start_drawing(1.0f / 30);
  const float v = 0.6f;
  direzi::Invalidate tick(direzi::Rect(0, 0, 1, 1));
  // One refresh tick: the probes fed as the audio thread would, the clock a column further.
  auto step = [&] {
    osc.use_param_probe().tick(64, 0.3f, 1.0f);
    osc.use_lfo_probe().tick(64, 0.5f, 1.0f);
    osc.use_ef_probe().tick(64, v, 1.0f);
    osc.use_adsr_probe().tick(64, 0.5f, 1.0f);
    zolt_test_clock_advance(33333333);
    osc.send_message(tick);
  };
  step();
  {
    // Enough columns that the scopes show nothing but this value; none allocates.
    zolt::test::AllocCounter c;
    for (int i = 0; i < 130; ++i) step();
    EXPECT_EQ(c.count(), 0);
  }
  zolt_test_clock_release();
  for (int s = 0; s < GuiOscilloMgr::NBR_SCOPES; ++s) {
    const auto rows = lit_rows(osc.use_scope(s));
    EXPECT_LE(rows.first, rows.second) << s;
  }
  // The envelope follower's band 0.5 -/+ v/2 on its 60-row scope (amplitude 58, offset 1,
  // 10 rows of margin above), within the trace's thickness.
  const auto ef = lit_rows(osc.use_scope(GuiOscilloMgr::SCOPE_EF));
  EXPECT_NEAR(ef.first, 10 + (0.5 - v / 2) * 58 + 1, 1.5);
  EXPECT_NEAR(ef.second, 10 + (0.5 + v / 2) * 58 + 1, 1.5);
  osc.enable_display(false);
  for (int s = 0; s < GuiOscilloMgr::NBR_SCOPES; ++s) {
    const auto rows = lit_rows(osc.use_scope(s));
    EXPECT_GT(rows.first, rows.second) << s;
  }
}

// What a lone control at (20, 20) draws in a 60 x 60 window, as 0xRRGGBB words.
std::vector<std::uint32_t> draw_alone(direzi::ControlInterface& ctrl) {
  zolt_test::TestWindow win(direzi::Coord2D(60, 60), direzi::Coord2D(60, 60));
  win._buffer.fill(zolt_test::argb(0xFF000000));
  direzi::CtrlGroupItem group;
  ctrl.set_rel_coord(direzi::Coord2D(20, 20));
  group.push_back(ctrl);
  win.set_ctrl_group_root(group);
  group.refresh_coord(direzi::Coord2D(0, 0));
  EXPECT_EQ(win.open(nullptr), 0);
  win.split_redraw(direzi::Rect(0, 0, 60, 60));
  std::vector<std::uint32_t> px;
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 60; ++x) px.push_back(win._buffer.word(x, y) & 0xFFFFFF);
  }
  win.close();
  group.erase(ctrl);
  return px;
}

TEST(FourbrineHighlight, AModulatedValueShowsHighlightZeroOnItsKnob) {
  Rig rig;
  const int v = 7;  // band 0's gain
  direzi::Knob main;
  rig.gui->setup_kn_42(main, false);
  rezi::MainParamCtrlListener main_listener;
  main_listener.associate_param(v, rig.dsp->get_param_ref(v));
  main.set_listener(&main_listener);
  FourbMainParamMgr mgr;
  mgr.set_master_mgr_ptr(&rig.gui->use_master_mgr());
  mgr.set_index(v);
  mgr.set_ctrl_listener(&main_listener);
  auto* amt = new rezi::ModParamCtrlListener;
  amt->associate_param(v + 2, rig.dsp->get_param_ref(v + 2));
  mgr.use_lfo_mgr().set_ctrl_listener(rezi::LfoParamMgr::ParamType_DEPTH, basic::SharedPtr<rezi::NumParamListenerBase>(amt));
  rezi::NormalizedParamInterface& depth = rig.dsp->get_param_ref(v + 2);
  depth.set_val(0.0);
  mgr.check_param_highlight();
  const auto plain = draw_alone(main);
  depth.set_val(0.5);
  mgr.check_param_highlight();
  const auto lit = draw_alone(main);
  int diff = 0;
  for (std::size_t i = 0; i < plain.size(); ++i) diff += plain[i] != lit[i];
  EXPECT_GT(diff, 0);
  depth.set_val(0.0);
  mgr.check_param_highlight();
  EXPECT_EQ(draw_alone(main), plain);
  main.set_listener(nullptr);
}

TEST(FourbrinePages, PlacesAndBoxesOfTheLfoAndModulationPages) {
  Rig rig;
  GuiLfo lfo;
  GuiMod mod;
  lfo.init(*rig.gui);
  mod.init(*rig.gui);
  direzi::Knob amt, atk, dcy, sus_t, sus_l, rls, per;
  mod.setup_adsr_amt_ctrl(amt);
  mod.setup_adsr_atk_ctrl(atk);
  mod.setup_adsr_dcy_ctrl(dcy);
  mod.setup_adsr_sus_time_ctrl(sus_t);
  mod.setup_adsr_sus_lvl_ctrl(sus_l);
  mod.setup_adsr_rls_ctrl(rls);
  EXPECT_EQ(sus_t.get_rel_coord()._x, 88);
  EXPECT_EQ(sus_t.get_rel_coord()._y, 139);
  for (direzi::Knob* k : {&amt, &atk, &dcy, &sus_l, &rls}) EXPECT_EQ(k->get_rel_coord()._y, 113);
  lfo.setup_per_ctrl(per);
  EXPECT_EQ(per.get_rel_coord()._x, 17);
  EXPECT_EQ(per.get_rel_coord()._y, 113);
  direzi::Switch wf;
  lfo.setup_type_ctrl(wf);
  EXPECT_EQ(wf.get_rel_coord()._y, 17);
  // Value boxes take typing; name and unit boxes only show.
  direzi::TextBox names[3], vals[3], units[3];
  lfo.setup_name_tb(names[0]);
  lfo.setup_val_tb(vals[0]);
  lfo.setup_unit_tb(units[0]);
  mod.setup_ef_name_tb(names[1]);
  mod.setup_ef_val_tb(vals[1]);
  mod.setup_ef_unit_tb(units[1]);
  mod.setup_adsr_name_tb(names[2]);
  mod.setup_adsr_val_tb(vals[2]);
  mod.setup_adsr_unit_tb(units[2]);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(vals[i].is_enable() && vals[i].is_editable()) << i;
    EXPECT_FALSE(names[i].is_enable()) << i;
    EXPECT_FALSE(units[i].is_enable()) << i;
    EXPECT_STREQ(vals[i].get_text(), "1234567");
  }
  EXPECT_EQ(vals[0].get_rel_coord()._x, 48);
  EXPECT_EQ(names[2].get_rel_coord()._x, 6);
  EXPECT_EQ(names[0].get_justification(), 0);
  EXPECT_EQ(vals[1].get_justification(), 1);
}

}  // namespace
