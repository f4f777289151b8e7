#include "fourbrine/FullFourbParamBase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "basic/fnc.h"
#include "fourbrine/FourbMidiModFiltersMgr.h"
#include "fourbrine/FilterStage.h"
#include "fourbrine/FourbModHostInterface.h"
#include "fourbrine/StereoLevelUnit.h"
#include "fourbrine/ParamBlock.h"
#include "ModRig.h"
#include "rezi/ModChannelContainer.h"
#include "rezi/ModProbeInterface.h"
#include "rezi/ModSrc.h"
#include "support/AllocCounter.h"

namespace {

using namespace fourbrine;

using test::AddModifier;
using test::Host;
using test::ValParam;
using TestParam = FullFourbParam<AddModifier>;

struct Counting : rezi::NotifiedInterface {
  int count = 0;
  void notify(rezi::NotifierInterface&) override { ++count; }
};

struct FourbParamFixture : ::testing::Test {
  static constexpr float FS = 44100;
  Host host;
  rezi::ModChannelContainer<6> ef_chn;
  rezi::ModChannelContainer<6> event_chn;
  rezi::ModSrc ef_src[6];
  rezi::ModSrc event_src[6];
  TestParam p;
  Counting owner;
  ValParam* val_ptr = nullptr;

  void SetUp() override {
    host.set_tempo(120);
    for (int i = 0; i < 6; ++i) {
      ef_chn.use_channel(i).set_src(ef_src[i]);
      event_chn.use_channel(i).set_src(event_src[i]);
    }
    basic::SharedPtr<rezi::NormalizedParamInterface> v(val_ptr = new ValParam);
    val_ptr->init(40, 7, "B1 Gain");
    p.init(v, host, 100, ef_chn, event_chn);
    p.set_notified(&owner);
    p.set_sample_freq(FS);
    p.set_default_state(40);
  }
  rezi::NormalizedParamInterface& sub(int offset) { return host.use_param(offset); }
};

}  // namespace

TEST_F(FourbParamFixture, RegistersFifteenConsecutiveParametersNamedAfterTheValue) {
  ASSERT_EQ(host.get_next_param_id(), 15);
  const char* names[] = {"B1 Gain",           "B1 Gain LFO Per",    "B1 Gain LFO Amt",    "B1 Gain LFO WF",
                         "B1 Gain LFO S&H",   "B1 Gain LFO Smooth", "B1 Gain ADSR Src",   "B1 Gain ADSR Amt",
                         "B1 Gain ADSR Atk-T", "B1 Gain ADSR Dcy-T", "B1 Gain ADSR Sus-T", "B1 Gain ADSR Sus-L",
                         "B1 Gain ADSR Rel-T", "B1 Gain EF Src",     "B1 Gain EF Amt"};
  for (int i = 0; i < 15; ++i) {
    char txt[64];
    sub(i).get_name(txt, sizeof(txt));
    EXPECT_STREQ(txt, names[i]) << i;
    if (i > 0) {
      EXPECT_EQ(sub(i).get_index(), 107) << i;
    }
  }
  EXPECT_EQ(&sub(0), val_ptr);
  EXPECT_EQ(host.reg.at(val_ptr), &p);
  EXPECT_DOUBLE_EQ(p.get_min_val(), 0);
  EXPECT_DOUBLE_EQ(p.get_max_val(), 100);

  // Another plug-in is refused before anything is registered.
  rezi::test::StubDsp other;
  TestParam q;
  basic::SharedPtr<rezi::NormalizedParamInterface> v(new ValParam);
  v->init(0, 1);
  EXPECT_THROW(q.init(v, other, 0, ef_chn, event_chn), std::bad_cast);
  EXPECT_EQ(other.get_next_param_id(), 0);
}

TEST_F(FourbParamFixture, WithoutModulationTheResultIsTheBaseAndStaysQuiet) {
  p.tick(64);
  EXPECT_DOUBLE_EQ(p.get_result(), 40);
  EXPECT_FLOAT_EQ(p.get_norm_result(), 0.4f);
  owner.count = 0;
  for (int i = 0; i < 10; ++i) p.tick(64);
  EXPECT_EQ(owner.count, 0);
}

TEST_F(FourbParamFixture, BaseChangeIsTakenAtTheNextTick) {
  p.tick(64);
  val_ptr->set_val_norm(0.7f);  // the host thread's change
  EXPECT_DOUBLE_EQ(p.get_result(), 40);
  EXPECT_FLOAT_EQ(p.get_base_val(), 40);
  p.tick(64);
  EXPECT_NEAR(p.get_result(), 70, 1e-4);
  // With an inertia time the base value ramps: 50 ms at 44.1 kHz.
  p.set_inertia_time(0.05f);
  val_ptr->set_val_norm(0.2f);
  p.tick(64);
  EXPECT_GT(p.get_result(), 60);
  for (int i = 0; i < 40; ++i) p.tick(64);  // 58 ms
  EXPECT_NEAR(p.get_result(), 20, 1e-4);
}

TEST_F(FourbParamFixture, SourceChangeMovesTheAdsrToItsChannelAtTheNextTick) {
  p.tick(64);
  rezi::ModDest& adsr_dest = p.use_adsr_wrapper().use_dest(0);
  rezi::ModDest& ef_dest = p.use_ef_wrapper().use_dest(0);
  EXPECT_EQ(adsr_dest.get_channel(), &event_chn.use_channel(0));
  EXPECT_EQ(ef_dest.get_channel(), &ef_chn.use_channel(0));
  sub(FullFourbParamBase::Index_ADSR_SRC).set_val(3);  // block 4
  EXPECT_EQ(adsr_dest.get_channel(), &event_chn.use_channel(0));
  p.tick(64);
  EXPECT_EQ(adsr_dest.get_channel(), &event_chn.use_channel(3));
  EXPECT_EQ(event_chn.use_channel(0).get_nbr_dest(), 0);
  EXPECT_EQ(ef_dest.get_channel(), &ef_chn.use_channel(0));
  sub(FullFourbParamBase::Index_EF_SRC).set_val(5);
  p.tick(64);
  EXPECT_EQ(ef_dest.get_channel(), &ef_chn.use_channel(5));
}

TEST_F(FourbParamFixture, ModulationPastTheRangeGivesTheRangeEnd) {
  sub(FullFourbParamBase::Index_EF_AMT).set_val(1.0);
  struct Case {
    float src;
    double result;
    float norm;
  } cases[] = {{0.5f, 60, 0.6f}, {2.0f, 100, 1.0f}, {-2.0f, 0, 0.0f}, {std::nanf(""), 0, 0.0f}};
  for (const Case& c : cases) {
    ef_src[0].set_val(c.src, -1);
    p.tick(64);
    EXPECT_DOUBLE_EQ(p.get_result(), c.result) << c.src;
    EXPECT_FLOAT_EQ(p.get_norm_result(), c.norm) << c.src;
  }
}

// A one-beat LFO at 120 BPM modulates the value at 2 Hz.
TEST_F(FourbParamFixture, OneBeatLfoModulatesAtTwoHertz) {
  sub(FullFourbParamBase::Index_LFO_DEPTH).set_val(0.5);
  const int nbr = int(2.0f * FS / 64);
  int crossings = 0;
  double prev = 0;
  double lo = 100;
  double hi = 0;
  for (int b = 0; b < nbr; ++b) {
    p.tick(64);
    const double d = p.get_result() - 40;
    if (b > 0 && ((prev < 0) != (d < 0))) ++crossings;
    prev = d;
    lo = std::fmin(lo, p.get_result());
    hi = std::fmax(hi, p.get_result());
  }
  EXPECT_NEAR(crossings, 8, 1);  // two crossings per period, 2 Hz over 2 s
  EXPECT_GT(hi - lo, 5);
}

// An event on the ADSR's channel starts the envelope, a negative one releases it.
TEST_F(FourbParamFixture, EventChannelTriggersTheEnvelope) {
  sub(FullFourbParamBase::Index_ADSR_AMT).set_val(1.0);
  sub(FullFourbParamBase::Index_ADSR_ATK).set_val(0.0);
  sub(FullFourbParamBase::Index_ADSR_RLS).set_val(0.0);
  p.tick(64);
  EXPECT_NEAR(p.get_result(), 40, 1e-4);
  event_src[0].set_val(1.0f, -1);
  p.tick(64);
  event_src[0].set_val(0.0f, -1);
  p.tick(64);
  EXPECT_NEAR(p.get_result(), 50, 0.5);  // sustain level 1, amount 1: + 10
  event_src[0].set_val(-1.0f, -1);
  for (int i = 0; i < 4; ++i) p.tick(64);
  EXPECT_NEAR(p.get_result(), 40, 0.5);
}

// A sustain time of 256 beats or more holds the envelope without end; just below it the
// envelope releases after the converted time (2 s at 7680 BPM).
TEST_F(FourbParamFixture, SustainOf256BeatsIsEndless) {
  host.set_tempo(7680);
  sub(FullFourbParamBase::Index_ADSR_AMT).set_val(1.0);
  struct Case {
    double sus_beats;
    bool held;
  } cases[] = {{256.0, true}, {255.9, false}};
  for (const Case& c : cases) {
    sub(FullFourbParamBase::Index_ADSR_SUS_TIME).set_val(c.sus_beats);
    p.update_time();
    p.tick(64);
    event_src[0].set_val(1.0f, -1);
    p.tick(64);
    event_src[0].set_val(0.0f, -1);
    for (int i = 0; i < int(2.1f * FS / 64); ++i) p.tick(64);
    EXPECT_NEAR(p.get_result(), c.held ? 50 : 40, 0.5) << c.sus_beats;
    event_src[0].set_val(-1.0f, -1);
    p.tick(64);
    event_src[0].set_val(0.0f, -1);
    p.tick(64);
  }
}

TEST_F(FourbParamFixture, TickingWithModulationAllocatesNothing) {
  sub(FullFourbParamBase::Index_LFO_DEPTH).set_val(0.3);
  sub(FullFourbParamBase::Index_EF_AMT).set_val(0.4);
  p.tick(64);
  zolt::test::AllocCounter c;
  for (int i = 0; i < 200; ++i) {
    ef_src[0].set_val(float(i % 5) * 0.1f, -1);
    if (i == 100) val_ptr->set_val_norm(0.9f);
    p.tick(64);
  }
  EXPECT_EQ(c.count(), 0);
}

// A value at rest skips its ticks, and an awake one its generators' that rest. Each kind of
// change, made while it rests, must still be taken at its next tick, as by a twin that never
// rests (probes on its value and its three generators keep them all ticking in full): both give
// the same results, bit for bit, at every tick.
TEST_F(FourbParamFixture, AValueAtRestTakesEachChangeAsOneThatNeverRests) {
  struct Probe : rezi::ModProbeInterface {
    void tick(int, float, float) override {}
  } probe;
  TestParam twin;
  ValParam* twin_val = nullptr;
  basic::SharedPtr<rezi::NormalizedParamInterface> v(twin_val = new ValParam);
  twin_val->init(40, 7, "B2 Gain");
  twin.init(v, host, 200, ef_chn, event_chn);
  twin.set_sample_freq(FS);
  twin.set_default_state(40);
  twin.set_value_probe(probe);
  twin.use_lfo_wrapper().set_probe(probe);
  twin.use_adsr_wrapper().set_probe(probe);
  twin.use_ef_wrapper().set_probe(probe);
  // Sets sub-parameter k of both.
  const auto set = [&](int k, double val) {
    sub(k).set_val(val);
    host.use_param(FullFourbParamBase::NBR_PARAMS + k).set_val(val);
  };
  const auto both = [&](const auto& f) {
    f(p);
    f(twin);
  };
  using P = FullFourbParamBase;
  struct Step {
    const char* what;
    std::function<void()> change;
    int ticks;
  } steps[] = {
      {"at rest", [] {}, 8},
      {"the value", [&] { both([&](TestParam& q) { q.use_value_param().set_val_norm(0.7f); }); }, 4},
      {"the value with inertia",
       [&] {
         both([&](TestParam& q) {
           q.set_inertia_time(0.01f);
           q.use_value_param().set_val_norm(0.2f);
         });
       },
       12},
      {"a phase asked for at rest", [&] { both([](TestParam& q) { q.set_phase(0.25f); }); }, 3},
      {"the LFO depth", [&] { set(P::Index_LFO_DEPTH, 0.4); }, 20},
      {"the tempo", [&] {
         host.set_tempo(97);
         both([](TestParam& q) { q.update_time(); });
       }, 20},
      {"the LFO off", [&] { set(P::Index_LFO_DEPTH, 0.0); }, 6},
      {"the envelope's amount", [&] { set(P::Index_ADSR_AMT, 0.9); }, 3},
      {"a note on its channel", [&] { event_src[0].set_val(1.0f, -1); }, 2},
      {"the event's end", [&] { event_src[0].set_val(0.0f, -1); }, 30},
      {"a release", [&] { event_src[0].set_val(-1.0f, -1); }, 30},
      {"the envelope off", [&] { set(P::Index_ADSR_AMT, 0.0); }, 6},
      {"the follower's source value", [&] { ef_src[0].set_val(0.3f, -1); }, 2},
      {"the follower's amount", [&] { set(P::Index_EF_AMT, 0.6); }, 2},
      {"the follower's channel", [&] { set(P::Index_EF_SRC, 2); }, 3},
      {"the other channel's source value", [&] { ef_src[2].set_val(-0.2f, -1); }, 2},
      {"the follower off", [&] { set(P::Index_EF_AMT, 0.0); }, 6},
      // The LFO keeps the value awake while the other two wake and rest again.
      {"the LFO on again", [&] { set(P::Index_LFO_DEPTH, 0.3); }, 4},
      {"the follower's amount beside the LFO", [&] { set(P::Index_EF_AMT, 0.5); }, 3},
      {"the follower's source value beside the LFO", [&] { ef_src[2].set_val(0.4f, -1); }, 2},
      {"the follower off beside the LFO", [&] { set(P::Index_EF_AMT, 0.0); }, 3},
      {"the envelope beside the LFO", [&] { set(P::Index_ADSR_AMT, 0.8); }, 2},
      {"a note beside the LFO", [&] { event_src[0].set_val(1.0f, -1); }, 10},
      {"the envelope off beside the LFO", [&] { set(P::Index_ADSR_AMT, 0.0); }, 4},
      {"the LFO off again", [&] { set(P::Index_LFO_DEPTH, 0.0); }, 6},
      {"a clear", [&] { both([](TestParam& q) { q.clear_buffers(); }); }, 4},
  };
  double lo = 100;
  int off_base = 0;  // ticks whose result the modulators moved off the smoothed base value
  for (const Step& s : steps) {
    s.change();
    for (int i = 0; i < s.ticks; ++i) {
      both([](TestParam& q) { q.tick(64); });
      ASSERT_EQ(p.get_result(), twin.get_result()) << s.what << ", tick " << i;
      ASSERT_EQ(p.get_norm_result(), twin.get_norm_result()) << s.what << ", tick " << i;
      lo = std::fmin(lo, p.get_result());
      if (std::fabs(p.get_result() - double(p.get_base_val())) > 0.1) ++off_base;
    }
  }
  EXPECT_LT(lo, 25);
  EXPECT_GT(off_base, 60);
  twin.remove_value_probe();
  twin.use_lfo_wrapper().remove_probe();
  twin.use_adsr_wrapper().remove_probe();
  twin.use_ef_wrapper().remove_probe();
  // A probe put on a resting value, on the value itself or on any of its modulators, is fed
  // from the next tick on (and the value rests again once it is gone).
  struct Counting : rezi::ModProbeInterface {
    int ticks = 0;
    void tick(int, float, float) override { ++ticks; }
  };
  struct Target {
    const char* what;
    std::function<void(rezi::ModProbeInterface&)> set;
    std::function<void()> remove;
  } const targets[] = {
      {"value", [&](rezi::ModProbeInterface& q) { p.set_value_probe(q); }, [&] { p.remove_value_probe(); }},
      {"LFO", [&](rezi::ModProbeInterface& q) { p.use_lfo_wrapper().set_probe(q); },
       [&] { p.use_lfo_wrapper().remove_probe(); }},
      {"envelope", [&](rezi::ModProbeInterface& q) { p.use_adsr_wrapper().set_probe(q); },
       [&] { p.use_adsr_wrapper().remove_probe(); }},
      {"follower", [&](rezi::ModProbeInterface& q) { p.use_ef_wrapper().set_probe(q); },
       [&] { p.use_ef_wrapper().remove_probe(); }},
  };
  for (const Target& t : targets) {
    for (int i = 0; i < 3; ++i) p.tick(64);  // at rest
    Counting probe_on;
    t.set(probe_on);
    for (int i = 0; i < 3; ++i) p.tick(64);
    t.remove();
    EXPECT_EQ(probe_on.ticks, 3) << t.what;
  }
}

// The values of a stage tick through one group wake, which passes over them all while none was
// raised or stayed awake. Each member must still take each change at the pass a value ticked on
// its own takes it: a change right after the group went to rest, and changes to the members
// after and before one that glides or is modulated (a group that stops ticking the later members
// once an earlier one stays awake would leave those behind). A twin of each member, probed on the value
// and its three generators so that it ticks in full at every pass, gives the same results, bit
// for bit, at every tick.
TEST_F(FourbParamFixture, AGroupOfValuesTakesEachChangeAsValuesThatNeverRest) {
  constexpr int N = 4;
  struct Probe : rezi::ModProbeInterface {
    void tick(int, float, float) override {}
  } probe;
  rezi::ParamWake group;
  TestParam g[N];
  TestParam twin[N];
  int first[2][N];  // the first host parameter of each member, then of each twin
  for (int i = 0; i < 2 * N; ++i) {
    TestParam& q = (i < N) ? g[i] : twin[i - N];
    first[i / N][i % N] = host.get_next_param_id();
    basic::SharedPtr<rezi::NormalizedParamInterface> v(new ValParam);
    v->init(40, 7);
    q.init(v, host, 100, ef_chn, event_chn);
    q.set_sample_freq(FS);
    q.set_default_state(40);
    if (i % 2 == 1) q.set_inertia_time(0.01f);  // members 1 and 3 glide
  }
  for (TestParam& q : g) q.join_group(group);
  for (TestParam& q : twin) {
    q.set_value_probe(probe);
    q.use_lfo_wrapper().set_probe(probe);
    q.use_adsr_wrapper().set_probe(probe);
    q.use_ef_wrapper().set_probe(probe);
  }
  // Sets sub-parameter k of member m and of its twin.
  const auto set = [&](int m, int k, double val) {
    for (const int(&f)[N] : first) host.use_param(f[m] + k).set_val(val);
  };
  const auto value = [&](int m, float norm) {
    g[m].use_value_param().set_val_norm(norm);
    twin[m].use_value_param().set_val_norm(norm);
  };
  using P = FullFourbParamBase;
  struct Step {
    const char* what;
    bool after_rest;  // the group passed over its members at the pass before the change
    std::function<void()> change;
    int ticks;
  } steps[] = {
      {"at rest", false, [] {}, 4},
      {"member 0 just after the group went to rest", true, [&] { value(0, 0.7f); }, 3},
      {"member 1 glides", true, [&] { value(1, 0.1f); }, 2},
      {"member 2 while member 1 glides", false, [&] { value(2, 0.9f); }, 2},
      {"member 0 while member 1 glides", false, [&] { value(0, 0.3f); }, 1},
      {"member 3 glides beside member 1", false, [&] { value(3, 0.6f); }, 16},
      {"the last member just after the group went to rest", true, [&] { value(3, 0.2f); }, 1},
      {"member 2 one pass into member 3's glide", false, [&] { value(2, 0.5f); }, 16},
      {"member 0's LFO", true, [&] { set(0, P::Index_LFO_DEPTH, 0.4); }, 5},
      {"member 3 beside member 0's LFO", false, [&] { value(3, 0.8f); }, 12},
      {"member 2's envelope and a note beside the LFO", false,
       [&] {
         set(2, P::Index_ADSR_AMT, 0.9);
         event_src[0].set_val(1.0f, -1);
       },
       3},
      {"the event's end", false, [&] { event_src[0].set_val(0.0f, -1); }, 20},
      {"a release", false, [&] { event_src[0].set_val(-1.0f, -1); }, 20},
      {"member 1's follower beside the LFO", false,
       [&] {
         set(1, P::Index_EF_AMT, 0.5);
         ef_src[0].set_val(0.3f, -1);
       },
       3},
      {"the follower's source value", false, [&] { ef_src[0].set_val(-0.2f, -1); }, 2},
      {"member 1's follower off", false, [&] { set(1, P::Index_EF_AMT, 0.0); }, 3},
      {"member 2's envelope off", false, [&] { set(2, P::Index_ADSR_AMT, 0.0); }, 3},
      {"member 0's LFO off", false, [&] { set(0, P::Index_LFO_DEPTH, 0.0); }, 4},
      {"member 0's LFO just after the group went to rest", true, [&] { set(0, P::Index_LFO_DEPTH, 0.3); }, 4},
      {"members 1 and 2 at once beside the LFO", false,
       [&] {
         value(2, 0.4f);
         value(1, 0.6f);
       },
       12},
  };
  bool ticked = true;  // the group ticked its members at the last pass
  for (const Step& s : steps) {
    ASSERT_TRUE(!s.after_rest || !ticked) << s.what;
    s.change();
    for (int i = 0; i < s.ticks; ++i) {
      ticked = false;
      tick_group(group, 64, [&](auto tick) {
        ticked = true;
        for (TestParam& q : g) tick(q);
      });
      for (TestParam& q : twin) q.tick(64);
      for (int m = 0; m < N; ++m) {
        ASSERT_EQ(g[m].get_result(), twin[m].get_result()) << s.what << ", tick " << i << ", member " << m;
      }
    }
  }
}

// The stages' own modifiers ---------------------------------------------------------------------

namespace {

template <class M>
void make(FourbParamFixture& f, FullFourbParam<M>& p, double lo, double hi, double def) {
  basic::SharedPtr<rezi::NormalizedParamInterface> v(new ValParam(lo, hi));
  v->init(def, 0);
  p.init(v, f.host, 0, f.ef_chn, f.event_chn);
  p.set_sample_freq(FourbParamFixture::FS);
  p.set_default_state(def);
}

}  // namespace

// The cutoff follows the envelope follower in octaves: a sum of 0.24 doubles 1000 Hz, +-1
// moves it by a factor of about 18.
TEST_F(FourbParamFixture, CutoffModifierOnTheFollowerTerm) {
  FullFourbParam<FilterStage::FltCutoffModifier> cutoff;
  make(*this, cutoff, 20, 20000, 1000);
  host.use_param(15 + FullFourbParamBase::Index_EF_AMT).set_val(0.5);
  struct Case {
    float src;  // the sum is 4 x 0.5 x src
    double hz;
  } cases[] = {{0.12f, 2000}, {0.5f, 17959}, {-0.5f, 55.68}, {0.0f, 1000}};
  for (const Case& c : cases) {
    ef_src[0].set_val(c.src, -1);
    cutoff.tick(64);
    EXPECT_NEAR(cutoff.get_result(), c.hz, c.hz * 0.001) << c.src;
  }
}

// A one-beat LFO on a band gain at 120 BPM: the gain swings at 2 Hz around its base.
TEST_F(FourbParamFixture, GainModifierWithAOneBeatLfo) {
  FullFourbParam<StereoLevelUnit::GainModifier> gain;
  make(*this, gain, 0, 4, 1);
  host.use_param(15 + FullFourbParamBase::Index_LFO_DEPTH).set_val(0.25);
  int crossings = 0;
  bool above = false;
  double hi = 0;
  for (int b = 0; b < int(2.0f * FS / 64); ++b) {
    gain.tick(64);
    const bool a = gain.get_result() > 1.0;
    if (b > 0 && a != above) ++crossings;
    above = a;
    hi = std::fmax(hi, gain.get_result());
  }
  EXPECT_NEAR(crossings, 8, 1);
  EXPECT_GT(hi, 1.5);
}
