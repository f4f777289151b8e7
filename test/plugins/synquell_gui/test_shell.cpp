// The editor shell on the built bundle: skin loading, the one build, opening and closing, the
// expert level, values from the host and from other threads.

#include <gtest/gtest.h>

#include <vector>

#include <string>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "EditorFixture.h"
#include "direzi/Knob.h"
#include "direzi/WindowInterface.h"
#include "platform/carbon/events/CarbonEvents.h"
#include "rezi/HostGuiInterface.h"
#include "rezi/ListenerBase.h"
#include "rezi/MetaControl.h"
#include "rezi/TessLedMgr.h"
#include "support/TempHome.h"
#include <FBTessalyGuiData.h>
#include <FbtHPGuiMgr.h>
#include "sys/sys_mac/PersistentKeyList.h"
#include "sys/sys_mac/VarMac.h"

using synqtest::EditorFixture;
using synqtest::SynqUnit;

namespace {

std::string expert_key() {
  sys::PersistentKeyList keys("Zolt Werks/Synquell", false);
  std::string v;
  if (keys.get_key("expert_mode", v) != 0) return "<none>";
  return v;
}

// A knob bound to host parameter index, with a plain parameter listener, as a pane binds it.
struct BoundKnob {
  // The listener gets its list, host and parameter before connect() puts it in use with the knob.
  // The list entry keeps the knob's own address, so a BoundKnob must stay where it was made for as
  // long as the editor uses it.
  BoundKnob(FBTessalyGui& gui, int index) {
    listener.set_meta_list(gui.use_mcl());
    listener.set_host(*gui.get_host());
    listener.associate_param(index, gui.get_dsp()->get_param_ref(index));
    // Connecting displaces whatever control held this entry before, for instance the one a pane
    // bound during the build.
    gui.use_mcl()[std::uint64_t(index)].connect(knob, listener);
  }
  direzi::Knob knob;
  rezi::ListenerBase listener;
};

}  // namespace

TEST(EditorShell, InitLoadsTheWholeSkinAndTheDefaultStateBuildsTheWindowOnce) {
  SynqUnit u;
  ASSERT_EQ(u.init(), 0);
  FBTessalyGui& gui = u.gui();
  // Picture indices are fixed by position: a row added or dropped between the first picture and
  // the one at 524 shifts the later index and shows up here.
  EXPECT_EQ(gui.get_pic_index("fd_37"), 0);
  EXPECT_EQ(gui.get_pic_index("bkg_55_2"), 524);
  // The frames of one knob must lie in one run, so that frame 7 is found at the index of frame 0
  // plus 7.
  EXPECT_EQ(gui.get_pic_index("kn_54_0") + 7, gui.get_pic_index("kn_54_7"));
  EXPECT_LT(gui.get_pic_index("pl_10_0"), gui.get_pic_index("pl_07_0_0"));
  EXPECT_NE(gui.get_font(0), nullptr);
  EXPECT_NE(gui.get_font(1), nullptr);
  ASSERT_TRUE(gui.is_built());
  EXPECT_EQ(gui.use_mcl().size(), 1216u);
  std::vector<int> unbound;  // every host parameter has its control and listener
  // Gathers the unbound indices instead of failing inside the loop, so one message can give their
  // number and the first of them.
  for (int i = 0; i < int(gui.use_mcl().size()); ++i) {
    if (!gui.use_mcl()[std::uint64_t(i)].is_connected()) unbound.push_back(i);
  }
  EXPECT_TRUE(unbound.empty()) << unbound.size() << " unbound, the first " << (unbound.empty() ? -1 : unbound[0]);
  direzi::WindowInterface* win = gui.use_window();
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(win->get_size(), direzi::Coord2D(965, 565));
  EXPECT_EQ(win->get_max_size(), direzi::Coord2D(965, 565));
  int w = 0;
  int h = 0;
  gui.get_window_size(w, h);
  // Packs both sizes into one number, 9650565 for 965 by 565; a wrong width or a wrong height
  // changes it.
  EXPECT_EQ(w * 10000 + h, 965 * 10000 + 565);

  // No second build, not even after the adapter's restore.
  BoundKnob k(gui, 5);
  // A second build would bind a pane's control to entry 5 again and push this knob out, which the
  // check on its address would show.
  gui.set_default_state();
  gui.restore();
  gui.set_default_state();
  EXPECT_EQ(gui.use_mcl()[5].use_control(), &k.knob);
}

TEST(EditorShell, AnEditorThatWasNeverBuiltDoesNotOpen) {
  FBTessalyGui gui;
  EXPECT_NE(gui.open(nullptr), 0);
  EXPECT_EQ(gui.close(), 0);
  // Nothing bound yet: outside values and top-layer pictures change nothing.
  gui.set_param(0, 0.5f, 99);
  gui.set_control_top_layer_pic(0, 1);
  gui.set_tempo(120);
}

TEST_F(EditorFixture, OpenAndCloseTwentyTimesLeaveOnlyTheIdleTimerAndNoLinks) {
  // Taken before the first open, so the counts below are relative to the timers that run without
  // an editor. A timer left behind by one pass would also upset the count in the next.
  const int idle_timers = zolt_event_loop_nbr_timers();
  FBTessalyDsp& dsp = u.dsp();
  for (int i = 0; i < 20; ++i) {
    ASSERT_EQ(open(), 0) << i;
    // The slow and fast timers, the scope's refresh and the clip LED's own refresh.
    EXPECT_EQ(zolt_event_loop_nbr_timers(), idle_timers + 4) << i;
    EXPECT_EQ(dsp.get_gui_kbd_mgr(), &u.gui().use_kbd_mgr());
    EXPECT_TRUE(dsp.use_led_mgr()->is_active());
    EXPECT_TRUE(u.gui().is_ui_level_expert());
    // Lets time pass with the editor open, so that close() is tried after the timers have had a
    // chance to run.
    advance(0.1);
    EXPECT_EQ(u.gui().close(), 0);
    EXPECT_EQ(zolt_event_loop_nbr_timers(), idle_timers) << i;
    EXPECT_EQ(dsp.get_gui_kbd_mgr(), nullptr);
    EXPECT_FALSE(dsp.use_led_mgr()->is_active());
  }
  EXPECT_EQ(u.gui().close(), 0);  // a second close changes nothing
}

TEST_F(EditorFixture, OpeningStoresExpertOneAndTheStoredLevelIsReadBack) {
  sys::PersistentKeyList keys("Zolt Werks/Synquell", false);
  // Starts from "0", so the "1" read after opening can only have been written by the opening.
  keys.set_key("expert_mode", "0");
  ASSERT_EQ(open(), 0);
  EXPECT_EQ(expert_key(), "1");
  struct Case {
    const char* stored;
    bool expert;
    const char* written;
  };
  // The first character decides: "05" is off although its number is 5, an empty text is off, and
  // "x" is on although it is no number. Reading also writes the level back in plain form, so "05"
  // becomes "0" and "x" becomes "1".
  for (const Case& c : {Case{"0", false, "0"}, Case{"", false, "0"}, Case{"05", false, "0"}, Case{"1", true, "1"},
                        Case{"x", true, "1"}}) {
    // The level starts opposite to the expected one, so the read has to change it. The key is set
    // after this call, so that nothing the call may store can replace the case's text.
    u.gui().set_ui_level_expert(!c.expert);
    keys.set_key("expert_mode", c.stored);
    u.gui().read_expert_mode();
    EXPECT_EQ(u.gui().is_ui_level_expert(), c.expert) << '"' << c.stored << '"';
    EXPECT_EQ(expert_key(), c.written) << '"' << c.stored << '"';
  }
}

TEST_F(EditorFixture, OpeningShowsEveryBoundParameterAndItsDefaultAsNeutral) {
  FBTessalyGui& gui = u.gui();
  BoundKnob k(gui, 667);
  // Changed by the host while the editor is closed: the next open shows it.
  ASSERT_EQ(AudioUnitSetParameter(u.au(), 667, kAudioUnitScope_Global, 0, 0.25f, 0), 0);
  advance(0.6);
  // Puts the knob at a value of its own, so that agreement with the parameter afterwards shows
  // that opening refreshed it.
  k.knob.set_val_auto(0.9, 1);
  ASSERT_EQ(open(), 0);
  const rezi::NormalizedParamInterface& p = u.dsp().get_param_ref(667);
  EXPECT_FLOAT_EQ(float(k.knob.get_val()), p.get_val_norm());
  EXPECT_FLOAT_EQ(float(k.knob.get_neutral_val()), p.get_default_val_norm());
}

TEST_F(EditorFixture, OutsideValuesOutsideTheListOrUnboundChangeNothingAndOthersReachTheirControl) {
  FBTessalyGui& gui = u.gui();
  BoundKnob k(gui, 0);
  ASSERT_EQ(open(), 0);
  // The list has 1216 entries, so 1215 is the last index and 1216 the first one past the end.
  for (int index : {-1, 1216, 100000, 3}) gui.set_param(index, 0.7f, 99);
  for (int index : {-1, 1216, 3}) gui.set_control_top_layer_pic(index, 1);
  gui.set_param(0, 0.3f, 99);
  // The value arrives as a float: 0.3f widened to double is about 0.300000012, which would not
  // match the literal 0.3.
  EXPECT_DOUBLE_EQ(k.knob.get_val(), double(0.3f));
  // With three pictures the indices run from 0 to 2, so the 2 set next is the last one.
  k.knob.set_top_layer_nbr_pic(3);
  gui.set_control_top_layer_pic(0, 2);
  EXPECT_EQ(k.knob.get_cur_top_layer_pic(), 2);
  // set_tempo refreshes the tempo control from its parameter, whatever value it is given.
  k.knob.set_val_auto(0.9, 1);
  gui.set_tempo(-5);
  EXPECT_FLOAT_EQ(float(k.knob.get_val()), u.dsp().get_param_ref(0).get_val_norm());
}

TEST_F(EditorFixture, CallsFromAnotherThreadWaitForTheMainThread) {
  FBTessalyGui& gui = u.gui();
  BoundKnob k(gui, 10);
  direzi::Knob hidden_knob;
  rezi::HPListenerBase hidden_listener;
  FbtHPGuiMgr& hp = gui.use_hp_gui_mgr();
  // The hub has parameters and a control list of its own, so this index 0 is not the host's
  // parameter 0.
  hidden_listener.associate_param(0, hp.use_param_ref(0));
  hp.use_hp_mcl()[0].connect(hidden_knob, hidden_listener);
  ASSERT_EQ(open(), 0);
  const double before = k.knob.get_val();
  // The worker mixes calls with good and bad indices; the bad ones must not stop those that follow
  // from taking effect.
  std::thread other([&gui, &hp] {
    gui.set_param(10, 0.125f, 99);
    gui.set_param(-3, 0.5f, 99);
    hp.set_param(0, 0.75f);
    hp.set_param(5000, 0.75f);
    gui.set_tempo(140);
  });
  // Joined before any check, so all the calls have been made and the knobs are read without a
  // race. No event loop runs between here and idle(), so the old values must still stand.
  other.join();
  EXPECT_DOUBLE_EQ(k.knob.get_val(), before);
  EXPECT_NE(hidden_knob.get_val(), 0.75);
  // Called by hand in place of a timer tick: this is the step that carries the waiting values to
  // the controls.
  gui.idle();
  EXPECT_DOUBLE_EQ(k.knob.get_val(), double(0.125f));
  EXPECT_DOUBLE_EQ(hidden_knob.get_val(), 0.75);
  // On the main thread the hub's change shows at once.
  hp.set_param(0, 0.25f);
  EXPECT_DOUBLE_EQ(hidden_knob.get_val(), 0.25);
}

TEST_F(EditorFixture, AWindowThatDoesNotOpenStartsNothing) {
  const int idle_timers = zolt_event_loop_nbr_timers();
  // A null parent view makes the opening fail. The checks after it cover what a successful open
  // would have started: the timers, the keyboard link and the LED manager.
  EXPECT_NE(u.gui().open(nullptr), 0);
  EXPECT_FALSE(u.gui().is_open());
  EXPECT_EQ(zolt_event_loop_nbr_timers(), idle_timers);
  EXPECT_EQ(u.dsp().get_gui_kbd_mgr(), nullptr);
  EXPECT_FALSE(u.dsp().use_led_mgr()->is_active());
  EXPECT_EQ(u.gui().close(), 0);
  // It opens later all the same.
  EXPECT_EQ(open(), 0);
  EXPECT_TRUE(u.gui().is_open());
}

TEST(EditorShell, ASkinMissingOnePictureFailsTheLoadAndInit) {
  SynqUnit u;
  // The unit starts on the whole skin, so the failures below come from the changed path alone.
  ASSERT_EQ(u.init(), 0);
  // The same skin without one of its rows.
  const std::string bundle = zolt::test::make_temp_dir("skin") + "/Synquell.component";
  const std::string apic = bundle + "/Contents/Resources/apic2";
  std::filesystem::create_directories(apic);
  for (const auto& e : std::filesystem::directory_iterator(std::string(SYNQUELL_BUNDLE) + "/Contents/Resources/apic2")) {
    if (e.path().filename() != "sw_49_p.apic") std::filesystem::copy_file(e.path(), apic + "/" + e.path().filename().string());
  }
  // The plug-in path sits in an instance shared by the whole process, so it is saved here and put
  // back before the last load; otherwise later tests would look for their skin in the temporary
  // folder.
  sys::VarMac& var = sys::VarMac::use_instance();
  const std::string saved = var.get_plugin_path();
  var.set_plugin_path(bundle);
  FBTessalyGui& gui = u.gui();
  // load() reports the missing picture by its return value, while init() turns the same failure
  // into an exception.
  EXPECT_EQ(gui.load(), -1);
  try {
    gui.init();
    ADD_FAILURE() << "init went through";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "FBTessalyGui::init() : Cannot initialize GUI.");
  }
  var.set_plugin_path(saved);
  // The same editor object loads again after its failed attempts, and the picture left out before
  // is back right behind sw_49_7.
  EXPECT_EQ(gui.load(), 0);
  EXPECT_EQ(gui.get_pic_index("sw_49_p"), gui.get_pic_index("sw_49_7") + 1);
}
