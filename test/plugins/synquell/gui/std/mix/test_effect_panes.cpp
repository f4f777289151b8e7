// The standard edition's effect pane: the four band columns bound to their parameter blocks
// (652 + 141 b + k) and placed on the skin's seats, the delay fader's notches, the links that
// grey the bands and light the LEDs, and the band routing on the path display.

#include <gtest/gtest.h>

#include <GuiPaneEffect.h>

#include "PaneChecks.h"
#include "direzi/MouseClick.h"
#include "direzi/Rect.h"
#include "rezi/TimeUnit.h"

namespace {

using stdmix::Binding;
using stdmix::Kind;
using stdmix::Placed;

constexpr GuiPaneLayout::CgiType GLOBAL = GuiPaneLayout::CgiType_EFFECT_GLOBAL;

GuiPaneLayout::CgiType band_item(int b) { return GuiPaneLayout::CgiType(GuiPaneLayout::CgiType_EFFECT_BAND_0 + b); }

// Window origins of the band items and of the global item while the effect pane is shown.
direzi::Coord2D origin_of(GuiPaneLayout::CgiType item) {
  return item == GLOBAL ? direzi::Coord2D(495, 109) : direzi::Coord2D(15 + 120 * (item - band_item(0)), 109);
}

struct EffectPanes : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(rig.ok);
    rig.pane().show_pane(2);
  }
  GuiPaneEffect& effect() { return rig.pane().use_pane_effect(); }
  GuiPaneEffectBand& band(int b) { return effect().use_band(b); }
  // A control that is not a parameter's: in its item once, at its place, on its seat.
  void expect_at(const direzi::ControlInterface& ctrl, GuiPaneLayout::CgiType item, const char* design, int x, int y) {
    EXPECT_EQ(stdmix::count_in(rig.item(item), ctrl), 1);
    EXPECT_EQ(ctrl.get_rel_coord(), direzi::Coord2D(x, y));
    const direzi::Coord2D at = origin_of(item) + direzi::Coord2D(x, y);
    EXPECT_EQ(ctrl.get_coord(), at);
    EXPECT_TRUE(stdmix::skin_has(design, FbtSkinStdPane_EFFECT, at._x, at._y)) << design;
  }
  void expect_placed(const Placed& c) {
    SCOPED_TRACE(testing::Message() << "parameter " << c.param);
    const direzi::ControlInterface* ctrl = rig.bound(c.param);
    ASSERT_NE(ctrl, nullptr);
    EXPECT_TRUE(stdmix::is_kind(ctrl, c.kind));
    if (c.design != nullptr) {
      expect_at(*ctrl, c.item, c.design, c.x, c.y);
    } else {
      EXPECT_EQ(stdmix::count_in(rig.item(c.item), *ctrl), 1);
      EXPECT_EQ(ctrl->get_rel_coord(), direzi::Coord2D(c.x, c.y));
    }
    EXPECT_EQ(stdmix::binding_of(rig.gui, c.param), c.binding);
  }
  // The delay-link (first) or cutoff-link LEDs of the four bands and of the global part.
  std::vector<double> leds(bool delay) {
    std::vector<double> v;
    for (int b = 0; b < 4; ++b) v.push_back((delay ? band(b).use_delay_lnk_led() : band(b).use_cutoff_lnk_led()).get_val());
    GuiPaneEffectGlob& g = effect().use_glob();
    v.push_back((delay ? g.use_delay_lnk_led() : g.use_cutoff_lnk_led()).get_val());
    return v;
  }
  int mask(int b) { return band(b).use_band_ctrl_mgr().get_ctrl_mask(); }
  // As a host sets them: the DSP's values and the flip-flops.
  void set_routing(float ser_global, float ser_12, float ser_34) {
    const float val_arr[3] = {ser_global, ser_12, ser_34};
    for (int i = 0; i < 3; ++i) {
      rig.dsp.get_param_ref(649 + i).set_val_norm(val_arr[i]);
      rig.gui.set_param(649 + i, val_arr[i], 100);
    }
  }

  stdmix::StdPaneRig rig;
};

TEST_F(EffectPanes, BandColumnsBindTheirBlocksOnTheirSeats) {
  for (int b = 0; b < 4; ++b) {
    SCOPED_TRACE(testing::Message() << "band " << b);
    const int a = 652 + 141 * b;
    const GuiPaneLayout::CgiType item = band_item(b);
    EXPECT_EQ(band(b).get_param_base(), a);
    const Placed placed_arr[] = {
        {a + 0, Kind::FADER, "fd_34", item, 50, 21, Binding::MODULATED},      // delay time
        {a + 15, Kind::KNOB, "kn_47", item, 19, 101, Binding::MODULATED},     // cutoff
        {a + 29, Kind::KNOB, "kn_47", item, 94, 101, Binding::MODULATED},     // fatness
        {a + 43, Kind::KNOB, "kn_47", item, 57, 101, Binding::MODULATED},     // resonance
        {a + 14, Kind::FILTER_TYPE, nullptr, item, 2, 2, Binding::PLAIN},     // filter type
        {a + 71, Kind::KNOB, "kn_47", item, 19, 152, Binding::MODULATED},     // distortion gain
        {a + 57, Kind::KNOB, "kn_47", item, 57, 152, Binding::MODULATED},     // distortion type
        {a + 85, Kind::KNOB, "kn_47", item, 94, 152, Binding::MODULATED},     // distortion density
        {a + 113, Kind::KNOB, "kn_47", item, 94, 203, Binding::MODULATED},    // band gain
        {a + 127, Kind::KNOB, "kn_47", item, 57, 203, Binding::MODULATED},    // band pan
        {a + 99, Kind::KNOB, "kn_47", item, 19, 203, Binding::MODULATED},     // dry/wet
    };
    for (const Placed& c : placed_arr) {
      expect_placed(c);
      EXPECT_EQ(band(b).use_ctrl(c.param - a), rig.bound(c.param));
    }
    // The filter-type switches over the band's item, the label box between them.
    fb_lib::FilterTypeCtrl& ftc = band(b).use_filt_type_ctrl();
    expect_at(ftc.use_type_switch(), item, "sw_34", 7, 39);
    expect_at(ftc.use_bq_sub_type_switch(), item, "sw_36", 7, 54);
    EXPECT_EQ(ftc.use_cb_sub_type_switch().get_rel_coord(), direzi::Coord2D(7, 54));
    // One slope switch at a time, the one of the filter type, on the slope seat.
    int slopes_shown = 0;
    for (direzi::Switch* sw : {&ftc.use_slope_6122436_switch(), &ftc.use_slope_122436_switch(),
                               &ftc.use_slope_2p4p_switch(), &ftc.use_slope_61218_switch()}) {
      EXPECT_EQ(sw->get_rel_coord(), direzi::Coord2D(60, 54));
      if (stdmix::count_in(rig.item(item), *sw) == 1) {
        ++slopes_shown;
        expect_at(*sw, item, "sw_35", 60, 54);
      }
    }
    EXPECT_EQ(slopes_shown, 1);
    EXPECT_EQ(ftc.use_label_tb().get_rel_coord(), direzi::Coord2D(79, 77));
    // The output rail reads the band's output; the LEDs only show.
    expect_at(band(b).use_vu_out(), item, "vr_06", 52, 228);
    EXPECT_EQ(band(b).use_vu_out().get_listener(), &band(b).use_vu_out_listener());
    EXPECT_EQ(band(b).use_vu_out_listener().get_index_band(), b);
    EXPECT_EQ(band(b).use_vu_out_listener().get_type(), GuiPaneEffectBand::VU_TYPE_OUTPUT);
    expect_at(band(b).use_delay_lnk_led(), item, "ff_18", 100, 24);
    expect_at(band(b).use_cutoff_lnk_led(), item, "ff_18", 9, 82);
    EXPECT_FALSE(band(b).use_delay_lnk_led().is_enable());
    EXPECT_FALSE(band(b).use_cutoff_lnk_led().is_enable());
  }
}

TEST_F(EffectPanes, LinksAndRoutingControlsInTheGlobalItem) {
  const Placed placed_arr[] = {
      {632, Kind::FLIP_FLOP, "ff_04", GLOBAL, 38, 13, Binding::PLAIN},   // delay-time link
      {633, Kind::FLIP_FLOP, "ff_04", GLOBAL, 12, 55, Binding::PLAIN},   // cutoff link
      {634, Kind::FLIP_FLOP, "ff_04", GLOBAL, 12, 74, Binding::PLAIN},   // cutoff link mode
      {635, Kind::KNOB, "kn_47", GLOBAL, 72, 69, Binding::MODULATED},    // cutoff link amount
      {649, Kind::FLIP_FLOP, "ff_04", GLOBAL, 48, 112, Binding::PLAIN},  // global serial routing
      {650, Kind::FLIP_FLOP, "ff_04", GLOBAL, 20, 112, Binding::PLAIN},  // bands 1-2 serial
      {651, Kind::FLIP_FLOP, "ff_04", GLOBAL, 77, 112, Binding::PLAIN},  // bands 3-4 serial
  };
  for (const Placed& c : placed_arr) expect_placed(c);
  GuiPaneEffectGlob& g = effect().use_glob();
  expect_at(g.use_delay_lnk_led(), GLOBAL, "ff_18", 12, 14);
  expect_at(g.use_cutoff_lnk_led(), GLOBAL, "ff_18", 12, 34);
  expect_at(effect().use_path().use_path_switch(), GLOBAL, "sw_38", 3, 136);
  EXPECT_FALSE(effect().use_path().use_path_switch().is_enable());
  // Nothing of the effect pane is expert-only, and pane switches hang the same items back.
  int nbr_arr[5];
  for (int i = 0; i < 5; ++i) nbr_arr[i] = rig.item(GuiPaneLayout::CgiType(band_item(0) + i)).get_nbr_controls();
  for (bool expert : {true, false, true}) {
    rig.pane().set_ui_level_expert(expert);
    rig.pane().show_pane(expert ? 1 : 0);
    rig.pane().show_pane(2);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(rig.item(GuiPaneLayout::CgiType(band_item(0) + i)).get_nbr_controls(), nbr_arr[i]);
  }
}

// In beats the delay fader offers the 21 notes of its table, from 0 to 4 beats; in other units
// none.
TEST_F(EffectPanes, DelayFaderNotchesInBeatsOnly) {
  rezi::TimeUnit tu = rig.gui.get_time_unit();
  tu.set_unit(rezi::TimeUnit::UnitType_BEAT);
  rig.gui.change_time_unit(tu);
  for (int b = 0; b < 4; ++b) {
    auto* fader = dynamic_cast<direzi::Fader*>(band(b).use_ctrl(GuiPaneEffectBand::OFS_DELAY_TIME));
    ASSERT_NE(fader, nullptr);
    ASSERT_NE(fader->use_notch_list(), nullptr) << b;
    const std::vector<double>& notch_arr = *fader->use_notch_list();
    ASSERT_EQ(notch_arr.size(), 21u);
    EXPECT_EQ(notch_arr, band(b).use_delay_listener().use_notch_positions());
    for (std::size_t i = 1; i < notch_arr.size(); ++i) EXPECT_LT(notch_arr[i - 1], notch_arr[i]) << i;
    EXPECT_NEAR(notch_arr.front(), band(b).use_delay_listener().beats_to_norm_pos(0), 1e-12);
    EXPECT_NEAR(notch_arr.back(), band(b).use_delay_listener().beats_to_norm_pos(4), 1e-12);
  }
  tu.set_unit(rezi::TimeUnit::UnitType_SEC);
  rig.gui.change_time_unit(tu);
  for (int b = 0; b < 4; ++b) {
    EXPECT_EQ(dynamic_cast<direzi::Fader*>(band(b).use_ctrl(0))->use_notch_list(), nullptr) << b;
  }
}

// A link makes bands 2 to 4 follow band 1: their delay (bit 0) or cutoff (bit 1) knob greys,
// and the link's LEDs in every band and in the global part light.
TEST_F(EffectPanes, LinksGreyTheFollowingBandsAndLightTheirLeds) {
  const struct {
    int param;
    float val;
    bool delay;
    int bit;
    bool linked;
  } step_arr[] = {
      {632, 1.0f, true, 1, true}, {632, 0.49f, true, 1, false}, {633, 0.5f, false, 2, true}, {633, 0.0f, false, 2, false},
  };
  rig.gui.set_param(632, 0.0f, 100);
  rig.gui.set_param(633, 0.0f, 100);
  for (const auto& s : step_arr) {
    SCOPED_TRACE(testing::Message() << s.param << " = " << s.val);
    rig.gui.set_param(s.param, s.val, 100);
    EXPECT_EQ(mask(0) & s.bit, 0);
    for (int b = 1; b < 4; ++b) EXPECT_EQ(mask(b) & s.bit, s.linked ? s.bit : 0) << b;
    EXPECT_EQ(leds(s.delay), std::vector<double>(5, s.linked ? 1.0 : 0.0));
    EXPECT_EQ(leds(!s.delay), std::vector<double>(5, 0.0));
  }
}

// Code (650 below 0.5) 4 + (649 below 0.5) 2 + (651 below 0.5), shown as code / 7.
TEST_F(EffectPanes, RoutingCodeOnThePathDisplay) {
  GuiPaneMixPath& path = effect().use_path();
  const struct {
    float ser_global, ser_12, ser_34;
    int code;
  } case_arr[] = {{0.5f, 0.5f, 0.5f, 0}, {0, 0, 0, 7}, {1, 0.49f, 1, 4}, {0.2f, 1, 1, 2}, {1, 1, 0, 1}, {1, 1, 1, 0}};
  for (const auto& c : case_arr) {
    set_routing(c.ser_global, c.ser_12, c.ser_34);
    effect().notify_band_path_changed();
    EXPECT_EQ(path.get_path_pattern(), c.code);
    EXPECT_NEAR(path.use_path_switch().get_val(), c.code / 7.0, 1e-6) << c.code;
  }
  // The same code again leaves the display alone.
  path.use_path_switch().set_val_auto(3 / 7.0, 255);
  effect().notify_band_path_changed();
  EXPECT_NEAR(path.use_path_switch().get_val(), 3 / 7.0, 1e-6);
  // A click on a routing flip-flop changes the routing and the display follows.
  set_routing(1, 1, 1);
  effect().notify_band_path_changed();
  direzi::FlipFlop& ser_12 = path.use_ser_12();
  for (auto state : {direzi::MouseMessage::MouseState_MAIN, direzi::MouseMessage::MouseState_RELEASED}) {
    direzi::MouseClick click(direzi::Rect(0, 0, 1, 1), ser_12.get_coord(), state, direzi::MouseMessage::AltKeys_NONE,
                             direzi::MouseMessage::MouseState_RELEASED);
    ser_12.send_message(click);
  }
  EXPECT_LT(rig.dsp.get_param_ref(650).get_val_norm(), 0.5f);
  EXPECT_EQ(path.get_path_pattern(), 4);
  EXPECT_NEAR(path.use_path_switch().get_val(), 4 / 7.0, 1e-6);
}

}  // namespace
