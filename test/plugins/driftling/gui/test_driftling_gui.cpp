// The phaser's editor on its generated skin, driven without a host window: its size and single
// build, every parameter bound to a control of its own editor, host changes shown without an
// echo, the voice cells' places and LEDs, mirroring between the voices, the preset memories, the
// tempo section in hosts with and without a tempo, and the web-page address.
#include <gtest/gtest.h>


#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "direzi/MouseClick.h"
#include "direzi/direzi_mac/WindowCocoa.h"
#include "driftling/DriftlingDsp.h"
#include "driftling/gui/DriftlingGui.h"
#include "rezi/HostGuiInterface.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/ProductDescriptor.h"
#include "rezi/ProgramSlot.h"
#include "support/AllocCounter.h"
#include "support/EditorRig.h"

namespace {

// A built editor over its own DSP object.
struct Rig : zolt::test::EditorRig<DriftlingDsp, DriftlingGui> {
  explicit Rig(double can_tempo = 1.0) : EditorRig("Driftling.component", DRIFTLING_SKIN_DIR, can_tempo) {}
  GuiCell& cell(int v) { return gui->use_effect().use_cell(v); }
  // The window position of a control.
  static direzi::Coord2D at(const direzi::ControlInterface& c) { return c.get_coord(); }
};

direzi::MouseClick press(direzi::MouseMessage::MouseState state, direzi::MouseMessage::AltKeys keys) {
  return direzi::MouseClick(direzi::Rect(0, 0, 595, 405), direzi::Coord2D(0, 0), state, keys,
                            direzi::MouseMessage::MouseState_RELEASED);
}

}  // namespace

TEST(DriftlingGui, FixedSizeBuiltOnceAndEveryParameterOnAShownControl) {
  Rig rig;
  DriftlingGui fresh;
  for (const DriftlingGui* g : {static_cast<const DriftlingGui*>(&fresh), static_cast<const DriftlingGui*>(rig.gui.get())}) {
    int w = 0, h = 0;
    g->get_window_size(w, h);
    EXPECT_EQ(w, 595);
    EXPECT_EQ(h, 405);
    g->get_max_window_size(w, h);
    EXPECT_EQ(w, 595);
    EXPECT_EQ(h, 405);
  }
  ASSERT_TRUE(rig.gui->is_built());
  std::vector<direzi::ControlInterface*> first;
  for (int i = 0; i < 123; ++i) {
    direzi::ControlInterface* c = rig.ctrl(i);
    ASSERT_NE(c, nullptr) << i;
    first.push_back(c);
    // Bound to a control of a section (in a group or owned by a parameter editor), and to this
    // editor's own DSP.
    EXPECT_EQ(rig.gui->use_mcl()[std::uint64_t(i)].use_listener()->use_param(), &rig.dsp->get_param_ref(i)) << i;
  }
  // The value controls of the sections are shown in their groups; the LFO sub-controls belong to
  // their editors until one is selected.
  for (int i : {1, 2, 3, 7, 11, 12, 16, 17, 18, 22, 26, 30, 34, 38, 122}) EXPECT_NE(first[std::size_t(i)]->get_group(), nullptr) << i;
  rig.gui->set_default_state();
  for (int i = 0; i < 123; ++i) EXPECT_EQ(rig.ctrl(i), first[std::size_t(i)]) << i;
  EXPECT_STREQ(rezi::ProductDescriptor::use_instance().view_factory_name, "CocoaViewFactory_Driftling_1_3_2");
  EXPECT_STREQ(rezi::ProductDescriptor::use_instance().view_factory_description, "Driftling View");
}

TEST(DriftlingGui, SetParamMovesTheControlWithoutAHostEcho) {
  Rig rig;
  for (int i = 0; i < 123; ++i) {
    for (float v : {0.0f, 1.0f}) {
      rig.gui->set_param(i, v, 1);
      EXPECT_NEAR(rig.ctrl(i)->get_val(), v, 1e-6) << i;
    }
  }
  EXPECT_TRUE(rig.sent.empty());
  // Out of range indices are ignored.
  rig.gui->set_param(-1, 0.5f, 1);
  rig.gui->set_param(123, 0.5f, 1);
  EXPECT_TRUE(rig.sent.empty());
}

TEST(DriftlingGui, CellsSitAtTheirPlacesOnTheirVoicesParameters) {
  Rig rig;
  struct Case {
    int voice;
    int x, y;
  };
  for (const Case& c : {Case{0, 76, 108}, Case{1, 76, 253}, Case{2, 332, 108}, Case{3, 332, 253}}) {
    GuiCell& cell = rig.cell(c.voice);
    EXPECT_EQ(cell.get_param_base(), 11 + 28 * c.voice);
    direzi::ControlInterface& gain = cell.use_ctrl(GuiCell::C_GAIN);
    EXPECT_EQ(Rig::at(gain)._x, c.x + 32) << c.voice;
    EXPECT_EQ(Rig::at(gain)._y, c.y + 54) << c.voice;
    EXPECT_EQ(rig.ctrl(cell.get_param_index(GuiCell::C_GAIN)), &gain);
  }
  EXPECT_EQ(rig.cell(3).get_param_index(GuiCell::C_FILT_Q), 122);
  EXPECT_EQ(rig.ctrl(122), &rig.cell(3).use_ctrl(GuiCell::C_FILT_Q));
  // The master group at (0, 108).
  EXPECT_EQ(Rig::at(*rig.ctrl(1))._x, 40);
  EXPECT_EQ(Rig::at(*rig.ctrl(1))._y, 108 + 88);
}

TEST(DriftlingGui, LedsLightAboveTheirThresholds) {
  Rig rig;
  struct Case {
    int ctrl;
    double below, above;
    direzi::FlipFlop& (GuiCell::*led)();
  };
  // A value at the threshold leaves the LED as it was.
  const Case cases[] = {{GuiCell::C_GAIN, 0.0009, 0.0011, &GuiCell::use_gain_led},
                        {GuiCell::C_FDBK_LVL, 0.0009, 0.0011, &GuiCell::use_fdbk_led},
                        {GuiCell::C_FILT_Q, 0.1009, 0.1011, &GuiCell::use_filt_led}};
  for (const Case& c : cases) {
    GuiCell& cell = rig.cell(2);
    direzi::FlipFlop& led = (cell.*c.led)();
    cell.use_ctrl(c.ctrl).set_val_user(c.above, 200);
    EXPECT_GE(led.get_val(), 0.5) << c.ctrl;
    cell.use_ctrl(c.ctrl).set_val_user(c.below, 200);
    EXPECT_LT(led.get_val(), 0.5) << c.ctrl;
  }
  // The tone LED: lit while Tone X is away from its middle by more than 0.005.
  direzi::Knob& tone_x = rig.gui->use_effect().use_knob(GuiEffect::C_TONE_X);
  for (auto [v, lit] : {std::pair{0.5, false}, std::pair{0.506, true}, std::pair{0.504, false}, std::pair{0.3, true}}) {
    tone_x.set_val_user(v, 200);
    EXPECT_EQ(rig.gui->use_effect().use_tone_led().get_val() >= 0.5, lit) << v;
  }
}

TEST(DriftlingGui, ARightPressOnAPanKnobMirrorsItOntoTheOtherVoices) {
  Rig rig;
  using M = direzi::MouseMessage;
  auto pan = [&rig](int v) -> direzi::ControlInterface& { return rig.cell(v).use_ctrl(GuiCell::C_PAN); };
  RcMgr& mgr = rig.cell(1).use_rc_mgr(GuiCell::PAN);
  int ind[3] = {};
  mgr.find_ind_mirror_arr(ind);
  EXPECT_EQ(ind[0], 12);
  EXPECT_EQ(ind[1], 68);
  EXPECT_EQ(ind[2], 96);
  const double start[4] = {0.2, 0.4, 0.6, 0.9};
  auto reset = [&] {
    mgr.misc_spy_message_pre(press(M::MouseState_MAIN, M::AltKeys_NONE));
    for (int v = 0; v < 4; ++v) pan(v).set_val_user(start[v], 200);
  };
  // Absolute, then inverted: the others jump at the press and follow every change.
  reset();
  mgr.misc_spy_message_pre(press(M::MouseState_SECONDARY, M::AltKeys_NONE));
  for (int v : {0, 2, 3}) EXPECT_NEAR(pan(v).get_val(), 0.4, 1e-9) << v;
  pan(1).set_val_user(0.7, 200);
  for (int v : {0, 2, 3}) EXPECT_NEAR(pan(v).get_val(), 0.7, 1e-9) << v;
  reset();
  mgr.misc_spy_message_pre(press(M::MouseState_SECONDARY, M::AltKeys_CTRL));
  pan(1).set_val_user(0.7, 200);
  for (int v : {0, 2, 3}) EXPECT_NEAR(pan(v).get_val(), 0.3, 1e-9) << v;
  // Relative: the offsets are kept; a knob held at 1 moves again once the dragged one comes back.
  reset();
  mgr.misc_spy_message_pre(press(M::MouseState_SECONDARY, M::AltKeys_SHIFT));
  pan(1).set_val_user(0.5, 200);
  EXPECT_NEAR(pan(0).get_val(), 0.3, 1e-9);
  EXPECT_NEAR(pan(2).get_val(), 0.7, 1e-9);
  EXPECT_NEAR(pan(3).get_val(), 1.0, 1e-9);
  pan(1).set_val_user(0.45, 200);
  EXPECT_NEAR(pan(3).get_val(), 0.95, 1e-9);
  // A left press ends the mirroring.
  mgr.misc_spy_message_pre(press(M::MouseState_MAIN, M::AltKeys_NONE));
  const double v0 = pan(0).get_val();
  pan(1).set_val_user(0.1, 200);
  EXPECT_NEAR(pan(0).get_val(), v0, 1e-12);
}

TEST(DriftlingGui, PresetMemoriesTwoRowsOfFourWithTheirPictureGroups) {
  Rig rig;
  GuiPresets& p = rig.gui->use_presets();
  direzi::PushButton& mem5 = p.use_button(5);
  EXPECT_EQ(mem5.get_rel_coord()._x, 32);
  EXPECT_EQ(mem5.get_rel_coord()._y, 40);
  const int expected[12] = {0, 1, 2, 2, 3, 3, 3, 4, 4, 4, 4, 4};
  for (int k = 0; k < 12; ++k) EXPECT_EQ(GuiPresets::frame_pic(k), expected[k]) << k;
  const int first = rig.gui->get_pic_index("pb_11_0");
  EXPECT_EQ(rig.gui->get_pic_index("pb_16_0"), first + 5 * 5);
  EXPECT_EQ(rig.gui->get_pic_index("pb_16_4"), first + 5 * 5 + 4);
}

TEST(DriftlingGui, TheTempoSpinShowsOnlyWithoutAHostTempo) {
  for (double can_tempo : {0.0, 1.0}) {
    Rig rig(can_tempo);
    GuiTempo& t = rig.gui->use_tempo();
    const bool editable = can_tempo == 0.0;
    EXPECT_EQ(t.is_editable(), editable) << can_tempo;
    EXPECT_EQ(rig.gui->use_tempo_cgi().find_ctrl(t.use_spin()) >= 0, editable) << can_tempo;
    if (!editable) continue;
    // Text that is no number leaves the tempo as it was; a number sets it.
    rezi::NormalizedParamInterface& tempo = rig.dsp->get_param_ref(0);
    const float before = tempo.get_val_norm();
    t.use_tb().set_text("fast");
    t.use_tb().get_listener()->send_custom_event(2, nullptr);
    EXPECT_FLOAT_EQ(float(t.use_spin().get_val()), before);
    t.use_tb().set_text("150");
    t.use_tb().get_listener()->send_custom_event(2, nullptr);
    EXPECT_NEAR(t.use_spin().get_val(), tempo.normalize_val(150.0), 1e-6);
    ASSERT_FALSE(rig.sent.empty());
    EXPECT_EQ(rig.sent.back().index, 0);
  }
}

TEST(DriftlingGui, TheTimeUnitSwitchSelectsBeatsFromItsMiddleUp) {
  Rig rig;
  direzi::FlipFlop& unit = rig.gui->use_tempo().use_unit();
  for (auto [v, beats] : {std::pair{0.5, true}, std::pair{0.49, false}, std::pair{1.0, true}, std::pair{0.0, false}}) {
    unit.set_val_user(v, 200);
    EXPECT_EQ(rig.gui->get_time_unit().get_unit() == rezi::TimeUnit::UnitType_BEAT, beats) << v;
  }
}

TEST(DriftlingGui, TheWebAddressIsBuiltAgainAtEveryCall) {
  WebSiteJump jump;
  const std::string a = jump.get_url(rezi::WebSiteJumpInterface::Type_PRODUCT);
  const std::string b = jump.get_url(rezi::WebSiteJumpInterface::Type_PRODUCT);
  EXPECT_EQ(a, b);
  EXPECT_NE(a.find("jump.php?type=product&productid=42&version=306&skin=1"), std::string::npos) << a;
}

TEST(DriftlingGui, TwoEditorsEachBindTheirOwnDsp) {
  Rig a;
  Rig b;
  for (int i = 0; i < 123; ++i) {
    EXPECT_EQ(a.gui->use_mcl()[std::uint64_t(i)].use_listener()->use_param(), &a.dsp->get_param_ref(i)) << i;
    EXPECT_EQ(b.gui->use_mcl()[std::uint64_t(i)].use_listener()->use_param(), &b.dsp->get_param_ref(i)) << i;
  }
  b.gui->set_param(50, 1.0f, 1);
  EXPECT_NE(a.ctrl(50)->get_val(), 1.0);
}

// The editor's only tick is the clip LED's refresh: it shows a clip the DSP object latched while
// detection is on (the editor's open switches it on), puts the LED out at the next quiet
// refresh, and allocates nothing. A close before any open leaves the detector alone.
TEST(DriftlingGui, TheClipLedsRefreshShowsALatchedClipWithoutAllocating) {
  Rig rig;
  rig.dsp->use_clip_detector().activate_detection(true);
  EXPECT_EQ(rig.gui->close(), 0);
  std::vector<float> in(256, 1.01f), l(256), r(256);
  float* dst[2] = {l.data(), r.data()};
  const float* src[2] = {in.data(), in.data()};
  rig.dsp->get_param_ref(1).set_val_norm(1.0f);
  rig.dsp->do_process_replacing(dst, src, 256, false);
  direzi::Diode& led = rig.gui->use_effect().use_clip_led();
  direzi::EventListenerInterface* refresh = led.get_listener();
  ASSERT_NE(refresh, nullptr);
  refresh->send_custom_event(2, nullptr);  // warms the LED's animation
  refresh->send_custom_event(2, nullptr);
  rig.dsp->do_process_replacing(dst, src, 256, false);
  {
    zolt::test::AllocCounter counter;
    refresh->send_custom_event(2, nullptr);
    EXPECT_GE(led.get_val(), 0.5) << "the clip is not shown";
    refresh->send_custom_event(2, nullptr);
    EXPECT_LT(led.get_val(), 0.5) << "the LED stays lit without a clip";
    EXPECT_EQ(counter.count(), 0);
  }
}

TEST(DriftlingGui, AWindowThatFailsToOpenLeavesTheEditorClosed) {
  Rig rig;
  zolt::test::expect_a_failed_open_leaves_the_editor_closed(rig);
}
