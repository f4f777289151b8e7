// The comb resonator's editor on its generated skin, driven without a host window: its size and
// single build, every parameter bound to a control of its own editor, the shared info group, the
// LFO area's background and sub-controls, the comb-mode fade, the switches' pictures, the meters
// and their timer, the preset memories, the tempo section, the web address and a failed open.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "direzi/SetTimer.h"
#include "direzi/direzi_mac/WindowCocoa.h"
#include "gaspwell/GaspwellDsp.h"
#include "gaspwell/gui/GaspwellGui.h"
#include "platform/cocoa/CocoaStandIn.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/ProductDescriptor.h"
#include "support/AllocCounter.h"
#include "support/EditorRig.h"

namespace {

// A built editor over its own DSP object.
struct Rig : zolt::test::EditorRig<GaspwellDsp, GaspwellGui> {
  explicit Rig(double can_tempo = 1.0) : EditorRig("Gaspwell.component", GASPWELL_SKIN_DIR, can_tempo) {}
  GuiEffect& effect() { return gui->use_effect(); }
  // The picture a switch shows in position p, compared by its pixels.
  static const void* shown(const direzi::Picture& pic) { return pic.get_data(); }
};

// The knobs with an LFO, in GuiEffect's order, with their parameter indices.
constexpr int KNOB_PARAM[GuiEffect::NBR_KNOBS] = {2, 7, 19, 11, 15, 23, 27, 31};

}  // namespace

TEST(GaspwellGui, FixedSizeBuiltOnceAndEveryParameterBoundToItsOwnDsp) {
  Rig rig;
  GaspwellGui fresh;
  for (const GaspwellGui* g : {static_cast<const GaspwellGui*>(&fresh), static_cast<const GaspwellGui*>(rig.gui.get())}) {
    int w = 0, h = 0;
    g->get_window_size(w, h);
    EXPECT_EQ(w, 465);
    EXPECT_EQ(h, 322);
    g->get_max_window_size(w, h);
    EXPECT_EQ(w, 465);
    EXPECT_EQ(h, 322);
  }
  ASSERT_TRUE(rig.gui->is_built());
  std::vector<direzi::ControlInterface*> first;
  for (int i = 0; i < 37; ++i) {
    direzi::ControlInterface* c = rig.ctrl(i);
    ASSERT_NE(c, nullptr) << i;
    first.push_back(c);
    EXPECT_EQ(rig.gui->use_mcl()[std::uint64_t(i)].use_listener()->use_param(), &rig.dsp->get_param_ref(i)) << i;
  }
  // The sound parameters' controls are shown in their groups.
  for (int i : {1, 2, 6, 7, 11, 15, 19, 23, 27, 31, 35, 36}) EXPECT_NE(first[std::size_t(i)]->get_group(), nullptr) << i;
  rig.gui->set_default_state();
  for (int i = 0; i < 37; ++i) EXPECT_EQ(rig.ctrl(i), first[std::size_t(i)]) << i;
  // Info, tempo and edit are one group, at the window's origin; the effect group starts at 161.
  EXPECT_EQ(&rig.gui->use_info_cgi(), &rig.gui->use_tempo_cgi());
  EXPECT_EQ(&rig.gui->use_info_cgi(), &rig.gui->use_edit_cgi());
  EXPECT_EQ(rig.ctrl(1)->get_group(), &rig.gui->use_info_cgi());
  EXPECT_EQ(rig.ctrl(2)->get_coord()._x, 187);
  EXPECT_EQ(rig.ctrl(2)->get_coord()._y, 205);
  EXPECT_EQ(rig.ctrl(1)->get_coord()._y, 114);
  EXPECT_STREQ(rezi::ProductDescriptor::use_instance().view_factory_name, "CocoaViewFactory_Gaspwell_1_2_2");
  EXPECT_STREQ(rezi::ProductDescriptor::use_instance().view_factory_description, "Gaspwell View");
}

TEST(GaspwellGui, SetParamMovesTheControlWithoutAHostEcho) {
  Rig rig;
  for (int i = 1; i < 37; ++i) {
    for (float v : {0.0f, 1.0f}) {
      rig.gui->set_param(i, v, 1);
      EXPECT_NEAR(rig.ctrl(i)->get_val(), v, 1e-6) << i;
    }
  }
  rig.gui->set_param(-1, 0.5f, 1);
  rig.gui->set_param(37, 0.5f, 1);
  EXPECT_TRUE(rig.sent.empty());
}

// A knob with an LFO shows the LFO area's labelled background and its own sub-controls there;
// the comb-mode switch, polarity, filter type and master fader show the plain one.
TEST(GaspwellGui, TheLfoAreaFollowsTheSelectedEditor) {
  Rig rig;
  direzi::BackgroundItem& bkg = rig.gui->use_lfo_bkg();
  const void* with_lfo = Rig::shown(rig.gui->pic("bkg_40_0"));
  const void* plain = Rig::shown(rig.gui->pic("bkg_40_1"));
  ASSERT_NE(with_lfo, plain);
  EXPECT_EQ(Rig::shown(bkg.get_picture()), plain);
  GuiEffect& e = rig.effect();
  NumParamMgrGaspwell* plain_mgrs[4] = {&e.use_polarity_mgr(), &e.use_comb_mode_mgr(), &e.use_filter_type_mgr(),
                                        &e.use_master_mgr()};
  for (int k = 0; k < GuiEffect::NBR_KNOBS; ++k) {
    e.use_knob_mgr(k).select();
    EXPECT_EQ(Rig::shown(bkg.get_picture()), with_lfo) << KNOB_PARAM[k];
    plain_mgrs[k % 4]->select();
    EXPECT_EQ(Rig::shown(bkg.get_picture()), plain) << KNOB_PARAM[k] << " then " << k % 4;
  }
  // The Comb knob's period, depth and waveform are meta-controls 3, 4 and 5, on the sub-controls
  // made for the Comb knob's editor, shown in the LFO group only while it is selected.
  NumParamMgrGaspwell& comb = rig.effect().use_comb_mgr();
  EXPECT_EQ(rig.ctrl(3), comb.use_lfo_per_ctrl());
  EXPECT_EQ(rig.ctrl(4), comb.use_lfo_amp_ctrl());
  EXPECT_EQ(rig.ctrl(5), comb.use_lfo_type_ctrl());
  NumParamMgrGaspwell& fdbk = rig.effect().use_knob_mgr(1);
  EXPECT_EQ(rig.ctrl(8), fdbk.use_lfo_per_ctrl());
  EXPECT_NE(comb.use_lfo_per_ctrl(), fdbk.use_lfo_per_ctrl());
  comb.select();
  EXPECT_EQ(rig.ctrl(3)->get_group(), &rig.gui->use_lfo_cgi());
  EXPECT_EQ(rig.ctrl(8)->get_group(), nullptr);
  fdbk.select();
  EXPECT_EQ(rig.ctrl(3)->get_group(), nullptr);
  EXPECT_EQ(rig.ctrl(8)->get_group(), &rig.gui->use_lfo_cgi());
}

TEST(GaspwellGui, MidiCombModesFadeTheCombKnob) {
  Rig rig;
  direzi::Knob& comb = rig.effect().use_comb();
  struct Case {
    double mode;
    float transparency;
  };
  for (const Case& c : {Case{0.5, 0.25f}, Case{0.0, 1.0f}, Case{1.0, 0.25f}, Case{0.24, 1.0f}}) {
    rig.gui->set_param(1, float(c.mode), 1);
    EXPECT_FLOAT_EQ(comb.get_transparency(), c.transparency) << c.mode;
  }
  // The faded knob still takes edits.
  rig.gui->set_param(1, 1.0f, 1);
  comb.set_val_user(0.3, 200);
  ASSERT_FALSE(rig.sent.empty());
  EXPECT_EQ(rig.sent.back().index, 2);
}

// The switches' pictures: the filter type shows "sw_27_2" in position 1 and "sw_27_1" in 2; the
// LFO waveform shows "sw_11_6" in position 2 and "sw_11_2" in 3. A click between two comb-mode
// lamps selects nothing.
TEST(GaspwellGui, SwitchPositionsShowTheirPictures) {
  Rig rig;
  struct Case {
    direzi::Switch* sw;
    int pos;
    const char* pic;
  };
  auto* wave = dynamic_cast<direzi::Switch*>(rig.ctrl(5));
  ASSERT_NE(wave, nullptr);
  const Case cases[] = {{&rig.effect().use_filter_type(), 0, "sw_27_0"}, {&rig.effect().use_filter_type(), 1, "sw_27_2"},
                        {&rig.effect().use_filter_type(), 2, "sw_27_1"}, {&rig.effect().use_filter_type(), 3, "sw_27_3"},
                        {wave, 2, "sw_11_6"},                             {wave, 3, "sw_11_2"},
                        {wave, 5, "sw_11_3"},                             {wave, 9, "sw_11_9"}};
  for (const Case& c : cases) {
    const direzi::Picture& p = c.sw->use_button_pic(c.pos);
    EXPECT_EQ(Rig::shown(p), Rig::shown(rig.gui->pic(c.pic))) << c.pic;
    EXPECT_EQ(p.get_hot()._x, rig.gui->pic(c.pic).get_hot()._x) << c.pic;
    EXPECT_EQ(p.get_hot()._y, rig.gui->pic(c.pic).get_hot()._y) << c.pic;
  }
  direzi::Switch& mode = rig.effect().use_comb_mode();
  for (auto [y, hit] : {std::pair{-6, true}, std::pair{4, true}, std::pair{5, false}, std::pair{7, false}, std::pair{10, true},
                        std::pair{26, true}, std::pair{37, false}}) {
    bool any = false;
    for (int p = 0; p < 3; ++p) any = any || mode.use_button_pic(p).check_point(direzi::Coord2D(0, y));
    EXPECT_EQ(any, hit) << y;
  }
}

TEST(GaspwellGui, MeterPositionsSpan120UnitsFromMinus98) {
  struct Case {
    double level, pos;
  };
  const Case cases[] = {{0.0, 0.0},
                        {-1.0, 0.0},
                        {1e-7, 0.0},
                        {1.0, 98.0 / 120},
                        {0.1, 58.0 / 120},
                        {std::pow(10.0, 22.0 / 40), 1.0},
                        {3.55, 1.0},
                        {10.0, 1.0},
                        {std::numeric_limits<double>::quiet_NaN(), 0.0}};
  for (const Case& c : cases) EXPECT_NEAR(GuiEffect::meter_pos(c.level), c.pos, 1e-9) << c.level;
  EXPECT_GT(GuiEffect::meter_pos(3.54), 0.999);
  EXPECT_LT(GuiEffect::meter_pos(3.54), 1.0);
  // A change of exactly 1/128 is not shown, a larger one is.
  direzi::VuMeterRail meter;
  double last = 0.5;
  EXPECT_FALSE(GuiEffect::show_meter(meter, last, 0.5 + 1.0 / 128));
  EXPECT_FALSE(GuiEffect::show_meter(meter, last, 0.5 - 1.0 / 128));
  EXPECT_EQ(last, 0.5);
  EXPECT_TRUE(GuiEffect::show_meter(meter, last, 0.5 + 1.0 / 128 + 1e-9));
  EXPECT_NEAR(meter.get_val(), 0.5 + 1.0 / 128, 1e-6);
}

// A host's view on the offscreen window server for the editor to open in.
struct HostView : zolt::test::HostView {
  HostView() : zolt::test::HostView(465, 322) {}
};

// The open editor runs one meter timer however often it is started; its ticks show the DSP's
// levels on the meters, ignore other timers and allocate nothing, like the clip LED's refresh.
// Close stops the timer and the DSP's measurement.
TEST(GaspwellGui, OneMeterTimerWhoseTicksShowTheLevelsWithoutAllocating) {
  HostView host;
  Rig rig;
  GuiEffect& e = rig.effect();
  EXPECT_EQ(e.get_timer_id(), -1);
  ASSERT_EQ(rig.gui->open(host.view), 0);
  EXPECT_TRUE(rig.gui->is_opened());
  const int id = e.get_timer_id();
  EXPECT_GE(id, 0);
  e.activate_vumeters(true);
  EXPECT_EQ(e.get_timer_id(), id);
  std::vector<float> in(2048), l(2048), r(2048);
  for (std::size_t i = 0; i < in.size(); ++i) in[i] = 0.5f * float(std::sin(0.05 * double(i)));
  float* dst[2] = {l.data(), r.data()};
  const float* src[2] = {in.data(), in.data()};
  rig.dsp->do_process_replacing(dst, src, 2048, false);
  float level[2] = {};
  rig.dsp->get_output_level(level);
  ASSERT_GT(level[0], 0.0f);
  direzi::Notify other(id + 1000, 0.0);
  e.send_message(other);
  EXPECT_EQ(e.use_meter(0).get_val(), 0.0);
  direzi::Notify tick(id, 0.0);
  e.send_message(tick);  // warms the meters' drawing
  rig.dsp->do_process_replacing(dst, src, 2048, false);
  direzi::EventListenerInterface* clip = e.use_clip_led().get_listener();
  ASSERT_NE(clip, nullptr);
  clip->send_custom_event(2, nullptr);
  {
    zolt::test::AllocCounter counter;
    e.send_message(tick);
    clip->send_custom_event(2, nullptr);
    e.send_message(tick);
    EXPECT_EQ(counter.count(), 0);
  }
  rig.dsp->get_output_level(level);
  EXPECT_GT(e.use_meter(0).get_val(), 0.0);
  for (int i = 0; i < 2; ++i) EXPECT_NEAR(e.use_meter(i).get_val(), GuiEffect::meter_pos(level[i]), 1.0 / 128 + 1e-6) << i;
  EXPECT_EQ(rig.gui->close(), 0);
  EXPECT_FALSE(rig.gui->is_opened());
  EXPECT_EQ(e.get_timer_id(), -1);
  rig.dsp->get_output_level(level);
  EXPECT_EQ(level[0], 0.0f);
  e.activate_vumeters(false);
  EXPECT_EQ(e.get_timer_id(), -1);
  EXPECT_EQ(rig.gui->close(), 0);
}

// A window that does not open leaves the editor closed: no meters, and close does nothing.
TEST(GaspwellGui, AFailedOpenLeavesTheEditorClosed) {
  Rig rig;
  EXPECT_EQ(rig.gui->close(), 0);
  EXPECT_NE(rig.gui->open(nullptr), 0);
  EXPECT_FALSE(rig.gui->is_opened());
  EXPECT_EQ(rig.effect().get_timer_id(), -1);
  std::vector<float> in(256, 0.5f), l(256), r(256);
  float* dst[2] = {l.data(), r.data()};
  const float* src[2] = {in.data(), in.data()};
  rig.dsp->do_process_replacing(dst, src, 256, false);
  float level[2] = {1, 1};
  rig.dsp->get_output_level(level);
  EXPECT_EQ(level[0], 0.0f) << "the DSP's meters were switched on";
  EXPECT_EQ(rig.gui->close(), 0);
  EXPECT_FALSE(rig.gui->is_opened());
}

TEST(GaspwellGui, PresetMemoriesInTwoRowsOfFour) {
  Rig rig;
  GuiPresets& p = rig.gui->use_presets();
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(p.use_button(i).get_rel_coord()._x, 11 + 16 * (i % 4)) << i;
    EXPECT_EQ(p.use_button(i).get_rel_coord()._y, 20 + 16 * (i / 4)) << i;
    EXPECT_EQ(p.use_button(i).get_group(), &rig.gui->use_preset_cgi()) << i;
  }
  EXPECT_EQ(p.use_button(3).get_rel_coord()._x, 59);
  EXPECT_EQ(p.use_button(7).get_rel_coord()._y, 36);
  // Frames 0, 1 and 2 of a memory show pictures 0, 2 and 2 of its family.
  const direzi::PushButton& b = p.use_button(4);
  const char* frames[3] = {"pb_99_0", "pb_99_2", "pb_99_2"};
  for (int k = 0; k < 3; ++k) EXPECT_EQ(Rig::shown(b.use_button_pic(k)), Rig::shown(rig.gui->pic(frames[k]))) << k;
  EXPECT_EQ(p.use_preset_mgr().get_nbr_presets(), 8);
}

// "can_tempo" counts as a host tempo for any answer but 0: the spin shows and the box takes
// typing only with 0; repeated checks with the same answer change nothing.
TEST(GaspwellGui, TheTempoSpinShowsOnlyWhenTheHostAnswersNoTempo) {
  struct Case {
    double can_tempo;
    bool manual;
  };
  const Case cases[] = {{0.0, true}, {1.0, false}, {-1.0, false}, {std::numeric_limits<double>::quiet_NaN(), false}};
  for (const Case& c : cases) {
    Rig rig(c.can_tempo);
    GuiTempo& t = rig.gui->use_tempo();
    EXPECT_EQ(t.is_manual(), c.manual) << c.can_tempo;
    EXPECT_EQ(rig.gui->use_tempo_cgi().find_ctrl(t.use_spin()) >= 0, c.manual) << c.can_tempo;
    EXPECT_EQ(t.use_tb().is_editable(), c.manual) << c.can_tempo;
    t.check_tempo_ctrl();
    EXPECT_EQ(t.is_manual(), c.manual) << c.can_tempo;
  }
  Rig rig(0.0);
  GuiTempo& t = rig.gui->use_tempo();
  rig.dsp_host.can_tempo = 1.0;
  rig.gui->set_tempo(99.0f);
  EXPECT_FALSE(t.is_manual());
  EXPECT_LT(rig.gui->use_tempo_cgi().find_ctrl(t.use_spin()), 0);
  EXPECT_FALSE(t.use_tb().is_enable());
  // set_tempo's argument is not used: the spin shows the tempo parameter's own value.
  EXPECT_NEAR(t.use_spin().get_val(), rig.dsp->get_param_ref(0).get_val_norm(), 1e-6);
  rig.dsp_host.can_tempo = 0.0;
  t.check_tempo_ctrl();
  EXPECT_TRUE(t.is_manual());
  // A typed tempo that does not scan leaves it; one that scans sets it.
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

TEST(GaspwellGui, TheTimeUnitSwitchSelectsBeatsFromItsMiddleUp) {
  Rig rig;
  direzi::FlipFlop& unit = rig.gui->use_tempo().use_unit();
  for (auto [v, beats] : {std::pair{0.5, true}, std::pair{0.49, false}, std::pair{1.0, true}, std::pair{0.0, false}}) {
    unit.set_val_user(v, 200);
    EXPECT_EQ(rig.gui->get_time_unit().get_unit() == rezi::TimeUnit::UnitType_BEAT, beats) << v;
  }
  EXPECT_TRUE(rig.sent.empty());
}

TEST(GaspwellGui, TheWebAddressEndsWithTheVersion) {
  WebSiteJump jump;
  const std::string a = jump.get_url(rezi::WebSiteJumpInterface::Type_PRODUCT);
  EXPECT_EQ(a, jump.get_url(rezi::WebSiteJumpInterface::Type_PRODUCT));
  const std::string tail = "jump.php?type=product&productid=71&version=290";
  ASSERT_GE(a.size(), tail.size());
  EXPECT_EQ(a.substr(a.size() - tail.size()), tail) << a;
}

TEST(GaspwellGui, TwoEditorsEachBindTheirOwnDsp) {
  Rig a;
  Rig b;
  for (int i = 0; i < 37; ++i) {
    EXPECT_EQ(a.gui->use_mcl()[std::uint64_t(i)].use_listener()->use_param(), &a.dsp->get_param_ref(i)) << i;
    EXPECT_EQ(b.gui->use_mcl()[std::uint64_t(i)].use_listener()->use_param(), &b.dsp->get_param_ref(i)) << i;
  }
  b.gui->set_param(7, 1.0f, 1);
  EXPECT_NE(a.ctrl(7)->get_val(), 1.0);
}

TEST(GaspwellGui, AWindowThatFailsToOpenLeavesTheEditorClosed) {
  Rig rig;
  zolt::test::expect_a_failed_open_leaves_the_editor_closed(rig);
}
