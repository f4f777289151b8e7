/*
 * Checks a parameter whose base value is moved by an LFO, a note-triggered envelope and a MIDI
 * source. Most tests build a Rig, which wires such a parameter to a registry, two modulation
 * channels and an owner, then change a setting or a source and render. Changes become audible only
 * through a tick, so a rendered signal holds one value per sub-block, and the helpers turn that
 * signal into periods and times. The later tests count recomputations, owner notices, probe ticks
 * and allocations, to pin down when the parameter works and when it rests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "../../support/AllocCounter.h"
#include "FbtTestDsp.h"
#include "rezi/MidiModParam.h"
#include "rezi/ModChannel.h"
#include "rezi/ModSrc.h"
#include "rezi/ParamWake.h"
#include "synquell/FullFbtParam.h"
#include "synquell/ParamOsc.h"
#include "synquell/ParamVoice.h"

namespace {

constexpr float FS = 44100;
// One sub-block lasts 64 / 44100 s, about 1.45 ms. Rendered signals have no finer time resolution,
// which is why the time checks allow 1.5 or 2 sub-blocks of error.
constexpr int BLOCK = 64;

using ParamSPtr = FullFbtParamBase::ParamSPtr;

rezi::FreqUnit& hz_freq_unit() {
  // A function-local static lives until the program ends, so a parameter built with a reference to
  // this unit cannot outlive it.
  static rezi::FreqUnit unit;
  return unit;
}

// A modulated parameter set up as an owner does: the instrument's DSP registry, a note-trigger
// channel, an owner that counts notifications, and a MIDI source channel for the main parameter.
template <class Law, class Main>
struct Rig {
  FbtTestDsp dsp;
  rezi::ModChannel trig_chn;
  rezi::ModSrc trig_src;
  rezi::ModChannel midi_chn;
  rezi::ModSrc midi_src;
  NotifyCounter owner;
  // Not owned here: the constructor wraps it in a ParamSPtr, and this raw pointer only lets a test
  // set and read the main value.
  Main* main = nullptr;
  // Declared last, so it is destroyed first, before the registry, channels and owner it has been
  // wired to. Keep new members that it refers to above this line.
  FullFbtParam<Law> p;

  template <class... Args>
  explicit Rig(double default_val, Args&&... args) {
    trig_chn.set_src(trig_src);
    midi_chn.set_src(midi_src);
    // Setting up the parameter adds two destinations to the trigger channel, one for the envelope
    // and one for the LFO, so four leaves room.
    trig_chn.reserve_nbr_dest(4);
    midi_chn.reserve_nbr_dest(4);
    main = new Main(std::forward<Args>(args)...);
    main->init(default_val, 7);
    // At 120 BPM a beat lasts 0.5 s, the figure behind the envelope times given in beats: 0.5 beat
    // is 0.25 s.
    dsp.get_time_unit().set_tempo(120);
    setup_fbt(p, dsp, ParamSPtr(main), trig_chn, owner, FS, default_val);
  }

  rezi::LfoModWrapper& lfo() { return p.use_lfo_wrapper(); }
  rezi::AdsrModWrapper& adsr() { return p.use_adsr_wrapper(); }
  // The leading :: is needed because this member hides the free function of the same name.
  void connect_midi(int curve, float sens) { ::connect_midi(*main, midi_chn, curve, sens); }
  // Renders sub-blocks, one modulated real value each.
  std::vector<double> render(double seconds) {
    std::vector<double> out;
    // Rounds down to whole sub-blocks: 0.01 s is 441 samples, or 6.89 sub-blocks, so 6 are
    // rendered. Element i of the result is the value after tick i + 1.
    const long nbr = long(seconds * FS / BLOCK);
    for (long i = 0; i < nbr; ++i) {
      p.tick(BLOCK);
      out.push_back(p.get_real_val());
    }
    return out;
  }
};

std::string name_at(const rezi::PluginInternal& dsp, int index) {
  char txt[128];
  dsp.use_param(index).get_name(txt, sizeof(txt));
  return txt;
}

// Mean distance in seconds between upward crossings of the level.
double mean_period(const std::vector<double>& sig, double level) {
  std::vector<double> ups;
  for (std::size_t i = 1; i < sig.size(); ++i) {
    // Strictly below, then at or above: a value lying exactly on the level counts once, as in
    // -0.1, 0, 0.1. It also keeps the division below from being by zero.
    if (sig[i - 1] < level && sig[i] >= level) {
      // Linear interpolation between the two sub-blocks.
      const double frac = (level - sig[i - 1]) / (sig[i] - sig[i - 1]);
      // From -0.1 to 0.3 with level 0, frac is 0.25, so the crossing is placed a quarter of a
      // sub-block after the earlier value.
      ups.push_back((double(i - 1) + frac) * BLOCK / FS);
    }
  }
  // A single crossing gives no distance; the 0 returned then misses any expected period.
  if (ups.size() < 2) return 0;
  // The distances add up to last minus first, and n crossings enclose n - 1 periods.
  return (ups.back() - ups.front()) / double(ups.size() - 1);
}

// Time in seconds of the first sub-block from which the condition holds.
template <class F>
double first_time(const std::vector<double>& sig, F cond) {
  for (std::size_t i = 0; i < sig.size(); ++i) {
    // The value at index i exists only once its sub-block has been rendered, hence i + 1: a
    // condition met at index 0 gives one sub-block, not 0.
    if (cond(sig[i])) return double(i + 1) * BLOCK / FS;
  }
  // Never met. The expected times are all positive, so -1 fails the checks that use it.
  return -1;
}

TEST(FullFbtParam, RegistersItsFourteenIndicesAndWiresThePlugin) {
  FbtTestDsp dsp;
  dsp.register_param(ParamSPtr(new ParamOscSpread), -1);  // something before the block
  rezi::ModChannel trig;
  auto* reso = new ParamFilterReso;
  reso->init(1, 3);
  FullFbtParam<ParModAdditive<1, 1>> p;
  p.init(ParamSPtr(reso), dsp, 100, trig);
  EXPECT_EQ(p.get_first_index(), 1);
  // Index 0 belongs to the parameter registered beforehand, so the fourteen take 1 to 14 and 15 is
  // the next free one. It is an ASSERT because the loop below reads all of those indices.
  ASSERT_EQ(dsp.get_next_param_id(), 15);
  const char* const suffix[] = {"",           " LFO Per",   " LFO Amt",   " LFO WF",    " LFO S&H",
                                " LFO Smooth", " LFO Resync", " ADSR Amt",  " ADSR Atk-T", " ADSR Dcy-T",
                                " ADSR Sus-T", " ADSR Sus-L", " ADSR Rel-T", " ADSR Vel"};
  for (int i = 0; i < FullFbtParamBase::NBR_INDICES; ++i) {
    EXPECT_EQ(name_at(dsp, 1 + i), std::string("Voice Filter Reso") + suffix[i]);
  }
  EXPECT_EQ(&dsp.use_param(1), reso);
  EXPECT_EQ(dsp.get_fbt_param(reso), &p);
  EXPECT_EQ(dsp.get_nbr_lfo(), 1);
  EXPECT_EQ(&dsp.use_lfo(0), static_cast<rezi::LfoParamBase*>(&p));
  EXPECT_EQ(dsp.get_nbr_tempo(), 1);
  EXPECT_EQ(trig.get_nbr_dest(), 2);
  // The order is fixed too: envelope first, LFO second.
  EXPECT_EQ(trig.use_dest(0), &p.use_adsr_wrapper().use_dest(0));
  EXPECT_EQ(trig.use_dest(1), &p.use_lfo_wrapper().use_dest(0));
  EXPECT_EQ(p.get_real_val(), 1.0);  // computed once by init
  double lo = 0;
  double hi = 0;
  p.compute_min_max(lo, hi);
  EXPECT_DOUBLE_EQ(lo, 0.25);
  EXPECT_DOUBLE_EQ(hi, 64);
  // The setting parameters carry the offset plus the main parameter's identifier.
  EXPECT_EQ(p.use_lfo_wrapper()._per_ptr->get_index(), 103);
}

TEST(FullFbtParam, OtherPluginInternalsAreRefusedBeforeAnythingIsRegistered) {
  OtherTestDsp other;
  rezi::ModChannel trig;
  FullFbtParam<ParModAdditive<1, 1>> p;
  auto* spread = new ParamOscSpread;
  spread->init(0, 0);
  EXPECT_THROW(p.init(ParamSPtr(spread), other, 100, trig), std::bad_cast);
  // No index used and no trigger destination added: the throw has to come before the first side
  // effect of init, or the plug-in would keep entries for a parameter that was never set up.
  EXPECT_EQ(other.get_next_param_id(), 0);
  EXPECT_EQ(trig.get_nbr_dest(), 0);
}

TEST(FullFbtParam, DefaultStateSettingsAndTickWithoutTarget) {
  FbtTestDsp dsp;
  rezi::ModChannel trig;
  auto* spread = new ParamOscSpread;
  spread->init(0, 0);
  FullFbtParam<ParModAdditive<1, 1>> p;
  p.init(ParamSPtr(spread), dsp, 100, trig);
  // Registered with 0, the velocity setting reads 1 after the default state.
  EXPECT_EQ(p.use_adsr_wrapper()._velo_ptr->get_val(), 0.0);
  spread->set_val(0.25);  // no target yet: the change is only kept
  p.tick(BLOCK);
  EXPECT_EQ(p.get_real_val(), 0.0);

  NotifyCounter owner;
  p.set_notified(&owner);
  p.set_sample_freq(FS);
  // Replaces the 0.25 set earlier and gives the LFO and envelope settings their defaults. The
  // owner and the sampling rate are set first, so the tick after this has a target and takes the
  // value.
  p.set_default_state(0.5);
  EXPECT_EQ(spread->get_val(), 0.5);
  EXPECT_EQ(p.use_adsr_wrapper()._velo_ptr->get_val(), 1.0);
  EXPECT_EQ(p.use_lfo_wrapper()._resync_ptr->get_val(), 1.0);
  EXPECT_EQ(p.use_lfo_wrapper()._per_ptr->get_val(), 1.0);
  EXPECT_EQ(p.use_adsr_wrapper()._sus_time_ptr->get_val(), 1.0);
  EXPECT_EQ(p.use_adsr_wrapper()._sus_lvl_ptr->get_val(), 1.0);
  EXPECT_GT(owner.count, 0);
  p.tick(BLOCK);
  EXPECT_DOUBLE_EQ(p.get_real_val(), 0.5);
  // The default LFO and envelope amounts leave the value unmodulated, although period, sustain and
  // velocity all read 1.
  EXPECT_FALSE(p.is_mod_active());
}

TEST(FullFbtParam, LfoPeriodInBeatsFollowsTheTempo) {
  // The period is measured from upward crossings of 0, so the parameter must be able to go
  // negative.
  Rig<ParModAdditive<1, 1>, ParamOscBal> rig(0.0);
  rig.lfo()._amt_ptr->set_val(0.5);
  struct Case {
    double tempo;
    double beats;
  };
  for (const Case c : {Case{120, 1}, Case{90, 2}, Case{150, 0.5}}) {
    SCOPED_TRACE(c.tempo);
    rig.dsp.get_time_unit().set_tempo(c.tempo);
    rig.lfo()._per_ptr->set_val(c.beats);
    // The tempo was changed in the registry's time unit, not in the parameter, which is told of it
    // here.
    rig.p.update_time();
    const auto sig = rig.render(6.0);
    // 0.5 s, 1.333 s and 0.2 s for the three cases. Six seconds hold at least four periods of
    // each, and as only distances between crossings count, the phase left over from the previous
    // case does not matter.
    const double expected = c.beats * 60 / c.tempo;
    EXPECT_NEAR(mean_period(sig, 0.0), expected, 2.0 * BLOCK / FS);
    // Depth 0.5 around the base 0.
    double peak = 0;
    for (double v : sig) peak = std::max(peak, std::fabs(v));
    EXPECT_NEAR(peak, 0.5, 0.01);
  }
  EXPECT_TRUE(rig.p.is_mod_active());
}

TEST(FullFbtParam, EnvelopeSegmentTimes) {
  // With base 0 and an amount of 1, the rendered value is the envelope itself.
  Rig<ParModAdditive<1, 1>, ParamOscSpread> rig(0.0);
  auto& a = rig.adsr();
  a._amt_ptr->set_val(1.0);
  a._atk_ptr->set_val(0.5);       // 0.25 s at 120 BPM
  a._dcy_ptr->set_val(0.5);       // 0.25 s
  a._sus_time_ptr->set_val(256);  // endless
  a._sus_lvl_ptr->set_val(0.5);
  a._rls_ptr->set_val(1.0);  // 0.5 s
  rig.render(0.01);
  rig.trig_src.set_val(1.0f, 60);
  const auto on = rig.render(2.0);
  // max_element returns the first of equal maxima, so this is the end of the attack.
  const auto peak = std::max_element(on.begin(), on.end());
  const double t_peak = double(peak - on.begin() + 1) * BLOCK / FS;
  EXPECT_NEAR(*peak, 1.0, 0.01);
  EXPECT_NEAR(t_peak, 0.25, 2.0 * BLOCK / FS);
  // The search for the sustain level has to start at the peak: the attack also passes through
  // values below 0.5, and a search from the note's start would stop there.
  const std::vector<double> after_peak(peak, on.end());
  // Attack and decay of 0.25 s each end at 0.5 s. The peak's own sub-block is counted in both
  // terms, which adds one sub-block and stays within the two allowed.
  EXPECT_NEAR(t_peak + first_time(after_peak, [](double v) { return v <= 0.5 + 1e-6; }), 0.5, 2.0 * BLOCK / FS);
  EXPECT_NEAR(on.back(), 0.5, 1e-3);  // sustained
  rig.trig_src.set_val(-1.0f, -1);
  const auto off = rig.render(1.0);
  // The release takes its full 0.5 s although it starts from the sustain level of 0.5 and not from
  // 1.
  EXPECT_NEAR(first_time(off, [](double v) { return v <= 1e-6; }), 0.5, 2.0 * BLOCK / FS);
}

TEST(FullFbtParam, InertiaGlideTime) {
  for (float t : {0.1f, 0.05f}) {
    SCOPED_TRACE(t);
    Rig<ParModAdditive<1, 1>, ParamOscSpread> rig(0.0);
    rig.p.set_inertia_time(t);
    rig.render(0.01);
    rig.main->set_val_norm(1.0f);
    const auto sig = rig.render(0.5);
    // The condition is reaching 1.0, not coming near it, so the glide must land exactly on its
    // target.
    EXPECT_NEAR(first_time(sig, [](double v) { return v >= 1.0; }), t, 1.5 * BLOCK / FS);
    // Three sub-blocks after the change, about 4.4 ms, the value must have left 0 without having
    // jumped: a straight glide would stand near 0.04 for 0.1 s and 0.09 for 0.05 s.
    EXPECT_GT(sig[2], 0.0);
    EXPECT_LT(sig[2], 0.5);
  }
  // Without inertia time a change is taken at the next tick.
  Rig<ParModAdditive<1, 1>, ParamOscSpread> rig(0.0);
  rig.main->set_val_norm(0.75f);
  rig.p.tick(BLOCK);
  EXPECT_DOUBLE_EQ(rig.p.get_real_val(), 0.75);
}

TEST(FullFbtParam, MidiCurvesAtTheirEndPointsAndMiddle) {
  // Curve values at x = 0, 0.5 and 1.
  const double c[26][3] = {
      {0, 0.5, 1},        {0, 0.75, 1},       {0, 0.9375, 1}, {0, 0.25, 1},     {0, 0.0625, 1},
      {0, 0.5, 1},        {0, 0.5, 1},        {0, 1, 1},      {0, 0, 1},        {0, 0.5, 1},
      {0, 0.5, 1},        {0, 0.46875, 0.9375}, {0, 1.0 / 3, 8.0 / 12},
      {-1, 0, 1},         {-1, 0, 1},         {-1, 0, 1},     {-1, 0, 1},       {-1, 0, 1},
      {-1, 0, 1},         {-1, 0, 1},         {-1, 0, 1},     {-1, 0, 1},       {-1, 0, 1},
      {-1, 0, 1},         {-1, -0.0625, 0.875}, {-1, -1.0 / 3, 1.0 / 3},
  };
  // Base 1 in the middle of a 0..2 range: the real value is 1 + the MIDI modulation.
  Rig<ParModAdditive<1, 1>, ParamOscLinkP2Spsl> rig(1.0, 0);
  // Curves 0 to 12 start at 0 and curves 13 to 25 at -1. The last two rows are rows 11 and 12
  // stretched to that range: 2 * 0.46875 - 1 = -0.0625.
  for (int curve = 0; curve < 26; ++curve) {
    // The same rig is connected again for each curve. A connection must replace the one before it,
    // or the earlier curve's modulation would still show in the value.
    rig.connect_midi(curve, 1.0f);
    const float xs[3] = {0.0f, 0.5f, 1.0f};
    for (int k = 0; k < 3; ++k) {
      SCOPED_TRACE(testing::Message() << "curve " << curve << " x " << xs[k]);
      rig.midi_src.set_val(xs[k], -1);
      rig.p.tick(BLOCK);
      EXPECT_NEAR(rig.p.get_real_val() - 1.0, c[curve][k], 1e-6);
      EXPECT_NEAR(rig.p.get_midi_mod(), c[curve][k], 1e-6);
    }
  }
}

TEST(FullFbtParam, LawsCombineBaseAndModulation) {
  {
    // A sum of exactly 0.5 doubles the base, -0.5 halves it.
    Rig<ParModMulExp<2, 1>, ParamFilterCutoff> rig(1000.0, hz_freq_unit());
    // Curve 0 gives 1 at a source value of 1; times the sensitivity of 0.5 that makes the sum 0.5.
    rig.connect_midi(0, 0.5f);
    rig.midi_src.set_val(1.0f, -1);
    rig.p.tick(BLOCK);
    // The base is read back from the parameter instead of being written as 1000, which may not
    // survive the conversion to the normalised form exactly. The comparisons here are exact.
    const double base = rig.main->denormalize_val(rig.p.get_base_val());
    EXPECT_EQ(rig.p.get_real_val(), 2 * base);
    // Curve 13 runs from -1 to 1: a source value of 0 gives -1 * 0.5 = -0.5, and 0.5 gives no
    // modulation at all.
    rig.connect_midi(13, 0.5f);
    rig.midi_src.set_val(0.0f, -1);
    rig.p.tick(BLOCK);
    EXPECT_EQ(rig.p.get_real_val(), 0.5 * base);
    rig.midi_src.set_val(0.5f, -1);  // no modulation: exactly the base
    rig.p.tick(BLOCK);
    EXPECT_EQ(rig.p.get_real_val(), base);
  }
  {
    // At its real maximum, any positive modulation keeps the maximum.
    Rig<ParModAdditive<50, 1>, ParamOscSpread> rig(1.0);
    rig.connect_midi(0, 1.0f);
    rig.midi_src.set_val(0.3f, -1);
    rig.p.tick(BLOCK);
    EXPECT_EQ(rig.p.get_real_val(), 1.0);
    // The normalised value must stay in step with the limited real value.
    EXPECT_EQ(rig.p.get_norm_val(), rig.main->normalize_val(1.0));
  }
  {
    // The normalised form adds in normalised units and clamps there.
    Rig<ParModAdditiveNorm<1, 2>, ParamFilterReso> rig(1.0);  // n = 0.25
    // The law's 1, 2 is a ratio of one half: a MIDI modulation of 0.5 adds 0.25 to the normalised
    // base of 0.25, and 1 adds 0.5, giving 0.75.
    rig.connect_midi(0, 1.0f);
    rig.midi_src.set_val(0.5f, -1);  // + 0.25
    rig.p.tick(BLOCK);
    EXPECT_NEAR(rig.p.get_real_val(), rig.main->denormalize_val(0.5f), 1e-9);
    rig.midi_src.set_val(1.0f, -1);  // + 0.5
    rig.p.tick(BLOCK);
    EXPECT_NEAR(rig.p.get_real_val(), rig.main->denormalize_val(0.75f), 1e-9);
  }
}

TEST(FullFbtParam, ModulationActivityThreshold) {
  Rig<ParModAdditive<1, 1>, ParamOscSpread> rig(0.0);
  // The two amounts total 0.0009 here and 0.0011 after the change below; activity switches on
  // between them. Such small amounts therefore count as no modulation.
  rig.lfo()._amt_ptr->set_val(0.0005);
  rig.adsr()._amt_ptr->set_val(0.0004);
  rig.p.tick(BLOCK);
  EXPECT_FALSE(rig.p.is_mod_active());
  rig.adsr()._amt_ptr->set_val(0.0006);
  rig.p.tick(BLOCK);
  EXPECT_TRUE(rig.p.is_mod_active());
}

TEST(FullFbtParam, ChangeFlagsOfLfoAndEnvelopeUntilTheNextRecomputation) {
  Rig<ParModAdditive<1, 1>, ParamOscSpread> rig(0.0);
  // Takes the changes left by the set-up, so that the flags start out clear.
  rig.p.tick(BLOCK);
  EXPECT_FALSE(rig.p.is_lfo_changed());
  EXPECT_FALSE(rig.p.is_adsr_changed());
  rig.adsr()._atk_ptr->set_val(2.0);
  EXPECT_FALSE(rig.p.is_lfo_changed());
  EXPECT_TRUE(rig.p.is_adsr_changed());
  // The tick clears the envelope's flag, so the LFO change that follows can be shown to leave it
  // alone.
  rig.p.tick(BLOCK);
  EXPECT_FALSE(rig.p.is_adsr_changed());
  rig.lfo()._per_ptr->set_val(2.0);
  EXPECT_TRUE(rig.p.is_lfo_changed());
  EXPECT_FALSE(rig.p.is_adsr_changed());
  rig.p.tick(BLOCK);
  EXPECT_FALSE(rig.p.is_lfo_changed());
}

// Counts the recomputations.
template <class Law>
struct CountingParam : FullFbtParam<Law> {
  int updates = 0;
  void update_val() override {
    ++updates;
    // The qualified call reaches the base version directly; an unqualified one would call this
    // override again without end.
    FullFbtParam<Law>::update_val();
  }
};

TEST(FullFbtParam, RecomputesOncePerSubBlockAndOnlyOnChange) {
  FbtTestDsp dsp;
  rezi::ModChannel trig;
  auto* spread = new ParamOscSpread;
  spread->init(0, 0);
  CountingParam<ParModAdditive<1, 1>> p;
  p.init(ParamSPtr(spread), dsp, 100, trig);
  NotifyCounter owner;
  p.set_notified(&owner);
  p.set_sample_freq(FS);
  p.set_default_state(0.2);
  p.tick(BLOCK);
  // The tick above took the work left by the default state, so counting starts from a parameter at
  // rest.
  p.updates = 0;
  for (int i = 0; i < 10; ++i) p.tick(BLOCK);
  EXPECT_EQ(p.updates, 0);
  spread->set_val(0.3);
  spread->set_val(0.4);
  p.tick(BLOCK);
  // Two changes between ticks cost one recomputation, and the later value wins.
  EXPECT_EQ(p.updates, 1);
  EXPECT_NEAR(p.get_real_val(), 0.4, 1e-7);
  p.tick(BLOCK);
  EXPECT_EQ(p.updates, 1);
  // Clearing the buffers asks for one recomputation even though no value has changed.
  p.clear_buffers();
  p.tick(BLOCK);
  EXPECT_EQ(p.updates, 2);
}

// Counts the probe's ticks.
struct TickProbe : rezi::ModProbeInterface {
  int ticks = 0;
  void tick(int, float, float) override { ++ticks; }
};

// Each kind of motion (a glide, a note's envelope, the LFO, MIDI modulation) ends at rest, with
// no notice a tick once the modulation is off, and the next change wakes the parameter again.
// An envelope with an amount runs (and notifies) every tick, notes or not.
TEST(FullFbtParam, RestsOnceEachMotionEndsAndWakesForTheNext) {
  Rig<ParModAdditive<1, 1>, ParamOscSpread> rig(0.25);
  rig.p.set_inertia_time(0.02f);
  auto& a = rig.adsr();
  a._atk_ptr->set_val(0.1);
  a._sus_time_ptr->set_val(256);
  a._sus_lvl_ptr->set_val(1.0);
  a._rls_ptr->set_val(0.1);
  rig.connect_midi(0, 1.0f);
  // Settles, then checks that ticks leave value and owner alone.
  auto expect_rest_at = [&](double v) {
    // One second is far longer than the 0.02 s glide and the 0.1 beat (0.05 s) attack and release,
    // so whatever still moves afterwards is not at rest.
    rig.render(1.0);
    const int notices = rig.owner.count;
    // An ASSERT in a lambda leaves only the lambda, which must return void; the test itself goes
    // on with its next step.
    for (double x : rig.render(0.1)) ASSERT_DOUBLE_EQ(x, v);
    if (a._amt_ptr->get_val() == 0) {
      EXPECT_EQ(rig.owner.count, notices);
    }
  };
  auto peak = [&](double seconds) {
    const auto sig = rig.render(seconds);
    return *std::max_element(sig.begin(), sig.end());
  };
  expect_rest_at(0.25);

  rig.main->set_val_norm(0.5f);
  // Six sub-blocks, about 8.7 ms of a 20 ms glide, so the value is caught on its way.
  const auto glide = rig.render(0.01);
  EXPECT_GT(glide.back(), 0.25);
  EXPECT_LT(glide.back(), 0.5);
  expect_rest_at(0.5);

  a._amt_ptr->set_val(0.4);
  // The second note shows that an envelope which has finished its release starts again. Base 0.5
  // plus amount 0.4 gives the peak of 0.9.
  for (int note = 0; note < 2; ++note) {
    SCOPED_TRACE(note);
    rig.trig_src.set_val(1.0f, 60);
    EXPECT_NEAR(peak(0.5), 0.9, 1e-3);
    rig.trig_src.set_val(-1.0f, -1);
    expect_rest_at(0.5);
  }
  a._amt_ptr->set_val(0.0);
  expect_rest_at(0.5);

  rig.lfo()._amt_ptr->set_val(0.2);
  const auto lfo = rig.render(2.0);
  const auto [lo, hi] = std::minmax_element(lfo.begin(), lfo.end());
  // A depth of 0.2 moves the value at most 0.2 to either side, so a span above 0.2 needs both
  // halves of the swing.
  EXPECT_GT(*hi - *lo, 0.2);
  rig.lfo()._amt_ptr->set_val(0.0);
  expect_rest_at(0.5);

  rig.midi_src.set_val(0.25f, -1);
  rig.render(0.01);
  EXPECT_GT(rig.p.get_real_val(), 0.5);
  // The argument is read before the lambda's settling time, so the MIDI modulation must already
  // have reached its final value within the 0.01 s rendered above.
  expect_rest_at(rig.p.get_real_val());

  TickProbe probe;
  rig.p.set_main_probe(probe);
  rig.render(0.1);
  EXPECT_GT(probe.ticks, 0);
  // The probe is destroyed before the rig, so it is taken off while it still exists.
  rig.p.remove_main_probe();
  probe.ticks = 0;
  rig.lfo().set_probe(probe);
  rig.render(0.1);
  EXPECT_GT(probe.ticks, 0);
  rig.lfo().remove_probe();
}

// A parameter ticked in a group with a wake, as the stages tick theirs, against the same
// parameter ticked alone at every sub-block: for each thing that gives a resting parameter
// work, on whichever thread or channel it comes, the grouped one must follow sub-block for
// sub-block, probes included. The group's other member rests throughout.
TEST(FullFbtParam, AGroupAtRestWakesForEachChangeAsTheParameterAloneTakesIt) {
  using R = Rig<ParModAdditive<1, 1>, ParamOscSpread>;
  struct Case {
    const char* name;
    std::function<void(R&)> prep;  // before the group has come to rest
    std::function<void(R&, TickProbe&)> change;
    // False only for the note case: its envelope has an amount and so keeps running before any
    // note arrives.
    bool rests;  // the group rests before the change
  };
  const auto none = [](R&) {};
  const Case cases[] = {
      {"main value set by the host", none, [](R& r, TickProbe&) { r.main->set_val_norm(0.6f); }, true},
      {"LFO depth", none, [](R& r, TickProbe&) { r.lfo()._amt_ptr->set_val(0.2); }, true},
      {"envelope amount", none, [](R& r, TickProbe&) { r.adsr()._amt_ptr->set_val(0.3); }, true},
      {"a note on the trigger channel",
       [](R& r) {
         r.adsr()._amt_ptr->set_val(0.4);
         r.adsr()._atk_ptr->set_val(0.1);
       },
       [](R& r, TickProbe&) { r.trig_src.set_val(1.0f, 60); }, false},
      {"MIDI modulation", [](R& r) { r.connect_midi(0, 1.0f); },
       [](R& r, TickProbe&) { r.midi_src.set_val(0.25f, -1); }, true},
      {"LFO phase request", none, [](R& r, TickProbe&) { r.p.set_phase(0.5f); }, true},
      {"probe on the value", none, [](R& r, TickProbe& probe) { r.p.set_main_probe(probe); }, true},
      {"probe on the MIDI modulation", none, [](R& r, TickProbe& probe) { r.p.set_midi_probe(probe); }, true},
      {"probe on the LFO", none, [](R& r, TickProbe& probe) { r.lfo().set_probe(probe); }, true},
      {"probe on the envelope", none, [](R& r, TickProbe& probe) { r.adsr().set_probe(probe); }, true},
      {"reset", [](R& r) { r.p.set_inertia_time(0.05f); },
       [](R& r, TickProbe&) {
         r.main->set_val_norm(0.9f);
         r.p.clear_buffers();
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    R other(0.75);
    R grouped(0.25);
    R alone(0.25);
    rezi::ParamWake wake;
    other.p.set_wake(&wake);
    grouped.p.set_wake(&wake);
    c.prep(grouped);
    c.prep(alone);
    // All bits set, so that the mask cannot be taken for a group at rest before the first pass.
    std::uint64_t last_mask = ~std::uint64_t(0);
    auto pass = [&] {
      // Two members, hence mask 3: bit 0 is the resting one and bit 1 the one under test. The
      // returned mask says which of them to tick in this sub-block; 0 means the whole group is
      // skipped.
      last_mask = wake.begin_pass(3);
      std::uint64_t awake = 0;
      // The result tells whether the member still has work. Those bits are collected and handed to
      // end_pass.
      if ((last_mask & 1) != 0 && other.p.tick_woken(BLOCK)) awake |= 1;
      if ((last_mask & 2) != 0 && grouped.p.tick_woken(BLOCK)) awake |= 2;
      wake.end_pass(awake);
      alone.p.tick(BLOCK);
    };
    // A hundred sub-blocks, about 0.145 s, for both members to come to rest.
    for (int i = 0; i < 100; ++i) pass();
    EXPECT_EQ(last_mask == 0, c.rests);
    TickProbe grouped_probe;
    TickProbe alone_probe;
    // Both copies get the change between the same two passes, so a wake that came one sub-block
    // late would show as a difference in the first comparison.
    c.change(grouped, grouped_probe);
    c.change(alone, alone_probe);
    for (int i = 0; i < 200; ++i) {
      pass();
      // Exact equality is meant: skipped sub-blocks must not alter the arithmetic at all.
      ASSERT_EQ(grouped.p.get_real_val(), alone.p.get_real_val()) << "sub-block " << i;
      ASSERT_EQ(grouped.p.get_cur_phase(), alone.p.get_cur_phase()) << "sub-block " << i;
      ASSERT_EQ(grouped_probe.ticks, alone_probe.ticks) << "sub-block " << i;
      float phase = 0;
      ASSERT_EQ(grouped.p.get_pending_phase(phase), alone.p.get_pending_phase(phase)) << "sub-block " << i;
    }
    // The wake of one member must not disturb the other, which still holds its starting value.
    EXPECT_EQ(other.p.get_real_val(), double(other.main->denormalize_val(0.75f)));
    // The probes end with this iteration, before the rigs. All four kinds are removed whichever
    // one the case has set.
    grouped.p.remove_main_probe();
    grouped.p.remove_midi_probe();
    grouped.lfo().remove_probe();
    grouped.adsr().remove_probe();
    alone.p.remove_main_probe();
    alone.p.remove_midi_probe();
    alone.lfo().remove_probe();
    alone.adsr().remove_probe();
  }
}

TEST(FullFbtParam, NothingAllocatesInALongModulatedRender) {
  Rig<ParModMulExp<100, 12>, ParamFilterCutoff> rig(1000.0, hz_freq_unit());
  rig.p.set_inertia_time(0.05f);
  rig.lfo()._amt_ptr->set_val(0.3);
  rig.lfo()._wf_ptr->set_val(7);
  rig.lfo()._snh_ptr->set_val(0.25);
  rig.adsr()._amt_ptr->set_val(-0.4);
  rig.connect_midi(5, 0.7f);
  // Leaves whatever the first ticks may allocate outside the count, which begins below.
  rig.render(0.1);
  zolt::test::AllocCounter counter;
  // About 29 s of sound. Notes, MIDI, main value and tempo change at different intervals, so the
  // changes meet in varying combinations and fall together at i = 0.
  for (int i = 0; i < 20000; ++i) {
    if (i % 500 == 0) rig.trig_src.set_val(0.8f, 60 + i % 7);
    // Releases each note 250 sub-blocks, about 0.36 s, after its start.
    if (i % 500 == 250) rig.trig_src.set_val(-1.0f, -1);
    if (i % 37 == 0) rig.midi_src.set_val(float(i % 128) / 128, -1);
    if (i % 301 == 0) rig.main->set_val_norm(float(i % 11) / 10);
    if (i % 2000 == 0) {
      rig.dsp.get_time_unit().set_tempo(100 + i % 50);
      rig.p.update_time();
    }
    rig.p.tick(BLOCK);
  }
  EXPECT_EQ(counter.count(), 0);
  EXPECT_TRUE(std::isfinite(rig.p.get_real_val()));
}

}  // namespace
