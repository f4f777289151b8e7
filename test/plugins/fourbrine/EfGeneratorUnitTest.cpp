/*
 * Drives an envelope-follower generator sub-block by sub-block and checks the level it publishes
 * on its modulation source. Times go in as beats through the rig's parameters 0 to 2, and a tick
 * turns them into seconds for the follower. process_block then publishes a value, which the tests
 * read from the source or from the vector that render returns. The input is either a tone burst on
 * a band or MIDI notes routed through a filters manager.
 */
#include "fourbrine/EfGeneratorUnit.h"

#include <gtest/gtest.h>

#include <vector>

#include "ModRig.h"
#include "fourbrine/FourbMidiModFiltersMgr.h"
#include "support/AllocCounter.h"

namespace {

using fourbrine::EfGeneratorUnit;
using fourbrine::ParamBlockSrc;
using fourbrine::test::ModRig;

struct EfGenFixture : fourbrine::test::GenFixture<EfGeneratorUnit, 0> {
  // Attack, hold and release in beats.
  void set_times(double atk, double hold, double rls) {
    rig.dsp.use_param(0).set_val(atk);
    rig.dsp.use_param(1).set_val(hold);
    rig.dsp.use_param(2).set_val(rls);
  }
  // A render holds one value per sub-block, so a time in seconds is truncated to the index of the
  // sub-block holding it. The index is not checked, so s must lie within the rendered length.
  static float at(const std::vector<float>& out, float s) { return out[std::size_t(s * ModRig::FS / ModRig::BLK)]; }
};

}  // namespace

TEST_F(EfGenFixture, DefaultTimesAreInBeatsAtTheTempo) {
  ASSERT_EQ(rig.dsp.get_next_param_id(), 3);
  const char* names[] = {"Pb1 atk", "Pb1 hld", "Pb1 rel"};
  for (int i = 0; i < 3; ++i) {
    char txt[32];
    rig.dsp.use_param(i).get_name(txt, sizeof(txt));
    EXPECT_STREQ(txt, names[i]);
  }
  // The literal is split because a hex escape takes in each hex digit that follows: unsplit, the
  // final 0 would become part of the escape.
  EXPECT_EQ(gen.use_mod_src().get_name(), "Ef generator n\xB0" "0");
  gen.tick(64);
  EXPECT_FLOAT_EQ(gen.use_follower().get_attack_time(), 0.0f);
  // At 120 BPM a beat lasts 0.5 s, so 0.03125 s is 0.0625 beat and the release's 0.125 s is 0.25
  // beat. At 60 BPM both double.
  EXPECT_FLOAT_EQ(gen.use_follower().get_hold_time(), 0.03125f);
  EXPECT_FLOAT_EQ(gen.use_follower().get_release_time(), 0.125f);
  // A tempo change is taken at the next tick.
  rig.dsp.set_tempo(60);
  gen.update_time();
  // update_time alone leaves the follower's times as they were; the tick below applies them.
  EXPECT_FLOAT_EQ(gen.use_follower().get_release_time(), 0.125f);
  gen.tick(64);
  EXPECT_FLOAT_EQ(gen.use_follower().get_hold_time(), 0.0625f);
  EXPECT_FLOAT_EQ(gen.use_follower().get_release_time(), 0.25f);
}

// The published level follows the RMS of a tone burst and falls back after it.
TEST_F(EfGenFixture, LevelFollowsTheRmsOfAToneBurst) {
  set_times(0.02, 0, 0.02);  // 10 ms at 120 BPM
  const auto out = render(ModRig::burst(0.6f, 0.1f, 0.3f), 0.45f);
  EXPECT_LT(at(out, 0.09f), 1e-6f);
  // The first reading comes 50 ms after the onset, five attack times, so the level has settled
  // near 0.6 / sqrt(2) = 0.424.
  for (float s : {0.15f, 0.2f, 0.29f}) EXPECT_NEAR(at(out, s), 0.6f / std::sqrt(2.0f), 0.02f) << s;
  EXPECT_LT(at(out, 0.4f), 0.01f);
  // Twice the amplitude, twice the level.
  gen.clear_buffers();
  const auto loud = render(ModRig::burst(1.2f, 0.0f, 1.0f), 0.2f);
  EXPECT_NEAR(at(loud, 0.15f) / at(out, 0.15f), 2.0f, 0.06f);
}

TEST_F(EfGenFixture, SwitchedOffBandPublishesZero) {
  set_times(0.02, 0, 0.02);
  gen.set_cur_input(3);  // band 3
  render(ModRig::burst(0.6f, 0.0f, 1.0f), 0.05f, 3);
  EXPECT_GT(gen.use_mod_src().get_val(), 0.3f);
  // Inputs number the bands from 1 but mute_voice counts from 0, so voice 2 is the band of input
  // 3.
  gen.mute_voice(2, true);
  const auto out = render(ModRig::burst(0.6f, 0.0f, 1.0f), 0.05f, 3);
  EXPECT_FALSE(rig.listener.chn.get_status());
  EXPECT_EQ(out.back(), 0.0f);
  gen.mute_voice(2, false);
  const auto back = render(ModRig::burst(0.6f, 0.0f, 1.0f), 0.05f, 3);
  EXPECT_GT(back.back(), 0.3f);
}

TEST_F(EfGenFixture, MidiPitchAndVelocityGlideOverTheAttack) {
  fourbrine::FourbMidiModFiltersMgr midi;
  midi.init();
  midi.use_filter_channel(2).add_dest(&gen.use_midi_pitch_dest());
  midi.use_filter_channel(3).add_dest(&gen.use_midi_velocity_dest());
  auto run = [&](int nbr, int note, float velo) {
    std::vector<float> out;
    for (int b = 0; b < nbr; ++b) {
      midi.pre_process();
      if (b == 0 && note >= 0) midi.do_send_midi_note_on(0, note, 0, 0, velo, true);
      gen.tick(64);
      gen.process_block(64);
      out.push_back(gen.use_mod_src().get_val());
    }
    return out;
  };
  // Attack 0: the value jumps.
  gen.set_cur_input(ParamBlockSrc::SRC_MIDI_PITCH);
  // The pitch values fit (note - 60) / 48: 72 gives 0.25, and 84 further down heads for 0.5.
  EXPECT_FLOAT_EQ(run(1, 72, 0.5f).back(), 0.25f);
  gen.set_cur_input(ParamBlockSrc::SRC_MIDI_VELO);
  EXPECT_FLOAT_EQ(run(1, 50, 0.7f).back(), 0.7f);
  EXPECT_FLOAT_EQ(run(1, 51, 0.2f).back(), 0.2f);
  // Attack 0.5 beat (0.25 s at 120 BPM): as the target is set again every sub-block, the glide
  // covers its share of the remaining distance each time: 1 - 1/e of the way after 0.25 s.
  rig.dsp.use_param(0).set_val(0.5);
  gen.set_cur_input(ParamBlockSrc::SRC_MIDI_PITCH);  // the glide restarts at 0
  const auto glide = run(240, 84, 0.5f);              // 0.35 s
  EXPECT_GT(glide[0], 0.0f);
  EXPECT_LT(glide[10], 0.5f);
  for (std::size_t i = 1; i < glide.size(); ++i) EXPECT_GE(glide[i], glide[i - 1]);
  const std::size_t tau_blocks = std::size_t(0.25f * ModRig::FS / 64);
  // The target is 0.5, so the value expected after 0.25 s is 0.5 x 0.632 = 0.316.
  EXPECT_NEAR(glide[tau_blocks - 1], 0.5f * (1 - std::exp(-1.0f)), 0.01f);
  EXPECT_LT(glide.back(), 0.5f);
}

TEST_F(EfGenFixture, AnalysisAllocatesNothing) {
  const auto sig = ModRig::burst(0.5f, 0.01f, 0.05f);
  // The signal is built before the counter, so its own construction stays out of the count.
  zolt::test::AllocCounter c;
  for (int b = 0; b < 100; ++b) {
    gen.tick(64);
    rig.fill(0, long(b) * 64, sig);
    gen.process_block(64);
  }
  EXPECT_EQ(c.count(), 0);
}
