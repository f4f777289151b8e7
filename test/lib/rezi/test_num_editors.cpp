// The effects' numeric editor with its LFO period listener, and the LFO and ADSR editors of a
// main parameter, built from toolkit controls on a test window over a DSP of percentage
// parameters.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EditorTestSupport.h"
#include "direzi/CtrlGroupItem.h"
#include "direzi/Knob.h"
#include "direzi/TextBox.h"
#include "rezi/AdsrParamMgr.h"
#include "rezi/EfParamMgr.h"
#include "rezi/LfoParamMgr.h"
#include "rezi/LfoPerCtrlListener.h"
#include "rezi/MetaControl.h"
#include "rezi/ModParamMgr.h"
#include "rezi/NumParamMgrInterface.h"
#include "rezi/TimeNotch.h"
#include "rezi/TimeUnit.h"
#include "support/direzi/TestWindow.h"
#include "test_product/TesttoneDsp.h"

namespace {

using zolt::test::Bridge;
using zolt::test::MOD_LIST;
using zolt::test::NotchKnob;
using zolt::test::Pct;

// The period values of an LFO knob: 1/64 to 256 beats.
const double* const LFO_LIST = MOD_LIST + 5;
// Belongs with LFO_LIST, which starts five entries into MOD_LIST. The listeners take pointer and
// count separately, so moving the start means changing the count as well.
const long LFO_NBR = 31;

// The test product's DSP with percentage parameters of the given names in place of its own.
class PctDsp : public TesttoneDsp {
public:
  explicit PctDsp(const std::vector<std::string>& names) {
    for (const std::string& n : names) _params.push_back(std::make_unique<Pct>(n.c_str()));
  }
  // The index is not checked and must lie in 0 .. get_nbr_param() - 1. The method is const but the
  // parameter it hands out can be changed, which the fixtures use to set values.
  rezi::NormalizedParamInterface& get_param_ref(int index) const override { return *_params[std::size_t(index)]; }
  int get_nbr_param() const override { return int(_params.size()); }

private:
  // Held by pointer so that a parameter keeps its address while the vector grows; the bridge and
  // the listeners refer to the parameters by address.
  std::vector<std::unique_ptr<Pct>> _params;
};

// The controls of a group in their order within it. Comparing with a list of pointers checks both
// which controls are there and in what order.
std::vector<const direzi::ControlInterface*> content(const direzi::CtrlGroupItem& g) {
  std::vector<const direzi::ControlInterface*> v;
  for (int i = 0; i < g.get_nbr_controls(); ++i) v.push_back(&g.use_ctrl(i));
  return v;
}

rezi::TimeUnit make_unit(rezi::TimeUnit::UnitType unit, double tempo = 120) {
  rezi::TimeUnit tu;
  tu.set_unit(unit);
  tu.set_tempo(tempo);
  return tu;
}

// A window with an area for the sub-controls and one for the boxes, over a DSP whose host
// bridge applies changes and hands them to the meta-controls.
class EditorBench : public ::testing::Test {
protected:
  // A name's position in the list is its parameter's index in the DSP, in the meta-control list
  // and in the bridge, so the three must be filled to the same length. The groups are nested
  // before the root goes to the window.
  explicit EditorBench(const std::vector<std::string>& names) : dsp(names) {
    root.push_back(ctrls);
    root.push_back(area);
    win.set_ctrl_group_root(root);
    root.refresh_coord(direzi::Coord2D(0, 0));
    mcl.resize(std::uint64_t(dsp.get_nbr_param()));
    bridge.mcl = &mcl;
    for (int i = 0; i < dsp.get_nbr_param(); ++i) bridge.params.push_back(&dsp.get_param_ref(i));
  }
  rezi::NormalizedParamInterface& param(int i) { return dsp.get_param_ref(i); }

  zolt_test::TestWindow win;
  direzi::CtrlGroupItem root;
  direzi::CtrlGroupItem ctrls;
  direzi::CtrlGroupItem area;
  // The members of the derived fixtures, editors and controls among them, are destroyed before
  // this DSP, the meta-control list and the bridge they refer to.
  PctDsp dsp;
  rezi::MetaControlList mcl;
  Bridge bridge;
};

// --- The numeric editor -----------------------------------------------------------------------

class NumEd : public rezi::NumParamMgrInterface {
public:
  // Counts the runs of the selection hook, which tells a repeated select() from one that was
  // ignored.
  int selects = 0;
  std::vector<int> units;

protected:
  void do_select() override { ++selects; }
  void do_change_time_unit(const rezi::TimeUnit& tu) override { units.push_back(tu.get_unit()); }
};

// Takes T from the argument, so a raw listener pointer kept for the checks can be wrapped in a
// shared pointer of its own type on the way to the editor.
template <class T>
basic::SharedPtr<T> make_shared_of(T* p) {
  return basic::SharedPtr<T>(p);
}

// One numeric editor with all its controls, boxes and listeners. The raw pointers are there to
// inspect the objects after the editor has received them through shared pointers.
struct NumSet {
  direzi::Knob main;
  rezi::NumValListenerInterface main_listener;
  basic::SharedPtr<direzi::ControlInterface> type{new direzi::Knob};
  basic::SharedPtr<direzi::PotInterface> amp{new direzi::Knob};
  // Must stay declared before per, which is initialised from it: members are initialised in the
  // order of their declaration.
  NotchKnob* per_knob = new NotchKnob;
  basic::SharedPtr<direzi::PotInterface> per{per_knob};
  basic::SharedPtr<direzi::TextBox> type_tb{new direzi::TextBox};
  basic::SharedPtr<direzi::TextBox> amp_tb{new direzi::TextBox};
  basic::SharedPtr<direzi::TextBox> per_tb{new direzi::TextBox};
  basic::SharedPtr<direzi::TextBox> val{new direzi::TextBox};
  basic::SharedPtr<direzi::TextBox> unit{new direzi::TextBox};
  basic::SharedPtr<direzi::TextBox> name{new direzi::TextBox};
  rezi::LfoPerCtrlListener* per_listener = new rezi::LfoPerCtrlListener(LFO_LIST, LFO_NBR);
  rezi::NumParamListener* amp_listener = new rezi::NumParamListener;
  rezi::NumParamListener* type_listener = new rezi::NumParamListener;
  NumEd ed;
  // The editor is declared last and so is destroyed first, with the shared pointers to the
  // listeners it was given. The body runs before that and takes the listeners off the controls
  // while both sides still exist.
  ~NumSet() {
    // The three shared pointers have different types; the casts bring them to one pointer type,
    // which the braced list needs.
    for (direzi::ControlInterface* c : {static_cast<direzi::ControlInterface*>(type.get()),
                                        static_cast<direzi::ControlInterface*>(amp.get()),
                                        static_cast<direzi::ControlInterface*>(per.get())}) {
      c->set_listener(nullptr);
    }
  }
};

// Editor A: "Cutoff" (0) with its LFO type (1), amplitude (2) and period (3); editor B: "Reso"
// (4) with an LFO without type: amplitude (5) and period (6).
class NumEditors : public EditorBench {
protected:
  NumEditors()
      : EditorBench({"Cutoff", "Cutoff LFO Type", "Cutoff LFO Amp", "Cutoff LFO Per", "Reso", "Reso LFO Amp",
                     "Reso LFO Per"}),
        master(&mcl, &bridge, dsp) {}
  void SetUp() override {
    build(a, 0, 1, 2, 3);
    // The type index of -1 makes an editor whose type control exists but serves no parameter.
    build(b, 4, -1, 5, 6);
    // Set after the editors are wired: the value box shows them on selection, 0.25 as "25.0".
    param(0).set_val_norm(0.25f);
    param(4).set_val_norm(0.5f);
  }
  void build(NumSet& s, int main, int type, int amp, int per) {
    NumEd& ed = s.ed;
    ed.set_master_mgr_ptr(&master);
    ed.set_param_ctrl_index(main);
    ed.set_lfo_type_ctrl_index(type);
    ed.set_lfo_amp_ctrl_index(amp);
    ed.set_lfo_per_ctrl_index(per);
    // The setters share one signature, so a list of member pointers gives them all the same group.
    for (auto set : {&NumEd::set_type_ctrl_cgi_ptr, &NumEd::set_amp_ctrl_cgi_ptr, &NumEd::set_per_ctrl_cgi_ptr}) {
      (ed.*set)(&ctrls);
    }
    for (auto set : {&NumEd::set_type_tb_cgi_ptr, &NumEd::set_amp_tb_cgi_ptr, &NumEd::set_per_tb_cgi_ptr,
                     &NumEd::set_num_val_tb_cgi_ptr, &NumEd::set_num_unit_tb_cgi_ptr,
                     &NumEd::set_num_name_tb_cgi_ptr}) {
      (ed.*set)(&area);
    }
    ed.set_lfo_type_ctrl_sptr(s.type);
    ed.set_lfo_amp_ctrl_sptr(s.amp);
    ed.set_lfo_per_ctrl_sptr(s.per);
    ed.set_lfo_type_tb_sptr(s.type_tb);
    ed.set_lfo_amp_tb_sptr(s.amp_tb);
    ed.set_lfo_per_tb_sptr(s.per_tb);
    ed.set_num_val_tb_sptr(s.val);
    ed.set_num_unit_tb_sptr(s.unit);
    ed.set_num_name_tb_sptr(s.name);
    ed.set_lfo_type_ctrl_listener_sptr(make_shared_of(s.type_listener));
    ed.set_lfo_amp_ctrl_listener_sptr(make_shared_of(s.amp_listener));
    ed.set_lfo_per_ctrl_listener_sptr(make_shared_of(s.per_listener));
    ed.set_lfo_type_tb_listener_sptr(make_shared_of(new rezi::NumParamListener));
    ed.set_lfo_per_tb_listener_sptr(make_shared_of(new rezi::NumParamListener));
    ed.set_lfo_amp_tb_listener_sptr(make_shared_of(new rezi::NumParamListener));
    ed.set_num_val_tb_listener_sptr(make_shared_of(new rezi::NumParamListener));
    // The boxes got their listeners when both were there: set again now that they are.
    ed.set_lfo_type_tb_sptr(s.type_tb);
    ed.set_lfo_amp_tb_sptr(s.amp_tb);
    ed.set_lfo_per_tb_sptr(s.per_tb);
    // Passed by plain pointer, unlike the other listeners: it is a member of the set, declared
    // before the editor, and so outlives it.
    ed.set_num_val_listener(&s.main_listener);
    s.main_listener.set_host(bridge);
    s.main_listener.set_meta_list(mcl);
    // The main control is bound by hand here, with host and list given to its listener first; the
    // sub-controls are left to the editor.
    s.main_listener.associate_param(main, param(main));
    s.main.set_box(direzi::Rect(0, 0, 10, 10));
    mcl[std::uint64_t(main)].connect(s.main, s.main_listener);
    // Comes last because it binds the sub-controls from the indices, controls and listeners stored
    // by the calls above.
    ed.associate_param();
  }

  // Declared before the two sets, so it outlives the editors that hold a pointer to it.
  rezi::MasterMgr master;
  NumSet a;
  NumSet b;
};

TEST_F(NumEditors, SelectingABAKeepsOneEditorAndItsSubControlsInTheArea) {
  // Activation travels from the control through its listener to the editor, which selects itself
  // and becomes current in the master.
  a.main.activate();  // the user touches A's control
  EXPECT_EQ(master.use_current_mgr_ptr(), &a.ed);
  EXPECT_STREQ(a.name->get_text(), "Cutoff");
  EXPECT_STREQ(a.val->get_text(), "25.0");
  EXPECT_STREQ(a.unit->get_text(), "%");
  EXPECT_EQ(content(ctrls), (std::vector<const direzi::ControlInterface*>{a.type.get(), a.amp.get(), a.per.get()}));
  // The type box has no group, whatever it was given.
  EXPECT_EQ(content(area), (std::vector<const direzi::ControlInterface*>{a.amp_tb.get(), a.per_tb.get(), a.val.get(),
                                                                         a.unit.get(), a.name.get()}));
  EXPECT_EQ(a.ed.use_type_tb_cgi_ptr(), nullptr);
  b.main.activate();
  EXPECT_EQ(master.use_current_mgr_ptr(), &b.ed);
  EXPECT_FALSE(a.main.is_activated());
  // The type control of B is shown although its index is -1; the index decides the binding, not
  // the display.
  EXPECT_EQ(content(ctrls), (std::vector<const direzi::ControlInterface*>{b.type.get(), b.amp.get(), b.per.get()}));
  // Selecting from code has the same effect as touching the control: B's main control is
  // deactivated and A's sub-controls come back.
  a.ed.select();
  EXPECT_FALSE(b.main.is_activated());
  EXPECT_EQ(master.use_current_mgr_ptr(), &a.ed);
  // One selection came from the activation of the main control, the second from the direct call.
  EXPECT_EQ(a.ed.selects, 2);
  // Again: the texts are written and the hook runs, nothing moves.
  a.val->set_text("junk");
  a.ed.select();
  EXPECT_STREQ(a.val->get_text(), "25.0");
  EXPECT_EQ(a.ed.selects, 3);
  EXPECT_EQ(area.get_nbr_controls(), 5);
  // Deselecting an editor that is not current changes nothing.
  win._invalid_arr.clear();
  b.ed.deselect();
  EXPECT_EQ(master.use_current_mgr_ptr(), &a.ed);
  EXPECT_EQ(area.get_nbr_controls(), 5);
  // The list was emptied just before the call, so a group that had been taken down and rebuilt
  // would leave entries in it.
  EXPECT_TRUE(win._invalid_arr.empty());
  a.ed.deselect();
  EXPECT_EQ(master.use_current_mgr_ptr(), nullptr);
  EXPECT_EQ(area.get_nbr_controls(), 0);
  EXPECT_EQ(ctrls.get_nbr_controls(), 0);
}

TEST_F(NumEditors, AssociateBindsOnlyTheSubControlsWithAnIndex) {
  EXPECT_EQ(b.type->get_nbr_listeners(), 0);  // given before its listener, never bound
  EXPECT_EQ(b.type_listener->get_param_index(), -1);
  EXPECT_EQ(b.amp_listener->get_param_index(), 5);
  EXPECT_EQ(b.per_listener->get_param_index(), 6);
  EXPECT_EQ(a.type_listener->get_param_index(), 1);
  for (NumSet* s : {&a, &b}) {
    EXPECT_EQ(s->amp->get_nbr_listeners(), 1);
    // build() gives this box to the editor twice and associates afterwards, yet the listener is on
    // it once.
    EXPECT_EQ(s->amp_tb->get_nbr_listeners(), 1);
    EXPECT_EQ(s->val->get_nbr_listeners(), 1);
    EXPECT_EQ(s->main_listener.use_num_param_mgr(), &s->ed);
    EXPECT_EQ(s->per_listener->use_num_param_mgr(), &s->ed);
  }
  // Plug-in changes reach the bound sub-controls, not the unbound one.
  EXPECT_TRUE(mcl.set_param(5, 0.7, 99));
  // Parameter 5 is B's amplitude, and the knob follows without any call on the editor.
  EXPECT_NEAR(b.amp->get_val(), 0.7, 1e-9);
  EXPECT_TRUE(mcl.set_param(1, 0.4, 99));
  EXPECT_NEAR(a.type->get_val(), 0.4, 1e-9);
  // A user edit of a sub-control goes to its parameter at the control's priority.
  bridge.sent.clear();
  b.per->set_val_user(0.3, 200);
  // Fatal on failure because the next lines read the first entry.
  ASSERT_EQ(bridge.sent.size(), 1u);
  EXPECT_EQ(bridge.sent[0].index, 6);
  EXPECT_EQ(bridge.sent[0].priority, 200);
}

TEST_F(NumEditors, MainControlHighlightedOnceWhileTheAmplitudeIsNotZero) {
  struct Case {
    float amp;
    bool reset_before;  // the highlight drawn by hand before the check
    bool shown;
  };
  // The rows run in order on one editor and each depends on the state left by the one before, so
  // they cannot be reordered or run alone.
  const Case cases[] = {
      {0.0f, false, false},  // at 0: nothing
      {0.5f, false, true},   // on
      {0.7f, false, false},  // still on: not drawn again (the hand-made reset stays)
      {0.0f, true, false},   // back to 0: removed
  };
  for (const Case& c : cases) {
    param(2).set_val_norm(c.amp);
    // Takes the highlight off behind the editor's back: if the check drew it again, the row would
    // find it shown.
    if (c.amp == 0.7f) a.main.highlight(0, false);
    // The previous row left the control without highlight, so it is put back here; otherwise the
    // last row would pass even if the check removed nothing.
    if (c.reset_before) a.main.highlight(0, true);
    a.ed.check_param_highlight();
    EXPECT_EQ(a.main.is_highlighted(0), c.shown) << c.amp;
  }
}

TEST_F(NumEditors, TimeUnitSwitchesThePeriodUnitAndRewritesTheUnitBox) {
  param(3).set_val_norm(0.4f);
  // Only A drops the unit in beats. B keeps the default and shows it in all units.
  a.ed.activate_lfo_beat_unit_display(false);
  struct Case {
    rezi::TimeUnit::UnitType unit;
    const char* a_per;  // without the unit in beats
    const char* b_per;  // always with it
    bool notches;
  };
  // Parameter 3 is at 0.4 and parameter 6 was never set, hence 40.0 and 0.0. Without its unit the
  // text keeps the trailing space. Beats come back at the end to show that the notches return
  // after having been removed.
  const Case cases[] = {{rezi::TimeUnit::UnitType_BEAT, "40.0 ", "0.0 %", true},
                        {rezi::TimeUnit::UnitType_SEC, "40.0 %", "0.0 %", false},
                        {rezi::TimeUnit::UnitType_MS, "40.0 %", "0.0 %", false},
                        {rezi::TimeUnit::UnitType_BEAT, "40.0 ", "0.0 %", true}};
  for (const Case& c : cases) {
    // A placeholder, so that finding "%" afterwards proves the box was written in this pass.
    a.unit->set_text("-");
    a.ed.change_time_unit(make_unit(c.unit));
    b.ed.change_time_unit(make_unit(c.unit));
    EXPECT_STREQ(a.per_tb->get_text(), c.a_per) << c.unit;
    EXPECT_STREQ(b.per_tb->get_text(), c.b_per) << c.unit;
    EXPECT_STREQ(a.unit->get_text(), "%");
    EXPECT_EQ(a.per_knob->notches, c.notches);
  }
  // The hook runs once per change: beats are 1, seconds 0 and milliseconds 2.
  EXPECT_EQ(a.ed.units, (std::vector<int>{1, 0, 2, 1}));
}

// --- The LFO period listener ------------------------------------------------------------------

class CountingPer : public rezi::LfoPerCtrlListener {
public:
  CountingPer() : LfoPerCtrlListener(LFO_LIST, LFO_NBR) {}
  // Counts, then passes the call on, so the text is still written and can be checked along with
  // the count.
  void update_display() override {
    ++refreshes;
    LfoPerCtrlListener::update_display();
  }
  int refreshes = 0;
};

// A parameter whose value fills the whole text buffer.
class LongPct : public Pct {
public:
  LongPct() : Pct("Long") {}

protected:
  void do_print_val(char* txt, long len, double) const override {
    // len - 1 characters and the terminator fill a buffer of whatever length the caller gives,
    // which must be at least 1.
    std::string s(std::size_t(len - 1), '9');
    snprintf(txt, std::size_t(len), "%s", s.c_str());
  }
};

TEST(LfoPerCtrlListener, PositionsOnALogarithmicScaleFromTheFirstValue) {
  rezi::LfoPerCtrlListener l(LFO_LIST, LFO_NBR);
  const std::vector<double>& p = l.use_notch_positions();
  // Fatal on failure, since front() and back() below need a list that is not empty.
  ASSERT_EQ(p.size(), std::size_t(LFO_NBR));
  EXPECT_EQ(p.front(), 0.0);
  EXPECT_EQ(p.back(), 1.0);
  const struct {
    double beats;
    double pos;
  } cases[] = {{1.0 / 64, 0.0}, {1.0, 6.0 / 14.0}, {256, 1.0}, {0.0, 0.0}, {512, 1.0}};
  // The position is (log2(beats) + 6) / 14, so 1 beat stands at 6/14. Zero, which has no
  // logarithm, and 512, beyond the last value, are held to the ends 0 and 1.
  for (const auto& c : cases) EXPECT_NEAR(l.beats_to_norm_pos(c.beats), c.pos, 1e-12) << c.beats;
  l.build_notch_list();
  EXPECT_EQ(&l.use_notch_positions(), &p);  // the knob keeps the vector's address
  // Building again replaces the positions; appending would give 62.
  EXPECT_EQ(p.size(), std::size_t(LFO_NBR));
}

TEST_F(NumEditors, PeriodListenerStopsADragSetsNotchesAndWritesItsText) {
  CountingPer per;
  NotchKnob knob;
  per.set_host(bridge);
  per.associate_param(3, param(3));
  // Gives the listener its way to A's period box, where the texts below are read, although the
  // knob is a local one.
  per.set_num_param_mgr(a.ed);
  knob.set_listener(&per);
  param(3).set_val_norm(0.5f);
  per.change_time_unit(make_unit(rezi::TimeUnit::UnitType_SEC));
  EXPECT_EQ(per.refreshes, 2);  // the unit, then the tempo
  EXPECT_STREQ(a.per_tb->get_text(), "50.0 ");
  per.refreshes = 0;
  knob.events.clear();
  // The reservation stands for the user's hold on the knob. The change of unit must end the drag
  // before it sets the notches, in the order of the events checked below.
  ASSERT_TRUE(knob.reserve_val(200));  // a drag holds the knob
  per.change_time_unit(make_unit(rezi::TimeUnit::UnitType_BEAT));
  EXPECT_EQ(knob.events, (std::vector<std::string>{"stop", "set"}));
  knob.release_val(200);
  // One refresh only, because the tempo is 120 in both units given so far.
  EXPECT_EQ(per.refreshes, 1);
  per.change_time_unit(make_unit(rezi::TimeUnit::UnitType_BEAT, 90));  // beats: the tempo only stored
  EXPECT_EQ(per.refreshes, 1);
  per.change_time_unit(make_unit(rezi::TimeUnit::UnitType_BEAT, 90));
  EXPECT_EQ(per.refreshes, 1);
  per.activate_unit_display(true);
  per.change_num_val(0.25, 1);
  EXPECT_STREQ(a.per_tb->get_text(), "25.0 %");
  per.activate_space_before_unit(false);
  per.change_num_val(0.25, 1);
  EXPECT_STREQ(a.per_tb->get_text(), "25.0%");
  // A value that fills the buffer leaves no room for the space and the unit.
  LongPct long_param;
  per.associate_param(3, long_param);
  per.activate_space_before_unit(true);
  per.change_num_val(0.25, 1);
  // 127 characters and the terminator take the whole buffer of 128, so the text is written without
  // space or unit.
  EXPECT_EQ(std::string(a.per_tb->get_text()), std::string(127, '9'));
  knob.set_listener(nullptr);
}

// --- The LFO and ADSR editors -----------------------------------------------------------------

// A knob listener of a modulation editor that follows the time unit and tells which slot it
// serves.
class UnitSpy : public rezi::ModParamCtrlListener, public rezi::TimeUnitUpdatableInterface {
public:
  // Every spy of a test writes to the same log, held by reference, so the log lists the slots in
  // the order they were told and must outlive the spies.
  UnitSpy(std::vector<int>& log, int slot) : _log(log), _slot(slot) {}

protected:
  void do_change_time_unit(const rezi::TimeUnit&) override { _log.push_back(_slot); }
  // The spy only records; it has no box to write a unit to.
  direzi::TextBox* do_use_unit_text_box() override { return nullptr; }

private:
  std::vector<int>& _log;
  int _slot;
};

using LfoNotch = rezi::TimeNListenerTpl<rezi::ModParamMgr, rezi::ModParamCtrlListener,
                                        rezi::TimeNListenerTplNaturalizerDefault>;

// The knob stays null in a slot without index, while the boxes always exist. Copying a slot shares
// its knob and boxes with the copy.
struct Slot {
  basic::SharedPtr<direzi::ControlInterface> knob;
  basic::SharedPtr<direzi::TextBox> name{new direzi::TextBox};
  basic::SharedPtr<direzi::TextBox> val{new direzi::TextBox};
  basic::SharedPtr<direzi::TextBox> unit{new direzi::TextBox};
  rezi::NumParamListenerBase* listener = nullptr;
};

// Parameter 0 is the main one; its LFO's seven parameters follow (1..7), then its envelope's
// amount, attack, decay, sustain time, sustain level, release and velocity (8..14).
class SlotEditors : public EditorBench {
protected:
  // The name boxes show what follows the main parameter's name and the modulation's: "Per" for
  // "Main LFO Per", "Rel-T" for "Main ADSR Rel-T".
  SlotEditors()
      : EditorBench({"Main", "Main LFO Per", "Main LFO Amt", "Main LFO WF", "Main LFO S&H", "Main LFO Smooth",
                     "Main LFO Resync", "Main LFO Delay", "Main ADSR Amt", "Main ADSR Atk-T", "Main ADSR Dcy-T",
                     "Main ADSR Sus-T", "Main ADSR Sus-L", "Main ADSR Rel-T", "Main ADSR Vel"}),
        main_master(&mcl, &bridge, dsp),
        sub_master(&mcl, &bridge, dsp) {}
  void TearDown() override {
    // The knobs belong to the fixture and the editors to the test body, so the knobs outlive the
    // editors that held their listeners. Slots left empty have no knob to treat.
    for (Slot& s : slots) {
      if (!s.knob.is_null()) s.knob->set_listener(nullptr);
    }
  }
  // Fills the slots with an index (-1: empty); listener_of makes each slot's knob listener.
  template <class E, class F>
  void wire(E& ed, const std::vector<int>& indices, F listener_of) {
    ed.set_master_mgr_ptr(&sub_master);
    ed.set_main_index(0);
    // Cleared first because resize() alone would keep the slots of an earlier call, with their old
    // knobs and boxes.
    slots.clear();
    slots.resize(indices.size());  // each slot its own boxes
    for (int t = 0; t < int(indices.size()); ++t) {
      // Position t is the slot and the entry is its parameter: {-1, 2} leaves slot 0 empty and
      // gives parameter 2 to slot 1.
      if (indices[std::size_t(t)] < 0) continue;
      Slot& s = slots[std::size_t(t)];
      s.knob = basic::SharedPtr<direzi::ControlInterface>(new NotchKnob);
      s.knob->set_box(direzi::Rect(0, 0, 10, 10));
      // Asked for only when the slot has an index, so a factory never has to deal with the empty
      // ones.
      s.listener = listener_of(t);
      ed.set_index(t, indices[std::size_t(t)]);
      ed.set_ctrl_cgi_ptr(t, &ctrls);
      ed.set_tb_name_cgi_ptr(t, &area);
      ed.set_tb_val_cgi_ptr(t, &area);
      ed.set_tb_unit_cgi_ptr(t, &area);
      ed.set_ctrl(t, s.knob);
      ed.set_tb_name(t, s.name);
      ed.set_tb_val(t, s.val);
      ed.set_tb_unit(t, s.unit);
      ed.set_ctrl_listener(t, basic::SharedPtr<rezi::NumParamListenerBase>(s.listener));
      ed.set_tb_val_listener(t, basic::SharedPtr<rezi::NumParamListenerBase>(new rezi::ModParamTbListener));
    }
    // Binds what the loop has stored, so it must follow the last setter.
    ed.associate_param();
  }
  static rezi::NumParamListenerBase* plain(int) { return new rezi::ModParamCtrlListener; }
  // Takes slot numbers, not parameter indices.
  std::vector<const direzi::ControlInterface*> knobs(std::initializer_list<int> ts) {
    std::vector<const direzi::ControlInterface*> v;
    for (int t : ts) v.push_back(slots[std::size_t(t)].knob.get());
    return v;
  }
  // In the order in which an editor places them in the area: name, value, unit.
  std::vector<const direzi::ControlInterface*> boxes(int t) {
    const Slot& s = slots[std::size_t(t)];
    return {s.name.get(), s.val.get(), s.unit.get()};
  }

  // Kept apart from the master that the slots' editors use, so a test can tell which of the two a
  // click has changed.
  rezi::MasterMgr2 main_master;
  rezi::MasterMgr2 sub_master;
  std::vector<Slot> slots;
};

TEST_F(SlotEditors, LfoSelectShowsTheSlotControlsAndActivatesSlotZero) {
  // The main editor that owns the LFO editor, current in the window's master.
  struct Main : rezi::NumParamMgrInterface2 {
    void select() override {}
    void deselect() override { ++deselects; }
    int deselects = 0;
  } main;
  main_master.set_current_mgr_ptr(&main);
  rezi::LfoParamMgr lfo;
  wire(lfo, {1, 2, 3}, plain);
  lfo.select();
  EXPECT_EQ(content(ctrls), knobs({0, 1, 2}));
  // select() activates the control of slot 0, and that activation is what makes its editor current
  // and fills the area.
  EXPECT_TRUE(slots[0].knob->is_activated());
  EXPECT_FALSE(slots[1].knob->is_activated());
  EXPECT_EQ(sub_master.use_current_mgr_ptr(), &lfo.use_mod_mgr(0));
  EXPECT_STREQ(slots[0].name->get_text(), "Per");
  EXPECT_EQ(content(area), boxes(0));
  // A click on the depth knob makes its editor current in the LFO's own master.
  slots[1].knob->activate();
  EXPECT_EQ(sub_master.use_current_mgr_ptr(), &lfo.use_mod_mgr(1));
  EXPECT_STREQ(slots[1].name->get_text(), "Amt");
  EXPECT_EQ(content(area), boxes(1));
  // Choosing an LFO setting never deselects the main editor.
  EXPECT_EQ(main_master.use_current_mgr_ptr(), &main);
  EXPECT_EQ(main.deselects, 0);
  // A host change of a slot's parameter moves its knob.
  EXPECT_TRUE(mcl.set_param(3, 0.6, 99));
  // Parameter 3 was wired to slot 2.
  EXPECT_NEAR(slots[2].knob->get_val(), 0.6, 1e-9);
}

TEST_F(SlotEditors, SelectWithoutASlotZeroControlActivatesNothing) {
  rezi::LfoParamMgr lfo;
  // Slot 1 is shown but is not activated in place of the missing slot 0, so no editor becomes
  // current and no boxes appear.
  wire(lfo, {-1, 2}, plain);
  lfo.select();
  EXPECT_EQ(content(ctrls), knobs({1}));
  EXPECT_FALSE(slots[1].knob->is_activated());
  EXPECT_EQ(sub_master.use_current_mgr_ptr(), nullptr);
}

TEST_F(SlotEditors, DeselectTakesTheControlsAndAsAskedTheBoxesAway) {
  for (bool boxes_flag : {true, false}) {
    rezi::LfoParamMgr lfo;
    // Set before the slots are wired and the editor is selected; the flag decides whether
    // deselect() takes the boxes away as well.
    lfo.show_text_boxes_on_select(boxes_flag);
    wire(lfo, {1, 2}, plain);
    lfo.select();
    // Leaves slot 0, so that the deselection is tested on a slot other than the one select()
    // chooses.
    slots[1].knob->activate();
    ASSERT_EQ(content(area), boxes(1));
    lfo.deselect();
    EXPECT_EQ(ctrls.get_nbr_controls(), 0) << boxes_flag;
    EXPECT_FALSE(slots[1].knob->is_activated());
    EXPECT_EQ(area.get_nbr_controls(), boxes_flag ? 0 : 3) << boxes_flag;
    EXPECT_EQ(sub_master.use_current_mgr_ptr(), &lfo.use_mod_mgr(1));  // the owner clears it
    // The editor lives only for this pass, and the master would otherwise keep the address of one
    // of its slot editors into the next.
    sub_master.set_current_mgr_ptr(nullptr);
    for (Slot& s : slots) {
      if (!s.knob.is_null()) s.knob->set_listener(nullptr);
    }
    // In the second pass the three boxes are still in the area; they are taken out here because
    // the fixture's slots own them.
    area.erase(*slots[1].name);
    area.erase(*slots[1].val);
    area.erase(*slots[1].unit);
  }
}

TEST_F(SlotEditors, AdsrShowsSevenKnobsInTypeOrderAndTheAmountFirst) {
  rezi::AdsrParamMgr adsr;
  // Slot 1 has no parameter here, so seven knobs are shown for eight slots and the release stands
  // at slot 6.
  wire(adsr, {8, -1, 9, 10, 11, 12, 13, 14}, plain);
  adsr.select();
  EXPECT_EQ(content(ctrls), knobs({0, 2, 3, 4, 5, 6, 7}));
  EXPECT_TRUE(slots[0].knob->is_activated());
  EXPECT_STREQ(slots[0].name->get_text(), "Amt");
  EXPECT_EQ(content(area), boxes(0));
  slots[rezi::AdsrParamMgr::ParamType_RLS].knob->activate();
  EXPECT_EQ(sub_master.use_current_mgr_ptr(), &adsr.use_mod_mgr(rezi::AdsrParamMgr::ParamType_RLS));
  EXPECT_STREQ(slots[6].name->get_text(), "Rel-T");
  EXPECT_EQ(content(area), boxes(6));
  adsr.deselect();
  EXPECT_EQ(ctrls.get_nbr_controls(), 0);
  EXPECT_EQ(area.get_nbr_controls(), 0);
  EXPECT_FALSE(slots[6].knob->is_activated());
}

TEST_F(SlotEditors, EnvelopeFollowerShowsBothControlsActivatesTheAmountAndBindsOnce) {
  rezi::EfParamMgr ef;
  wire(ef, {8, 9}, plain);
  EXPECT_TRUE(ef.has_mod());
  ef.select();
  EXPECT_EQ(content(ctrls), knobs({0, 1}));
  EXPECT_TRUE(slots[0].knob->is_activated());
  EXPECT_FALSE(slots[1].knob->is_activated());
  EXPECT_EQ(content(area), boxes(0));
  // Associated again, each control keeps its listener once: an edit reaches the host once.
  ef.associate_param();
  EXPECT_EQ(slots[0].knob->get_nbr_listeners(), 1);
  bridge.sent.clear();
  // With its listener on the knob twice, this single edit would reach the host as two entries.
  ASSERT_TRUE(slots[1].knob->set_val_user(0.4, 200));
  EXPECT_EQ(bridge.sent.size(), 1u);
  ef.deselect();
  EXPECT_EQ(ctrls.get_nbr_controls(), 0);
  EXPECT_EQ(area.get_nbr_controls(), 0);
  EXPECT_FALSE(slots[0].knob->is_activated());
}

TEST_F(SlotEditors, AssociateLeavesSlotsWithoutIndexUnboundAndBoxListenersOnce) {
  rezi::LfoParamMgr lfo;
  auto* orphan = new rezi::ModParamCtrlListener;
  // This slot gets a listener but neither control nor index, and wire() below fills slot 0 only.
  // The listener still learns its editor, but is given no parameter.
  lfo.set_ctrl_listener(rezi::LfoParamMgr::ParamType_SH, basic::SharedPtr<rezi::NumParamListenerBase>(orphan));
  wire(lfo, {1}, plain);
  EXPECT_EQ(orphan->use_num_param_mgr(), &lfo.use_mod_mgr(rezi::LfoParamMgr::ParamType_SH));
  EXPECT_EQ(orphan->use_param(), nullptr);
  // A value listener already on its box stays there once, at the end.
  rezi::LfoParamMgr again;
  // The copies share the boxes with the fixture's slots, so this is the same value box that the
  // first editor uses.
  std::vector<Slot> keep = slots;
  direzi::DefaultEventListener other;
  auto* vl = new rezi::ModParamTbListener;
  // The value listener goes first and the other one behind it, so finding it at position 1
  // afterwards shows that it was moved to the end and not added again.
  keep[0].val->set_listener(vl);
  keep[0].val->push_back_listener(&other);
  again.set_master_mgr_ptr(&sub_master);
  again.set_index(0, 1);
  again.set_ctrl(0, basic::SharedPtr<direzi::ControlInterface>(new direzi::Knob));
  again.set_tb_val(0, keep[0].val);
  again.set_ctrl_listener(0, basic::SharedPtr<rezi::NumParamListenerBase>(new rezi::ModParamCtrlListener));
  again.set_tb_val_listener(0, basic::SharedPtr<rezi::NumParamListenerBase>(vl));
  again.associate_param();
  ASSERT_EQ(keep[0].val->get_nbr_listeners(), 2);
  EXPECT_EQ(keep[0].val->get_listener(0), &other);
  EXPECT_EQ(keep[0].val->get_listener(1), vl);
  // The box outlives the two listeners, which belong to this test, so it is emptied before they
  // go.
  keep[0].val->set_listener(nullptr);
  again.use_ctrl(0)->set_listener(nullptr);
}

TEST_F(SlotEditors, HasModAndTimeUnitsReachOnlyTheirSlots) {
  // In these rows the LFO counts as modulating with slot 0 or slot 1 filled, the envelope only
  // with slot 0; indices in later slots alone give neither.
  const struct {
    std::vector<int> indices;
    bool lfo;
    bool adsr;
  } cases[] = {{{-1, -1, 3, 4}, false, false}, {{-1, 2}, true, false}, {{1}, true, true}, {{-1, -1, 9}, false, false}};
  for (const auto& c : cases) {
    rezi::LfoParamMgr lfo;
    rezi::AdsrParamMgr adsr;
    for (int t = 0; t < int(c.indices.size()); ++t) {
      // No controls or listeners are set: has_mod() answers from the indices alone.
      lfo.set_index(t, c.indices[std::size_t(t)]);
      adsr.set_index(t, c.indices[std::size_t(t)]);
    }
    EXPECT_EQ(lfo.has_mod(), c.lfo);
    EXPECT_EQ(adsr.has_mod(), c.adsr);
  }
  std::vector<int> told;
  const rezi::TimeUnit beats = make_unit(rezi::TimeUnit::UnitType_BEAT);
  {
    rezi::LfoParamMgr lfo;
    // The return type is spelled out because the two branches return pointers to different
    // classes.
    wire(lfo, {1, 2, 3, 4, 5, 6, 7}, [&](int t) -> rezi::NumParamListenerBase* {
      if (t == 0) return new LfoNotch(LFO_LIST, LFO_NBR);
      return new UnitSpy(told, t);
    });
    slots[0].unit->set_text("-");
    lfo.change_time_unit(beats);
    // Slots 1 to 6 all hold a spy that follows time units, yet only the delay's is told: the
    // editor chooses by slot.
    EXPECT_EQ(told, (std::vector<int>{6}));
    // The period knob got its notches and the unit went into its editor's box.
    EXPECT_TRUE(dynamic_cast<NotchKnob&>(*slots[0].knob).notches);
    EXPECT_STREQ(slots[0].unit->get_text(), "%");
    told.clear();
    // Names the slot directly and so reaches one that the general call passes over.
    lfo.change_time_unit_sub_param(beats, rezi::LfoParamMgr::ParamType_SH);
    EXPECT_EQ(told, (std::vector<int>{3}));
  }
  told.clear();
  rezi::AdsrParamMgr adsr;
  wire(adsr, {8, -1, 9, 10, 11, 12, 13, 14}, [&](int t) -> rezi::NumParamListenerBase* {
    if (t == rezi::AdsrParamMgr::ParamType_DCY) return new rezi::ModParamCtrlListener;  // not time-aware
    return new UnitSpy(told, t);
  });
  adsr.change_time_unit(beats);
  // Attack, sustain time and release. The decay's plain listener is passed over without harm, and
  // the spies of amount, sustain level and velocity are not told.
  EXPECT_EQ(told, (std::vector<int>{2, 4, 6}));
}

}  // namespace
