/*
 * Checks a floating-point number of four 28-bit limbs with an exponent that counts whole limbs,
 * and the limb integer that serves as its mantissa. Most tests build values from doubles or small
 * integers, apply an operation in place and convert back with to_dbl(). Where a double is too
 * coarse to show the error, the difference is formed in the type itself and its bit exponent is
 * bounded. The last test works on the limb integer directly.
 */
#include "zolt/math/FloatMultiPrec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <stdexcept>
#include <vector>

namespace zolt::math {
namespace {

using Flt = FloatMultiPrec<4>;

Flt from(double v) {
  Flt f;
  f.from_dbl(v);
  return f;
}

double bits_to_dbl(std::uint64_t b) {
  double d;
  std::memcpy(&d, &b, sizeof(d));
  return d;
}

TEST(FloatMultiPrec, FromDblLayout) {
  struct Row {
    double v;
    std::uint32_t limbs[4];
    int exp;
  };
  // Limb 3 holds the units of 2^(28 * exp) and each lower limb is worth 2^28 times less. So 0.5
  // becomes 2^27 with exponent -1, 2^28 becomes 1 with exponent 1, and 1.5 has its half in limb 2.
  // Zero has exponent 0.
  const std::vector<Row> rows = {
      {1.0, {0, 0, 0, 1}, 0},
      {0.5, {0, 0, 0, 1u << 27}, -1},
      {268435456.0, {0, 0, 0, 1}, 1},
      {3.0, {0, 0, 0, 3}, 0},
      {1.5, {0, 0, 1u << 27, 1}, 0},
      {0.0, {0, 0, 0, 0}, 0},
  };
  for (const auto& r : rows) {
    const Flt f = from(r.v);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(f.use_mant().get_limb(i), r.limbs[i]) << r.v << " limb " << i;
    }
    EXPECT_EQ(f.get_exp(), r.exp) << r.v;
  }
  EXPECT_TRUE(from(-2.0).is_neg());
  EXPECT_EQ(from(-2.0).use_mant().get_limb(3), 2u);
}

TEST(FloatMultiPrec, DoubleRoundTripEverywhere) {
  std::mt19937_64 rng(12345);
  std::vector<double> vals = {0.0, -0.0, 1.0, -1.0, 5e-324, -5e-324, 2.2250738585072014e-308,
                              2.2250738585072009e-308, std::numeric_limits<double>::max(),
                              -std::numeric_limits<double>::max(), 0.1, 1e23, 1e-300};
  for (int e = -1074; e <= 1023; ++e) {
    vals.push_back(std::ldexp(1.0, e));
  }
  for (int i = 0; i < 20000; ++i) {
    const double d = bits_to_dbl(rng());
    if (std::isfinite(d)) {
      vals.push_back(d);
    }
    // The mask keeps the sign and the 52 fraction bits and clears the exponent field.
    vals.push_back(bits_to_dbl(rng() & 0x800FFFFFFFFFFFFFull));  // subnormals
  }
  for (double v : vals) {
    const double back = from(v).to_dbl();
    // Compared bit by bit, so the sign counts too; only for zero is either sign accepted.
    EXPECT_EQ(std::memcmp(&back, &v, sizeof(v)) == 0 || (v == 0 && back == 0), true) << v;
  }
}

TEST(FloatMultiPrec, NonFiniteThrowsNaNText) {
  // Infinities are refused with the same text as NaN.
  for (double v : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                   std::numeric_limits<double>::quiet_NaN()}) {
    Flt f;
    try {
      f.from_dbl(v);
      ADD_FAILURE() << "no error for " << v;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "zolt::math::FloatMultiPrec::from_dbl(): provided data is NaN");
    }
  }
}

TEST(FloatMultiPrec, ToDblRoundsHalfAwayAndSaturates) {
  // 1 + 2^-53 (a tie at 54 bits) goes away from zero; below the tie stays.
  Flt tie = from(1.0);
  // 2^-53 is half the distance from 1 to the next double. Rounding to even would give 1.0 here, so
  // this tells the two rules apart.
  Flt half_ulp(1);
  half_ulp.scale2_int(-53);
  tie += half_ulp;
  EXPECT_EQ(tie.to_dbl(), 1.0 + std::ldexp(1.0, -52));
  Flt below = from(1.0);
  Flt small(1);
  small.scale2_int(-54);
  below += small;
  EXPECT_EQ(below.to_dbl(), 1.0);

  Flt huge = from(std::numeric_limits<double>::max());
  huge *= Flt(2);
  EXPECT_EQ(huge.to_dbl(), HUGE_VAL);
  huge.neg();
  EXPECT_EQ(huge.to_dbl(), -HUGE_VAL);

  Flt tiny(1);
  tiny.scale2_int(-1075);
  EXPECT_EQ(tiny.to_dbl(), 5e-324);  // half of the smallest subnormal rounds up
  tiny.scale2_int(-1);
  EXPECT_EQ(tiny.to_dbl(), 0.0);
}

TEST(FloatMultiPrec, AdditionAcrossExponents) {
  Flt a = from(1.0);
  Flt t(1);
  // 2^-200 lies far below the last of the mantissa's 112 bits, so the sum must equal 1 exactly.
  t.scale2_int(-200);
  a += t;
  EXPECT_TRUE(a == from(1.0));

  Flt z = from(1.0);
  z -= from(1.0);
  EXPECT_TRUE(z.is_zero());
  // Full cancellation also resets the exponent, so zero has the same form as one made from 0.0.
  EXPECT_EQ(z.get_exp(), 0);

  // 2^100 + 1 - 2^100 is exact within 112 bits.
  Flt b = from(std::ldexp(1.0, 100));
  b += Flt(1);
  b -= from(std::ldexp(1.0, 100));
  EXPECT_TRUE(b == Flt(1));

  Flt c = from(-3.5);
  c += from(1.25);
  EXPECT_EQ(c.to_dbl(), -2.25);
  c += from(0.25);
  c += from(2.0);
  EXPECT_TRUE(c.is_zero());
}

TEST(FloatMultiPrec, FloorTable) {
  // Negative values with a fraction go down, even -1e-300 to -1. The values around 2^28 have their
  // integer part spread over a limb boundary or just past it.
  const std::vector<std::pair<double, double>> rows = {
      {2.5, 2.0},   {-2.5, -3.0}, {-3.0, -3.0},     {0.25, 0.0},         {-0.25, -1.0},
      {0.0, 0.0},   {1e30, 1e30}, {-1e-300, -1.0}, {268435456.75, 268435456.0},
      {-268435456.5, -268435457.0}, {4503599627370495.5, 4503599627370495.0},
  };
  for (const auto& [v, want] : rows) {
    Flt f = from(v);
    f.floor();
    EXPECT_EQ(f.to_dbl(), want) << v;
  }
}

TEST(FloatMultiPrec, ReciprocalDivisionAndLog2) {
  // One tenth has no finite binary form, so the product with 10 may miss 1 by a few last bits; an
  // exact result is accepted as well.
  Flt r(10);
  r.recip();
  Flt p = r;
  p *= Flt(10);
  Flt err = p;
  err -= Flt(1);
  // Within the last bits of the 112-bit mantissa.
  EXPECT_TRUE(err.is_zero() || err.get_bit_exp() <= -108);

  Flt q = from(1.0);
  q /= from(3.0);
  q *= from(3.0);
  q -= Flt(1);
  EXPECT_TRUE(q.is_zero() || q.get_bit_exp() <= -108);

  Flt zero;
  zero /= from(-2.0);
  EXPECT_TRUE(zero.is_zero());

  Flt l8(8);
  l8.log2();
  EXPECT_TRUE(l8 == Flt(3));

  // log2(10) = 3.32192809488736234787031942948939017586...
  Flt l10(10);
  l10.log2();
  // One double holds only 53 bits of log2(10). The second adds the next ones, which makes the
  // reference fine enough for the 2^-100 bound.
  Flt ref = from(3.321928094887362);
  Flt rest = from(1.661617516973592e-16);
  ref += rest;
  Flt diff = l10;
  diff -= ref;
  EXPECT_TRUE(diff.is_zero() || diff.get_bit_exp() <= -100);
  EXPECT_EQ(l10.to_dbl(), 3.321928094887362);

  Flt lhalf = from(0.375);
  lhalf.log2();
  EXPECT_NEAR(lhalf.to_dbl(), std::log2(0.375), 1e-15);
}

TEST(FloatMultiPrec, ScaleAndUnderflow) {
  Flt a = from(3.0);
  a.scale2_int(-1);
  EXPECT_EQ(a.to_dbl(), 1.5);
  a.scale2_int(60);
  EXPECT_EQ(a.to_dbl(), std::ldexp(1.5, 60));

  Flt s(1);
  int steps = 0;
  // After 21 steps the exponent is -2100000000, still above the limit of 28 * -76695843 =
  // -2147483604; step 22 passes it. The bound of 100 ends the loop if zero is never reached.
  while (!s.is_zero() && steps < 100) {
    s.scale2_int(-100000000);
    ++steps;
  }
  EXPECT_TRUE(s.is_zero());
  EXPECT_EQ(s.get_exp(), 0);
  EXPECT_EQ(steps, 22);  // 2^-2.2e9 is below 2^(28 * -76695843)

  Flt m(1);
  m.scale2_int(-1000000000);
  Flt m2 = m;
  // The first product, 2^-2000000000, is still in range; the second would be 2^-3000000000 and
  // becomes zero.
  m2 *= m;
  m2 *= m;
  EXPECT_TRUE(m2.is_zero());
}

TEST(IntMultiPrec, MulNormaliseWindowAndRounding) {
  IntMultiPrec<4> a;
  a.set_limb(0, 1);
  IntMultiPrec<4> b = a;
  // The full product has eight limbs and the upper four are kept. 1 * 1 sits in the lowest limb
  // and must move up seven limbs to reach the top one, and the move is returned.
  EXPECT_EQ(a.mul_normalise(b, true), 7);
  EXPECT_EQ(a.get_limb(3), 1u);
  EXPECT_EQ(a.get_limb(0), 0u);

  // (2^112 - 1)^2: rounding carries through all kept limbs into a new top limb.
  IntMultiPrec<4> m;
  for (int i = 0; i < 4; ++i) {
    m.set_limb(i, IntMultiPrec<4>::LIMB_MASK);
  }
  IntMultiPrec<4> m2 = m;
  // The square is 2^224 - 2^113 + 1. Its upper 112 bits are 2^112 - 2, hence a lowest limb one
  // below the mask, and no move is needed.
  EXPECT_EQ(m2.mul_normalise(m, false), 0);
  EXPECT_EQ(m2.get_limb(3), IntMultiPrec<4>::LIMB_MASK);
  EXPECT_EQ(m2.get_limb(0), IntMultiPrec<4>::LIMB_MASK - 1);

  IntMultiPrec<4> z;
  z.set_neg(true);
  // A zero product returns no move and loses the sign set above.
  EXPECT_EQ(z.mul_normalise(m, true), 0);
  EXPECT_TRUE(z.is_zero());
  EXPECT_FALSE(z.is_neg());

  IntMultiPrec<4> s;
  s.set_limb(0, 5);
  // With the flag set the bit shifted out rounds up: 5 gives 3. Without it the bit is dropped: 3
  // gives 1.
  s.shift_right(1, true);
  EXPECT_EQ(s.get_limb(0), 3u);
  s.shift_right(1, false);
  EXPECT_EQ(s.get_limb(0), 1u);
}

}  // namespace
}  // namespace zolt::math
