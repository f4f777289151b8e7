// The finite tables: values on and between the knots, the ends, and what each NaN policy gives
// for inputs that are not on the line.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <vector>

#include "dsp/InterpFncFiniteAsym.h"

namespace {

struct Atan {
  double operator()(double x) const { return std::atan(x); }
};
// Odd ends: F(lo) and F(hi) differ from each other and from zero.
struct Shift {
  double operator()(double x) const { return 0.25 * x + 1.0; }
};

using LowAsym = dsp::InterpFncFiniteAsym<-3, 5, Shift>;
using HighAsym = dsp::InterpFncFiniteAsym<-3, 5, Shift, dsp::InterpNanPolicy::HIGH_END>;
using ZeroAsym = dsp::InterpFncFiniteAsym<-3, 5, Shift, dsp::InterpNanPolicy::ZERO>;
using LowSym = dsp::InterpFncFinite<8, Atan>;
using HighSym = dsp::InterpFncFinite<8, Atan, dsp::InterpNanPolicy::HIGH_END>;
using ZeroSym = dsp::InterpFncFinite<8, Atan, dsp::InterpNanPolicy::ZERO>;
// As many segments as the mixed lanes' 16-bit row offsets allow: the last row ends at byte 65296.
using Wide = dsp::InterpFncFinite<2040, Atan>;

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kMax = std::numeric_limits<float>::max();

template <class T>
void expect_table(double (*f)(double), float lo, float hi, float nan_val) {
  T::init_coef();
  ASSERT_TRUE(T::is_init());
  const float v_lo = float(f(lo));
  const float v_hi = float(f(hi));
  EXPECT_EQ(T::get_val_minus_inf(), v_lo);
  EXPECT_EQ(T::get_val_plus_inf(), v_hi);
  struct Case {
    float x;
    float want;
    float tol;
  };
  const float mid = 0.5f * (lo + hi) + 0.37f;  // between two knots
  const Case cases[] = {
      {kNan, nan_val, 0},
      {-kNan, nan_val, 0},
      {-kInf, v_lo, 0},
      {kInf, v_hi, 0},
      {-kMax, v_lo, 0},
      {kMax, v_hi, 0},
      {-3e9f, v_lo, 0},
      {3e9f, v_hi, 0},
      {std::nextafter(lo, -kInf), v_lo, 0},
      {lo, v_lo, 1e-6f},
      {std::nextafter(hi, -kInf), v_hi, 1e-5f},
      {hi, v_hi, 0},
      {lo + 1, float(f(lo + 1)), 1e-6f},
      {mid, float(f(mid)), 1e-2f},
  };
  for (const Case& c : cases) {
    const float got = T::eval(c.x);
    ASSERT_FALSE(std::isnan(got)) << c.x;
    EXPECT_NEAR(got, c.want, c.tol) << "x = " << c.x;
  }
}

double shift(double x) { return Shift{}(x); }
double atan_d(double x) { return std::atan(x); }

TEST(InterpFncFinite, EachNanPolicyOnAsymmetricTable) {
  expect_table<LowAsym>(shift, -3, 5, 0.25f * -3 + 1);
  expect_table<HighAsym>(shift, -3, 5, 0.25f * 5 + 1);
  expect_table<ZeroAsym>(shift, -3, 5, 0.0f);
}

TEST(InterpFncFinite, EachNanPolicyOnSymmetricTable) {
  expect_table<LowSym>(atan_d, -8, 8, float(std::atan(-8.0)));
  expect_table<HighSym>(atan_d, -8, 8, float(std::atan(8.0)));
  expect_table<ZeroSym>(atan_d, -8, 8, 0.0f);
}

TEST(InterpFncFinite, SymmetricFormIsTheAsymmetricTable) {
  static_assert(std::is_same_v<dsp::InterpFncFinite<8, Atan>, dsp::InterpFncFiniteAsym<-8, 8, Atan>>);
  static_assert(dsp::InterpFncFinite<8, Atan>::NAN_POLICY == dsp::InterpNanPolicy::LOW_END);
}

TEST(InterpFncFinite, SmoothBetweenKnots) {
  // Hermite pieces of width 1 with central-difference slopes: the curve stays within a hundredth
  // of atan everywhere (worst near the steep middle) and has no jump at the knots.
  LowSym::init_coef();
  float worst = 0;
  for (int k = -800; k < 800; ++k) {
    const float x = k * 0.01f;
    worst = std::max(worst, std::fabs(LowSym::eval(x) - float(std::atan(x))));
  }
  EXPECT_LT(worst, 1e-2f);
  for (int k = -7; k <= 7; ++k) {
    const float a = LowSym::eval(std::nextafter(float(k), -kInf));
    const float b = LowSym::eval(float(k));
    EXPECT_NEAR(a, b, 1e-5f) << k;
  }
}

}  // namespace

namespace {

// Four lanes at a time, and two, give eval's bits for inputs below, on, between and above the knots,
// the range's edges, signed zeros, infinities, huge values and NaNs, side by side in any mix.
template <class T>
void expect_lanes_match(float lo, float hi) {
  T::init_coef();
  std::vector<float> x = {kNan, -kNan, kInf, -kInf, kMax, -kMax, 0.0f, -0.0f, 1e-40f, -1e-40f, lo, hi,
                          std::nextafter(lo, -kInf), std::nextafter(lo, kInf), std::nextafter(hi, -kInf),
                          std::nextafter(hi, kInf), lo - 1.0f, hi + 1.0f, 3e9f, -3e9f};
  for (int i = 0; i <= 4000; ++i) x.push_back(lo - 2.0f + (hi - lo + 4.0f) * float(i) / 4000.0f);
  while (x.size() % 4 != 0) x.push_back(0.5f);
  // The sweep again in a scattered order, so the four lanes of a vector lie in different segments.
  const size_t n = x.size();
  for (size_t j = 0; j < n; ++j) x.push_back(x[(j * 997) % n]);
  for (size_t i = 0; i < x.size(); i += 4) {
    // Four lanes, then the two-lane form on each half (the other half's values beside it in
    // lanes 2 and 3, to be left out: zeros come out there).
    alignas(16) float y[4];
    alignas(16) float p[2][4];
    const __m128 v = _mm_loadu_ps(&x[i]);
    _mm_store_ps(y, T::eval_lanes(v));
    _mm_store_ps(p[0], T::eval_pair(v));
    _mm_store_ps(p[1], T::eval_pair(_mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 0, 3, 2))));
    for (size_t j = 0; j < 4; ++j) {
      const float ref = T::eval(x[i + j]);
      for (const float got : {y[j], p[j / 2][j % 2]}) {
        if (std::isnan(ref)) {
          EXPECT_TRUE(std::isnan(got)) << x[i + j];
        } else {
          EXPECT_EQ(std::signbit(ref), std::signbit(got)) << x[i + j];
          EXPECT_EQ(ref, got) << x[i + j];
        }
      }
    }
    for (const auto& q : p) {
      EXPECT_EQ(q[2], 0.0f);
      EXPECT_EQ(q[3], 0.0f);
    }
  }
}

}  // namespace

TEST(InterpFncFinite, LanesMatchEvalBitForBit) {
  expect_lanes_match<LowAsym>(-3, 5);
  expect_lanes_match<HighAsym>(-3, 5);
  expect_lanes_match<ZeroAsym>(-3, 5);
  expect_lanes_match<LowSym>(-8, 8);
  expect_lanes_match<HighSym>(-8, 8);
  expect_lanes_match<ZeroSym>(-8, 8);
}

// Each lane in a table of its own gives that table's eval bits: tables of other ranges, ends and
// NaN policies side by side, every table in every lane, over the edges of all their ranges and
// sweeps across them in a scattered order.
TEST(InterpFncFinite, MixedLanesGiveEachLanesTableBitForBit) {
  using Eval = float (*)(float);
  struct Table {
    dsp::InterpLaneTable data;
    Eval eval;
  };
  LowAsym::init_coef();
  HighSym::init_coef();
  ZeroAsym::init_coef();
  ZeroSym::init_coef();
  const Table tab[4] = {{LowAsym::lane_table(), &LowAsym::eval},
                        {HighSym::lane_table(), &HighSym::eval},
                        {ZeroAsym::lane_table(), &ZeroAsym::eval},
                        {ZeroSym::lane_table(), &ZeroSym::eval}};
  std::vector<float> x = {kNan, -kNan, kInf, -kInf, kMax, -kMax, 0.0f, -0.0f, 1e-40f, -1e-40f, 3e9f, -3e9f};
  for (const float edge : {-8.0f, -3.0f, 5.0f, 8.0f}) {
    for (const float e : {edge, std::nextafter(edge, -kInf), std::nextafter(edge, kInf), edge - 1.0f, edge + 1.0f}) {
      x.push_back(e);
    }
  }
  for (int i = 0; i <= 4000; ++i) x.push_back(-10.0f + 20.0f * float(i) / 4000.0f);
  const size_t n = x.size();
  for (size_t j = 0; j < n; ++j) x.push_back(x[(j * 997) % n]);
  while (x.size() % 4 != 0) x.push_back(0.5f);
  for (int rot = 0; rot < 4; ++rot) {
    dsp::InterpLaneTable data[4];
    for (int k = 0; k < 4; ++k) data[k] = tab[(k + rot) % 4].data;
    const dsp::InterpFncMixedLanes mixed(data);
    for (size_t i = 0; i < x.size(); i += 4) {
      alignas(16) float y[4];
      _mm_store_ps(y, mixed.eval(_mm_loadu_ps(&x[i])));
      for (size_t j = 0; j < 4; ++j) {
        const float ref = tab[(j + size_t(rot)) % 4].eval(x[i + j]);
        ASSERT_EQ(std::signbit(ref), std::signbit(y[j])) << "lane " << j << " rotation " << rot << " x " << x[i + j];
        ASSERT_EQ(ref, y[j]) << "lane " << j << " rotation " << rot << " x " << x[i + j];
      }
    }
  }
}

// A table of as many segments as the row offsets allow beside a small one, each in every lane:
// every row of the wide table, its ends and beyond, gives its eval bits.
TEST(InterpFncFinite, MixedLanesReachEveryRowOfTheWidestTable) {
  Wide::init_coef();
  LowAsym::init_coef();
  std::vector<float> x;
  for (int i = -8200; i <= 8200; ++i) x.push_back(0.25f * float(i) + 0.125f);
  for (const float e : {-2040.0f, 2040.0f, 2039.0f, -2039.0f}) {
    x.push_back(e);
    x.push_back(std::nextafter(e, -kInf));
    x.push_back(std::nextafter(e, kInf));
  }
  while (x.size() % 4 != 0) x.push_back(0.5f);
  for (int wide_lane = 0; wide_lane < 4; ++wide_lane) {
    dsp::InterpLaneTable data[4];
    for (int k = 0; k < 4; ++k) data[k] = (k == wide_lane) ? Wide::lane_table() : LowAsym::lane_table();
    const dsp::InterpFncMixedLanes mixed(data);
    for (size_t i = 0; i < x.size(); i += 4) {
      alignas(16) float y[4];
      // Each lane takes the samples of another quarter of the sweep.
      const size_t q = x.size() / 4;
      const float in[4] = {x[i / 4], x[q + i / 4], x[2 * q + i / 4], x[3 * q + i / 4]};
      _mm_store_ps(y, mixed.eval(_mm_loadu_ps(in)));
      for (int k = 0; k < 4; ++k) {
        const float ref = (k == wide_lane) ? Wide::eval(in[k]) : LowAsym::eval(in[k]);
        ASSERT_EQ(ref, y[k]) << "lane " << k << " wide lane " << wide_lane << " x " << in[k];
      }
    }
  }
}
