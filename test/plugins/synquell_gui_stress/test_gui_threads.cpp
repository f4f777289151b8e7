// A render thread changes the tempo, host parameters (as learned controllers and automation
// do), hidden Tess values and banks and plays notes, while the main thread applies what it
// recorded, and links and unlinks the on-screen keyboard.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "../../lib/rezi/EditorTestSupport.h"
#ifdef SYNQUELL_BUNDLE
#include "../synquell/gui/GuiRig.h"
#endif
#include "direzi/Knob.h"
#include "rezi/BankManager.h"
#include "rezi/HPListenerBase.h"
#include "rezi/ListenerBase.h"
#include "rezi/MetaControl.h"
#include "rezi/MidiGuiKeyboardMgr.h"
#include "synquell/FBTessalyDsp.h"
#include <FBTessalyGui.h>
#include <FbtHPGuiMgr.h>
#include <PendingParamSlots.h>

TEST(GuiThreads, PostedValuesReachTheMainThreadWholeAndTheLastOneStays) {
  PendingParamSlots slots(64);
  std::atomic<bool> done{false};
  std::thread poster([&] {
    for (int i = 0; i < 20000; ++i) slots.post(i % 64, float(i), i % 300);
    done.store(true, std::memory_order_release);
  });
  long seen = 0;
  const auto apply = [&seen](int index, float val, int priority) {
    ++seen;
    EXPECT_EQ(int(val) % 64, index);
    EXPECT_EQ(int(val) % 300, priority);
  };
  while (!done.load(std::memory_order_acquire)) slots.drain(apply);
  poster.join();
  slots.drain(apply);
  EXPECT_GT(seen, 0);
  float last[64] = {};
  slots.post(3, 19939.0f, 0);
  slots.drain([&last](int index, float val, int) { last[index] = val; });
  EXPECT_EQ(last[3], 19939.0f);
  EXPECT_FALSE(slots.post(64, 1.0f, 0));
  EXPECT_FALSE(slots.post(-1, 1.0f, 0));
}

TEST(GuiThreads, RenderThreadCallsAndMainThreadEditor) {
#ifdef SYNQUELL_BUNDLE
  // The editor as its first opening builds it; three of its parameters and a Tess value are
  // shown on the test's own knobs.
  guitest::GuiRig rig;
  ASSERT_TRUE(rig.ok);
  FBTessalyDsp& dsp = rig.dsp;
  FBTessalyGui& gui = rig.gui;
  FbtHPGuiMgr& hp = gui.use_hp_gui_mgr();
  ASSERT_EQ(gui.use_mcl().size(), 1216u);
  direzi::Knob knobs[3];
  rezi::ListenerBase listeners[3];
  const int indices[3] = {0, 10, 667};
  zolt::test::Bridge bridge;
  for (int k = 0; k < 3; ++k) {
    listeners[k].set_host(bridge);
    listeners[k].set_meta_list(gui.use_mcl());
    listeners[k].associate_param(indices[k], dsp.get_param_ref(indices[k]));
    gui.use_mcl()[std::uint64_t(indices[k])].connect(knobs[k], listeners[k]);
  }
#else
  // Without the bundle (the ThreadSanitizer tree builds none) the editor stays unbuilt: what the
  // render thread posts for host parameters is drained into nothing, the rest as built.
  FBTessalyDsp dsp;
  ASSERT_EQ(dsp.init_parameters(false), 0);
  FBTessalyGui gui;
  gui.set_dsp(dsp);
  FbtHPGuiMgr& hp = gui.use_hp_gui_mgr();
  ASSERT_EQ(hp.init(gui), 0);
  dsp.use_hp_main_mgr().set_gui_mgr(hp);
#endif
  direzi::Knob tess_knob;
  rezi::HPListenerBase tess_listener;
  hp.use_hp_mcl()[3].connect(tess_knob, tess_listener);

  std::atomic<bool> done{false};
  std::thread render([&] {
    rezi::BankManager bank(2);
    for (int i = 0; i < 4000; ++i) {
      gui.set_tempo(float(60 + i % 100));                     // a tempo change seen in a block
      gui.set_param(10, float(i % 128) / 127.0f, 125);         // a learned controller
      gui.set_param(667, float(i % 100) / 100.0f, 99);         // automation
      hp.set_param(3, float(i % 10) / 10);                     // the hub shows a Tess value
      if (i % 500 == 0) gui.update_bank(bank);
      dsp.do_send_midi_note_on(0, 60 + i % 12, 0, 0, 1.0f, false);
      dsp.do_send_midi_note_off(0, 60 + i % 12, 0);
    }
    done.store(true, std::memory_order_release);
  });
  // The main thread: idle drains, and the editor opened and closed (keyboard linked, then
  // unlinked and freed: no audio-thread call may still be using it).
  while (!done.load(std::memory_order_acquire)) {
    auto kbd = std::make_unique<rezi::MidiGuiKeyboardMgr>();
    dsp.set_gui_kbd_mgr(kbd.get());
    gui.idle();
    dsp.set_gui_kbd_mgr(nullptr);
    kbd.reset();
    gui.idle();
  }
  render.join();
  gui.idle();
#ifdef SYNQUELL_BUNDLE
  EXPECT_DOUBLE_EQ(knobs[1].get_val(), double(float(3999 % 128) / 127.0f));
  EXPECT_DOUBLE_EQ(knobs[2].get_val(), double(float(3999 % 100) / 100.0f));
#endif
  EXPECT_DOUBLE_EQ(tess_knob.get_val(), double(float(3999 % 10) / 10));
  EXPECT_EQ(dsp.get_gui_kbd_mgr(), nullptr);
}
