// The preset and morph page, the information, tempo and edit sections inside the whole editor
// object, over a real engine and an offscreen window: their controls and places, the preset keys
// and their LEDs, the setup menu's entries and the tempo controls with and without host tempo.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../GrindaceDspRig.h"
#include "GuiTestRig.h"
#include "direzi/MenuList.h"
#include "direzi/MouseClick.h"
#include "direzi/direzi_mac/WindowCocoa.h"
#include "grindace/gui/GrindaceGui.h"
#include "rezi/PresetStLdMgr.h"
#include "rezi/ZwpbFileOp.h"
#include "rezi/ProgramSlot.h"
#include "rezi/TessLedMgr.h"
#include "support/AllocCounter.h"
#include "support/FakeOpener.h"
#include "support/TempHome.h"

namespace {

// The GUI-side host: programs and parameter changes go straight into the engine.
struct ProgHost : grindace_test::PriorityHost {
  int programs = 0;
  // Each call is counted and written to the engine before it returns, so tests can read the result
  // back at once. It goes through dsp, which the GuiRig constructor sets, so no program may be
  // sent before that.
  void set_program(const rezi::ProgramSlot& prog, int) override {
    ++programs;
    rezi::write_dsp_program(*dsp, prog);
  }
};

// Member order matters here. C++ destroys members in reverse, so gui goes before the engine it was
// given through set_dsp.
struct GuiRig {
  grtest::Rig engine;
  ProgHost* host = new ProgHost;
  NSAutoreleasePool* pool = NSAutoreleasePool::alloc()->init();
  NSWindow* ns_win = nullptr;
  NSView* host_view = nullptr;
  GrindaceGui gui;
  // Time in seconds that the tests control. It moves only in pump(), so timers and time-outs don't
  // depend on the speed of the machine.
  double now = 1000;

  // can_tempo is the host's answer on whether it gives a tempo: 0 means no, 1 means yes, and the
  // tempo tests also try NaN, which counts as yes.
  explicit GuiRig(double can_tempo) {
    grindace_test::use_editor_bundle();
    grindace_test::set_clock(now);
    engine.host->can_tempo = can_tempo;
    // The engine takes the host's answer on its next tempo.
    engine.dsp->set_tempo(120);
    host->dsp = engine.dsp.get();
    const int w = GuiConstants::W_TOTAL, h = GuiConstants::H_TOTAL;
    ns_win = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(NSMakeRect(100, 100, w, h), 0, 2, NO);
    host_view = NSView::alloc()->initWithFrame(NSMakeRect(0, 0, w, h));
    ns_win->contentView()->addSubview(host_view);
    // The window's content view retains its subview, so this drops only the reference from alloc.
    // host_view then stays valid until the window is released in the destructor.
    host_view->release();
    // The engine, the host and the message manager are all handed over before init(), and
    // ensure_built() follows the default state. Keep this order when adding set-up steps.
    gui.set_dsp(*engine.dsp);
    gui.set_host(*host);
    gui.set_msg_mgr_ptr(new direzi::WindowCocoa(direzi::Coord2D(100, 100)));
    // A constructor can't use the ASSERT macros, which return from the function, so a failure here
    // is recorded and the set-up goes on.
    EXPECT_EQ(gui.init(), 0);
    gui.set_default_state();
    EXPECT_EQ(gui.ensure_built(), 0);
  }
  ~GuiRig() {
    // The editor closes while its parent view still exists. The window is released next, and the
    // pool is drained last so that it covers Cocoa objects autoreleased by both steps.
    gui.close();
    ns_win->release();
    pool->drain();
  }
  // A failed ASSERT leaves only this helper, not the test that called it, so the test still runs
  // on and reports its own failures.
  void open() { ASSERT_EQ(gui.open(host_view), 0); }
  // Moves the clock in small steps and runs the event loop at each one, as a timer would see time
  // pass. A dt of 0.5 gives 50 steps of 0.01. A dt shorter than the step runs nothing.
  void pump(double dt, double step = 0.01) {
    const double end = now + dt;
    // The small tolerance absorbs the rounding that builds up in repeated additions, which could
    // otherwise lose the last step.
    while (now + step <= end + 1e-9) {
      now += step;
      grindace_test::set_clock(now);
      zolt_event_loop_pump(now);
    }
  }
  GuiPresets& presets() { return gui.use_presets(); }
  GuiTempo& tempo() { return gui.use_tempo(); }
  GuiInfo& info() { return gui.use_info(); }
  // find_ctrl gives an index, negative when the control is not in the container, so this tells
  // whether a control is currently part of the page.
  bool in_mid(const direzi::ControlInterface& c) { return gui.use_mid_cgi().find_ctrl(c) >= 0; }
};

// Counts the custom events of a control.
struct EventSpy : direzi::DefaultEventListener {
  int events = 0;
  // The comparison adds 1 for id 0 and 0 for other ids, so unrelated events leave the count alone.
  void send_custom_event(long id, void*) override { events += id == 0; }
};

// Sends a single main-button release straight to the control, without a press before it and
// without the window's hit test. The control's place on the page therefore has no effect.
void click(direzi::ControlInterface& c) {
  direzi::MouseClick msg(direzi::Rect(), direzi::Coord2D(0, 0), direzi::MouseMessage::MouseState_MAIN,
                         direzi::MouseMessage::AltKeys_NONE, direzi::MouseMessage::MouseState_RELEASED);
  c.send_message(msg);
}

// Takes an int because adding an index to an enumerator gives an int. The cast back lets callers
// write MISC_CTRL_PRESET_0 + i.
direzi::Coord2D misc_pos(int which) { return GuiConstants::get_misc_ctrl_pos(GuiConstants::MiscCtrl(which)); }

}  // namespace

TEST(GuiPresets, FifteenButtonsTwelveLedsOnTheKeysAndTheMorphKnobsNotches) {
  GuiRig r(1);
  GuiPresets& p = r.presets();
  ASSERT_EQ(p.get_nbr_buttons(), 15);
  for (int i = 0; i < 12; ++i) {
    // This relies on the twelve preset positions being consecutive in the enum, in semitone order
    // from C.
    const direzi::Coord2D at = misc_pos(GuiConstants::MISC_CTRL_PRESET_0 + i);
    EXPECT_EQ(p.use_button(i).get_rel_coord(), at) << i;
    EXPECT_EQ(p.use_led(i).get_rel_coord(), at) << i;
    EXPECT_TRUE(r.in_mid(p.use_button(i)));
    EXPECT_TRUE(r.in_mid(p.use_led(i)));
    // Lower row for C D E F G A B, upper for the sharps.
    const bool black = i == 1 || i == 3 || i == 6 || i == 8 || i == 10;
    // For example, i = 1 is C sharp and sits at 103, while i = 4 is E and sits at 114.
    EXPECT_EQ(at._y, black ? 103 : 114) << i;
  }
  EXPECT_EQ(p.use_button(12).get_rel_coord(), misc_pos(GuiConstants::MISC_CTRL_ALL));
  EXPECT_FALSE(p.use_button(12).is_enable()) << "all starts disabled";
  EXPECT_EQ(p.use_button(13).get_rel_coord(), misc_pos(GuiConstants::MISC_CTRL_LOAD));
  EXPECT_EQ(p.use_button(14).get_rel_coord(), misc_pos(GuiConstants::MISC_CTRL_SAVE));
  EXPECT_EQ(p.use_mem_switch().get_rel_coord(), misc_pos(GuiConstants::MISC_CTRL_MEM));
  EXPECT_EQ(p.use_load_success_button().get_rel_coord(), misc_pos(GuiConstants::MISC_CTRL_LOAD_SUCCESS));
  // Seven mode notches at the modes' values; 36 time notches from 0 to 256 beats.
  const rezi::NormalizedParamInterface& mode = r.gui.use_hp_gui_mgr().use_param_ref(0);
  ASSERT_EQ(p.use_mode_notches().size(), 7u);
  // Exact equality is meant: the notches must hold the very values that normalize_val gives, so
  // that a knob stopped at a notch selects precisely that mode.
  for (int v = 0; v < 7; ++v) EXPECT_EQ(p.use_mode_notches()[std::size_t(v)], double(mode.normalize_val(v)));
  const std::vector<double>& t = p.use_time_listener().use_notch_positions();
  ASSERT_EQ(t.size(), 36u);
  EXPECT_EQ(t.front(), 0);
  EXPECT_EQ(t.back(), 1);
  for (std::size_t k = 1; k < t.size(); ++k) EXPECT_GT(t[k], t[k - 1]) << k;
  EXPECT_EQ(GuiPresets::_morph_time_notch_list[4], 1.0 / 92);
  EXPECT_EQ(GuiPresets::_morph_time_notch_list[14], 3.0 / 8);
  // Only the mode box shows; the unit box takes no typing.
  EXPECT_TRUE(r.in_mid(p.use_mode_tb()));
  EXPECT_FALSE(r.in_mid(p.use_time_tb()));
  EXPECT_FALSE(r.in_mid(p.use_time_unit_tb()));
  EXPECT_TRUE(p.use_mode_tb().is_editable());
  EXPECT_FALSE(p.use_time_unit_tb().is_editable());
  // Activating the time knob swaps the read-out: the mode box leaves the page and the time and
  // unit boxes enter it.
  p.use_time_knob().activate();
  EXPECT_FALSE(r.in_mid(p.use_mode_tb()));
  EXPECT_TRUE(r.in_mid(p.use_time_tb()));
  EXPECT_TRUE(r.in_mid(p.use_time_unit_tb()));
}

TEST(GuiPresets, TheSettingsMenuHoldsMappingSensitivityDensityAndChannel) {
  GuiRig r(1);
  direzi::MenuList& m = r.presets().use_tessaly_menu_list();
  EXPECT_EQ(m.get_label(), "Tessaly settings");
  ASSERT_EQ(m.get_size(), 4);
  const char* labels[4] = {"Tessaly Mapping", "Tessaly Sensitivity", "Tessaly Density", "Tessaly Channel"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(m.use_node(i).get_label(), labels[i]) << i;
  // The mapping menu shows the engine's value and sets it.
  TessListenerOffset& map = r.presets().use_offset_listener();
  const rezi::NormalizedParamInterface& offset = r.gui.use_hp_gui_mgr().use_param_ref(2);
  // The menu's value is the item index minus 2: item 11 gives 9 and item 0 gives -2. Choosing one
  // item must also clear the mark of the previous one.
  map.use_item(11).use_listener()->act();
  EXPECT_DOUBLE_EQ(offset.get_val(), 9);
  EXPECT_TRUE(map.use_item(11).is_checked());
  map.use_item(0).use_listener()->act();
  EXPECT_DOUBLE_EQ(offset.get_val(), -2);
  EXPECT_TRUE(map.use_item(0).is_checked());
  EXPECT_FALSE(map.use_item(11).is_checked());
}

TEST(GuiPresets, APresetKeyRecallsItsProgramAndTheLedsFollowTheKeyboardMorph) {
  GuiRig r(1);
  r.open();
  GuiPresets& p = r.presets();
  const rezi::BankManager& bank = p.use_tess_preset_mgr().use_bank();
  const rezi::ProgramSlot& target = bank[5];
  rezi::ProgramSlot before;
  rezi::read_dsp_program(*r.engine.dsp, before);
  int differ = 0;
  // Counts the parameters that the recall has to change. With none, the comparison after the click
  // would pass even if the key did nothing.
  for (int i = 0; i < target.get_nbr_param(); ++i) differ += before.get_param(i) != target.get_param(i);
  ASSERT_GT(differ, 0) << "the factory bank's program 5 is not the start state";
  click(p.use_button(5));
  r.pump(0.5);
  // A recall is not one jump: the programs are sent over several timer steps, so more than one
  // must have arrived by now.
  EXPECT_GT(r.host->programs, 1);
  rezi::ProgramSlot now;
  rezi::read_dsp_program(*r.engine.dsp, now);
  int same = 0;
  // A small tolerance is used because the values pass through the engine and back as floats.
  for (int i = 0; i < target.get_nbr_param(); ++i) same += std::fabs(now.get_param(i) - target.get_param(i)) < 1e-6f;
  EXPECT_EQ(same, target.get_nbr_param());
  // A morph by MIDI note: the engine's key LEDs move, the page's LEDs follow on the timer.
  for (int i = 0; i < 12; ++i) p.use_led(i).set_val_auto(0, 0);
  // The LEDs were zeroed just above, so a lit one later can only come from the engine and not from
  // the click on key 5.
  p.use_offset_listener().use_item(0).use_listener()->act();  // "All octaves"
  r.engine.render_silence(512);
  r.engine.midi().do_set_time_stamp(0);
  // Note 63 is 5 * 12 + 3, which is key 3 within its octave, so LED 3 is the one expected to
  // light.
  r.engine.midi().do_send_midi_note_on(0, 60 + 3, 0, 0, 1.0f, true);
  r.engine.render_silence(4096);
  const rezi::TessLedMgrInterface& leds = *r.engine.dsp->use_led_mgr();
  // Must hold before the page is compared, or twelve zeros on the page would match twelve zeros in
  // the engine.
  ASSERT_GT(leds.get_key_led_value(3), 0.0f);
  // Only the editor's clock moves here. The engine renders nothing more, so its LED values stay
  // fixed while the page copies them.
  r.pump(0.1);
  for (int i = 0; i < 12; ++i) {
    EXPECT_NEAR(p.use_led(i).get_val(), double(leds.get_key_led_value(i)), 1e-6) << i;
  }
  EXPECT_GT(p.use_led(3).get_val(), 0.0);
  // The shared timer's ticks allocate nothing.
  zolt::test::AllocCounter count;
  r.pump(0.2);
  EXPECT_EQ(count.count(), 0);
}

TEST(GuiPresets, ALoadedBankClicksTheIndicator) {
  GuiRig r(1);
  GuiPresets::TessPresetLoadBankSuccessListener alone;
  // A listener that was given no button must accept the notification and do nothing.
  alone.notify_load_bank_success();
  EventSpy spy;
  r.presets().use_load_success_button().push_back_listener(&spy);
  GuiPresets::TessPresetLoadBankSuccessListener l;
  l.set_button(r.presets().use_load_success_button());
  l.notify_load_bank_success();
  EXPECT_EQ(spy.events, 1);
}

namespace {

// Stands for typing a text and confirming it. Event 2 is the one the listener acts on, and setting
// the text alone doesn't change the tempo.
void type(GuiTempo& t, const char* txt) {
  t.use_tb().set_text(txt);
  t.use_tb_listener().send_custom_event(2, nullptr);
}

}  // namespace

TEST(GuiTempo, TypedTempoWithoutHostTempo) {
  GuiRig r(0);
  r.open();
  GuiTempo& t = r.tempo();
  const rezi::NormalizedParamInterface& tempo = r.engine.dsp->get_param_ref(0);
  ASSERT_TRUE(t.is_tempo_ctrl_shown());
  EXPECT_TRUE(r.in_mid(t.use_spin()));
  EXPECT_TRUE(t.use_tb().is_editable());
  EXPECT_TRUE(t.use_tb().is_enable());
  EXPECT_EQ(t.use_tb().get_legend(), "Tempo :");
  type(t, "90");
  EXPECT_DOUBLE_EQ(tempo.get_val(), 90);
  // The range runs from 60 to 240, so 90 becomes (90 - 60) / (240 - 60) = 1/6.
  EXPECT_FLOAT_EQ(tempo.get_val_norm(), 1.0f / 6);
  EXPECT_STREQ(t.use_tb().get_text(), "90.00");
  // The cases run in order and each starts from the tempo left by the one before. Numbers out of
  // range are clamped, while text that gives no finite number keeps the old tempo. After 60, "inf"
  // must not jump to 240; after 120, "NaN" and the empty text must not fall to 60.
  const struct {
    const char* txt;
    double bpm;
  } cases[] = {{"300", 240}, {"30", 60}, {"abc", 60}, {"nan", 60}, {"inf", 60}, {"-inf", 60}, {"120", 120},
               {"NaN", 120}, {"", 120}};
  for (const auto& c : cases) {
    r.pump(0.6);  // past the host's priority time-out
    type(t, c.txt);
    EXPECT_NEAR(tempo.get_val(), c.bpm, 1e-3) << c.txt;
    char shown[16];
    std::snprintf(shown, sizeof shown, "%.2f", c.bpm);
    // The box is rewritten after a refused text too, so it shows the tempo in force and not what
    // was typed.
    EXPECT_STREQ(t.use_tb().get_text(), shown) << c.txt;
  }
  // Other events change nothing.
  t.use_tb().set_text("200");
  // Event 1 leaves the typed 200 unused, and the tempo stays at the 120 of the last cases.
  t.use_tb_listener().send_custom_event(1, nullptr);
  EXPECT_DOUBLE_EQ(tempo.get_val(), 120);
}

TEST(GuiTempo, TheSpinShowsOnlyWhileTheHostGivesNoTempo) {
  GuiRig r(1);
  GuiTempo& t = r.tempo();
  r.open();
  EXPECT_FALSE(t.is_tempo_ctrl_shown());
  EXPECT_FALSE(r.in_mid(t.use_spin()));
  EXPECT_TRUE(r.in_mid(t.use_tb()));
  // With a host tempo the box remains on the page as a plain read-out that can't be edited.
  EXPECT_FALSE(t.use_tb().is_enable());
  EXPECT_FALSE(t.use_tb().is_editable());
  // The host loses its tempo: the spin comes, once.
  r.engine.host->can_tempo = 0;
  // As in the rig's constructor, the engine takes the host's changed answer only with a new tempo,
  // so this comes before the check.
  r.engine.dsp->set_tempo(120);
  t.check_tempo_ctrl();
  t.check_tempo_ctrl();
  EXPECT_TRUE(t.is_tempo_ctrl_shown());
  // The count is taken with the spin already shown, so one more check must not add it a second
  // time.
  const int n = r.gui.use_mid_cgi().get_nbr_controls();
  t.check_tempo_ctrl();
  EXPECT_EQ(r.gui.use_mid_cgi().get_nbr_controls(), n);
  EXPECT_TRUE(t.use_tb().is_editable());
  // NaN counts as a host that gives the tempo.
  r.engine.host->can_tempo = std::nan("");
  EXPECT_TRUE(t.check_host_can_tempo());
  r.engine.dsp->set_tempo(100);
  // No check_tempo_ctrl() call is made here: passing the tempo to the editor must by itself hide
  // the spin and update the box.
  r.gui.set_tempo(100);
  EXPECT_FALSE(t.is_tempo_ctrl_shown());
  EXPECT_FALSE(r.in_mid(t.use_spin()));
  // The host's tempo shows in the box.
  EXPECT_STREQ(t.use_tb().get_text(), "100.00");
}

TEST(GuiInfo, TheSetupMenuCarriesTheEffectsEntriesUntilRestore) {
  GuiRig r(1);
  GuiInfo& info = r.info();
  direzi::MenuList& root = info.use_setup_mgr().use_root_menu();
  // Finds an entry by its address and not by its label, and gives its index in the root menu or -1
  // when it is absent.
  auto holds = [&root](const direzi::MenuNodeInterface& n) {
    for (int i = 0; i < root.get_size(); ++i) {
      if (&root.use_node(i) == &n) return i;
    }
    return -1;
  };
  const int d = holds(info.use_delimiter());
  ASSERT_GE(d, 0);
  // The four entries must stand side by side in this order, from d for the delimiter to d + 3 for
  // the Tessaly menu, which belongs to the preset page.
  EXPECT_EQ(holds(info.use_item_prog_change()), d + 1);
  EXPECT_EQ(holds(info.use_item_high_quality()), d + 2);
  EXPECT_EQ(holds(r.presets().use_tessaly_menu_list()), d + 3);
  EXPECT_EQ(info.use_item_prog_change().get_label(), "Program Change assignation");
  EXPECT_FALSE(info.use_item_prog_change().is_checkable());
  EXPECT_EQ(info.use_item_high_quality().get_label(), "High Quality");
  EXPECT_TRUE(info.use_item_high_quality().is_checkable());
  EXPECT_EQ(info.use_setup_button().get_rel_coord(), misc_pos(GuiConstants::MISC_CTRL_SETUP_MENU));
  // "High Quality" follows the engine's flag at each opening and at each choice.
  EXPECT_EQ(info.use_item_high_quality().is_checked(), r.engine.dsp->get_oversampling_flag());
  info.use_item_high_quality().use_listener()->act();
  EXPECT_TRUE(r.engine.dsp->get_oversampling_flag());
  EXPECT_TRUE(info.use_item_high_quality().is_checked());
  // The flag is changed behind the menu's back. The mark keeps its old state until open() reads
  // the engine again.
  r.engine.dsp->notify_oversampling(false);
  EXPECT_TRUE(info.use_item_high_quality().is_checked());
  r.open();
  EXPECT_FALSE(info.use_item_high_quality().is_checked());
  // The web entries' addresses.
  EXPECT_EQ(std::string(info.use_web_jump().get_url(rezi::WebSiteJumpInterface::Type_UPDATE)),
            "https://www.zoltwerks.com/jump.php?type=product&productid=142&version=306&action=update");
  const int before = root.get_size();
  info.restore();
  // The four entries are the delimiter, the program change entry, "High Quality" and the Tessaly
  // menu.
  EXPECT_EQ(root.get_size(), before - 4);
  EXPECT_LT(holds(info.use_delimiter()), 0);
  EXPECT_LT(holds(r.presets().use_tessaly_menu_list()), 0);
  // A second restore must find nothing left to remove and leave the other entries alone.
  info.restore();
  EXPECT_EQ(root.get_size(), before - 4);
}

namespace {

// Searches depth first in menu order and returns the first item with this label, or null. A
// submenu's own label is not compared; only its contents are searched.
direzi::MenuItem* find_item(const direzi::MenuList& menu, const std::string& label) {
  for (int i = 0; i < menu.get_size(); ++i) {
    direzi::MenuNodeInterface& n = menu.use_node(i);
    if (auto* item = dynamic_cast<direzi::MenuItem*>(&n); item != nullptr && item->get_label() == label) return item;
    if (auto* sub = dynamic_cast<direzi::MenuList*>(&n)) {
      if (direzi::MenuItem* found = find_item(*sub, label)) return found;
    }
  }
  return nullptr;
}

}  // namespace

// The setup menu's program-change entry: the folder chosen in the panel is scanned on the next
// background pass, and the editor shows how many banks it mapped.
TEST(GuiInfo, TheProgramChangeEntryScansTheChosenFolderAndShowsTheOutcome) {
  GuiRig r(1);
  // The panel answers and the alert records are shared by the whole process, so they are cleared
  // here and again at the end to keep tests independent.
  platform::cocoa::clear_stand_in();
  const std::string dir = zolt::test::make_temp_dir("metap");
  rezi::BankManager bank(GrindaceDsp::NBR_PROG);
  // Each program gets its parameter count before the bank is saved, so the files have the engine's
  // layout.
  for (int i = 0; i < GrindaceDsp::NBR_PROG; ++i) bank[i].set_nbr_param(GrindaceDsp::NBR_PARAM);
  for (const char* name : {"/a.pbk", "/b.pbk"}) {
    ASSERT_EQ(rezi::ZwpbFileOp::save_bank((dir + name).c_str(), bank), 0);
  }
  platform::cocoa::PanelAnswer ok;
  ok.paths = {dir};
  // The answer is queued before the entry is run, because the panel opens during do_act() and
  // takes its answer from the queue.
  platform::cocoa::push_panel_answer(ok);
  ASSERT_NE(r.info().use_item_prog_change().use_listener(), nullptr);
  r.info().use_item_prog_change().use_listener()->do_act();
  // The scan is run by hand on this thread, so the outcome is ready on return and the test needs
  // no waiting.
  r.engine.dsp->use_metapatch_loader_bkg()->process();
  const auto alerts = platform::cocoa::take_alert_runs();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].title, "Mapping done");
  EXPECT_EQ(alerts[0].message, "2 meta patches mapped.");
  platform::cocoa::clear_stand_in();
}

TEST(GuiInfo, TheFourWebEntriesOpenTheirHttpsAddressesThroughTheFakeOpener) {
  GuiRig r(1);
  zolt::test::FakeOpener opener;
  const std::string base = "https://www.zoltwerks.com/jump.php?type=product&productid=142&version=306";
  const struct {
    const char* label;
    std::string url;
  } cases[] = {{"Product info...", base},
               {"Updates...", base + "&action=update"},
               {"Presets...", base + "&action=preset"},
               {"Documentation...", base + "&action=documentation"}};
  for (const auto& c : cases) {
    // The search goes into submenus, so the test doesn't depend on where in the setup menu the web
    // entries sit.
    direzi::MenuItem* item = find_item(r.info().use_setup_mgr().use_root_menu(), c.label);
    ASSERT_NE(item, nullptr) << c.label;
    ASSERT_NE(item->use_listener(), nullptr) << c.label;
    item->use_listener()->act();
    // Each choice's address is collected before the next entry is run, so an address can't be
    // matched to the wrong label.
    EXPECT_EQ(opener.wait_url(), c.url) << c.label;
  }
}

TEST(GuiEdit, TheMainEditorsBoxesTakeTheReadOutStrip) {
  GuiRig r(1);
  GuiEdit& e = r.gui.use_edit();
  direzi::TextBox name, val, unit;
  e.setup_param_name_tb(name);
  e.setup_param_val_tb(val);
  e.setup_param_unit_tb(unit);
  const struct {
    direzi::TextBox& tb;
    GuiConstants::MiscTb which;
    bool editable;
    const char* text;
  } cases[] = {{name, GuiConstants::MISC_TB_PARAM_NAME, false, "1234567"},
               {val, GuiConstants::MISC_TB_PARAM_VAL, true, "12"},
               {unit, GuiConstants::MISC_TB_PARAM_UNIT, false, "1234567"}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.tb.get_rel_coord(), GuiConstants::get_misc_tb_pos(c.which)) << c.which;
    EXPECT_EQ(c.tb.is_editable(), c.editable) << c.which;
    // Being enabled goes together with being editable: the value box is both, and the name and
    // unit boxes are neither.
    EXPECT_EQ(c.tb.is_enable(), c.editable) << c.which;
    EXPECT_STREQ(c.tb.get_text(), c.text) << c.which;
  }
  EXPECT_EQ(val.get_rel_coord(), direzi::Coord2D(267, 62));
  // The value box answers over the strip that takes in the name and unit boxes.
  EXPECT_TRUE(val.check_point(direzi::Coord2D(-88, -20)));
  EXPECT_TRUE(val.check_point(direzi::Coord2D(249, 11)));
  // The right edge is exclusive: 249 is still inside and 250 is out.
  EXPECT_FALSE(val.check_point(direzi::Coord2D(250, 0)));
  EXPECT_FALSE(name.check_point(direzi::Coord2D(-1, 0)));
}

TEST(GuiPresets, RestoreStopsARunningCrossFade) {
  GuiRig r(1);
  r.open();
  click(r.presets().use_button(7));
  r.pump(0.1);
  const int sent = r.host->programs;
  // The fade must have begun, or the equal counts at the end would say nothing about stopping it.
  ASSERT_GT(sent, 0);
  r.presets().restore();
  // Half a second is the time in which the recall test sees a whole fade arrive, so a fade still
  // running would send more programs.
  r.pump(0.5);
  EXPECT_EQ(r.host->programs, sent);
}

TEST(GuiPresets, TheMorphTimeUnitFollowsTheEditorsTimeUnit) {
  GuiRig r(1);
  r.open();
  direzi::TextBox& unit = r.presets().use_time_unit_tb();
  // Copied into a string because get_text() gives a pointer to characters, and the box's text
  // changes below.
  const std::string in_beats = unit.get_text();
  EXPECT_FALSE(in_beats.empty());
  rezi::TimeUnit tu = r.gui.get_time_unit();
  // tu is a local copy, so the editor and its boxes change only when it is passed to
  // change_time_unit().
  tu.set_unit(rezi::TimeUnit::UnitType_SEC);
  r.gui.change_time_unit(tu);
  EXPECT_NE(std::string(unit.get_text()), in_beats);
  tu.set_unit(rezi::TimeUnit::UnitType_BEAT);
  r.gui.change_time_unit(tu);
  // Going back to beats must give exactly the first text, so the switch to seconds leaves no
  // trace.
  EXPECT_EQ(std::string(unit.get_text()), in_beats);
}
