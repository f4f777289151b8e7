// The multi-band effect's state and MIDI through rezi::DspInterface: program slots of 608
// normalised values, the default state, the clear request and the road of notes to the MIDI
// modulation filters.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

#include "FourbrineRig.h"
#include "rezi/MidiMgr.h"
#include "rezi/ModSrc.h"
#include "rezi/ProgramSlot.h"

namespace {

using fourbrine::FourbMidiModFiltersMgr;
using fourbrine::test::FourbRig;
using fourbrine::test::Stereo;

// Bands 1 and 2 each delay by 689 frames (a sixteenth of a beat at 240 BPM); band 1 is not
// heard itself (its gain at 0), band 2 is.
void set_up_two_delays(FourbRig& rig) {
  rig.dsp.set_tempo(240);
  rig.param(167).set_val(0.0625);
  rig.param(182).set_val(0.0625);
  rig.param(7).set_val(0.0);
  rig.param(38).set_val(1.0);
}

// Where the loudest sample of the left output lies, an impulse fed at frame 0 after a clear.
long impulse_lag(FourbRig& rig) {
  rig.dsp.clear_buffers();
  Stereo in(2048);
  in.l[0] = in.r[0] = 1.0f;
  const Stereo out = rig.render(in, 256);
  long best = 0;
  for (long i = 1; i < out.size(); ++i) {
    if (std::fabs(out.l[std::size_t(i)]) > std::fabs(out.l[std::size_t(best)])) best = i;
  }
  return best;
}

// Counts the notifications of every parameter and passes them on to the parameter's listener.
class NotifySpy {
public:
  explicit NotifySpy(FourbRig& rig) : _rig(rig) {
    for (int i = 0; i < 608; ++i) {
      _relay[std::size_t(i)]._next = rig.param(i).get_notified();
      _relay[std::size_t(i)]._count = &_counts[std::size_t(i)];
      rig.param(i).set_notified(&_relay[std::size_t(i)]);
    }
  }
  ~NotifySpy() {
    for (int i = 0; i < 608; ++i) _rig.param(i).set_notified(_relay[std::size_t(i)]._next);
  }
  int total() const {
    int n = 0;
    for (int c : _counts) n += c;
    return n;
  }
  int count(int i) const { return _counts[std::size_t(i)]; }

private:
  struct Relay : rezi::NotifiedInterface {
    rezi::NotifiedInterface* _next = nullptr;
    int* _count = nullptr;
    void notify(rezi::NotifierInterface& source) override {
      ++*_count;
      if (_next != nullptr) _next->notify(source);
    }
  };
  FourbRig& _rig;
  std::array<Relay, 608> _relay;
  std::array<int, 608> _counts{};
};

float midi_src(const FourbRig& rig, int filter) {
  return rig.owner->use_midi_filters_mgr().use_filter_channel(filter).get_src()->get_val();
}

// Cosines of one period of 64 frames.
Stereo tone(long n, float amp) {
  Stereo s(n);
  for (long i = 0; i < n; ++i) s.l[std::size_t(i)] = s.r[std::size_t(i)] = amp * float(std::cos(2 * M_PI * double(i) / 64.0));
  return s;
}

float peak(const std::vector<float>& x, long beg, long end) {
  float p = 0;
  for (long i = beg; i < end; ++i) p = std::max(p, std::fabs(x[std::size_t(i)]));
  return p;
}

TEST(FourbrineProgram, GetThenSetNotifiesNothingAndAChangedPowerMutesAfterTheRamp) {
  FourbRig rig;
  rig.render(tone(1024, 0.5f), 64);
  rezi::ProgramSlot slot;
  rig.dsp.do_get_program(slot);
  ASSERT_EQ(slot.get_nbr_param(), 608);
  {
    NotifySpy spy(rig);
    rig.dsp.do_set_program(slot);
    EXPECT_EQ(spy.total(), 0);
  }
  // A master-volume ramp runs for 256 frames; band 1 switched off meanwhile waits for its end.
  rig.param(1).set_val(0.5);
  Stereo out = rig.render(tone(64, 0.5f), 64);
  slot.set_param(6, 1.0f);
  slot.set_param(1, rig.param(1).get_val_norm());
  {
    NotifySpy spy(rig);
    rig.dsp.do_set_program(slot);
    EXPECT_EQ(spy.total(), 1);
    EXPECT_EQ(spy.count(6), 1);
  }
  // Bands 2 to 4 run at gain 0: once band 1 is off the output is exactly silent.
  out = rig.render(tone(512, 0.5f), 64);
  EXPECT_NEAR(peak(out.l, 192, 256) / peak(out.l, 0, 64), 0.5f / 0.875f, 0.02f);
  // The sub-block after the ramp (frame 192) takes the switch, the routing plan the next one.
  EXPECT_GT(peak(out.l, 192, 256), 0.1f);
  EXPECT_EQ(peak(out.l, 256, 512), 0.0f);
  EXPECT_EQ(peak(out.r, 256, 512), 0.0f);
}

TEST(FourbrineProgram, SetProgramReadsOnlyWhatTheSlotHoldsSkipsNanAndClamps) {
  FourbRig rig;
  rig.host.can_tempo = 0;  // the tempo parameter is the plug-in's own
  rig.dsp.clear_buffers();
  rig.dsp.set_program_name("mine");
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    std::vector<float> values;
    int index;
    float expected_norm;
  } cases[] = {
      {{0.5f}, 0, 0.5f},                       // a short slot: index 0 only
      {{0.5f}, 1, -1},                         // ... the master volume stays
      {{0.25f, nan}, 1, -1},                   // a NaN is skipped
      {{0.25f, 2.0f}, 1, 1.0f},                // clamped to 1: a gain of 10
      {{0.25f, 0.5f, -3.0f, 1.0f}, 2, 0.0f},   // clamped to 0
      {{0.25f, 0.5f, 0.0f, 1.0f}, 3, 1.0f},
  };
  for (const auto& c : cases) {
    const float before = rig.param(c.index).get_val_norm();
    rezi::ProgramSlot slot;
    slot.set_nbr_param(int(c.values.size()));
    for (std::size_t i = 0; i < c.values.size(); ++i) slot.set_param(int(i), c.values[i]);
    rig.dsp.do_set_program(slot);
    EXPECT_EQ(rig.param(c.index).get_val_norm(), c.expected_norm < 0 ? before : c.expected_norm) << c.index;
  }
  EXPECT_EQ(rig.dsp.get_program_name(), "mine");
  // A slot longer than the layout: the extra values are not parameters.
  rezi::ProgramSlot big;
  big.set_nbr_param(700);
  for (int i = 0; i < 700; ++i) big.set_param(i, 0.0f);
  rig.dsp.do_set_program(big);
  EXPECT_EQ(rig.param(607).get_val_norm(), 0.0f);
}

TEST(FourbrineProgram, RoutingChangesReachTheEngineAtTheNextSubBlock) {
  FourbRig rig;
  Stereo buf(64);
  rig.param(5).set_val_norm(1.0f);
  EXPECT_EQ(rig.param(5).get_val(), 2.0);
  rig.process(buf, buf, 64);
  EXPECT_EQ(rig.owner->use_buf_mgr().get_process_mode(), fourbrine::BufMgr::MODE_DUAL_MONO);

  // Band 2 behind band 1 once "Band 1-2" is serial: its delay adds to band 1's.
  FourbRig ser;
  set_up_two_delays(ser);
  EXPECT_NEAR(impulse_lag(ser), 689, 4);
  ser.param(3).set_val(1.0);
  EXPECT_NEAR(impulse_lag(ser), 1378, 12);
  ser.param(3).set_val(0.0);
  EXPECT_NEAR(impulse_lag(ser), 689, 4);
}

// The delay rings follow the routing: one for the default routing's one input, made at once
// for a routing set on the main thread (the one that made the instance). A routing set on
// another thread (a host's audio or automation thread) makes none there: the engine keeps the
// routing it has until the background object's pass on the main thread has made the ring,
// then takes it.
TEST(FourbrineProgram, TheDelayRingsFollowTheRoutingAndAreMadeOnTheMainThread) {
  FourbRig ser;
  set_up_two_delays(ser);
  EXPECT_EQ(ser.owner->get_nbr_delay_rings(), 1);
  std::thread([&] { ser.param(3).set_val(1.0); }).join();
  EXPECT_EQ(ser.owner->get_nbr_delay_rings(), 1);
  EXPECT_NEAR(impulse_lag(ser), 689, 4) << "the old routing until the ring is there";
  fourbrine::FourbrineBkg bkg;
  bkg.set_dsp(ser.dsp);
  bkg.process();
  EXPECT_EQ(ser.owner->get_nbr_delay_rings(), 2);
  EXPECT_NEAR(impulse_lag(ser), 1378, 12);
  // Every band behind the one before: four inputs, four rings, made as the values are set.
  ser.param(2).set_val(1.0);
  ser.param(4).set_val(1.0);
  EXPECT_EQ(ser.owner->get_nbr_delay_rings(), 4);
  ser.param(2).set_val(0.0);
  ser.param(4).set_val(0.0);
  EXPECT_NEAR(impulse_lag(ser), 1378, 12);
}

TEST(FourbrineProgram, DefaultStateBringsEveryLayoutDefaultBack) {
  FourbRig rig;
  const struct {
    int index;
    double changed;
    double expected;
  } cases[] = {{0, 90, 120},   {1, 0.2, 1},     {2, 1, 0},     {5, 0, 1},       {6, 1, 0},
               {7, 3, 1},      {38, 1, 0},      {22, 0.5, 0},  {130, 3, 0},     {132, 1, 0.0625},
               {134, 2, 8},    {166, 1, 0},     {167, 1, 0},   {227, 1, 0},     {228, 1, 0},
               {229, 0.5, 0},  {244, 10, 4},    {245, 300, 4000}, {260, 0.1, 0.5}, {275, 1, 0.25},
               {428, 1, 0},    {443, 0.7, 0},   {458, 0.3, 0}, {9, 0.5, 0}};
  for (const auto& c : cases) rig.param(c.index).set_val(c.changed);
  rig.dsp.set_tempo(90);
  rig.host.can_tempo = 0;  // the default tempo is the parameter's own
  rig.dsp.clear_buffers();
  rig.dsp.set_default_state();
  for (const auto& c : cases) EXPECT_NEAR(rig.param(c.index).get_val(), c.expected, 1e-6) << c.index;
}

TEST(FourbrineProgram, ClearRequestTakesQueuedMidiAtTheStartOfTheNextBlock) {
  FourbRig rig;
  Stereo buf(128);
  rig.process(buf, buf, 128);
  rig.owner->do_set_time_stamp(10);
  rig.owner->do_send_midi_note_on(0, 72, 72, 0, 1.0f, true);
  rig.dsp.clear_buffers();
  rig.process(buf, buf, 128);
  EXPECT_EQ(rig.owner->get_nbr_sub_blocks(), 2);
  EXPECT_EQ(rig.owner->get_sub_block_len(0), 64);
  EXPECT_FLOAT_EQ(midi_src(rig, FourbMidiModFiltersMgr::FILTER_PITCH), 0.25f);
}

TEST(FourbrineProgram, NotesAndVelocitiesReachTheMidiModulationFilters) {
  FourbRig rig;
  Stereo buf(64);
  const auto block = [&]() { rig.process(buf, buf, 64); };
  block();  // takes the clear request of the default state
  // A trigger lasts one sub-block.
  rig.owner->do_set_time_stamp(0);
  EXPECT_EQ(rig.owner->do_send_midi_note_on(0, 60, 60, 0, 0.5f, true), 0);
  block();
  EXPECT_FLOAT_EQ(midi_src(rig, FourbMidiModFiltersMgr::FILTER_TRIG), 1.0f);
  EXPECT_FLOAT_EQ(midi_src(rig, FourbMidiModFiltersMgr::FILTER_PITCH), 0.0f);
  block();
  EXPECT_FLOAT_EQ(midi_src(rig, FourbMidiModFiltersMgr::FILTER_TRIG), 0.0f);
  EXPECT_FLOAT_EQ(midi_src(rig, FourbMidiModFiltersMgr::FILTER_VELO), 0.5f);
  rig.owner->do_set_time_stamp(0);
  EXPECT_EQ(rig.owner->do_send_midi_velo(0, 60, 0.75f), 0);
  block();
  rig.owner->do_set_time_stamp(0);
  EXPECT_EQ(rig.owner->do_send_midi_note_off(0, 60, 0), 0);
  block();
  EXPECT_FLOAT_EQ(midi_src(rig, FourbMidiModFiltersMgr::FILTER_TRIG), -1.0f);
  // Other messages and notes outside 0..127 change nothing.
  rig.owner->do_set_time_stamp(0);
  EXPECT_EQ(rig.owner->do_send_midi_note_on(0, 200, 200, 0, 1.0f, true), 0);
  EXPECT_EQ(rig.owner->do_send_midi_cc(0, 1, 64), 0);
  EXPECT_EQ(rig.owner->do_send_midi_pitch_bend(0, 0.5f), 0);
  block();
  EXPECT_FLOAT_EQ(midi_src(rig, FourbMidiModFiltersMgr::FILTER_TRIG), 0.0f);
  EXPECT_FLOAT_EQ(midi_src(rig, FourbMidiModFiltersMgr::FILTER_PITCH), 0.0f);
}

TEST(FourbrineProgram, LfoPhasesAreBoundToNrpnNumbers) {
  FourbRig rig;
  const struct {
    int index;
    bool bound;
  } cases[] = {{608, true}, {625, true}, {644, true}, {645, false}};
  for (const auto& c : cases) {
    int controller = -1, number = -1;
    EXPECT_EQ(rig.host.midi.get_binded_cc(c.index, controller, number), c.bound) << c.index;
    if (c.bound) {
      EXPECT_EQ(controller, 99) << c.index;
      EXPECT_EQ(number, c.index) << c.index;
    }
  }
}

}  // namespace
