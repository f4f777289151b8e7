// The effects' preset manager on real toolkit controls in an offscreen window: recalls that
// cross-fade on the window's timers (test clock), stores, "all", top pictures read from the
// buttons' pixels, and bank files through scripted panels and alerts.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "PresetTestSupport.h"
#include "RecordingHost.h"
#include "direzi/FlipFlop.h"
#include "direzi/MouseClick.h"
#include "direzi/Picture.h"
#include "direzi/PicData24.h"
#include "direzi/PushButton.h"
#include "direzi/Redraw.h"
#include "platform/carbon/events/CarbonEvents.h"
#include "platform/carbon/events/DriverServices.h"
#include "platform/cocoa/CocoaStandIn.h"
#include "rezi/GuiInterface.h"
#include "rezi/TessLedMgr.h"
#include "rezi/TessPreMgr.h"
#include "rezi/ZwpbFileOp.h"
#include "support/BankHost.h"
#include "sys/sys_mac/ResourceManager.h"
#include "sys/sys_mac/VarMac.h"
#include "support/Numbered.h"
#include "support/TempHome.h"
#include "support/direzi/PixelBuffer.h"
#include "test_product/PopupWindow.h"
#include "test_product/TesttoneDsp.h"

namespace {

// N is the number of keys, program buttons and bank slots alike, so LedStub, num, bank and mgr
// have to use the same figure. GAIN and WAVE are parameter indexes in the test product: one that a
// recall fades and one that it does not.
constexpr int N = 12;
constexpr int GAIN = 0, WAVE = 3;

using zolt::test::GuiStub;
using zolt::test::ProgHost;

// Stands in for the LED manager and records each key passed to reset_async, in call order, so a
// test can tell which key a recall or a store reported and that it did so once.
class LedStub : public rezi::TessLedMgrInterface {
public:
  int get_nbr_key() const override { return N; }
  float get_key_led_value(int) const override { return 0; }
  void activate(bool) override {}
  bool is_active() const override { return true; }
  void reset_async(int key) override { posted.push_back(key); }
  std::vector<int> posted;
};

class Success : public rezi::LoadBankSuccessListener {
public:
  void notify_load_bank_success() override { ++count; }
  int count = 0;
};


// Member order matters here. mgr is declared last and is therefore destroyed first, while the
// controls, gui, leds and host that its init received still exist.
class PreMgr : public testing::Test {
protected:
  void SetUp() override {
    // The clock is pinned before any control or manager exists, so time moves only through
    // advance() until TearDown releases it.
    zolt_test_clock_set(uint64_t(2000) * 1000000000ull);
    dsp.set_host(*new zolt::test::RecordingHost);  // the DSP object deletes its host
    ASSERT_EQ(dsp.init(), 0);
    host.dsp = &dsp;
    top_data = std::make_unique<direzi::PicData24>(direzi::Coord2D(4, 4), top_pix.data());
    top.set_data(*top_data);
    for (int i = 0; i < N; ++i) {
      num[i].set_top_pic(top);
      num_ptr[i] = &num[i];
      win.add(num[i]);
    }
    save.set_top_pic(top);
    for (direzi::ControlInterface* c : {static_cast<direzi::ControlInterface*>(&mem), static_cast<direzi::ControlInterface*>(&all),
                                        static_cast<direzi::ControlInterface*>(&load), static_cast<direzi::ControlInterface*>(&save)}) {
      win.add(*c);
    }
    // All controls share one 20 by 20 box and overlap. That does not disturb the tests, because
    // click() sends its messages straight to a control instead of letting the window pick one by
    // position.
    for (direzi::ControlInterface* c : all_ctrls()) c->set_box(direzi::Rect(0, 0, 20, 20));
    // The two null arguments mean no strategy of the caller's own and no factory resource; the
    // memories are filled by set_bank below.
    ASSERT_EQ(mgr.init(gui, nullptr, num_ptr, mem, all, load, save, leds, nullptr), 0);
    for (int p = 0; p < N; ++p) {
      rezi::ProgramSlot prog;
      prog.set_name(zolt::test::numbered("P", p).c_str());
      prog.set_nbr_param(dsp.get_nbr_param());
      // Every parameter of program p is 0.05 * p, so a value read later tells which program it
      // came from: 0.15 is P3, 0.2 is P4 and 0.35 is P7.
      for (int i = 0; i < prog.get_nbr_param(); ++i) prog.set_param(i, 0.05f * float(p));
      bank[p] = prog;
    }
    mgr.set_bank(bank);
    // set_bank hands the bank to the host, which records it. The record is emptied so that each
    // test counts only its own handovers.
    host.sent.clear();
    platform::cocoa::clear_stand_in();
  }
  void TearDown() override {
    mgr.restore();
    // The controls live longer than mgr, so their listener pointers are cleared before mgr is
    // destroyed.
    for (direzi::ControlInterface* c : all_ctrls()) c->set_listener(nullptr);
    zolt_test_clock_release();
  }
  std::vector<direzi::ControlInterface*> all_ctrls() {
    std::vector<direzi::ControlInterface*> v(num_ptr, num_ptr + N);
    v.insert(v.end(), {&mem, &all, &load, &save});
    return v;
  }
  // A press and a release of the main button inside the control's box.
  static void click(direzi::ControlInterface& c) {
    // Five units in from the corner lies well inside the 20 by 20 box set in SetUp, wherever the
    // window has placed the control.
    const direzi::Coord2D pos(c.get_coord()._x + 5, c.get_coord()._y + 5);
    for (const bool down : {true, false}) {
      direzi::MouseClick msg(direzi::Rect(pos, pos), pos,
                             down ? direzi::MouseMessage::MouseState_MAIN : direzi::MouseMessage::MouseState_RELEASED,
                             direzi::MouseMessage::AltKeys_NONE, direzi::MouseMessage::MouseState_RELEASED);
      c.send_message(msg);
    }
  }
  void advance(double s) {
    zolt::test::advance_clocks(s);
  }
  float gain() const { return dsp.get_param_ref(GAIN).get_val_norm(); }
  void set_sound(float v) {
    for (int i = 0; i < dsp.get_nbr_param(); ++i) dsp.get_param_ref(i).set_val_norm(v);
  }
  // The button's top picture (red 99) is drawn.
  static bool top_shown(direzi::PushButton& b) {
    // The buffer is as large as the picture, and the redraw area starts at the button's own
    // corner, so pixel (1, 1) comes from the picture whenever it is drawn.
    zolt_test::PixelBuffer buf(direzi::Coord2D(4, 4));
    const direzi::Coord2D c = b.get_coord();
    direzi::Redraw msg(buf, direzi::Rect(c._x, c._y, c._x + 4, c._y + 4));
    b.redraw(msg);
    return buf.at(1, 1)._r == 99;
  }
  // Lists the numbers of the marked buttons in rising order, with -1 last for the save button. A
  // store into memory 5 alone thus gives {5, -1}.
  std::vector<int> tops() {
    std::vector<int> v;
    for (int i = 0; i < N; ++i) {
      if (top_shown(num[i])) v.push_back(i);
    }
    if (top_shown(save)) v.push_back(-1);  // the save button
    return v;
  }
  // Taking the alerts also empties the record, so each call returns just those raised since the
  // previous one. An unread alert would be counted in the next check.
  static std::vector<platform::cocoa::AlertRun> alerts() { return platform::cocoa::take_alert_runs(); }

  // The DSP is constructed without arguments, so this object must already exist by then to affect
  // its parameters. Keep it declared ahead of dsp.
  const TesttoneDsp::ExtraParams extra{0, 1};
  // The controls outlive the window that holds them.
  std::vector<direzi::AlphaRGB> top_pix = std::vector<direzi::AlphaRGB>(16, direzi::AlphaRGB(0, 0, 99, 0));
  // Built over the pixels of top_pix and used by top, so it is declared between them and destroyed
  // in the opposite order.
  std::unique_ptr<direzi::PicData24> top_data;
  direzi::Picture top;
  direzi::PushButton num[N];
  direzi::ControlInterface* num_ptr[N] = {};
  direzi::FlipFlop mem;
  direzi::PushButton all, load, save;
  zolt_test::PopupWindow win;
  TesttoneDsp dsp;
  ProgHost host;
  GuiStub gui{dsp, host};
  LedStub leds;
  rezi::BankManager bank{N};
  rezi::TessPreMgr mgr{N};
};

}  // namespace

TEST_F(PreMgr, RecallCrossFadesOverTheTransitionTime) {
  // Starting from silence makes the fade's path known: gain goes from 0 to program 3's 0.05 * 3 =
  // 0.15.
  set_sound(0.0f);
  mgr.set_gui_transition_time(0.3f);
  click(num[3]);
  // The preset number, the LED and the program name change with the click itself. Only the
  // parameter values wait for the timer.
  EXPECT_EQ(mgr.use_ld_data().get_cur_preset_nbr(), 3);
  EXPECT_EQ(leds.posted, std::vector<int>{3});
  EXPECT_TRUE(mgr.use_interpolator().is_interpolating());
  EXPECT_EQ(dsp.get_program_name(), "P3");
  zolt::test::pump_now();  // arms the timer
  // Steps on the line from 0 to 0.15 every 0.1 s, the target after 0.3 s.
  std::vector<float> steps;
  // The count of 5 bounds the loop, so a fade that never ends fails the size check below instead
  // of hanging the test.
  for (int i = 0; i < 5 && mgr.use_interpolator().is_interpolating(); ++i) {
    advance(0.1);
    steps.push_back(gain());
  }
  ASSERT_GE(steps.size(), 3u);
  EXPECT_LE(steps.size(), 4u);
  int between = 0;
  for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_GE(steps[i], steps[i - 1]);
  // Counts the values strictly on the way. An even fade gives 0.05 and 0.10 and then 0.15, which
  // the 0.149 limit leaves out, so two are expected.
  for (const float g : steps) between += g > 0.0f && g < 0.149f;
  EXPECT_GE(between, 2);
  EXPECT_FLOAT_EQ(gain(), 0.15f);
  // Program 3 holds 0.15 for this parameter too, yet the value read is still the 0 from before the
  // recall.
  EXPECT_EQ(dsp.get_param_ref(WAVE).get_val_norm(), 0.0f);  // not morphable
  EXPECT_FALSE(mgr.use_interpolator().is_interpolating());
  for (const int p : host.priorities) EXPECT_EQ(p, 140);
  EXPECT_TRUE(host.sent.empty());  // a recall hands no bank over

  // Transition time 0: the first tick sets the program.
  mgr.set_gui_transition_time(0.0f);
  click(num[7]);
  zolt::test::pump_now();
  advance(0.1);
  advance(0.1);
  EXPECT_FLOAT_EQ(gain(), 0.35f);
  EXPECT_FALSE(mgr.use_interpolator().is_interpolating());
  EXPECT_EQ(mgr.use_ld_data().get_cur_preset_nbr(), 7);
}

TEST_F(PreMgr, StoreModeStoresTheCurrentSoundAndShowsTopPictures) {
  EXPECT_TRUE(tops().empty());
  // Pressing mem turns store mode on: the next number button stores instead of recalling, and
  // "all" is disabled meanwhile.
  click(mem);
  EXPECT_EQ(mem.get_val(), 1.0);
  EXPECT_FALSE(all.is_enable());
  click(all);  // disabled: no question
  EXPECT_TRUE(alerts().empty());
  set_sound(0.8f);
  click(num[5]);
  EXPECT_FLOAT_EQ(mgr.use_bank()[5].get_param(GAIN), 0.8f);
  // The neighbouring memory keeps its 0.05 * 4 = 0.2, which shows that the store touched slot 5
  // alone.
  EXPECT_FLOAT_EQ(mgr.use_bank()[4].get_param(GAIN), 0.2f);
  // A store hands over the whole bank, not a single program, so the new sound is looked up at
  // index 5 of the one bank sent.
  ASSERT_EQ(host.sent.size(), 1u);
  EXPECT_FLOAT_EQ(host.sent[0][5].get_param(GAIN), 0.8f);
  // Store mode lasts for one store: mem springs back and "all" can be used again.
  EXPECT_EQ(mem.get_val(), 0.0);
  EXPECT_TRUE(all.is_enable());
  EXPECT_EQ(tops(), (std::vector<int>{5, -1}));
  EXPECT_EQ(leds.posted, std::vector<int>{5});
  EXPECT_EQ(mgr.use_ld_data().get_cur_preset_nbr(), 5);
  // The stored memory becomes the current preset without a fade, as the sound playing is already
  // the one it holds.
  EXPECT_FALSE(mgr.use_interpolator().is_interpolating());
}

TEST_F(PreMgr, AllAsksAndStoresIntoEveryMemoryOnOk) {
  set_sound(0.6f);
  // The answer has to be queued before the click, because the question is asked and answered while
  // the click is being handled.
  platform::cocoa::push_alert_answer({"Cancel", nullptr});
  click(all);
  auto a = alerts();
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].title, "Warning");
  EXPECT_EQ(a[0].message, "This will overwrite the whole meta-patch.\nAre you sure?");
  EXPECT_EQ(a[0].default_button, "Cancel");
  EXPECT_EQ(a[0].alternate_button, "OK");
  // Cancel leaves both sides alone: nothing reaches the host and memory 0 still holds its original
  // 0.
  EXPECT_TRUE(host.sent.empty());
  EXPECT_FLOAT_EQ(mgr.use_bank()[0].get_param(GAIN), 0.0f);

  platform::cocoa::push_alert_answer({"OK", nullptr});
  click(all);
  EXPECT_EQ(mem.get_val(), 0.0);
  // "All" hands the bank over once for each memory stored, so 12 banks arrive rather than one.
  EXPECT_EQ(host.sent.size(), std::size_t(N));
  for (int i = 0; i < N; ++i) EXPECT_FLOAT_EQ(mgr.use_bank()[i].get_param(GAIN), 0.6f) << i;
  // Twelve number buttons and the save button make 13 marks.
  EXPECT_EQ(tops().size(), std::size_t(N + 1));
}

TEST_F(PreMgr, BanksFromTheDspFillTheMemoriesTheyHold) {
  rezi::BankManager big(20), small(2);
  for (int i = 0; i < 20; ++i) big[i].set_name("Big");
  for (int i = 0; i < 2; ++i) small[i].set_name("Small");
  mgr.set_bank_from_dsp(big);
  // This bank comes from the DSP, so it is not handed back to it, unlike the one given to set_bank
  // further down.
  EXPECT_TRUE(host.sent.empty());
  EXPECT_EQ(mgr.use_bank().get_nbr_prog(), N);
  // Of the 20 programs the first 12 are taken, so index 11 is the last one filled; the number of
  // memories does not change.
  EXPECT_STREQ(mgr.use_bank()[11].get_name(), "Big");
  mgr.set_bank(small);
  ASSERT_EQ(host.sent.size(), 1u);
  EXPECT_STREQ(mgr.use_bank()[1].get_name(), "Small");
  // A bank of two programs replaces memories 0 and 1 only, and from memory 2 on the earlier
  // contents stay.
  EXPECT_STREQ(mgr.use_bank()[2].get_name(), "Big");
}

TEST_F(PreMgr, BankDirAndFilter) {
  // A reference to the manager's own selector, so the checks below see what set_bank_dir does to
  // it.
  const sys::FileSelector& sel = mgr.use_selector();
  ASSERT_EQ(sel.get_filter_list().size(), 1u);
  EXPECT_EQ(sel.get_filter_list()[0]._name, "Zolt Werks plug-in preset bank (*.pbk)");
  EXPECT_EQ(sel.get_filter_list()[0]._pattern, "*.pbk");
  EXPECT_EQ(sel.get_active_filter(), 0);
  mgr.use_selector().set_filename("/old/place/untitled");
  mgr.set_bank_dir("/tmp/banks");
  // Only the directory part is replaced; the last component, "untitled", is carried over.
  EXPECT_EQ(sel.get_filename(), "/tmp/banks/untitled");
  mgr.set_bank_dir("/tmp/banks/");
  // The join adds its own slash, so one already at the end of the directory appears doubled. POSIX
  // reads the two as one.
  EXPECT_EQ(sel.get_filename(), "/tmp/banks//untitled");
}

// Save with its overwrite question, then load back; errors name the file as text.
TEST_F(PreMgr, BankFilesThroughPanelsAndAlerts) {
  const std::string dir = zolt::test::make_temp_dir("tesspre");
  mgr.set_bank_dir(dir.c_str());
  click(mem);
  click(num[2]);  // a top picture to be cleared
  host.sent.clear();

  platform::cocoa::PanelAnswer save_ans;
  save_ans.directory = dir;
  // %s and %n are printf conversions. They are in the name to check that it passes through the
  // alerts as plain text and is not taken for a format.
  save_ans.typed_name = "mine %s %n.pbk";
  platform::cocoa::push_panel_answer(save_ans);
  click(save);
  auto panels = platform::cocoa::take_panel_runs();
  ASSERT_EQ(panels.size(), 1u);
  EXPECT_EQ(panels[0].title, "Save preset bank");
  const std::string file = dir + "/mine %s %n.pbk";
  // Starts with no programs, so the N found after loading can only have come from the file.
  rezi::BankManager back(0);
  ASSERT_EQ(rezi::ZwpbFileOp::load_bank(file.c_str(), back, nullptr, false), 0);
  EXPECT_EQ(back.get_nbr_prog(), N);
  // A successful save clears every mark, including the one on the save button.
  EXPECT_TRUE(tops().empty());

  // Overwriting asks first; Cancel writes nothing.
  { std::FILE* f = std::fopen(file.c_str(), "wb"); std::fputs("keep", f); std::fclose(f); }
  platform::cocoa::push_panel_answer(save_ans);
  platform::cocoa::push_alert_answer({"Cancel", nullptr});
  click(save);
  auto a = alerts();
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].title, "Conflict");
  EXPECT_EQ(a[0].message, file + "\nalready exists. Overwrite ?");
  EXPECT_EQ(a[0].default_button, "Cancel");
  // The header error proves that the file still holds "keep"; had the save gone through, this load
  // would have returned 0.
  EXPECT_EQ(rezi::ZwpbFileOp::load_bank(file.c_str(), back, nullptr, false), rezi::ZwpbFileOp::Err_READ_HEADER);

  // Drops the record of the save panel, so that the next take finds the load panel alone.
  platform::cocoa::take_panel_runs();

  // A file that does not read: the error names it and the code; the memories stay.
  Success success;
  mgr.register_load_bank_success_listener(success);
  platform::cocoa::PanelAnswer open_ans;
  open_ans.paths = {file};
  platform::cocoa::push_panel_answer(open_ans);
  click(load);
  panels = platform::cocoa::take_panel_runs();
  ASSERT_EQ(panels.size(), 1u);
  EXPECT_EQ(panels[0].title, "Load preset bank");
  a = alerts();
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].title, "Error");
  EXPECT_EQ(a[0].message, "Can't load bank file\n" + file + "\n\nCode " + std::to_string(rezi::ZwpbFileOp::Err_READ_HEADER));
  // A failed load neither hands a bank over nor calls the success listener.
  EXPECT_TRUE(host.sent.empty());
  EXPECT_EQ(success.count, 0);

  // OK over it, then a changed memory, then the load brings the saved bank back.
  platform::cocoa::push_panel_answer(save_ans);
  platform::cocoa::push_alert_answer({"OK", nullptr});
  click(save);
  EXPECT_EQ(alerts().size(), 1u);
  set_sound(0.9f);
  click(mem);
  click(num[0]);
  EXPECT_FLOAT_EQ(mgr.use_bank()[0].get_param(GAIN), 0.9f);
  // Forgets the handover made by the store above, so the single one counted below belongs to the
  // load.
  host.sent.clear();
  platform::cocoa::push_panel_answer(open_ans);
  click(load);
  EXPECT_TRUE(alerts().empty());
  // Memory 0 was saved as program 0, whose parameters are all 0, so the 0.9 stored after the save
  // is gone.
  EXPECT_FLOAT_EQ(mgr.use_bank()[0].get_param(GAIN), 0.0f);
  EXPECT_EQ(host.sent.size(), 1u);
  EXPECT_EQ(success.count, 1);
  EXPECT_TRUE(tops().empty());

  // A file that cannot be written (a folder of that name): the error, the top pictures stay.
  ASSERT_EQ(::mkdir((dir + "/taken.pbk").c_str(), 0755), 0);
  click(mem);
  click(num[4]);
  platform::cocoa::PanelAnswer taken = save_ans;
  taken.typed_name = "taken.pbk";
  platform::cocoa::push_panel_answer(taken);
  click(save);
  a = alerts();
  // One alert only: a folder of that name goes straight to the error, without the overwrite
  // question.
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].title, "Error");
  EXPECT_EQ(a[0].message, "Can't save bank file\n" + dir + "/taken.pbk\n\nCode " + std::to_string(rezi::ZwpbFileOp::Err_OPEN));
  EXPECT_EQ(tops(), (std::vector<int>{4, -1}));
  host.sent.clear();

  // Cancelled panels change nothing.
  click(load);
  click(save);
  EXPECT_TRUE(alerts().empty());
  EXPECT_TRUE(host.sent.empty());
  EXPECT_EQ(tops(), (std::vector<int>{4, -1}));
}

TEST_F(PreMgr, MissingFactoryResourceAnswersMinusOne) {
  rezi::TessPreMgr other(N);
  // init takes over the shared controls. Even when the resource is not found, the manager keeps N
  // memories and a strategy of its own, as the next checks show.
  EXPECT_EQ(other.init(gui, nullptr, num_ptr, mem, all, load, save, leds, "no_such_bank"), -1);
  EXPECT_EQ(other.use_bank().get_nbr_prog(), N);
  EXPECT_NE(other.use_strategy(), nullptr);
  // Declared before the manager that is given its address, so it outlives it.
  rezi::ProgStLdDefault mine;
  rezi::TessPreMgr third(N);
  EXPECT_EQ(third.init(gui, &mine, num_ptr, mem, all, load, save, leds, nullptr), 0);
  EXPECT_EQ(third.use_strategy(), &mine);
  EXPECT_TRUE(host.sent.empty());
  // Give the controls back to the fixture's manager.
  ASSERT_EQ(mgr.init(gui, nullptr, num_ptr, mem, all, load, save, leds, nullptr), 0);
}

// The factory bank from the bundle: a whole resource fills the memories and goes to the DSP; a
// cut one answers the reader's code and leaves them as they were.
TEST_F(PreMgr, FactoryBankResource) {
  const std::string bundle = zolt::test::make_temp_dir("fxbank") + "/F.component";
  const std::string dir = bundle + "/Contents/Resources/zwpb";
  // mkdir creates one level at a time, so each parent comes before its child.
  for (const std::string& d : {bundle, bundle + "/Contents", bundle + "/Contents/Resources", dir}) {
    ASSERT_EQ(::mkdir(d.c_str(), 0755), 0);
  }
  // Two programs more than there are memories, so the load also has to cut the bank: F11 is the
  // last one kept.
  rezi::BankManager factory(14);
  for (int i = 0; i < 14; ++i) factory[i].set_name(zolt::test::numbered("F", i).c_str());
  ASSERT_EQ(rezi::ZwpbFileOp::save_bank((dir + "/fx_bank.zwpb").c_str(), factory), 0);
  std::string whole;
  {
    std::FILE* f = std::fopen((dir + "/fx_bank.zwpb").c_str(), "rb");
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof(buf), f)) > 0;) whole.append(buf, n);
    std::fclose(f);
  }
  {
    std::FILE* f = std::fopen((dir + "/fx_cut.zwpb").c_str(), "wb");
    // The first half of a valid bank file begins correctly and then stops short.
    std::fwrite(whole.data(), 1, whole.size() / 2, f);
    std::fclose(f);
  }
  // The plug-in path and resource method must be set before init, which uses them to find
  // "fx_bank" in the bundle built above.
  sys::VarMac::use_instance().set_plugin_path(bundle);
  sys::ResourceManager::use_instance().set_resource_method(sys::ResourceManager::ResourceMethod_ONE_FILE);

  rezi::TessPreMgr fx(N);
  EXPECT_EQ(fx.init(gui, nullptr, num_ptr, mem, all, load, save, leds, "fx_bank"), 0);
  EXPECT_STREQ(fx.use_bank()[11].get_name(), "F11");
  ASSERT_EQ(host.sent.size(), 1u);
  EXPECT_EQ(host.sent[0].get_nbr_prog(), N);

  rezi::TessPreMgr cut(N);
  const int code = cut.init(gui, nullptr, num_ptr, mem, all, load, save, leds, "fx_cut");
  // Lies well below the -1 given for a resource that is not found, so a caller can tell a damaged
  // bank from an absent one.
  EXPECT_LT(code, -1000);
  EXPECT_STREQ(cut.use_bank()[0].get_name(), rezi::ProgramSlot().get_name());  // an empty slot
  // Still the one bank sent by fx; the cut resource handed over nothing.
  EXPECT_EQ(host.sent.size(), 1u);
  ASSERT_EQ(mgr.init(gui, nullptr, num_ptr, mem, all, load, save, leds, nullptr), 0);
}
