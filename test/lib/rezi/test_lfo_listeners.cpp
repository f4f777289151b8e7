// The LFO sub-control listeners of a numeric editor, the threshold LED and the time-notch
// listener, on plain toolkit controls.

#include <gtest/gtest.h>

#include <string>

#include "ParamTestSupport.h"
#include "basic/SharedPtr.h"
#include "direzi/ControlInterface.h"
#include "direzi/TextBox.h"
#include "rezi/LfoCtrlListeners.h"
#include "rezi/LfoPerCtrlListener.h"
#include "rezi/NumParamMgrInterface.h"
#include "rezi/ParamLfo.h"
#include "rezi/TimeUnit.h"

namespace {

// Both hooks have empty bodies, so whatever a test sees happen comes from the listeners or the
// base class, not from this editor.
class NumEd : public rezi::NumParamMgrInterface {
protected:
  void do_select() override {}
  void do_change_time_unit(const rezi::TimeUnit&) override {}
};

// Each notch is four times the one before it, which makes the four evenly spaced on a logarithmic
// scale.
const double NOTCH_BEATS[] = {1.0 / 16, 0.25, 1, 4};

// Depth, period and waveform of "Tone X" at indices 0, 1, 2, each on its control, with the
// depth and period boxes and a waveform box.
struct Rig {
  rezi::TimeUnit tu;
  rezi::ParamLfoDepth depth;
  rezi::ParamLfoPer<rezi::TimeUnit::UnitType_BEAT> per;
  rezi::ParamLfoWf wf;
  zolt::test::Bridge bridge;
  NumEd ed;
  direzi::ControlInterface amp_knob, per_knob, wf_sel;
  direzi::TextBox amp_box, per_box, wf_box;
  basic::SharedPtr<rezi::NumParamListener> amp_ctrl{new rezi::LfoAmpCtrlListener};
  basic::SharedPtr<rezi::NumParamListener> amp_tb{new rezi::LfoAmpTbListener};
  basic::SharedPtr<rezi::LfoPerCtrlListener> per_ctrl{new rezi::LfoPerCtrlListener(NOTCH_BEATS, 4)};
  basic::SharedPtr<rezi::NumParamListener> per_tb{new rezi::LfoPerTbListener};
  basic::SharedPtr<rezi::NumParamListener> wf_ctrl{new rezi::LfoTypeCtrlListener};
  basic::SharedPtr<rezi::NumParamListener> wf_tb{new rezi::LfoPerTbListener};  // any box listener

  Rig() {
    tu.set_unit(rezi::TimeUnit::UnitType_BEAT);
    depth.init(0.0, 0, "Tone X");
    per.init(1.0, 1, "Tone X", tu);
    wf.init(0.0, 2, "Tone X");
    // The order matches the indices 0, 1 and 2 given to init above and to bind below; keep the
    // three in step.
    bridge.params = {&depth, &per, &wf};
    ed.set_lfo_amp_ctrl_listener_sptr(amp_ctrl);
    ed.set_lfo_amp_tb_listener_sptr(amp_tb);
    ed.set_lfo_per_ctrl_listener_sptr(per_ctrl);
    ed.set_lfo_per_tb_listener_sptr(per_tb);
    ed.set_lfo_type_ctrl_listener_sptr(wf_ctrl);
    ed.set_lfo_type_tb_listener_sptr(wf_tb);
    bind(amp_knob, *amp_ctrl, 0, depth);
    bind(per_knob, *per_ctrl, 1, per);
    bind(wf_sel, *wf_ctrl, 2, wf);
    // The box listeners get neither a parameter nor a host here, so an edit that reaches the
    // bridge has gone through a knob's listener, found by way of the editor.
    amp_box.set_listener(amp_tb.get());
    per_box.set_listener(per_tb.get());
    wf_box.set_listener(wf_tb.get());
  }
  ~Rig() {
    // The casts are needed because a braced list in a range-for must have elements of one type,
    // and the boxes' addresses are of a derived type.
    for (direzi::ControlInterface* c : {&amp_knob, &per_knob, &wf_sel, static_cast<direzi::ControlInterface*>(&amp_box),
                                        static_cast<direzi::ControlInterface*>(&per_box),
                                        static_cast<direzi::ControlInterface*>(&wf_box)}) {
      // The controls were given plain pointers to the listeners. This runs before any member is
      // destroyed, so the order in which controls and listeners go does not matter.
      c->set_listener(nullptr);
    }
  }
  void bind(direzi::ControlInterface& c, rezi::NumParamListener& l, int index, rezi::NormalizedParamInterface& p) {
    l.associate_param(index, p);
    l.set_host(bridge);
    c.set_listener(&l);
  }
  // Setting the text sends no edit by itself; the event makes the listener read the box. The
  // default, 2, is the one acted on, while 0 serves below as one that is ignored.
  static void type(direzi::TextBox& box, rezi::NumParamListener& l, const char* txt, long event = 2) {
    box.set_text(txt);
    l.send_custom_event(event, nullptr);
  }
};

TEST(LfoCtrlListeners, TypedDepthMovesTheKnobAsAUserEditAndShowsThePercentage) {
  Rig r;
  Rig::type(r.amp_box, *r.amp_tb, "25");
  EXPECT_DOUBLE_EQ(r.amp_knob.get_val(), 0.25);
  // Exactly one edit: rewriting the box as "25.00 %" must not come back as a second one.
  ASSERT_EQ(r.bridge.sent.size(), 1u);
  EXPECT_EQ(r.bridge.sent[0].index, 0);
  EXPECT_EQ(r.bridge.sent[0].priority, 200);
  EXPECT_STREQ(r.amp_box.get_text(), "25.00 %");
  EXPECT_FLOAT_EQ(r.depth.get_val_norm(), 0.25f);
  // Full depth: the number is cut to five characters.
  r.amp_ctrl->change_num_val(1.0, 200);
  // "100.00" has six characters and loses its last zero, whereas "25.00" above has five and stays
  // whole.
  EXPECT_STREQ(r.amp_box.get_text(), "100.0 %");
}

TEST(LfoCtrlListeners, TypedPeriodMovesThePeriodKnob) {
  Rig r;
  Rig::type(r.per_box, *r.per_tb, "4");
  // The typed 4 is in beats, the unit the rig has set; the parameter's own mapping gives the
  // expected knob position.
  EXPECT_NEAR(r.per_knob.get_val(), r.per.normalize_val(4.0), 1e-7);
  ASSERT_EQ(r.bridge.sent.size(), 1u);
  EXPECT_EQ(r.bridge.sent[0].index, 1);
  EXPECT_EQ(r.bridge.sent[0].priority, 200);
}

TEST(LfoCtrlListeners, UnreadableTextOtherEventsAndMissingCompanionsChangeNothing) {
  {
    Rig r;
    Rig::type(r.amp_box, *r.amp_tb, "abc");
    Rig::type(r.per_box, *r.per_tb, "???");
    // "50" is readable, so only the event number can stop this one.
    Rig::type(r.amp_box, *r.amp_tb, "50", 0);
    EXPECT_TRUE(r.bridge.sent.empty());
    EXPECT_EQ(r.amp_knob.get_val(), 0.0);
    // The text is still as typed, not reformatted to "50.00 %".
    EXPECT_STREQ(r.amp_box.get_text(), "50");
  }
  {
    Rig r;
    // The rig's own pointer keeps the knob's listener alive and attached; only the editor's link
    // to it is gone.
    r.ed.set_lfo_amp_ctrl_listener_sptr(basic::SharedPtr<rezi::NumParamListener>());
    Rig::type(r.amp_box, *r.amp_tb, "50");
    EXPECT_TRUE(r.bridge.sent.empty());
  }
}

TEST(LfoCtrlListeners, WaveformSelectorShowsTheName) {
  Rig r;
  const struct {
    double norm;
    const char* name;
  } cases[] = {{0.0, "Sine"}, {2.0 / 9, "Square"}, {5.0 / 9, "Ramp Down"}, {1.0, "Red Noise"}};
  for (const auto& c : cases) {
    EXPECT_EQ(r.wf_ctrl->change_num_val(c.norm, 200), c.norm);
    EXPECT_STREQ(r.wf_box.get_text(), c.name);
  }
  // Without a waveform box nothing is written.
  r.ed.set_lfo_type_tb_listener_sptr(basic::SharedPtr<rezi::NumParamListener>());
  r.wf_box.set_text("x");
  // This value would write "Sine" if a box were still linked.
  r.wf_ctrl->change_num_val(0.0, 200);
  EXPECT_STREQ(r.wf_box.get_text(), "x");
}

TEST(ListenerLedThres, SwitchesOnlyWhenTheValueCrossesTheThreshold) {
  for (double thr : {0.001, 0.101}) {
    direzi::ControlInterface watched, led;
    rezi::ListenerLedThres l;
    l.set_led_ctrl(led);
    l.set_threshold(thr);
    const struct {
      // The steps share one listener, so their order matters. With 0.001, the value 0.002 lights
      // the LED and a fall to exactly 0.001 leaves it lit; after 0 has put it out, 0.001 leaves it
      // dark. Equality never switches it, from either side.
      double v;
      double led_after;
    } steps[] = {{thr / 2, 0}, {thr * 2, 1}, {thr, 1}, {thr * 3, 1}, {0, 0}, {thr, 0}};
    for (const auto& s : steps) {
      EXPECT_EQ(l.change_num_val(s.v, 200), s.v);
      EXPECT_EQ(led.get_val(), s.led_after) << thr << " " << s.v;
    }
  }
}

TEST(TimeNotchListener, NotchesSpreadLogarithmicallyAndTheUnitIsWrittenOnce) {
  NumEd ed;
  basic::SharedPtr<direzi::TextBox> unit_box(new direzi::TextBox);
  ed.set_num_unit_tb_sptr(unit_box);
  rezi::ParamLfoPer<rezi::TimeUnit::UnitType_BEAT> per;
  rezi::TimeUnit tu;
  per.init(1.0, 0, "Period", tu);
  rezi::TimeNotchListener<rezi::NumValListenerInterface, rezi::TimeNListenerTplNaturalizerDefault> l(NOTCH_BEATS, 4);
  l.set_num_param_mgr(ed);
  l.associate_param(0, per);
  const std::vector<double>& pos = l.use_notch_positions();
  ASSERT_EQ(pos.size(), 4u);
  // From 1/16 to 4 is a factor of 64, and 0.25 is 4 times the lowest notch: log 4 / log 64 = 1/3.
  const double expect[4] = {0, 1.0 / 3, 2.0 / 3, 1};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(pos[std::size_t(i)], expect[i], 1e-12) << i;
  tu.set_unit(rezi::TimeUnit::UnitType_BEAT);
  l.change_time_unit(tu);
  EXPECT_STREQ(unit_box->get_text(), "beat");
  // A marker text: any later write of the unit, even of the same one, would replace it.
  unit_box->set_text("kept");
  l.change_time_unit(tu);  // the same unit: nothing to do
  tu.set_tempo(90);
  l.change_time_unit(tu);  // a tempo in beats only remembers it
  EXPECT_STREQ(unit_box->get_text(), "kept");
  tu.set_unit(rezi::TimeUnit::UnitType_SEC);
  l.change_time_unit(tu);
  EXPECT_STREQ(unit_box->get_text(), "s");
}

}  // namespace
