// The effects' preset section on real toolkit controls in an offscreen window: slots from the
// sound playing, recalls that fade on the controls' timers (test clock), stores, the selector
// menu, renaming, the transition time's text, and bank files through scripted panels and alerts.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "PresetTestSupport.h"
#include "RecordingHost.h"
#include "direzi/Fader.h"
#include "direzi/FlipFlop.h"
#include "direzi/MenuItem.h"
#include "direzi/PushButton.h"
#include "direzi/TextBox.h"
#include "platform/carbon/events/CarbonEvents.h"
#include "platform/carbon/events/DriverServices.h"
#include "platform/cocoa/CocoaStandIn.h"
#include "rezi/PresetManager.h"
#include "rezi/ZwpbFileOp.h"
#include "support/Numbered.h"
#include "support/TempHome.h"
#include "sys/sys_mac/ResourceManager.h"
#include "sys/sys_mac/VarMac.h"
#include "test_product/PopupWindow.h"
#include "test_product/TesttoneDsp.h"

namespace {

constexpr int N = 8;
constexpr int GAIN = 0;

// A clock step just past the timers' period (a float 0.1), so that each step ticks once.
constexpr double STEP = 0.1 + 1e-5;

class PresetSection : public testing::Test {
protected:
  void SetUp() override {
    zolt_test_clock_set(uint64_t(5000) * 1000000000ull);
    dsp.set_host(*new zolt::test::RecordingHost);  // the DSP object deletes its host
    ASSERT_EQ(dsp.init(), 0);
    host.dsp = &dsp;
    dsp.set_program_name("Playing");
    set_sound(0.25f);
    for (int i = 0; i < N; ++i) num_ptr[i] = &num[i];
    for (direzi::ControlInterface* c : all_ctrls()) {
      c->set_box(direzi::Rect(0, 0, 20, 20));
      win.add(*c);
    }
    mgr.set_nbr_decimal_digits_for_trans_time(1);
    mgr.set_digits_width_for_trans_time(4, false);
    ASSERT_EQ(mgr.init(gui, nullptr, num_ptr, mem, load, save, fader, time_tb, name_tb, sel, nullptr), 0);
    platform::cocoa::clear_stand_in();
  }
  void TearDown() override {
    mgr.restore();
    for (direzi::ControlInterface* c : all_ctrls()) c->set_listener(nullptr);
    zolt_test_clock_release();
  }
  std::vector<direzi::ControlInterface*> all_ctrls() {
    std::vector<direzi::ControlInterface*> v(num_ptr, num_ptr + N);
    v.insert(v.end(), {&mem, &load, &save, &fader, &time_tb, &name_tb, &sel});
    return v;
  }
  static void event(direzi::ControlInterface& c, long id) { c.get_listener()->send_custom_event(id, nullptr); }
  void advance(double s) {
    zolt::test::advance_clocks(s);
  }
  float gain() const { return dsp.get_param_ref(GAIN).get_val_norm(); }
  void set_sound(float v) {
    for (int i = 0; i < dsp.get_nbr_param(); ++i) dsp.get_param_ref(i).set_val_norm(v);
  }
  // Slot p holds gain 0.1 × p, named "S<p>".
  void fill_slots() {
    rezi::BankManager bank(N);
    for (int p = 0; p < N; ++p) {
      bank[p].set_name(zolt::test::numbered("S", p).c_str());
      bank[p].set_nbr_param(dsp.get_nbr_param());
      for (int i = 0; i < dsp.get_nbr_param(); ++i) bank[p].set_param(i, 0.1f * float(p));
    }
    mgr.set_bank(bank);
    host.sent.clear();
  }
  void set_time(double t) { fader.set_val_user(rezi::PresetTimeFaderListener::normalize_time(t), 200); }
  // Advances the clock by 0.1 s steps until the fade ends (at most max steps); the gain
  // after each tick, a tick being one program sent to the host.
  std::vector<float> run_fade(const rezi::PresetSelectionListenerBase& l, int max) {
    zolt::test::pump_now();  // arms the timer
    std::vector<float> ticks;
    for (int i = 0; i < max && l.is_fading(); ++i) {
      const std::size_t before = host.priorities.size();
      advance(STEP);
      if (host.priorities.size() > before) ticks.push_back(gain());
    }
    return ticks;
  }

  const TesttoneDsp::ExtraParams extra{0, 1};
  direzi::PushButton num[N];
  direzi::ControlInterface* num_ptr[N] = {};
  direzi::FlipFlop mem;
  direzi::PushButton load, save, sel;
  direzi::Fader fader;
  direzi::TextBox time_tb, name_tb;
  zolt_test::PopupWindow win;
  TesttoneDsp dsp;
  zolt::test::ProgHost host;
  zolt::test::GuiStub gui{dsp, host};
  rezi::PresetManager mgr{N};
};

}  // namespace

TEST_F(PresetSection, StartsWithTheSoundPlayingAndOneSecond) {
  ASSERT_EQ(mgr.get_nbr_presets(), N);
  ASSERT_EQ(mgr.use_bank().get_nbr_prog(), N);
  for (int i = 0; i < N; ++i) {
    EXPECT_STREQ(mgr.use_bank()[i].get_name(), "Playing") << i;
    EXPECT_FLOAT_EQ(mgr.use_bank()[i].get_param(GAIN), 0.25f) << i;
  }
  EXPECT_EQ(mgr.use_listener_list().get_cur_preset_nbr(), -1);
  EXPECT_STREQ(time_tb.get_text(), "01.0");
  EXPECT_NEAR(mgr.use_time_fader().get_transition_time(), 1.0, 1e-9);
  EXPECT_NE(mgr.use_strategy(), nullptr);

  // A second init without restore changes nothing.
  direzi::FlipFlop other_mem;
  set_time(5);
  EXPECT_EQ(mgr.init(gui, nullptr, num_ptr, other_mem, load, save, fader, time_tb, nullptr), 0);
  EXPECT_EQ(other_mem.get_listener(), nullptr);
  EXPECT_NEAR(mgr.use_time_fader().get_transition_time(), 5.0, 1e-9);
}

TEST_F(PresetSection, MissingBankResourceAnswersMinusOneAndStillSetsOneSecond) {
  sys::ResourceManager::use_instance().set_resource_method(sys::ResourceManager::ResourceMethod_ONE_FILE);
  rezi::PresetManager other(N);
  set_time(7);
  EXPECT_EQ(other.init(gui, nullptr, num_ptr, mem, load, save, fader, time_tb, name_tb, sel, "no_such_bank"), -1);
  EXPECT_NEAR(other.use_time_fader().get_transition_time(), 1.0, 1e-9);
  EXPECT_STREQ(other.use_bank()[0].get_name(), "Playing");
  // The second and third forms stopped after the first: no name box, no selector.
  EXPECT_EQ(other.use_listener_list().use_sel_listener(), nullptr);
  EXPECT_NE(name_tb.get_listener(), static_cast<const direzi::EventListenerInterface*>(nullptr));
  other.restore();
  // Give the controls back to the fixture's section.
  mgr.restore();
  ASSERT_EQ(mgr.init(gui, nullptr, num_ptr, mem, load, save, fader, time_tb, name_tb, sel, nullptr), 0);
}

// A factory bank of another length than the memories, read at the editor's binding and ahead of
// it: its first programs fill as many memories as both hold, the memories after a shorter bank
// keep the sound playing, a longer bank's programs past the memories are not read, and the host
// is sent the memories whole.
TEST_F(PresetSection, AFactoryBankOfAnotherLengthFillsTheMemoriesItHolds) {
  const std::string bundle = zolt::test::make_temp_dir("presetrsc") + "/X.component";
  const std::string dir = bundle + "/Contents/Resources/zwpb";
  ASSERT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
  sys::VarMac::use_instance().set_plugin_path(bundle);
  sys::ResourceManager::use_instance().set_resource_method(sys::ResourceManager::ResourceMethod_ONE_FILE);
  for (int len : {3, N, 12}) {
    rezi::BankManager factory(len);
    for (int i = 0; i < len; ++i) factory[i].set_name(zolt::test::numbered("F", i).c_str());
    const std::string name = zolt::test::numbered("len", len);
    ASSERT_EQ(rezi::ZwpbFileOp::save_bank((dir + "/" + name + ".zwpb").c_str(), factory), 0);
    for (bool ahead : {false, true}) {
      SCOPED_TRACE(name + (ahead ? " taken ahead" : " at init"));
      host.sent.clear();
      rezi::PresetManager other(N);
      if (ahead) {
        ASSERT_EQ(other.take_bank_rsc(dsp, host, name.c_str()), 0);
      } else {
        ASSERT_EQ(other.init(gui, nullptr, num_ptr, mem, load, save, fader, time_tb, name_tb, sel, name.c_str()), 0);
      }
      ASSERT_EQ(other.use_bank().get_nbr_prog(), N);
      for (int i = 0; i < N; ++i) {
        EXPECT_EQ(std::string(other.use_bank()[i].get_name()), i < len ? zolt::test::numbered("F", i) : "Playing") << i;
      }
      ASSERT_EQ(host.sent.size(), 1u);
      ASSERT_EQ(host.sent[0].get_nbr_prog(), N);
      EXPECT_STREQ(host.sent[0][N - 1].get_name(), len < N ? "Playing" : "F7");
      other.restore();
    }
  }
  // Give the controls back to the fixture's section.
  mgr.restore();
  ASSERT_EQ(mgr.init(gui, nullptr, num_ptr, mem, load, save, fader, time_tb, name_tb, sel, nullptr), 0);
}

// Programs assigned over the slots: name and values come, the slot's flags stay.
TEST_F(PresetSection, SetBankFillsTheSlotsItHolds) {
  rezi::BankManager big(32), small(3);
  for (int i = 0; i < 32; ++i) {
    big[i].set_name(zolt::test::numbered("B", i).c_str());
    big[i].set_flags(0x55);
  }
  for (int i = 0; i < 3; ++i) small[i].set_name("Small");
  mgr.set_bank(big);
  ASSERT_EQ(host.sent.size(), 1u);
  EXPECT_EQ(host.sent[0].get_nbr_prog(), N);
  EXPECT_EQ(mgr.use_bank().get_nbr_prog(), N);
  EXPECT_STREQ(mgr.use_bank()[7].get_name(), "B7");
  EXPECT_EQ(mgr.use_bank()[7].get_flags(), 0);
  mgr.set_bank(small);
  EXPECT_EQ(host.sent.size(), 2u);
  EXPECT_STREQ(mgr.use_bank()[2].get_name(), "Small");
  EXPECT_STREQ(mgr.use_bank()[3].get_name(), "B3");
}

TEST_F(PresetSection, BankDirAndFilter) {
  sys::FileSelector& fs = mgr.use_file_selector();
  ASSERT_EQ(fs.get_filter_list().size(), 1u);
  EXPECT_EQ(fs.get_filter_list()[0]._name, "Zolt Werks plug-in preset bank (*.pbk)");
  EXPECT_EQ(fs.get_filter_list()[0]._pattern, "*.pbk");
  EXPECT_EQ(fs.get_active_filter(), 0);
  mgr.set_bank_dir("/Library/X");
  EXPECT_EQ(fs.get_filename(), "/Library/X/untitled");
  mgr.set_bank_dir("/tmp");
  EXPECT_EQ(fs.get_filename(), "/tmp/untitled");
}

TEST_F(PresetSection, StoreModeStoresIntoTheSlotAndReturnsToRecall) {
  mem.set_val_user(1.0, 200);
  set_sound(0.75f);
  event(num[3], 0);
  EXPECT_FLOAT_EQ(mgr.use_bank()[3].get_param(GAIN), 0.75f);
  EXPECT_FLOAT_EQ(mgr.use_bank()[2].get_param(GAIN), 0.25f);
  ASSERT_EQ(host.sent.size(), 1u);
  EXPECT_FLOAT_EQ(host.sent[0][3].get_param(GAIN), 0.75f);
  EXPECT_EQ(mem.get_val(), 0.0);
  EXPECT_EQ(mgr.use_listener_list().get_cur_preset_nbr(), 3);
  EXPECT_FALSE(mgr.use_number_listener(3).is_fading());
  EXPECT_STREQ(name_tb.get_text(), "Playing");
}

// Recall of slot 5 over 2 s: every tick applies d / T of the way, the last the target exactly.
TEST_F(PresetSection, RecallFadesLinearlyAndEndsOnTheTarget) {
  fill_slots();
  set_sound(0.0f);
  set_time(2.0);
  event(num[5], 0);
  EXPECT_EQ(mgr.use_listener_list().get_cur_preset_nbr(), 5);
  EXPECT_STREQ(name_tb.get_text(), "S5");
  const std::vector<float> ticks = run_fade(mgr.use_number_listener(5), 30);
  ASSERT_GE(ticks.size(), 20u);
  EXPECT_LE(ticks.size(), 21u);
  // Tick k comes (k + 1) steps after the selection and applies d / T of the way.
  for (std::size_t k = 0; k + 1 < ticks.size(); ++k) {
    EXPECT_NEAR(ticks[k], 0.5 * double(k + 1) * STEP / 2.0, 1e-5) << k;
  }
  EXPECT_EQ(gain(), 0.5f);  // exactly the target
  EXPECT_EQ(dsp.get_program_name(), "S5");
  EXPECT_FALSE(mgr.use_number_listener(5).is_fading());
  for (const int p : host.priorities) EXPECT_EQ(p, 140);
  EXPECT_TRUE(host.sent.empty());
}

TEST_F(PresetSection, ZeroTimeSwitchesAtTheFirstTick) {
  fill_slots();
  set_time(0.0);
  event(num[6], 0);
  EXPECT_FLOAT_EQ(gain(), 0.25f);  // nothing before the first tick
  const std::vector<float> ticks = run_fade(mgr.use_number_listener(6), 5);
  ASSERT_EQ(ticks.size(), 1u);
  EXPECT_FLOAT_EQ(ticks[0], 0.6f);
  EXPECT_FALSE(mgr.use_number_listener(6).is_fading());
}

// A recall during a fade stops it where it is and starts from there; the selector's fade is
// stopped by a number button too, so one fade at most runs.
TEST_F(PresetSection, RecallDuringAFadeStartsFromWhereItStands) {
  fill_slots();
  set_sound(0.0f);
  set_time(2.0);
  event(num[1], 0);
  zolt::test::pump_now();
  for (int i = 0; i < 10; ++i) advance(STEP);
  const float half = gain();
  EXPECT_NEAR(half, 0.05f, 0.006f);
  event(num[2], 0);
  EXPECT_FALSE(mgr.use_number_listener(1).is_fading());
  EXPECT_EQ(gain(), half);  // stopped where it stood
  // The new fade's ticks lie on the line from the half-way sound to slot 2.
  const std::vector<float> ticks = run_fade(mgr.use_number_listener(2), 3);
  ASSERT_GE(ticks.size(), 2u);
  const float p1 = (ticks[0] - half) / (0.2f - half), p2 = (ticks[1] - half) / (0.2f - half);
  EXPECT_GE(p1, -1e-4f);
  EXPECT_LE(p1, 0.0501f);
  EXPECT_NEAR(p2 - p1, 0.05f, 1e-3f);

  mgr.use_selector_listener().load_or_store(4);
  EXPECT_TRUE(mgr.use_selector_listener().is_fading());
  EXPECT_FALSE(mgr.use_number_listener(2).is_fading());
  event(num[3], 0);
  EXPECT_FALSE(mgr.use_selector_listener().is_fading());
  EXPECT_TRUE(mgr.use_number_listener(3).is_fading());
  mgr.restore();
  EXPECT_FALSE(mgr.use_number_listener(3).is_fading());
}

TEST_F(PresetSection, SelectorMenuLabelsAndChoice) {
  fill_slots();
  event(num[2], 0);  // current preset 2
  mem.set_val_user(1.0, 200);
  rezi::PresetSelectorListener& s = mgr.use_selector_listener();
  s.build_menu();
  const direzi::MenuList& menu = s.use_menu();
  ASSERT_EQ(menu.get_size(), N + 1);
  EXPECT_EQ(menu.use_node(0).get_label(), "Store preset");
  for (int i = 0; i < N; ++i) {
    auto& item = dynamic_cast<direzi::MenuItem&>(menu.use_node(i + 1));
    EXPECT_EQ(item.get_label(), (i == 0 ? " 1 - S0" : " " + std::to_string(i + 1) + " - S" + std::to_string(i))) << i;
    EXPECT_EQ(item.is_checked(), i == 2) << i;
  }
  // Choosing item 6 in store mode stores the sound there and returns to recall.
  set_sound(0.9f);
  auto& item6 = dynamic_cast<direzi::MenuItem&>(menu.use_node(7));
  item6.use_listener()->act();
  EXPECT_FLOAT_EQ(mgr.use_bank()[6].get_param(GAIN), 0.9f);
  EXPECT_EQ(mem.get_val(), 0.0);
  EXPECT_EQ(mgr.use_listener_list().get_cur_preset_nbr(), 6);
  EXPECT_STREQ(name_tb.get_text(), "Playing");  // the stored sound's name
  s.build_menu();
  EXPECT_EQ(s.use_menu().use_node(0).get_label(), "Load preset");
  EXPECT_TRUE(dynamic_cast<direzi::MenuItem&>(s.use_menu().use_node(7)).is_checked());
}

TEST_F(PresetSection, RenameCutsToTheNameField) {
  fill_slots();
  // No current preset: only the DSP's program is renamed.
  name_tb.set_text("Fresh");
  event(name_tb, 2);
  EXPECT_EQ(dsp.get_program_name(), "Fresh");
  for (int i = 0; i < N; ++i) EXPECT_STREQ(mgr.use_bank()[i].get_name(), zolt::test::numbered("S", i).c_str());

  mem.set_val_user(1.0, 200);
  event(num[4], 0);
  const std::string longer(100, 'n');
  name_tb.set_text(longer.c_str());
  event(name_tb, 1);  // not an edit
  EXPECT_EQ(dsp.get_program_name(), "Fresh");
  event(name_tb, 2);
  EXPECT_EQ(std::string(mgr.use_bank()[4].get_name()), longer.substr(0, rezi::ProgramSlot::NAME_LEN - 1));
  EXPECT_EQ(dsp.get_program_name(), longer.substr(0, rezi::ProgramSlot::NAME_LEN - 1));
}

TEST_F(PresetSection, TypedTimes) {
  struct Case {
    const char* typed;
    double time;
    const char* shown;
  };
  for (const Case& c : {Case{"2.5", 2.5, "02.5"}, Case{"150", 99, "99.0"}, Case{"-3", 0, "00.0"}, Case{"abc", 0, "00.0"},
                        Case{"9", 9, "09.0"}}) {
    time_tb.set_text(c.typed);
    event(time_tb, 2);
    EXPECT_NEAR(mgr.use_time_fader().get_transition_time(), c.time, 1e-6) << c.typed;
    EXPECT_STREQ(time_tb.get_text(), c.shown) << c.typed;
  }
  time_tb.set_text("5");
  event(time_tb, 1);  // not an edit
  EXPECT_NEAR(mgr.use_time_fader().get_transition_time(), 9, 1e-6);
  fader.set_val_user(1.0, 200);
  EXPECT_NEAR(mgr.use_time_fader().get_transition_time(), 99, 1e-9);
  fader.set_val_user(0.0, 200);
  EXPECT_EQ(mgr.use_time_fader().get_transition_time(), 0.0);
  // Whole seconds, left-aligned.
  mgr.set_nbr_decimal_digits_for_trans_time(0);
  mgr.set_digits_width_for_trans_time(2, true);
  set_time(1.5);
  EXPECT_STREQ(time_tb.get_text(), "2 ");
}

// Bank files: errors name the file as text, with the reader's code; the slots stay.
TEST_F(PresetSection, BankFilesThroughPanelsAndAlerts) {
  fill_slots();
  const std::string dir = zolt::test::make_temp_dir("presetmgr");
  rezi::BankManager seven(7);
  const std::string seven_file = dir + "/seven %s %n.pbk";
  ASSERT_EQ(rezi::ZwpbFileOp::save_bank(seven_file.c_str(), seven), 0);
  const std::string junk_file = dir + "/junk.pbk";
  {
    std::FILE* f = std::fopen(junk_file.c_str(), "wb");
    std::fputs("this is no bank, only some words", f);
    std::fclose(f);
  }
  struct Fault {
    std::string file;
    int code;
  };
  for (const Fault& f : {Fault{seven_file, rezi::ZwpbFileOp::Err_PROG_COUNT}, Fault{junk_file, rezi::ZwpbFileOp::Err_BAD_MAGIC}}) {
    platform::cocoa::PanelAnswer ans;
    ans.paths = {f.file};
    platform::cocoa::push_panel_answer(ans);
    event(load, 0);
    const auto panels = platform::cocoa::take_panel_runs();
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels[0].title, "Load preset bank");
    const auto a = platform::cocoa::take_alert_runs();
    ASSERT_EQ(a.size(), 1u) << f.file;
    EXPECT_EQ(a[0].title, "Error");
    EXPECT_EQ(a[0].message, "Can't load bank file\n" + f.file + "\n\nCode " + std::to_string(f.code));
    EXPECT_STREQ(mgr.use_bank()[3].get_name(), "S3");
    EXPECT_TRUE(host.sent.empty());
  }

  // Save, then Cancel over the existing file writes nothing.
  platform::cocoa::PanelAnswer save_ans;
  save_ans.directory = dir;
  save_ans.typed_name = "mine.pbk";
  platform::cocoa::push_panel_answer(save_ans);
  event(save, 0);
  EXPECT_EQ(platform::cocoa::take_panel_runs().at(0).title, "Save preset bank");
  const std::string file = dir + "/mine.pbk";
  rezi::BankManager back(0);
  ASSERT_EQ(rezi::ZwpbFileOp::load_bank(file.c_str(), back, nullptr, false), 0);
  EXPECT_STREQ(back[5].get_name(), "S5");
  {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    std::fputs("keep", f);
    std::fclose(f);
  }
  platform::cocoa::push_panel_answer(save_ans);
  platform::cocoa::push_alert_answer({"Cancel", nullptr});
  event(save, 0);
  auto a = platform::cocoa::take_alert_runs();
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].title, "Conflict");
  EXPECT_EQ(a[0].message, file + "\nalready exists. Overwrite ?");
  EXPECT_EQ(a[0].default_button, "Cancel");
  EXPECT_EQ(rezi::ZwpbFileOp::load_bank(file.c_str(), back, nullptr, false), rezi::ZwpbFileOp::Err_READ_HEADER);

  // A good bank of 8: the slots to the DSP, the success listener once; the current preset stays.
  struct Success : rezi::LoadBankSuccessListener {
    void notify_load_bank_success() override { ++count; }
    int count = 0;
  } success;
  mgr.register_load_bank_success_listener(success);
  rezi::BankManager good(N);
  for (int i = 0; i < N; ++i) {
    good[i].set_name("Good");
    good[i].set_nbr_param(dsp.get_nbr_param());
  }
  const std::string good_file = dir + "/good.pbk";
  ASSERT_EQ(rezi::ZwpbFileOp::save_bank(good_file.c_str(), good), 0);
  event(num[1], 0);
  platform::cocoa::PanelAnswer open_ans;
  open_ans.paths = {good_file};
  platform::cocoa::push_panel_answer(open_ans);
  event(load, 0);
  EXPECT_TRUE(platform::cocoa::take_alert_runs().empty());
  EXPECT_STREQ(mgr.use_bank()[7].get_name(), "Good");
  ASSERT_EQ(host.sent.size(), 1u);
  EXPECT_STREQ(host.sent[0][7].get_name(), "Good");
  EXPECT_EQ(success.count, 1);
  EXPECT_EQ(mgr.use_listener_list().get_cur_preset_nbr(), 1);

  // Cancelled panels do nothing.
  host.sent.clear();
  event(load, 0);
  event(save, 0);
  EXPECT_TRUE(platform::cocoa::take_alert_runs().empty());
  EXPECT_TRUE(host.sent.empty());
  EXPECT_EQ(success.count, 1);
}

// A list whose number listeners are not all set stops the ones it has.
TEST(PresetListenerRefList, StopTransitionSkipsUnsetIndices) {
  rezi::PresetListenerRefList list(3);
  rezi::PresetNumberListener first, last;
  list.set_number_listener(0, first);
  list.set_number_listener(2, last);
  list.set_number_listener(3, last);  // outside: ignored
  EXPECT_EQ(list.use_number_listener(1), nullptr);
  EXPECT_EQ(list.use_number_listener(3), nullptr);
  EXPECT_EQ(first.use_listener_list(), &list);
  list.stop_transition();
  EXPECT_FALSE(first.is_fading());
}
