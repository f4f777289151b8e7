/*
 * Floating-point arithmetic on a sign, a mantissa of N limbs and an exponent counted in whole
 * limbs. The value is mantissa * 2^(LIMB_BITS * (_exp - (N - 1))), and a nonzero number keeps its
 * top limb nonzero. Conversions and scaling build numbers through set_scaled; addition, floor and
 * rounding edit the mantissa and then call normalise. Both turn an exponent below EXP_MIN into
 * zero and hold one above -EXP_MIN at that limit. compare and the alignment in addition rely on
 * this normal form.
 */
#include "zolt/math/FloatMultiPrec.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

namespace zolt::math {

namespace {

using Mag = unsigned __int128;

// The count of leading zeros is undefined for 0, so each half is tested first. 0 has length 0 and
// 8 has length 4.
int bit_len(Mag m) {
  const std::uint64_t hi = static_cast<std::uint64_t>(m >> 64);
  if (hi != 0) {
    return 128 - __builtin_clzll(hi);
  }
  const std::uint64_t lo = static_cast<std::uint64_t>(m);
  return (lo == 0) ? 0 : 64 - __builtin_clzll(lo);
}

// Rounds towards minus infinity where C++ division rounds towards zero: -1 over a larger b gives
// -1, not 0. Bit exponents below zero need this to land in the right limb.
std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) {
    --q;
  }
  return q;
}

// Square of a fixed-point value with 112 fraction bits, rounded half up.
Mag square_fix112(Mag m) {
  // With m = a * 2^64 + b, the square is a² * 2^128 + 2ab * 2^64 + b². It is gathered in hi and lo
  // with the carries passed by hand, then divided by 2^112.
  const std::uint64_t a = static_cast<std::uint64_t>(m >> 64);
  const std::uint64_t b = static_cast<std::uint64_t>(m);
  Mag lo = Mag(b) * b;
  Mag hi = Mag(a) * a;
  const Mag mid = (Mag(a) * b) << 1;
  const Mag mid_lo = mid << 64;
  lo += mid_lo;
  if (lo < mid_lo) {
    ++hi;
  }
  hi += mid >> 64;
  const Mag half = Mag(1) << 111;
  lo += half;
  if (lo < half) {
    ++hi;
  }
  return (hi << 16) | (lo >> 112);
}

}  // namespace

template <int N>
FloatMultiPrec<N>::FloatMultiPrec(int val) {
  // Widened first because the negative of the smallest int does not fit an int. The sign goes in
  // last, after the magnitude is placed.
  const std::int64_t v = val;
  set_scaled(static_cast<Mag>(v < 0 ? -v : v), 0);
  _mant.set_neg(v < 0);
}

template <int N>
void FloatMultiPrec<N>::set_zero() {
  _mant.clear();
  _exp = 0;
}

template <int N>
std::int64_t FloatMultiPrec<N>::get_bit_exp() const {
  return std::int64_t(_mant.get_leading_bit_pos()) + std::int64_t(LIMB_BITS) * (_exp - (N - 1));
}

// Stores mag * 2^bit_exp and keeps the sign already in the mantissa, so callers set the sign
// before or after.
template <int N>
void FloatMultiPrec<N>::set_scaled(Mag mag, std::int64_t bit_exp) {
  const bool neg = _mant.is_neg();
  if (mag == 0) {
    set_zero();
    _mant.set_neg(neg);
    return;
  }
  // Leading bit exponent, and the limb exponent that puts it in the top limb.
  std::int64_t lead = bit_len(mag) - 1 + bit_exp;
  // For mag 1 and bit_exp 0, e is 0 and the one goes to the lowest bit of the top limb. With
  // bit_exp -1, e is -1 and it goes to the highest bit of that limb.
  std::int64_t e = floor_div(lead, LIMB_BITS);
  std::int64_t target = lead - LIMB_BITS * e + LIMB_BITS * (N - 1);
  std::int64_t shift = target - (bit_len(mag) - 1);
  if (shift >= 0) {
    mag <<= shift;
  } else {
    const int n = static_cast<int>(-shift);
    // Drops n bits, rounding half up; the test keeps the shift count below the 128 bits of Mag.
    mag = (n > 127) ? 0 : ((mag >> (n - 1)) + 1) >> 1;
    if (bit_len(mag) > Int::NBR_BITS) {
      mag >>= LIMB_BITS;  // the carry made a new top limb; the bits dropped are zeros
      ++e;
    }
  }
  if (e < EXP_MIN) {
    set_zero();
    return;
  }
  if (e > -EXP_MIN) {
    e = -EXP_MIN;
  }
  _mant.set_mag(mag);
  _mant.set_neg(neg);
  _exp = static_cast<int>(e);
}

// Restores a nonzero top limb after a carry or a cancellation. Zero must leave first, or the loop
// below would never end.
template <int N>
void FloatMultiPrec<N>::normalise() {
  if (_mant.is_zero()) {
    set_zero();
    return;
  }
  std::int64_t e = _exp;
  if (_mant.get_limb(N - 1) > Int::LIMB_MASK) {
    _mant.shift_right(LIMB_BITS, true);
    ++e;
  }
  while (_mant.get_limb(N - 1) == 0) {
    for (int i = N - 1; i > 0; --i) {
      _mant.set_limb(i, _mant.get_limb(i - 1));
    }
    _mant.set_limb(0, 0);
    --e;
  }
  if (e < EXP_MIN) {
    set_zero();
    return;
  }
  _exp = static_cast<int>(e > -EXP_MIN ? -EXP_MIN : e);
}

template <int N>
void FloatMultiPrec<N>::from_dbl(double val) {
  std::uint64_t bits;
  std::memcpy(&bits, &val, sizeof(bits));
  const bool neg = (bits >> 63) != 0;
  const int e = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t frac = bits & ((std::uint64_t(1) << 52) - 1);
  // This exponent field marks infinities as well as NaN, so both throw.
  if (e == 0x7FF) {
    throw std::runtime_error("zolt::math::FloatMultiPrec::from_dbl(): provided data is NaN");
  }
  _mant.set_neg(false);
  // Subnormals have no implicit leading one. For 1.0 the field is 1023 and the result is 2^52 *
  // 2^-52.
  if (e == 0) {
    set_scaled(frac, -1074);
  } else {
    set_scaled(frac | (std::uint64_t(1) << 52), e - 1075);
  }
  // Negative zero becomes plain zero.
  _mant.set_neg(neg && !is_zero());
}

template <int N>
double FloatMultiPrec<N>::to_dbl() const {
  if (is_zero()) {
    return 0.0;
  }
  const Mag m = _mant.get_mag();
  const int lb = _mant.get_leading_bit_pos();
  const std::int64_t lead = get_bit_exp();
  const double sign = _mant.is_neg() ? -1.0 : 1.0;
  if (lead >= 1024) {
    return sign * HUGE_VAL;
  }
  // Number of bits the double keeps: 53, fewer in the subnormal range.
  const std::int64_t keep = (lead >= -1022) ? 53 : lead + 1075;
  if (keep < 0) {
    return sign * 0.0;
  }
  // keep + 1 bits from the leading one, rounded on the last of them.
  const int drop = lb + 1 - static_cast<int>(keep + 1);
  Mag top = (drop >= 0) ? (m >> drop) : (m << -drop);
  top = (top + 1) >> 1;
  const double r = std::ldexp(static_cast<double>(static_cast<std::uint64_t>(top)), static_cast<int>(lead - keep + 1));
  return sign * r;
}

template <int N>
void FloatMultiPrec<N>::scale2_int(int n) {
  if (is_zero()) {
    return;
  }
  const int lb = _mant.get_leading_bit_pos();
  // The mantissa is taken as an integer whose lowest bit weighs 2^(get_bit_exp() - lb). It is
  // placed anew because n need not be a whole number of limbs.
  set_scaled(_mant.get_mag(), get_bit_exp() + n - lb);
}

template <int N>
FloatMultiPrec<N>& FloatMultiPrec<N>::operator+=(const FloatMultiPrec& other) {
  if (other.is_zero()) {
    return *this;
  }
  if (is_zero()) {
    *this = other;
    return *this;
  }
  const std::int64_t d = std::int64_t(_exp) - other._exp;
  // The smaller operand would lie wholly below the lowest limb of the larger one, which is then
  // the result.
  if (d > N - 1) {
    return *this;
  }
  if (d < -(N - 1)) {
    *this = other;
    return *this;
  }
  Int a = _mant;
  Int b = other._mant;
  std::int64_t e = _exp;
  if (d > 0) {
    b.shift_right(static_cast<int>(LIMB_BITS * d), true);
  } else if (d < 0) {
    a.shift_right(static_cast<int>(-LIMB_BITS * d), true);
    e = other._exp;
  }
  if (a.is_neg() == b.is_neg()) {
    _mant.set_mag(a.get_mag() + b.get_mag());
    _mant.set_neg(a.is_neg());
  } else {
    const int c = a.cmp_mag(b);
    if (c == 0) {
      set_zero();
      return *this;
    }
    // Mag is unsigned, so the smaller magnitude is subtracted from the larger, whose sign wins.
    const Int& big = (c > 0) ? a : b;
    const Int& small = (c > 0) ? b : a;
    _mant.set_mag(big.get_mag() - small.get_mag());
    _mant.set_neg(big.is_neg());
  }
  _exp = static_cast<int>(e);
  normalise();
  return *this;
}

template <int N>
FloatMultiPrec<N>& FloatMultiPrec<N>::operator-=(const FloatMultiPrec& other) {
  FloatMultiPrec t = other;
  t.neg();
  return *this += t;
}

template <int N>
FloatMultiPrec<N>& FloatMultiPrec<N>::operator*=(const FloatMultiPrec& other) {
  const int r = _mant.mul_normalise(other._mant, true);
  if (_mant.is_zero()) {
    set_zero();
    return *this;
  }
  // Computed in 64 bits so that the range tests see the true sum. Two exponents of 0 give 1 when r
  // is 0, and 0 when r is 1.
  const std::int64_t e = std::int64_t(_exp) + other._exp - r + 1;
  if (e < EXP_MIN) {
    set_zero();
    return *this;
  }
  _exp = static_cast<int>(e > -EXP_MIN ? -EXP_MIN : e);
  return *this;
}

template <int N>
void FloatMultiPrec<N>::recip() {
  if (is_zero()) {
    return;  // no reciprocal; left as zero
  }
  FloatMultiPrec x1 = *this;
  // Exponent 0 keeps the value within the range of a double for the first estimate; the real
  // exponent is taken off afterwards.
  x1._exp = 0;
  FloatMultiPrec y;
  y.from_dbl(1.0 / x1.to_dbl());
  y._exp -= _exp;
  if (y._exp < EXP_MIN) {
    set_zero();
    return;
  }
  const FloatMultiPrec two(2);
  // Newton steps, y = y * (2 - x * y). Each one roughly doubles the correct bits, so two take the
  // estimate from a double's precision to about the mantissa's.
  for (int i = 0; i < 2; ++i) {
    FloatMultiPrec t = *this;
    t *= y;
    t.neg();
    t += two;
    y *= t;
  }
  *this = y;
}

template <int N>
FloatMultiPrec<N>& FloatMultiPrec<N>::operator/=(const FloatMultiPrec& other) {
  if (is_zero()) {
    _mant.set_neg(_mant.is_neg() != other.is_neg());
    return *this;
  }
  FloatMultiPrec r = other;
  r.recip();
  return *this *= r;
}

template <int N>
void FloatMultiPrec<N>::floor() {
  if (is_zero()) {
    return;
  }
  // The number of mantissa bits below the binary point; at zero or less the value is already
  // whole.
  const std::int64_t f = std::int64_t(LIMB_BITS) * (N - 1) - std::int64_t(LIMB_BITS) * _exp;
  if (f <= 0) {
    return;
  }
  // The magnitude is below 1, so the floor is -1 or 0.
  if (f > Int::NBR_BITS - 1) {
    if (is_neg()) {
      _mant.clear();
      _mant.set_limb(N - 1, 1);
      _mant.set_neg(true);
      _exp = 0;
    } else {
      set_zero();
    }
    return;
  }
  Mag m = _mant.get_mag();
  const Mag mask = (Mag(1) << f) - 1;
  if (is_neg()) {
    // Raises the magnitude of a negative value with a fraction: -2.5 becomes -3, while -3 stays.
    m += mask;
  }
  m &= ~mask;
  _mant.set_mag(m);
  normalise();
}

template <int N>
void FloatMultiPrec<N>::log2() {
  if (is_zero()) {
    return;  // not a valid input
  }
  const std::int64_t int_part = get_bit_exp();
  const int lb = _mant.get_leading_bit_pos();
  constexpr int FB = Int::NBR_BITS;  // fraction bits
  Mag m = _mant.get_mag() << (FB - lb);
  Mag frac = 0;
  const Mag two = Mag(2) << FB;
  // Squaring m, which lies in [1, 2), doubles its logarithm; reaching 2 means the next fraction
  // bit is 1, and m is halved. For 3, the integer part is 1 and m starts at 1.5: 2.25 sets the bit
  // for 0.5, leaving 1.125.
  for (int i = 1; i <= FB; ++i) {
    m = square_fix112(m);
    if (m >= two) {
      m = (m + 1) >> 1;
      frac |= Mag(1) << (FB - i);
    }
  }
  FloatMultiPrec res;
  res.set_scaled(frac, -FB);
  if (int_part != 0) {
    res += FloatMultiPrec(static_cast<int>(int_part));
  }
  *this = res;
}

template <int N>
void FloatMultiPrec<N>::round_to_bits(int nbr_bits) {
  if (is_zero()) {
    return;
  }
  const int b = _mant.get_leading_bit_pos() - nbr_bits;
  if (b < 0) {
    return;
  }
  Mag m = _mant.get_mag();
  // Adds half of the last kept bit, then clears the rest. Keeping 2 bits of 1011 gives b = 1, 1101
  // and finally 1100. A carry may leave the top limb, hence normalise.
  m += Mag(1) << b;
  m &= ~((Mag(2) << b) - 1);
  _mant.set_mag(m);
  normalise();
}

template <int N>
int FloatMultiPrec<N>::compare(const FloatMultiPrec& other) const {
  const int sa = is_zero() ? 0 : (is_neg() ? -1 : 1);
  const int sb = other.is_zero() ? 0 : (other.is_neg() ? -1 : 1);
  if (sa != sb) {
    return (sa < sb) ? -1 : 1;
  }
  if (sa == 0) {
    return 0;
  }
  int c = 0;
  // A larger exponent means a larger magnitude only because both numbers are normalised.
  if (_exp != other._exp) {
    c = (_exp < other._exp) ? -1 : 1;
  } else {
    c = _mant.cmp_mag(other._mant);
  }
  return sa * c;
}

// The member definitions are in this source file, so other sizes would not link. log2 also relies
// on a mantissa of 112 bits.
template class FloatMultiPrec<4>;

}  // namespace zolt::math
