// The GUI plays and shows notes while the audio thread drains and sends MIDI, with no lock.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

#include "direzi/Knob.h"
#include "direzi/PianoKeyboard.h"
#include "fb_lib/OscilloProbe.h"
#include "rezi/MidiGuiKeyboardMgr.h"
#include "rezi/MidiReceiverInterface.h"

namespace {

// Plain ints are enough: the audio thread's calls write them, and the main thread reads them after
// join, which orders those writes before the reads.
class Counter : public rezi::MidiReceiverInterface {
public:
  int do_send_midi_note_on(int, int, float, float, float, bool) override { return ++ons; }
  int do_send_midi_note_off(int, int, float) override { return ++offs; }
  int ons = 0;
  int offs = 0;
};

TEST(KbdThreads, UserAndAutoSidesCrossThroughTheirRings) {
  Counter rcv;
  rezi::MidiGuiKeyboardMgr mgr;
  mgr.set_midi_receiver_interface(rcv);
  direzi::PianoKeyboard kbd;
  kbd.set_nbr_keys(12);
  for (int i = 0; i < 12; ++i) kbd.set_key_info(i, 0, 0, 60 + i, 10 * i, 0);
  direzi::Knob bend;
  mgr.set_controls(kbd, bend);
  std::atomic<bool> stop{false};
  std::thread audio([&] {
    int i = 0;
    while (!stop.load()) {
      mgr.process_user_midi();
      mgr.note_on_auto(60 + i % 12);
      mgr.note_off_auto(60 + (i + 6) % 12);
      // The bend cycles through -2, -1, 0, 1 and 2; the knob must still read within 0..1 at the
      // end.
      mgr.set_pitch_bend_auto(float(i % 5) - 2);
      ++i;
    }
    // Notes queued after the last pass but before stop would stay in their ring without this
    // drain, and the counts would fall short of 200.
    mgr.process_user_midi();
  });
  for (int i = 0; i < 200; ++i) {
    mgr.note_on_user(60 + i % 12, 0.5f);
    mgr.note_off_user(60 + i % 12);
    mgr.process_auto_updates();
    (void)mgr.get_key_state(60 + i % 12);
    std::this_thread::yield();
  }
  stop.store(true);
  audio.join();
  // The audio thread has ended, so this call brings over what it left behind before the knob is
  // read.
  mgr.process_auto_updates();
  EXPECT_EQ(rcv.ons, 200);
  EXPECT_EQ(rcv.offs, 200);
  EXPECT_GE(bend.get_val(), 0.0);
  EXPECT_LE(bend.get_val(), 1.0);
}

TEST(KbdThreads, ScopeProbeFedOnTheAudioThreadWhileTheGuiReads) {
  fb_lib::OscilloProbeBiPole p;
  std::atomic<bool> done{false};
  std::thread audio([&] {
    // One sine period takes about 100 ticks (6.28 / 0.0628). The input runs from -1 to 1, while
    // the reader expects its bounds within 0..1.
    for (int i = 0; i < 20000; ++i) p.tick(64, float(std::sin(i * 0.0628)), 1.0f);
    done.store(true);
  });
  while (!done.load()) {
    float lo = 0;
    float hi = 0;
    p.get_min_max(lo, hi);
    EXPECT_GE(lo, 0.0f);
    EXPECT_LE(hi, 1.0f);
    p.reset();
  }
  audio.join();
}

}  // namespace
