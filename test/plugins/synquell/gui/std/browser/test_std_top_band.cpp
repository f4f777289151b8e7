// The standard edition's top band: the master, tempo and information sections at their seats
// of the generated skin, the tempo text of three decimals, the host's tempo taking the spin out
// of the tempo group, the polyphony spin stepping one 32nd, and the web addresses' skin.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <FbtSkinPosStd.h>
#include <GuiInfo.h>
#include <GuiMaster.h>
#include <GuiTempo.h>
#include <GuiPaneLayout.h>
#include <WebSiteJump.h>

#include "StdEditorRig.h"
#include "rezi/MetaControl.h"

namespace {

using stdtest::StdEditorRig;

direzi::Coord2D seat(int i) { return {FBT_SKIN_STD_CTRLS[i]._x, FBT_SKIN_STD_CTRLS[i]._y}; }

// The controls of the top band, in the order of the skin's table, with their groups.
TEST(StdTopBand, ControlsSitOnTheirSkinSeatsInTheirGroups) {
  StdEditorRig rig;
  ASSERT_TRUE(rig.ok);
  rig.open();
  FBTessalyGuiData& d = rig.data();
  GuiTempo& t = d._gui_tempo;
  GuiMaster& m = d._gui_master;
  struct Case {
    direzi::ControlInterface* ctrl;
    const char* design;
    int group;
  };
  const Case case_arr[] = {
      {&d._gui_info.use_pane_selector(), "sw_32", FbtGuiLayout::CGI_INFO},
      {&d._gui_info.use_setup_pb(), "pb_108", FbtGuiLayout::CGI_TEMPO},
      {&t.use_time_unit_ff(), "ff_04", FbtGuiLayout::CGI_TEMPO},
      {&t.use_freq_unit_ff(), "ff_04", FbtGuiLayout::CGI_TEMPO},
      {&t.use_tb(), "tb", FbtGuiLayout::CGI_TEMPO},
      {&t.use_spin(), "sp_07", FbtGuiLayout::CGI_TEMPO},
      {&m.use_panic_pb(), "pb_157", FbtGuiLayout::CGI_CONFIG},
      {&m.use_slide_time_knob(), "kn_47", FbtGuiLayout::CGI_CONFIG},
      {&m.use_mono_mode_switch(), "sw_06", FbtGuiLayout::CGI_CONFIG},
      {&m.use_chn_tb(), "tb", FbtGuiLayout::CGI_CONFIG},
      {&m.use_chn_spin(), "sp_07", FbtGuiLayout::CGI_CONFIG},
      {&m.use_poly_tb(), "tb", FbtGuiLayout::CGI_CONFIG},
      {&m.use_poly_ctrl(), "sp_07", FbtGuiLayout::CGI_CONFIG},
      {&m.use_master_vol_knob(), "kn_37", FbtGuiLayout::CGI_MASTER},
      {&m.use_limiter_knob(), "kn_37", FbtGuiLayout::CGI_MASTER},
      {&m.use_clip_led(), "ff_18", FbtGuiLayout::CGI_MASTER},
      {&m.use_vu_meter(0), "vn_07", FbtGuiLayout::CGI_MASTER},
      {&m.use_vu_meter(1), "vn_08", FbtGuiLayout::CGI_MASTER},
  };
  for (int i = 0; i < int(std::size(case_arr)); ++i) {
    const Case& c = case_arr[i];
    EXPECT_STREQ(FBT_SKIN_STD_CTRLS[i]._design, c.design) << i;
    EXPECT_EQ(c.ctrl->get_coord(), seat(i)) << c.design << " " << i;
    EXPECT_EQ(c.ctrl->get_group(), &rig.group(c.group)) << c.design << " " << i;
  }
  // The text boxes' frames are the skin's wells.
  EXPECT_EQ(t.use_tb().get_frame_size(), direzi::Coord2D(FBT_SKIN_STD_CTRLS[4]._w, FBT_SKIN_STD_CTRLS[4]._h));
  EXPECT_EQ(m.use_chn_tb().get_frame_size(), direzi::Coord2D(35, 10));
  EXPECT_EQ(m.use_poly_tb().get_frame_size(), direzi::Coord2D(35, 10));
}

TEST(StdTopBand, TempoTextHasThreeDecimalsInSevenCharacters) {
  StdEditorRig rig;
  ASSERT_TRUE(rig.ok);
  GuiTempo& t = rig.data()._gui_tempo;
  rezi::NormalizedParamInterface& tempo = rig.dsp.get_param_ref(0);
  rig.open();
  EXPECT_STREQ(t.use_tb().get_text(), "120.000");
  for (auto [typed, shown] : {std::pair{"300", "240.000"}, {"59", "60.000"}, {"133.25", "133.250"}}) {
    t.use_tb().set_text(typed);
    t.use_tb().send_custom_event(2, nullptr);
    EXPECT_STREQ(t.use_tb().get_text(), shown) << typed;
    EXPECT_LE(std::strlen(t.use_tb().get_text()), 7u);
  }
  EXPECT_NEAR(tempo.get_val(), 133.25, 1e-3);
  EXPECT_EQ(t.use_tb().get_justification(), direzi::TextFrame::Justification(2));
  EXPECT_EQ(t.use_tb().get_font_color(), 0x101808);
}

TEST(StdTopBand, WithTheHostsTempoTheGroupShowsTheLockedTextAndBothUnitsButNoSpin) {
  StdEditorRig rig;
  ASSERT_TRUE(rig.ok);
  rig.open();
  GuiTempo& t = rig.data()._gui_tempo;
  direzi::CtrlGroupItem& tempo_group = rig.group(FbtGuiLayout::CGI_TEMPO);
  const direzi::Coord2D spin = t.use_spin().get_coord();
  const std::vector<std::uint32_t> with_spin = rig.grab(spin._x - 13, spin._y - 7, spin._x + 3, spin._y + 8);
  const std::vector<std::uint32_t> units = rig.grab(260, 41, 324, 61);
  rig.host->can_tempo = 1;
  t.check_tempo_ctrl();
  t.check_tempo_ctrl();  // the same answer changes nothing
  EXPECT_EQ(t.use_spin().get_group(), nullptr);
  EXPECT_EQ(t.use_tb().get_group(), &tempo_group);
  EXPECT_FALSE(t.use_tb().is_enable());
  EXPECT_FALSE(t.use_tb().is_editable());
  EXPECT_EQ(t.use_time_unit_ff().get_group(), &tempo_group);
  EXPECT_EQ(t.use_freq_unit_ff().get_group(), &tempo_group);
  // The spin's place shows the background now; the unit switches are drawn as before.
  EXPECT_NE(rig.grab(spin._x - 13, spin._y - 7, spin._x + 3, spin._y + 8), with_spin);
  EXPECT_EQ(rig.grab(260, 41, 324, 61), units);
  // A click there changes no tempo.
  const float before = rig.dsp.get_param_ref(0).get_val_norm();
  rig.click(spin._x - 8, spin._y - 3);
  EXPECT_EQ(rig.dsp.get_param_ref(0).get_val_norm(), before);
  rig.host->can_tempo = 0;
  t.check_tempo_ctrl();
  EXPECT_EQ(t.use_spin().get_group(), &tempo_group);
  EXPECT_TRUE(t.use_tb().is_enable());
  EXPECT_EQ(rig.grab(spin._x - 13, spin._y - 7, spin._x + 3, spin._y + 8), with_spin);
}

// The channel box names the instrument's channel as the editor opens, before any timer has
// ticked, and again after a reopening on another channel.
TEST(StdTopBand, ChannelBoxNamesTheChannelFromTheFirstFrame) {
  StdEditorRig rig;
  ASSERT_TRUE(rig.ok);
  GuiMaster& m = rig.data()._gui_master;
  rig.open();
  EXPECT_STREQ(m.use_chn_tb().get_text(), "Omni");
  rig.gui.close();
  rig.dsp.set_synth_channel(4);
  rig.open();
  EXPECT_STREQ(m.use_chn_tb().get_text(), "CH 5");
}

// Up-button clicks and a held button, in the quick and the very quick repeat, move the voices
// one 32nd of the range at a time.
TEST(StdTopBand, PolyphonySpinStepsOne32ndInBothRepeatSpeeds) {
  StdEditorRig rig;
  ASSERT_TRUE(rig.ok);
  rig.open();
  GuiMaster& m = rig.data()._gui_master;
  direzi::Spin& spin = m.use_poly_ctrl();
  rezi::NormalizedParamInterface& voices = rig.hidden(0);
  rig.dsp.use_hp_main_mgr().set_param(0, 0.0f);
  ASSERT_EQ(spin.get_val(), 0.0);
  EXPECT_STREQ(m.use_poly_tb().get_text(), "1");
  const direzi::Coord2D up = spin.get_coord() + direzi::Coord2D(-8, -3);
  rig.click(up._x, up._y);
  EXPECT_DOUBLE_EQ(spin.get_val(), 1.0 / 32);
  EXPECT_DOUBLE_EQ(voices.get_val(), 2);
  EXPECT_STREQ(m.use_poly_tb().get_text(), "2");
  // Pressed again (one more step) and held for 3 s: the repeats start slowly and speed up, one
  // 32nd each (the repeat that turns very quick makes the step of both speeds), up to the top.
  rig.move_to(up._x, up._y);
  rig.press();
  EXPECT_DOUBLE_EQ(spin.get_val(), 2.0 / 32);
  double last = spin.get_val();
  int single = 0;
  int twice = 0;
  for (int i = 0; i < 300; ++i) {
    rig.pump(0.01);
    const double steps = (spin.get_val() - last) * 32;
    last = spin.get_val();
    if (steps == 0) continue;
    if (std::fabs(steps - 1) < 1e-9) {
      ++single;
    } else if (std::fabs(steps - 2) < 1e-9) {
      ++twice;
    } else {
      ADD_FAILURE() << steps << " 32nds at " << i;
    }
  }
  rig.release();
  EXPECT_DOUBLE_EQ(spin.get_val(), 1.0);
  EXPECT_EQ(twice, 1);
  EXPECT_EQ(single, 28);
  EXPECT_DOUBLE_EQ(voices.get_val(), 32);
  EXPECT_STREQ(m.use_poly_tb().get_text(), "32");
}

TEST(StdTopBand, WebAddressesCarryTheStandardSkin) {
  StdEditorRig rig;
  ASSERT_TRUE(rig.ok);
  WebSiteJump& jump = rig.data()._gui_info.use_web_site_jump();
  const std::string product = jump.get_url(rezi::WebSiteJumpInterface::Type_PRODUCT);
  EXPECT_NE(product.find("productid=82&version=306&skin=1"), std::string::npos) << product;
  EXPECT_EQ(product.substr(product.size() - 7), "&skin=1");
  const std::string update = jump.get_url(rezi::WebSiteJumpInterface::Type_UPDATE);
  EXPECT_EQ(update.substr(update.size() - 21), "&skin=1&action=update");
}

// The pane selector starts on the oscillators; a click on a pane's button of the skin (the
// browser's at the right end, the effect's in the middle) shows that pane.
TEST(StdTopBand, PaneSelectorStartsOnTheOscillatorsAndPicksTheClickedPane) {
  StdEditorRig rig;
  ASSERT_TRUE(rig.ok);
  rig.open();
  direzi::Switch& sel = rig.data()._gui_info.use_pane_selector();
  EXPECT_DOUBLE_EQ(sel.get_val(), 0.5);
  const direzi::Coord2D at = sel.get_coord();
  rig.click(at._x + 190, at._y + 9);
  EXPECT_DOUBLE_EQ(sel.get_val(), 0.0);
  EXPECT_EQ(rig.data()._gui_presets.use_preset_button(0).get_coord(), direzi::Coord2D(466 + 8, 358 + 79));
  direzi::CtrlGroupSplit& browser_left = rig.gui.use_gui_layout().use_cgs(FbtGuiLayout::CGS_BROWSER_LEFT);
  EXPECT_EQ(browser_left.get_nbr_subdivs(), 2);
  rig.click(at._x + 120, at._y + 9);
  EXPECT_DOUBLE_EQ(sel.get_val(), 1.0);
  EXPECT_EQ(browser_left.get_nbr_subdivs(), 0);
}

}  // namespace
