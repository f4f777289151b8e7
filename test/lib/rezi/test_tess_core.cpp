/*
 * Checks the note, controller and mode handling of the keyboard manager, the morph time computed
 * by an algorithm, and the LED bank that morphs between patterns. Events go through the manager to
 * a recording algorithm, which keeps the keys, modifiers, resets and activations it receives. In
 * the expected results 0 means the event passed by, 2 that it was consumed, and 1 that it was
 * handled without being captured. LED changes show only after a tick, so the tests tick before
 * they read values.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TessTestMgr.h"
#include "rezi/TessLedMgr.h"

using zolt::test::RecordingAlgo;
using zolt::test::TestAlgoMgr;

namespace {

class TessMgr : public testing::Test {
protected:
  void SetUp() override {
    // The manager keeps plain pointers to the fixture's members. It is declared after them and so
    // destroyed first. The list is filled before do_set_mode(0), which picks a from it.
    mgr.algos = {&a, &b};
    leds.init();
    mgr.leds = &leds;
    mgr.do_set_mode(0);
    mgr.do_set_activity(true);
    mgr.do_set_base_key(24);
  }
  // The last argument marks the note as coming from the MIDI input; without it the manager refuses
  // the note.
  int on(int chn, int note, float velo = 1.0f) { return mgr.do_send_midi_note_on(chn, note, float(note), 0, velo, true); }
  int off(int chn, int note) { return mgr.do_send_midi_note_off(chn, note, 0.5f); }

  RecordingAlgo a{12, false};
  RecordingAlgo b{12, true};
  rezi::TessLedMgr<12> leds;
  TestAlgoMgr mgr;
};

}  // namespace

// Notes of the channel inside the range reach the algorithm as keys from 0 and are consumed;
// the others pass on.
TEST_F(TessMgr, NotesFilteredByChannelAndRange) {
  mgr.do_set_channel(3);
  struct Case {
    int chn, note, result, key;
  };
  // With base key 24 and 12 keys the range is 24 to 35: note 35 gives key 11 and 36 is already
  // out. An event on channel -1 gets past the filter set to 3, so note 30 gives key 6.
  const Case cases[] = {{3, 23, 0, -1}, {3, 24, 2, 0}, {3, 35, 2, 11}, {3, 36, 0, -1},
                        {4, 30, 0, -1}, {-1, 30, 2, 6}};
  for (const Case& c : cases) {
    a.keys.clear();
    EXPECT_EQ(on(c.chn, c.note), c.result) << c.chn << " " << c.note;
    if (c.key < 0) {
      EXPECT_TRUE(a.keys.empty());
    } else {
      ASSERT_EQ(a.keys.size(), 1u);
      EXPECT_EQ(a.keys[0].key, c.key);
      EXPECT_TRUE(a.keys[0].down);
    }
  }
  mgr.do_set_channel(-1);
  EXPECT_EQ(on(9, 25), 2);
  EXPECT_EQ(mgr.do_send_midi_note_on(9, 25, 25, 0, 1, false), 0);  // not from the MIDI input
  // A note-off is judged by the settings in force when it arrives.
  mgr.do_set_base_key(60);
  // Note 25 went down as key 1 under base key 24, but the range is now 60 to 71, so its release
  // passes by and the algorithm never sees it.
  EXPECT_EQ(off(9, 25), 0);
  EXPECT_EQ(off(9, 61), 2);
  EXPECT_EQ(a.keys.back().key, 1);
  EXPECT_FALSE(a.keys.back().down);
}

TEST_F(TessMgr, LoopFoldsEveryNoteModuloTheRange) {
  mgr.do_set_base_key(12);
  mgr.do_set_kbd_loop(true);
  const int notes[] = {0, 5, 11, 12, 30, 127};
  // Notes below the base key 12 must fold to a key from 0 to 11 too, not to a negative one. At the
  // top, 127 = 10 * 12 + 7 gives key 7.
  const int keys[] = {0, 5, 11, 0, 6, 7};
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(on(0, notes[k]), 2);
    EXPECT_EQ(a.keys.back().key, keys[k]) << notes[k];
  }
}

TEST_F(TessMgr, ActivityOffRefusesNotesButNotTheWheel) {
  mgr.do_set_activity(false);
  EXPECT_EQ(a.resets, 1);
  // Only the step from on to off resets the algorithm; repeating the off state leaves the count at
  // 1.
  mgr.do_set_activity(false);
  EXPECT_EQ(a.resets, 1);
  EXPECT_EQ(on(0, 30), 0);
  EXPECT_TRUE(a.keys.empty());
  EXPECT_EQ(mgr.do_send_midi_cc(0, 1, 64), 1);
  ASSERT_EQ(a.modifiers.size(), 1u);
  EXPECT_EQ(a.modifiers[0], 0.5f);
  mgr.do_set_activity(true);
  mgr.do_set_activity(false);
  EXPECT_EQ(a.resets, 2);
  mgr.do_tick(64);  // ticks go on while the keyboard is off
  EXPECT_EQ(a.ticks.back(), 64);
}

TEST_F(TessMgr, ModWheelGoesToTheModifierAndOtherControllersPass) {
  mgr.do_set_channel(2);
  EXPECT_EQ(mgr.do_send_midi_cc(2, 7, 64), 0);
  EXPECT_EQ(mgr.do_send_midi_cc(5, 1, 64), 0);
  EXPECT_EQ(mgr.do_send_midi_cc(-1, 1, 127), 1);
  // The wheel value is divided by 128, so its top value gives 0.9921875 and never 1.
  EXPECT_EQ(a.modifiers.back(), 127.0f / 128);
  EXPECT_EQ(mgr.do_send_midi_cc(2, 123, 0), 0);
  mgr.do_set_mode(1);
  EXPECT_EQ(mgr.do_send_midi_cc(2, 1, 10), 2);  // b captures the wheel
}

TEST_F(TessMgr, AllNotesOffAllSoundOffAndMidiResetReset) {
  EXPECT_EQ(mgr.do_send_midi_chn_cmd(7, 11, 123, 0), 1);
  EXPECT_EQ(mgr.do_send_midi_chn_cmd(0, 11, 120, 0), 1);
  EXPECT_EQ(a.resets, 2);
  EXPECT_EQ(mgr.do_send_midi_chn_cmd(0, 11, 121, 0), 1);
  // Command 9 is a note-on, so its 123 is a note number and resets nothing. These calls all return
  // 1, so only the reset count tells them apart.
  EXPECT_EQ(mgr.do_send_midi_chn_cmd(0, 9, 123, 0), 1);
  EXPECT_EQ(a.resets, 2);
  EXPECT_EQ(mgr.do_send_midi_reset(), 1);
  EXPECT_EQ(a.resets, 3);
}

TEST_F(TessMgr, ModeChangeActivatesAndDarkensTheLeds) {
  EXPECT_EQ(a.activations, (std::vector<bool>{true}));
  leds.activate(true);
  leds.set_sample_freq(48000);
  // This tick uses up the post left by the mode change in SetUp; otherwise that post could wipe
  // out the morph to key 3.
  leds.tick(64);
  leds.morph_to(3, 0);
  leds.tick(64);
  EXPECT_EQ(leds.get_key_led_value(3), 1.0f);
  mgr.do_set_mode(1);
  EXPECT_EQ(a.activations, (std::vector<bool>{true, false}));
  EXPECT_EQ(b.activations, (std::vector<bool>{true}));
  // The mode change only posts the dark pattern; the LEDs take it up at this tick.
  leds.tick(64);
  for (int k = 0; k < 12; ++k) EXPECT_EQ(leds.get_key_led_value(k), 0.0f);
  mgr.do_set_mode(1);  // the same mode again: nothing
  EXPECT_EQ(b.activations.size(), 1u);
  mgr.do_set_mode(5);  // no algorithm: b stays current
  EXPECT_EQ(mgr.do_get_mode(), 5);
  EXPECT_EQ(on(0, 24), 2);
  EXPECT_EQ(b.keys.size(), 1u);
}

// Without a current algorithm every event passes on and nothing is touched.
TEST(TessMgrNoAlgo, EventsPassThrough) {
  TestAlgoMgr mgr;
  mgr.do_set_activity(true);
  mgr.do_set_kbd_loop(true);
  EXPECT_EQ(mgr.do_send_midi_note_on(0, 60, 60, 0, 1, true), 0);
  EXPECT_EQ(mgr.do_send_midi_note_off(0, 60, 0), 0);
  EXPECT_EQ(mgr.do_send_midi_cc(0, 1, 5), 0);
  EXPECT_EQ(mgr.do_send_midi_chn_cmd(0, 11, 123, 0), 1);
  EXPECT_EQ(mgr.do_send_midi_reset(), 1);
  mgr.do_tick(64);
  mgr.do_set_activity(false);
}

// A key range of 0 or less takes no note, looped or not.
TEST(TessMgrNoAlgo, RangeOfZeroTakesNothing) {
  for (int range : {0, -3}) {
    RecordingAlgo a(range);
    TestAlgoMgr mgr;
    mgr.algos = {&a};
    mgr.do_set_mode(0);
    mgr.do_set_activity(true);
    // Folding by a range of 0 would divide by zero, so the looped case matters most here; note 5
    // must come back as 5 either way.
    for (bool loop : {false, true}) {
      mgr.do_set_kbd_loop(loop);
      EXPECT_EQ(mgr.do_send_midi_note_on(0, 0, 0, 0, 1, true), 0);
      EXPECT_EQ(mgr.do_send_midi_note_off(0, 0, 0), 0);
      EXPECT_EQ(mgr.get_note_offset(5), 5);
    }
    EXPECT_TRUE(a.keys.empty());
  }
}

TEST(TessAlgoBase, MorphTimeFromVelocityAndSensitivity) {
  RecordingAlgo a;
  a.do_set_max_morph_time(2.0f);
  a.do_set_sensibility(0.0f);
  // The expected times agree with max * (1 - sensitivity * velocity / 2). Sensitivity 0 ignores
  // the velocity, and 0.5 at velocity 1 gives 2 * 0.75 = 1.5.
  EXPECT_FLOAT_EQ(a.compute_morph_time(1.984375f), 2.0f);
  a.do_set_sensibility(1.0f);
  EXPECT_FLOAT_EQ(a.compute_morph_time(0.0f), 2.0f);
  EXPECT_FLOAT_EQ(a.compute_morph_time(1.0f), 1.0f);
  a.do_set_sensibility(0.5f);
  EXPECT_FLOAT_EQ(a.compute_morph_time(1.0f), 1.5f);
}

// The LED banks move linearly from the start pattern to the target over the morph's frames.
TEST(TessLedMgr, LinearTicksEndExactlyOnTheTarget) {
  rezi::TessLedMgr<12> leds;
  leds.init();
  leds.set_sample_freq(48000);
  leds.morph_to(3, 0.5f);  // inactive: ignored
  leds.tick(64);
  EXPECT_EQ(leds.get_key_led_value(0), 0.0f);
  leds.activate(true);
  leds.tick(10);  // the pending first value lights key 0
  EXPECT_EQ(leds.get_key_led_value(0), 1.0f);

  leds.morph_to(3, 0.5f);  // 24000 frames
  leds.tick(12000);
  EXPECT_FLOAT_EQ(leds.get_key_led_value(3), 0.5f);
  EXPECT_FLOAT_EQ(leds.get_key_led_value(0), 0.5f);
  leds.tick(6000);
  EXPECT_FLOAT_EQ(leds.get_key_led_value(3), 0.75f);
  // Far more frames than the 6000 left: the morph must stop on the target, with exact values and
  // no overshoot.
  leds.tick(100000);
  EXPECT_EQ(leds.get_key_led_value(3), 1.0f);
  EXPECT_EQ(leds.get_key_led_value(0), 0.0f);

  // Returns to the pattern the last morph started from, key 0 alone.
  leds.morph_back(0.1f);
  leds.tick(100000);
  EXPECT_EQ(leds.get_key_led_value(0), 1.0f);
  EXPECT_EQ(leds.get_key_led_value(3), 0.0f);

  leds.morph_to(5, 1.0f);
  leds.tick(24000);
  leds.stop();
  // Without the stop this tick would complete the 48000 frames and bring key 5 to 1.
  leds.tick(24000);
  EXPECT_FLOAT_EQ(leds.get_key_led_value(5), 0.5f);  // frozen
  // Key 1 is listed twice and the later value, 0.2, wins. Keys absent from the list, such as 5, go
  // to 0.
  const rezi::TessLedMgrInterface::LedValue list[] = {{1, 0.4f}, {2, 0.8f}, {1, 0.2f}};
  leds.morph_to(list, 0.0f, 3);
  leds.tick(1);
  EXPECT_FLOAT_EQ(leds.get_key_led_value(1), 0.2f);
  EXPECT_FLOAT_EQ(leds.get_key_led_value(2), 0.8f);
  EXPECT_EQ(leds.get_key_led_value(5), 0.0f);
}

TEST(TessLedMgr, MailboxDeliversTheLatestPostOnceWhileActive) {
  rezi::TessLedMgr<12> leds;
  leds.init();
  leds.set_sample_freq(48000);
  leds.reset_async(5);
  // The mailbox holds a single post, so 7 replaces 5 before any tick reads it.
  leds.reset_async(7);
  leds.tick(64);  // inactive: the post waits
  leds.activate(true);
  leds.tick(64);
  EXPECT_EQ(leds.get_key_led_value(7), 1.0f);
  EXPECT_EQ(leds.get_key_led_value(5), 0.0f);
  leds.morph_to(2, 0.0f);
  leds.tick(64);
  EXPECT_EQ(leds.get_key_led_value(2), 1.0f);  // not reset again
  // A post of -1 lights no key and clears the one that was lit.
  leds.reset_async(-1);
  leds.tick(64);
  for (int k = 0; k < 12; ++k) EXPECT_EQ(leds.get_key_led_value(k), 0.0f);
}
