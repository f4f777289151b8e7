#pragma once

#include "zolt/math/IntMultiPrec.h"

#include <cstdint>

namespace zolt::math {

// Floating-point number with an N-limb mantissa and an exponent counted in limbs:
// value = (-1)^sign * M * 2^(28 * (exponent - (N - 1))). A non-zero number keeps its
// leading bit in the top limb; zero has exponent 0.
template <int N>
class FloatMultiPrec {
public:
  using Int = IntMultiPrec<N>;
  using Mag = typename Int::Mag;
  static constexpr int LIMB_BITS = Int::LIMB_BITS;
  // Below this exponent a number becomes zero.
  static constexpr int EXP_MIN = -76695843;

  FloatMultiPrec() = default;
  FloatMultiPrec(int val);
  virtual ~FloatMultiPrec() = default;
  FloatMultiPrec(const FloatMultiPrec&) = default;
  FloatMultiPrec& operator=(const FloatMultiPrec&) = default;

  // Exact; throws std::runtime_error for NaN and infinities.
  void from_dbl(double val);
  double to_dbl() const;

  void scale2_int(int n);
  FloatMultiPrec& operator+=(const FloatMultiPrec& other);
  FloatMultiPrec& operator-=(const FloatMultiPrec& other);
  FloatMultiPrec& operator*=(const FloatMultiPrec& other);
  FloatMultiPrec& operator/=(const FloatMultiPrec& other);
  void recip();
  void floor();
  void log2();
  void neg() { _mant.set_neg(!_mant.is_neg()); }
  void abs() { _mant.set_neg(false); }

  // Rounds to nbr_bits significant bits, half up.
  void round_to_bits(int nbr_bits);

  bool is_zero() const { return _mant.is_zero(); }
  bool is_neg() const { return _mant.is_neg(); }
  int get_exp() const { return _exp; }
  const Int& use_mant() const { return _mant; }
  // floor(log2(|x|)), the base-2 exponent of the leading bit; not valid for zero.
  std::int64_t get_bit_exp() const;
  // Sets the value to mag * 2^bit_exp (rounded half up to the mantissa width), sign kept.
  void set_scaled(Mag mag, std::int64_t bit_exp);

  // -1, 0 or 1.
  int compare(const FloatMultiPrec& other) const;
  bool operator<(const FloatMultiPrec& other) const { return compare(other) < 0; }
  bool operator==(const FloatMultiPrec& other) const { return compare(other) == 0; }

private:
  void set_zero();
  void normalise();

  Int _mant;
  int _exp = 0;
};

template <int N>
FloatMultiPrec<N> operator+(FloatMultiPrec<N> a, const FloatMultiPrec<N>& b) {
  return a += b;
}
template <int N>
FloatMultiPrec<N> operator-(FloatMultiPrec<N> a, const FloatMultiPrec<N>& b) {
  return a -= b;
}
template <int N>
FloatMultiPrec<N> operator*(FloatMultiPrec<N> a, const FloatMultiPrec<N>& b) {
  return a *= b;
}
template <int N>
FloatMultiPrec<N> operator/(FloatMultiPrec<N> a, const FloatMultiPrec<N>& b) {
  return a /= b;
}

}  // namespace zolt::math
