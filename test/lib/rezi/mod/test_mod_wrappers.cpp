/*
 * Runs the envelope and LFO wrappers block by block and compares their raw value, _val, and the
 * value scaled by the amount, _mod_val, with times and levels worked out from the tempo. Both
 * fixtures set the tempo first, then init the wrapper, link trig to its destination 0 through a
 * channel, set the sample rates and end with the default state. A test then sets parameters in
 * real units, sends triggers through trig and ticks. Times are in beats, so 1 beat is 0.5 s at 120
 * BPM. Outputs are seen only at block ends, which is why most timings allow an error of two
 * blocks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "CountingNotified.h"
#include "StubDsp.h"
#include "rezi/AdsrModWrapper.h"
#include "rezi/LfoModWrapper.h"
#include "rezi/ModChannel.h"
#include "rezi/ModSrc.h"
#include "support/AllocCounter.h"

using namespace rezi;

namespace {

constexpr float kFs = 48000;
// One block lasts 64 / 48000 s, about 1.33 ms, the finest time step that the tests below can see.
constexpr int kBlock = 64;

using test::CountingNotified;

std::string name_of(const NormalizedParamInterface& p) {
  char txt[256];
  p.get_name(txt, sizeof(txt));
  return txt;
}

std::string print_of(const NormalizedParamInterface& p, double real) {
  char txt[64];
  p.print_val(txt, sizeof(txt), real);
  return txt;
}

// The time of the first block whose value satisfies the predicate, in seconds (-1: never).
template <class W, class Pred>
double time_until(W& w, double max_s, Pred pred) {
  // Rounds down to whole blocks: 2 s gives 1500.
  const int nbr_blocks = int(max_s * kFs / kBlock);
  for (int b = 0; b < nbr_blocks; ++b) {
    w.tick(kBlock);
    // Gives the end of the block, so a condition met in the first one returns 0.00133, never 0.
    // The wrapper is left at that point, and a following call measures on from there.
    if (pred(w._val)) return double(b + 1) * kBlock / kFs;
  }
  return -1;
}

struct AdsrFixture : ::testing::Test {
  test::StubDsp dsp;
  AdsrModWrapper w;
  CountingNotified owner;
  ModSrc trig;
  ModChannel trig_chn;

  void SetUp() override {
    dsp.set_tempo(120);
    // 100 is the index of the first parameter, and true asks for the velocity parameter, the
    // seventh.
    w.init("Cutoff", dsp, 100, true);
    w.set_notified(&owner);
    trig_chn.set_src(trig);
    trig_chn.add_dest(&w.use_dest(0));
    w.use_env().set_sample_freq(kFs);
    // Comes after init, as it replaces registered values: velocity goes from 0 to 1.
    w.set_default_state();
  }
};

}  // namespace

TEST_F(AdsrFixture, RegistersSevenNamedParametersThatPrintAndScan) {
  ASSERT_EQ(dsp.get_next_param_id(), 7);
  const char* names[] = {"Cutoff ADSR Amt",   "Cutoff ADSR Atk-T", "Cutoff ADSR Dcy-T", "Cutoff ADSR Sus-T",
                         "Cutoff ADSR Sus-L", "Cutoff ADSR Rel-T", "Cutoff ADSR Vel"};
  // The dsp counts parameters from 0 in the order of registration, whatever index they carry; the
  // first has index 100.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(name_of(dsp.use_param(i)), names[i]);
  EXPECT_EQ(dsp.use_param(0).get_index(), 100);
  EXPECT_EQ(w.use_dest(5).get_name(), "Cutoff ADSR Trig Dest");
  // Index 5 gives the same destination as index 0: the single trigger input.
  EXPECT_EQ(&w.use_dest(5), &w.use_dest(0));
  EXPECT_EQ(dsp.use_midi_mod_param(3), static_cast<MidiModParam*>(w._sus_time_ptr));

  EXPECT_EQ(print_of(*w._amt_ptr, 1.0), "+100.00");
  EXPECT_EQ(print_of(*w._sus_lvl_ptr, 1.0), "100.0");
  EXPECT_EQ(print_of(*w._velo_ptr, -0.5), "-50.00");
  // Defaults: the velocity registers at 0 and its default state is 1.
  EXPECT_FLOAT_EQ(w._velo_ptr->get_default_val_norm(), 0.5f);
  EXPECT_DOUBLE_EQ(w._velo_ptr->get_val(), 1.0);
  EXPECT_DOUBLE_EQ(w._sus_time_ptr->get_val(), 1.0);

  bool ok = false;
  // Text is in percent: 50 gives 0.5, and 250 would give 2.5 but is held at the maximum, 1.
  EXPECT_DOUBLE_EQ(w._amt_ptr->scan_val("50", ok), 0.5);
  EXPECT_TRUE(ok);
  EXPECT_DOUBLE_EQ(w._amt_ptr->scan_val("250", ok), 1.0);
  // Starts from true, so that only scan_val can have made it false.
  ok = true;
  w._amt_ptr->scan_val("abc", ok);
  EXPECT_FALSE(ok);
  ok = false;
  // Text is in seconds but the value is in beats: 2 s at 120 BPM is 4 beats. Below, 1000 s would
  // be 2000 beats and is cut to 256.
  EXPECT_NEAR(w._atk_ptr->scan_val("2 s", ok), 4.0, 1e-9);
  EXPECT_TRUE(ok);
  EXPECT_DOUBLE_EQ(w._rls_ptr->scan_val("1000 s", ok), 256.0);

  // The time curve: 16 octaves.
  EXPECT_NEAR(w._atk_ptr->denormalize_val(0.25f), 0.0586, 1e-4);
  // The figures fit 256 * (2^(16x) - 1) / 65535. At x = 0.5 that is 256 * 255 / 65535 = 0.9961, so
  // half of the range is spent on times below one beat.
  EXPECT_NEAR(w._atk_ptr->denormalize_val(0.5f), 0.9961, 1e-4);
  EXPECT_NEAR(w._atk_ptr->denormalize_val(0.75f), 15.996, 1e-3);
  EXPECT_NEAR(w._atk_ptr->denormalize_val(1.0f), 256.0, 1e-9);
  EXPECT_NEAR(w._atk_ptr->normalize_val(0.9961), 0.5f, 1e-4);
}

// A rendered envelope: attack 1 beat, decay 0.5 beat to a sustain of 0.5, endless sustain,
// release 1 beat, at 120 BPM.
TEST_F(AdsrFixture, RenderedEnvelopeHasItsSegmentTimesAtTheTempo) {
  w._amt_ptr->set_val(1.0);
  w._atk_ptr->set_val(1.0);
  w._dcy_ptr->set_val(0.5);
  w._sus_lvl_ptr->set_val(0.5);
  // The longest time, 256 beats, holds the level instead of fading it. A straight fade over those
  // 128 s would have lost 0.5 * 10 / 128 = 0.039 after 10 s and failed the check against 0.49
  // below.
  w._sus_time_ptr->set_val(256.0);
  w._rls_ptr->set_val(1.0);
  w.tick(kBlock);
  EXPECT_FLOAT_EQ(w._val, 0.0f);
  trig.set_val(1.0f, -1);
  const double tol = 2.0 * kBlock / kFs;
  EXPECT_NEAR(time_until(w, 2, [](float v) { return v >= 0.999f; }), 0.5, tol);
  // Measured from the peak where the last call stopped, so 0.25 s is the decay alone.
  EXPECT_NEAR(time_until(w, 2, [](float v) { return v <= 0.5001f; }), 0.25, tol);
  // Endless sustain: still there 10 s later.
  EXPECT_EQ(time_until(w, 10, [](float v) { return v < 0.49f; }), -1);
  EXPECT_FLOAT_EQ(w._mod_val, w._val * 1.0f);
  trig.set_val(-1.0f, -1);
  EXPECT_NEAR(time_until(w, 2, [](float v) { return v <= 0.0001f; }), 0.5, tol);

  // At 60 BPM the same beats take twice as long.
  dsp.set_tempo(60);
  // Has the wrapper work out its times again from the new tempo; 1 beat is now 1 s.
  w.update_time();
  trig.set_val(1.0f, -1);
  EXPECT_NEAR(time_until(w, 3, [](float v) { return v >= 0.999f; }), 1.0, tol);
}

TEST_F(AdsrFixture, SmallAmountsKeepTheWrapperInactive) {
  // Holds the level, so that a zero below comes from the amount and not from the default sustain,
  // which fades out within a beat.
  w._sus_time_ptr->set_val(256.0);
  // (0.001 set as a real value comes back from its normalised form a hair above the band.)
  for (double amt : {0.0, 0.0009, -0.0009}) {
    w._amt_ptr->set_val(amt);
    trig.set_val(1.0f, -1);
    w.tick(kBlock);
    w.tick(kBlock);
    EXPECT_FALSE(w.is_active()) << amt;
    EXPECT_EQ(w._val, 0.0f);
    EXPECT_EQ(w._mod_val, 0.0f);
    EXPECT_FALSE(w.use_dest(0).is_active());
  }
  // From 0.5 to 0 clears the envelope; back to 0.5 it stays silent until the next trigger.
  w._amt_ptr->set_val(0.5);
  trig.set_val(1.0f, -1);
  w.tick(kBlock);
  EXPECT_GT(w._val, 0.99f);  // attack 0: at once
  EXPECT_TRUE(w.use_dest(0).is_active());
  w._amt_ptr->set_val(0.0);
  // Gives the wrapper a block at amount 0 before the amount comes back.
  w.tick(kBlock);
  w._amt_ptr->set_val(0.5);
  w.tick(kBlock);
  EXPECT_EQ(w._val, 0.0f);
  // 0 is not a release, and the 1 that follows replaces it before the next tick.
  trig.set_val(0.0f, -1);
  trig.set_val(1.0f, -1);
  w.tick(kBlock);
  EXPECT_GT(w._val, 0.99f);
  EXPECT_FLOAT_EQ(w._mod_val, w._val * 0.5f);
}

TEST_F(AdsrFixture, OnlyTriggersBelowMinusHalfRelease) {
  w._amt_ptr->set_val(1.0);
  // With no release time, a release that got through by mistake would show within a block or two.
  w._rls_ptr->set_val(0.0);
  trig.set_val(1.0f, -1);
  w.tick(kBlock);
  trig.set_val(-0.3f, -1);
  w.tick(kBlock);
  // -0.3 lies above the release threshold of -0.5. The limit is 0.99 and not 1 because the default
  // sustain fades over 24000 samples: a straight fade loses 64 / 24000 = 0.0027 a block.
  EXPECT_GT(w._val, 0.99f);
  // Only the last value between two ticks counts.
  trig.set_val(-1.0f, -1);
  trig.set_val(0.0f, -1);
  w.tick(kBlock);
  EXPECT_GT(w._val, 0.99f);
  trig.set_val(-1.0f, -1);
  w.tick(kBlock);
  w.tick(kBlock);
  EXPECT_EQ(w._val, 0.0f);
}

TEST_F(AdsrFixture, VelocitySensitivityScalesTheEnvelope) {
  w._amt_ptr->set_val(1.0);
  w._sus_time_ptr->set_val(256.0);
  struct Case {
    double sens;
    float trig;
    float expected;
  };
  // The expected peaks follow 1 - sens * (1 - trig). With sens -1 and trig 0.5 that is 1 + 0.5 =
  // 1.5, so a negative sensitivity lifts soft notes above 1. At trig 1 the sensitivity has no
  // effect.
  const Case cases[] = {{1.0, 0.5f, 0.5f}, {-1.0, 0.5f, 1.5f}, {0.0, 0.5f, 1.0f}, {-1.0, 1.0f, 1.0f}, {0.5, 1.0f, 1.0f}};
  for (const Case& c : cases) {
    w._velo_ptr->set_val(c.sens);
    trig.set_val(c.trig, -1);
    w.tick(kBlock);
    EXPECT_FLOAT_EQ(w._val, c.expected) << c.sens << " " << c.trig;
    // Releases the note and lets it die away, so that the next case starts with a new attack.
    trig.set_val(-1.0f, -1);
    w.tick(kBlock);
    w.tick(kBlock);
  }
}

TEST_F(AdsrFixture, TickingAndTriggeringAllocateNothing) {
  w._amt_ptr->set_val(0.8);
  w._atk_ptr->set_val(0.1);
  w._rls_ptr->set_val(0.2);
  zolt::test::AllocCounter counter;
  for (int i = 0; i < 2000; ++i) {
    // Turns the note on and off in turn, 50 blocks each, so that the run goes through attacks and
    // releases and not just a steady level.
    if (i % 50 == 0) trig.set_val(i % 100 == 0 ? 1.0f : -1.0f, -1);
    // Moves a parameter during the run, so that the work this causes is counted too.
    if (i % 300 == 0) w._sus_lvl_ptr->set_val(0.25 + 0.001 * i / 300);
    w.tick(kBlock);
  }
  EXPECT_EQ(counter.count(), 0);
}

TEST(AdsrModWrapper, WithoutVelocityParameterTheValueFollowsTheTrigger) {
  test::StubDsp dsp;
  AdsrModWrapper w;
  CountingNotified owner;
  w.init("Gain", dsp, 0, false);
  EXPECT_EQ(dsp.get_next_param_id(), 6);
  EXPECT_EQ(w._velo_ptr, nullptr);
  w.set_notified(&owner);
  ModSrc trig;
  ModChannel chn;
  chn.set_src(trig);
  chn.add_dest(&w.use_dest(0));
  w.use_env().set_sample_freq(kFs);
  w.set_default_state();
  w._amt_ptr->set_val(-1.0);
  trig.set_val(0.25f, -1);
  w.tick(1);
  // Without the velocity parameter the trigger value itself is the peak, as if the sensitivity
  // were 1. One sample is ticked, before the sustain has begun to lower it.
  EXPECT_FLOAT_EQ(w._val, 0.25f);
  EXPECT_FLOAT_EQ(w._mod_val, -0.25f);
  // The default sustain time, 1 beat at 120 BPM, fades the level out over 0.5 s.
  EXPECT_NEAR(time_until(w, 3, [](float v) { return v <= 0.0001f; }), 0.5, 2.0 * kBlock / kFs);
}

// ---------------------------------------------------------------------------------------------

namespace {

struct LfoFixture : ::testing::Test {
  test::StubDsp dsp;
  LfoModWrapper w;
  CountingNotified owner;
  ModSrc trig;
  ModChannel trig_chn;

  // Called by each test in place of SetUp, because the mask decides which parameters exist: 63,
  // six bits, gives six of them, and 127 adds the delay.
  void build(int mask) {
    dsp.set_tempo(120);
    w.init("Cutoff", mask, dsp, 100);
    w.set_notified(&owner);
    trig_chn.set_src(trig);
    trig_chn.add_dest(&w.use_dest(0));
    w.use_lfo().set_sample_freq(kFs);
    w.use_ramp().set_sample_freq(kFs);
    w.set_default_state();
  }

  // Seconds between upward zero crossings of the value, averaged over the render.
  double measure_period(double seconds) {
    std::vector<double> ups;
    float prev = w._val;
    const int nbr_blocks = int(seconds * kFs / kBlock);
    for (int b = 0; b < nbr_blocks; ++b) {
      w.tick(kBlock);
      // The old value must be strictly below 0, so a sample of exactly 0 is counted once, when it
      // is reached, and not again on leaving it.
      if (prev < 0 && w._val >= 0) {
        // Places the crossing inside the block by a straight line: from -0.1 to 0.3 the fraction
        // is 0.1 / 0.4 = 0.25. This gets the period finer than one block.
        const double frac = prev / double(prev - w._val);
        ups.push_back((b + frac) * kBlock / kFs);
      }
      prev = w._val;
    }
    if (ups.size() < 2) return -1;
    // n crossings enclose n - 1 periods. With fewer than two there is no period to measure, hence
    // the -1 above.
    return (ups.back() - ups.front()) / double(ups.size() - 1);
  }
};

}  // namespace

TEST_F(LfoFixture, ParametersFollowTheMask) {
  build(63);
  const char* names[] = {"Cutoff LFO Per", "Cutoff LFO Amt", "Cutoff LFO WF", "Cutoff LFO S&H", "Cutoff LFO Smooth",
                         "Cutoff LFO Resync"};
  ASSERT_EQ(dsp.get_next_param_id(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(name_of(dsp.use_param(i)), names[i]);
  EXPECT_EQ(w._fade_in_ptr, nullptr);
  EXPECT_EQ(w.use_dest(3).get_name(), "Cutoff LFO Trig Dest");

  EXPECT_EQ(print_of(*w._amt_ptr, 1.0), "100.0");
  EXPECT_EQ(print_of(*w._amt_ptr, 0.5), "50.00");
  // Values close to 1 already mean no resync, not a phase of 99 percent; the resync test below
  // relies on it.
  EXPECT_EQ(print_of(*w._resync_ptr, 0.99), "Off");
  EXPECT_EQ(print_of(*w._resync_ptr, 0.25), "25.00");
  const char* wf_names[] = {"Sine", "Triangle", "Square", "Ramp Up", "Cos Up", "Ramp Down", "Cos Down", "Random",
                            "Brown Noise", "Red Noise"};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(print_of(*w._wf_ptr, i), wf_names[i]);
  EXPECT_EQ(print_of(*w._wf_ptr, 42), "Red Noise");  // never past the table
  EXPECT_EQ(w._wf_ptr->get_range_type(), 1);
  EXPECT_DOUBLE_EQ(w._wf_ptr->denormalize_val(0.5f), 5.0);

  bool ok = false;
  // Names can be printed but not read back: the result is 0 and ok stays false.
  EXPECT_EQ(w._wf_ptr->scan_val("Sine", ok), 0.0);
  EXPECT_FALSE(ok);
  // The word wins over the number in front of it, in capitals too, and gives 1, the value for no
  // resync.
  EXPECT_EQ(w._resync_ptr->scan_val("50 OFF", ok), 1.0);
  EXPECT_TRUE(ok);
  ok = false;
  EXPECT_DOUBLE_EQ(w._smooth_ptr->scan_val("150", ok), 1.0);
  EXPECT_TRUE(ok);
  ok = false;
  w._snh_ptr->scan_val("x", ok);
  EXPECT_FALSE(ok);

  EXPECT_DOUBLE_EQ(w._per_ptr->denormalize_val(0.0f), 0.015625);
  // The period covers 14 octaves, 2^(14x - 6) beats, from 1/64 to 256. At x = 3/7 the exponent is
  // 0, which gives 1 beat; at 0.5 it is 1, which gives 2.
  EXPECT_NEAR(w._per_ptr->denormalize_val(3.0f / 7), 1.0, 1e-6);
  EXPECT_NEAR(w._per_ptr->denormalize_val(0.5f), 2.0, 1e-6);
  // 0.0001 s is 0.0002 beat, below the shortest period, and is raised to 1/64.
  EXPECT_DOUBLE_EQ(w._per_ptr->scan_val("0.0001 s", ok), 0.015625);
  EXPECT_DOUBLE_EQ(w._per_ptr->scan_val("1000 s", ok), 256.0);
}

TEST_F(LfoFixture, RenderedPeriodIsInBeatsAtTheTempo) {
  build(63);
  w._amt_ptr->set_val(1.0);
  w._per_ptr->set_val(1.0);  // 0.5 s at 120 BPM
  EXPECT_NEAR(measure_period(4.0), 0.5, 0.002);
  w._per_ptr->set_val(2.0);
  EXPECT_NEAR(measure_period(6.0), 1.0, 0.002);
  dsp.set_tempo(90);
  w.update_time();
  EXPECT_NEAR(measure_period(8.0), 2.0 * 60 / 90, 0.002);
  // The output is value x amount, within -1..1.
  w._amt_ptr->set_val(0.5);
  w.tick(kBlock);
  EXPECT_FLOAT_EQ(w._mod_val, w._val * 0.5f);
  EXPECT_LE(std::fabs(w._val), 1.0f);
}

TEST_F(LfoFixture, ZeroAmountResetsThePhaseAndTinyAmountsFreezeIt) {
  build(63);
  w._amt_ptr->set_val(1.0);
  for (int i = 0; i < 50; ++i) w.tick(kBlock);
  EXPECT_TRUE(w.use_dest(0).is_active());
  // Small enough to make the wrapper inactive, but not 0: phase and value stand still, while the
  // output still follows the amount.
  w._amt_ptr->set_val(0.0005);
  w.tick(kBlock);
  const float held = w._val;
  const float phase = w.get_cur_phase();
  EXPECT_NE(phase, 0.0f);
  for (int i = 0; i < 10; ++i) w.tick(kBlock);
  EXPECT_EQ(w.get_cur_phase(), phase);
  EXPECT_FLOAT_EQ(w._mod_val, held * 0.0005f);
  EXPECT_FALSE(w.use_dest(0).is_active());
  // set_phase moves a standing LFO and recomputes its output.
  w.set_phase(0.25f);
  w.tick(kBlock);
  // The amount is still tiny, so the tick works out the value but does not move the phase on.
  EXPECT_FLOAT_EQ(w.get_cur_phase(), 0.25f);
  EXPECT_NEAR(w._val, 1.0f, 1e-3);  // sine at a quarter period
  w._amt_ptr->set_val(0.0);
  w.tick(kBlock);
  EXPECT_EQ(w.get_cur_phase(), 0.0f);
  EXPECT_EQ(w._mod_val, 0.0f);
}

TEST_F(LfoFixture, RampDownIsTheNegatedRampUp) {
  build(63);
  w._amt_ptr->set_val(1.0);
  auto render = [&](double wf) {
    w._wf_ptr->set_val(wf);
    // Both renders must start at the same phase, or the samples could not be compared one by one.
    w.set_phase(0.0f);
    std::vector<float> out;
    for (int i = 0; i < 200; ++i) {
      w.tick(kBlock);
      out.push_back(w._val);
    }
    return out;
  };
  const std::vector<float> up = render(3);
  const std::vector<float> down = render(5);
  for (std::size_t i = 0; i < up.size(); ++i) EXPECT_FLOAT_EQ(down[i], -up[i]);
  render(7);
  // Waveform 7 runs as type 9 of the LFO: the parameter's numbers are not the LFO's own, so the
  // two must not be mixed.
  EXPECT_EQ(w.use_lfo().get_type(), 9);
}

TEST_F(LfoFixture, ResyncRestartsAtItsPhaseAfterNoteOns) {
  build(63);
  w._amt_ptr->set_val(1.0);
  // Counts as off, so the note-on below must let the phase run on.
  w._resync_ptr->set_val(0.99);
  for (int i = 0; i < 20; ++i) w.tick(kBlock);
  const float before = w.get_cur_phase();
  trig.set_val(1.0f, -1);
  w.tick(kBlock);
  EXPECT_NE(w.get_cur_phase(), 0.25f);
  EXPECT_GT(w.get_cur_phase(), before);
  EXPECT_EQ(w.use_ramp()._val, 1.0);  // no delay parameter: the ramp stays at 1
  w._resync_ptr->set_val(0.25);
  w.tick(kBlock);
  trig.set_val(0.0f, -1);
  trig.set_val(1.0f, -1);
  w.tick(kBlock);
  // Phase 0.25 plus one block of running.
  EXPECT_NEAR(w.get_cur_phase(), 0.25 + kBlock / (0.5 * kFs), 1e-5);
  // Note-offs do nothing.
  const float p = w.get_cur_phase();
  trig.set_val(-1.0f, -1);
  w.tick(kBlock);
  EXPECT_NEAR(w.get_cur_phase(), p + kBlock / (0.5 * kFs), 1e-5);
}

TEST_F(LfoFixture, FadeInRisesOverTheDelayAfterANoteOn) {
  build(127);
  ASSERT_NE(w._fade_in_ptr, nullptr);
  EXPECT_EQ(name_of(*w._fade_in_ptr), "Cutoff LFO Delay");
  EXPECT_NEAR(w._fade_in_ptr->denormalize_val(0.5f), 3.938, 1e-3);
  w._amt_ptr->set_val(1.0);
  w._fade_in_ptr->set_val(1.0);  // 1 beat: 0.5 s at 120 BPM
  w.tick(kBlock);
  trig.set_val(1.0f, -1);
  // The note-on restarts the ramp at once, before a tick. The start is a float widened to double,
  // which differs from the double 0.001.
  EXPECT_DOUBLE_EQ(w.use_ramp()._val, double(0.001f));
  w.tick(kBlock);
  // The first value already includes this block's rise.
  EXPECT_GT(w.use_ramp()._val, double(0.001f));
  // One block has been ticked since the note-on, so the clock starts at one block and not at 0.
  double t = double(kBlock) / kFs;
  while (w.use_ramp()._val < 1.0 && t < 2) {
    w.tick(kBlock);
    t += double(kBlock) / kFs;
  }
  EXPECT_NEAR(t, 0.5, 2.0 * kBlock / kFs);
}

TEST_F(LfoFixture, TickingAllocatesNothing) {
  build(127);
  w._amt_ptr->set_val(0.7);
  // Hold, smoothing, resync and delay are each given a value, so that their code runs while
  // allocations are counted.
  w._snh_ptr->set_val(0.1);
  w._smooth_ptr->set_val(0.2);
  w._resync_ptr->set_val(0.3);
  w._fade_in_ptr->set_val(0.5);
  zolt::test::AllocCounter counter;
  for (int i = 0; i < 2000; ++i) {
    if (i % 100 == 0) trig.set_val(float(i % 200 == 0), -1);
    w.tick(kBlock);
  }
  EXPECT_EQ(counter.count(), 0);
}
