#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TessStubs.h"
#include "rezi/BankManager.h"
#include "rezi/TessLedMgr.h"
#include "rezi/TessalyPresetSeq.h"
#include "support/AllocCounter.h"

namespace {

using rezi::test::MorpherStub;

// Program p of the bank holds the single value p / 100, so the morpher's target names it.
class Seq : public testing::Test {
protected:
  void SetUp() override {
    for (int p = 0; p < bank.get_nbr_prog(); ++p) {
      bank[p].set_nbr_param(1);
      bank[p].set_param(0, float(p) / 100);
    }
    leds.init();
    leds.set_sample_freq(44100);
    leds.activate(true);
    leds.tick(1);
    toolkit.init(dsp_unused(), bank, morpher, leds);
  }
  // The players never use the toolkit's DSP object.
  rezi::DspInterface& dsp_unused() { return *reinterpret_cast<rezi::DspInterface*>(&bank); }
  template <class A>
  void setup(A& algo, float fs = 44100) {
    algo.set_toolkit(toolkit);
    algo.init();
    algo.do_set_sample_freq(fs);
  }
  int target() const { return int(std::lround(morpher.target.get_param(0) * 100)); }
  // The programs morphed to over n steps of one second at 44.1 kHz, blocks of 441 frames.
  template <class A>
  std::vector<int> play(A& algo, int nbr_steps) {
    std::vector<int> got;
    for (int s = 0; s < nbr_steps; ++s) {
      const int before = morpher.starts;
      for (int b = 0; b < 100 && morpher.starts == before; ++b) algo.do_tick(441);
      got.push_back(morpher.starts > before ? target() : -1);
    }
    return got;
  }

  rezi::BankManager bank{12};
  MorpherStub morpher;
  rezi::TessLedMgr<12> leds;
  rezi::TessToolkit toolkit;
};

}  // namespace

TEST_F(Seq, MorphTimeFromVelocityAndSensitivity) {
  struct Case {
    float sens, velo, time;
  };
  const Case cases[] = {{1, 1, 0.5f}, {1, 0, 1.0f}, {0, 1, 1.0f}, {0, 0, 1.0f}, {0.5f, 1, 0.75f}};
  for (const Case& c : cases) {
    rezi::TessalyPresetSeqKbd kbd(12);
    setup(kbd);
    kbd.do_set_sensibility(c.sens);
    kbd.do_send_key_down(0, c.velo);
    EXPECT_FLOAT_EQ(morpher.last_time, c.time) << c.sens << " " << c.velo;
  }
}

TEST_F(Seq, Key3PlaysSequence3OneProgramPerStep) {
  rezi::TessalyPresetSeqKbd kbd(12);
  setup(kbd);
  kbd.do_send_key_down(3, 1.0f);
  ASSERT_EQ(morpher.starts, 1);  // at once
  EXPECT_EQ(target(), 0);
  kbd.do_tick(441);
  EXPECT_NEAR(kbd.get_phase(), 0.01, 1e-12);
  EXPECT_EQ(morpher.starts, 1);
  // One step per second (T = 1 s, factor 1): 2, 4, 5, 7, 9, then round again.
  for (int i = 0; i < 99; ++i) kbd.do_tick(441);
  EXPECT_EQ(morpher.starts, 2);
  EXPECT_EQ(target(), 2);
  EXPECT_EQ(play(kbd, 6), (std::vector<int>{4, 5, 7, 9, 0, 2}));
  leds.tick(44100);
  EXPECT_FLOAT_EQ(leds.get_key_led_value(2), 1.0f);
  // The last release stops the morph, the LEDs and the player.
  kbd.do_send_key_up(3, 0);
  EXPECT_EQ(morpher.stops, 1);
  EXPECT_EQ(kbd.get_mode(), 0);
  const int starts = morpher.starts;
  for (int i = 0; i < 300; ++i) kbd.do_tick(441);
  EXPECT_EQ(morpher.starts, starts);
}

// A second key changes the list and goes on from the running position and phase.
TEST_F(Seq, ASecondKeyKeepsThePlayersPlace) {
  rezi::TessalyPresetSeqKbd kbd(12);
  setup(kbd);
  kbd.do_send_key_down(1, 1.0f);  // 0, 2, 4
  EXPECT_EQ(play(kbd, 1), std::vector<int>{2});
  for (int i = 0; i < 50; ++i) kbd.do_tick(441);
  kbd.do_send_key_down(5, 1.0f);  // 0 .. 11
  EXPECT_EQ(morpher.starts, 2);   // no morph at the press
  EXPECT_NEAR(kbd.get_phase(), 0.5, 1e-9);
  EXPECT_EQ(play(kbd, 2), (std::vector<int>{2, 3}));
  kbd.do_send_key_up(5, 0);  // key 1 still held
  EXPECT_EQ(morpher.stops, 0);
  EXPECT_EQ(kbd.use_play_list().size(), 12u);
  kbd.do_send_key_up(1, 0);
  EXPECT_EQ(morpher.stops, 1);
}

TEST_F(Seq, SpeedFactorKeysAndTheShortestStep) {
  rezi::TessalyPresetSeqKbd kbd(12);
  setup(kbd);
  for (int i = 0; i < 5; ++i) kbd.do_send_key_down(11, 1.0f);
  EXPECT_EQ(kbd.get_speed_factor(), 16.0f);
  kbd.do_send_key_down(10, 1.0f);
  EXPECT_EQ(kbd.get_speed_factor(), 1.0f);
  for (int i = 0; i < 5; ++i) kbd.do_send_key_down(9, 1.0f);
  EXPECT_EQ(kbd.get_speed_factor(), 0.0625f);
  EXPECT_EQ(morpher.starts, 0);
  // 1 s × 1/16 is the shortest step; 0.5 s × 1/16 is raised to it.
  for (const float t : {1.0f, 0.5f}) {
    kbd.do_set_max_morph_time(t);
    kbd.do_send_key_down(0, 1.0f);
    EXPECT_NEAR(kbd.get_step(), 1.0 / (0.0625 * 44100), 1e-15) << t;
    kbd.do_send_key_up(0, 0);
  }
  // Factor 16 lengthens the step to 16 s (1600 blocks, give or take the rounding of the sum).
  for (int i = 0; i < 8; ++i) kbd.do_send_key_down(11, 1.0f);
  kbd.do_set_max_morph_time(1.0f);
  kbd.do_send_key_down(0, 1.0f);
  const int starts = morpher.starts;
  for (int i = 0; i < 1599; ++i) kbd.do_tick(441);
  EXPECT_EQ(morpher.starts, starts);
  kbd.do_tick(441);
  kbd.do_tick(441);
  EXPECT_EQ(morpher.starts, starts + 1);
}

// The minimal-standard generator from seed 1: 16807, 282475249, 1622650073, 984943658,
// 1144108930, 470211272, 101027544, 1457850878.
TEST_F(Seq, RandomKeysDrawFromTheMinimalStandardGenerator) {
  rezi::TessalyPresetSeqKbd kbd(12);
  setup(kbd);
  kbd.do_send_key_down(7, 1.0f);
  std::vector<int> got{target()};
  for (const int t : play(kbd, 4)) got.push_back(t);
  EXPECT_EQ(got, (std::vector<int>{0, 0, 2, 0, 2}));
  // Key 8 goes on with the same generator, over the twelve programs.
  kbd.do_send_key_up(7, 0);
  kbd.do_send_key_down(8, 1.0f);
  got = {target()};
  for (const int t : play(kbd, 2)) got.push_back(t);
  EXPECT_EQ(got, (std::vector<int>{2, 0, 8}));
  // Over many draws key 8 reaches every program and key 7 only 0 and 2.
  std::vector<int> seen(12, 0);
  for (const int t : play(kbd, 300)) ++seen[std::size_t(t)];
  for (int p = 0; p < 12; ++p) EXPECT_GT(seen[std::size_t(p)], 0) << p;
}

TEST_F(Seq, ProgramsMissingFromTheBankAreSkipped) {
  bank.set_nbr_prog(5);
  rezi::TessalyPresetSeqKbd kbd(12);
  setup(kbd);
  kbd.do_send_key_down(3, 1.0f);  // 0, 2, 4, 5, 7, 9
  EXPECT_EQ(play(kbd, 6), (std::vector<int>{2, 4, -1, -1, -1, 0}));
  EXPECT_EQ(kbd.get_position(), 0);
}

TEST_F(Seq, StoredSequencesAreChecked) {
  rezi::TessalyPresetSeqKbd kbd(12);
  const int bad_range[17] = {0, 12, -1};
  const int no_end[17] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 1, 2, 3, 4};
  const int below[17] = {0, -2, -1};
  const int good[17] = {11, 10, -1, 5};
  EXPECT_FALSE(kbd.set_sequence(2, bad_range));
  EXPECT_FALSE(kbd.set_sequence(2, no_end));
  EXPECT_FALSE(kbd.set_sequence(2, below));
  EXPECT_FALSE(kbd.set_sequence(7, good));
  EXPECT_FALSE(kbd.set_sequence(-1, good));
  const int full[17] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 1, 2, 3, -1};
  EXPECT_TRUE(kbd.check_sequence(full));
  EXPECT_TRUE(kbd.set_sequence(2, good));
  setup(kbd);
  kbd.do_send_key_down(2, 1.0f);
  EXPECT_EQ(target(), 11);
  EXPECT_EQ(play(kbd, 2), (std::vector<int>{10, 11}));
}

// Keys of empty sequences start nothing and their releases stop nothing; a smaller key range
// leaves the default sequences that do not fit it empty.
TEST_F(Seq, EmptySequencesAreIgnored) {
  rezi::TessalyPresetSeqKbd kbd(12);
  setup(kbd);
  const int empty[17] = {-1};
  ASSERT_TRUE(kbd.set_sequence(4, empty));
  kbd.do_send_key_down(4, 1.0f);
  EXPECT_EQ(morpher.starts, 0);
  EXPECT_EQ(kbd.get_mode(), 0);
  kbd.do_send_key_down(1, 1.0f);
  kbd.do_send_key_down(4, 1.0f);
  kbd.change_sequence(4);
  EXPECT_EQ(kbd.use_play_list().size(), 3u);
  kbd.do_send_key_up(4, 0);
  EXPECT_EQ(play(kbd, 3), (std::vector<int>{2, 4, 0}));
  kbd.do_send_key_up(1, 0);
  EXPECT_EQ(morpher.stops, 1);
  kbd.do_send_key_up(4, 0);
  EXPECT_EQ(morpher.stops, 1);

  rezi::TessalyPresetSeqKbd small(5);  // 0, 2 / 0, 2, 4 / the others hold 5 or more
  setup(small);
  small.do_send_key_down(3, 1.0f);
  EXPECT_EQ(small.get_mode(), 0);
  small.do_send_key_down(1, 1.0f);
  EXPECT_EQ(play(small, 3), (std::vector<int>{2, 4, 0}));
}

TEST_F(Seq, LatchingPlayer) {
  rezi::TessalyPresetSeqTrigKbd trig(12);
  setup(trig);
  trig.do_send_key_down(2, 1.0f);
  trig.do_send_key_up(2, 0);  // releases change nothing
  EXPECT_EQ(trig.get_latched_key(), 2);
  EXPECT_EQ(play(trig, 2), (std::vector<int>{2, 4}));
  trig.do_send_key_down(4, 1.0f);  // sequence 4, key 2 let go
  EXPECT_EQ(trig.get_latched_key(), 4);
  EXPECT_EQ(trig.use_play_list().size(), 8u);
  EXPECT_EQ(morpher.stops, 0);
  EXPECT_TRUE(trig.has_sequence());
  EXPECT_EQ(play(trig, 1), std::vector<int>{3});  // position 2 moved on to 3
  trig.do_send_key_down(4, 1.0f);  // the latched key again: stop
  EXPECT_EQ(morpher.stops, 1);
  EXPECT_EQ(trig.get_latched_key(), -1);
  EXPECT_EQ(trig.get_mode(), 0);
  EXPECT_FALSE(trig.has_sequence());
  trig.do_send_key_down(11, 1.0f);
  EXPECT_EQ(trig.get_latched_key(), -1);
  EXPECT_EQ(trig.get_speed_factor(), 2.0f);
}

// Before the rate is known a tick does nothing; the first step then lasts its period at the
// rate given.
TEST_F(Seq, NoRateNoTicks) {
  rezi::TessalyPresetSeqKbd kbd(12);
  setup(kbd, 0);
  kbd.do_send_key_down(3, 1.0f);
  EXPECT_EQ(morpher.starts, 1);
  for (const float fs : {0.0f, -44100.0f}) {
    kbd.do_set_sample_freq(fs);
    for (int i = 0; i < 1000; ++i) kbd.do_tick(441);
    EXPECT_EQ(kbd.get_phase(), 0.0);
    EXPECT_EQ(morpher.starts, 1);
  }
  kbd.do_set_sample_freq(44100);
  EXPECT_EQ(play(kbd, 2), (std::vector<int>{2, 4}));
}

TEST_F(Seq, ResetReleasesTheKeysAndKeepsPlaying) {
  rezi::TessalyPresetSeqKbd kbd(12);
  setup(kbd);
  kbd.do_send_key_down(0, 1.0f);
  kbd.do_reset();
  EXPECT_FALSE(kbd.has_sequence());
  EXPECT_EQ(play(kbd, 1), std::vector<int>{2});
  kbd.do_send_key_up(0, 0);
  EXPECT_EQ(morpher.stops, 1);
  EXPECT_EQ(kbd.get_mode(), 0);
}

TEST_F(Seq, KeysAndTicksAllocateNothing) {
  rezi::TessalyPresetSeqKbd kbd(12);
  rezi::TessalyPresetSeqTrigKbd trig(12);
  setup(kbd);
  setup(trig);
  kbd.do_send_key_down(0, 1.0f);  // the stub's slot gets its size
  kbd.do_send_key_up(0, 0);
  zolt::test::AllocCounter allocs;
  for (int k = 0; k < 12; ++k) {
    kbd.do_send_key_down(k, 1.0f);
    trig.do_send_key_down(k, 1.0f);
    for (int i = 0; i < 200; ++i) {
      kbd.do_tick(441);
      trig.do_tick(441);
    }
  }
  for (int k = 0; k < 12; ++k) kbd.do_send_key_up(k, 0);
  EXPECT_EQ(allocs.count(), 0);
  EXPECT_GT(morpher.starts, 20);
}

