// LFO shapes and the LFO module, measured on rendered control signals.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <vector>

#include "dsp/FastExp2.h"
#include "dsp/LcgNext.h"
#include "dsp/LfoModule.h"
#include "dsp/LfoOscNoise.h"
#include "dsp/LfoOscPeriodic.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Ideal shapes at a phase x in [0, 1).
double ideal(int kind, double x) {
  switch (kind) {
    case 0: return std::sin(2 * kPi * x);
    case 1: return std::fabs(4 * x - 2) - 1;
    case 2: return x < 0.5 ? 1 : -1;
    case 3: return 2 * x - 1;
    case 4: return -std::cos(kPi * x);
    default: return 0;
  }
}

// Renders one value per block of n samples, from an LFO or a bare waveform generator.
template <class L>
std::vector<float> render(L& lfo, long blocks, long n) {
  std::vector<float> v;
  for (long b = 0; b < blocks; ++b) {
    lfo.tick(n);
    v.push_back(lfo.get_val());
  }
  return v;
}

TEST(LfoShapes, PeriodicShapesFollowTheirIdealCurves) {
  // Period 0.5 s at 48 kHz, blocks of 60 samples: 400 blocks per cycle, three cycles.
  for (int kind = 0; kind <= 4; ++kind) {
    dsp::LfoModule lfo;
    lfo.set_sample_freq(48000);
    lfo.set_period(0.5f);
    lfo.set_type(kind);
    const std::vector<float> v = render(lfo, 1200, 60);
    double max_err = 0;
    float lo = 2;
    float hi = -2;
    for (size_t i = 0; i < v.size(); ++i) {
      const double x = std::fmod(double(i + 1) / 400.0, 1.0);
      // Skip the frames right at a jump of the square, the saw and the half cosine.
      const double dist_to_jump = std::min({std::fabs(x - 0.5), x, 1 - x});
      if ((kind == 2 || kind == 3 || kind == 4) && dist_to_jump < 1e-6) {
        continue;
      }
      max_err = std::max(max_err, std::fabs(double(v[i]) - ideal(kind, x)));
      lo = std::min(lo, v[i]);
      hi = std::max(hi, v[i]);
    }
    // The sines are cubics: within 1.1 % of the true curve, exact at the quarter points.
    EXPECT_LT(max_err, kind == 0 || kind == 4 ? 0.011 : 1e-5) << "kind " << kind;
    if (kind == 0 || kind == 4) {
      EXPECT_GT(max_err, 0.009) << "kind " << kind;
    }
    EXPECT_NEAR(lo, -1.0f, 0.006f) << kind;
    EXPECT_NEAR(hi, 1.0f, 0.006f) << kind;
  }
}

TEST(LfoShapes, SinePeriodFromZeroCrossings) {
  for (float period : {0.25f, 1.0f, 3.0f}) {
    dsp::LfoModule lfo;
    lfo.set_period(period);
    const long n = 32;
    const long blocks = long(4 * period * 44100 / n);
    float prev = lfo.get_val();
    std::vector<double> ups;
    for (long b = 1; b <= blocks; ++b) {
      lfo.tick(n);
      const float cur = lfo.get_val();
      if (prev < 0 && cur >= 0) {
        ups.push_back((double(b - 1) + prev / (prev - cur)) * n);
      }
      prev = cur;
    }
    ASSERT_GE(ups.size(), 3u);
    const double measured = (ups.back() - ups.front()) / double(ups.size() - 1) / 44100;
    EXPECT_NEAR(measured, period, 1e-4 * period) << period;
  }
}

TEST(LfoShapes, DocumentedValuesAndPhaseWrap) {
  dsp::LfoOscSin sin;
  EXPECT_EQ(sin.get_val(), 0.0f);
  sin.tick(11025);
  EXPECT_NEAR(sin.get_val(), 1.0f, 1e-6f);

  dsp::LfoOscSquare sq;
  sq.set_phase(0.5);
  EXPECT_EQ(sq.get_val(), -1.0f);
  dsp::LfoOscTriangle tri;
  EXPECT_EQ(tri.get_val(), 1.0f);
  tri.set_phase(0.5);
  EXPECT_EQ(tri.get_val(), -1.0f);
  dsp::LfoOscSaw saw;
  EXPECT_EQ(saw.get_val(), -1.0f);

  // Tick of 0, tick landing on 1.0, tick spanning several cycles.
  dsp::LfoOscSaw s;
  s.set_sample_freq(1000);
  s.set_phase(0.25);
  s.tick(0);
  EXPECT_EQ(s.get_phase(), 0.25);
  s.set_phase(0.5);
  s.tick(500);
  EXPECT_EQ(s.get_phase(), 0.0);
  s.set_phase(0.9);
  s.tick(2300);
  EXPECT_NEAR(s.get_phase(), 0.2, 1e-9);

  // Simple shapes ignore variations.
  dsp::LfoOscHalfCos hc;
  for (int i : {-1, 0, 1, 2}) {
    EXPECT_FALSE(hc.is_using_variation(i));
  }
  hc.set_variation(0, 1.0f);
  hc.tick(1000);
  dsp::LfoOscHalfCos hc2;
  hc2.tick(1000);
  EXPECT_EQ(hc.get_val(), hc2.get_val());
}

TEST(LfoShapes, FastExp2) {
  for (int k = -10; k <= 10; ++k) {
    EXPECT_EQ(dsp::fast_exp2(float(k)), std::ldexp(1.0f, k));
  }
  double worst = 0;
  for (float y = -4; y < 4; y += 0.001f) {
    worst = std::max(worst, std::fabs(dsp::fast_exp2(y) / std::exp2(double(y)) - 1));
  }
  EXPECT_LT(worst, 0.0035);
  EXPECT_GT(worst, 0.003);
}

TEST(LfoShapes, NPhaseCycleAndPhaseOffsets) {
  // The slow cycle lasts nbr_phases periods: after one period the phase is 1 / nbr_phases.
  struct {
    float var1;
    double phase_after_period;
  } const cases[] = {{0.0f, 1.0 / 2}, {0.25f, 1.0 / 4}, {0.5f, 1.0 / 5}, {1.0f, 1.0 / 8}};
  for (const auto& c : cases) {
    dsp::LfoOscNPhase np;
    np.set_variation(1, c.var1);
    np.tick(44100);
    EXPECT_NEAR(np.get_phase(), c.phase_after_period, 1e-9) << c.var1;
  }
  dsp::LfoOscNPhase np;
  EXPECT_TRUE(np.is_using_variation(0));
  EXPECT_TRUE(np.is_using_variation(1));
  EXPECT_FALSE(np.is_using_variation(2));
  EXPECT_FALSE(np.is_using_variation(-1));

  // With 4 phases and 1 hop per period the value jumps by a quarter cycle once per period:
  // in each period it follows a sine shifted by k/4, over a slow phase of 1/4 cycle.
  dsp::LfoOscNPhase a;
  a.set_variation(1, 0.25f);
  std::vector<float> v;
  for (int b = 0; b < 400; ++b) {
    a.tick(441);
    v.push_back(a.get_val());
  }
  int jumps = 0;
  for (size_t i = 1; i < v.size(); ++i) {
    if (std::fabs(v[i] - v[i - 1]) > 0.5f) {
      ++jumps;
    }
  }
  EXPECT_GE(jumps, 2);  // big hops at period boundaries (those of +-1/4 cycle near a peak)
  EXPECT_LE(jumps, 4);

  // Setting a phase places the hop index where a continuous run would be, wrapped into the
  // phase count (unwrapped, the value would leave [-1, 1] by far).
  dsp::LfoOscNPhase run;
  run.set_variation(0, 0.5f);  // 16 hops per period
  run.set_variation(1, 0.5f);
  run.tick(30000);
  dsp::LfoOscNPhase jump;
  jump.set_variation(0, 0.5f);
  jump.set_variation(1, 0.5f);
  jump.set_phase(run.get_phase());
  EXPECT_NEAR(jump.get_val(), run.get_val(), 1e-4);
  for (double p : {0.3, 0.77, 0.999}) {
    jump.set_phase(p);
    EXPECT_LE(std::fabs(jump.get_val()), 1.0f) << p;
  }
}

TEST(LfoNoise, WhiteDrawsOncePerTick) {
  dsp::LfoOscNoiseWhite a;
  dsp::LfoOscNoiseWhite b;
  a.tick(0);
  b.tick(0);
  EXPECT_NE(a.get_val(), b.get_val());  // instance seeds differ
  a.clear_buffers();
  b.clear_buffers();
  EXPECT_EQ(a.get_val(), 0.0f);
  a.tick(0);
  EXPECT_NEAR(a.get_val(), 0.027740, 1e-6);
  b.tick(12345);
  EXPECT_EQ(a.get_val(), b.get_val());

  // Uniform in [-1, 1): mean near 0, range nearly filled.
  double sum = 0;
  float lo = 1;
  float hi = -1;
  float prev = a.get_val();
  int changes = 0;
  for (int i = 0; i < 20000; ++i) {
    a.tick(i % 3);
    const float v = a.get_val();
    ASSERT_GE(v, -1.0f);
    ASSERT_LT(v, 1.0f);
    changes += v != prev;
    prev = v;
    sum += v;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_NEAR(sum / 20000, 0.0, 0.03);
  EXPECT_LT(lo, -0.99f);
  EXPECT_GT(hi, 0.99f);
  EXPECT_EQ(changes, 20000);
}

template <class Osc>
std::vector<float> noise_run(float period, int ticks, long n) {
  Osc o;
  o.set_period(period);
  o.clear_buffers();
  return render(o, ticks, n);
}

TEST(LfoNoise, BrownAndRedStepEvery256Samples) {
  // Ticks of 100 samples: filter steps at 256, 512, 768, ... samples.
  const std::vector<float> v = noise_run<dsp::LfoOscNoiseBrown>(0.1f, 10, 100);
  const bool changed[10] = {false, false, true, false, false, true, false, true, false, false};
  float prev = 0;
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(v[size_t(i)] != prev, changed[i]) << i;
    prev = v[size_t(i)];
  }
  // A tick of 1000 samples makes three steps: the same as ticks of 256, 256, 256 and 232.
  const std::vector<float> one = noise_run<dsp::LfoOscNoiseRed>(0.1f, 1, 1000);
  dsp::LfoOscNoiseRed r;
  r.set_period(0.1f);
  r.clear_buffers();
  for (long n : {256L, 256L, 256L, 232L}) {
    r.tick(n);
  }
  EXPECT_EQ(one[0], r.get_val());
  // ... and 232 samples wait: 24 more make the fourth step.
  r.tick(23);
  const float before = r.get_val();
  r.tick(1);
  EXPECT_NE(before, r.get_val());

  // Red noise starts from seed 1 without a clear.
  dsp::LfoOscNoiseRed fresh1;
  dsp::LfoOscNoiseRed fresh2;
  fresh1.tick(5000);
  fresh2.tick(5000);
  EXPECT_EQ(fresh1.get_val(), fresh2.get_val());
  EXPECT_NE(fresh1.get_val(), 0.0f);
}

TEST(LfoNoise, FilterFollowsThePeriodUpToItsLimit) {
  // Periods below about 13.3 ms at 44.1 kHz all give the limiting filter.
  EXPECT_EQ(noise_run<dsp::LfoOscNoiseBrown>(0.001f, 200, 256),
            noise_run<dsp::LfoOscNoiseBrown>(0.005f, 200, 256));
  EXPECT_NE(noise_run<dsp::LfoOscNoiseBrown>(0.02f, 200, 256),
            noise_run<dsp::LfoOscNoiseBrown>(0.005f, 200, 256));

  // A longer period gives a slower wander: the mean step between filter outputs, relative
  // to the output's spread, falls with the period; the red noise is smoother still.
  auto roughness = [](const std::vector<float>& v) {
    double d = 0;
    double m = 0;
    double m2 = 0;
    for (size_t i = 0; i < v.size(); ++i) {
      m += v[i];
      m2 += double(v[i]) * v[i];
      if (i > 0) {
        d += std::fabs(v[i] - v[i - 1]);
      }
    }
    m /= double(v.size());
    const double sd = std::sqrt(m2 / double(v.size()) - m * m);
    return d / double(v.size() - 1) / sd;
  };
  const double brown_fast = roughness(noise_run<dsp::LfoOscNoiseBrown>(0.05f, 20000, 256));
  const double brown_slow = roughness(noise_run<dsp::LfoOscNoiseBrown>(1.0f, 20000, 256));
  const double red_slow = roughness(noise_run<dsp::LfoOscNoiseRed>(1.0f, 20000, 256));
  EXPECT_LT(brown_slow, 0.5 * brown_fast);
  EXPECT_LT(red_slow, 0.5 * brown_slow);
}

TEST(LfoNoise, ChaosIsASineBetweenEvents) {
  dsp::LfoOscChaosin c;
  c.set_period(1.0f);  // calm for 29400 samples
  dsp::LfoOscSin s;
  long t = 0;
  for (; t + 64 < 29400; t += 64) {
    c.tick(64);
    s.tick(64);
    ASSERT_NEAR(c.get_val(), s.get_val(), 1e-6) << t;
  }
  // Events then bend the phase: within a few periods the value leaves the sine clearly, and
  // every event ends back on it. Each instance draws its events from a seed of its own (its
  // address), and an event lasts up to four periods: a minute of them holds enough events for
  // any seed, where ten seconds held a single one for about one seed in two hundred.
  double max_dev = 0;
  int calm_after_event = 0;
  bool in_event = false;
  for (; t < 60 * 44100; t += 64) {
    c.tick(64);
    s.tick(64);
    const double dev = std::fabs(c.get_val() - s.get_val());
    max_dev = std::max(max_dev, dev);
    if (dev > 0.01) {
      in_event = true;
    } else if (dev < 1e-6 && in_event) {
      in_event = false;
      ++calm_after_event;
    }
    ASSERT_LE(std::fabs(c.get_val()), 1.0f + 1e-6f);
  }
  EXPECT_GT(max_dev, 0.1);
  EXPECT_GE(calm_after_event, 2);

  // A fresh chaos LFO has its first event 256 samples after construction, and the event runs
  // 0.25 to 4 periods: over one period its offset shows. A bump's size is drawn from the
  // instance's seed and may be too small to see (about one seed in three hundred): of eight
  // instances, one at least shows it.
  dsp::LfoOscChaosin fresh[8];
  dsp::LfoOscSin ref;
  ref.tick(255);
  for (dsp::LfoOscChaosin& f : fresh) {
    f.tick(255);
    EXPECT_NEAR(f.get_val(), ref.get_val(), 1e-9);
  }
  double dev[std::size(fresh)] = {};
  for (int i = 0; i < 44100 / 64; ++i) {
    ref.tick(64);
    for (size_t k = 0; k < std::size(fresh); ++k) {
      fresh[k].tick(64);
      dev[k] = std::max(dev[k], double(std::fabs(fresh[k].get_val() - ref.get_val())));
    }
  }
  const size_t shown = size_t(std::max_element(std::begin(dev), std::end(dev)) - std::begin(dev));
  EXPECT_GT(dev[shown], 1e-4);

  // Clearing ends an event at once.
  fresh[shown].clear_buffers();
  EXPECT_NEAR(fresh[shown].get_val(), ref.get_val(), 1e-6);
}

TEST(LfoModule, FreshModuleAndKindSwitch) {
  dsp::LfoModule lfo;
  EXPECT_EQ(lfo.get_val(), 0.0f);
  lfo.tick(11025);
  EXPECT_NEAR(lfo.get_val(), 1.0f, 1e-6f);

  // Sine at phase 0.3 switched to saw: saw at 0.3.
  dsp::LfoModule m;
  m.set_phase(0.3);
  m.set_type(3);
  EXPECT_NEAR(m.get_val(), -0.4f, 1e-6f);
  EXPECT_NEAR(m.get_phase(), 0.3, 1e-12);

  // A kind outside 0..9 selects the sine, keeping the phase.
  for (int bad : {10, -1, 42}) {
    m.set_type(3);
    m.set_type(bad);
    EXPECT_EQ(m.get_type(), 0) << bad;
    EXPECT_NEAR(m.get_val(), std::sin(2 * kPi * 0.3), 0.011) << bad;
  }
}

TEST(LfoModule, SameKindKeepsTheRandomState) {
  dsp::LfoModule a;
  dsp::LfoModule b;
  a.set_type(5);
  b.set_type(5);
  a.clear_buffers();
  b.clear_buffers();
  a.tick(64);
  b.tick(64);
  a.set_type(5);
  a.tick(64);
  b.tick(64);
  EXPECT_EQ(a.get_val(), b.get_val());
  // A zero-length tick still draws a new white-noise value.
  const float before = a.get_val();
  a.tick(0);
  EXPECT_NE(a.get_val(), before);
}

TEST(LfoModule, VariationsReachTheNPhaseOnlyForIndexes0And1) {
  dsp::LfoModule m;
  m.set_variation(1, 0.5f);  // kept while another kind runs
  m.set_type(8);
  EXPECT_TRUE(m.is_using_variation(1));
  m.set_variation(2, 1.0f);  // ignored
  m.set_variation(-1, 1.0f);
  m.tick(44100);
  EXPECT_NEAR(m.get_phase(), 0.2, 1e-9);  // 5 phases
}

TEST(LfoModule, SampleAndHoldChangesOnlyAtHoldInstants) {
  dsp::LfoModule m;
  m._snh = 0.25f;  // 11025 samples at 1 s, 44.1 kHz
  m.update_snh();
  std::vector<long> changes;
  float prev = m.get_val();
  std::vector<float> held;
  for (long t = 64; t <= 4 * 44100; t += 64) {
    m.tick(64);
    if (m.get_val() != prev) {
      changes.push_back(t);
      held.push_back(m.get_val());
      prev = m.get_val();
    }
  }
  ASSERT_GE(changes.size(), 15u);
  for (size_t i = 0; i < changes.size(); ++i) {
    // The block that contains the instant k * 11025 shows the change.
    const long instant = long(i + 1) * 11025;
    EXPECT_GE(changes[i], instant) << i;
    EXPECT_LT(changes[i], instant + 64) << i;
  }
  // Held values are the sine at the hold instants themselves, not at the ends of the blocks
  // that contain them: 1, 0, -1, 0, ... (at the zero crossings a block end would be off by
  // up to 0.009).
  EXPECT_NEAR(held[0], 1.0f, 1e-5f);
  EXPECT_NEAR(held[1], 0.0f, 1e-4f);
  EXPECT_NEAR(held[2], -1.0f, 1e-5f);
  EXPECT_NEAR(held[3], 0.0f, 1e-4f);

  // Clearing resets the generator's phase but not the held value.
  const float h = m.get_val();
  m.clear_buffers();
  EXPECT_EQ(m.get_phase(), 0.0);
  EXPECT_EQ(m.get_val(), h);

  // 0.000001 or less is off: the output follows the generator again.
  m._snh = 0.000001f;
  m.update_snh();
  m.tick(11025);
  EXPECT_NEAR(m.get_val(), 1.0f, 1e-6f);
}

TEST(LfoModule, SmoothingFollowsAJumpIn98PercentOfItsTime) {
  dsp::LfoModule m;
  m.set_type(2);  // square: +1 at phase 0
  m._smooth = 0.5f;
  m.update_smooth();
  EXPECT_EQ(m.get_val(), 1.0f);
  m.set_phase(0.5);  // the generator jumps to -1; the smoothed value stays
  EXPECT_EQ(m.get_val(), 1.0f);
  // 0.5 period = 22050 samples, in blocks of 50.
  float quarter = 0;
  for (int b = 1; b <= 441; ++b) {
    m.tick(50);
    if (b == 110) {
      quarter = m.get_val();
    }
  }
  const double done = (1.0 - m.get_val()) / 2.0;
  EXPECT_GT(done, 0.975);
  EXPECT_LT(done, 0.99);
  EXPECT_GT((1.0 - quarter) / 2.0, 0.5);  // a glide, not a step
  EXPECT_LT((1.0 - quarter) / 2.0, 0.9);

  // A tick of 0 moves nothing.
  const float v = m.get_val();
  m.tick(0);
  EXPECT_EQ(m.get_val(), v);
}

// The module steps and reads the generators of some kinds past their table of virtual
// functions: for every kind, its values and phases are those of a bare generator of that kind
// driven through the table, bit for bit, over blocks of any length and across a phase set.
// (All but the chaos, whose draws keep a seed of their own instance's through a clear.)
TEST(LfoModule, ValuesAndPhasesAreTheBareGenerators) {
  const auto make = [](int kind) -> std::unique_ptr<dsp::LfoOscInterface> {
    switch (kind) {
      case 0: return std::make_unique<dsp::LfoOscSin>();
      case 1: return std::make_unique<dsp::LfoOscTriangle>();
      case 2: return std::make_unique<dsp::LfoOscSquare>();
      case 3: return std::make_unique<dsp::LfoOscSaw>();
      case 4: return std::make_unique<dsp::LfoOscHalfCos>();
      case 5: return std::make_unique<dsp::LfoOscNoiseWhite>();
      case 6: return std::make_unique<dsp::LfoOscNoiseBrown>();
      case 7: return std::make_unique<dsp::LfoOscNoiseRed>();
      default: return std::make_unique<dsp::LfoOscNPhase>();
    }
  };
  const long lens[] = {1, 7, 8, 64, 333, 4096};
  for (int kind = 0; kind <= 8; ++kind) {
    dsp::LfoModule m;
    m.set_sample_freq(48000);
    m.set_period(0.37f);
    m.set_type(kind);
    const std::unique_ptr<dsp::LfoOscInterface> osc = make(kind);
    dsp::LfoOscInterface& g = *osc;
    g.set_sample_freq(48000);
    g.set_period(0.37f);
    g.set_variation(0, 0.0f);
    g.set_variation(1, 0.0f);
    // The noises' draws start from the seed a clear sets (a fresh one's is its address).
    m.clear_buffers();
    g.clear_buffers();
    g.set_phase(0);
    for (int b = 0; b < 600; ++b) {
      if (b == 300) {
        m.set_phase(0.6);
        g.set_phase(0.6);
      }
      const long n = lens[b % std::size(lens)];
      m.tick(n);
      g.tick(n);
      ASSERT_EQ(m.get_val(), g.get_val()) << "kind " << kind << ", block " << b;
      ASSERT_EQ(m.get_phase(), g.get_phase()) << "kind " << kind << ", block " << b;
    }
  }
}

}  // namespace
