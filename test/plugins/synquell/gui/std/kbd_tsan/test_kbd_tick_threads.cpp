// Notes, bend and wheel that the DSP reports on the audio thread reach the keys only on the
// GUI thread, when the window's fast timer ticks the keyboard's tick client; no lock.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <KbdTickClient.h>

#include "direzi/Fader.h"
#include "direzi/PianoKeyboard.h"
#include "direzi/SetTimer.h"
#include "direzi/TimerMultiClient.h"
#include "rezi/MidiGuiKeyboardMgr.h"

namespace {

constexpr int FIRST_NOTE = 33;
constexpr int NBR_NOTES = 56;

struct Keys {
  Keys() {
    kbd.set_nbr_keys(NBR_NOTES);
    for (int i = 0; i < NBR_NOTES; ++i) kbd.set_key_info(i, 0, -1, FIRST_NOTE + i, 7 * i, 0);
    mgr.set_controls(kbd, bend, mod);
    fast.add_client(client);
  }
  void tick() {
    direzi::Notify n(0, 0);
    fast.send_message(n);
  }
  int nbr_pressed() const {
    int n = 0;
    for (int i = 0; i < NBR_NOTES; ++i) n += kbd.is_pressed(i) ? 1 : 0;
    return n;
  }

  rezi::MidiGuiKeyboardMgr mgr;
  direzi::PianoKeyboard kbd;
  direzi::Fader bend;
  direzi::Fader mod;
  KbdTickClient client{mgr};
  direzi::TimerMultiClient fast;
};

TEST(KbdTickThreads, AudioThreadNotesReachTheKeysOnTheFastTick) {
  Keys k;
  // The audio thread keeps playing until the GUI thread has ticked a number of times while it
  // plays, however the two are scheduled; the deadline only bounds a machine that never runs
  // one of them.
  constexpr int MIN_TICKS = 50;
  std::atomic<int> ticks{0};
  std::atomic<bool> done{false};
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  std::thread audio([&] {
    for (int i = 0; i < 20000 || ticks.load(std::memory_order_relaxed) < MIN_TICKS; ++i) {
      k.mgr.note_on_auto(FIRST_NOTE + i % NBR_NOTES);
      k.mgr.note_off_auto(FIRST_NOTE + (i + 7) % NBR_NOTES);
      k.mgr.set_pitch_bend_auto(float(i % 5) - 2);
      k.mgr.set_mod_wheel_auto(float(i % 11) / 10);
      if ((i & 1023) == 0 && std::chrono::steady_clock::now() > deadline) break;
    }
    k.mgr.all_notes_off_auto();
    done.store(true);
  });
  while (!done.load()) {
    k.tick();
    (void)k.nbr_pressed();
    ticks.fetch_add(1, std::memory_order_relaxed);
    std::this_thread::yield();
  }
  audio.join();
  k.tick();
  EXPECT_GE(ticks.load(), MIN_TICKS);
  EXPECT_EQ(k.nbr_pressed(), 0);
  EXPECT_GE(k.bend.get_val(), 0.0);
  EXPECT_LE(k.bend.get_val(), 1.0);
  EXPECT_GE(k.mod.get_val(), 0.0);
  EXPECT_LE(k.mod.get_val(), 1.0);
  // A later note shows at the next tick, and only then.
  std::thread again([&] { k.mgr.note_on_auto(60); });
  again.join();
  EXPECT_FALSE(k.kbd.is_pressed(60 - FIRST_NOTE));
  k.tick();
  EXPECT_TRUE(k.kbd.is_pressed(60 - FIRST_NOTE));
  EXPECT_EQ(k.nbr_pressed(), 1);
}

}  // namespace
