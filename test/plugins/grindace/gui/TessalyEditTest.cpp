// The morph pieces of the preset page on their own: the edit elements that swap the knobs' text
// boxes, the key LED listener, the "Tessaly Mapping" menu over a real engine's hidden-parameter
// bus, and the web-site jump's addresses.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "../GrindaceDspRig.h"
#include "direzi/CtrlGroupItem.h"
#include "direzi/Diode.h"
#include "direzi/PotInterp.h"
#include "direzi/TextBox.h"
#include "direzi/VuMeter.h"
#include "grindace/gui/GuiEdit.h"
#include "grindace/gui/HiddenParams.h"
#include "grindace/gui/TessalyEdit.h"
#include "grindace/gui/WebSiteJump.h"
#include "rezi/HPMgr.h"
#include "support/TessLedsDouble.h"

namespace {

// Two knobs over one shared control group. Activating a knob reaches its listener, then its
// element, which becomes the manager's active one: its boxes enter cgi and those of the element
// before it leave. cgi and mgr are declared first, so they are destroyed after the elements that
// refer to them.
struct EditRig {
  direzi::CtrlGroupItem cgi;
  TessalyEditMgr mgr;
  direzi::PotInterp mode_knob, time_knob;
  direzi::TextBox mode_tb, time_tb, unit_tb;
  TessalyEditElement mode, time;
  TessalyEditListener mode_l, time_l;

  EditRig() {
    mgr.set_edit_cgi(cgi);
    mode.init(mgr, mode_l, {&mode_tb});
    mode_knob.push_back_listener(&mode_l);
    // The list order matters: the value box is placed before the unit box, as the first test
    // checks by position.
    time.init(mgr, time_l, {&time_tb, &unit_tb});
    time_knob.push_back_listener(&time_l);
  }
  // find_ctrl gives a position, and 0 is a valid one, hence >= 0.
  bool shown(const direzi::ControlInterface& c) const { return cgi.find_ctrl(c) >= 0; }
};

}  // namespace

TEST(TessalyEdit, TheLastActivatedKnobShowsItsBoxesAndPutsTheOtherBack) {
  EditRig r;
  r.mode_knob.activate();
  EXPECT_EQ(r.mgr.get_active_element(), &r.mode);
  EXPECT_TRUE(r.shown(r.mode_tb));
  EXPECT_FALSE(r.shown(r.time_tb));
  // Again on the active element: nothing moves.
  r.mode_knob.activate();
  // The count catches a box inserted twice, which shown() can't tell from one inserted once.
  EXPECT_EQ(r.cgi.get_nbr_controls(), 1);
  // The time knob: the mode knob goes inactive, its box leaves, the value then the unit box come.
  r.time_knob.activate();
  EXPECT_FALSE(r.mode_knob.is_activated());
  EXPECT_TRUE(r.time_knob.is_activated());
  EXPECT_FALSE(r.shown(r.mode_tb));
  // Position 0 also proves that the mode box was taken out before the new ones came in.
  EXPECT_EQ(r.cgi.find_ctrl(r.time_tb), 0);
  EXPECT_EQ(r.cgi.find_ctrl(r.unit_tb), 1);
  EXPECT_EQ(r.cgi.get_nbr_controls(), 2);
  EXPECT_EQ(r.mgr.get_active_element(), &r.time);
}

TEST(TessalyEdit, ElementsWithoutListenerManagerOrElementDoNothing) {
  EditRig r;
  r.mode_knob.activate();
  // An element whose listener is on no knob yet: hide does nothing.
  TessalyEditElement loose;
  TessalyEditListener loose_l;
  direzi::TextBox loose_tb;
  // loose_l has its element but was never pushed to a knob, so show() can place the box while
  // hide() has no knob to put back.
  loose.init(r.mgr, loose_l, {&loose_tb});
  loose.show();
  ASSERT_TRUE(r.shown(loose_tb));
  loose.hide();
  EXPECT_TRUE(r.shown(loose_tb));
  EXPECT_TRUE(r.mode_knob.is_activated());
  EXPECT_TRUE(r.shown(r.mode_tb));
  // A listener without element, and a restored element, do nothing.
  TessalyEditListener alone;
  // Never passed to an init, so the activation has no element to reach and must simply return.
  alone.activate();
  // restore() empties the box list and unties the element; the three calls after it must leave the
  // mode element active with its box in place.
  r.time.restore();
  EXPECT_TRUE(r.time.use_tb_list().empty());
  r.time.show();
  r.time.hide();
  r.time.notify_activation();
  EXPECT_EQ(r.mgr.get_active_element(), &r.mode);
  EXPECT_TRUE(r.shown(r.mode_tb));
}

namespace {

using FakeLeds = zolt::test::TessLedsDouble;

// Counts the values the LED takes.
struct LedSpy : direzi::DefaultEventListener {
  int sets = 0;
  // Returns v unchanged, so that counting doesn't alter what the LED stores.
  double change_num_val(double v, int) override {
    ++sets;
    return v;
  }
};

}  // namespace

TEST(TessalyVuListener, AnLedFollowsItsKeyOnTicksOnlyWhenTheLevelMoves) {
  FakeLeds leds;
  direzi::VuMeterLed led;
  TessalyVuListener l;
  LedSpy spy;
  l.init(leds, 3);
  led.push_back_listener(&l);
  led.push_back_listener(&spy);
  l.send_custom_event(0, nullptr);
  EXPECT_EQ(spy.sets, 0) << "a key at 0 is never set";
  // 0.5 is exact in float and in double, so the comparison with the LED's value below needs no
  // tolerance.
  leds.val[3] = 0.5f;
  l.send_custom_event(1, nullptr);
  EXPECT_EQ(spy.sets, 0) << "event 1 is no tick";
  l.send_custom_event(0, nullptr);
  EXPECT_EQ(spy.sets, 1);
  EXPECT_DOUBLE_EQ(led.get_val(), 0.5);
  l.send_custom_event(0, nullptr);
  EXPECT_EQ(spy.sets, 1);
  leds.val[2] = 1;
  l.refresh_led_state();
  EXPECT_EQ(spy.sets, 1) << "another key";
  // Every ordered comparison with NaN is false, so a change test such as |new - old| > limit would
  // miss it; the second set pins that it gets through.
  leds.val[3] = std::numeric_limits<float>::quiet_NaN();
  l.refresh_led_state();
  EXPECT_EQ(spy.sets, 2) << "a level that is no number is shown";
}

namespace {

struct OffsetRig {
  grtest::Rig engine;
  HPGuiMgr mgr;
  rezi::HPGuiCmd cmd;
  direzi::EmptyCtrl ctrl;
  TessListenerOffset l;

  OffsetRig() {
    rezi::HPMainMgr& main = engine.dsp->use_hp_main_mgr();
    main.set_gui_mgr(mgr);
    cmd.set_main_mgr(main);
    EXPECT_EQ(mgr.init(*engine.dsp), 0);
    l.init();
    l.set_meta_list(*mgr.use_hp_mcl());
    l.set_cmd(cmd);
    l.associate_param(2, mgr.use_param_ref(2));
    (*mgr.use_hp_mcl())[2].connect(ctrl, l);
  }
  // engine is declared before mgr and so outlives it; without this call its main manager would
  // still refer to a destroyed GUI manager while the engine is torn down.
  ~OffsetRig() { engine.dsp->use_hp_main_mgr().clear_gui_mgr(); }
  // Gives the checked entry or -1 for none, and fails the test if more than one is checked.
  int checked() {
    int k = -1;
    for (int i = 0; i < TessListenerOffset::NBR_ITEMS; ++i) {
      if (l.use_item(i).is_checked()) {
        EXPECT_EQ(k, -1) << "two entries checked";
        k = i;
      }
    }
    return k;
  }
};

}  // namespace

TEST(TessListenerOffset, TheMappingMenuListsAllOctavesOffAndTenOctaves) {
  OffsetRig r;
  auto& menu = static_cast<direzi::MenuList&>(r.l.use_menu_list());
  EXPECT_EQ(menu.get_label(), "Tessaly Mapping");
  EXPECT_EQ(menu.get_size(), 12);
  EXPECT_EQ(r.l.use_item(0).get_label(), "All octaves");
  EXPECT_EQ(r.l.use_item(1).get_label(), "No MIDI control");
  EXPECT_EQ(r.l.use_item(2).get_label(), "Octave 1");
  EXPECT_EQ(r.l.use_item(11).get_label(), "Octave 10");
  // The check rule, halves up.
  const struct {
    // Entry = floor(v + 0.5) + 2, with no tick outside 0..11: 1.49 gives 1 + 2 = 3, -2.5 gives -2
    // + 2 = 0, 9.5 gives 10 + 2 = 12 and so none. 1e300 doesn't fit an int, so the range has to be
    // tested before any conversion.
    double v;
    int entry;
  } cases[] = {{-2, 0}, {-1, 1}, {0, 2}, {9, 11}, {9.6, -1}, {9.5, -1}, {-2.5, 0}, {-2.6, -1}, {1.49, 3},
               {std::numeric_limits<double>::quiet_NaN(), -1}, {1e300, -1}};
  for (const auto& c : cases) {
    r.l.refresh_menu(c.v);
    EXPECT_EQ(r.checked(), c.entry) << c.v;
  }
}

TEST(TessListenerOffset, AChoiceGoesOverTheBusAndTheTickFollowsTheValueThatComesBack) {
  OffsetRig r;
  const rezi::NormalizedParamInterface& p = r.mgr.use_param_ref(2);
  // A stale tick set by hand: the choice below must clear it, or checked() would find two.
  r.l.use_item(5).set_check(true);
  ASSERT_NE(r.l.use_item(1).use_listener(), nullptr);
  // "No MIDI control".
  EXPECT_EQ(r.l.use_item(1).use_listener()->act(), 0);
  EXPECT_EQ(p.get_val_norm(), p.normalize_val(-1));
  EXPECT_DOUBLE_EQ(p.get_val(), -1);
  EXPECT_EQ(r.checked(), 1);
  // "Octave 10", then a restore that moves the parameter on the engine's side.
  r.l.use_item(11).use_listener()->act();
  EXPECT_DOUBLE_EQ(p.get_val(), 9);
  EXPECT_EQ(r.checked(), 11);
  // Set from the engine's side, with no menu action: the tick moves to 0 + 2 = 2 only if the
  // change travels back over the bus.
  r.engine.dsp->use_hp_dsp_cmd().set_param(2, p.normalize_val(0));
  EXPECT_EQ(r.checked(), 2);
  // Puts the tick on entry 7 while the parameter stays at 0; update_display() must read the
  // parameter again and return it to entry 2.
  r.l.refresh_menu(5);
  r.l.update_display();
  EXPECT_EQ(r.checked(), 2);
}

TEST(WebSiteJump, TheFourAddressesAreTheJumpPageOverHttpsWithTheProductAndVersion) {
  // One object serves all four kinds in turn, so a tail left over from the previous kind would
  // show.
  WebSiteJump j;
  const std::string base = "https://www.zoltwerks.com/jump.php?type=product&productid=142&version=306";
  const struct {
    rezi::WebSiteJumpInterface::Type type;
    std::string tail;
  } cases[] = {{rezi::WebSiteJumpInterface::Type_PRODUCT, ""},
               {rezi::WebSiteJumpInterface::Type_UPDATE, "&action=update"},
               {rezi::WebSiteJumpInterface::Type_PRESET, "&action=preset"},
               {rezi::WebSiteJumpInterface::Type_DOCUMENTATION, "&action=documentation"}};
  for (const auto& c : cases) {
    EXPECT_EQ(std::string(j.get_url(c.type)), base + c.tail);
    // Rebuilt, not appended.
    EXPECT_EQ(std::string(j.get_url(c.type)), base + c.tail);
  }
}

TEST(GuiEdit, TheValueBoxAnswersOverTheWholeReadOutStrip) {
  // The strip spans x -88..249 and y -20..11, both ends included. Each missing point lies one unit
  // beyond a different edge.
  const struct {
    int x, y;
    bool hit;
  } cases[] = {{-88, -20, true}, {249, 11, true}, {0, 0, true},    {250, 0, false},
               {0, 12, false},   {-89, 0, false}, {0, -21, false}, {-88, 11, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(GuiEdit_main_edit_custom_checker.check_point(direzi::Coord2D(c.x, c.y)), c.hit) << c.x << "," << c.y;
  }
}
