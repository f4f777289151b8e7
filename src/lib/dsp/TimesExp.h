#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace dsp {

// b x e^z for a value its user rounds to a normal float at once (or clamps into a range of them,
// each bound a float), the same float as b * std::exp(z) gives: e^z as 2^(j / 64) from a table,
// times 2^m, times a polynomial of the rest r (|r| <= ln 2 / 128, the series to r^4), within
// 2^-43 of exp, as libm's is within 1 ulp, so the two products round to the same float unless
// theirs lies within 4096 ulps of a point halfway between two floats, where (about once in
// 65,000) and past |z| = 3 it is libm's. A clamp keeps them apart from no float: each bound is
// a float. The double itself may differ from libm's in its last bits: only its float is the
// same.
struct TimesExp {
  [[gnu::always_inline]] static double eval(double b, double z) {
    if (std::fabs(z) <= 3) {
      constexpr double shift = 0x1.8p52;  // adds a whole number of 64ths of ln 2, rounded
      const double kd = z * (64 / std::numbers::ln2) + shift;
      const std::uint64_t k = std::bit_cast<std::uint64_t>(kd) - std::bit_cast<std::uint64_t>(shift);
      const double r = z - (kd - shift) * (std::numbers::ln2 / 64);
      const double p = r * (1 + r * (0.5 + r * (1.0 / 6 + r * (1.0 / 24))));
      // m = k / 64 rounded down (k a two's complement integer), into the exponent's field.
      const std::uint64_t m = std::uint64_t(std::int64_t(k) >> 6) << 52;
      const double s = std::bit_cast<double>(EXP2_64[k & 63] + m);
      const double y = b * (s + s * p);
      const std::uint64_t low = std::bit_cast<std::uint64_t>(y) & ((std::uint64_t(1) << 29) - 1);
      if (low - ((std::uint64_t(1) << 28) - 4096) > 8192) return y;
    }
    return b * std::exp(z);
  }
  // 2^(j / 64) for j = 0 to 63, the bits of the nearest doubles.
  static constexpr std::uint64_t EXP2_64[64] = {
      0x3ff0000000000000, 0x3ff02c9a3e778061, 0x3ff059b0d3158574, 0x3ff0874518759bc8,
      0x3ff0b5586cf9890f, 0x3ff0e3ec32d3d1a2, 0x3ff11301d0125b51, 0x3ff1429aaea92de0,
      0x3ff172b83c7d517b, 0x3ff1a35beb6fcb75, 0x3ff1d4873168b9aa, 0x3ff2063b88628cd6,
      0x3ff2387a6e756238, 0x3ff26b4565e27cdd, 0x3ff29e9df51fdee1, 0x3ff2d285a6e4030b,
      0x3ff306fe0a31b715, 0x3ff33c08b26416ff, 0x3ff371a7373aa9cb, 0x3ff3a7db34e59ff7,
      0x3ff3dea64c123422, 0x3ff4160a21f72e2a, 0x3ff44e086061892d, 0x3ff486a2b5c13cd0,
      0x3ff4bfdad5362a27, 0x3ff4f9b2769d2ca7, 0x3ff5342b569d4f82, 0x3ff56f4736b527da,
      0x3ff5ab07dd485429, 0x3ff5e76f15ad2148, 0x3ff6247eb03a5585, 0x3ff6623882552225,
      0x3ff6a09e667f3bcd, 0x3ff6dfb23c651a2f, 0x3ff71f75e8ec5f74, 0x3ff75feb564267c9,
      0x3ff7a11473eb0187, 0x3ff7e2f336cf4e62, 0x3ff82589994cce13, 0x3ff868d99b4492ed,
      0x3ff8ace5422aa0db, 0x3ff8f1ae99157736, 0x3ff93737b0cdc5e5, 0x3ff97d829fde4e50,
      0x3ff9c49182a3f090, 0x3ffa0c667b5de565, 0x3ffa5503b23e255d, 0x3ffa9e6b5579fdbf,
      0x3ffae89f995ad3ad, 0x3ffb33a2b84f15fb, 0x3ffb7f76f2fb5e47, 0x3ffbcc1e904bc1d2,
      0x3ffc199bdd85529c, 0x3ffc67f12e57d14b, 0x3ffcb720dcef9069, 0x3ffd072d4a07897c,
      0x3ffd5818dcfba487, 0x3ffda9e603db3285, 0x3ffdfc97337b9b5f, 0x3ffe502ee78b3ff6,
      0x3ffea4afa2a490da, 0x3ffefa1bee615a27, 0x3fff50765b6e4540, 0x3fffa7c1819e90d8,
  };
};

}  // namespace dsp
