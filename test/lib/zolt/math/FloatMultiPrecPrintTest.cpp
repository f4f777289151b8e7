#include "zolt/math/FloatMultiPrecPrint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace zolt::math {
namespace {

struct Digits {
  std::vector<int> d;
  int k = 0;
};

Digits generate(double v, int prec, int base) {
  FloatMultiPrecPrint<4> gen;
  gen._v.from_dbl(v);
  gen._prec = prec;
  gen._base = base;
  gen.prepare();
  gen.start();
  Digits res;
  res.k = gen.get_k();
  while (gen.get_digit_index() != -1 && res.d.size() < 200) {
    res.d.push_back(gen.get_digit());
    gen.advance();
  }
  return res;
}

int precision_of(double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof(bits));
  if (((bits >> 52) & 0x7FF) != 0) {
    return 53;
  }
  return 64 - __builtin_clzll(bits & ((1ull << 52) - 1));
}

TEST(FloatMultiPrecPrint, KnownDigits) {
  struct Row {
    double v;
    int base;
    std::vector<int> digits;
    int k;
  };
  const std::vector<Row> rows = {
      {0.1, 10, {1}, 0},
      {1.0, 10, {1}, 1},
      {123.456, 10, {1, 2, 3, 4, 5, 6}, 3},
      {5e-324, 10, {5}, -323},
      {1152921504606846976.0, 10, {1, 1, 5, 2, 9, 2, 1, 5, 0, 4, 6, 0, 6, 8, 4, 7}, 19},
      {9007199254740992.0, 10, {9, 0, 0, 7, 1, 9, 9, 2, 5, 4, 7, 4, 0, 9, 9, 2}, 16},
      {255.5, 16, {15, 15, 8}, 2},
      {1e24, 10, {1}, 25},
      {1e23, 10, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}, 23},
      {std::ldexp(1.0, -1019), 10, {1, 7, 8, 0, 0, 5, 9, 0, 8, 6, 8, 0, 5, 7, 6, 1}, -306},
      {5.0, 2, {1, 0, 1}, 3},
      {2.0 / 3.0, 10, {6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6}, 0},
      {1.7976931348623157e308, 10, {1, 7, 9, 7, 6, 9, 3, 1, 3, 4, 8, 6, 2, 3, 1, 5, 7}, 309},
  };
  for (const auto& r : rows) {
    const Digits g = generate(r.v, precision_of(r.v), r.base);
    EXPECT_EQ(g.d, r.digits) << r.v;
    EXPECT_EQ(g.k, r.k) << r.v;
  }
}

TEST(FloatMultiPrecPrint, AdvancePastTheEnd) {
  FloatMultiPrecPrint<4> gen;
  gen._v.from_dbl(0.25);
  gen.prepare();
  gen.start();
  EXPECT_EQ(gen.get_digit_index(), 1);
  EXPECT_EQ(gen.get_digit(), 2);
  gen.advance();
  EXPECT_EQ(gen.get_digit_index(), 2);
  EXPECT_EQ(gen.get_digit(), 5);
  gen.advance();
  EXPECT_EQ(gen.get_digit_index(), -1);
  gen.advance();
  EXPECT_EQ(gen.get_digit_index(), -1);
  // A restart gives the same digits again.
  gen.start();
  EXPECT_EQ(gen.get_digit(), 2);
}

// Exact unsigned big integers for the reference checks.
class Big {
public:
  explicit Big(std::uint64_t v = 0) {
    while (v != 0) {
      _w.push_back(static_cast<std::uint32_t>(v));
      v >>= 32;
    }
  }
  void mul(std::uint32_t m) {
    std::uint64_t carry = 0;
    for (auto& w : _w) {
      const std::uint64_t p = std::uint64_t(w) * m + carry;
      w = static_cast<std::uint32_t>(p);
      carry = p >> 32;
    }
    if (carry != 0) {
      _w.push_back(static_cast<std::uint32_t>(carry));
    }
  }
  void mul(const Big& o) {
    std::vector<std::uint64_t> acc(_w.size() + o._w.size() + 1, 0);
    for (std::size_t i = 0; i < _w.size(); ++i) {
      std::uint64_t carry = 0;
      for (std::size_t j = 0; j < o._w.size(); ++j) {
        const std::uint64_t p = std::uint64_t(_w[i]) * o._w[j] + acc[i + j] + carry;
        acc[i + j] = static_cast<std::uint32_t>(p);
        carry = p >> 32;
      }
      std::size_t idx = i + o._w.size();
      while (carry != 0) {
        const std::uint64_t s = acc[idx] + carry;
        acc[idx] = static_cast<std::uint32_t>(s);
        carry = s >> 32;
        ++idx;
      }
    }
    _w.assign(acc.begin(), acc.end());
    trim();
  }
  void shl(int n) {
    const int words = n / 32;
    const int bits = n % 32;
    _w.insert(_w.begin(), words, 0);
    if (bits != 0) {
      std::uint32_t carry = 0;
      for (auto& w : _w) {
        const std::uint32_t nw = (w << bits) | carry;
        carry = w >> (32 - bits);
        w = nw;
      }
      if (carry != 0) {
        _w.push_back(carry);
      }
    }
  }
  // this -= o, for this >= o.
  void sub(const Big& o) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < _w.size(); ++i) {
      std::int64_t d = std::int64_t(_w[i]) - borrow - (i < o._w.size() ? std::int64_t(o._w[i]) : 0);
      borrow = d < 0 ? 1 : 0;
      _w[i] = static_cast<std::uint32_t>(d + (borrow << 32));
    }
    trim();
  }
  friend int cmp(const Big& a, const Big& b) {
    if (a._w.size() != b._w.size()) {
      return a._w.size() < b._w.size() ? -1 : 1;
    }
    for (std::size_t i = a._w.size(); i-- > 0;) {
      if (a._w[i] != b._w[i]) {
        return a._w[i] < b._w[i] ? -1 : 1;
      }
    }
    return 0;
  }

private:
  void trim() {
    while (!_w.empty() && _w.back() == 0) {
      _w.pop_back();
    }
  }
  std::vector<std::uint32_t> _w;
};

const Big& pow10(int n) {
  static std::vector<Big> cache;
  while (static_cast<int>(cache.size()) <= n) {
    Big b(1);
    if (!cache.empty()) {
      b = cache.back();
      b.mul(10u);
    }
    cache.push_back(b);
  }
  return cache[n];
}

// Compares a * 10^e10 with b * 2^e2 exactly.
int cmp_dec_bin(std::uint64_t a, int e10, std::uint64_t b, int e2) {
  Big l(a);
  Big r(b);
  if (e10 >= 0) {
    l.mul(pow10(e10));
  } else {
    r.mul(pow10(-e10));
  }
  if (e2 >= 0) {
    r.shl(e2);
  } else {
    l.shl(-e2);
  }
  return cmp(l, r);
}

// V = sig * 2^x with sig of prec bits.
struct Binary {
  std::uint64_t sig;
  int x;
  int prec;
};

Binary binary_of(double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof(bits));
  const int e = static_cast<int>((bits >> 52) & 0x7FF);
  Binary b{bits & ((1ull << 52) - 1), -1074, 0};
  if (e != 0) {
    b.sig |= 1ull << 52;
    b.x = e - 1075;
  }
  b.prec = 64 - __builtin_clzll(b.sig);
  return b;
}

// floor(v / 10^e), exactly.
std::uint64_t truncated_at(double v, int e) {
  static char buf[2048];
  std::uint64_t r = 0;
  if (e <= 0) {
    std::snprintf(buf, sizeof(buf), "%.*f", -e, v);
    for (const char* p = buf; *p != '\0'; ++p) {
      if (*p >= '0' && *p <= '9') {
        r = r * 10 + (*p - '0');
      }
    }
  } else {
    const int len = std::snprintf(buf, sizeof(buf), "%.0f", v);
    for (int i = 0; i < len - e; ++i) {
      r = r * 10 + (buf[i] - '0');
    }
  }
  const Binary b = binary_of(v);
  if (r > 0 && cmp_dec_bin(r, e, b.sig, b.x) > 0) {
    --r;
  }
  return r;
}

// Y = (x + 1) * 10^e rounded (half up) to prec + 8 significant bits: a multiple of
// 2^(x - 8) in the binade of V, of 2^(x - 7) above it. Is V - X < |Yr - V|?
bool closer_than_rounded_y(std::uint64_t x, int e, const Binary& b) {
  const std::uint64_t y = x + 1;
  int ue = b.x - 8;
  if (cmp_dec_bin(y, e, 1, b.x + b.prec) >= 0) {
    ue = b.x - 7;
  }
  // q = round(Y / 2^ue): estimate, then correct with exact tests of (2q -+ 1) * 2^(ue - 1).
  long double est = std::ldexp(static_cast<long double>(y) * std::pow(10.0L, e), -ue);
  std::uint64_t q = static_cast<std::uint64_t>(est + 0.5L);
  for (int guard = 0; guard < 8; ++guard) {
    if (cmp_dec_bin(y, e, 2 * q - 1, ue - 1) < 0) {
      --q;
    } else if (cmp_dec_bin(y, e, 2 * q + 1, ue - 1) >= 0) {
      ++q;
    } else {
      break;
    }
  }
  // Everything in units of 2^s2 * 10^s10.
  const int s2 = std::min(0, ue);
  const int s10 = std::min(0, e);
  auto scaled = [&](std::uint64_t m, int e10, int e2) {
    Big r(m);
    if (e10 - s10 > 0) {
      r.mul(pow10(e10 - s10));
    }
    r.shl(e2 - s2);
    return r;
  };
  const Big vv = scaled(b.sig, 0, b.x);
  const Big xx = scaled(x, e, 0);
  const Big yy = scaled(q, 0, ue);
  Big dx = vv;
  dx.sub(xx);
  Big dy = yy;
  if (cmp(yy, vv) >= 0) {
    dy.sub(vv);
  } else {
    dy = vv;
    dy.sub(yy);
  }
  return cmp(dx, dy) < 0;
}

// Reference of the stopping rule, in exact arithmetic: with X the value truncated after n
// digits and Y = X plus one unit of the last digit, stop when M- < X or when Y, rounded to
// prec + 8 bits, is below M+ (that is, Y < M+ - 2^(x - 9)); the last digit is then the one of X
// or Y, the closer one when both qualify (ties go up).
std::vector<int> reference_digits(double v, int k) {
  const Binary b = binary_of(v);
  // Bounds as multiples of 2^(x - 9).
  const bool narrow = (b.prec == 1);
  const std::uint64_t lo_m = narrow ? ((4 * b.sig - 1) << 7) : ((2 * b.sig - 1) << 8);
  const std::uint64_t hi_m = ((2 * b.sig + 1) << 8) - 1;
  const int be = b.x - 9;
  for (int n = 1; n <= 40; ++n) {
    const int e = k - n;
    const std::uint64_t x = truncated_at(v, e);
    const bool low = cmp_dec_bin(x, e, lo_m, be) > 0;
    const bool high = cmp_dec_bin(x + 1, e, hi_m, be) < 0;
    if (!low && !high) {
      continue;
    }
    std::uint64_t pick = high ? x + 1 : x;
    if (low && high) {
      // The closer one, Y taken after its rounding to prec + 8 bits; X when X is exact.
      const bool x_exact = cmp_dec_bin(x, e, b.sig, b.x) == 0;
      pick = (x_exact || closer_than_rounded_y(x, e, b)) ? x : x + 1;
    }
    std::vector<int> d(n);
    for (int i = n - 1; i >= 0; --i) {
      d[i] = static_cast<int>(pick % 10);
      pick /= 10;
    }
    return d;
  }
  return {};
}

void check_free_format(double v) {
  const Binary b = binary_of(v);
  const Digits g = generate(v, b.prec, 10);
  ASSERT_FALSE(g.d.empty()) << v;
  ASSERT_LE(g.d.size(), 17u) << v;
  std::string txt = "0.";
  for (int d : g.d) {
    ASSERT_GE(d, 0);
    ASSERT_LE(d, 9);
    txt += static_cast<char>('0' + d);
  }
  txt += 'e';
  txt += std::to_string(g.k);

  // k is the smallest integer with M+ <= 10^k.
  const std::uint64_t mp = 2 * b.sig + 1;
  EXPECT_GE(cmp_dec_bin(1, g.k, mp, b.x - 1), 0) << txt;
  EXPECT_LT(cmp_dec_bin(1, g.k - 1, mp, b.x - 1), 0) << txt;

  // The digits read back as v; a power of two keeps the symmetric margin although its lower
  // neighbour is nearer, and may read back as that neighbour.
  const double back = std::strtod(txt.c_str(), nullptr);
  if (b.sig == (1ull << 52)) {
    EXPECT_TRUE(back == v || back == std::nextafter(v, 0.0)) << txt << " for " << v;
  } else {
    EXPECT_EQ(back, v) << txt;
  }
  EXPECT_EQ(g.d, reference_digits(v, g.k)) << txt << " for " << v;
}

TEST(FloatMultiPrecPrint, FreeFormatDigitsReadBackAndFollowTheStoppingRule) {
  std::vector<double> vals;
  for (int e = -1074; e <= 1023; ++e) {
    vals.push_back(std::ldexp(1.0, e));
  }
  std::mt19937_64 rng(20261218);
  for (int i = 0; i < 6000; ++i) {
    std::uint64_t b = rng() & 0x7FFFFFFFFFFFFFFFull;
    double d;
    std::memcpy(&d, &b, sizeof(d));
    if (std::isfinite(d) && d != 0) {
      vals.push_back(d);
    }
    b = rng() & 0x000FFFFFFFFFFFFFull;  // subnormals of every width
    b >>= rng() % 52;
    std::memcpy(&d, &b, sizeof(d));
    if (d != 0) {
      vals.push_back(d);
    }
  }
  for (double d : {0.1, 0.3, 1e23, 1e22, 9.5e21, 5e-324, 1e-323, 2.2250738585072014e-308,
                   2.2250738585072009e-308, 1.7976931348623157e308, 123456789012345678.0, 0.5, 3.0,
                   73732441614897008.0}) {
    vals.push_back(d);
  }
  for (double v : vals) {
    check_free_format(v);
    if (::testing::Test::HasFailure()) {
      break;
    }
  }
}


// In base 2 the shortest identifying digits are the bits of the significand up to its last one;
// in base 16 the digits read back as the value (a power of two may read back as its lower
// neighbour, as in base 10).
TEST(FloatMultiPrecPrint, BinaryAndHexadecimalDigits) {
  std::vector<double> vals = {1.0, 0.1, 255.5, 5e-324, 1.7976931348623157e308, std::ldexp(1.0, -1019)};
  std::mt19937_64 rng(77);
  for (int i = 0; i < 1500; ++i) {
    std::uint64_t b = (rng() & 0x7FFFFFFFFFFFFFFFull) >> (rng() % 4 == 0 ? rng() % 64 : 0);
    double d;
    std::memcpy(&d, &b, sizeof(d));
    if (std::isfinite(d) && d != 0) {
      vals.push_back(d);
    }
  }
  for (double v : vals) {
    const Binary bin = binary_of(v);
    std::vector<int> bits;
    for (int i = bin.prec - 1; i >= 0; --i) {
      bits.push_back(static_cast<int>((bin.sig >> i) & 1));
    }
    while (bits.back() == 0) {
      bits.pop_back();
    }
    const Digits g2 = generate(v, bin.prec, 2);
    EXPECT_EQ(g2.d, bits) << v;
    EXPECT_EQ(g2.k, bin.x + bin.prec) << v;

    const Digits g16 = generate(v, bin.prec, 16);
    ASSERT_FALSE(g16.d.empty()) << v;
    std::string txt = "0x0.";
    for (int d : g16.d) {
      ASSERT_GE(d, 0) << v;
      ASSERT_LE(d, 15) << v;
      txt += "0123456789abcdef"[d];
    }
    txt += 'p';
    txt += std::to_string(4 * g16.k);
    const double back = std::strtod(txt.c_str(), nullptr);
    if (bin.sig == (1ull << 52)) {
      EXPECT_TRUE(back == v || back == std::nextafter(v, 0.0)) << txt << " for " << v;
    } else {
      EXPECT_EQ(back, v) << txt;
    }
  }
}

}  // namespace
}  // namespace zolt::math
