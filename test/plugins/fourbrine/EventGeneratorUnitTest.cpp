/*
 * Checks a generator that turns its input into events: 1 for an on event, -1 for an off event (a
 * velocity source gives the note's velocity for on), each lasting one sub-block, and 0 otherwise.
 * Audio tests render a signal and search the published values for those events, while the MIDI
 * test sends notes between the manager's pre_process and the generator's tick. A separate state
 * object remembers an on event until it is read, so a slower reader does not miss it.
 */
#include "fourbrine/EventGeneratorUnit.h"

#include <gtest/gtest.h>

#include <vector>

#include "ModRig.h"
#include "fourbrine/FourbMidiModFiltersMgr.h"
#include "fourbrine/ParamBlock.h"
#include "support/AllocCounter.h"

namespace {

using fourbrine::EventGeneratorState;
using fourbrine::EventGeneratorUnit;
using fourbrine::test::ModRig;

// The slot index 2 counts from 0: the source is named with 2, while the parameter names show it as
// Pb3.
struct EventFixture : fourbrine::test::GenFixture<EventGeneratorUnit, 2> {
  void set_density(double d) { rig.dsp.use_param(1).set_val(d); }
  // Exact comparison works here because events are published as exactly 1 or -1 and rest as
  // exactly 0.
  static std::vector<int> blocks_with(const std::vector<float>& out, float v) {
    std::vector<int> b;
    for (std::size_t i = 0; i < out.size(); ++i) {
      if (out[i] == v) b.push_back(int(i));
    }
    return b;
  }
  static float time_of(int block) { return float(block) * ModRig::BLK / ModRig::FS; }
};

}  // namespace

TEST_F(EventFixture, RegistersSensitivityAndDensityAndNamesItsSource) {
  ASSERT_EQ(rig.dsp.get_next_param_id(), 2);
  char txt[64];
  rig.dsp.use_param(0).get_name(txt, sizeof(txt));
  EXPECT_STREQ(txt, "Pb3 sens");
  rig.dsp.use_param(1).get_name(txt, sizeof(txt));
  EXPECT_STREQ(txt, "Pb3 dens");
  EXPECT_EQ(gen.use_mod_src().get_name(), "Event generator n\xB0" "2");
  // Density 0.5: cut-off 1000^0.5 Hz.
  gen.tick(64);
  // 1000^0.5 is about 31.6 Hz; the smoothing coefficient is compared with that cut-off as radians
  // per sample, within 1 %.
  const double w = 2 * M_PI * std::sqrt(1000.0) / ModRig::FS;
  EXPECT_NEAR(gen.get_smoothing_coef(), w, w * 0.01);
}

// A tone burst on the input gives one on event at its onset and one off event at its end,
// each for one sub-block.
TEST_F(EventFixture, ToneBurstGivesOnAtTheOnsetAndOffAtTheEnd) {
  const auto out = render(ModRig::burst(0.5f, 0.1f, 0.3f), 0.45f);
  const auto on = blocks_with(out, 1.0f);
  const auto off = blocks_with(out, -1.0f);
  ASSERT_EQ(on.size(), 1u);
  ASSERT_EQ(off.size(), 1u);
  // time_of gives the start of a sub-block, which can come before an onset inside it by up to a
  // sub-block's length; the 2 ms of slack allows for that.
  EXPECT_GE(time_of(on[0]), 0.1f - 0.002f);
  EXPECT_LT(time_of(on[0]), 0.13f);
  EXPECT_GE(time_of(off[0]), 0.3f - 0.002f);
  EXPECT_LT(time_of(off[0]), 0.33f);
  EXPECT_EQ(out[std::size_t(on[0] + 1)], 0.0f);
  EXPECT_EQ(out[std::size_t(off[0] + 1)], 0.0f);
  EXPECT_EQ(std::count(out.begin(), out.end(), 0.0f), long(out.size()) - 2);
  // The state reads 1 once (the on happened since the last read), then the current state 0.
  EXPECT_EQ(gen.use_state().get_state(), 1);
  EXPECT_EQ(gen.use_state().get_state(), 0);
}

// A new on event needs the difference to have fallen below 0.08 since the last one: a second
// rise right after an onset gives none, one after the difference settled gives another.
TEST_F(EventFixture, OnEventsNeedTheDifferenceToFallBackFirst) {
  // The first rise comes at 0.05 s. A step at 0.053 s follows 3 ms later, before the difference
  // has fallen back, so one on event results; at 0.25 s it has had 200 ms to settle, so there are
  // two.
  struct Case {
    float step_at;
    std::size_t nbr_on;
  } cases[] = {{0.053f, 1}, {0.25f, 2}};
  for (const Case& c : cases) {
    gen.clear_buffers();
    const auto sig = [&](long t) {
      const double s = double(t) / ModRig::FS;
      // The amplitude goes from 0 to 0.3 to 1 and never drops, which is why no off event may
      // appear.
      const float amp = s < 0.05 ? 0.0f : (s < c.step_at ? 0.3f : 1.0f);
      return float(amp * std::sin(2 * M_PI * 440 * s));
    };
    const auto out = render(sig, 0.4f);
    EXPECT_EQ(blocks_with(out, 1.0f).size(), c.nbr_on) << c.step_at;
    EXPECT_TRUE(blocks_with(out, -1.0f).empty()) << c.step_at;
  }
}

TEST_F(EventFixture, LowDensitiesEmitOnlyOnEvents) {
  struct Case {
    double density;
    bool off_expected;
  } cases[] = {{0.2, false}, {0.249, false}, {0.25, true}, {0.8, true}};
  for (const Case& c : cases) {
    set_density(c.density);
    // Each case starts from a cleared detector, so the burst before it cannot affect its count of
    // events.
    gen.clear_buffers();
    const auto out = render(ModRig::burst(0.5f, 0.05f, 0.25f), 0.4f);
    EXPECT_EQ(blocks_with(out, 1.0f).size(), 1u) << c.density;
    EXPECT_EQ(blocks_with(out, -1.0f).size(), c.off_expected ? 1u : 0u) << c.density;
  }
}

TEST_F(EventFixture, SilenceKeepsTheOutputAndDetectorAtRest) {
  const auto out = render([](long) { return 0.0f; }, 0.1f);
  EXPECT_EQ(blocks_with(out, 0.0f).size(), out.size());
  // Silence leaves the detector idle, still listening; a switched-off band puts it in DET_OFF
  // instead.
  EXPECT_EQ(gen.get_detector_state(), EventGeneratorUnit::DET_IDLE);
}

TEST_F(EventFixture, SwitchedOffBandStopsTheAnalysis) {
  gen.set_cur_input(2);  // band 2
  // Voice 1 is the band of input 2, as voices count from 0 and band inputs from 1.
  gen.mute_voice(1, true);
  const auto out = render(ModRig::burst(0.5f, 0.02f, 0.2f), 0.1f, 2);
  EXPECT_FALSE(gen.use_mod_src().is_active());
  EXPECT_FALSE(rig.listener.chn.get_status());
  EXPECT_EQ(blocks_with(out, 0.0f).size(), out.size());
  EXPECT_EQ(gen.get_detector_state(), EventGeneratorUnit::DET_OFF);
  // Back on: the source is active again and an onset is an on event.
  gen.mute_voice(1, false);
  // Checked before the next render: unmuting tells the listener at once, without waiting for a
  // tick.
  EXPECT_TRUE(rig.listener.chn.get_status());
  const auto again = render(ModRig::burst(0.5f, 0.05f, 1.0f), 0.1f, 2);
  EXPECT_EQ(blocks_with(again, 1.0f).size(), 1u);
}

TEST_F(EventFixture, MidiNotesTriggerForOneSubBlock) {
  fourbrine::FourbMidiModFiltersMgr midi;
  midi.init();
  midi.use_filter_channel(0).add_dest(&gen.use_midi_pitch_trig_dest());
  midi.use_filter_channel(1).add_dest(&gen.use_midi_velo_trig_dest());
  struct Case {
    int src;
    // A pitch source gives 1 whatever the velocity, a velocity source the note's own 0.6.
    float on_val;
  } cases[] = {{fourbrine::ParamBlockSrc::SRC_MIDI_PITCH, 1.0f}, {fourbrine::ParamBlockSrc::SRC_MIDI_VELO, 0.6f}};
  for (const Case& c : cases) {
    gen.set_cur_input(c.src);
    std::vector<float> out;
    for (int b = 0; b < 6; ++b) {
      midi.pre_process();
      if (b == 2) midi.do_send_midi_note_on(0, 60, 0, 0, 0.6f, true);
      if (b == 4) midi.do_send_midi_note_off(0, 60, 0);
      gen.tick(64);
      gen.process_block(64);
      out.push_back(gen.use_mod_src().get_val());
    }
    // The note on in sub-block 2 shows in that same sub-block and is gone in the next; the note
    // off in sub-block 4 gives -1 for both sources, not scaled by velocity.
    EXPECT_EQ(out, (std::vector<float>{0, 0, c.on_val, 0, -1, 0})) << c.src;
  }
}

// A read returns 1 if the state is on or was on since the last read, then drops only that memory.
// Hence on, off, read, read gives 1 then 0, while a state left on keeps reading 1.
TEST(EventGeneratorState, LatchesOnEventsUntilRead) {
  EventGeneratorState s;
  EXPECT_EQ(s.get_state(), 0);
  s.set_state(EventGeneratorState::State_ON);
  s.set_state(EventGeneratorState::State_OFF);
  EXPECT_EQ(s.get_state(), 1);  // the on happened since the last read
  EXPECT_EQ(s.get_state(), 0);
  s.set_state(EventGeneratorState::State_ON);
  EXPECT_EQ(s.get_state(), 1);
  EXPECT_EQ(s.get_state(), 1);  // still on
}

TEST_F(EventFixture, AnalysisAllocatesNothing) {
  const auto sig = ModRig::burst(0.5f, 0.01f, 0.05f);
  zolt::test::AllocCounter c;
  // The 100 sub-blocks run past the burst's end at 0.05 s, so its onset and its end both fall
  // inside the count.
  for (int b = 0; b < 100; ++b) {
    gen.tick(64);
    rig.fill(0, long(b) * 64, sig);
    gen.process_block(64);
  }
  EXPECT_EQ(c.count(), 0);
}
