// The frequency shifter's programs, default state, scalar message and Amount LFO, through
// rezi::DspInterface.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "SanguelRig.h"
#include "lib/dsp/SignalMeasure.h"
#include "rezi/ProgramSlot.h"

namespace {

using sanguel_test::Rig;
using S = SanguelDsp;

// Counts the notifications of every parameter while it exists, then gives the targets back.
class NotifySpy : public rezi::NotifiedInterface {
public:
  // Each old target is read before the spy replaces it. While the spy exists, the previous targets
  // receive no notifications, and the rig must outlive it because the destructor writes to the
  // rig's parameters.
  explicit NotifySpy(Rig& rig) : _rig(rig) {
    for (int i = 0; i < S::NBR_PARAM; ++i) {
      _old[i] = rig.param(i).get_notified();
      rig.param(i).set_notified(this);
    }
  }
  ~NotifySpy() override {
    for (int i = 0; i < S::NBR_PARAM; ++i) _rig.param(i).set_notified(_old[i]);
  }
  // The sender is identified by address, with both sides taken as the same base type so that the
  // pointers are comparable.
  void notify(rezi::NotifierInterface& source) override {
    for (int i = 0; i < S::NBR_PARAM; ++i) {
      if (&source == static_cast<rezi::NotifierInterface*>(&_rig.param(i))) ++count[i];
    }
  }
  int count[S::NBR_PARAM] = {};

private:
  Rig& _rig;
  rezi::NotifiedInterface* _old[S::NBR_PARAM] = {};
};

// The buffer is sized from the slot's own object size, and a failed write is reported as a test
// failure although the bytes are still returned.
std::vector<std::uint8_t> to_bytes(const rezi::ProgramSlot& prog) {
  std::vector<std::uint8_t> bytes(std::size_t(prog.get_object_size()));
  EXPECT_EQ(prog.write_to_memory(bytes.data()), 0);
  return bytes;
}

TEST(SanguelPrograms, TheDefaultStateWritesTheNormalisedDefaults) {
  Rig rig;
  rezi::ProgramSlot prog;
  // Starting with 20 parameters shows that do_get_program sets the count itself, to 12, rather
  // than filling whatever size it finds.
  prog.set_nbr_param(20);
  rig.dsp.do_get_program(prog);
  ASSERT_EQ(prog.get_nbr_param(), 12);
  const float defaults[12] = {1.0f / 3, 1, 0.5f, 3.0f / 7, 0, 0, 0.5f, 0, 0, 1, 0.73167f, 0};
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(prog.get_param(i), defaults[i], 1e-5f) << i;
  EXPECT_EQ(prog.get_extra_byte_size(), 0);
  EXPECT_EQ(to_bytes(prog).size(), 124u);
}

TEST(SanguelPrograms, ReApplyingAProgramNotifiesOnlyWhatChanged) {
  Rig rig;
  rezi::ProgramSlot prog;
  rig.dsp.do_get_program(prog);
  {
    // The inner scope ends the first spy, which restores the real targets before the next spy
    // saves them.
    NotifySpy spy(rig);
    rig.dsp.do_set_program(prog);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(spy.count[i], 0) << i;
  }
  // The default delay time is at 0.73167, so 0.5 is a real change and must be the only one
  // notified.
  prog.set_param(S::PARAM_DLY_TIME, 0.5f);
  NotifySpy spy(rig);
  rig.dsp.do_set_program(prog);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(spy.count[i], i == S::PARAM_DLY_TIME ? 1 : 0) << i;
}

TEST(SanguelPrograms, AStateRoundTripGivesTheSameParametersAndSamples) {
  Rig a, b;
  const float values[12] = {0.5f, 0.8f, 0.7f, 0.3f, 0.2f, 0.3f, 0.6f, 0.2f, 0.4f, 0, 0.55f, 0.4f};
  rezi::ProgramSlot prog;
  prog.set_nbr_param(12);
  for (int i = 0; i < 12; ++i) prog.set_param(i, values[i]);
  a.host.can_tempo = 0;
  b.host.can_tempo = 0;
  a.dsp.clear_buffers();
  b.dsp.clear_buffers();
  a.dsp.do_set_program(prog);
  a.dsp.set_program_name("Wobble");
  rezi::ProgramSlot saved;
  // The name is copied into the slot separately from the parameter values, and again by hand on
  // the loading side.
  saved.set_name(a.dsp.get_program_name());
  a.dsp.do_get_program(saved);
  const auto bytes = to_bytes(saved);
  rezi::ProgramSlot loaded;
  ASSERT_EQ(loaded.read_from_memory(bytes.data(), std::int64_t(bytes.size())), 0);
  b.dsp.set_program_name(loaded.get_name());
  b.dsp.do_set_program(loaded);
  EXPECT_EQ(b.dsp.get_program_name(), "Wobble");
  for (int i = 0; i < 12; ++i) {
    // Exact equality is intended: the floats must pass through the byte image unchanged.
    EXPECT_EQ(b.param(i).get_val_norm(), values[i]) << i;
    EXPECT_EQ(b.param(i).get_val(), a.param(i).get_val()) << i;
  }
  // Both rigs are cleared after their programs are set, so earlier history cannot differ between
  // them and the outputs can be compared sample for sample.
  a.dsp.clear_buffers();
  b.dsp.clear_buffers();
  const auto in = dsptest::noise(6000, 3);
  EXPECT_EQ(a.render_mono_in(in), b.render_mono_in(in));
}

TEST(SanguelPrograms, OutsideValuesAreCheckedAndShortSlotsApplyWhatTheyHold) {
  Rig rig;
  rezi::ProgramSlot prog;
  rig.dsp.do_get_program(prog);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  prog.set_param(S::PARAM_DRY_WET, nan);
  // Values outside 0 to 1 are limited to the nearer end: 7 acts as 1 and gives 5000, -2 acts as 0
  // and gives 1/128 beat, and infinity acts as 1.
  prog.set_param(S::PARAM_AMOUNT, 7);
  prog.set_param(S::PARAM_DLY_ROUTING, 0.3f);
  prog.set_param(S::PARAM_DLY_TIME, -2);
  prog.set_param(S::PARAM_DLY_FDBK, std::numeric_limits<float>::infinity());
  rig.dsp.do_set_program(prog);
  EXPECT_EQ(rig.param(S::PARAM_DRY_WET).get_val(), 1.0);
  EXPECT_EQ(rig.param(S::PARAM_AMOUNT).get_val(), 5000.0);
  EXPECT_EQ(rig.param(S::PARAM_DLY_ROUTING).get_val(), 0.0);
  EXPECT_EQ(rig.param(S::PARAM_DLY_TIME).get_val(), 1.0 / 128);
  EXPECT_EQ(rig.param(S::PARAM_DLY_FDBK).get_val(), 1.0);
  // The shortest delay at the highest tempo that the range allows, at the lowest rate.
  rig.dsp.set_tempo(240);
  rig.dsp.set_sample_freq(22050);
  const auto out = rig.render_mono_in(dsptest::noise(2048, 1));
  // A beat at 240 BPM lasts 0.25 s, so 1/128 beat is 1.953 ms, or 43.07 frames at 22050 Hz, giving
  // a length of 43.
  EXPECT_EQ(rig.owner->get_dly_len(), 43);
  for (float v : out) ASSERT_TRUE(std::isfinite(v));

  rezi::ProgramSlot short_prog;
  // Only the first three parameters are in this slot, so the feedback must keep the 1.0 from the
  // previous program. The empty slot further down must likewise leave the amount alone.
  short_prog.set_nbr_param(3);
  short_prog.set_param(S::PARAM_AMOUNT, 0.75f);
  rig.dsp.do_set_program(short_prog);
  EXPECT_NEAR(rig.param(S::PARAM_AMOUNT).get_val(), 153.27, 0.01);
  EXPECT_EQ(rig.param(S::PARAM_DLY_FDBK).get_val(), 1.0);
  rig.dsp.do_set_program(rezi::ProgramSlot());
  EXPECT_NEAR(rig.param(S::PARAM_AMOUNT).get_val(), 153.27, 0.01);
}

TEST(SanguelPrograms, ScalarMessage12SetsTheAmountLfoPhase) {
  const struct {
    int msg;
    float value;
    // The phase runs over 16 positions, so a value of 0.5 lands on 8 and a value of 1 wraps to 0.
    // A pos of -1 marks messages that must not move the phase.
    double pos;
  } cases[] = {{12, 0.5f, 8}, {12, 1, 0}, {12, 0.25f, 4}, {11, 0.5f, -1}, {13, 0.5f, -1}};
  for (const auto& c : cases) {
    Rig rig;
    rig.param(S::PARAM_AMOUNT_LFO_AMT).set_val(0.5);
    rig.render_mono_in(std::vector<float>(1000, 0.0f));
    const double before = rig.owner->use_amount().use_lfo()._pos;
    rig.dsp.send_scalar_msg(c.msg, c.value);
    // The phase is read after a one-frame render, so the expected position includes that frame's
    // advance, whether or not the message moved it.
    rig.render_mono_in(std::vector<float>(1, 0.0f));
    // One frame at 1 beat per period, 120 BPM: 16 / 22050 of the phase.
    const double step = 16.0 / 22050;
    const double want = c.pos >= 0 ? c.pos + step : before + step;
    EXPECT_NEAR(rig.owner->use_amount().use_lfo()._pos, want, 1e-9) << c.msg << " " << c.value;
  }
  Rig rig;
  int controller = 0, number = 0;
  ASSERT_TRUE(rig.host.midi.get_binded_cc(12, controller, number));
  EXPECT_EQ(controller, 99);
  EXPECT_EQ(number, 12);
}

// The shift of each 256-frame sub-block over a render of len frames.
std::vector<float> shift_track(Rig& rig, long len) {
  std::vector<float> track;
  const std::vector<float> silence(256, 0.0f);
  // The length is rounded up to whole sub-blocks: 88200 frames give 345 entries, each read after
  // its block has been rendered.
  for (long pos = 0; pos < len; pos += 256) {
    rig.render_mono_in(silence, 256);
    track.push_back(rig.owner->get_ssb_freq());
  }
  return track;
}

TEST(SanguelPrograms, TheAmountLfoSwingsAtTheTempo) {
  const struct {
    float bpm;
    long cycle;
  } cases[] = {{120, 22050}, {60, 44100}};
  for (const auto& c : cases) {
    Rig rig;
    rig.dsp.set_tempo(c.bpm);
    rig.param(S::PARAM_AMOUNT_LFO_AMT).set_val(1);
    rig.param(S::PARAM_AMOUNT_LFO_WF).set_val(2);  // "Square"
    const auto track = shift_track(rig, 4 * c.cycle);
    int flips = 0;
    for (std::size_t i = 0; i < track.size(); ++i) {
      // With the amount at 0 and the LFO at full depth, a square wave may only read plus or minus
      // 5000, so an intermediate value would mean that the LFO is being smoothed.
      ASSERT_EQ(std::fabs(track[i]), 5000.0f) << i;
      if (i > 0 && (track[i] > 0) != (track[i - 1] > 0)) ++flips;
    }
    // Two flips a cycle.
    EXPECT_NEAR(flips, 8, 1) << c.bpm;
  }
}

TEST(SanguelPrograms, AnAmountChangeRampsOverFiftyMilliseconds) {
  Rig rig;
  // This render takes in the default amount of 0, so the later edit ramps from a settled value.
  rig.render_mono_in(std::vector<float>(512, 0.0f));
  rig.param(S::PARAM_AMOUNT).set_val(1000);
  const auto track = shift_track(rig, 4096);
  // 0.05 s is 2205 frames: the ninth sub-block of 256 frames gets there.
  EXPECT_NEAR(track[3], 1000 * 1024.0 / 2205, 1);
  for (std::size_t i = 1; i < 8; ++i) EXPECT_GT(track[i], track[i - 1]) << i;
  EXPECT_EQ(track[8], 1000.0f);
  EXPECT_EQ(track.back(), 1000.0f);
  // The default state jumps.
  rig.dsp.set_default_state();
  rig.param(S::PARAM_AMOUNT).set_val(-300);
  // The clear comes after the edit, so the first sub-block must already be at -300; a ramp would
  // have covered only 256 / 2205 of the way.
  rig.dsp.clear_buffers();
  EXPECT_EQ(shift_track(rig, 256)[0], -300.0f);
}

}  // namespace
