// The frequency shifter's editor on its generated skin, driven without a host window: its size
// and single build, every parameter on a placed control of its own DSP, host changes shown
// without an echo and out-of-range calls refused, the controls' places, the LEDs, the time unit
// and its notches, the tempo section with and without a host tempo (also a tempo change handed
// over from another thread), and the web-page address.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include <SanguelGui.h>

#include "rezi/NormalizedParamInterface.h"
#include "rezi/ProductDescriptor.h"
#include "sanguel/SanguelDsp.h"
#include "support/AllocCounter.h"
#include "support/EditorRig.h"

namespace {

// A built editor over its own DSP object.
struct Rig : zolt::test::EditorRig<SanguelDsp, SanguelGui> {
  explicit Rig(double can_tempo = 1.0) : EditorRig("Sanguel.component", SANGUEL_SKIN_DIR, can_tempo) {}
};

}  // namespace

namespace {

TEST(SanguelGui, FixedSizeBuiltOnceAndEveryParameterOnAPlacedControl) {
  Rig rig;
  int w = 0, h = 0;
  rig.gui->get_window_size(w, h);
  EXPECT_EQ(w, 380);
  EXPECT_EQ(h, 450);
  rig.gui->get_max_window_size(w, h);
  EXPECT_EQ(w, 380);
  EXPECT_EQ(h, 450);
  ASSERT_TRUE(rig.gui->is_built());
  std::vector<direzi::ControlInterface*> first;
  for (int i = 0; i < 12; ++i) {
    direzi::ControlInterface* c = rig.ctrl(i);
    ASSERT_NE(c, nullptr) << i;
    first.push_back(c);
    EXPECT_EQ(rig.gui->use_mcl()[std::uint64_t(i)].use_listener()->use_param(), &rig.dsp->get_param_ref(i)) << i;
  }
  const int nbr_effect = rig.gui->use_effect_cgi().get_nbr_controls();
  rig.gui->set_default_state();
  for (int i = 0; i < 12; ++i) EXPECT_EQ(rig.ctrl(i), first[std::size_t(i)]) << i;
  EXPECT_EQ(rig.gui->use_effect_cgi().get_nbr_controls(), nbr_effect);
  EXPECT_STREQ(rezi::ProductDescriptor::use_instance().view_factory_name, "CocoaViewFactory_Sanguel_1_4_2");
  EXPECT_STREQ(rezi::ProductDescriptor::use_instance().view_factory_description, "Sanguel View");
}

TEST(SanguelGui, ControlsSitAtTheirWindowPlaces) {
  Rig rig(0.0);
  SanguelGui& g = *rig.gui;
  struct Case {
    const char* what;
    direzi::ControlInterface* c;
    int x, y;
  };
  const Case cases[] = {
      {"mix", &g.use_effect().use_mix_fader(), 135, 102},    {"amount", &g.use_effect().use_amount_knob(), 189, 175},
      {"routing", &g.use_dly().use_routing_ctrl(), 188, 254}, {"time", &g.use_dly().use_time_ctrl(), 137, 257},
      {"fdbk", &g.use_dly().use_fdbk_ctrl(), 239, 257},       {"env amnt", &g.use_env().use_amount_ctrl(), 137, 324},
      {"period", &g.use_lfo().use_per_ctrl(), 109, 408},      {"depth", &g.use_lfo().use_depth_ctrl(), 267, 408},
      {"waveform", &g.use_lfo().use_wf_ctrl(), 141, 391},     {"spin", &g.use_tempo().use_spin(), 102, 173},
      {"tempo", &g.use_tempo().use_val_tb(), 36, 168},        {"unit", &g.use_tempo().use_unit_ff(), 69, 129},
      {"preset 3", &g.use_presets().use_button(3), 271, 32},  {"setup", &g.use_info().use_setup_button(), 301, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.c->get_coord()._x, c.x) << c.what;
    EXPECT_EQ(c.c->get_coord()._y, c.y) << c.what;
    EXPECT_NE(c.c->get_group(), nullptr) << c.what;
  }
  // The setup button belongs to the presets group.
  EXPECT_GE(g.use_preset_cgi().find_ctrl(g.use_info().use_setup_button()), 0);
}

TEST(SanguelGui, HostChangesMoveTheControlWithoutAnEchoAndBadIndicesAreRefused) {
  Rig rig;
  for (int i = 0; i < 12; ++i) {
    for (float v : {0.0f, 1.0f}) {
      rig.gui->set_param(i, v, 1);
      EXPECT_NEAR(rig.ctrl(i)->get_val(), v, 1e-6) << i;
    }
  }
  std::vector<double> before;
  for (int i = 0; i < 12; ++i) before.push_back(rig.ctrl(i)->get_val());
  for (int bad : {-1, 12, 1000}) {
    rig.gui->set_param(bad, 0.5f, 1);
    rig.gui->set_control_top_layer_pic(bad, 1);
  }
  for (int i = 0; i < 12; ++i) EXPECT_EQ(rig.ctrl(i)->get_val(), before[std::size_t(i)]) << i;
  EXPECT_TRUE(rig.sent.empty());
  // Picture lookups outside the table give an empty picture.
  EXPECT_EQ(rig.gui->frame_pic("tl_01_1", 1).get_data(), nullptr);
  EXPECT_EQ(rig.gui->frame_pic("no_such_pic", 0).get_data(), nullptr);
  EXPECT_NE(rig.gui->frame_pic("tb_02_00", 10).get_data(), nullptr);
}

TEST(SanguelGui, LedsFollowTheirParametersAwayFromZero) {
  Rig rig;
  struct Case {
    int index;
    double val;
    double led;
  };
  const Case cases[] = {{4, 0.0, 0}, {4, 0.0005, 0}, {4, 0.002, 1},   {11, 0.0, 0},  {11, 0.0005, 0},
                        {11, 0.002, 1}, {6, 0.5, 0}, {6, 0.497, 0},   {6, 0.503, 0}, {6, 0.49, 1}, {6, 0.51, 1}};
  for (const Case& c : cases) {
    rig.gui->set_param(c.index, float(c.val), 1);
    direzi::FlipFlop& led = c.index == 4 ? rig.gui->use_lfo().use_led()
                            : c.index == 6 ? rig.gui->use_env().use_led()
                                           : rig.gui->use_dly().use_led();
    EXPECT_EQ(led.get_val(), c.led) << c.index << " at " << c.val;
    // This edition draws no LED.
    EXPECT_EQ(led.get_group(), nullptr);
  }
}

TEST(SanguelGui, TheTimeUnitSwitchGivesNotchesInBeatsAndKeepsTheDspTempo) {
  Rig rig;
  rezi::TimeUnit& dsp_unit = rig.dsp->get_time_unit();
  dsp_unit.set_tempo(120);
  direzi::FlipFlop& unit = rig.gui->use_tempo().use_unit_ff();
  const auto notches = [](direzi::Knob& k) { return k.use_notch_list() != nullptr ? k.use_notch_list()->size() : 0u; };
  unit.set_val_user(1.0, 200);
  EXPECT_EQ(dsp_unit.get_unit(), rezi::TimeUnit::UnitType_BEAT);
  EXPECT_EQ(notches(rig.gui->use_dly().use_time_ctrl()), 20u);
  EXPECT_EQ(notches(rig.gui->use_lfo().use_per_ctrl()), 31u);
  unit.set_val_user(0.0, 200);
  EXPECT_EQ(dsp_unit.get_unit(), rezi::TimeUnit::UnitType_SEC);
  EXPECT_EQ(notches(rig.gui->use_dly().use_time_ctrl()), 0u);
  EXPECT_EQ(notches(rig.gui->use_lfo().use_per_ctrl()), 0u);
  // A unit handed to the editor brings its kind only: the tempo stays the DSP's.
  rezi::TimeUnit other;
  other.set_unit(rezi::TimeUnit::UnitType_BEAT);
  other.set_tempo(60);
  rig.gui->change_time_unit(other);
  EXPECT_EQ(dsp_unit.get_unit(), rezi::TimeUnit::UnitType_BEAT);
  EXPECT_EQ(dsp_unit.get_tempo(), 120);
}

TEST(SanguelGui, TheSpinShowsOnlyWithoutAHostTempoAndTypingSetsTheTempo) {
  for (double can_tempo : {0.0, 1.0}) {
    Rig rig(can_tempo);
    GuiTempo& t = rig.gui->use_tempo();
    const bool manual = can_tempo == 0.0;
    EXPECT_EQ(t.is_spin_shown(), manual) << can_tempo;
    EXPECT_EQ(rig.gui->use_tempo_cgi().find_ctrl(t.use_spin()) >= 0, manual) << can_tempo;
    t.check_tempo_ctrl();
    EXPECT_EQ(rig.gui->use_tempo_cgi().get_nbr_controls(), manual ? 3 : 2);
    if (!manual) continue;
    t.use_val_tb().set_text("130");
    t.use_val_tb().get_listener()->send_custom_event(2, nullptr);
    // The spin takes it and the host hears it (the host then sets the parameter).
    EXPECT_NEAR(t.use_spin().get_val(), rig.dsp->get_param_ref(0).normalize_val(130.0), 1e-6);
    ASSERT_FALSE(rig.sent.empty());
    EXPECT_EQ(rig.sent.back().index, 0);
  }
}

TEST(SanguelGui, ATempoChangeFromTheRenderPathWaitsForTheMainThread) {
  Rig rig(1.0);
  GuiTempo& t = rig.gui->use_tempo();
  ASSERT_FALSE(t.is_spin_shown());
  rig.dsp_host.can_tempo = 0.0;
  std::thread render([&] { rig.gui->set_tempo(140); });
  render.join();
  // Nothing of the window changed on the other thread.
  EXPECT_FALSE(t.is_spin_shown());
  rig.gui->apply_pending_tempo();
  EXPECT_TRUE(t.is_spin_shown());
  // Applied once.
  rig.dsp_host.can_tempo = 1.0;
  rig.gui->apply_pending_tempo();
  EXPECT_TRUE(t.is_spin_shown());
}

TEST(SanguelGui, TheWebAddressCarriesProductVersionAndSkin) {
  WebSiteJump jump;
  const std::string product = jump.get_url(rezi::WebSiteJumpInterface::Type_PRODUCT);
  const std::string suffix = "/jump.php?type=product&productid=32&version=322&skin=0";
  ASSERT_GE(product.size(), suffix.size());
  EXPECT_EQ(product.substr(product.size() - suffix.size()), suffix);
  const std::string doc = jump.get_url(rezi::WebSiteJumpInterface::Type_DOCUMENTATION);
  EXPECT_NE(doc.find(suffix + "&action=documentation"), std::string::npos) << doc;
}

}  // namespace

// The editor's timer tick, with or without a tempo handed over, and host changes allocate
// nothing once the texts have been written once.
TEST(SanguelGui, TicksAndHostChangesAllocateNothing) {
  Rig rig(0.0);
  rig.gui->set_tempo(120);
  rig.gui->apply_pending_tempo();
  for (int i = 0; i < 12; ++i) rig.gui->set_param(i, 0.25f, 1);
  zolt::test::AllocCounter counter;
  for (int k = 0; k < 4; ++k) {
    rig.gui->set_tempo(120);
    rig.gui->apply_pending_tempo();
    rig.gui->apply_pending_tempo();
    rig.gui->set_param(4, k % 2 == 0 ? 0.25f : 0.0f, 1);
  }
  EXPECT_EQ(counter.count(), 0);
}

TEST(SanguelGui, AWindowThatFailsToOpenLeavesTheEditorClosed) {
  Rig rig;
  zolt::test::expect_a_failed_open_leaves_the_editor_closed(rig);
}
