// The waveshaper tables of the distortion algorithms, measured through their lookup.

#include "dsp/FastExp2.h"
#include "grindace/DistType.h"
#include "grindace/DistoDspBounce.h"
#include "grindace/DistoDspValve.h"
#include "grindace/DistoDspZippy.h"
#include "grindace/WshpTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr float INF = std::numeric_limits<float>::infinity();
// A NaN compares false with every number, so which end a lookup gives for it depends on how its
// range test is written. The checks below pin the upper end for a NaN of either sign.
constexpr float NAN_F = std::numeric_limits<float>::quiet_NaN();

// Ends, out-of-range and non-finite inputs, and the curve at the sample points inside.
template <class T, class F>
void check_ends_and_points(const char* name, int lo, int hi) {
  SCOPED_TRACE(name);
  // The build comes before any read of the table. Each test asks for it itself, so each can run
  // alone or in any order.
  T::init_coef();
  const F fnc{};
  const float lo_v = float(fnc(lo));
  const float hi_v = float(fnc(hi));
  EXPECT_EQ(T::get_val_minus_inf(), lo_v);
  EXPECT_EQ(T::get_val_plus_inf(), hi_v);
  EXPECT_EQ(T::eval(NAN_F), hi_v);
  EXPECT_EQ(T::eval(-NAN_F), hi_v);
  EXPECT_EQ(T::eval(INF), hi_v);
  EXPECT_EQ(T::eval(-INF), lo_v);
  // Finite, but far beyond what an int holds: the range must be settled before the input becomes
  // an index.
  EXPECT_EQ(T::eval(3e38f), hi_v);
  EXPECT_EQ(T::eval(-3e38f), lo_v);
  // The upper end already counts as outside, so the loop below stops short of hi. The lower end is
  // still inside: the loop starts on it, and the next float below it must give the end value.
  EXPECT_EQ(T::eval(float(hi)), hi_v);
  EXPECT_EQ(T::eval(std::nextafter(float(lo), -INF)), lo_v);
  EXPECT_EQ(T::eval(float(lo) - 1e9f), lo_v);
  // Inside, the cubic meets the function at every integer (up to the rounding of the
  // coefficients of the absolute-input form).
  for (int k = lo; k < hi; ++k) {
    const double f = fnc(k);
    // An error in a coefficient is multiplied by powers of the input, so the allowance grows with
    // its square: 2e-5 at 0, about 2e-3 at 10.
    EXPECT_NEAR(T::eval(float(k)), f, 2e-5 * (1 + std::fabs(k) * std::fabs(k))) << "x = " << k;
  }
}

// The bounds passed must be the table's own range, and the functor the one it is built from, since
// the expected values are computed from that functor.
TEST(WshpTable, EveryTableHoldsItsEndsAndSamplePoints) {
  using namespace DistType;
  check_ends_and_points<WshpTable<64, FncTubeAtan>, FncTubeAtan>("atan", -64, 64);
  check_ends_and_points<WshpTable<128, FncTubeInv>, FncTubeInv>("inv", -128, 128);
  check_ends_and_points<WshpTable<32, FncTubeLog>, FncTubeLog>("log", -32, 32);
  check_ends_and_points<WshpTable<32, FuncAbs>, FuncAbs>("abs", -32, 32);
  check_ends_and_points<WshpTable<32, FuncLowDist>, FuncLowDist>("lowdist", -32, 32);
  check_ends_and_points<WshpTable<32, FncDizi1>, FncDizi1>("dizi1", -32, 32);
  check_ends_and_points<WshpTable<15, FncTubeAsym2>, FncTubeAsym2>("asym2", -15, 15);
  check_ends_and_points<WshpTable<12, FncTubeAsym1>, FncTubeAsym1>("asym1", -12, 12);
  check_ends_and_points<WshpTable<12, FncTubeAsym3>, FncTubeAsym3>("asym3", -12, 12);
  check_ends_and_points<WshpTable<12, FncTubeDizi>, FncTubeDizi>("tubedizi", -12, 12);
  check_ends_and_points<WshpTable<4, FncPunch>, FncPunch>("punch", -4, 4);
  // The tables of Valve, Bounce, Zippy and Hip (Hip's is the type of Zippy's).
  check_ends_and_points<DistoDspValve::Table, dsp::WsInterFtorTanh>("valve", -8, 8);
  check_ends_and_points<DistoDspBounce::Table, dsp::WsInterFtorTanh>("bounce", -8, 8);
  check_ends_and_points<DistoDspZippy::Table, dsp::WsInterFtorAsym1>("zippy", -4, 4);
}

// The ends as literal numbers. The test above takes them from the functors and would follow a
// changed shaping function; this one fails.
TEST(WshpTable, EndValuesAsStored) {
  using namespace DistType;
  struct Case {
    const char* name;
    float lo;
    float hi;
    float got_lo;
    float got_hi;
  };
  // The argument only carries the table's type; the values are read through static calls after the
  // build.
  auto ends = [](auto t) {
    using T = decltype(t);
    T::init_coef();
    return std::pair<float, float>(T::get_val_minus_inf(), T::get_val_plus_inf());
  };
  const auto asym3 = ends(WshpTable<12, FncTubeAsym3>{});
  const auto tdizi = ends(WshpTable<12, FncTubeDizi>{});
  const auto dizi1 = ends(WshpTable<32, FncDizi1>{});
  const auto asym1 = ends(WshpTable<12, FncTubeAsym1>{});
  const auto lowd = ends(WshpTable<32, FuncLowDist>{});
  const auto atan = ends(WshpTable<64, FncTubeAtan>{});
  const auto inv = ends(WshpTable<128, FncTubeInv>{});
  const auto log = ends(WshpTable<32, FncTubeLog>{});
  const auto asym2 = ends(WshpTable<15, FncTubeAsym2>{});
  const auto punch = ends(WshpTable<4, FncPunch>{});
  // Punch has its positive value at the low end: sin(4) is -0.756802, and the sign turns with the
  // input.
  const Case cases[] = {
      {"asym3", -0.99999613f, 1.0000106f, asym3.first, asym3.second},
      {"tubedizi", -0.99999481f, 0.99999481f, tdizi.first, tdizi.second},
      {"dizi1", -1.0f, 1.0f, dizi1.first, dizi1.second},
      {"asym1", -2.4424441f, 1.0f, asym1.first, asym1.second},
      {"lowdist", -0.96232706f, 0.96232706f, lowd.first, lowd.second},
      {"atan", -0.993668f, 0.993668f, atan.first, atan.second},
      {"inv", -0.992248f, 0.992248f, inv.first, inv.second},
      {"log", -3.496508f, 3.496508f, log.first, log.second},
      {"asym2", -0.99999994f, 1.0000086f, asym2.first, asym2.second},
      {"punch", 0.756802f, -0.756802f, punch.first, punch.second},
  };
  for (const Case& c : cases) {
    // The tolerance is relative, about 2.4e-6 for asym1's -2.4424441. The absolute value keeps it
    // positive for negative ends.
    EXPECT_NEAR(c.got_lo, c.lo, 1e-6f * std::fabs(c.lo)) << c.name;
    EXPECT_NEAR(c.got_hi, c.hi, 1e-6f * std::fabs(c.hi)) << c.name;
  }
}

TEST(WshpTable, CheckpointsInsideTheRange) {
  using namespace DistType;
  using Abs = WshpTable<32, FuncAbs>;
  using LowDist = WshpTable<32, FuncLowDist>;
  using Dizi1 = WshpTable<32, FncDizi1>;
  using Punch = WshpTable<4, FncPunch>;
  Abs::init_coef();
  LowDist::init_coef();
  Dizi1::init_coef();
  Punch::init_coef();
  struct Case {
    // A plain function pointer lets tables of different types share one list. The lookups run only
    // in the loop below, after all four builds.
    float (*eval)(float);
    float x;
    float y;
    float tol;
  };
  // Between 0 and 1 the rectifier's cubic has values 0 and 1 and slopes 0 and 1, which gives 2x^2
  // - x^3: 0.5 - 0.125 = 0.375 at 0.5, and 0.109375 at 0.25. These are exact in binary, hence the
  // zero tolerance.
  const Case cases[] = {
      // The rectifier's knee is rounded: the central difference at 0 is 0.
      {&Abs::eval, 0.5f, 0.375f, 0},
      {&Abs::eval, -0.5f, 0.375f, 0},
      {&Abs::eval, 0.25f, 0.109375f, 0},
      {&Abs::eval, -0.25f, 0.109375f, 0},
      {&Abs::eval, 1.0f, 1.0f, 0},
      {&Abs::eval, -1.0f, 1.0f, 0},
      {&Abs::eval, 2.5f, 2.5f, 0},
      {&Abs::eval, -2.5f, 2.5f, 0},
      // Small inputs come out inverted: the cubic follows the slope of about -4 at 0.
      {&LowDist::eval, 0.5f, -0.55736208f, 6e-8f},
      {&LowDist::eval, -0.5f, 0.55736208f, 6e-8f},
      {&LowDist::eval, 0.25f, -0.5838f, 1e-4f},
      {&LowDist::eval, -0.25f, 0.5838f, 1e-4f},
      {&LowDist::eval, 1.0f, 0.0300581f, 1e-6f},
      // The sample point 1.9502129, up to the rounding of the absolute-input coefficients.
      {&Dizi1::eval, 3.0f, 1.9502129f, 3e-6f},
      {&Dizi1::eval, -3.0f, -1.9502129f, 3e-6f},
      // The sine folds back: beyond the ends the value of the end.
      {&Punch::eval, -4.5f, 0.756802f, 1e-6f},
      {&Punch::eval, -1e6f, 0.756802f, 1e-6f},
      {&Punch::eval, 4.0f, -0.756802f, 1e-6f},
      {&Punch::eval, 1e6f, -0.756802f, 1e-6f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(c.eval(c.x), c.y, c.tol) << "x = " << c.x;
  }
}

TEST(WshpTable, SegmentsAreCubicsInTheAbsoluteInput) {
  using T = WshpTable<12, DistType::FncTubeAsym3>;
  T::init_coef();
  // Rows are c0 to c3 in powers of the input itself, not of its distance from the segment's start.
  // Both rows therefore give the same value where they meet: at 1 each sums to about 0.924234.
  const float want[2][4] = {{0, 0.99999994f, 0.19980757f, -0.27557319f},
                            {-0.31560466f, 2.0550213f, -0.96342099f, 0.14823875f}};
  for (int s = 0; s < 2; ++s) {
    // Segments count from the low end at -12, so the one starting at 0 has index 12.
    const float* c = T::use_coef(12 + s);
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(c[i], want[s][i], 1.5e-7f * (1 + std::fabs(want[s][i]))) << "segment " << s << " c" << i;
    }
  }
  // A second build request writes nothing.
  const float before = T::eval(0.7f);
  T::init_coef();
  EXPECT_EQ(T::eval(0.7f), before);
}

TEST(WshpTable, ShapingFunctionsAtTheirCheckpoints) {
  using namespace DistType;
  // Slopes at 0 by the table's central difference.
  auto slope0 = [](auto f) { return (f(1.0 / 2048) - f(-1.0 / 2048)) * 1024; };
  EXPECT_NEAR(slope0(FncTubeAsym3{}), 0.99999995, 1e-7);
  EXPECT_NEAR(slope0(FncTubeDizi{}), 0.99999992, 1e-7);
  EXPECT_NEAR(slope0(FncDizi1{}), 1.3331434, 1e-6);
  EXPECT_NEAR(slope0(FncTubeAsym1{}), 1.4917819, 1e-6);
  EXPECT_NEAR(slope0(FuncLowDist{}), -3.9880650, 1e-6);
  EXPECT_EQ(float(FncDizi1{}(3)), 1.9502129f);
  EXPECT_EQ(float(FncDizi1{}(-3)), -1.9502129f);
  // Larger in size than the end value -2.4424441 at -12: the curve is not monotonic, and its end
  // is not its extreme.
  EXPECT_NEAR(FncTubeAsym1{}(-7), -2.6177720, 1e-6);
  // The function itself. The table's cubic gives -0.55736208 at the same input, because it meets
  // the function only at integers.
  EXPECT_NEAR(FuncLowDist{}(0.5), -0.25302298, 1e-8);
  EXPECT_NEAR(FncTubeAsym2{}(-1), -0.689, 1e-3);
  EXPECT_NEAR(FncTubeDizi{}(3 * 3.141592653589793 / 4), 1.067, 1e-3);
}

TEST(FastExp2, ExactAtIntegersAndCloseBetween) {
  EXPECT_EQ(dsp::fast_exp2(0), 1.0f);
  EXPECT_EQ(dsp::fast_exp2(1), 2.0f);
  EXPECT_EQ(dsp::fast_exp2(-1), 0.5f);
  EXPECT_EQ(dsp::fast_exp2(10), 1024.0f);
  for (float x = -20; x < 20; x += 0.01f) {
    const double ref = std::exp2(double(x));
    // The ratio makes this a relative error, at most 0.36 %, which suits results from 2^-20 to
    // 2^20 alike.
    EXPECT_NEAR(dsp::fast_exp2(x) / ref, 1.0, 0.0036) << "x = " << x;
  }
}

TEST(FastLog2, CloseAtPowersOfTwoAndWithinAHundredthBetween) {
  // The float just below 1, not 1 itself.
  EXPECT_EQ(dsp::fast_log2(2), 0.99999994f);
  // The true value is about 3.3219; the approximation's own result is pinned here, some 0.0094
  // lower.
  EXPECT_NEAR(dsp::fast_log2(10), 3.3124998f, 2.5e-7f);
  for (int e = -20; e <= 20; ++e) {
    EXPECT_NEAR(dsp::fast_log2(std::ldexp(1.0f, e)), float(e), 1e-7f * (1 + std::abs(e))) << "2^" << e;
  }
  // Steps of 1 % are even on a logarithmic scale, about 70 to the octave, so every octave is
  // sampled equally densely.
  for (float g = 0.001f; g < 1000; g *= 1.01f) {
    const double err = double(dsp::fast_log2(g)) - std::log2(double(g));
    // The quadratic lies up to 0.0097 below log2 and up to 0.0054 above it.
    EXPECT_LE(err, 0.0056) << "g = " << g;
    EXPECT_GE(err, -0.0101) << "g = " << g;
  }
}

}  // namespace
