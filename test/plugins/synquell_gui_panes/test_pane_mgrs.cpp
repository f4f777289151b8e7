/*
 * Checks how a parameter change spreads to the controls around it: greyed knobs, picture
 * opacities, cutoff notches and unit text. Managers are first initialised with their controls,
 * then listeners or feeders are attached, and only then is a value moved, because the managers act
 * on their controls when a value arrives. Values come in as automatic changes, as user edits, from
 * the host side or by a direct call to the manager. Results are read back from the spy controls,
 * which record transparency, redraws and the notch list.
 */
#include "PaneRig.h"
#include "direzi/CtrlGroupItem.h"
#include "direzi/TextBox.h"
#include "fb_lib/BandCtrlListeners.h"
#include "fb_lib/FilterTypeCtrl.h"
#include "fb_lib/GuiBandCtrlMgr.h"
#include "rezi/FreqUnit.h"
#include <GuiOscCtrlMgr.h>
#include <GuiPaneMixPlMgr.h>
#include <GuiPaneOscPlMgr.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

namespace {

using panes_test::Rig;
using panes_test::SpyKnob;
using panes_test::SpyLayer;
using fb_lib::CutoffCtrlListener;
using fb_lib::DistoLvlListener;
using fb_lib::FilterTypeListener;
using fb_lib::GuiBandCtrlMgr;

// Renders the pots as one character each, in array order: 'x' for transparency 0.25 (greyed), '.'
// for 1 (normal), '?' for anything else. The exact float comparison is intended, so an in-between
// value shows up as a mismatch in the string.
template <size_t N>
std::string dimmed(const std::array<SpyKnob, N>& pots) {
  std::string s;
  for (const SpyKnob& k : pots) s += (k.transparency == 0.25f) ? 'x' : (k.transparency == 1.0f ? '.' : '?');
  return s;
}

// Band 0's nine managed knobs; its filter-type and distortion-level knobs bound to their
// parameters (666, 723) with the band listeners.
struct BandRig : Rig {
  // The array order is the manager's control numbering: the enum values index this array, and
  // control i owns bit i of the mask.
  std::array<SpyKnob, 9> pot;
  GuiBandCtrlMgr mgr;
  FilterTypeListener type_listener;
  DistoLvlListener dist_listener;
  direzi::CtrlGroupItem group;
  fb_lib::FilterTypeCtrl type_knob;

  BandRig() {
    mgr.init(pot[0], pot[1], pot[2], pot[3], pot[4], pot[5], pot[6], pot[7], pot[8]);
    bind(666, type_knob, type_listener);
    // The distortion-level knob plays two parts: it is one of the nine managed controls, and its
    // value decides whether two others are greyed.
    bind(723, pot[GuiBandCtrlMgr::DIST_GAIN], dist_listener);
    type_knob.init(group);
    type_knob.build();
    type_listener.init(type_knob, mgr);
    dist_listener.init(mgr);
  }
};

TEST(BandCtrlMgrTest, FilterTypeGreysResonanceOrFatness) {
  struct Case {
    double val;
    const char* expected;  // delay, cutoff, res, fatness, dist gain, type, density, gain, pan
  };
  // The value times 29 is rounded to the nearest type: 2.5 becomes 3 and greys the resonance, 2.4
  // becomes 2 and greys nothing. Types 3, 10 and 29 grey the resonance, 24 and 25 the fatness.
  const Case case_arr[] = {
      {3 / 29.0, "..x......"},  {10 / 29.0, "..x......"}, {1.0, "..x......"},   {2.5 / 29, "..x......"},
      {24 / 29.0, "...x....."}, {25 / 29.0, "...x....."}, {0.0, "........."},   {4 / 29.0, "........."},
      {2.4 / 29, "........."},  {23 / 29.0, "........."}, {26 / 29.0, "........."},
  };
  for (const Case& c : case_arr) {
    // A new rig for each case, so the greying left by one type can't hide a missing update in the
    // next.
    BandRig rig;
    rig.type_knob.set_val_auto(c.val, 1);
    EXPECT_EQ(dimmed(rig.pot), c.expected) << c.val * 29;
  }
  // From type 3 to type 10 no bit changes and nothing is drawn again.
  BandRig rig;
  rig.type_knob.set_val_auto(3 / 29.0, 1);
  const int refresh_nbr = rig.pot[GuiBandCtrlMgr::RES].refresh_nbr;
  rig.type_knob.set_val_auto(10 / 29.0, 1);
  EXPECT_EQ(rig.pot[GuiBandCtrlMgr::RES].refresh_nbr, refresh_nbr);
  rig.type_knob.set_val_user(24 / 29.0, 200);
  EXPECT_EQ(dimmed(rig.pot), "...x.....");
  // The composite shows the type: notch, standard.
  EXPECT_EQ(rig.type_knob.get_main_type(), fb_lib::FilterTypeCtrl::NOTCH);
  EXPECT_EQ(rig.bridge.sent.back().index, 666);
}

TEST(BandCtrlMgrTest, DistortionOffGreysTypeAndDensityAndEachSourceKeepsItsBit) {
  struct Case {
    double level;
    const char* expected;
  };
  // The threshold is compared in double precision: 0.005f widens to about 0.00499999989, just
  // under 0.005, and still counts as off, while the double 0.005 counts as on.
  const Case case_arr[] = {{0.0, ".....xx.."}, {0.0049, ".....xx.."}, {double(0.005f), ".....xx.."},
                           {0.005, "........."}, {0.7, "........."}};
  for (const Case& c : case_arr) {
    BandRig rig;
    rig.pot[GuiBandCtrlMgr::DIST_GAIN].set_val_auto(c.level, 1);
    EXPECT_EQ(dimmed(rig.pot), c.expected) << c.level;
  }
  BandRig rig;
  rig.mgr.set_ctrl_transparent(GuiBandCtrlMgr::DELAY, true);
  rig.mgr.set_ctrl_transparent(GuiBandCtrlMgr::BAND_PAN, true);
  rig.pot[GuiBandCtrlMgr::DIST_GAIN].set_val_auto(0.0, 1);
  rig.type_knob.set_val_auto(1.0, 1);
  EXPECT_EQ(dimmed(rig.pot), "x.x..xx.x");
  // Bits 0 and 8 were set by hand, bit 2 by filter type 29, bits 5 and 6 by the zero distortion
  // level. Raising the level then clears only 5 and 6, so the resonance and pan stay greyed.
  EXPECT_EQ(rig.mgr.get_ctrl_mask(), 1 | 4 | 32 | 64 | 256);
  rig.pot[GuiBandCtrlMgr::DIST_GAIN].set_val_user(0.5, 200);
  rig.mgr.set_ctrl_transparent(GuiBandCtrlMgr::DELAY, false);
  EXPECT_EQ(dimmed(rig.pot), "..x.....x");
}

TEST(OscCtrlMgrTest, NormalPlaybackDimsTheSyncOnlyControlsOfItsOscillator) {
  Rig rig;
  std::array<std::array<SpyKnob, 9>, 2> pot;
  std::array<GuiOscCtrlMgr, 2> mgr;
  std::array<PbkModeMgr, 2> pbk;
  std::array<direzi::Knob, 2> mode;  // stands for the playback-mode flip-flop
  std::array<rezi::MainParamCtrlListener, 2> listener;
  for (int k = 0; k < 2; ++k) {
    auto& p = pot[size_t(k)];
    mgr[size_t(k)].init(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8]);
    pbk[size_t(k)].init(mgr[size_t(k)]);
    // Gives parameters 115 and 231, the same setting in the two oscillator blocks, which lie 116
    // apart.
    rig.bind(116 * k + 1 + 114, mode[size_t(k)], listener[size_t(k)]);
    listener[size_t(k)].set_misc_mgr(pbk[size_t(k)]);
  }
  struct Case {
    double val;
    const char* expected;  // slave coarse, fine, master coarse, fine, sync speed, pos, links, auto-gain
  };
  const Case case_arr[] = {{0.0, "xx..xxxx."}, {0.49, "xx..xxxx."}, {0.5, "........."}, {1.0, "........."}};
  for (const Case& c : case_arr) {
    mode[0].set_val_auto(c.val, 1);
    EXPECT_EQ(dimmed(pot[0]), c.expected) << c.val;
    EXPECT_EQ(dimmed(pot[1]), ".........");
  }
  mode[1].set_val_user(0.0, 200);
  EXPECT_EQ(dimmed(pot[1]), "xx..xxxx.");
  // 243 = 1 + 2 + 16 + 32 + 64 + 128: controls 0, 1 and 4 to 7, matching the string above.
  EXPECT_EQ(mgr[1].get_ctrl_mask(), 243);
  mgr[1].set_all_ctrl_transparent(true);
  EXPECT_EQ(dimmed(pot[1]), "xxxxxxxxx");
  mgr[1].set_ctrl_transparent(GuiOscCtrlMgr::AUTO_GAIN, false);
  EXPECT_EQ(dimmed(pot[1]), "xxxxxxxx.");
}

TEST(OscPlMgrTest, BalanceSpreadNoiseAndSubOpacities) {
  struct Case {
    double bal;     // knob 0..1
    double spread;  // knob 0..1
    double noise_gain;
    double noise_bal;
    double sub;
    std::vector<float> alphas;  // pictures 0 to 6
  };
  // Pictures 0 and 2 add up to 1, and so do 1 and 3: balance 0.75 without spread gives 0/1 and
  // 0.5/0.5. Pictures 4 and 5 share the noise gain, but at middle balance both show it in full, so
  // gain 0.5 gives 0.5 and 0.5, not 0.25. Picture 6 follows the sub gain directly.
  const Case case_arr[] = {
      {0.5, 0.0, 0.0, 0.0, 0.0, {0, 1, 1, 0, 0, 0, 0}},
      {1.0, 0.0, 0.0, 0.0, 0.0, {0, 0, 1, 1, 0, 0, 0}},
      {0.0, 0.0, 0.0, 0.0, 0.0, {1, 1, 0, 0, 0, 0, 0}},
      {0.5, 0.5, 0.0, 0.0, 0.0, {0.5f, 0.5f, 0.5f, 0.5f, 0, 0, 0}},
      {0.5, 1.0, 0.0, 0.0, 0.0, {1, 0, 0, 1, 0, 0, 0}},
      {0.75, 0.0, 0.5, 0.5, 0.0, {0, 0.5f, 1, 0.5f, 0.5f, 0.5f, 0}},
      {0.5, 0.0, 1.0, 0.0, 0.3, {0, 1, 1, 0, 1, 0, 0.3f}},
      {0.5, 0.0, 1.0, 1.0, 1.0, {0, 1, 1, 0, 0, 1, 1}},
  };
  for (const Case& c : case_arr) {
    SpyLayer layer(7);
    GuiPaneOscPlMgr mgr;
    mgr.init(layer);
    GuiPaneOscBalMgr bal;
    GuiPaneOscSpreadMgr spread;
    GuiPaneOscSubGainMgr sub;
    GuiPaneOscNoiseGainMgr noise_gain;
    GuiPaneOscNoiseBalMgr noise_bal;
    GuiPaneOscPlFeeder* feeders[] = {&bal, &spread, &noise_gain, &noise_bal, &sub};
    const double vals[] = {c.bal, c.spread, c.noise_gain, c.noise_bal, c.sub};
    // The opacities are read only after all five feeders have delivered, since noise gain and
    // noise balance act together on the same pictures.
    for (int i = 0; i < 5; ++i) {
      feeders[i]->init(mgr);
      feeders[i]->misc_change_num_val(vals[i], 200);
    }
    const std::vector<float> a = layer.alphas();
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(a[size_t(i)], c.alphas[size_t(i)], 1e-6) << "picture " << i << " bal " << c.bal;
  }
  // The same balance twice draws once.
  SpyLayer layer(7);
  GuiPaneOscPlMgr mgr;
  mgr.init(layer);
  mgr.set_osc_bal(0.4);
  mgr.set_osc_bal(0.4);
  EXPECT_EQ(layer.refresh_nbr, 1);
  mgr.set_noise_bal(0.0);  // no gain: nothing to show, nothing drawn
  EXPECT_EQ(layer.refresh_nbr, 1);
}

TEST(MixPlMgrTest, MatrixKnobsDriveTheirCellPictures) {
  Rig rig;
  SpyLayer layer(16);
  GuiPaneMixPlMgr pl;
  pl.init(layer);
  struct Cell {
    int param;
    int layer_index;  // "pl_07_<bus>_<band>" at 4 x bus + band
  };
  // Neighbouring cells are 14 parameters apart, starting at 406: 490 is (490 - 406) / 14 = 6, so
  // bus 1, band 2.
  const Cell cell_arr[] = {{406, 0}, {490, 6}, {504, 7}, {518, 8}, {616, 15}};
  std::array<direzi::Knob, 5> knob;
  std::array<rezi::MainParamCtrlListener, 5> listener;
  std::array<GuiPaneMixMiscMgr, 5> misc;
  for (size_t i = 0; i < 5; ++i) {
    rig.bind(cell_arr[i].param, knob[i], listener[i]);
    misc[i].init(pl, cell_arr[i].layer_index);
    listener[i].set_misc_mgr(misc[i]);
  }
  rig.mcl.set_param(490, 0.3, 100);  // from the host
  EXPECT_FLOAT_EQ(layer.get_alpha(6), 0.3f);
  EXPECT_EQ(layer.refresh_nbr, 1);
  knob[3].set_val_user(1.0, 200);
  knob[4].set_val_user(0.6, 200);
  const std::vector<float> expected = {0, 0, 0, 0, 0, 0, 0.3f, 0, 1, 0, 0, 0, 0, 0, 0, 0.6f};
  EXPECT_EQ(layer.alphas(), expected);
  // These setters write to the same cells as the knobs: bus 1, band 2 is picture 6 and replaces
  // the 0.3 set above. The sub row starts at 8 and the rm row at 12, giving pictures 9 and 12.
  pl.set_sgo_mix(1, 2, 0.5f);
  pl.set_sub_mix(1, 0.25f);
  pl.set_rm_mix(0, 0.75f);
  EXPECT_FLOAT_EQ(layer.get_alpha(6), 0.5f);
  EXPECT_FLOAT_EQ(layer.get_alpha(9), 0.25f);
  EXPECT_FLOAT_EQ(layer.get_alpha(12), 0.75f);
}

TEST(CutoffListenerTest, NoteNotchesAndUnitText) {
  Rig rig;
  SpyKnob knob;
  CutoffCtrlListener listener;
  panes_test::BoxEditor editor;
  basic::SharedPtr<direzi::TextBox> unit_tb(new direzi::TextBox);
  editor.set_tb_unit(unit_tb);
  listener.set_num_param_mgr(&editor);
  rig.bind(667, knob, listener);
  listener.build_notch_list();
  const std::vector<double>& n = listener.get_notch_list();
  // 118 notes, 17 to 134, plus the two range ends 0 and 1.
  ASSERT_EQ(n.size(), 120u);
  EXPECT_EQ(n.front(), 0.0);
  EXPECT_EQ(n.back(), 1.0);
  EXPECT_NEAR(n[1], 0.01261, 2e-5);  // note 17
  EXPECT_NEAR(n[2], 0.02094, 2e-5);  // note 18
  // The position is log2(f / 20) / 10, ten octaves up from 20 Hz. Note 134 is about 18.8 kHz and
  // lands near 0.988.
  EXPECT_NEAR(n[118], std::log(440 * std::pow(2.0, (134 - 69) / 12.0) / 20) / (10 * std::log(2.0)), 1e-6);
  // Building again must replace the list, not append to it.
  listener.build_notch_list();
  EXPECT_EQ(listener.get_notch_list().size(), 120u);

  // Written straight to the parameter, past the knob, so the knob can only show 0.4 once the unit
  // change makes it read the parameter again.
  rig.param(667).set_val_norm(0.4f);
  rezi::FreqUnit notes;
  notes.set_unit(rezi::FreqUnit::Unit_NOTE);
  rig.dsp.get_freq_unit() = notes;  // the window stores the unit first
  listener.set_freq_unit(notes);
  // Compares addresses: the knob is handed the listener's own list, not a temporary copy.
  EXPECT_EQ(knob.notch_ptr, &n);
  EXPECT_NEAR(knob.get_val(), 0.4, 1e-6);
  EXPECT_STREQ(unit_tb->get_text(), "");
  // The same kind again changes nothing, not even the display.
  rig.param(667).set_val_norm(0.7f);
  listener.set_freq_unit(notes);
  // The knob still shows 0.4 although the parameter is at 0.7, which proves that the repeated unit
  // returned early. The change back to the default unit below then picks up 0.7.
  EXPECT_NEAR(knob.get_val(), 0.4, 1e-6);
  rig.dsp.get_freq_unit() = rezi::FreqUnit();
  listener.set_freq_unit(rezi::FreqUnit());
  EXPECT_EQ(knob.notch_ptr, nullptr);
  EXPECT_NEAR(knob.get_val(), 0.7, 1e-6);
  EXPECT_STREQ(unit_tb->get_text(), "Hz");
}

}  // namespace
