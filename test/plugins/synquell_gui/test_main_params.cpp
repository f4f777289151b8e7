// Main-parameter editors wired by the window: their LFO and ADSR controls, selection into the
// shared editor area, a drag on a band's cutoff knob as the host hears it, the highlight and the
// modulation clipboard.

#include <gtest/gtest.h>

#include <vector>

#include "EditorFixture.h"
#include "direzi/CtrlGroupItem.h"
#include "direzi/Knob.h"
#include "direzi/Switch.h"
#include "rezi/FreqUnit.h"
#include "rezi/MainParamMgrBase.h"
#include "rezi/ModParamMgr.h"
#include "rezi/ParamModTimeBase.h"
#include "rezi/TimeNotch.h"
#include "rezi/TimeUnit.h"
#include "rezi/MetaControl.h"
#include "rezi/NormalizedParamInterface.h"
#include <FbtGuiCtrlSetup.h>
#include <FbtGuiLayout.h>
#include <FbtMainParamMgr.h>
#include <FBTessalyGuiData.h>
#include <OscilloMgrInterface.h>

namespace cocoa = platform::cocoa;
using synqtest::Heard;

namespace {

// The thirteen modulation settings of a parameter follow it directly, so 667 owns 668 to 680, and
// OTHER, 681, is the first index after that block. Tests reach a setting as base plus 1 to 13.
constexpr int CUTOFF_0 = 652 + 15;  // band 0's cutoff
constexpr int OTHER = 652 + 29;     // another modulated parameter of band 0

// A pane's knob of a modulated parameter, placed in the top strip above the keyboard.
struct PaneKnob {
  // The knob gets its look, place and listener first; then the manager is tied to the listener and
  // the parameter index, and the index's meta control to the knob. Members are destroyed in
  // reverse order, so the manager goes before the listener and the knob it was wired with.
  PaneKnob(FBTessalyGui& gui, int index, int x, int y) {
    gui.use_ctrl_setup().setup_kn_54(knob);
    knob.set_rel_coord(direzi::Coord2D(x, y));
    knob.set_listener(&listener);
    gui.set_main_mgr_mod(mgr, listener, index);
    gui.use_mcl()[std::uint64_t(index)].connect(knob, listener);
    direzi::CtrlGroupItem& cgi = gui.use_gui_layout().use_cgi(FbtGuiLayout::CGI_KBD_RIGHT);
    cgi.push_back(knob);
    cgi.refresh_child_coord();
  }
  direzi::Knob knob;
  rezi::MainParamCtrlListener listener;
  FbtMainParamMgr mgr;
};

// Puts two modulated parameters side by side in the strip, at x 400 and 500, so that a test can
// select one, then the other, and compare what each leaves in the shared editor area.
class MainParams : public synqtest::EditorFixture {
protected:
  void SetUp() override {
    EditorFixture::SetUp();
    // Both knobs are in the strip before the window opens.
    a = std::make_unique<PaneKnob>(u.gui(), CUTOFF_0, 400, 30);
    b = std::make_unique<PaneKnob>(u.gui(), OTHER, 500, 30);
    ASSERT_EQ(open(), 0);
    // Drops whatever wiring and opening reported, so a test hears its own events.
    u.heard().clear();
  }
  // The window closes first, then the knobs leave the strip. Both must happen here: a and b are
  // destroyed with the fixture object, after TearDown but before the inherited u, and the strip
  // must not refer to them by then.
  void TearDown() override {
    u.gui().close();
    u.gui().use_gui_layout().use_cgi(FbtGuiLayout::CGI_KBD_RIGHT).erase(a->knob);
    u.gui().use_gui_layout().use_cgi(FbtGuiLayout::CGI_KBD_RIGHT).erase(b->knob);
    EditorFixture::TearDown();
  }
  // Window point of a knob in the top strip.
  static int wx(int x) { return 117 + x; }
  // The redraw after the click makes the window paint with the new selection before the test looks
  // at it.
  void click(int x, int y) {
    cocoa::click_at(*ns_win, wx(x), y);
    ns_win->display();
  }
  // Reads the normalised value held by the DSP side, not the one shown by the knob, so a check on
  // it covers the way from the control to the engine.
  float param(int i) { return u.dsp().get_param_ref(i).get_val_norm(); }
  direzi::CtrlGroupItem& editor_group() { return u.gui().use_gui_layout().use_cgi(FbtGuiLayout::CGI_PARAM_EDIT); }
  // find_ctrl gives a position, negative if the control is absent. A null control counts as not in
  // the editor, so EXPECT_FALSE on it also passes for a slot that has no control.
  bool in_editor(const direzi::ControlInterface* c) { return c != nullptr && editor_group().find_ctrl(*c) >= 0; }

  std::unique_ptr<PaneKnob> a;
  std::unique_ptr<PaneKnob> b;
};

}  // namespace

// Compares two routes to the same control: through the LFO or ADSR manager by setting type, and
// through the meta control list by parameter index. A shifted offset would make them disagree.
TEST_F(MainParams, EachSettingOfTheBlockHasItsOwnControlAndMetaControl) {
  FBTessalyGui& gui = u.gui();
  rezi::LfoParamMgr& lfo = a->mgr.use_lfo_mgr();
  rezi::AdsrParamMgr& adsr = a->mgr.use_adsr_mgr();
  struct Slot {
    int offset;
    direzi::ControlInterface* ctrl;
  };
  // Entry k holds offset k + 1, so slots[2] below is the waveform at offset 3 and slots[7] the
  // attack at offset 8.
  const std::vector<Slot> slots = {
      {1, lfo.use_ctrl(rezi::LfoParamMgr::ParamType_PER)},      {2, lfo.use_ctrl(rezi::LfoParamMgr::ParamType_DEPTH)},
      {3, lfo.use_ctrl(rezi::LfoParamMgr::ParamType_WF)},       {4, lfo.use_ctrl(rezi::LfoParamMgr::ParamType_SH)},
      {5, lfo.use_ctrl(rezi::LfoParamMgr::ParamType_SMOOTH)},   {6, lfo.use_ctrl(rezi::LfoParamMgr::ParamType_RESYNC)},
      {7, adsr.use_ctrl(rezi::AdsrParamMgr::ParamType_AMT)},    {8, adsr.use_ctrl(rezi::AdsrParamMgr::ParamType_ATK)},
      {9, adsr.use_ctrl(rezi::AdsrParamMgr::ParamType_DCY)},    {10, adsr.use_ctrl(rezi::AdsrParamMgr::ParamType_SUS_TIME)},
      {11, adsr.use_ctrl(rezi::AdsrParamMgr::ParamType_SUS_LVL)}, {12, adsr.use_ctrl(rezi::AdsrParamMgr::ParamType_RLS)},
      {13, adsr.use_ctrl(rezi::AdsrParamMgr::ParamType_VELO)}};
  for (const Slot& s : slots) {
    ASSERT_NE(s.ctrl, nullptr) << s.offset;
    EXPECT_EQ(gui.use_mcl()[std::uint64_t(CUTOFF_0 + s.offset)].use_control(), s.ctrl) << s.offset;
    // The two managers must not share controls, or editing one parameter's modulation would move
    // the other's.
    EXPECT_NE(b->mgr.use_lfo_mgr().use_ctrl(rezi::LfoParamMgr::ParamType_PER), s.ctrl);
  }
  EXPECT_NE(dynamic_cast<direzi::Switch*>(slots[2].ctrl), nullptr);
  // A setting type that this manager does not use gives null instead of a control.
  EXPECT_EQ(adsr.use_ctrl(rezi::AdsrParamMgr::ParamType_EXTRA_1), nullptr);
  EXPECT_TRUE(a->mgr.has_mod());
  EXPECT_NE(a->mgr.use_fbt_param_ptr(), nullptr);
  EXPECT_EQ(slots[0].ctrl->get_rel_coord(), direzi::Coord2D(75, 42));
  EXPECT_EQ(slots[7].ctrl->get_rel_coord(), direzi::Coord2D(384, 81));
}

TEST_F(MainParams, ADragUpOnTheCutoffIsAUserGestureThatHoldsOffAutomation) {
  // Starting at 0.25 leaves room for the drag: 0.25 + 0.5 = 0.75, so the top of the range does not
  // cut it short.
  ASSERT_EQ(AudioUnitSetParameter(u.au(), CUTOFF_0, kAudioUnitScope_Global, 0, 0.25f, 0), 0);
  advance(0.6);
  u.heard().clear();
  const float start = param(CUTOFF_0);
  ASSERT_LT(start, 0.5f);
  cocoa::move_mouse_to(*ns_win, wx(400), 30);
  cocoa::press_mouse(*ns_win, cocoa::MouseButton::LEFT);
  // 128 pixels up, half the drag height.
  for (int i = 0; i < 16; ++i) {
    // Sixteen moves of 8 pixels make the 128. Half the drag height is worth half the range, hence
    // the 0.5 expected below.
    cocoa::move_mouse_by(*ns_win, 0, -8);
    advance(0.02);
  }
  // The button stays down without moving for another 0.3 s. If the gesture ended by itself in this
  // time, its end notice would no longer be the last event and the checks below would fail.
  for (int i = 0; i < 10; ++i) advance(0.03);
  const float held = param(CUTOFF_0);
  EXPECT_NEAR(held, start + 0.5f, 0.01f) << start;
  // The host's write is accepted with result 0 but must not move the value while the button is
  // held. 0.05 is far from about 0.75, so a write that got through would show.
  EXPECT_EQ(AudioUnitSetParameter(u.au(), CUTOFF_0, kAudioUnitScope_Global, 0, 0.05f, 0), 0);
  EXPECT_FLOAT_EQ(param(CUTOFF_0), held);
  cocoa::release_mouse(*ns_win, cocoa::MouseButton::LEFT);
  // Waits 0.7 s before reading the events, so an end notice that comes some time after the release
  // is counted too.
  for (int i = 0; i < 7; ++i) advance(0.1);
  std::vector<AudioUnitEventType> kinds;
  for (const Heard& h : u.heard()) {
    if (h.id == CUTOFF_0) kinds.push_back(h.type);
  }
  // Begin, at least one value and end make three. The assertion also protects front() and back(),
  // which need a vector that is not empty.
  ASSERT_GE(kinds.size(), 3u);
  EXPECT_EQ(kinds.front(), kAudioUnitEvent_BeginParameterChangeGesture);
  EXPECT_EQ(kinds.back(), kAudioUnitEvent_EndParameterChangeGesture);
  // Looks at what lies between the first and last event. Another begin or end there would mean
  // that the drag was split into several gestures.
  for (std::size_t i = 1; i + 1 < kinds.size(); ++i) EXPECT_EQ(kinds[i], kAudioUnitEvent_ParameterValueChange);
}

TEST_F(MainParams, SelectionMovesOneParametersEditorsIntoTheSharedArea) {
  rezi::LfoParamMgr& lfo_a = a->mgr.use_lfo_mgr();
  rezi::LfoParamMgr& lfo_b = b->mgr.use_lfo_mgr();
  click(400, 30);
  EXPECT_TRUE(in_editor(a->mgr.use_tb_name()));
  EXPECT_TRUE(in_editor(a->mgr.use_tb_val()));
  EXPECT_TRUE(in_editor(&u.gui().use_gui_edit().use_copy_pb()));
  char name[128];
  u.dsp().get_param_ref(CUTOFF_0).get_name(name, sizeof(name));
  EXPECT_STREQ(a->mgr.use_tb_name()->get_text(), name);
  for (int s = 0; s <= rezi::LfoParamMgr::ParamType_RESYNC; ++s) EXPECT_TRUE(in_editor(lfo_a.use_ctrl(s))) << s;
  // Selecting the parameter also makes its LFO period the current setting of the LFO master
  // manager; the managers are compared by address.
  EXPECT_EQ(a->mgr.use_lfo_master_mgr().use_current_mgr_ptr(), &lfo_a.use_mod_mgr(rezi::LfoParamMgr::ParamType_PER));
  // Serves as the reference for the next selections. An equal count later means that the old
  // editors left and that the shared clipboard buttons were not added a second time.
  const int count = editor_group().get_nbr_controls();

  // Another parameter: only its own editors, at the same places; the clipboard buttons once.
  click(500, 30);
  EXPECT_EQ(editor_group().get_nbr_controls(), count);
  EXPECT_FALSE(in_editor(a->mgr.use_tb_name()));
  for (int s = 0; s <= rezi::LfoParamMgr::ParamType_RESYNC; ++s) {
    EXPECT_FALSE(in_editor(lfo_a.use_ctrl(s))) << s;
    EXPECT_TRUE(in_editor(lfo_b.use_ctrl(s))) << s;
  }
  // Losing the selection clears the current setting of both master managers, so neither still
  // points to a setting of the parameter that was left.
  EXPECT_EQ(a->mgr.use_lfo_master_mgr().use_current_mgr_ptr(), nullptr);
  EXPECT_EQ(a->mgr.use_adsr_master_mgr().use_current_mgr_ptr(), nullptr);

  // A repeated click changes nothing.
  click(500, 30);
  EXPECT_EQ(editor_group().get_nbr_controls(), count);
}

TEST_F(MainParams, TheControlIsHighlightedWhileItsModulationIsAwayFromZero) {
  const int amp = CUTOFF_0 + 2;
  const int amt = CUTOFF_0 + 7;
  for (int i : {amp, amt}) ASSERT_EQ(AudioUnitSetParameter(u.au(), i, kAudioUnitScope_Global, 0, 0.5f, 0), 0);
  // The amount has its zero in the middle of the normalised range. Reading it back after writing
  // 0.5 gives the value the DSP really holds there.
  const float amt_zero = u.dsp().get_param_ref(amt).get_val_norm();
  struct Case {
    float amp, amt;
    bool lit;
  };
  ASSERT_EQ(AudioUnitSetParameter(u.au(), amp, kAudioUnitScope_Global, 0, 0.0f, 0), 0);
  ASSERT_EQ(AudioUnitSetParameter(u.au(), amt, kAudioUnitScope_Global, 0, amt_zero, 0), 0);
  // Either source is enough to light the knob. The third row repeats the first to show that the
  // light goes out again, and the last has an amount of 0.0, which is full negative modulation and
  // not none.
  for (const Case& c : {Case{0.0f, amt_zero, false}, Case{0.6f, amt_zero, true}, Case{0.0f, amt_zero, false},
                        Case{0.0f, 1.0f, true}, Case{0.0f, 0.0f, true}}) {
    AudioUnitSetParameter(u.au(), amp, kAudioUnitScope_Global, 0, c.amp, 0);
    AudioUnitSetParameter(u.au(), amt, kAudioUnitScope_Global, 0, c.amt, 0);
    // The highlight is read right after the two writes, without advancing the clock.
    EXPECT_EQ(a->knob.is_highlighted(0), c.lit) << c.amp << " " << c.amt;
  }
}

TEST_F(MainParams, PasteSendsTheCopiedThirteenSettingsInSlotOrder) {
  FBTessalyGuiData& d = u.gui().use_data();
  // Paste before any copy changes nothing.
  click(500, 30);
  // The selecting click may itself report events, so the list is emptied between it and the paste.
  u.heard().clear();
  d._paste_listener.send_custom_event(0, nullptr);
  EXPECT_TRUE(u.heard().empty());

  // The values all differ, so two settings swapped on the way would show up in the comparison.
  const float vals[13] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.35f, 0.45f, 0.55f, 0.65f, 0.75f};
  for (int k = 0; k < 13; ++k) AudioUnitSetParameter(u.au(), CUTOFF_0 + 1 + k, kAudioUnitScope_Global, 0, vals[k], 0);
  // Copy and paste act on the parameter selected at that moment, so the clicks decide the
  // direction: from CUTOFF_0 to OTHER.
  click(400, 30);
  d._copy_listener.send_custom_event(0, nullptr);
  click(500, 30);
  const float b_value = param(OTHER);
  u.heard().clear();
  d._paste_listener.send_custom_event(0, nullptr);
  // Slot order: LFO period, amplitude, waveform, S&H, smoothing, resync; ADSR amount, attack, ...
  std::vector<int> ids;
  for (const Heard& h : u.heard()) {
    // Joins consecutive changes of one parameter: 682, 682, 683 becomes 682, 683. A later return
    // to 682 would still be kept and break the expected order.
    if (h.type == kAudioUnitEvent_ParameterValueChange && (ids.empty() || ids.back() != int(h.id))) ids.push_back(int(h.id));
  }
  std::vector<int> expected;
  for (int k = 1; k <= 13; ++k) expected.push_back(OTHER + k);
  EXPECT_EQ(ids, expected);
  for (int k = 0; k < 13; ++k) {
    // Both sides are read from controls and not from vals, so a setting that rounds what it
    // receives does not upset the comparison.
    EXPECT_DOUBLE_EQ(u.gui().use_mcl()[std::uint64_t(OTHER + 1 + k)].use_control()->get_val(),
                     u.gui().use_mcl()[std::uint64_t(CUTOFF_0 + 1 + k)].use_control()->get_val())
        << k;
  }
  // The block starts one after the parameter, so the target keeps its own value.
  EXPECT_FLOAT_EQ(param(OTHER), b_value);
  // The clipboard is not consumed.
  u.heard().clear();
  d._paste_listener.send_custom_event(0, nullptr);
  std::size_t again = 0;
  for (const Heard& h : u.heard()) again += (h.type == kAudioUnitEvent_ParameterValueChange) ? 1 : 0;
  // Counts raw events here, not joined ones, so several for one setting are allowed and the bound
  // is a minimum.
  EXPECT_GE(again, ids.size());
}

namespace {

// Records what the managers ask of the oscilloscope.
struct ScopeSpy : OscilloMgrInterface {
  // Keeps the calls in the order they came, 's' for select and 'u' for unselect. The pointers are
  // compared, not owned.
  std::vector<std::pair<char, const FullFbtParamBase*>> calls;
  void do_select(FullFbtParamBase* p) override { calls.push_back({'s', p}); }
  void do_unselect(FullFbtParamBase* p) override { calls.push_back({'u', p}); }
};

}  // namespace

TEST_F(MainParams, APlainParameterAfterAModulatedOneLeavesNoModulationEditorsBehind) {
  FBTessalyGui& gui = u.gui();
  ScopeSpy scope;
  // Both managers report to one spy, so the order of calls across the two parameters can be
  // checked.
  a->mgr.set_oscillo_mgr(&scope);
  b->mgr.set_oscillo_mgr(&scope);
  // Band 0's filter type: a plain parameter.
  direzi::Knob plain_knob;
  rezi::MainParamCtrlListener plain_listener;
  FbtMainParamMgr plain;
  gui.use_ctrl_setup().setup_kn_56(plain_knob, true);
  plain_knob.set_rel_coord(direzi::Coord2D(600, 30));
  plain_knob.set_listener(&plain_listener);
  // Wired with set_main_mgr instead of set_main_mgr_mod, the manager has no modulation and its
  // full parameter pointer is null, as checked below.
  gui.set_main_mgr(plain, plain_listener, 652 + 14);
  gui.use_mcl()[652 + 14].connect(plain_knob, plain_listener);
  direzi::CtrlGroupItem& strip = gui.use_gui_layout().use_cgi(FbtGuiLayout::CGI_KBD_RIGHT);
  strip.push_back(plain_knob);
  strip.refresh_child_coord();
  EXPECT_FALSE(plain.has_mod());
  EXPECT_EQ(plain.use_fbt_param_ptr(), nullptr);

  click(400, 30);
  click(500, 30);
  click(600, 30);
  const FullFbtParamBase* pa = a->mgr.use_fbt_param_ptr();
  const FullFbtParamBase* pb = b->mgr.use_fbt_param_ptr();
  // The old parameter is unselected before the next is selected. Going to the plain one unselects
  // B and adds no select of its own.
  const std::vector<std::pair<char, const FullFbtParamBase*>> expected = {{'s', pa}, {'u', pa}, {'s', pb}, {'u', pb}};
  EXPECT_EQ(scope.calls, expected);
  EXPECT_FALSE(in_editor(&gui.use_gui_edit().use_copy_pb()));
  EXPECT_FALSE(in_editor(&gui.use_gui_edit().use_paste_pb()));
  for (int s = 0; s < rezi::LfoParamMgr::NBR_SLOTS; ++s) EXPECT_FALSE(in_editor(b->mgr.use_lfo_mgr().use_ctrl(s))) << s;
  EXPECT_TRUE(in_editor(plain.use_tb_name()));
  // A copy from the plain parameter empties the clipboard: a paste on B changes nothing.
  gui.use_data()._copy_listener.send_custom_event(0, nullptr);
  click(500, 30);
  u.heard().clear();
  gui.use_data()._paste_listener.send_custom_event(0, nullptr);
  EXPECT_TRUE(u.heard().empty());
  // The knob is local to this test and TearDown removes just the fixture's two, so it has to leave
  // the strip here.
  strip.erase(plain_knob);
}

TEST_F(MainParams, TimeUnitChangesReachTheDspAndTheTimeSettingsNotches) {
  FBTessalyGui& gui = u.gui();
  rezi::TimeUnit beats;
  beats.set_unit(rezi::TimeUnit::UnitType_BEAT);
  beats.set_tempo(90);
  gui.change_time_unit(beats);
  EXPECT_EQ(gui.get_time_unit().get_unit(), rezi::TimeUnit::UnitType_BEAT);
  EXPECT_DOUBLE_EQ(gui.get_time_unit().get_tempo(), 90);
  using LfoTime = rezi::TimeNListenerTpl<rezi::ModParamMgr, rezi::ModParamCtrlListener,
                                         rezi::TimeNListenerTplNaturalizerDefault>;
  using AdsrTime = rezi::TimeNListenerTpl<rezi::ModParamMgr, rezi::ModParamCtrlListener,
                                          rezi::ParamModTimeBase<rezi::TimeUnit::BasicUnitType(1)>>;
  // The cast doubles as a type check: it gives null unless the setting's listener is the expected
  // kind of time listener. The sustain level below is not a time, so its cast must fail.
  auto* per = dynamic_cast<LfoTime*>(a->mgr.use_lfo_mgr().use_ctrl_listener(rezi::LfoParamMgr::ParamType_PER));
  auto* atk = dynamic_cast<AdsrTime*>(a->mgr.use_adsr_mgr().use_ctrl_listener(rezi::AdsrParamMgr::ParamType_ATK));
  ASSERT_NE(per, nullptr);
  ASSERT_NE(atk, nullptr);
  EXPECT_EQ(dynamic_cast<AdsrTime*>(a->mgr.use_adsr_mgr().use_ctrl_listener(rezi::AdsrParamMgr::ParamType_SUS_LVL)),
            nullptr);
  // The panes pass the unit on to their managers; the notches follow it.
  a->mgr.change_time_unit(beats);
  EXPECT_EQ(per->use_notch_positions().size(), 31u);
  EXPECT_EQ(atk->use_notch_positions().size(), 36u);
  rezi::TimeUnit seconds;
  seconds.set_unit(rezi::TimeUnit::UnitType_SEC);
  gui.change_time_unit(seconds);
  a->mgr.change_time_unit(seconds);
  EXPECT_EQ(gui.get_time_unit().get_unit(), rezi::TimeUnit::UnitType_SEC);

  rezi::FreqUnit note;
  note.set_unit(rezi::FreqUnit::Unit_NOTE);
  gui.change_freq_unit(note);
  EXPECT_EQ(u.dsp().get_freq_unit().get_unit(), rezi::FreqUnit::Unit_NOTE);
}
