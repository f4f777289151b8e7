// The stages' parameters heard through the multi-band effect's DSP interface: each registered
// value reaches its stage, and its LFO modulates it at the tempo.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "FourbrineRig.h"
#include "fourbrine/FullFourbParamBase.h"

namespace {

using fourbrine::FullFourbParamBase;
using fourbrine::test::FourbRig;
using fourbrine::test::Stereo;

constexpr long PERIOD = 64;  // frames of the test tone: 689 Hz at 44.1 kHz

Stereo tone(long n, float amp) {
  Stereo s(n);
  for (long i = 0; i < n; ++i) {
    s.l[std::size_t(i)] = s.r[std::size_t(i)] = amp * float(std::cos(2 * M_PI * double(i) / double(PERIOD)));
  }
  return s;
}

// Largest magnitude of each period-long window.
std::vector<float> envelope(const std::vector<float>& x) {
  std::vector<float> e;
  for (std::size_t w = 0; w + PERIOD <= x.size(); w += PERIOD) {
    float p = 0;
    for (std::size_t i = w; i < w + PERIOD; ++i) p = std::max(p, std::fabs(x[i]));
    e.push_back(p);
  }
  return e;
}

TEST(FourbrineMod, EachValueReachesItsStage) {
  const long n = 6144;
  FourbRig ref;
  const Stereo base = ref.render(tone(n, 0.5f), 256);
  const float base_l = envelope(base.l).back();
  ASSERT_GT(base_l, 0.4f);
  const struct {
    const char* what;
    std::vector<std::pair<int, double>> set;  // index and real value
    float ratio_l;
    float ratio_r;
    float tol;
  } cases[] = {
      {"B1 Gain", {{7, 0.5}}, 0.5f, 0.5f, 0.01f},
      {"Master Vol", {{1, 2.0}}, 2.0f, 2.0f, 0.01f},
      {"B2 Gain, in parallel", {{38, 1.0}}, 2.0f, 2.0f, 0.01f},
      {"B1 Pan, stereo balance", {{22, 0.5}}, 0.5f, 1.5f, 0.01f},
      {"B1 Pan, mono processing", {{5, 0.0}, {22, -1.0}}, 2.0f, 0.0f, 0.01f},
      {"B1 Flt Frq", {{245, 200.0}}, 0.07f, 0.07f, 0.06f},
      {"B1 Power", {{6, 1.0}}, 0.0f, 0.0f, 0.0f},
  };
  for (const auto& c : cases) {
    FourbRig rig;
    for (const auto& [index, val] : c.set) rig.param(index).set_val(val);
    const Stereo out = rig.render(tone(n, 0.5f), 256);
    EXPECT_NEAR(envelope(out.l).back() / base_l, c.ratio_l, c.tol) << c.what;
    EXPECT_NEAR(envelope(out.r).back() / base_l, c.ratio_r, c.tol) << c.what;
  }
}

// A value changed after a long rest (its stage's values all resting behind one test) reaches
// its stage as it does when set from the start: once both have settled, the outputs agree, and
// they differ from the unchanged render. Catches a stage that passes over its resting values
// and misses the change (one value per stage: level, filter, distortion, delay; and the
// filter's type, a switch that raises no value's wake).
TEST(FourbrineMod, AValueChangedAfterARestReachesItsStage) {
  const long rest = 8192;
  const long n = rest + 16384;
  const Stereo in = tone(n, 0.5f);
  Stereo head(rest);
  Stereo tail(n - rest);
  for (long i = 0; i < n; ++i) {
    Stereo& part = (i < rest) ? head : tail;
    const std::size_t k = std::size_t(i < rest ? i : i - rest);
    part.l[k] = in.l[std::size_t(i)];
    part.r[k] = in.r[std::size_t(i)];
  }
  FourbRig ref;
  const Stereo base = ref.render(in, 256);
  const struct {
    const char* what;
    int index;
    double val;
  } cases[] = {
      {"B1 Gain", 7, 0.5},       {"B1 Flt Frq", 245, 200.0}, {"B1 Flt Type", 244, 12.0},
      {"B1 Dist Lvl", 443, 0.5}, {"B1 Dly", 167, 0.25},
  };
  for (const auto& c : cases) {
    FourbRig from_start;
    from_start.param(c.index).set_val(c.val);
    const Stereo want = from_start.render(in, 256);
    FourbRig later;
    later.render(head, 256);
    later.param(c.index).set_val(c.val);
    const Stereo got = later.render(tail, 256);
    double diff = 0;
    double moved = 0;
    for (long i = n - 1024; i < n; ++i) {
      const std::size_t k = std::size_t(i);
      diff = std::max(diff, double(std::fabs(got.l[k - std::size_t(rest)] - want.l[k])));
      moved = std::max(moved, double(std::fabs(want.l[k] - base.l[k])));
    }
    EXPECT_GT(moved, 0.05) << c.what;
    EXPECT_LT(diff, 1e-3) << c.what;
  }
}

// A link, a switch beside its stage's resting values, switched on after a long rest reaches
// the stage as one on from the start does: the delay's (band 1's time becomes a quarter of its
// own) and the cutoffs' (band 2's follows band 1's). Catches a stage that looks at its link
// only while its values are awake.
TEST(FourbrineMod, ALinkSwitchedOnAfterARestReachesItsStage) {
  const long rest = 8192;
  const long n = 16384;
  const struct {
    const char* what;
    int link;
    std::vector<std::pair<int, double>> set;  // index and real value, from the start
  } cases[] = {
      {"Dly Lnk", 166, {{167, 0.25}}},
      {"Frq Lnk", 227, {{38, 1.0}, {245, 200.0}}},
  };
  for (const auto& c : cases) {
    const auto render = [&](bool from_start, bool later) {
      FourbRig rig;
      for (const auto& [index, val] : c.set) rig.param(index).set_val(val);
      if (from_start) rig.param(c.link).set_val(1.0);
      rig.render(tone(rest, 0.5f), 256);
      if (later) rig.param(c.link).set_val(1.0);
      return rig.render(tone(n, 0.5f), 256);
    };
    const Stereo unlinked = render(false, false);
    const Stereo want = render(true, false);
    const Stereo got = render(false, true);
    double diff = 0;
    double moved = 0;
    for (std::size_t k = std::size_t(n - 1024); k < std::size_t(n); ++k) {
      diff = std::max(diff, double(std::fabs(got.l[k] - want.l[k])));
      moved = std::max(moved, double(std::fabs(want.l[k] - unlinked.l[k])));
    }
    EXPECT_GT(moved, 0.05) << c.what;
    EXPECT_LT(diff, 1e-3) << c.what;
  }
}

// An LFO switched on after a long rest, on a value whose change flag stays down (only its
// wake is raised), swings its stage as one set from the start does. Catches a stage that
// passes over its resting units without hearing their values' wakes.
TEST(FourbrineMod, AnLfoSwitchedOnAfterARestSwingsTheDistortion) {
  const int lvl = 443;  // B1 Dist Lvl
  const long rest = 8192;
  const long n = long(FourbRig::FS);
  // The envelope's largest over smallest window past the first half second of the render
  // (the fade-in from silence and the level's smoothing before it).
  const auto swing = [](const Stereo& out) {
    const std::vector<float> env = envelope(out.l);
    const auto [lo, hi] = std::minmax_element(env.begin() + long(env.size() / 2), env.end());
    return *hi / *lo;
  };
  FourbRig from_start;
  from_start.param(lvl).set_val(0.5);
  from_start.param(lvl + FullFourbParamBase::Index_LFO_DEPTH).set_val(0.5);
  const float want = swing(from_start.render(tone(n, 0.5f), 256));
  FourbRig later;
  later.param(lvl).set_val(0.5);
  const float flat = swing(later.render(tone(rest, 0.5f), 256));
  later.param(lvl + FullFourbParamBase::Index_LFO_DEPTH).set_val(0.5);
  const float got = swing(later.render(tone(n, 0.5f), 256));
  EXPECT_LT(flat, 1.01f);
  EXPECT_GT(want, 1.1f);
  EXPECT_NEAR(got, want, 0.05f * want);
}

TEST(FourbrineMod, OneBeatLfoOnBandOneGainAt120BpmIsTwoHertz) {
  FourbRig rig;
  rig.param(7 + FullFourbParamBase::Index_LFO_PER).set_val(1.0);  // beats
  rig.param(7 + FullFourbParamBase::Index_LFO_DEPTH).set_val(0.25);
  const long n = long(1.5 * FourbRig::FS);
  const std::vector<float> env = envelope(rig.render(tone(n, 0.25f), 512).l);
  // Crossings of the envelope's mean after the fade-in.
  const std::size_t skip = 16;
  double mean = 0;
  for (std::size_t w = skip; w < env.size(); ++w) mean += env[w];
  mean /= double(env.size() - skip);
  std::vector<double> cross;
  for (std::size_t w = skip + 1; w < env.size(); ++w) {
    if ((env[w - 1] < mean) != (env[w] < mean)) cross.push_back(double(w * PERIOD) / FourbRig::FS);
  }
  ASSERT_GE(cross.size(), 4u);
  const double freq = double(cross.size() - 1) / 2.0 / (cross.back() - cross.front());
  EXPECT_NEAR(freq, 2.0, 0.1);
  // A depth of 0.25 moves the gain between 16^-0.25 and 16^0.25: a ratio of 4.
  const auto [lo, hi] = std::minmax_element(env.begin() + long(skip), env.end());
  EXPECT_NEAR(*hi / *lo, 4.0f, 0.4f);
}

TEST(FourbrineMod, MidiPitchThroughABlockFollowerScalesBandOneGain) {
  FourbRig rig;
  rig.param(130).set_val(6);  // block 1 listens to "M-pitch"
  rig.param(7 + FullFourbParamBase::Index_EF_SRC).set_val(0);  // block 1
  rig.param(7 + FullFourbParamBase::Index_EF_AMT).set_val(0.25);
  const float before = envelope(rig.render(tone(8192, 0.25f), 256).l).back();
  // Note 72 is a pitch of +0.25: the gain moves by 16^(4 x 0.25 x 0.25), twice the gain.
  rig.owner->do_set_time_stamp(0);
  rig.owner->do_send_midi_note_on(0, 72, 72, 0, 1.0f, true);
  const float after = envelope(rig.render(tone(16384, 0.25f), 256).l).back();
  ASSERT_GT(before, 0.1f);
  EXPECT_NEAR(after / before, 2.0f, 0.02f);
}

// A band's mono mix is left undone while the modulation stage passes over the sub-blocks, and
// written when a follower watching the band comes to be heard. Against a twin whose stage never
// rests (a second block, on the input, heard by the pan of the silent band 4), the outputs
// agree bit for bit through the connection; without the band's mix the follower would read a
// stale buffer and band 1's gain would not move as it does.
TEST(FourbrineMod, ABandFollowerHeardAfterARestReadsTheBandsMix) {
  const long part = 4096;
  for (const long blk : {7L, 8L, 64L, 512L}) {
    FourbRig rig;
    FourbRig twin;
    FourbRig still;
    for (FourbRig* r : {&rig, &twin, &still}) r->param(130).set_val(2);  // block 1 listens to "Band 2"
    twin.param(136).set_val(0);  // block 2 listens to the input
    twin.param(128).set_val(1);  // B4 Pan EF Src: block 2
    twin.param(129).set_val(1.0);
    const Stereo head = tone(part, 0.5f);
    const Stereo a = rig.render(head, blk);
    const Stereo b = twin.render(head, blk);
    still.render(head, blk);
    EXPECT_EQ(a.l, b.l) << blk;
    EXPECT_EQ(a.r, b.r) << blk;
    for (FourbRig* r : {&rig, &twin}) {
      r->param(7 + FullFourbParamBase::Index_EF_SRC).set_val(0);  // B1 Gain EF Src: block 1
      r->param(7 + FullFourbParamBase::Index_EF_AMT).set_val(0.25);
    }
    const Stereo tail = tone(part, 0.5f);
    const Stereo c = rig.render(tail, blk);
    const Stereo d = twin.render(tail, blk);
    const Stereo e = still.render(tail, blk);
    EXPECT_EQ(c.l, d.l) << blk;
    EXPECT_EQ(c.r, d.r) << blk;
    EXPECT_GT(envelope(c.l).back() / envelope(e.l).back(), 1.1f) << blk;
  }
}

}  // namespace
