// The standard edition's parameter, LFO and envelope editors: each main parameter's sub-controls
// bound to their parameters and groups, the time notches, the copy and paste buttons, the
// editors' boxes as set up and as drawn, and the modulation background following the selection.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "StdEditorFixture.h"
#include <FBTessalyGuiData.h>
#include <GuiEdit.h>
#include <GuiMod.h>
#include "direzi/BackgroundItem.h"
#include "direzi/Switch.h"
#include "direzi/TextBox.h"
#include "rezi/ModParamMgr.h"
#include "rezi/ParamModTimeBase.h"
#include "rezi/TimeNotch.h"
#include "rezi/TimeUnit.h"

using stdtest::CUTOFF_0;
using stdtest::OTHER;

namespace {

using LfoT = rezi::LfoParamMgr;
using AdsrT = rezi::AdsrParamMgr;

// Control groups of the standard layout: parameter editor, LFO editor, envelope editor.
constexpr int CGI_EDIT = 4;
constexpr int CGI_LFO = 5;
constexpr int CGI_ADSR = 6;
// Window origin of the three editor groups while the oscillator or effect pane is shown.
constexpr int EDIT_X = 0, LFO_X = 186, ADSR_X = 320, EDITORS_Y = 358;

struct Slot {
  int offset;  // parameter index after the main parameter's
  bool lfo;
  int type;
  direzi::Coord2D pos;
};

// The 13 sub-parameters of a main parameter at a: a + offset, in the editors' slot, at the place.
const Slot SLOTS[13] = {
    {1, true, LfoT::ParamType_PER, {32, 77}},       {2, true, LfoT::ParamType_DEPTH, {14, 104}},
    {3, true, LfoT::ParamType_WF, {110, 70}},       {4, true, LfoT::ParamType_SH, {80, 77}},
    {5, true, LfoT::ParamType_SMOOTH, {104, 77}},    {6, true, LfoT::ParamType_RESYNC, {56, 77}},
    {7, false, AdsrT::ParamType_AMT, {17, 104}},    {8, false, AdsrT::ParamType_ATK, {30, 77}},
    {9, false, AdsrT::ParamType_DCY, {53, 77}},     {10, false, AdsrT::ParamType_SUS_TIME, {109, 77}},
    {11, false, AdsrT::ParamType_SUS_LVL, {76, 77}}, {12, false, AdsrT::ParamType_RLS, {129, 77}},
    {13, false, AdsrT::ParamType_VELO, {91, 104}}};

direzi::ControlInterface* slot_ctrl(FbtMainParamMgr& mgr, const Slot& s) {
  return s.lfo ? mgr.use_lfo_mgr().use_ctrl(s.type) : mgr.use_adsr_mgr().use_ctrl(s.type);
}

class StdEditors : public stdtest::StdEditorFixture {};

}  // namespace

TEST_F(StdEditors, EverySubParameterHasItsControlInItsEditorsGroup) {
  a->mgr.select();
  for (const Slot& s : SLOTS) {
    direzi::ControlInterface* c = slot_ctrl(a->mgr, s);
    ASSERT_NE(c, nullptr) << s.offset;
    EXPECT_EQ(gui().use_mcl()[std::uint64_t(CUTOFF_0 + s.offset)].use_control(), c) << s.offset;
    EXPECT_EQ(c->get_rel_coord(), s.pos) << s.offset;
    EXPECT_TRUE(in_group(s.lfo ? CGI_LFO : CGI_ADSR, c)) << s.offset;
    EXPECT_FALSE(in_group(s.lfo ? CGI_ADSR : CGI_LFO, c)) << s.offset;
  }
  auto* wf = dynamic_cast<direzi::Switch*>(slot_ctrl(a->mgr, SLOTS[2]));
  ASSERT_NE(wf, nullptr);
  EXPECT_EQ(wf->get_nbr_buttons(), 10);  // one position per LFO waveform
  EXPECT_EQ(a->mgr.use_adsr_mgr().use_ctrl(AdsrT::ParamType_EXTRA_1), nullptr);
  EXPECT_TRUE(in_group(CGI_EDIT, a->mgr.use_tb_name()));
  EXPECT_TRUE(in_group(CGI_EDIT, &gui().use_gui_edit().use_copy_pb()));
  EXPECT_TRUE(in_group(CGI_EDIT, &gui().use_gui_edit().use_paste_pb()));
}

TEST_F(StdEditors, AHostChangeOfASubParameterMovesItsControlWhileAnotherParameterIsSelected) {
  b->mgr.select();
  struct Case {
    int offset;
    float v;
  };
  // LFO amplitude, period, waveform (a switch position), envelope attack, sustain level, velocity.
  for (const Case& c : {Case{2, 0.75f}, Case{1, 0.3f}, Case{3, 4 / 9.0f}, Case{8, 0.6f}, Case{11, 0.2f},
                        Case{13, 0.9f}}) {
    direzi::ControlInterface* mine = gui().use_mcl()[std::uint64_t(CUTOFF_0 + c.offset)].use_control();
    direzi::ControlInterface* shown = gui().use_mcl()[std::uint64_t(OTHER + c.offset)].use_control();
    ASSERT_NE(mine, nullptr);
    const double shown_before = shown->get_val();
    host_set(CUTOFF_0 + c.offset, c.v);
    EXPECT_NEAR(mine->get_val(), c.v, 1e-6) << c.offset;
    EXPECT_DOUBLE_EQ(shown->get_val(), shown_before) << c.offset;
    EXPECT_FALSE(in_group(CGI_LFO, mine) || in_group(CGI_ADSR, mine)) << c.offset;
  }
  // Selected again, the parameter's editors show the host's values.
  a->mgr.select();
  EXPECT_NEAR(a->mgr.use_lfo_mgr().use_ctrl(LfoT::ParamType_DEPTH)->get_val(), 0.75, 1e-6);
  EXPECT_NEAR(a->mgr.use_adsr_mgr().use_ctrl(AdsrT::ParamType_ATK)->get_val(), 0.6, 1e-6);
}

TEST_F(StdEditors, TimeKnobsHaveTheirNotchesInBeatsOnly) {
  auto notches = [this](const Slot& s) { return dynamic_cast<direzi::Knob&>(*slot_ctrl(a->mgr, s)).use_notch_list(); };
  rezi::TimeUnit beats;
  beats.set_unit(rezi::TimeUnit::UnitType_BEAT);
  beats.set_tempo(120);
  rezi::TimeUnit seconds;
  seconds.set_unit(rezi::TimeUnit::UnitType_SEC);
  seconds.set_tempo(120);
  for (const rezi::TimeUnit* tu : {&beats, &seconds, &beats}) {
    gui().change_time_unit(*tu);
    a->mgr.change_time_unit(*tu);
    const bool in_beats = tu == &beats;
    for (const Slot& s : SLOTS) {
      if (s.type == LfoT::ParamType_WF && s.lfo) continue;
      const std::vector<double>* n = notches(s);
      const bool timed = s.lfo ? s.type == LfoT::ParamType_PER
                               : (s.type == AdsrT::ParamType_ATK || s.type == AdsrT::ParamType_DCY ||
                                  s.type == AdsrT::ParamType_SUS_TIME || s.type == AdsrT::ParamType_RLS);
      if (!timed || !in_beats) {
        EXPECT_EQ(n, nullptr) << s.offset << " beats " << in_beats;
        continue;
      }
      ASSERT_NE(n, nullptr) << s.offset;
      ASSERT_EQ(n->size(), s.lfo ? 31u : 36u) << s.offset;
      for (std::size_t i = 1; i < n->size(); ++i) EXPECT_LT((*n)[i - 1], (*n)[i]) << s.offset << " " << i;
      EXPECT_DOUBLE_EQ(n->front(), 0.0) << s.offset;
      EXPECT_NEAR(n->back(), 1.0, 1e-6) << s.offset;
      if (!s.lfo) {
        // The fifth envelope notch is at 1/92 of a beat, as the parameter places it.
        const rezi::NormalizedParamInterface& p = dsp().get_param_ref(CUTOFF_0 + s.offset);
        EXPECT_DOUBLE_EQ((*n)[4], double(p.normalize_val(1.0 / 92))) << s.offset;
        EXPECT_NE((*n)[4], double(p.normalize_val(1.0 / 96))) << s.offset;
        EXPECT_DOUBLE_EQ((*n)[18], double(p.normalize_val(1.0))) << s.offset;
      }
    }
  }
  EXPECT_EQ(FBTessalyGui::_adsr_time_notch_list[4], 0.010869565217391304);
}

TEST_F(StdEditors, TheCopyAndPasteButtonsCarryTheModulationSettingsFromParameterToParameter) {
  const float vals[13] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.35f, 0.45f, 0.55f, 0.65f, 0.75f};
  for (int k = 0; k < 13; ++k) host_set(CUTOFF_0 + 1 + k, vals[k]);
  std::vector<float> b_before;
  for (int k = 1; k <= 13; ++k) b_before.push_back(param(OTHER + k));
  GuiEdit& edit = gui().use_gui_edit();
  EXPECT_EQ(edit.use_copy_pb().get_rel_coord(), direzi::Coord2D(143, 24));
  EXPECT_EQ(edit.use_paste_pb().get_rel_coord(), direzi::Coord2D(143, 42));

  // Button hit boxes are 36 x 15 from their places in the parameter editor's group.
  a->mgr.select();
  ns_win->display();
  click(EDIT_X + 143 + 35, EDITORS_Y + 24 + 14);  // copy, its last pixel
  b->mgr.select();
  ns_win->display();
  click(EDIT_X + 143 + 18, EDITORS_Y + 42 + 15);  // below the paste button: nothing
  for (int k = 1; k <= 13; ++k) EXPECT_FLOAT_EQ(param(OTHER + k), b_before[std::size_t(k - 1)]) << k;
  click(EDIT_X + 143, EDITORS_Y + 42);  // paste, its first pixel
  for (int k = 1; k <= 13; ++k) {
    EXPECT_FLOAT_EQ(param(OTHER + k), vals[k - 1]) << k;
    EXPECT_NEAR(gui().use_mcl()[std::uint64_t(OTHER + k)].use_control()->get_val(), vals[k - 1], 1e-6) << k;
  }
  EXPECT_FLOAT_EQ(param(OTHER), dsp().get_param_ref(OTHER).get_val_norm());
}

TEST_F(StdEditors, SelectingParametersSwitchesTheModulationBackground) {
  direzi::BackgroundItem& lower = gui().use_gui_layout().use_bki(4);
  auto shows = [&](const char* name) { return lower.get_picture().get_data() == gui().get_pic(name).get_data(); };
  ASSERT_TRUE(shows("bkg_46_2"));  // the oscillator pane, nothing selected
  a->mgr.select();
  EXPECT_TRUE(shows("bkg_46_1"));
  const std::vector<uint32_t> modulated = shot("mod_bkg_1");
  plain->mgr.select();
  EXPECT_TRUE(shows("bkg_46_2"));
  EXPECT_FALSE(plain->mgr.has_mod());
  const std::vector<uint32_t> unmodulated = shot("mod_bkg_2");
  // Two modulated parameters in a row: the second changes nothing.
  a->mgr.select();
  EXPECT_TRUE(shows("bkg_46_1"));
  const std::vector<uint32_t> once = shot("mod_bkg_3");
  b->mgr.select();
  EXPECT_TRUE(shows("bkg_46_1"));
  // The top rows of the editors' area, above every control: the background alone.
  long changed = 0;
  long same_again = 0;
  for (int y = EDITORS_Y; y < EDITORS_Y + 4; ++y) {
    for (int x = 0; x < 466; ++x) {
      const std::size_t i = std::size_t(y) * std::size_t(w) + std::size_t(x);
      changed += modulated[i] != unmodulated[i];
      same_again += modulated[i] == once[i];
    }
  }
  EXPECT_GT(changed, 466);
  EXPECT_EQ(same_again, 4 * 466);
}

TEST_F(StdEditors, ADragOnTheLfoPeriodKnobSticksAtItsNotchesInBeatsOnly) {
  using LfoTime = rezi::TimeNListenerTpl<rezi::ModParamMgr, rezi::ModParamCtrlListener,
                                         rezi::TimeNListenerTplNaturalizerDefault>;
  auto* per = dynamic_cast<LfoTime*>(a->mgr.use_lfo_mgr().use_ctrl_listener(LfoT::ParamType_PER));
  ASSERT_NE(per, nullptr);
  const std::vector<double> notches = per->use_notch_positions();
  ASSERT_EQ(notches.size(), 31u);
  for (rezi::TimeUnit::UnitType unit : {rezi::TimeUnit::UnitType_BEAT, rezi::TimeUnit::UnitType_SEC}) {
    rezi::TimeUnit tu;
    tu.set_unit(unit);
    tu.set_tempo(120);
    gui().change_time_unit(tu);
    a->mgr.change_time_unit(tu);
    host_set(CUTOFF_0 + 1, 0.3f);
    a->mgr.select();
    ns_win->display();
    // Up from the knob's centre in small steps, as a hand drags.
    platform::cocoa::move_mouse_to(*ns_win, LFO_X + 27, EDITORS_Y + 77);
    platform::cocoa::press_mouse(*ns_win, platform::cocoa::MouseButton::LEFT);
    for (int i = 0; i < 12; ++i) {
      platform::cocoa::move_mouse_by(*ns_win, 0, -3);
      advance(0.02);
    }
    for (int i = 0; i < 20; ++i) advance(0.03);
    platform::cocoa::release_mouse(*ns_win, platform::cocoa::MouseButton::LEFT);
    advance(0.1);
    const double v = param(CUTOFF_0 + 1);
    EXPECT_GT(v, 0.3 + 1e-3) << unit;
    bool at_notch = false;
    for (double n : notches) at_notch = at_notch || std::fabs(v - n) < 1e-6;
    EXPECT_EQ(at_notch, unit == rezi::TimeUnit::UnitType_BEAT) << v;
  }
}
