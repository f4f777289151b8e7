// The standard edition's window object on the built Synquell AU 2 bundle: its skin table and
// fonts, the window size, what opening and closing switch in the DSP, a window that does not
// open, the keyboard link released only once the audio thread is done with it, a knob edit as
// the host sees it, the tempo text, and redraws and ticks that allocate nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <FBTessalyGui.h>
#include <FBTessalyGuiData.h>
#include "EditorFixture.h"
#include "direzi/Rect.h"
#include "direzi/Redraw.h"
#include "direzi/SetTimer.h"
#include "direzi/TextBox.h"
#include "direzi/TimerMultiClient.h"
#include "direzi/WindowInterface.h"
#include "platform/carbon/events/CarbonEvents.h"
#include "rezi/MetaControl.h"
#include "rezi/MidiGuiKbdMgrInterface.h"
#include "rezi/TessLedMgr.h"
#include "support/AllocCounter.h"
#include "support/TempHome.h"
#include "support/direzi/PixelBuffer.h"
#include "synquell/Effect.h"
#include "synquell/FBTessalyDsp.h"
#include "synquell/MixStage.h"
#include "sys/sys_mac/PersistentKeyList.h"
#include "sys/sys_mac/fnc.h"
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

// What the meters read from the DSP.
struct Meters {
  float peak = 0;      // the effect's output
  float band_out = 0;  // the bands' dry/wet units, which this edition's band meters read
  float band_in = 0;   // the bands' tap delays, which only the first edition reads
  float bus = 0;       // the mix stage's bus inputs
  bool clip = false;

  static Meters of(FBTessalyDsp& dsp) {
    Meters m;
    Effect& e = dsp.use_effect();
    m.peak = std::max(e.get_peak_out_val(0), e.get_peak_out_val(1));
    for (int b = 0; b < 4; ++b) {
      m.band_out = std::max(m.band_out, e.get_rms_band_val_output(b));
      m.band_in = std::max(m.band_in, e.get_rms_band_val_input(b));
      m.bus = std::max(m.bus, dsp.use_mix_stage().get_rms_val_input(b));
    }
    m.clip = e.use_clip_detector().is_clipping();
    return m;
  }
};

class StdEditor : public EditorFixture {
protected:
  // A loud chord (master gain at its top, so that the output clips) rendered for 0.2 s.
  Meters play() {
    EXPECT_EQ(AudioUnitSetParameter(u.au(), 630, kAudioUnitScope_Global, 0, 1.0f, 0), 0);
    for (int n : {36, 48, 55, 60, 64, 67}) {
      EXPECT_EQ(MusicDeviceMIDIEvent(u.au(), 0x90, UInt32(n), 127, 0), 0);
    }
    EXPECT_EQ(u.render(8820, 441, false), 0);
    return Meters::of(u.dsp());
  }
  bool links_on() {
    FBTessalyDsp& dsp = u.dsp();
    return dsp.get_gui_kbd_mgr() == &u.gui().use_kbd_mgr() && dsp.use_led_mgr()->is_active();
  }
  bool links_off() {
    FBTessalyDsp& dsp = u.dsp();
    return dsp.get_gui_kbd_mgr() == nullptr && !dsp.use_led_mgr()->is_active();
  }
};

}  // namespace

TEST(StdWindow, InitFindsTheTablesPicturesInOrderAndBothFontsAndTheWindowIsItsSize) {
  {
    // Unlinked and unbuilt: no preference path, the size all the same.
    FBTessalyGui gui;
    int w = 0, h = 0;
    gui.get_window_size(w, h);
    EXPECT_EQ(w * 1000 + h, 607 * 1000 + 631);
    gui.get_max_window_size(w, h);
    EXPECT_EQ(w * 1000 + h, 607 * 1000 + 631);
    EXPECT_FALSE(gui.is_built());
    EXPECT_TRUE(gui.use_links()._pref_path.empty());
  }
  SynqUnit u;
  ASSERT_EQ(u.init(), 0);
  FBTessalyGui& gui = u.gui();
  ASSERT_EQ(FBTessalyGui::NBR_PIC, 412);
  for (int i = 0; i < FBTessalyGui::NBR_PIC; ++i) {
    EXPECT_EQ(gui.get_pic_index(FBTessalyGui::_pic_ref_arr[i]._name_0), i) << FBTessalyGui::_pic_ref_arr[i]._name_0;
  }
  const struct {
    int row;
    const char* name;
  } rows[] = {{0, "fc_01_0"},   {32, "kn_01f_0"},    {41, "kn_37_000"}, {73, "kn_37_32"},  {141, "kn_37_100"},
              {183, "os_03"},   {184, "pb_103_0"},   {261, "pb_158_1"}, {262, "pl_02_0"}, {313, "sw_06_0"},
              {385, "tv_01_exp"}, {395, "bkg_41"},   {405, "bkg_47"},   {411, "vn_08_p"}};
  for (const auto& r : rows) EXPECT_STREQ(FBTessalyGui::_pic_ref_arr[r.row]._name_0, r.name) << r.row;
  EXPECT_STREQ(FBTessalyGui::_font_ref_arr_0[0], "font_04");
  EXPECT_STREQ(FBTessalyGui::_font_ref_arr_0[1], "font_05");
  EXPECT_NE(gui.get_font(0), nullptr);
  EXPECT_NE(gui.get_font(1), nullptr);
  EXPECT_FALSE(gui.use_links()._pref_path.empty());
  ASSERT_TRUE(gui.is_built());
  EXPECT_EQ(gui.use_mcl().size(), 1216u);
  direzi::WindowInterface* win = gui.use_window();
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(win->get_size(), direzi::Coord2D(607, 631));
  EXPECT_EQ(win->get_max_size(), direzi::Coord2D(607, 631));
  int w = 0, h = 0;
  gui.get_window_size(w, h);
  EXPECT_EQ(w * 1000 + h, 607 * 1000 + 631);
}

// The same skin without one picture: the picture load fails, no font is loaded, init throws.
TEST(StdWindow, ASkinMissingOnePictureLoadsNoFontAndInitThrows) {
  SynqUnit u;
  ASSERT_EQ(u.init(), 0);
  const std::string bundle = zolt::test::make_temp_dir("skin") + "/Synquell.component";
  const std::string apic = bundle + "/Contents/Resources/apic2";
  std::filesystem::create_directories(apic);
  for (const auto& e : std::filesystem::directory_iterator(std::string(SYNQUELL_BUNDLE) + "/Contents/Resources/apic2")) {
    if (e.path().filename() != "sw_42_p.apic") std::filesystem::copy_file(e.path(), apic + "/" + e.path().filename().string());
  }
  sys::VarMac& var = sys::VarMac::use_instance();
  const std::string saved = var.get_plugin_path();
  var.set_plugin_path(bundle);
  {
    FBTessalyGui fresh;
    EXPECT_EQ(fresh.load(), -1);
    EXPECT_EQ(fresh.get_font(0), nullptr);
    EXPECT_EQ(fresh.get_font(1), nullptr);
  }
  try {
    u.gui().init();
    ADD_FAILURE() << "init went through";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "FBTessalyGui::init() : Cannot initialize GUI.");
  }
  var.set_plugin_path(saved);
  EXPECT_EQ(u.gui().load(), 0);
  EXPECT_EQ(u.gui().get_pic_index("sw_42_p"), 384);
}

// Before the first opening the meters read nothing; each opening switches on the expert level,
// the DSP's meters (this edition's band meters on the bands' outputs only), the key LEDs, the
// keyboard link and the timers; each closing switches them off again (the level meters fall to
// 0, the output needle's peak keeps its last reading).
TEST_F(StdEditor, OpeningSwitchesOnAndClosingOffTheMetersLedsKeyboardLinkAndTimersEachTime) {
  const int idle_timers = zolt_event_loop_nbr_timers();
  const Meters before = play();
  EXPECT_EQ(before.peak, 0.0f);
  EXPECT_EQ(before.band_out, 0.0f);
  EXPECT_EQ(before.bus, 0.0f);
  EXPECT_FALSE(before.clip);
  EXPECT_TRUE(links_off());
  for (int round = 0; round < 2; ++round) {
    sys::PersistentKeyList("Zolt Werks/Synquell", false).set_key("expert_mode", "0");
    u.gui().set_ui_level_expert(false);
    ASSERT_EQ(open(), 0) << round;
    EXPECT_TRUE(u.gui().is_ui_level_expert()) << round;
    EXPECT_EQ(expert_key(), "1") << round;
    EXPECT_TRUE(links_on()) << round;
    EXPECT_GT(zolt_event_loop_nbr_timers(), idle_timers + 2) << round;  // slow, fast and the scope's
    const Meters on = play();
    EXPECT_GT(on.peak, 0.01f) << round;
    EXPECT_GT(on.band_out, 0.0f) << round;
    EXPECT_GT(on.bus, 0.0f) << round;
    EXPECT_EQ(on.band_in, 0.0f) << round;
    EXPECT_TRUE(on.clip) << round;
    advance(0.1);
    EXPECT_EQ(u.gui().close(), 0);
    EXPECT_TRUE(links_off()) << round;
    EXPECT_EQ(zolt_event_loop_nbr_timers(), idle_timers) << round;
    EXPECT_TRUE(u.gui().is_ui_level_expert()) << round;  // the level stays
    const Meters closed = Meters::of(u.dsp());
    EXPECT_FALSE(closed.clip) << round;
    const Meters after = play();  // the output needle's reading stays, the level meters fall to 0
    EXPECT_EQ(after.peak, closed.peak) << round;
    EXPECT_EQ(after.band_out, 0.0f) << round;
    EXPECT_EQ(after.bus, 0.0f) << round;
    EXPECT_EQ(after.band_in, 0.0f) << round;
    EXPECT_FALSE(after.clip) << round;
    EXPECT_EQ(u.render(44100, 441, false), 0);  // the voices die down before the next round
  }
  EXPECT_EQ(u.gui().close(), 0);  // a second close changes nothing
}

// A window that does not open leaves nothing switched on, and the editor opens later.
TEST_F(StdEditor, AWindowThatDoesNotOpenLeavesNothingSwitchedOn) {
  const int idle_timers = zolt_event_loop_nbr_timers();
  EXPECT_NE(u.gui().open(nullptr), 0);
  EXPECT_FALSE(u.gui().is_open());
  EXPECT_EQ(zolt_event_loop_nbr_timers(), idle_timers);
  EXPECT_TRUE(links_off());
  const Meters m = play();
  EXPECT_EQ(m.peak, 0.0f);
  EXPECT_EQ(m.band_out, 0.0f);
  EXPECT_EQ(m.bus, 0.0f);
  EXPECT_FALSE(m.clip);
  EXPECT_EQ(u.gui().close(), 0);
  ASSERT_EQ(open(), 0);
  EXPECT_TRUE(u.gui().is_open());
  EXPECT_TRUE(links_on());
}

namespace {

// A keyboard link that holds the audio thread inside the block's keyboard drain until released.
struct HoldingKbd : rezi::MidiGuiKbdMgrInterface {
  std::atomic<bool> inside{false};
  std::atomic<bool> release{false};
  void do_process_user_midi() override {
    inside.store(true);
    while (!release.load()) std::this_thread::yield();
  }
  void do_set_channel(int) override {}
  void do_note_on_user(int, float) override {}
  void do_note_off_user(int) override {}
  void do_all_notes_off_user() override {}
  void do_set_pitch_bend_range_user(float) override {}
  void do_set_pitch_bend_pos_user(float) override {}
  void do_set_mod_wheel_user(float) override {}
  void do_note_on_auto(int) override {}
  void do_note_off_auto(int) override {}
  void do_all_notes_off_auto() override {}
  void do_set_pitch_bend_auto(float) override {}
  void do_set_mod_wheel_auto(float) override {}
};

}  // namespace

// Closing the editor clears the DSP's keyboard link; it returns only once the block that is
// using the old keyboard has left it.
TEST_F(StdEditor, ClearingTheKeyboardLinkWaitsForTheBlockThatUsesIt) {
  HoldingKbd kbd;
  u.dsp().set_gui_kbd_mgr(&kbd);
  std::thread audio([this] { EXPECT_EQ(u.render(441, 441, false), 0); });
  while (!kbd.inside.load()) std::this_thread::yield();
  std::atomic<bool> cleared{false};
  std::thread main_side([this, &cleared] {
    u.dsp().set_gui_kbd_mgr(nullptr);
    cleared.store(true);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(cleared.load());
  kbd.release.store(true);
  main_side.join();
  audio.join();
  EXPECT_TRUE(cleared.load());
  EXPECT_EQ(u.dsp().get_gui_kbd_mgr(), nullptr);
}

// A drag on the master-volume knob: the parameter changes at the user's priority 200, so that
// automation (priority 99) is refused while the knob is held, inside one host gesture that the
// release closes.
TEST_F(StdEditor, AKnobDragChangesItsParameterAtPriority200InsideAHostGesture) {
  ASSERT_EQ(open(), 0);
  direzi::ControlInterface* knob = u.gui().use_mcl()[630].use_control();
  ASSERT_NE(knob, nullptr);
  const float before = u.dsp().get_param_ref(630).get_val_norm();
  u.heard().clear();
  const direzi::Coord2D at = knob->get_coord();
  EXPECT_EQ(at, direzi::Coord2D(508, 40));  // the master group's volume knob
  platform::cocoa::move_mouse_to(*ns_win, at._x, at._y);
  platform::cocoa::press_mouse(*ns_win, platform::cocoa::MouseButton::LEFT);
  for (int i = 0; i < 6; ++i) {
    platform::cocoa::move_mouse_by(*ns_win, 0, -8);
    advance(0.02);
  }
  for (int i = 0; i < 10; ++i) advance(0.03);  // the knob's value catches up with the drag
  const float held = u.dsp().get_param_ref(630).get_val_norm();
  EXPECT_GT(held, before);
  rezi::ParamPriorityList& prio = u.impl().use_prio_list();
  EXPECT_FALSE(prio.is_free(630, sys::get_time_stamp(), 199));
  EXPECT_TRUE(prio.is_free(630, sys::get_time_stamp(), 200));
  ASSERT_EQ(AudioUnitSetParameter(u.au(), 630, kAudioUnitScope_Global, 0, 0.05f, 0), 0);
  EXPECT_FLOAT_EQ(u.dsp().get_param_ref(630).get_val_norm(), held);
  platform::cocoa::release_mouse(*ns_win, platform::cocoa::MouseButton::LEFT);
  for (int i = 0; i < 7; ++i) advance(0.1);
  std::vector<AudioUnitEventType> kinds;
  for (const auto& e : u.heard()) {
    if (e.id == 630 && (kinds.empty() || kinds.back() != e.type)) kinds.push_back(e.type);
  }
  const std::vector<AudioUnitEventType> want = {kAudioUnitEvent_BeginParameterChangeGesture,
                                                kAudioUnitEvent_ParameterValueChange,
                                                kAudioUnitEvent_EndParameterChangeGesture};
  EXPECT_EQ(kinds, want);
  EXPECT_TRUE(prio.is_free(630, sys::get_time_stamp(), 99));
}

// The tempo prints with three decimals, in the editor and for the host.
TEST_F(StdEditor, TheTempoReadsWithThreeDecimalsInTheEditorAndForTheHost) {
  ASSERT_EQ(open(), 0);
  rezi::NormalizedParamInterface& tempo = u.dsp().get_param_ref(0);
  char txt[64] = "";
  tempo.print_val(txt, sizeof(txt));
  EXPECT_STREQ(txt, "120.000");
  EXPECT_STREQ(u.gui().use_data()._gui_tempo.use_tb().get_text(), "120.000");
}

// Once the editor is open and has drawn, fast ticks (keys, LEDs, rails, meters), scope ticks
// and the drawing of the whole window into the tile buffer allocate nothing (showing a tile is
// the window server's business).
TEST_F(StdEditor, DrawingAndTicksAfterOpeningAllocateNothing) {
  ASSERT_EQ(open(), 0);
  FBTessalyGuiData& d = u.gui().use_data();
  for (int n : {48, 60, 67}) MusicDeviceMIDIEvent(u.au(), 0x90, UInt32(n), 110, 0);
  zolt_test::PixelBuffer tile(direzi::Coord2D(256, 256));
  direzi::Notify tick(0, 0);
  const auto draw_window = [&] {
    const direzi::Rect all(0, 0, 607, 631);
    direzi::RedrawBegin begin(all);
    d._gui_layout.use_bks(0).send_message(begin);
    d._gui_layout.use_cgs(0).send_message(begin);
    for (int x = 0; x < 607; x += 256) {
      for (int y = 0; y < 631; y += 256) {
        direzi::Redraw redraw(tile, direzi::Rect(x, y, std::min(x + 256, 607), std::min(y + 256, 631)));
        d._gui_layout.use_bks(0).send_message(redraw);
        d._gui_layout.use_cgs(0).send_message(redraw);
      }
    }
    direzi::RedrawEnd end(all);
    d._gui_layout.use_bks(0).send_message(end);
    d._gui_layout.use_cgs(0).send_message(end);
  };
  long phase[3] = {0, 0, 0};
  const auto one_round = [&] {
    zolt::test::AllocCounter a;
    d._timer_multi_client_fast.send_message(tick);
    phase[0] += long(a.count());
    zolt::test::AllocCounter b;
    d._oscillo_mgr.send_message(tick);
    phase[1] += long(b.count());
    zolt::test::AllocCounter c;
    draw_window();
    phase[2] += long(c.count());
  };
  for (int i = 0; i < 5; ++i) {
    ASSERT_EQ(u.render(1470, 490, false), 0);
    one_round();
  }
  phase[0] = phase[1] = phase[2] = 0;
  for (int i = 0; i < 10; ++i) {
    ASSERT_EQ(u.render(1470, 490, false), 0);
    one_round();
  }
  EXPECT_EQ(phase[0], 0) << "fast ticks";
  EXPECT_EQ(phase[1], 0) << "scope ticks";
  EXPECT_EQ(phase[2], 0) << "drawing";
}
