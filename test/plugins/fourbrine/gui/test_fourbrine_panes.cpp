// The Fourbrine editor's effect page on its generated skin, without a host: the binding of the
// band and global parameters and of every modulatable value's slot editors, the greying rules
// of the band panes, the links, the routing label and the meters.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <set>

#include <CopyPasteModulation.h>
#include <GuiInfo.h>
#include <GuiModBlock.h>
#include <GuiPresets.h>
#include <FourbrineGui.h>

#include "direzi/Knob.h"
#include "direzi/MouseClick.h"
#include "direzi/CtrlGroupItem.h"
#include "platform/carbon/events/CarbonEvents.h"
#include "direzi/Switch.h"
#include "fourbrine/EventGeneratorUnit.h"
#include "fourbrine/FourbrineDsp.h"
#include "rezi/ModChannelContainer.h"
#include "rezi/MetaControl.h"
#include "support/EditorRig.h"
#include "support/SkinBundle.h"
#include "support/TempHome.h"
#include "platform/carbon/events/DriverServices.h"
#include "platform/cocoa/CocoaStandIn.h"
#include "rezi/ZwpbFileOp.h"

using fourbrine::FourbrineDsp;

namespace {

struct Rig : zolt::test::EditorRig<FourbrineDsp, FourbrineGui> {
  Rig() : EditorRig("Fourbrine.component", FOURBRINE_SKIN_DIR, 1.0) {}
  GuiBand& band(int b) { return gui->use_gui_effect().use_band(b); }
  // A host change of the parameter, as the adapters pass it.
  void host_set(int index, double norm) { gui->set_param(index, float(norm), 1); }
  rezi::MetaControl& mc(int index) { return gui->use_mcl()[std::uint64_t(index)]; }
};

float alpha(direzi::Knob& k) { return k.get_transparency(); }

// The run loop's clock only goes forward in one test program: each call moves it by dt and
// fires the timers then due.
void pump_after(double dt) {
  static double now = 1000.0;
  now += dt;
  zolt_event_loop_pump(now);
}

// The value indices of the modulatable values of the band and global panes.
std::vector<int> modulatable_values() {
  std::vector<int> v{229};
  for (int b = 0; b < 4; ++b) {
    for (int i : {167 + 15 * b, 245 + 46 * b, 260 + 46 * b, 275 + 46 * b, 443 + 45 * b, 428 + 45 * b,
                  458 + 45 * b, 7 + 31 * b, 22 + 31 * b}) {
      v.push_back(i);
    }
  }
  return v;
}

}  // namespace

// Every band and global parameter, with its 14 modulation parameters, is bound to exactly one
// control and listener; no two values share a slot control.
TEST(FourbrinePanes, BandAndGlobalParametersAreConnectedOnceEach) {
  Rig rig;
  std::vector<int> bound{1, 5, 166, 227, 228};
  for (int b = 0; b < 4; ++b) {
    bound.push_back(6 + 31 * b);
    bound.push_back(244 + 46 * b);
  }
  for (int v : modulatable_values()) {
    for (int k = 0; k <= 14; ++k) bound.push_back(v + k);
  }
  std::set<const direzi::ControlInterface*> ctrls;
  for (int i : bound) {
    SCOPED_TRACE(i);
    ASSERT_NE(rig.mc(i).use_control(), nullptr);
    EXPECT_NE(rig.mc(i).use_listener(), nullptr);
    EXPECT_TRUE(ctrls.insert(rig.mc(i).use_control()).second) << "a control bound twice";
    EXPECT_EQ(rig.mc(i).use_control()->get_top_layer_nbr_pic(), 3);
  }
  EXPECT_EQ(bound.size(), std::size_t(5 + 8 + 37 * 15));
}

// The slot crossings: v + 1 is the LFO period (slot 0), v + 2 its amount (slot 1); the ADSR and
// envelope-follower amounts are slot 0 above their sources; the sources and the waveform are
// switches.
TEST(FourbrinePanes, ModulationParametersGoToTheirSlots) {
  Rig rig;
  FourbMainParamMgr& mgr = rig.band(2).use_delay_mgr();
  const int v = 167 + 15 * 2;
  using L = rezi::LfoParamMgr;
  using A = rezi::AdsrParamMgr;
  using E = rezi::EfParamMgr;
  rezi::LfoParamMgr& lfo = mgr.use_lfo_mgr();
  rezi::AdsrParamMgr& adsr = mgr.use_adsr_mgr();
  rezi::EfParamMgr& ef = mgr.use_ef_mgr();
  const struct {
    int ofs;
    direzi::ControlInterface* ctrl;
    rezi::NumParamListenerBase* listener;
    bool is_switch;
  } slots[] = {
      {1, lfo.use_ctrl(L::ParamType_PER), lfo.use_ctrl_listener(L::ParamType_PER), false},
      {2, lfo.use_ctrl(L::ParamType_DEPTH), lfo.use_ctrl_listener(L::ParamType_DEPTH), false},
      {3, lfo.use_ctrl(L::ParamType_WF), lfo.use_ctrl_listener(L::ParamType_WF), true},
      {4, lfo.use_ctrl(L::ParamType_SH), lfo.use_ctrl_listener(L::ParamType_SH), false},
      {5, lfo.use_ctrl(L::ParamType_SMOOTH), lfo.use_ctrl_listener(L::ParamType_SMOOTH), false},
      {6, adsr.use_ctrl(A::ParamType_EXTRA_1), adsr.use_ctrl_listener(A::ParamType_EXTRA_1), true},
      {7, adsr.use_ctrl(A::ParamType_AMT), adsr.use_ctrl_listener(A::ParamType_AMT), false},
      {8, adsr.use_ctrl(A::ParamType_ATK), adsr.use_ctrl_listener(A::ParamType_ATK), false},
      {9, adsr.use_ctrl(A::ParamType_DCY), adsr.use_ctrl_listener(A::ParamType_DCY), false},
      {10, adsr.use_ctrl(A::ParamType_SUS_TIME), adsr.use_ctrl_listener(A::ParamType_SUS_TIME), false},
      {11, adsr.use_ctrl(A::ParamType_SUS_LVL), adsr.use_ctrl_listener(A::ParamType_SUS_LVL), false},
      {12, adsr.use_ctrl(A::ParamType_RLS), adsr.use_ctrl_listener(A::ParamType_RLS), false},
      {13, ef.use_ctrl(E::ParamType_SRC), ef.use_ctrl_listener(E::ParamType_SRC), true},
      {14, ef.use_ctrl(E::ParamType_AMT), ef.use_ctrl_listener(E::ParamType_AMT), false},
  };
  for (const auto& s : slots) {
    SCOPED_TRACE(s.ofs);
    ASSERT_NE(s.ctrl, nullptr);
    EXPECT_EQ(rig.mc(v + s.ofs).use_control(), s.ctrl);
    EXPECT_EQ(dynamic_cast<void*>(rig.mc(v + s.ofs).use_listener()), dynamic_cast<void*>(s.listener));
    EXPECT_EQ(dynamic_cast<direzi::Switch*>(s.ctrl) != nullptr, s.is_switch);
  }
  EXPECT_EQ(rig.mc(v).use_control(), &rig.band(2).use_delay_ctrl());
  EXPECT_NE(mgr.use_fourb_param_ptr(), nullptr);
  EXPECT_EQ(rig.band(2).use_type_mgr().use_fourb_param_ptr(), nullptr) << "the filter type is plain";
}

// Filter types 3, 10 and 29 grey the resonance, 24 and 25 the fatness; 3.5 / 29 rounds to 4.
TEST(FourbrinePanes, FilterTypeGreysResonanceAndFatness) {
  Rig rig;
  GuiBand& b = rig.band(1);
  const int type = 244 + 46;
  const struct {
    double norm;
    bool res_off, fat_off;
  } cases[] = {{3.0 / 29, true, false},  {10.0 / 29, true, false}, {29.0 / 29, true, false},
               {24.0 / 29, false, true}, {25.0 / 29, false, true}, {3.5 / 29, false, false},
               {0.0, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.norm * 29);
    rig.mc(type).use_control()->set_val_auto(c.norm, 1);
    EXPECT_FLOAT_EQ(alpha(b.use_res_ctrl()), c.res_off ? 0.25f : 1.0f);
    EXPECT_FLOAT_EQ(alpha(b.use_fatness_ctrl()), c.fat_off ? 0.25f : 1.0f);
  }
}

// Distortion off up to the single-precision 0.005: type and density grey; the power switch
// at "Off" greys all nine pots, and "On" gives each back its own state.
TEST(FourbrinePanes, DistortionLevelAndBandPowerGreyThePots) {
  Rig rig;
  GuiBand& b = rig.band(0);
  rig.host_set(428 + 15, 0.004999999888241291);
  EXPECT_FLOAT_EQ(alpha(b.use_dist_type_ctrl()), 0.25f);
  EXPECT_FLOAT_EQ(alpha(b.use_dist_dens_ctrl()), 0.25f);
  EXPECT_FLOAT_EQ(alpha(b.use_dist_gain_ctrl()), 1.0f);
  rig.host_set(428 + 15, 0.0051);
  EXPECT_FLOAT_EQ(alpha(b.use_dist_type_ctrl()), 1.0f);
  rig.host_set(244, 3.0 / 29);
  rig.host_set(6, 0.5);
  for (direzi::Knob* k : {&b.use_delay_ctrl(), &b.use_cutoff_ctrl(), &b.use_res_ctrl(), &b.use_fatness_ctrl(),
                          &b.use_dist_gain_ctrl(), &b.use_dist_type_ctrl(), &b.use_dist_dens_ctrl(),
                          &b.use_band_pan_ctrl()}) {
    EXPECT_FLOAT_EQ(alpha(*k), 0.25f);
  }
  EXPECT_EQ(b.use_ctrl_mgr().get_activity_mask(), 0x1FF);
  rig.host_set(6, 0.0);
  EXPECT_FLOAT_EQ(alpha(b.use_res_ctrl()), 0.25f) << "still greyed by its 6 dB type";
  EXPECT_FLOAT_EQ(alpha(b.use_cutoff_ctrl()), 1.0f);
}

// The cutoff link greys bands 2 to 4's cutoff, not band 1's; every band's and the global
// pane's indicators follow at priority 2 though they are not drawn. The link switch's own edit
// reaches the bands through its link manager.
TEST(FourbrinePanes, LinksGreyTheFollowingBands) {
  Rig rig;
  rig.gui->notify_freq_link(true);
  EXPECT_FLOAT_EQ(alpha(rig.band(0).use_cutoff_ctrl()), 1.0f);
  for (int b = 1; b < 4; ++b) {
    EXPECT_FLOAT_EQ(alpha(rig.band(b).use_cutoff_ctrl()), 0.25f) << b;
    EXPECT_DOUBLE_EQ(rig.band(b).use_cutoff_lnk_led().get_val(), 1.0);
  }
  EXPECT_DOUBLE_EQ(rig.gui->use_gui_effect().use_global().use_cutoff_lnk_led().get_val(), 1.0);
  rig.gui->notify_freq_link(false);
  EXPECT_FLOAT_EQ(alpha(rig.band(3).use_cutoff_ctrl()), 1.0f);
  rig.gui->use_gui_effect().use_global().use_delay_lnk_ctrl().set_val_user(1.0, 200);
  EXPECT_FLOAT_EQ(alpha(rig.band(2).use_delay_ctrl()), 0.25f);
  EXPECT_FLOAT_EQ(alpha(rig.band(0).use_delay_ctrl()), 1.0f);
}

// Band 2's filter knobs sit one pixel left and its meters one pixel right.
TEST(FourbrinePanes, SecondBandIsShiftedByAPixel) {
  Rig rig;
  for (int b = 0; b < 4; ++b) {
    const int dk = b == 1 ? -1 : 0;
    const int dv = b == 1 ? 1 : 0;
    EXPECT_EQ(rig.band(b).use_cutoff_ctrl().get_rel_coord(), direzi::Coord2D(37 + dk, 136)) << b;
    EXPECT_EQ(rig.band(b).use_res_ctrl().get_rel_coord(), direzi::Coord2D(82 + dk, 135)) << b;
    EXPECT_EQ(rig.band(b).use_delay_ctrl().get_rel_coord(), direzi::Coord2D(90, 24)) << b;
    EXPECT_EQ(rig.band(b).use_vu_ctrl(1).get_rel_coord(), direzi::Coord2D(94 + dv, 243)) << b;
  }
}

// Open writes each band's input label; a mono output greys the pan at the next refresh and a
// stereo one gives it back.
TEST(FourbrinePanes, RoutingRefreshWritesTheInputLabelAndPanGreying) {
  Rig rig;
  zolt::test::HostView host(560, 560);
  ASSERT_EQ(rig.gui->open(host.view), 0);
  for (int b = 0; b < 4; ++b) {
    char txt[64];
    fourbrine::BufMgr::get_band_input_label(rig.dsp->use_buf_mgr().get_band_input_code(b), txt, 64);
    EXPECT_STREQ(rig.band(b).use_input_tb().get_text(), txt) << b;
    EXPECT_STRNE(txt, "1234567");
  }
  EXPECT_FLOAT_EQ(alpha(rig.band(0).use_band_pan_ctrl()), 1.0f);
  rig.dsp_host.out_right = false;
  rig.gui->notify_band_path_changed();
  for (int b = 0; b < 4; ++b) EXPECT_FLOAT_EQ(alpha(rig.band(b).use_band_pan_ctrl()), 0.25f) << b;
  rig.dsp_host.out_right = true;
  rig.gui->notify_band_path_changed();
  EXPECT_FLOAT_EQ(alpha(rig.band(3).use_band_pan_ctrl()), 1.0f);
  rig.gui->close();
}

// The path code, a bit per flag that is "//": all serial 0, all parallel 7, only "Band 1-2"
// parallel 4, only "Band 3-4" 1; exactly one half is serial. The display shows code / 7 and
// moves only when the code changes.
TEST(FourbrinePanes, PathCodesDrawTheRoutingDisplay) {
  EXPECT_EQ(GuiPath::path_code(0.5, 0.5, 0.5), 0);
  struct Case {
    double ser_global, ser_12, ser_34;
    int code;
  };
  const Case cases[] = {{1, 1, 1, 0}, {0, 0, 0, 7}, {1, 0, 1, 4}, {1, 1, 0, 1}, {0, 1, 1, 2}};
  Rig rig;
  GuiPath& path = rig.gui->use_gui_effect().use_path();
  for (const Case& c : cases) {
    rig.dsp->get_param_ref(2).set_val(c.ser_global);
    rig.dsp->get_param_ref(3).set_val(c.ser_12);
    rig.dsp->get_param_ref(4).set_val(c.ser_34);
    rig.gui->notify_band_path_changed();
    EXPECT_EQ(path.get_last_code(), c.code);
    EXPECT_NEAR(path.use_path_ctrl().get_val(), c.code / 7.0, 1e-6) << c.code;
  }
  // Unchanged flags: the display keeps a value set behind its back.
  path.use_path_ctrl().set_val_auto(0.0, 100);
  rig.gui->notify_band_path_changed();
  EXPECT_EQ(path.use_path_ctrl().get_val(), 0.0);
  // The flip-flops are the flags' controls; the display takes no mouse.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(rig.mc(2 + k).use_control(), &path.use_route_ctrl(k)) << k;
}

// Hiding removes the flip-flops and the display from the expert group, and the boxes of a
// selected flag; showing twice adds them once.
TEST(FourbrinePanes, PathPaneShowsAndHidesWithTheExpertArea) {
  Rig rig;
  GuiPath& path = rig.gui->use_gui_effect().use_path();
  direzi::CtrlGroupItem& ex = *rig.gui->use_expert_cgi();
  ASSERT_TRUE(path.is_shown());
  EXPECT_GE(ex.find_ctrl(path.use_path_ctrl()), 0);
  path.use_route_mgr(1).select();
  ASSERT_NE(path.use_route_val_tb(1), nullptr);
  EXPECT_GE(ex.find_ctrl(*path.use_route_val_tb(1)), 0);
  EXPECT_GE(ex.find_ctrl(*path.use_unit_tb()), 0);
  rig.gui->notify_show_expert_pane(false);
  for (int k = 0; k < 3; ++k) EXPECT_LT(ex.find_ctrl(path.use_route_ctrl(k)), 0) << k;
  EXPECT_LT(ex.find_ctrl(path.use_path_ctrl()), 0);
  EXPECT_LT(ex.find_ctrl(*path.use_route_val_tb(1)), 0);
  EXPECT_LT(ex.find_ctrl(*path.use_unit_tb()), 0);
  rig.gui->notify_show_expert_pane(true);
  rig.gui->notify_show_expert_pane(true);
  for (int k = 0; k < 3; ++k) EXPECT_GE(ex.find_ctrl(path.use_route_ctrl(k)), 0) << k;
  const int n = ex.get_nbr_controls();
  rig.gui->notify_show_expert_pane(true);
  EXPECT_EQ(ex.get_nbr_controls(), n);
}

// Open starts one routing refresh of a tenth of a second (a second start starts none) and close
// stops it; a host change of the routing reaches the display and the band input labels at the
// next tick.
TEST(FourbrinePanes, RoutingRefreshRunsTenTimesASecondWhileOpen) {
  Rig rig;
  zolt::test::HostView host(560, 560);
  const int idle = zolt_event_loop_nbr_timers();
  ASSERT_EQ(rig.gui->open(host.view), 0);
  BandPathMgr& mgr = rig.gui->use_gui_effect().use_global().use_band_path_mgr();
  const int id = mgr.get_timer_id();
  ASSERT_GE(id, 0);
  const int open_timers = zolt_event_loop_nbr_timers();
  mgr.start_refresh(2.0f);
  EXPECT_EQ(mgr.get_timer_id(), id);
  EXPECT_EQ(zolt_event_loop_nbr_timers(), open_timers) << "a second start starts none";

  pump_after(0.0);
  GuiPath& path = rig.gui->use_gui_effect().use_path();
  const int code = path.get_last_code();
  char before[64];
  std::strncpy(before, rig.band(1).use_input_tb().get_text(), sizeof(before) - 1);
  before[63] = 0;
  // Flip every flag and let the audio thread take the new routing.
  for (int i = 2; i <= 4; ++i) {
    rezi::NormalizedParamInterface& p = rig.dsp->get_param_ref(i);
    p.set_val(p.get_val() < 0.5 ? 1.0 : 0.0);
  }
  std::vector<float> buf(4 * 64, 0.0f);
  float* out[2] = {buf.data(), buf.data() + 64};
  const float* in[2] = {buf.data() + 128, buf.data() + 192};
  rig.dsp->do_process_replacing(out, in, 64, false);
  char label[64];
  fourbrine::BufMgr::get_band_input_label(rig.dsp->use_buf_mgr().get_band_input_code(1), label, 64);
  ASSERT_STRNE(label, before) << "the new routing feeds band 2 otherwise";

  pump_after(0.05);
  EXPECT_EQ(path.get_last_code(), code) << "no refresh within the period";
  pump_after(0.06);
  EXPECT_EQ(path.get_last_code(), 7 - code);
  EXPECT_STREQ(rig.band(1).use_input_tb().get_text(), label);

  rig.gui->close();
  EXPECT_EQ(mgr.get_timer_id(), -1);
  EXPECT_EQ(zolt_event_loop_nbr_timers(), idle);
}

// Every one of the 608 parameters has its control once the editor is built.
TEST(FourbrinePanes, EveryParameterIsConnected) {
  Rig rig;
  ASSERT_EQ(rig.dsp->get_nbr_param(), 608);
  std::set<direzi::ControlInterface*> ctrls;
  for (int i = 0; i < 608; ++i) {
    ASSERT_NE(rig.mc(i).use_control(), nullptr) << i;
    ctrls.insert(rig.mc(i).use_control());
  }
  EXPECT_EQ(ctrls.size(), 608u);
}

// After the build block 0 shows and is selected, its source the selected block parameter; a
// selector click swaps the block's knobs, LED and boxes, and a click on the shown block's
// selector leaves it selected. Hiding and showing the expert area brings back the same block.
TEST(FourbrinePanes, BlockSelectorsSwapTheShownBlock) {
  Rig rig;
  GuiModBlock& mb = rig.gui->use_gui_effect().use_gui_expert();
  direzi::CtrlGroupItem& ex = *rig.gui->use_expert_cgi();
  auto shown = [&](int b) { return ex.find_ctrl(mb.use_knob(b, 0)) >= 0 && ex.find_ctrl(mb.use_led(b)) >= 0; };
  auto src_boxes_shown = [&](int b) {
    BlockParamMgr& m = mb.use_mgr(b, 0);
    return ex.find_ctrl(*m.use_tb_name()) >= 0 && ex.find_ctrl(*m.use_tb_val()) >= 0 &&
           ex.find_ctrl(*m.use_tb_unit()) >= 0;
  };
  EXPECT_EQ(mb.get_cur_block(), 0);
  for (int b = 0; b < 6; ++b) EXPECT_EQ(mb.use_sel(b).get_val(), b == 0 ? 1.0 : 0.0) << b;
  EXPECT_TRUE(shown(0));
  EXPECT_TRUE(src_boxes_shown(0));
  EXPECT_STRNE(mb.use_mgr(0, 0).use_tb_name()->get_text(), "1234567");
  // A click (user change) on selector 3, then on it again.
  EXPECT_EQ(mb.use_sel(3).get_listener()->change_num_val_user(0.0, 200), 1.0);
  EXPECT_EQ(mb.get_cur_block(), 3);
  EXPECT_FALSE(shown(0));
  EXPECT_FALSE(src_boxes_shown(0));
  EXPECT_TRUE(shown(3));
  EXPECT_TRUE(src_boxes_shown(3));
  EXPECT_EQ(mb.use_sel(0).get_val(), 0.0);
  EXPECT_EQ(mb.use_sel(3).get_listener()->change_num_val_user(0.0, 200), 1.0);
  EXPECT_EQ(mb.get_cur_block(), 3);
  EXPECT_EQ(mb.use_sel(3).get_val(), 1.0);
  rig.gui->notify_show_expert_pane(false);
  EXPECT_FALSE(shown(3));
  EXPECT_LT(ex.find_ctrl(mb.use_sel(0)), 0);
  rig.gui->notify_show_expert_pane(true);
  EXPECT_TRUE(shown(3));
  EXPECT_TRUE(src_boxes_shown(3));
  EXPECT_GE(ex.find_ctrl(mb.use_sel(5)), 0);
}

// A MIDI source (6 or 7, above 5.5/7) fades hold, release, sensitivity and density of its
// block, also by automation; source and attack stay opaque.
TEST(FourbrinePanes, MidiSourcesFadeTheUnusedBlockKnobs) {
  Rig rig;
  GuiModBlock& mb = rig.gui->use_gui_effect().use_gui_expert();
  const int src2 = GuiModBlock::FIRST_PARAM + 6 * 2;
  struct Case {
    double val;
    float alpha;
  };
  for (const Case& c : {Case{5.0 / 7, 1.0f}, Case{5.6 / 7, 0.25f}, Case{1.0, 0.25f}, Case{0.0, 1.0f}}) {
    rig.host_set(src2, c.val);
    for (int j = 2; j < 6; ++j) EXPECT_FLOAT_EQ(mb.use_knob(2, j).get_transparency(), c.alpha) << c.val << " " << j;
    EXPECT_FLOAT_EQ(mb.use_knob(2, 0).get_transparency(), 1.0f);
    EXPECT_FLOAT_EQ(mb.use_knob(2, 1).get_transparency(), 1.0f);
    EXPECT_FLOAT_EQ(mb.use_knob(1, 3).get_transparency(), 1.0f) << "other blocks keep theirs";
  }
}

// The user's choice of block 5 (index 4) as the envelope-follower source of band 1's delay
// brings it into view; automation of the source does not. Any value names a block 0..5.
TEST(FourbrinePanes, ChoosingAModulationSourceShowsItsBlock) {
  EXPECT_EQ(GuiModBlock::block_of_source_val(0.8), 4);
  EXPECT_EQ(GuiModBlock::block_of_source_val(0.09), 0);
  EXPECT_EQ(GuiModBlock::block_of_source_val(0.1), 1);
  EXPECT_EQ(GuiModBlock::block_of_source_val(1.5), 5);
  EXPECT_EQ(GuiModBlock::block_of_source_val(-0.4), 0);
  EXPECT_EQ(GuiModBlock::block_of_source_val(std::numeric_limits<double>::quiet_NaN()), 0);
  Rig rig;
  GuiModBlock& mb = rig.gui->use_gui_effect().use_gui_expert();
  const int ef_src = 167 + 13, adsr_src = 167 + 6;
  rig.host_set(ef_src, 0.8);
  EXPECT_EQ(mb.get_cur_block(), 0) << "automation";
  direzi::ControlInterface* ctrl = rig.mc(ef_src).use_control();
  ASSERT_NE(ctrl, nullptr);
  ctrl->set_val_user(0.8, 200);
  EXPECT_EQ(mb.get_cur_block(), 4);
  rig.mc(adsr_src).use_control()->set_val_user(0.2, 200);
  EXPECT_EQ(mb.get_cur_block(), 1);
}

// Open installs the watcher and the 10 ms poll, close takes both back. A channel change only
// raises the flag; the next poll tick lights the selector of a block with an active channel and
// puts out the others.
TEST(FourbrinePanes, BlockActivityReachesTheSelectorsAtThePoll) {
  Rig rig;
  GuiModBlock& mb = rig.gui->use_gui_effect().use_gui_expert();
  fourbrine::ModulationStage& stage = rig.dsp->use_mod_stage();
  EXPECT_EQ(stage.use_ef_channels().get_activity_watcher(), nullptr) << "closed";
  zolt::test::HostView host(560, 560);
  ASSERT_EQ(rig.gui->open(host.view), 0);
  ASSERT_EQ(stage.use_ef_channels().get_activity_watcher(), &mb.use_activity());
  ASSERT_EQ(stage.use_event_channels().get_activity_watcher(), &mb.use_activity());
  ASSERT_GE(mb.get_poll_timer_id(), 0);
  std::vector<int> before(6);
  for (int b = 0; b < 6; ++b) before[std::size_t(b)] = mb.use_sel(b).get_state();
  // Every selector to the opposite of the channels' state, as if they were stale.
  for (int b = 0; b < 6; ++b) mb.use_sel(b).set_state(before[std::size_t(b)] != 0 ? 0 : direzi::LedButton::State_ON);
  pump_after(0.0);
  pump_after(0.02);
  for (int b = 0; b < 6; ++b) EXPECT_NE(mb.use_sel(b).get_state(), before[std::size_t(b)]) << "no notification: " << b;
  stage.use_ef_channels().channel_status_changed();
  pump_after(0.02);
  for (int b = 0; b < 6; ++b) {
    const bool active = stage.use_ef_channels().use_channel(b).get_status() ||
                        stage.use_event_channels().use_channel(b).get_status();
    EXPECT_EQ(mb.use_sel(b).get_state() != 0, active) << b;
  }
  rig.gui->close();
  EXPECT_EQ(stage.use_ef_channels().get_activity_watcher(), nullptr);
  EXPECT_EQ(stage.use_event_channels().get_activity_watcher(), nullptr);
  EXPECT_EQ(mb.get_poll_timer_id(), -1);
}

// An event that starts and ends between two LED ticks lights the LED once; a steady state
// draws nothing new.
TEST(FourbrinePanes, ActivityLedLatchesShortEvents) {
  Rig rig;
  GuiModBlock& mb = rig.gui->use_gui_effect().use_gui_expert();
  fourbrine::EventGeneratorState& st = rig.dsp->use_mod_stage().use_block_unit(0).use_event_gen().use_state();
  EgActivityLedListener& l = mb.use_led_listener(0);
  st.set_state(fourbrine::EventGeneratorState::State_ON);
  st.set_state(fourbrine::EventGeneratorState::State_OFF);
  l.send_custom_event(1, nullptr);
  EXPECT_FALSE(l.is_lit()) << "not a tick";
  l.send_custom_event(2, nullptr);
  EXPECT_TRUE(l.is_lit());
  EXPECT_EQ(mb.use_led(0).get_val(), 1.0);
  l.send_custom_event(2, nullptr);
  EXPECT_FALSE(l.is_lit());
  EXPECT_EQ(mb.use_led(0).get_val(), 0.0);
  st.set_state(fourbrine::EventGeneratorState::State_ON);
  l.send_custom_event(2, nullptr);
  mb.use_led(0).set_val_auto(0.5, 200);
  l.send_custom_event(2, nullptr);
  EXPECT_TRUE(l.is_lit());
  EXPECT_EQ(mb.use_led(0).get_val(), 0.5) << "steady on: nothing set again";
}

// A secondary press on band 3's gain (69) mirrors its changes onto 7, 38 and 100: Control
// inverts, Shift keeps each band's offset (a mirror at an end follows again by the later steps),
// both together keep the offsets upside down; a plain press or a release disarms.
TEST(FourbrinePanes, RightPressMirrorsTheBandGainOntoTheOtherBands) {
  Rig rig;
  direzi::Fader& gain = rig.band(2).use_band_gain_ctrl();
  ASSERT_EQ(rig.mc(69).use_control(), &gain);
  const int mirrors[3] = {7, 38, 100};
  auto press = [&](direzi::MouseMessage::MouseState state, int keys) {
    const direzi::MouseClick msg(direzi::Rect(0, 0, 1, 1), direzi::Coord2D(0, 0), state,
                                 direzi::MouseMessage::AltKeys(keys), direzi::MouseMessage::MouseState_RELEASED);
    gain.get_listener()->spy_message_pre(msg);
  };
  auto val = [&](int index) { return rig.mc(index).use_control()->get_val(); };
  auto set_all = [&](double own, double m0, double m12) {
    rig.host_set(69, own);
    rig.host_set(7, m0);
    rig.host_set(38, m12);
    rig.host_set(100, m12);
  };
  using MS = direzi::MouseMessage;
  // Absolute, inverted: the press snaps the mirrors to 1 - 0.2.
  set_all(0.2, 0.1, 0.1);
  press(MS::MouseState_SECONDARY, MS::AltKeys_CTRL);
  for (int m : mirrors) EXPECT_NEAR(val(m), 0.8, 1e-6) << m;
  press(MS::MouseState_RELEASED, 0);

  // Relative: own 0.5, mirror 7 at 0.9.
  set_all(0.5, 0.9, 0.5);
  press(MS::MouseState_SECONDARY, MS::AltKeys_SHIFT);
  EXPECT_NEAR(val(7), 0.9, 1e-6) << "the press leaves the mirrors";
  gain.set_val_user(0.7, 200);
  EXPECT_NEAR(val(7), 1.0, 1e-6);
  EXPECT_NEAR(val(38), 0.7, 1e-6);
  gain.set_val_user(0.55, 200);
  EXPECT_NEAR(val(7), 0.85, 1e-6);
  EXPECT_NEAR(val(100), 0.55, 1e-6);
  press(MS::MouseState_RELEASED, 0);

  // Relative and inverted: own 0.3, mirror at 0.4.
  set_all(0.3, 0.4, 0.4);
  press(MS::MouseState_SECONDARY, MS::AltKeys_SHIFT | MS::AltKeys_CTRL);
  gain.set_val_user(0.35, 200);
  for (int m : mirrors) EXPECT_NEAR(val(m), 0.35, 1e-6) << m;
  gain.set_val_user(0.7, 200);
  for (int m : mirrors) EXPECT_NEAR(val(m), 0.0, 1e-6) << m;

  // A plain press disarms: the other bands stay.
  press(MS::MouseState_MAIN, 0);
  gain.set_val_user(0.1, 200);
  EXPECT_NEAR(val(69), 0.1, 1e-6);
  for (int m : mirrors) EXPECT_NEAR(val(m), 0.0, 1e-6) << m;
}

// Meter positions: output peaks over -47..+13 dB, band RMS over -45..+5 dB; silence and NaN
// show 0.
TEST(FourbrinePanes, MeterPositions) {
  EXPECT_NEAR(VuMeterListenerBase::main_pos(1.0f), 94.0 / 120, 1e-9);
  EXPECT_EQ(VuMeterListenerBase::main_pos(0.0f), 0.0);
  EXPECT_EQ(VuMeterListenerBase::main_pos(100.0f), 1.0);
  EXPECT_EQ(VuMeterListenerBase::main_pos(std::numeric_limits<float>::quiet_NaN()), 0.0);
  EXPECT_NEAR(VuMeterListenerBase::band_pos(1.0f), 0.9, 1e-9);
  EXPECT_EQ(VuMeterListenerBase::band_pos(0.005f), 0.0);
  EXPECT_EQ(VuMeterListenerBase::band_pos(std::numeric_limits<float>::quiet_NaN()), 0.0);
}

// The first tick always shows a value; a move of half a decibel or less shows nothing.
TEST(FourbrinePanes, OutputMeterMovesByMoreThanHalfADecibel) {
  Rig rig;
  GuiGlobal& glob = rig.gui->use_gui_effect().use_global();
  VuMeterMainListener& l = glob.use_vu_listener(0);
  ASSERT_EQ(l.use_ci(), &glob.use_vu_ctrl(0));
  l.refresh_val();
  EXPECT_EQ(l.get_last_val(), 0.0) << "silence is shown once";
  EXPECT_NEAR(l.get_threshold(), 1.0 / 120, 1e-12);
}

// The expert toggle: exactly one half is off.
TEST(FourbrinePanes, ExpertToggleAtOneHalfIsOff) {
  Rig rig;
  ExpertToggleListener l;
  l.init(*rig.gui);
  l.change_num_val(0.5, 200);
  const int off = rig.gui->get_cur_expert_bkg_index();
  l.change_num_val(0.51, 200);
  EXPECT_NE(rig.gui->get_cur_expert_bkg_index(), off);
  l.change_num_val(0.5, 200);
  EXPECT_EQ(rig.gui->get_cur_expert_bkg_index(), off);
}

// The clipboard copies the 19 modulation controls of the selected value and pastes them onto
// the next selected one as priority-2 user edits; nothing before the first copy or without a
// selection.
TEST(FourbrinePanes, ModulationClipboardCopiesOntoTheNextSelection) {
  Rig rig;
  CopyPasteModulation& cp = rig.gui->use_copy_paste();
  const int a = 167, b = 182;  // the delay times of bands 1 and 2
  cp.paste();
  cp.copy();
  EXPECT_FALSE(cp.is_filled()) << "nothing selected";
  rig.band(0).use_delay_mgr().select();
  cp.paste();
  EXPECT_TRUE(rig.sent.empty()) << "paste before the first copy";
  const struct {
    int ofs;
    double val;
  } moved[] = {{2, 0.7}, {1, 0.3}, {3, 0.5}, {13, 0.4}, {14, 0.9}, {6, 0.6}, {7, 0.2}, {12, 0.8}};
  for (const auto& m : moved) rig.mc(a + m.ofs).use_control()->set_val_user(m.val, 200);
  cp.copy();
  ASSERT_TRUE(cp.is_filled());
  rig.band(1).use_delay_mgr().select();
  rig.sent.clear();
  cp.paste();
  for (const auto& m : moved) {
    SCOPED_TRACE(m.ofs);
    EXPECT_FLOAT_EQ(float(rig.mc(b + m.ofs).use_control()->get_val()), float(rig.mc(a + m.ofs).use_control()->get_val()));
  }
  bool reached = false;
  for (const auto& s : rig.sent) {
    EXPECT_EQ(s.priority, 2);
    reached = reached || s.index == b + 2;
  }
  EXPECT_TRUE(reached) << "the host hears the pasted amount";
}

// With "can_tempo" 1 the spin is not in the tempo group and the box is read-only; a check
// that finds 0 brings both back, once however often it runs.
TEST(FourbrineTempo, TheSpinShowsOnlyWithoutTheHostsTempo) {
  Rig rig;  // the host gives the tempo
  GuiTempo& t = rig.gui->use_gui_tempo();
  direzi::CtrlGroupItem& cgi = *rig.gui->use_tempo_cgi();
  EXPECT_FALSE(t.is_manual_shown());
  const int with_host = cgi.get_nbr_controls();
  EXPECT_FALSE(t.use_val_tb().is_editable());
  rig.dsp_host.can_tempo = 0;
  t.check_tempo_ctrl();
  t.check_tempo_ctrl();
  EXPECT_TRUE(t.is_manual_shown());
  EXPECT_EQ(cgi.get_nbr_controls(), with_host + 1);
  EXPECT_TRUE(t.use_val_tb().is_editable());
  rig.dsp_host.can_tempo = 1;
  t.check_tempo_ctrl();
  EXPECT_EQ(cgi.get_nbr_controls(), with_host);
}

// The spin is the tempo's control: a typed tempo outside 60..240 BPM lands on the nearer end;
// the box shows the tempo.
TEST(FourbrineTempo, ATypedTempoIsClampedTo60To240) {
  Rig rig;
  GuiTempo& t = rig.gui->use_gui_tempo();
  EXPECT_EQ(rig.mc(0).use_control(), &t.use_spin());
  const struct {
    const char* typed;
    double bpm;
  } cases[] = {{"999", 240}, {"12", 60}, {"150", 150}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    rig.sent.clear();
    t.use_val_tb().set_text(c.typed);
    t.use_val_tb().get_listener()->send_custom_event(2, nullptr);
    ASSERT_FALSE(rig.sent.empty());
    EXPECT_EQ(rig.sent.back().index, 0);
    EXPECT_EQ(rig.sent.back().priority, 200);
    EXPECT_NEAR(rig.sent.back().value, (c.bpm - 60) / 180, 1e-5);
  }
}

// The unit switches: state 1 is beats (and note names), 0.5 counts as on.
TEST(FourbrineTempo, UnitSwitchesSetTheDspUnits) {
  Rig rig;
  GuiTempo& t = rig.gui->use_gui_tempo();
  t.use_time_unit_ctrl().set_val_user(1.0, 200);
  EXPECT_EQ(rig.dsp->get_time_unit().get_unit(), rezi::TimeUnit::UnitType_BEAT);
  t.use_time_unit_ctrl().set_val_user(0.0, 200);
  EXPECT_EQ(rig.dsp->get_time_unit().get_unit(), rezi::TimeUnit::UnitType_SEC);
  t.use_freq_unit_ctrl().set_val_user(0.5, 200);
  EXPECT_EQ(rig.dsp->get_freq_unit().get_unit(), rezi::FreqUnit::Unit_NOTE);
}

// The maker's page for this product and version; the documentation page goes on with its
// action.
TEST(FourbrineInfo, WebSiteJumpNamesProduct62Version322) {
  WebSiteJump jump;
  const std::string info = jump.get_url(rezi::WebSiteJumpInterface::Type(2));
  EXPECT_NE(info.find("jump.php?type=product&"), std::string::npos) << info;
  EXPECT_EQ(info.substr(info.size() - std::strlen("productid=62&version=322")), "productid=62&version=322");
  const std::string doc = jump.get_url(rezi::WebSiteJumpInterface::Type(5));
  EXPECT_NE(doc.find("productid=62&version=322&action=documentation"), std::string::npos) << doc;
}

// A generator from the fixed state gives the same first code every time; the editor shows one;
// with probability 1 the swaps are the table's and the case's.
TEST(FourbrineInfo, MysticalTextsStartTheSameAndSwapCharacters) {
  fb_lib::SillyCodeGenerator a, b;
  std::string ca, cb;
  a.generate_code(ca);
  b.generate_code(cb);
  EXPECT_EQ(ca, cb);
  EXPECT_NE(ca.find('/'), std::string::npos);
  EXPECT_NE(ca.find('-'), std::string::npos);
  Rig rig;
  EXPECT_STRNE(rig.gui->use_gui_info().use_mystical_tb().get_text(), "");
  for (const auto& [in, outs] : std::vector<std::pair<char, std::string>>{
           {'e', "3"}, {'b', "B"}, {'Q', "q"}, {'0', "oO"}, {'1', "iI"}, {'7', "7"}, {'-', "-"}}) {
    for (int k = 0; k < 4; ++k) {
      char c = in;
      a.transform_char(c, 1.0f);
      EXPECT_NE(outs.find(c), std::string::npos) << in << " became " << c;
    }
  }
  int rare = 0;
  for (int i = 0; i < 2000; ++i) {
    std::string c;
    a.generate_code(c);
    std::string lc;
    for (char ch : c) {
      char x = ch;
      if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
      fb_lib::SillyCodeGenerator::transform_num_in_char(x);
      lc += x;
    }
    for (const char* r : fb_lib::SillyCodeGenerator::_rare_name_dic_0) rare += lc.find(std::string("/") + r) != std::string::npos;
  }
  EXPECT_GT(rare, 2);
  EXPECT_LT(rare, 60);
}

// The presets section reads the bundle's factory bank and lays out its memories 18 pixels apart.
TEST(FourbrinePresets, MemoriesOnTheFactoryBank) {
  Rig rig;
  GuiPresets& p = rig.gui->use_gui_presets();
  EXPECT_EQ(p.use_preset_mgr().get_nbr_presets(), 8);
  EXPECT_EQ(p.use_button(7).get_rel_coord(), direzi::Coord2D(129, 20));
  EXPECT_EQ(p.use_button(8).get_rel_coord(), direzi::Coord2D(87, 39));
  EXPECT_EQ(rig.gui->use_preset_cgi()->get_nbr_controls(), 15);
}

// Store mode puts the sound into a memory; a recall fades to it over the set time and ends on
// it exactly; the name box renames the current memory; the bank goes to a ".pbk" file and comes
// back the same. The test bundle has no factory bank: its failure is logged and all of this
// still works.
TEST(FourbrinePresets, StoreRecallRenameAndBankFile) {
  Rig rig;
  zolt::test::HostView host(560, 560);
  ASSERT_EQ(rig.gui->open(host.view), 0);
  GuiPresets& p = rig.gui->use_gui_presets();
  EXPECT_NE(p.get_init_result(), 0) << "no factory bank in the test bundle";
  rezi::PresetManager& mgr = p.use_preset_mgr();
  auto event = [](direzi::ControlInterface& c, long id) { c.get_listener()->send_custom_event(id, nullptr); };
  const int CUT = 245;  // band 1's cutoff
  rig.dsp->get_param_ref(CUT).set_val_norm(0.7f);
  p.use_store_ctrl().set_val_user(1.0, 200);
  event(p.use_button(3), 0);
  EXPECT_FLOAT_EQ(mgr.use_bank()[3].get_param(CUT), 0.7f);
  EXPECT_EQ(p.use_store_ctrl().get_val(), 0.0) << "back to recall";

  // Recall over 0.5 s from 0.2: the values on the way lie between, the last is the memory's.
  rig.dsp->get_param_ref(CUT).set_val_norm(0.2f);
  p.use_time_ctrl().set_val_user(rezi::PresetTimeFaderListener::normalize_time(0.5), 200);
  rig.record_programs();
  rig.programs.clear();
  event(p.use_button(3), 0);
  pump_after(0.0);
  for (int i = 0; i < 20 && mgr.use_number_listener(3).is_fading(); ++i) {
    zolt_test_clock_advance(50000000);
    pump_after(0.05);
  }
  zolt_test_clock_release();
  EXPECT_FALSE(mgr.use_number_listener(3).is_fading());
  std::vector<float> cut_sent;
  for (const rezi::ProgramSlot& s : rig.programs) cut_sent.push_back(s.get_param(CUT));
  ASSERT_GE(cut_sent.size(), 3u) << "a fade, not a jump";
  for (float v : cut_sent) {
    EXPECT_GE(v, 0.2f - 1e-6f);
    EXPECT_LE(v, 0.7f + 1e-6f);
  }
  EXPECT_FLOAT_EQ(cut_sent.back(), 0.7f);

  p.use_name_tb().set_text("Wide bands");
  event(p.use_name_tb(), 2);
  EXPECT_STREQ(mgr.use_bank()[3].get_name(), "Wide bands");

  const std::string dir = zolt::test::make_temp_dir("fbpresets");
  platform::cocoa::PanelAnswer save;
  save.directory = dir;
  save.typed_name = "mine.pbk";
  platform::cocoa::push_panel_answer(save);
  event(p.use_button(GuiPresets::NBR_PRESETS + 1), 0);
  const std::string file = dir + "/mine.pbk";
  rezi::BankManager back(0);
  ASSERT_EQ(rezi::ZwpbFileOp::load_bank(file.c_str(), back, nullptr, false), 0);
  ASSERT_EQ(back.get_nbr_prog(), 8);
  EXPECT_STREQ(back[3].get_name(), "Wide bands");
  EXPECT_FLOAT_EQ(back[3].get_param(CUT), 0.7f);

  // Memory 3 changed, then the file loaded: the memories are the saved ones again.
  p.use_store_ctrl().set_val_user(1.0, 200);
  rig.dsp->get_param_ref(CUT).set_val_norm(0.1f);
  event(p.use_button(3), 0);
  ASSERT_FLOAT_EQ(mgr.use_bank()[3].get_param(CUT), 0.1f);
  platform::cocoa::PanelAnswer load;
  load.paths = {file};
  platform::cocoa::push_panel_answer(load);
  event(p.use_button(GuiPresets::NBR_PRESETS), 0);
  for (int i = 0; i < 8; ++i) {
    EXPECT_STREQ(mgr.use_bank()[i].get_name(), back[i].get_name()) << i;
    EXPECT_EQ(mgr.use_bank()[i].get_param(CUT), back[i].get_param(CUT)) << i;
  }
  EXPECT_TRUE(platform::cocoa::take_alert_runs().empty());
  platform::cocoa::clear_stand_in();
  rig.gui->close();
}
