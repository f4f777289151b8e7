// Spline sine table and the table LFO.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "dsp/InterpFncPeriodic.h"
#include "dsp/Lfo.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

TEST(InterpFncPeriodic, SineTableWithinATenThousandth) {
  dsp::Lfo lfo;  // builds the table
  using T = dsp::Lfo::SinTable;
  ASSERT_TRUE(T::is_init());
  double worst = 0;
  for (int i = 0; i <= 16000; ++i) {
    const double p = i * 0.001;
    worst = std::max(worst, std::fabs(double(T::eval(p)) - std::sin(2 * kPi * p / 16)));
  }
  EXPECT_LT(worst, 0.0001);
  EXPECT_NEAR(T::eval(0), 0.0f, 2e-6f);
  EXPECT_NEAR(T::eval(8), 0.0f, 2e-6f);
  EXPECT_NEAR(T::eval(4), 1.0f, 2e-6f);
  EXPECT_NEAR(T::eval(12), -1.0f, 2e-6f);
  // Periodic: 16 is 0 again, negative positions wrap too.
  EXPECT_EQ(T::eval(16), T::eval(0));
  EXPECT_NEAR(T::eval(-4), -1.0f, 2e-6f);
  EXPECT_NEAR(T::eval(15.9), std::sin(2 * kPi * 15.9 / 16), 0.0001);
}

// Four positions at a time give eval's value bit for bit: the knots of the first periods either
// side of zero and the floats next to them, signed zeros and values too small to move the
// offset position, the ends of the range, and positions of every magnitude; each position is
// tried in each lane.
TEST(InterpFncPeriodic, LanesMatchEvalBitForBit) {
  dsp::Lfo lfo;  // builds the table
  using T = dsp::Lfo::SinTable;
  std::vector<float> pos = {0.0f, -0.0f, 1e-30f, -1e-30f, 1e-40f, -1e-40f, 1e-7f, -1e-7f, -0.1f, -15.9999f,
                            -16.00001f, 1048576.0f, -1048576.0f, 1048575.9f, -1048575.9f, 524287.97f};
  for (int k = -40; k <= 40; ++k) {
    const float f = float(k) * 0.5f;
    pos.insert(pos.end(), {f, std::nextafter(f, -1e9f), std::nextafter(f, 1e9f)});
  }
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> mag(-30.0f, 20.0f);
  for (int i = 0; i < 4000; ++i) pos.push_back(((i & 1) ? -1.0f : 1.0f) * std::exp2(mag(rng)));
  while (pos.size() % 4 != 0) pos.push_back(3.0f);
  int bad = 0;
  for (size_t i = 0; i < pos.size(); i += 4) {
    for (int rot = 0; rot < 4; ++rot) {
      alignas(16) float p[4];
      alignas(16) float y[4];
      for (int j = 0; j < 4; ++j) p[j] = pos[i + size_t((j + rot) % 4)];
      _mm_store_ps(y, T::eval_lanes(_mm_load_ps(p)));
      for (int j = 0; j < 4; ++j) {
        const float ref = T::eval(double(p[j]));
        if (std::memcmp(&ref, &y[j], sizeof(float)) != 0 && ++bad <= 5) {
          ADD_FAILURE() << "position " << p[j] << ": " << y[j] << " instead of " << ref;
        }
      }
    }
  }
  EXPECT_EQ(bad, 0);
}

dsp::Lfo make(int type, double period = 0.5) {
  dsp::Lfo lfo;
  lfo._type = type;
  lfo._period = period;
  lfo.update_param();
  return lfo;
}

double ideal(int type, double pos) {
  const double x = pos / 16;
  switch (type) {
    case 0: return std::sin(2 * kPi * x);
    case 1: return std::fabs(4 * x - 2) - 1;
    case 2: return x < 0.5 ? 1 : -1;
    case 3: return 2 * x - 1;
    case 4: return -std::cos(kPi * x);
    case 5: return 1 - 2 * x;
    case 6: return std::cos(kPi * x);
    default: return 0;
  }
}

TEST(Lfo, PeriodicKindsFollowTheirShapes) {
  EXPECT_STREQ(dsp::Lfo::WF_TYPE_NAME_0[0], "Sine");
  EXPECT_STREQ(dsp::Lfo::WF_TYPE_NAME_0[4], "Cos Up");
  EXPECT_STREQ(dsp::Lfo::WF_TYPE_NAME_0[9], "Red Noise");
  EXPECT_EQ(dsp::Lfo::WF_TYPE_NAME_0[10], nullptr);
  for (int type = 0; type <= 6; ++type) {
    dsp::Lfo lfo = make(type);
    // 0.5 s period, blocks of 50 samples: 441 blocks per period, two periods.
    double worst = 0;
    for (int b = 1; b <= 882; ++b) {
      lfo.tick(50);
      const double pos = std::fmod(b * 50 * 16.0 / 22050, 16.0);
      if (type == 2 && std::fabs(pos - 8) < 1e-6) {
        continue;
      }
      worst = std::max(worst, std::fabs(lfo.get_val() - ideal(type, pos)));
    }
    EXPECT_LT(worst, 1e-4) << type;
  }
  dsp::Lfo lfo = make(1);
  EXPECT_EQ(lfo.get_val(), 1.0f);
  lfo._pos = 8;
  EXPECT_EQ(lfo.get_val(), -1.0f);
  lfo._type = 2;
  EXPECT_EQ(lfo.get_val(), -1.0f);
  lfo._type = 10;
  EXPECT_EQ(lfo.get_val(), 0.0f);
  EXPECT_DOUBLE_EQ(dsp::Lfo()._step, 16.0 / 22050);
}

// The position wraps as fmod(pos + n step, 16) does, bit for bit, from wherever it stands:
// the edges of the quick wrap (just below and on 16 and 32, -0) and what it leaves to the
// library (negative, far out, not finite), for the periodic kinds and for Random.
TEST(Lfo, PositionWrapsAsFmodDoesAtEveryEdge) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double below16 = std::nextafter(16.0, 0.0);
  const double below32 = std::nextafter(32.0, 0.0);
  const double starts[] = {0.0,  -0.0,    1.5,      below16, 16.0,   below32, 32.0, std::nextafter(32.0, 64.0),
                           47.9, 1e6,     1e300,    -1e-300, -0.5,   -17.25,  inf,  -inf,
                           nan,  15.9999, 31.99999, 8.0,     -16.0,  4.0e-320};
  // Steps with n = 7: none, a little, one that lands 16 on 16, a whole period and more.
  const double steps[] = {0.0, 1e-17, 16.0 / 7, 1.0 / 3, 3.0, 1e-3, 5.0};
  auto same = [](double a, double b) {
    std::uint64_t x, y;
    std::memcpy(&x, &a, 8);
    std::memcpy(&y, &b, 8);
    return x == y || (std::isnan(a) && std::isnan(b));
  };
  for (const int type : {0, 3, 7}) {
    for (const double start : starts) {
      for (const double step : steps) {
        dsp::Lfo lfo = make(type);
        lfo._pos = start;
        lfo._step = step;
        lfo.tick(7);
        const double sum = start + 7.0 * step;
        const double want = type != 7 ? std::fmod(sum, 16.0) : (sum >= 16 ? std::fmod(sum, 16.0) : sum);
        EXPECT_TRUE(same(lfo._pos, want)) << type << " " << start << " " << step << ": " << lfo._pos << " vs "
                                          << want;
      }
    }
  }
}

TEST(Lfo, SinePeriodFromZeroCrossings) {
  dsp::Lfo lfo = make(0, 0.2);
  float prev = lfo.get_val();
  int ups = 0;
  for (int b = 0; b < 44100 / 10; ++b) {  // 1 s
    lfo.tick(10);
    const float v = lfo.get_val();
    ups += prev < 0 && v >= 0;
    prev = v;
  }
  EXPECT_EQ(ups, 5);
}

TEST(Lfo, RandomDrawsOncePerWrap) {
  dsp::Lfo lfo = make(7);
  std::vector<float> v;
  for (int b = 0; b < 3538; ++b) {  // just over 4 periods (22050 samples) in blocks of 25
    lfo.tick(25);
    v.push_back(lfo.get_val());
  }
  int changes = 0;
  for (size_t i = 1; i < v.size(); ++i) {
    changes += v[i] != v[i - 1];
  }
  EXPECT_EQ(changes, 4);
  EXPECT_NE(v.front(), v.back());
  // A tick across three periods draws once.
  dsp::Lfo a = make(7);
  dsp::Lfo b = make(7);
  a.tick(3 * 22050 + 10);
  b.tick(22050 + 10);
  EXPECT_EQ(a.get_val(), b.get_val());
  EXPECT_GE(a.get_val(), -1.0f);
  EXPECT_LT(a.get_val(), 1.0f);
}

TEST(Lfo, NoiseKindsStepEvery256SamplesWithoutMoving) {
  for (int type : {8, 9}) {
    dsp::Lfo lfo = make(type, 1.0);
    lfo.tick(255);
    EXPECT_EQ(lfo.get_val(), 0.0f);
    EXPECT_EQ(lfo._pos, 0.0);
    lfo.tick(1);
    EXPECT_NE(lfo.get_val(), 0.0f);
    // A long run wanders slowly: successive steps are small against the spread.
    std::vector<float> v;
    for (int i = 0; i < 20000; ++i) {
      lfo.tick(256);
      v.push_back(lfo.get_val());
    }
    double d = 0;
    double m2 = 0;
    for (size_t i = 1; i < v.size(); ++i) {
      d += std::fabs(v[i] - v[i - 1]);
      m2 += double(v[i]) * v[i];
    }
    EXPECT_LT(d / double(v.size()), 0.3 * std::sqrt(m2 / double(v.size()))) << type;
    EXPECT_EQ(lfo._pos, 0.0);
  }
  // The red noise is the brown noise through a second stage: smoother.
  dsp::Lfo brown = make(8, 1.0);
  dsp::Lfo red = make(9, 1.0);
  double db = 0;
  double dr = 0;
  float pb = 0;
  float pr = 0;
  for (int i = 0; i < 5000; ++i) {
    brown.tick(256);
    red.tick(256);
    db += std::fabs(brown.get_val() - pb);
    dr += std::fabs(red.get_val() - pr);
    pb = brown.get_val();
    pr = red.get_val();
  }
  EXPECT_LT(dr, db);
}

TEST(Lfo, ClearRestartsTheWaveform) {
  dsp::Lfo lfo = make(3);
  lfo.tick(10000);
  lfo.clear_buffers();
  EXPECT_EQ(lfo._pos, 0.0);
  EXPECT_EQ(lfo.get_val(), -1.0f);
}

}  // namespace
