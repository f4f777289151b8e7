/*
 * Checks a signed 32.32 fixed-point number, held as an integer part and an unsigned fraction in
 * units of 2^-32. The value is their sum, so the fraction counts upwards for negative numbers too.
 * Conversion, arithmetic and comparison are all checked against this layout.
 */
#include "zolt/math/FixedPoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using zolt::math::FixedPoint;

TEST(FixedPointTest, ConversionFromDoubleFloorsAndTruncates) {
  struct Case {
    double val;
    std::int32_t int_val;
    std::uint32_t frac_val;
  };
  // -0.25 is stored as -1 + 0.75, and 0.75 * 2^32 is 0xC0000000. One third has no exact fraction
  // and is cut to 0x55555555; the error stays below 2^-32, about 2.3e-10, inside the 1e-9 allowed
  // below.
  const Case cases[] = {
      {0.0, 0, 0u},
      {1.0, 1, 0u},
      {0.5, 0, 0x80000000u},
      {0.25, 0, 0x40000000u},
      {-0.25, -1, 0xC0000000u},
      {2.75, 2, 0xC0000000u},
      {1.0 / 3.0, 0, 0x55555555u},
      {-3.0, -3, 0u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.val);
    const FixedPoint fp(c.val);
    EXPECT_EQ(fp.get_int_val(), c.int_val);
    EXPECT_EQ(fp.get_frac_val(), c.frac_val);
    EXPECT_NEAR(fp.get_val_dbl(), c.val, 1e-9);
  }
}

TEST(FixedPointTest, ValuesOutsideTheRangeSaturateAndNanGivesZero) {
  EXPECT_EQ(FixedPoint(1e12).get_int_val(), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(FixedPoint(-1e12).get_int_val(), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(FixedPoint(std::numeric_limits<double>::infinity()).get_int_val(),
            std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(FixedPoint(std::nan("")), FixedPoint());
}

TEST(FixedPointTest, ArithmeticWorksOnTheWholeValue) {
  // The fraction carries into the integer part and borrows from it.
  FixedPoint a(0, 0xC0000000u);  // 0.75
  // 0.75 + 0.5: the fractions add up to 0x140000000, whose bit 32 goes to the integer part and
  // gives 1.25.
  a += FixedPoint(0, 0x80000000u);
  EXPECT_EQ(a, FixedPoint(1, 0x40000000u));
  a -= FixedPoint(2, 0);
  EXPECT_EQ(a, FixedPoint(-1, 0x40000000u));  // -0.75
  EXPECT_DOUBLE_EQ(a.get_val_dbl(), -0.75);

  FixedPoint r(0.375);
  r *= 8;
  EXPECT_EQ(r, FixedPoint(3, 0));
  r >>= 1;
  EXPECT_EQ(r, FixedPoint(1, 0x80000000u));
  EXPECT_EQ((-FixedPoint(0.5)).get_int_val(), -1);
  EXPECT_EQ((-FixedPoint(0.5)).get_frac_val(), 0x80000000u);
  EXPECT_LT(FixedPoint(-0.5), FixedPoint(0.25));

  // Wrap-around instead of overflow.
  FixedPoint top(std::numeric_limits<std::int32_t>::max(), 0xFFFFFFFFu);
  // One unit of 2^-32 on the largest value carries through the full fraction into the sign.
  top += FixedPoint(0, 1);
  EXPECT_EQ(top.get_int_val(), std::numeric_limits<std::int32_t>::min());
}

}  // namespace
