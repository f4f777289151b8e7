// The preset pane's controls in an offscreen window: preset buttons, store switch, all button,
// preset menu, name box and transition time, on the instrument's store/load manager.

#include "direzi/ControlInterface.h"
#include "../../lib/direzi/widgets/WidgetWindow.h"
#include "../synquell_presets/PresetTestPrograms.h"
#include "direzi/FlipFlop.h"
#include "direzi/Knob.h"
#include "direzi/PushButton.h"
#include "direzi/TextBox.h"
#include <PanePresetMgr.h>

#include <cmath>
#include <limits>

using namespace preset_test;
using direzi::Coord2D;
using direzi::Rect;

namespace {

// Preset button i at (20 i, 10), the all button at (20, 40), the selector at (60, 40), the
// store switch at (100, 40), each 10 x 10.
class PresetPane : public zolt_test::WidgetWindow {
protected:
  // The time of 5 is set before the controls are connected, so a test can see connecting bring it
  // to 0. The scope switch, fader and text boxes get no place in the window; the tests reach them
  // by direct calls.
  void SetUp() override {
    WidgetWindow::SetUp();
    setup_stld(gui_bank, dsp, host, mgr, 0.01f);
    data.set_transition_time(5);
    pane.connect_stld(&leds, mgr, data);
    for (int i = 0; i < 12; ++i) {
      place(keys[i], 20 * i, 10);
      // The buttons are handed over as base pointers, since an array of PushButton can't be walked
      // as an array of ControlInterface.
      key_ptr[i] = &keys[i];
    }
    place(all, 20, 40);
    place(sel, 60, 40);
    place(mem, 100, 40);
    pane.connect_controls(key_ptr, mem, scope, all, fader, time_tb, name_tb, sel);
    all.disable();
    open();
  }
  void place(direzi::ControlInterface& c, int x, int y) {
    c.set_box(Rect(0, 0, 10, 10));
    add(c, x, y);
  }
  void click_at(int x, int y) {
    move_to(x + 5, y + 5);
    press();
    release();
  }
  void click_key(int i) { click_at(20 * i, 10); }
  // The text goes in first, because the event makes the listener read the box.
  void type_into(direzi::TextBox& tb, const char* txt_0) {
    tb.set_text(txt_0);
    tb.send_custom_event(2, nullptr);
  }

  // Members are destroyed from last to first: the controls go before the pane whose listeners they
  // hold, and the pane before the manager, data and DSP it works on.
  rezi::BankManager gui_bank{12};
  ProgDsp dsp;
  BankHost host;
  LedSpy leds;
  FbtPresetStLdMgr mgr;
  rezi::PresetStLdData data{12};
  PanePresetMgr pane{12};
  direzi::PushButton keys[12];
  direzi::ControlInterface* key_ptr[12];
  direzi::FlipFlop mem;
  direzi::FlipFlop scope;
  direzi::PushButton all;
  direzi::Knob fader;
  direzi::TextBox time_tb;
  direzi::TextBox name_tb;
  direzi::PushButton sel;
};

TEST_F(PresetPane, ConnectingStartsAtTimeZeroAndReusesTheButtonListeners) {
  EXPECT_EQ(data.get_transition_time(), 0.0f);
  EXPECT_STREQ(time_tb.get_text(), "0");
  EXPECT_EQ(fader.get_val(), 0.0);
  direzi::EventListenerInterface* first = keys[3].get_listener();
  pane.connect_controls(key_ptr, mem, scope, all, fader, time_tb, name_tb, sel);
  EXPECT_EQ(keys[3].get_listener(), first);
  EXPECT_EQ(pane.use_toolkit().use_number_listener(3)->get_number(), 3);
}

TEST_F(PresetPane, PresetButtonLoadsOrStoresByTheStoreSwitch) {
  // Load mode: the DSP takes preset 3 at once (time 0), its key lights.
  click_key(3);
  EXPECT_EQ(decode(dsp.cur).get_spl_set(0).get_id(), 503);
  EXPECT_FLOAT_EQ(decode(dsp.cur).get_param(10), 0.13f);
  EXPECT_EQ(leds.last, 3);
  EXPECT_EQ(data.get_cur_preset_nbr(), 3);
  EXPECT_STREQ(name_tb.get_text(), "G3");
  EXPECT_TRUE(host.sent.empty());

  // Store mode: the switch enables the all button; preset 5 takes the current program.
  dsp.cur = make_prog("cur", 0.7f, 900);
  dsp.name = "cur";
  click_at(100, 40);
  EXPECT_GE(mem.get_val(), 0.5);
  EXPECT_TRUE(all.is_enable());
  click_key(5);
  EXPECT_FLOAT_EQ(decode(gui_bank[5]).get_param(10), 0.7f);
  EXPECT_STREQ(gui_bank[5].get_name(), "cur");
  // The store makes the bank consistent: every preset carries the stored extra bytes.
  EXPECT_EQ(decode(gui_bank[0]).get_spl_set(0).get_id(), 900);
  // Its own parameters stay: only the extra bytes came from the stored program.
  EXPECT_FLOAT_EQ(decode(gui_bank[0]).get_param(10), 0.1f);
  ASSERT_EQ(host.sent.size(), 1u);
  // A store ends store mode, so the next key press loads again.
  EXPECT_LT(mem.get_val(), 0.5);
  EXPECT_FALSE(all.is_enable());
  EXPECT_EQ(data.get_cur_preset_nbr(), 5);
  EXPECT_STREQ(name_tb.get_text(), "cur");
  EXPECT_EQ(leds.last, 5);
}

TEST_F(PresetPane, ScopeSwitchMovesPartsThroughThePanesEmptyFilter) {
  // Turns on the transfer of parts. With nothing filtered out, the load below gives the same
  // values as a full one.
  scope.set_val_user(1.0, 200);
  click_key(3);  // every part passes the pane's filter; no key LED moves for a partial load
  EXPECT_EQ(decode(dsp.cur).get_spl_set(0).get_id(), 503);
  EXPECT_FLOAT_EQ(decode(dsp.cur).get_param(10), 0.13f);
  EXPECT_EQ(leds.last, -2);
  dsp.cur = make_prog("cur", 0.7f, 900);
  // A name unlike G4, so a transferred name would show in the bank.
  dsp.name = "cur";
  click_at(100, 40);
  click_key(4);
  EXPECT_FLOAT_EQ(decode(gui_bank[4]).get_param(10), 0.7f);
  EXPECT_STREQ(gui_bank[4].get_name(), "G4");  // a part transfer keeps the names
  EXPECT_EQ(decode(gui_bank[0]).get_spl_set(0).get_id(), 900);
  EXPECT_EQ(host.sent.size(), 1u);
  EXPECT_EQ(leds.last, -2);
}

TEST_F(PresetPane, AllButtonAsksThenStoresEveryPreset) {
  // Cancel goes first: the 12 sends counted at the end, one for each preset, then prove that only
  // the OK round stored. Both answers switch store mode off, so each round has to click the switch
  // again.
  for (const char* answer : {"Cancel", "OK"}) {
    click_at(100, 40);
    ASSERT_TRUE(all.is_enable());
    // The answer must be waiting before the click, as the question is asked and answered during
    // it.
    platform::cocoa::push_alert_answer({answer, nullptr});
    click_at(20, 40);
    const auto runs = platform::cocoa::take_alert_runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].title, "Warning");
    EXPECT_EQ(runs[0].message, "This will overwrite the whole meta-patch.\nAre you sure?");
    EXPECT_EQ(runs[0].default_button, "Cancel");
    EXPECT_LT(mem.get_val(), 0.5) << answer;
    EXPECT_FALSE(all.is_enable()) << answer;
  }
  for (int i = 0; i < 12; ++i) {
    EXPECT_STREQ(gui_bank[i].get_name(), "current") << i;
    EXPECT_FLOAT_EQ(decode(gui_bank[i]).get_param(0), 0.7f) << i;
  }
  EXPECT_EQ(host.sent.size(), 12u);
}

TEST_F(PresetPane, MenuListsThePresetsUnderItsTitleAndActsOnTheChoice) {
  click_key(2);
  struct Case {
    bool store_flag;
    const char* title;
    const char* choice;
  };
  // Titles count from 1, right-aligned to two places, so preset 3 is " 4 - G3".
  for (const Case& c : {Case{false, "Load preset", " 4 - G3"}, Case{true, "Store preset", "12 - G11"}}) {
    if (c.store_flag) {
      click_at(100, 40);
    }
    platform::cocoa::push_menu_answer({{c.choice}, nullptr});
    click_at(60, 40);
    const auto runs = platform::cocoa::take_menu_runs();
    ASSERT_EQ(runs.size(), 1u) << c.title;
    const auto& items = runs[0].items;
    // One title line and 12 presets, so item i stands for preset i - 1.
    ASSERT_EQ(items.size(), 13u);
    EXPECT_EQ(items[0].title.rfind(std::string("--- ") + c.title + " -", 0), 0u) << items[0].title;
    EXPECT_FALSE(items[0].enabled);
    EXPECT_EQ(items[1].title, " 1 - G0");
    EXPECT_EQ(items[10].title, "10 - G9");
    EXPECT_EQ(items[12].title, "12 - G11");
    // Preset 2 was clicked, so the first menu ticks item 3; its choice makes preset 3 current, so
    // the second ticks item 4.
    const int ticked = c.store_flag ? 4 : 3;  // the preset chosen before this menu, shown + 1
    for (int i = 1; i <= 12; ++i) {
      EXPECT_EQ(items[i].state == NSOnState, i == ticked) << c.title << " " << i;
    }
  }
  // Load " 4 - G3": preset 3 is current; store "12 - G11": preset 11 took the current program.
  EXPECT_EQ(data.get_cur_preset_nbr(), 11);
  EXPECT_STREQ(gui_bank[11].get_name(), "G3");
  EXPECT_EQ(decode(gui_bank[11]).get_spl_set(0).get_id(), 503);
  EXPECT_LT(mem.get_val(), 0.5);
  EXPECT_STREQ(name_tb.get_text(), "G3");
}

TEST_F(PresetPane, TypedTimesAreReadClampedAndShownBack) {
  struct Case {
    const char* typed;
    double secs;
    const char* shown;
  };
  // Times are held within 0 to 99, infinity included, and text that gives no number counts as 0.
  // Only the display is rounded: 2.6 stays 2.6 in the data and on the fader but shows as 3.
  const Case cases[] = {{"150", 99, "99"}, {"-3", 0, "0"}, {"soon", 0, "0"}, {"9", 9, "9"},
                        {"2.6", 2.6, "3"}, {"nan", 0, "0"}, {"inf", 99, "99"}, {"-inf", 0, "0"}};
  for (const Case& c : cases) {
    type_into(time_tb, c.typed);
    EXPECT_NEAR(data.get_transition_time(), c.secs, 1e-4) << c.typed;
    EXPECT_NEAR(fader.get_val(), PresetTimeFaderListener::normalize_time(c.secs), 1e-12) << c.typed;
    EXPECT_STREQ(time_tb.get_text(), c.shown) << c.typed;
  }
  type_into(time_tb, "9");
  // The fader is not linear: 9 of 99 seconds sits halfway, where an even scale would have 49.5.
  EXPECT_NEAR(fader.get_val(), 0.5, 1e-12);
  EXPECT_NEAR(PresetTimeFaderListener::denormalize_time(1), 99, 1e-9);
}

TEST_F(PresetPane, TimeDisplayFormats) {
  struct Case {
    int decimals;
    int width;
    bool left;
    double t;
    const char* text;
  };
  // The width counts the point and the decimals: 3.5 with 2 decimals is 3.50, filled to 6 with
  // zeros in front, or with spaces behind when left-aligned. 2.5 rounds up to 3. Decimals have a
  // limit: 25 asked for give 16.
  const Case cases[] = {{2, 6, false, 3.5, "003.50"}, {2, 6, true, 3.5, "3.50  "}, {0, 0, false, 2.5, "3"},
                        {0, 0, false, 99, "99"},       {0, 3, false, 7, "007"},     {0, 0, false, 1e300, "0"},
                        {25, 40, false, 98.123, "00000000000098.1230000000000046"}};
  for (const Case& c : cases) {
    pane.set_nbr_decimal_digits_for_trans_time(c.decimals);
    pane.set_digits_width_for_trans_time(c.width, c.left);
    // Printing directly goes past the clamping of typed times, so a value such as 1e300 reaches
    // the formatter.
    pane.use_toolkit().use_time_display_listener()->print_time(c.t);
    EXPECT_STREQ(time_tb.get_text(), c.text) << c.t;
  }
}

TEST_F(PresetPane, NameBoxRenamesTheCurrentPreset) {
  // No preset was chosen yet, so the name goes to the DSP alone.
  type_into(name_tb, "Lead");
  EXPECT_EQ(dsp.name, "Lead");
  EXPECT_TRUE(host.sent.empty());
  for (int i = 0; i < 12; ++i) {
    EXPECT_STREQ(gui_bank[i].get_name(), ("G" + std::to_string(i)).c_str());
  }
  click_key(5);
  type_into(name_tb, "Pad");
  EXPECT_STREQ(gui_bank[5].get_name(), "Pad");
  EXPECT_EQ(dsp.name, "Pad");
  ASSERT_EQ(host.sent.size(), 1u);
  // The bank sent already carries the new name, so the rename comes before the send.
  EXPECT_STREQ(host.sent[0][5].get_name(), "Pad");
}

}  // namespace
