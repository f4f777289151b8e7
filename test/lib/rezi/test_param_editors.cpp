// Selection and binding of the parameter editors on toolkit controls, with a host bridge that
// keeps priorities as the adapter does and records what it is sent.

#include <gtest/gtest.h>

#include <type_traits>

#include <string>
#include <vector>

#include "direzi/CtrlGroupItem.h"
#include "direzi/Knob.h"
#include "direzi/PushButton.h"
#include "direzi/ShowObject.h"
#include "direzi/TextBox.h"
#include "fb_lib/ParamVoiceLevel.h"
#include "rezi/CopyPaste.h"
#include "rezi/GraphRscMixin.h"
#include "rezi/HPListenerBase.h"
#include "rezi/HPMgr.h"
#include "rezi/HostGuiInterface.h"
#include "rezi/MCGroupMgr.h"
#include "rezi/MainParamMgrBase.h"
#include "rezi/MetaControl.h"
#include "rezi/MidiAutoBindMgr.h"
#include "rezi/MidiMgr.h"
#include "rezi/NormalizedParamInterface.h"
#include "EditorTestSupport.h"
#include "test_product/PlainMainParamMgr.h"
#include "support/TempHome.h"
#include "support/direzi/TestWindow.h"

namespace {

using zolt::test::Bridge;
using zolt::test::Pct;

// Editor that writes its hooks to a shared log, so tests can compare the exact order of calls
// across editors. The hooks use log without a check, so it must be set before the first selection.
class Editor : public PlainMainParamMgr {
public:
  std::vector<std::string>* log = nullptr;
  std::string name;

protected:
  // Reports the test's flag as state of highlight 1; check_param_highlight() then decides whether
  // the knob has to be told.
  void do_check_param_highlight(direzi::HighlightInfo& info) override { info.set(1, highlight); }
  void do_select_pre() override { log->push_back(name + " pre"); }
  void do_select() override { log->push_back(name + " select"); }
  void do_deselect() override { log->push_back(name + " deselect"); }

public:
  bool highlight = false;
};

// One parameter with all that its editor needs. The text boxes are in shared pointers because the
// editor shares their ownership, while knob and listener are plain members that the others hold by
// address.
struct One {
  Pct param;
  direzi::Knob knob;
  rezi::MainParamCtrlListener listener;
  basic::SharedPtr<direzi::TextBox> name{new direzi::TextBox};
  basic::SharedPtr<direzi::TextBox> val{new direzi::TextBox};
  basic::SharedPtr<direzi::TextBox> unit{new direzi::TextBox};
  Editor ed;
  explicit One(const char* n) : param(n) { ed.name = n; }
};

// Two full editors, A at index 0 and B at index 1, share one master, one area for their text boxes
// and one bridge. The shared master is what makes selecting one deselect the other, and
// bridge.sent shows which changes reached the host.
class ParamEditors : public ::testing::Test {
protected:
  // Wires from the outside in: the window and its groups, then the list of meta-controls, the
  // master, and last each editor. The list is sized before the loop because connect() works on its
  // existing entries.
  void SetUp() override {
    root.push_back(knobs);
    root.push_back(area);
    win.set_ctrl_group_root(root);
    root.refresh_coord(direzi::Coord2D(0, 0));
    mcl.resize(2);
    bridge.mcl = &mcl;
    master.set_mcl_ptr(&mcl);
    master.set_host_gui_ptr(&bridge);
    One* all[] = {&a, &b};
    for (int i = 0; i < 2; ++i) {
      One& o = *all[i];
      // A starts at 0.25 and B at 0.5, which A's box prints as "25.0".
      o.param.set_val_norm(0.25f * float(i + 1));
      bridge.params.push_back(&o.param);
      o.knob.set_box(direzi::Rect(0, 0, 10, 10));
      // Places the 10 wide knobs at x = 0 and x = 20, so they do not overlap.
      o.knob.set_rel_coord(direzi::Coord2D(20 * i, 0));
      knobs.push_back(o.knob);
      o.ed.log = &log;
      o.ed.set_master_mgr_ptr(&master);
      o.ed.set_index(i);
      o.ed.set_tb_val_cgi_ptr(&area);
      o.ed.set_tb_name_cgi_ptr(&area);
      o.ed.set_tb_unit_cgi_ptr(&area);
      o.ed.set_tb_val(o.val);
      o.ed.set_tb_val_listener(basic::SharedPtr<rezi::NumParamListenerBase>(new rezi::MainParamTbListener));
      o.ed.set_tb_unit(o.unit);
      o.ed.set_tb_name(o.name);
      o.listener.set_host(bridge);
      o.listener.set_meta_list(mcl);
      o.listener.associate_param(i, o.param);
      // The entry's position in the list must equal the parameter index given to the listener, as
      // set_param() on the list finds the knob by that index.
      mcl[std::uint64_t(i)].connect(o.knob, o.listener);
      o.ed.set_ctrl_listener(&o.listener);
      o.ed.associate_param();
      // Copies the parameter's value to the knob, so each test begins with the two equal.
      o.listener.update_display();
    }
  }
  // Returns the addresses in the group's own order, so comparing the result checks which boxes are
  // there and also their sequence.
  std::vector<const direzi::ControlInterface*> in_area() {
    std::vector<const direzi::ControlInterface*> v;
    for (int i = 0; i < area.get_nbr_controls(); ++i) v.push_back(&area.use_ctrl(i));
    return v;
  }
  // Acts as a user who edits the box and confirms: the text is only read when event 2 arrives.
  void type(One& o, const char* text) {
    o.val->set_text(text);
    o.val->send_custom_event(2, nullptr);
  }

  zolt_test::TestWindow win;
  direzi::CtrlGroupItem root;
  direzi::CtrlGroupItem knobs;
  direzi::CtrlGroupItem area;
  rezi::MetaControlList mcl;
  Bridge bridge;
  rezi::MasterMgr2 master;
  std::vector<std::string> log;
  One a{"Alpha"};
  One b{"Beta"};
};

TEST_F(ParamEditors, SelectingABAKeepsOneEditorCurrentAndItsBoxesInTheArea) {
  a.knob.activate();  // the user touches A's knob
  // No editor was selected by hand: the knob's listener passes the activation on to its editor,
  // which makes itself current in the master.
  EXPECT_EQ(master.use_current_mgr_ptr(), &a.ed);
  EXPECT_STREQ(a.name->get_text(), "Alpha");
  EXPECT_STREQ(a.val->get_text(), "25.0");
  EXPECT_STREQ(a.unit->get_text(), "%");
  EXPECT_EQ(in_area(), (std::vector<const direzi::ControlInterface*>{a.name.get(), a.val.get(), a.unit.get()}));
  b.knob.activate();
  EXPECT_EQ(master.use_current_mgr_ptr(), &b.ed);
  EXPECT_FALSE(a.knob.is_activated());
  EXPECT_EQ(in_area(), (std::vector<const direzi::ControlInterface*>{b.name.get(), b.val.get(), b.unit.get()}));
  // This time the selection starts at the editor and not at a knob, and it must still deactivate
  // the other knob.
  a.ed.select();
  EXPECT_FALSE(b.knob.is_activated());
  // The old editor is deselected before the new one's pre hook runs, so the area is free when the
  // new boxes go in.
  EXPECT_EQ(log, (std::vector<std::string>{"Alpha pre", "Alpha select", "Alpha deselect", "Beta pre", "Beta select",
                                           "Beta deselect", "Alpha pre", "Alpha select"}));
  // Again: texts rewritten and the pre hook run, nothing else.
  log.clear();
  a.val->set_text("junk");
  a.ed.select();
  EXPECT_STREQ(a.val->get_text(), "25.0");
  EXPECT_EQ(log, (std::vector<std::string>{"Alpha pre"}));
  EXPECT_EQ(area.get_nbr_controls(), 3);
}

TEST_F(ParamEditors, TypedValuesMoveTheKnobAtUserPriorityClampedOrRestoreTheText) {
  a.ed.select();
  // One typed text and its effect; val is only read when sent is true. The rows run in order on
  // the same parameter, so the refused ones show "0.0", the value that "-5" left behind.
  struct Case {
    const char* typed;
    bool sent;
    float val;
    const char* shown;
  };
  const Case cases[] = {
      {"12.5", true, 0.125f, "12.5"}, {"250", true, 1.0f, "100.0"},  {"-5", true, 0.0f, "0.0"},
      {"abc", false, 0, "0.0"},       {"inf", false, 0, "0.0"},      {"nan", false, 0, "0.0"},
  };
  for (const Case& c : cases) {
    bridge.sent.clear();
    type(a, c.typed);
    if (c.sent) {
      ASSERT_EQ(bridge.sent.size(), 1u) << c.typed;
      EXPECT_EQ(bridge.sent[0].index, 0);
      EXPECT_FLOAT_EQ(bridge.sent[0].val, c.val);
      EXPECT_EQ(bridge.sent[0].priority, 200);
      EXPECT_FLOAT_EQ(float(a.knob.get_val()), c.val);
    } else {
      // A refused text must not even send the unchanged value, since the host would take that as
      // an edit.
      EXPECT_TRUE(bridge.sent.empty()) << c.typed;
    }
    EXPECT_STREQ(a.val->get_text(), c.shown) << c.typed;
  }
  bridge.sent.clear();
  a.val->send_custom_event(1, nullptr);  // other events change nothing
  EXPECT_TRUE(bridge.sent.empty());
  // A parameter whose normalisation clamps, as the tempo's does, would make "inf" its top value.
  a.param.clamp_norm = true;
  for (const char* typed : {"inf", "-inf", "nan"}) {
    type(a, typed);
    EXPECT_TRUE(bridge.sent.empty()) << typed;
    EXPECT_STREQ(a.val->get_text(), "0.0") << typed;
  }
}

// Return on the box as it shows the value (printed rounded) is no edit: the parameter keeps its
// exact value and the host hears nothing. A changed text still moves it.
TEST_F(ParamEditors, ReturnOnTheUneditedTextChangesAndSendsNothing) {
  a.param.set_val_norm(0.123456f);
  a.listener.update_display();
  a.ed.select();
  const std::string shown = a.val->get_text();
  ASSERT_EQ(shown, "12.3");
  bridge.sent.clear();
  type(a, shown.c_str());
  EXPECT_TRUE(bridge.sent.empty());
  EXPECT_FLOAT_EQ(a.param.get_val_norm(), 0.123456f);
  // Reading "12.3" back would give 0.123, which is 0.000456 off and well beyond this tolerance, so
  // a round trip through the text would be noticed.
  EXPECT_NEAR(a.knob.get_val(), 0.123456, 1e-6);
  EXPECT_STREQ(a.val->get_text(), "12.3");
  type(a, "12.4");
  ASSERT_EQ(bridge.sent.size(), 1u);
  EXPECT_FLOAT_EQ(bridge.sent[0].val, 0.124f);
}

TEST_F(ParamEditors, RefreshesAreRefusedWhileAStrongerChangeHoldsAndNeverEcho) {
  // Holds the knob at priority 200, the one typed values use. The list's change at 99 and the
  // listener's refresh are both weaker, so the knob stays at its starting 0.25.
  ASSERT_TRUE(a.knob.reserve_val(200));
  EXPECT_FALSE(mcl.set_param(0, 0.7, 99));
  a.param.set_val_norm(0.9f);
  a.listener.update_display();
  EXPECT_DOUBLE_EQ(a.knob.get_val(), 0.25);
  a.knob.release_val(200);
  // After the release the same call succeeds. It moves just the knob; the parameter still holds
  // 0.9, and the next refresh brings the knob there.
  EXPECT_TRUE(mcl.set_param(0, 0.7, 99));
  EXPECT_NEAR(a.knob.get_val(), 0.7, 1e-9);
  a.listener.update_display();
  EXPECT_NEAR(a.knob.get_val(), 0.9, 1e-6);
  // Refreshes show the host's own values, so sending them back would turn each automation step
  // into an edit.
  EXPECT_TRUE(bridge.sent.empty());
  // Outside the list, or unconnected: nothing.
  EXPECT_FALSE(mcl.set_param(2, 0.1, 99));
  EXPECT_FALSE(mcl.set_param(-1, 0.1, 99));
  rezi::MetaControl unconnected;
  EXPECT_FALSE(unconnected.set_param(0.1, 99));
}

TEST_F(ParamEditors, ConnectKeepsOtherListenersOnlyWhenTheListenerIsFirst) {
  direzi::DefaultEventListener other;
  a.knob.push_back_listener(&other);
  mcl[0].connect(a.knob, a.listener);
  // SetUp() connected a.listener first and other was added behind it, so connecting again finds
  // nothing to change and both remain.
  EXPECT_EQ(a.knob.get_nbr_listeners(), 2);
  direzi::Knob k;
  k.push_back_listener(&other);
  k.push_back_listener(&a.listener);
  rezi::MetaControl m;
  // Here other comes first, so connect() replaces the whole list with its own listener.
  m.connect(k, a.listener);
  EXPECT_EQ(k.get_nbr_listeners(), 1);
  EXPECT_EQ(k.get_listener(), &a.listener);
  // The hidden form always leaves only its listener.
  rezi::HPListenerBase hl;
  k.set_listener(&hl);
  k.push_back_listener(&other);
  rezi::HPMetaControl hm;
  // The starting order is that of the first case, own listener in front, yet the other one is
  // dropped here.
  hm.connect(k, hl);
  EXPECT_EQ(k.get_nbr_listeners(), 1);
}

// The editor remembers the last state it sent. The test changes the knob behind its back, so that
// a message, or the lack of one, shows in the knob's state.
TEST_F(ParamEditors, HighlightSentOncePerChange) {
  a.ed.check_param_highlight();
  EXPECT_FALSE(a.knob.is_highlighted(1));
  a.ed.highlight = true;
  a.ed.check_param_highlight();
  EXPECT_TRUE(a.knob.is_highlighted(1));
  a.knob.highlight(1, false);  // a second check with the same result sends nothing
  a.ed.check_param_highlight();
  EXPECT_FALSE(a.knob.is_highlighted(1));
  a.ed.highlight = false;
  // Lights the knob by hand, so that only a message from the editor can turn it off again. The
  // editor last sent true and now reads false, so it must send.
  a.knob.highlight(1, true);
  a.ed.check_param_highlight();
  EXPECT_FALSE(a.knob.is_highlighted(1));
}

// The hidden bus of two parameters with a GUI manager, and two groups over it.
class GroupEditors : public ::testing::Test {
protected:
  // The editing knob and the text box that shows its value, for one parameter type of a group.
  struct Slot {
    basic::SharedPtr<direzi::ControlInterface> ctrl{new direzi::Knob};
    basic::SharedPtr<direzi::ControlInterface> disp{new direzi::TextBox};
  };
  // Builds the bus from the DSP side to the GUI side. Three parameters get indices 0 to 2 with the
  // values 0.1, 0.2 and 0.3, so index 3 is the first one off the bus.
  void SetUp() override {
    root.push_back(area);
    win.set_ctrl_group_root(root);
    root.refresh_coord(direzi::Coord2D(0, 0));
    main_mgr.set_dsp_mgr(dsp_mgr);
    for (int i = 0; i < 3; ++i) {
      auto* p = new rezi::ParamReserved;
      p->init(0.0, i);
      p->set_val_norm(0.1f * float(i + 1));
      // The shared pointer takes over p, which must therefore be set up before this line and not
      // be deleted here.
      dsp_mgr.register_param(basic::SharedPtr<rezi::NormalizedParamInterface>(p));
    }
    // The parameters are registered by now. This call gives the GUI manager its main manager and
    // the next gives the main manager its GUI side, so that changes can travel both ways.
    gui_mgr.init(main_mgr);
    main_mgr.set_gui_mgr(gui_mgr);
    cmd.set_main_mgr(main_mgr);
    master.set_cmd_ptr(&cmd);
    master.set_mcl_ptr(&gui_mgr.use_meta_list());
    master.set_mgr_ptr(&gui_mgr);
  }
  // Gives slot t the bus index first_index + t: from 1 with three slots that makes 1, 2 and 3. The
  // array must have at least nbr_slots entries, and types from nbr_slots on keep their default
  // index.
  void build(rezi::MCGroupMgr& g, Slot* slots, int first_index, int nbr_slots) {
    g.set_master_mgr_ptr(master);
    for (int t = 0; t < nbr_slots; ++t) {
      const auto pt = rezi::MCGroupMgr::ParamType(t);
      g.set_index(pt, first_index + t);
      g.set_ctrl(pt, slots[t].ctrl);
      g.set_disp_ctrl(pt, slots[t].disp);
      g.set_ctrl_listener(pt, basic::SharedPtr<rezi::MCListenerBase>(new rezi::MCListenerBase));
      g.set_disp_listener(pt, basic::SharedPtr<rezi::MCListenerBase>(new rezi::MCParamTbListener));
    }
    g.set_cgi_ptr(&area);
    // Comes last because it binds the listeners to the parameters of the indices, and both are set
    // in the loop.
    g.associate_param();
  }
  // Reads the DSP side directly, so a check proves that a value crossed the bus and not just that
  // the GUI shows it.
  float dsp_val(int i) { return dsp_mgr.use_param_ref(i).get_val_norm(); }

  zolt_test::TestWindow win;
  direzi::CtrlGroupItem root;
  direzi::CtrlGroupItem area;
  rezi::HPDspMgr dsp_mgr;
  rezi::HPMainMgr main_mgr;
  rezi::HPGuiMgr gui_mgr;
  rezi::HPGuiCmd cmd;
  rezi::HPMasterMgr master;
  Slot sa[3];
  Slot sb[2];
  rezi::MCGroupMgr ga;
  rezi::MCGroupMgr gb;
};

TEST_F(GroupEditors, SelectionAppendsInSlotOrderInvalidatesOnceAndActivatesSlotZero) {
  rezi::HPMasterMgr fresh;
  EXPECT_EQ(fresh.use_cmd_ptr(), nullptr);
  EXPECT_EQ(fresh.use_mcl_ptr(), nullptr);
  EXPECT_EQ(fresh.use_current_mgr_ptr(), nullptr);
  EXPECT_EQ(fresh.use_mgr_ptr(), nullptr);
  EXPECT_EQ(fresh.use_dsp_ptr(), nullptr);
  build(ga, sa, 0, 2);  // slots 0 and 1; slot 2 index -1
  build(gb, sb, 1, 2);
  ga.select();
  std::vector<const direzi::ControlInterface*> got;
  for (int i = 0; i < area.get_nbr_controls(); ++i) got.push_back(&area.use_ctrl(i));
  // Each slot adds its control and then its text box, slot after slot.
  EXPECT_EQ(got, (std::vector<const direzi::ControlInterface*>{sa[0].ctrl.get(), sa[0].disp.get(), sa[1].ctrl.get(),
                                                               sa[1].disp.get()}));
  EXPECT_TRUE(sa[0].ctrl->is_activated());
  // Drops the redraw requests of the first selection, so the count below covers the change from A
  // to B alone.
  win._invalid_arr.clear();
  gb.select();
  EXPECT_EQ(win._invalid_arr.size(), 2u);  // A's deselect, then B's select
  EXPECT_FALSE(sa[0].ctrl->is_activated());
  // B's two controls and two boxes have replaced A's four; without the removal there would be
  // eight.
  EXPECT_EQ(area.get_nbr_controls(), 4);
  EXPECT_EQ(&area.use_ctrl(0), sb[0].ctrl.get());
  win._invalid_arr.clear();
  // Selecting the current group again must not ask for a redraw.
  gb.select();
  EXPECT_TRUE(win._invalid_arr.empty());
  // A group without a window group changes nothing.
  rezi::MCGroupMgr loose;
  loose.set_master_mgr_ptr(master);
  // It has a master but no set_cgi_ptr() call, so the selection stops before the master's current
  // group changes.
  loose.select();
  EXPECT_EQ(master.use_current_mgr_ptr(), &gb);
  // No index was ever set here, so the group has no modulation to offer, while ga has two bound
  // slots.
  EXPECT_FALSE(loose.has_mod());
  EXPECT_TRUE(ga.has_mod());
  rezi::MCSelMenuListener item;
  item.init(ga);
  // Choosing the menu item selects its group, the same way as calling ga.select(), and returns 0.
  EXPECT_EQ(item.do_act(), 0);
  EXPECT_EQ(master.use_current_mgr_ptr(), &ga);
}

TEST_F(GroupEditors, EditsGoOverTheBusSlotsOffTheBusStayUnbound) {
  build(ga, sa, 1, 3);  // indices 1, 2 and 3: the last is not on the bus
  // Slot 2 has index 3. Its listener belongs to the group but has no parameter and is not attached
  // to the knob, so moving that knob cannot write to the bus.
  EXPECT_NE(ga.use_ctrl_listener_ptr(rezi::MCGroupMgr::ParamType_CURVE)->use_param_mgr(), nullptr);
  EXPECT_EQ(ga.use_ctrl_listener_ptr(rezi::MCGroupMgr::ParamType_CURVE)->use_param(), nullptr);
  EXPECT_EQ(sa[2].ctrl->get_nbr_listeners(), 0);
  // Bound slots show the bus side's values.
  gui_mgr.use_meta_list()[1].update_param();
  // Slot 0 sits at bus index 1 here, whose starting value is 0.1 * (1 + 1) = 0.2.
  EXPECT_NEAR(sa[0].ctrl->get_val(), 0.2, 1e-6);
  // A typed value moves the editing control and reaches the DSP side; the GUI side follows.
  auto* box = dynamic_cast<direzi::TextBox*>(sa[1].disp.get());
  box->set_text("0.75");
  box->send_custom_event(2, nullptr);
  EXPECT_FLOAT_EQ(dsp_val(2), 0.75f);
  EXPECT_NEAR(sa[1].ctrl->get_val(), 0.75, 1e-6);
  box->set_text("what");
  box->send_custom_event(2, nullptr);
  // Unreadable text must leave the value from the previous edit in place.
  EXPECT_FLOAT_EQ(dsp_val(2), 0.75f);
  // Outside indices of the GUI manager change nothing.
  gui_mgr.set_param(3, 0.5f);
  gui_mgr.set_param(-1, 0.5f);
  main_mgr.set_param(0, 0.6f);  // on the bus but not connected
  EXPECT_FLOAT_EQ(dsp_val(0), 0.6f);
}

// Clipboard that just counts its calls, so a test can tell which listener reached it and how
// often.
class Clip : public rezi::CopyPasteInterface {
public:
  void copy() override { ++copies; }
  void paste() override { ++pastes; }
  int copies = 0;
  int pastes = 0;
};

TEST(CopyPaste, ClicksCallTheClipboardOtherEventsAndNoClipboardDoNothing) {
  Clip clip;
  rezi::CopyCtrlListener c;
  rezi::PasteCtrlListener p;
  c.send_custom_event(0, nullptr);  // no clipboard yet
  c.set_copy_paste(clip);
  p.set_copy_paste(clip);
  // Events other than the click, which is 0. Nothing is checked right here: the counts below would
  // come out above 1 if one of these had got through.
  for (long t : {1L, 2L, 5L}) {
    c.send_custom_event(t, nullptr);
    p.send_custom_event(t, nullptr);
  }
  c.send_custom_event(0, nullptr);
  EXPECT_EQ(clip.copies, 1);
  EXPECT_EQ(clip.pastes, 0);
  p.send_custom_event(0, nullptr);
  EXPECT_EQ(clip.pastes, 1);
}

}  // namespace

#include "rezi/ParamModTimeBase.h"
#include "rezi/TimeNotch.h"

namespace {

using zolt::test::MOD_LIST;
using zolt::test::NotchKnob;

using ModTime = rezi::ParamModTimeBase<rezi::TimeUnit::UnitType_BEAT>;

// Counts the refreshes and then does the normal work, so the behaviour stays that of the base
// class. It is passed to the notch template as the base, which makes the template's refreshes land
// in this override.
class CountingListener : public rezi::MainParamCtrlListener {
public:
  void update_display() override {
    ++refreshes;
    MainParamCtrlListener::update_display();
  }
  int refreshes = 0;
};

using NotchListener = rezi::TimeNListenerTpl<rezi::MainParamMgrBase, CountingListener, ModTime>;
using LfoNotchListener =
    rezi::TimeNListenerTpl<rezi::MainParamMgrBase, CountingListener, rezi::TimeNListenerTplNaturalizerDefault>;

TEST(TimeNotch, PositionsOfTheModulationAndLfoListsAndTheDefaultNaturaliser) {
  // The listener turns its table of beats into knob positions with the law given as template
  // argument, here that of ModTime.
  NotchListener mod(MOD_LIST, 36);
  const std::vector<double>& p = mod.use_notch_positions();
  ASSERT_EQ(p.size(), 36u);
  EXPECT_EQ(p.front(), 0.0);
  EXPECT_EQ(p.back(), 1.0);
  // Each notch must lie strictly above the one before, as two beats at the same position could not
  // be told apart on the knob.
  for (std::size_t i = 1; i < p.size(); ++i) EXPECT_GT(p[i], p[i - 1]) << i;
  EXPECT_NEAR(p[18], 0.5, 0.01);  // 1 beat
  // Leaves out the first five entries of the same table, so 36 - 5 = 31 remain.
  LfoNotchListener lfo(MOD_LIST + 5, 31);
  EXPECT_EQ(lfo.beats_to_norm_pos(1.0 / 64), 0.0);
  // The default law is logarithmic from 1/64 to 256 beats, which is 14 doublings. 1 beat lies 6
  // doublings above 1/64, hence 6/14, about 0.43.
  EXPECT_NEAR(lfo.beats_to_norm_pos(1.0), 6.0 / 14.0, 1e-12);
  EXPECT_EQ(lfo.beats_to_norm_pos(256), 1.0);
  // Beats outside the range end at the nearer limit, and a NaN ends at the top, so the position
  // never leaves 0..1.
  EXPECT_EQ(lfo.beats_to_norm_pos(0), 0.0);
  EXPECT_EQ(lfo.beats_to_norm_pos(512), 1.0);
  EXPECT_EQ(lfo.beats_to_norm_pos(std::nan("")), 1.0);
  // Over the whole table the default law puts all notches at 0, while ModTime spreads the same 36
  // entries over 0..1. The default law therefore needs the shortened table.
  LfoNotchListener zero(MOD_LIST, 36);
  for (double x : zero.use_notch_positions()) EXPECT_EQ(x, 0.0);
}

// Band delay times: a table from 0 to 4 beats is placed by the delay-time law itself.
TEST(TimeNotch, DelayTimeNotchesFollowTheDelayLawAndStayPut) {
  using DlyNotch = rezi::TimeNListenerTpl<rezi::MainParamMgrBase, rezi::MainParamCtrlListener, fb_lib::ParamVoiceDlyTime>;
  // Controls and editors keep a listener by its address, which a copy or a move would not follow.
  // These checks stop the build if the class becomes copyable or movable.
  static_assert(!std::is_copy_constructible_v<DlyNotch> && !std::is_move_constructible_v<DlyNotch>);
  static_assert(!std::is_copy_assignable_v<DlyNotch> && !std::is_move_assignable_v<DlyNotch>);
  static_assert(!std::is_copy_constructible_v<NotchListener> && !std::is_move_assignable_v<NotchListener>);
  static const double beats[21] = {0,     1.0 / 16, 1.0 / 8, 3.0 / 16, 1.0 / 4, 3.0 / 8, 1.0 / 2,
                                   5.0 / 8, 3.0 / 4, 7.0 / 8, 1,       1.25,    1.5,     1.75,
                                   2,     2.25,     2.5,     2.75,     3,       3.5,     4};
  DlyNotch l(beats, 21);
  const std::vector<double>& p = l.use_notch_positions();
  ASSERT_EQ(p.size(), 21u);
  EXPECT_NEAR(p.front(), 0.0, 1e-7);
  EXPECT_NEAR(p.back(), 1.0, 1e-6);
  // Entry 10 is 1 beat, a quarter of the 4 beat range. The law gives log(1 + 63 * 0.25) / log(64)
  // = log(16.75) / log(64), about 0.678; likewise 0 beats gives 0 and 4 beats gives 1.
  EXPECT_NEAR(p[10], std::log(16.75) / std::log(64.0), 1e-6);
  EXPECT_NEAR(p[10], 0.678, 0.0005);
}

// Each row starts from the unit and tempo the row before left in the listener, so the rows must
// keep their order. A changed unit costs one refresh, and outside beats so does a changed tempo.
TEST_F(ParamEditors, TimeNotchesFollowTheUnitAndTheTempo) {
  NotchListener l(MOD_LIST, 36);
  NotchKnob knob;
  l.set_host(bridge);
  l.associate_param(0, a.param);
  knob.set_listener(&l);
  Editor ed;
  ed.log = &log;
  ed.set_master_mgr_ptr(&master);
  ed.set_tb_unit(a.unit);
  ed.set_ctrl_listener(&l);
  // refreshes is the exact number of update_display() calls expected, notches whether the knob has
  // its notches afterwards, and unit_written whether the unit box got a new text.
  struct Case {
    rezi::TimeUnit::UnitType unit;
    double tempo;
    int refreshes;
    bool notches;
    bool unit_written;
  };
  const Case cases[] = {
      {rezi::TimeUnit::UnitType_BEAT, 120, 1, true, true},   // first: notches, one refresh
      {rezi::TimeUnit::UnitType_BEAT, 130, 0, true, false},  // new tempo in beats: stored only
      {rezi::TimeUnit::UnitType_BEAT, 130, 0, true, false},  // nothing new
      {rezi::TimeUnit::UnitType_MS, 130, 1, false, true},    // notches go
      {rezi::TimeUnit::UnitType_MS, 90, 1, false, false},    // the shown value follows the tempo
      {rezi::TimeUnit::UnitType_SEC, 60, 2, false, true},
  };
  for (const Case& c : cases) {
    rezi::TimeUnit tu;
    tu.set_unit(c.unit);
    tu.set_tempo(c.tempo);
    l.refreshes = 0;
    // Marker text: if it is still there after the call, the unit box was not written.
    a.unit->set_text("-");
    l.change_time_unit(tu);
    EXPECT_EQ(l.refreshes, c.refreshes) << c.unit << " " << c.tempo;
    EXPECT_EQ(knob.notches, c.notches) << c.unit;
    EXPECT_EQ(std::string(a.unit->get_text()) != "-", c.unit_written) << c.unit;
  }
  LfoNotchListener first_ms(MOD_LIST + 5, 31);
  NotchKnob k2;
  first_ms.set_host(bridge);
  first_ms.associate_param(0, a.param);
  k2.set_listener(&first_ms);
  // The editor must point to the new listener as well, since it reaches its control through this
  // pointer.
  ed.set_ctrl_listener(&first_ms);
  rezi::TimeUnit ms;
  ms.set_unit(rezi::TimeUnit::UnitType_MS);
  first_ms.change_time_unit(ms);
  EXPECT_EQ(first_ms.refreshes, 2);  // the unit, then the tempo
}

}  // namespace

namespace {

TEST_F(ParamEditors, AutoBindArmsTheTouchedParameterAndLearnBoxesBindByHand) {
  rezi::MidiAutoBindMgr ab;
  ASSERT_EQ(ab.init(mcl, bridge, true), 0);  // no MIDI: boxes off, nothing armed
  EXPECT_EQ(ab.use_info_tb(0), nullptr);
  ab.activate_autobind(true);
  b.knob.activate();
  // The touched parameter is recorded even without MIDI, though there is nothing that could be
  // armed with it.
  EXPECT_EQ(ab.get_autobind_candidate_index(), 1);

  rezi::MidiMgr midi;
  // From here on the bridge offers a MIDI manager, so a second auto-bind manager is set up that
  // finds it during init().
  bridge.midi = &midi;
  rezi::MidiAutoBindMgr mgr;
  ASSERT_EQ(mgr.init(mcl, bridge, true), 0);
  a.knob.activate();  // learning off: a candidate, nothing armed
  EXPECT_EQ(mgr.get_autobind_candidate_index(), 0);
  EXPECT_EQ(midi.get_autobind_param(), -1);
  EXPECT_EQ(mgr.get_autobind_candidate_ref(), &a.param);
  // Switching learning on arms the candidate touched earlier at once; the user need not touch the
  // knob again.
  mgr.activate_autobind(true);
  EXPECT_EQ(midi.get_autobind_param(), 0);
  int param = -1;
  float v = 0;
  // Plays an incoming message of controller 20 with the value 64 << 7 = 8192. As parameter 0 is
  // armed, the controller is bound to it.
  midi.autobind_cc_2_param(rezi::MidiMgr::encode_ctrl_id(20, 0), 64 << 7, param, v);
  int ctrl = -1;
  int nbr = 0;
  ASSERT_TRUE(midi.get_binded_cc(0, ctrl, nbr));
  EXPECT_EQ(ctrl, 20);
  EXPECT_TRUE(mgr.is_autobind_activated());  // mode 1: learning stays on
  direzi::TextBox* box = mgr.use_info_tb(1);
  ASSERT_NE(box, nullptr);
  // The group already holds the two knobs at 0 and 1, so box 0 lands at 2 and box 1 at 3.
  EXPECT_EQ(knobs.find_ctrl(*box), 3);  // over the controls, in their group, after box 0
  struct Case {
    const char* typed;
    int ctrl;  // -1: unbound
    const char* shown;
  };
  // Controllers 32 to 63 are the low halves of 0 to 31, so "38" binds 38 - 32 = 6. "200" is above
  // 127, "32" would mean controller 0 and the long number overflows: all are refused and the box
  // shows the bound 6 again. "99" is above 63 and taken as typed, "*" keeps the binding and "-"
  // removes it.
  const Case cases[] = {{"38", 6, "38"},  {"200", 6, "6"}, {"32", 6, "6"}, {"99999999999999999999", 6, "6"},
                        {"abc", 6, "6"}, {"99", 99, "99"}, {"*", 99, "*"}, {"-", -1, "-"}};
  for (const Case& c : cases) {
    box->set_text(c.typed);
    box->send_custom_event(2, nullptr);
    const bool bound = midi.get_binded_cc(1, ctrl, nbr);
    // ctrl is only meaningful when a binding was found, so an unbound parameter is compared as -1.
    EXPECT_EQ(bound ? ctrl : -1, c.ctrl) << c.typed;
    EXPECT_STREQ(box->get_text(), c.shown) << c.typed;
  }
  // The boxes follow the learn map at the next GUI message.
  box->set_text("99");
  box->send_custom_event(2, nullptr);
  direzi::ShowObject msg(direzi::MessageDown::BROADCAST, true);
  // The broadcast makes the manager rewrite its boxes, which replaces the text typed just before.
  mgr.send_message(msg);
  EXPECT_STREQ(box->get_text(), "***");
  mgr.activate_autobind(false);
  // Ending the learn mode takes the boxes out of the group again and disarms the parameter.
  EXPECT_LT(knobs.find_ctrl(*box), 0);
  EXPECT_EQ(midi.get_autobind_param(), -1);
  // midi is local to this test while the bridge belongs to the fixture and outlives it, so the
  // pointer is cleared first.
  bridge.midi = nullptr;
}

}  // namespace

#include "rezi/ModParamMgr.h"

namespace {

// Optional editor that logs when it is selected or deselected. It keeps a reference to the log,
// which must outlive it.
class RecMgr : public rezi::NumParamMgrInterface2 {
public:
  explicit RecMgr(std::vector<std::string>& log, std::string name) : _log(log), _name(std::move(name)) {}
  void select() override { _log.push_back(_name + " opt select"); }
  void deselect() override { _log.push_back(_name + " opt deselect"); }

private:
  std::vector<std::string>& _log;
  std::string _name;
};

// One modulation parameter with its editor. The listener starts as a raw pointer with no owner:
// each test must hand it to the editor in a shared pointer exactly once, and the editor then
// deletes it.
struct Mod {
  Pct param;
  basic::SharedPtr<direzi::ControlInterface> knob{new direzi::Knob};
  rezi::ModParamCtrlListener* listener = new rezi::ModParamCtrlListener;
  basic::SharedPtr<direzi::TextBox> name{new direzi::TextBox};
  basic::SharedPtr<direzi::TextBox> val{new direzi::TextBox};
  basic::SharedPtr<direzi::TextBox> unit{new direzi::TextBox};
  rezi::ModParamMgr ed;
  explicit Mod(const char* n) : param(n) {}
};

// The short name drops the main parameter's name and then everything up to the last "LFO" or
// "ADSR", in upper or lower case. "Alpha ADSR LFO x" thus gives "x", while "Alpha text" has no
// such word and keeps its space.
TEST_F(ParamEditors, ModulationEditorsShortNamesSelectionAndTypedValues) {
  const struct {
    const char* name;
    int main;
    const char* shown;
  } cases[] = {{"Alpha LFO Per", 0, "Per"},   {"Alpha ADSR Atk-T", 0, "Atk-T"}, {"Alpha text", 0, " text"},
               {"Alpha", 0, ""},              {"Alpha lfo amt", 0, "amt"},      {"Alpha ADSR LFO x", 0, "x"},
               {"Zeta ADSR Vel", 5, "Vel"},   {"Zeta ADSR Vel", -1, "Vel"}};
  for (const auto& c : cases) {
    Mod m(c.name);
    rezi::MasterMgr2 master2;
    master2.set_mcl_ptr(&mcl);
    m.listener->set_host(bridge);
    m.listener->associate_param(1, m.param);
    m.ed.set_master_mgr_ptr(&master2);
    // The list has two entries, so 5 and -1 name no main parameter; the name is then shortened by
    // the "ADSR" rule alone.
    m.ed.set_main_index(c.main);
    m.ed.set_ctrl_listener(basic::SharedPtr<rezi::NumParamListenerBase>(m.listener));
    EXPECT_EQ(m.ed.make_short_name(), c.shown) << c.name;
  }
}

TEST_F(ParamEditors, ModulationEditorsSelectOneAtATimeWithTheirOptionalEditors) {
  // The modulation editors get a master of their own, so selecting one of them does not deselect a
  // main editor.
  rezi::MasterMgr2 mods;
  mods.set_mcl_ptr(&mcl);
  Mod ma("Alpha LFO Per");
  Mod mb("Alpha LFO Amt");
  Mod* all[] = {&ma, &mb};
  const char* names[] = {"A", "B"};
  for (int i = 0; i < 2; ++i) {
    Mod& m = *all[i];
    // The fixture already put two parameters on the bridge, so these become 2 and 3, matching the
    // index given to the listener below.
    bridge.params.push_back(&m.param);
    m.listener->set_host(bridge);
    m.listener->associate_param(2 + i, m.param);
    m.knob->set_listener(m.listener);
    m.knob->set_box(direzi::Rect(0, 0, 10, 10));
    knobs.push_back(*m.knob);
    m.ed.set_master_mgr_ptr(&mods);
    m.ed.set_main_index(0);
    m.ed.set_ctrl(m.knob);
    m.ed.set_ctrl_cgi_ptr(&knobs);
    m.ed.set_tb_name_cgi_ptr(&area);
    m.ed.set_tb_val_cgi_ptr(&area);
    m.ed.set_tb_unit_cgi_ptr(&area);
    m.ed.set_tb_name(m.name);
    m.ed.set_tb_val(m.val);
    m.ed.set_tb_unit(m.unit);
    m.ed.set_ctrl_listener(basic::SharedPtr<rezi::NumParamListenerBase>(m.listener));
    m.listener->set_num_param_mgr(&m.ed);
    auto* tb = new rezi::ModParamTbListener;
    tb->set_num_param_mgr(&m.ed);
    m.val->set_listener(tb);
    // The box and this shared pointer refer to the same listener; only the shared pointer owns it,
    // so it must be wrapped just once.
    m.ed.set_tb_val_listener(basic::SharedPtr<rezi::NumParamListenerBase>(tb));
    basic::SharedPtr<rezi::NumParamMgrInterface2> opt(new RecMgr(log, names[i]));
    m.ed.set_optional_mgr(opt);
  }
  bridge.mcl = nullptr;  // the modulation parameters have no meta-controls here
  ma.knob->activate();
  EXPECT_STREQ(ma.name->get_text(), "Per");
  EXPECT_EQ(in_area(), (std::vector<const direzi::ControlInterface*>{ma.name.get(), ma.val.get(), ma.unit.get()}));
  log.clear();
  mb.ed.select();
  // The optional editors follow their owners: the old one is closed before the new one opens.
  EXPECT_EQ(log, (std::vector<std::string>{"A opt deselect", "B opt select"}));
  EXPECT_FALSE(ma.knob->is_activated());
  EXPECT_GE(knobs.find_ctrl(*ma.knob), 0);  // the control stays in its group
  EXPECT_EQ(in_area(), (std::vector<const direzi::ControlInterface*>{mb.name.get(), mb.val.get(), mb.unit.get()}));
  log.clear();
  mb.ed.select();
  // Selecting the current editor again calls the optional editor's select() once more but never
  // its deselect(), and the boxes are not added twice.
  EXPECT_EQ(log, (std::vector<std::string>{"B opt select"}));
  EXPECT_EQ(area.get_nbr_controls(), 3);
  // Typed values: readable ones move the knob at 200, others keep the text.
  bridge.sent.clear();
  mb.val->set_text("40");
  mb.val->send_custom_event(2, nullptr);
  ASSERT_EQ(bridge.sent.size(), 1u);
  EXPECT_EQ(bridge.sent[0].priority, 200);
  EXPECT_FLOAT_EQ(float(mb.knob->get_val()), 0.4f);
  // An accepted value is printed again in the parameter's format, so "40" becomes "40.0".
  EXPECT_STREQ(mb.val->get_text(), "40.0");
  mb.val->set_text("abc");
  mb.val->send_custom_event(2, nullptr);
  // Unlike the main editors' boxes, which go back to the current value, this one leaves unreadable
  // text as typed.
  EXPECT_STREQ(mb.val->get_text(), "abc");
  EXPECT_EQ(bridge.sent.size(), 1u);
  // The editor holds the only owning pointer to the listener and, as last member, is destroyed
  // before the knob. Detaching now keeps the knob from pointing to a deleted listener.
  mb.knob->set_listener(nullptr);
  ma.knob->set_listener(nullptr);
  // Removes the two local parameters from the bridge, which outlives them.
  bridge.params.resize(2);
}

}  // namespace
