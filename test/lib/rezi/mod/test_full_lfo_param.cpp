// The LFO-modulated parameter, measured on the values it delivers block by block.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "ModTestParam.h"
#include "StubDsp.h"
#include "rezi/FullLfoParam.h"

namespace rezi::test {
namespace {

// Adds the offset and limits to 0..1, so a test sees whether the functor ran.
struct LimitedAdd {
  double operator()(double base, double offset) const {
    const double v = base + offset;
    return v < 0 ? 0 : (v > 1 ? 1 : v);
  }
};
// A pan's swing: no room for it at either side.
struct PanSwing {
  double operator()(double a, double b) const {
    const double v = a + (1 - std::fabs(a)) * b;
    return v < -1 ? -1 : (v > 1 ? 1 : v);
  }
};
// The same, telling the sides it holds.
struct PanSwingHeld : PanSwing {
  static bool holds(double a) { return std::fabs(a) == 1; }
};
// The offset alone, for reading the waveform.
struct OffsetOnly {
  double operator()(double /*base*/, double offset) const { return offset; }
};

class CountingFlag : public NotificationFlag {
public:
  int count = 0;

protected:
  void do_set() override { ++count; }
};

template <class Modifier>
struct Rig {
  StubDsp dsp;
  ModTestParam* main_ptr = new ModTestParam;
  FullLfoParam<Modifier> lfo;
  CountingFlag owner;

  explicit Rig(double def = 0.5, int main_index = 3) {
    main_ptr->init(def, main_index, "Test");
    lfo.init(PluginInternal::ParamSPtr(main_ptr), dsp, 100);
    lfo.set_notified(&owner);
    lfo.set_sample_freq(44100);
  }
  void depth(double d) { lfo.use_depth().set_val(d); }
  void wf(int w) { lfo.use_wf().set_val(w); }
};

// A change made to two rigs between their ticks, and the ticks run after it.
struct Step {
  const char* what;
  std::function<void()> change;
  int ticks;
};

std::string name_of(const NormalizedParamInterface& p) {
  char txt[129];
  p.get_name(txt, 128);
  return txt;
}

// Seconds between successive rising zero crossings of the offset, ticking blocks of blk.
std::vector<double> rising_periods(Rig<OffsetOnly>& rig, long blk, long nbr_blocks) {
  std::vector<double> crossings;
  double prev = rig.lfo.get_offset();
  for (long b = 1; b <= nbr_blocks; ++b) {
    rig.lfo.tick(blk);
    const double cur = rig.lfo.get_offset();
    if (prev < 0 && cur >= 0) {
      const double frac = -prev / (cur - prev);  // linear between the block ends
      crossings.push_back((double(b - 1) + frac) * double(blk) / 44100.0);
    }
    prev = cur;
  }
  std::vector<double> periods;
  for (std::size_t i = 1; i < crossings.size(); ++i) periods.push_back(crossings[i] - crossings[i - 1]);
  return periods;
}

TEST(FullLfoParam, RegistersFourConsecutiveParametersNamedAfterTheMain) {
  Rig<LimitedAdd> rig;
  ASSERT_EQ(rig.dsp.get_nbr_param(), 4);
  EXPECT_EQ(&rig.dsp.use_param(0), rig.main_ptr);
  EXPECT_EQ(name_of(rig.dsp.use_param(1)), "Test LFO Per");
  EXPECT_EQ(name_of(rig.dsp.use_param(2)), "Test LFO Amt");
  EXPECT_EQ(name_of(rig.dsp.use_param(3)), "Test LFO WF");
  for (int i = 1; i < 4; ++i) EXPECT_EQ(rig.dsp.use_param(i).get_index(), 103) << i;
  EXPECT_EQ(rig.dsp.get_nbr_full_lfo(), 1);
  EXPECT_DOUBLE_EQ(rig.lfo.use_period().get_val(), 1.0);
  EXPECT_EQ(rig.lfo.use_depth().get_val(), 0.0);
  EXPECT_EQ(rig.lfo.get_val(), 0.5);
}

TEST(FullLfoParam, DepthZeroGivesTheMainValueExactlyWithoutTheModifier) {
  Rig<LimitedAdd> rig;
  rig.main_ptr->set_val(7.25);  // outside the functor's limits
  for (int i = 0; i < 10; ++i) rig.lfo.tick(256);
  EXPECT_EQ(rig.lfo.get_val(), 7.25);
  EXPECT_EQ(rig.lfo.get_offset(), 0.0);
  EXPECT_EQ(rig.lfo.use_lfo()._pos, 0.0);
}

TEST(FullLfoParam, OneBeatIsHalfASecondAt120AndAQuarterAt240WithThePhaseContinuous) {
  Rig<OffsetOnly> rig;
  rig.depth(1.0);
  rig.dsp.set_tempo(120);
  rig.dsp.update_tempo_lfos();
  for (double p : rising_periods(rig, 64, 44100 * 2 / 64)) EXPECT_NEAR(p, 0.5, 0.002);
  const double pos_before = rig.lfo.use_lfo()._pos;
  const double val_before = rig.lfo.get_offset();
  rig.dsp.set_tempo(240);
  rig.dsp.update_tempo_lfos();
  EXPECT_EQ(rig.lfo.use_lfo()._pos, pos_before);
  rig.lfo.tick(64);
  // One block at the new rate moves a sine by at most 2 pi * 64 / 11025.
  EXPECT_LE(std::fabs(rig.lfo.get_offset() - val_before), 2 * M_PI * 64 / 11025 + 1e-3);
  const std::vector<double> periods = rising_periods(rig, 64, 44100 / 64);
  ASSERT_GE(periods.size(), 2u);
  for (double p : periods) EXPECT_NEAR(p, 0.25, 0.002);
}

TEST(FullLfoParam, TempoWithoutAFinitePositivePeriodIsIgnored) {
  Rig<OffsetOnly> rig;
  rig.depth(1.0);
  rig.lfo.tick(64);
  const double per = rig.lfo.use_lfo()._period;
  for (double bpm : {0.0, -60.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    rig.dsp.get_time_unit().set_tempo(bpm);
    rig.dsp.update_tempo_lfos();
    rig.lfo.tick(64);
    EXPECT_EQ(rig.lfo.use_lfo()._period, per) << bpm;
    EXPECT_TRUE(std::isfinite(rig.lfo.get_val())) << bpm;
  }
}

TEST(FullLfoParam, SquareFlipsAtHalfPeriod) {
  Rig<OffsetOnly> rig;
  rig.depth(1.0);
  rig.wf(2);
  // One beat at 120 BPM: 22050 samples, the flip at sample 11025.
  long first_negative = -1;
  for (long k = 1; k <= 22000 && first_negative < 0; ++k) {
    rig.lfo.tick(1);
    if (rig.lfo.get_offset() < 0) first_negative = k;
    else EXPECT_EQ(rig.lfo.get_offset(), 1.0) << k;
  }
  EXPECT_NEAR(double(first_negative), 11025.0, 1.0);
  EXPECT_EQ(rig.lfo.get_offset(), -1.0);
}

TEST(FullLfoParam, SetPhaseTakesEffectAtTheNextTick) {
  Rig<OffsetOnly> rig;
  rig.depth(1.0);
  rig.lfo.tick(64);
  rig.lfo.set_phase(0.25f);
  EXPECT_NE(rig.lfo.use_lfo()._pos, 4.0);
  rig.lfo.tick(64);
  EXPECT_NEAR(rig.lfo.use_lfo()._pos, 4.0 + 64 * 16.0 / 22050, 1e-9);
  EXPECT_GT(rig.lfo.get_offset(), 0.99);
  EXPECT_LT(rig.lfo.get_offset(), 1.0);
}

TEST(FullLfoParam, SmoothingRampsOver2205SamplesNotifyingEachBlockOfTheRamp) {
  Rig<LimitedAdd> rig(0.0);
  rig.lfo.set_inertia_time(0.05f);
  rig.lfo.tick(64);
  rig.owner.count = 0;
  rig.main_ptr->set_val(1.0);
  EXPECT_EQ(rig.owner.count, 1);  // the change itself
  rig.owner.count = 0;
  std::vector<double> vals;
  for (int b = 0; b < 40; ++b) {
    rig.lfo.tick(64);
    vals.push_back(rig.lfo.get_val());
  }
  // 2205 samples are 34.45 blocks: 35 blocks move, the 35th reaches the target.
  EXPECT_EQ(rig.owner.count, 35);
  EXPECT_LT(vals[33], 1.0);
  EXPECT_EQ(vals[34], 1.0);
  EXPECT_NEAR(vals[0], 64.0 / 2205, 1e-6);
  EXPECT_NEAR(vals[16], 17 * 64.0 / 2205, 1e-6);
  EXPECT_EQ(vals.back(), 1.0);
}

TEST(FullLfoParam, WaveformChangeNotifiesAtOnceAndActsAtTheNextTick) {
  Rig<OffsetOnly> rig;
  rig.depth(1.0);
  rig.lfo.tick(2000);
  const double before = rig.lfo.get_val();
  rig.owner.count = 0;
  rig.wf(2);
  EXPECT_EQ(rig.owner.count, 1);
  EXPECT_EQ(rig.lfo.get_val(), before);
  rig.lfo.tick(1);
  EXPECT_EQ(rig.lfo.get_val(), 1.0);
}

TEST(FullLfoParam, DefaultStateResetsParametersSmootherAndPhase) {
  Rig<LimitedAdd> rig;
  rig.lfo.set_inertia_time(0.05f);
  rig.depth(0.8);
  rig.wf(5);
  rig.lfo.use_period().set_val(4.0);
  rig.main_ptr->set_val(9.0);
  for (int i = 0; i < 5; ++i) rig.lfo.tick(256);
  rig.lfo.set_default_state(2.5);
  EXPECT_EQ(rig.lfo.use_depth().get_val(), 0.0);
  EXPECT_EQ(rig.lfo.use_period().get_val(), 1.0);
  EXPECT_EQ(rig.lfo.use_wf().get_val(), 0.0);
  EXPECT_EQ(rig.lfo.use_lfo()._pos, 0.0);
  EXPECT_EQ(rig.lfo.use_smoother()._step, 0.0);
  EXPECT_EQ(rig.lfo.get_val(), 2.5);
  rig.lfo.tick(256);
  EXPECT_EQ(rig.lfo.get_val(), 2.5);
}

// A parameter whose LFO is off and whose value stands still rests between changes. Each kind
// of change made while it rests must be taken at its next tick as by a twin that never rests
// (one told of the tempo before every tick): both give the same value, offset, LFO position
// and notices, bit for bit, at every tick.
TEST(FullLfoParam, AParameterAtRestTakesEachChangeAsOneThatNeverRests) {
  Rig<LimitedAdd> p;
  Rig<LimitedAdd> twin;
  const auto both = [&](const auto& f) {
    f(p);
    f(twin);
  };
  const Step steps[] = {
      {"at rest", [] {}, 4},
      {"the value", [&] { both([](auto& r) { r.main_ptr->set_val(0.7); }); }, 3},
      {"the value with inertia",
       [&] {
         both([](auto& r) {
           r.lfo.set_inertia_time(0.01f);
           r.main_ptr->set_val(0.2);
         });
       },
       12},
      {"a phase asked for", [&] { both([](auto& r) { r.lfo.set_phase(0.25f); }); }, 2},
      {"a clear", [&] { both([](auto& r) { r.lfo.clear_buffers(); }); }, 2},
      {"the depth", [&] { both([](auto& r) { r.depth(0.4); }); }, 20},
      {"the waveform", [&] { both([](auto& r) { r.wf(3); }); }, 8},
      {"the depth off", [&] { both([](auto& r) { r.depth(0.0); }); }, 4},
      {"the period", [&] { both([](auto& r) { r.lfo.use_period().set_val(0.25); }); }, 2},
      {"the tempo",
       [&] {
         both([](auto& r) {
           r.dsp.set_tempo(97);
           r.dsp.update_tempo_lfos();
         });
       },
       2},
      {"the depth, then a clear before the tick",
       [&] {
         both([](auto& r) {
           r.depth(0.3);
           r.lfo.clear_buffers();
         });
       },
       16},
      {"the depth off again", [&] { both([](auto& r) { r.depth(0.0); }); }, 4},
      {"a rate change", [&] { both([](auto& r) { r.lfo.set_sample_freq(48000); }); }, 2},
      {"the value, then a clear before the tick",
       [&] {
         both([](auto& r) {
           r.main_ptr->set_val(0.9);
           r.lfo.clear_buffers();
         });
       },
       3},
      {"the depth at the new rate", [&] { both([](auto& r) { r.depth(0.5); }); }, 16},
  };
  int moving = 0;  // ticks at which the LFO moved the value off its base
  for (const Step& s : steps) {
    s.change();
    for (int i = 0; i < s.ticks; ++i) {
      twin.lfo.update_time();
      both([](auto& r) { r.lfo.tick(64); });
      ASSERT_EQ(p.lfo.get_val(), twin.lfo.get_val()) << s.what << ", tick " << i;
      ASSERT_EQ(p.lfo.get_offset(), twin.lfo.get_offset()) << s.what << ", tick " << i;
      ASSERT_EQ(p.lfo.use_lfo()._pos, twin.lfo.use_lfo()._pos) << s.what << ", tick " << i;
      ASSERT_EQ(p.owner.count, twin.owner.count) << s.what << ", tick " << i;
      if (p.lfo.get_offset() != 0) ++moving;
    }
  }
  EXPECT_GT(moving, 40);
}

// The tick without its notice gives the values of the tick with it, tells exactly when that one
// notifies, and notifies nothing itself (the setters still do): resting, gliding, running, its
// depth, waveform and phase changed on the way, and changes taken that move nothing.
TEST(FullLfoParam, AQuietTickGivesTheValuesAndTellsWhenTheTickNotifies) {
  Rig<LimitedAdd> loud;
  Rig<LimitedAdd> quiet;
  const auto both = [&](const auto& f) {
    f(loud);
    f(quiet);
  };
  const Step steps[] = {
      {"at rest", [] {}, 3},
      {"the value with inertia",
       [&] {
         both([](auto& r) {
           r.lfo.set_inertia_time(0.01f);
           r.main_ptr->set_val(0.2);
         });
       },
       10},
      {"the depth", [&] { both([](auto& r) { r.depth(0.4); }); }, 12},
      {"a phase asked for", [&] { both([](auto& r) { r.lfo.set_phase(0.75f); }); }, 2},
      {"the waveform", [&] { both([](auto& r) { r.wf(8); }); }, 12},
      {"the depth off", [&] { both([](auto& r) { r.depth(0.0); }); }, 4},
      // Taken, but nothing to tell: the value stays.
      {"a phase asked for at depth 0", [&] { both([](auto& r) { r.lfo.set_phase(0.5f); }); }, 2},
      {"the waveform at depth 0", [&] { both([](auto& r) { r.wf(2); }); }, 2},
  };
  int told = 0;
  for (const Step& s : steps) {
    s.change();
    for (int i = 0; i < s.ticks; ++i) {
      const int loud_before = loud.owner.count;
      const int quiet_before = quiet.owner.count;
      loud.lfo.tick(300);
      const bool moved = quiet.lfo.tick_quiet(300);
      ASSERT_EQ(moved, loud.owner.count != loud_before) << s.what << ", tick " << i;
      ASSERT_EQ(quiet.owner.count, quiet_before) << s.what << ", tick " << i;
      ASSERT_EQ(quiet.lfo.get_val(), loud.lfo.get_val()) << s.what << ", tick " << i;
      ASSERT_EQ(quiet.lfo.is_resting(), loud.lfo.is_resting()) << s.what << ", tick " << i;
      if (moved) ++told;
    }
  }
  EXPECT_GT(told, 20);
  EXPECT_TRUE(quiet.lfo.is_resting());
}

// A Modifier that tells the bases it holds gives, tick by tick, the values, offsets, positions
// and notices of one that does not: held at both sides, gliding off and onto them, its phase,
// waveform, depth and tempo changed and cleared on the way.
TEST(FullLfoParam, AModifierThatHoldsItsBaseGivesWhatTheFullUpdateGives) {
  Rig<PanSwingHeld> held(1.0);
  Rig<PanSwing> full(1.0);
  const auto both = [&](const auto& f) {
    f(held);
    f(full);
  };
  const Step steps[] = {
      {"the depth at the right side", [&] { both([](auto& r) { r.depth(0.6); }); }, 12},
      {"a phase asked for", [&] { both([](auto& r) { r.lfo.set_phase(0.3f); }); }, 3},
      {"the waveform", [&] { both([](auto& r) { r.wf(8); }); }, 40},
      {"gliding to the middle",
       [&] {
         both([](auto& r) {
           r.lfo.set_inertia_time(0.01f);
           r.main_ptr->set_val(0.25);
         });
       },
       12},
      {"gliding to the left side", [&] { both([](auto& r) { r.main_ptr->set_val(-1.0); }); }, 16},
      {"a sine at the left side", [&] { both([](auto& r) { r.wf(0); }); }, 10},
      {"the tempo",
       [&] {
         both([](auto& r) {
           r.dsp.set_tempo(133);
           r.dsp.update_tempo_lfos();
         });
       },
       6},
      {"a clear", [&] { both([](auto& r) { r.lfo.clear_buffers(); }); }, 4},
      {"the depth off", [&] { both([](auto& r) { r.depth(0.0); }); }, 4},
  };
  int held_ticks = 0;  // ticks at a side with the LFO running
  for (const Step& s : steps) {
    s.change();
    for (int i = 0; i < s.ticks; ++i) {
      both([](auto& r) { r.lfo.tick(300); });
      ASSERT_EQ(std::bit_cast<std::uint64_t>(held.lfo.get_val()), std::bit_cast<std::uint64_t>(full.lfo.get_val()))
          << s.what << ", tick " << i;
      ASSERT_EQ(held.lfo.get_offset(), full.lfo.get_offset()) << s.what << ", tick " << i;
      ASSERT_EQ(held.lfo.use_lfo()._pos, full.lfo.use_lfo()._pos) << s.what << ", tick " << i;
      ASSERT_EQ(held.lfo.use_lfo()._val_2, full.lfo.use_lfo()._val_2) << s.what << ", tick " << i;
      ASSERT_EQ(held.owner.count, full.owner.count) << s.what << ", tick " << i;
      ASSERT_EQ(held.lfo.is_resting(), full.lfo.is_resting()) << s.what << ", tick " << i;
      if (std::fabs(held.lfo.get_val()) == 1 && held.lfo.get_offset() != 0) ++held_ticks;
    }
  }
  EXPECT_GT(held_ticks, 50);
}

}  // namespace
}  // namespace rezi::test

namespace rezi::test {
namespace {

// A running LFO's tick looks at its pending changes in one test and takes them only when one
// is up. Each kind of change made between two ticks must act at the very next tick: the rig
// that got it departs from a twin that did not, by what the change asks for, and both are
// heard once per tick.
TEST(FullLfoParam, EachChangeToARunningLfoActsAtTheNextTick) {
  struct Case {
    const char* what;
    std::function<void(Rig<LimitedAdd>&)> change;
    std::function<void(const Rig<LimitedAdd>& p, const Rig<LimitedAdd>& twin, double pos_before)> check;
  } cases[] = {
      {"the value", [](auto& r) { r.main_ptr->set_val(0.4); },
       [](const auto& p, const auto& twin, double) {
         EXPECT_EQ(p.lfo.get_offset(), twin.lfo.get_offset());
         EXPECT_NEAR(twin.lfo.get_val() - p.lfo.get_val(), 0.1, 1e-6);
       }},
      {"the depth", [](auto& r) { r.depth(0.1); },
       [](const auto& p, const auto& twin, double) {
         EXPECT_NEAR(p.lfo.get_offset() * 3, twin.lfo.get_offset(), 1e-6);
       }},
      {"the waveform", [](auto& r) { r.wf(2); },
       [](const auto& p, const auto&, double) { EXPECT_EQ(std::fabs(p.lfo.get_offset()), double(0.3f)); }},
      {"the period", [](auto& r) { r.lfo.use_period().set_val(0.5); },
       [](const auto& p, const auto& twin, double pos_before) {
         EXPECT_NEAR(p.lfo.use_lfo()._pos - pos_before, 2 * (twin.lfo.use_lfo()._pos - pos_before), 1e-9);
       }},
      {"a phase asked for", [](auto& r) { r.lfo.set_phase(0.5f); },
       [](const auto& p, const auto&, double) { EXPECT_NEAR(p.lfo.use_lfo()._pos, 8 + 64 * 16.0 / 22050, 1e-9); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig<LimitedAdd> p;
    Rig<LimitedAdd> twin;
    for (auto* r : {&p, &twin}) {
      r->depth(0.3);
      for (int i = 0; i < 5; ++i) r->lfo.tick(64);
      r->owner.count = 0;
    }
    const double pos_before = p.lfo.use_lfo()._pos;
    ASSERT_EQ(pos_before, twin.lfo.use_lfo()._pos);
    c.change(p);
    p.owner.count = 0;  // the change's own notice
    p.lfo.tick(64);
    twin.lfo.tick(64);
    EXPECT_NE(p.lfo.get_val(), twin.lfo.get_val());
    EXPECT_EQ(p.owner.count, 1);
    EXPECT_EQ(twin.owner.count, 1);
    c.check(p, twin, pos_before);
  }
}

}  // namespace
}  // namespace rezi::test
