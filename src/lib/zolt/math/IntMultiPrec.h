#pragma once

#include <cstdint>

namespace zolt::math {

// Fixed-size sign-magnitude integer of N limbs of 28 bits, least significant limb first.
template <int N>
class IntMultiPrec {
  static_assert(N == 4, "only the four-limb form is built");

public:
  static constexpr int LIMB_BITS = 28;
  static constexpr std::uint32_t LIMB_MASK = (std::uint32_t(1) << LIMB_BITS) - 1;
  static constexpr int NBR_LIMBS = N;
  static constexpr int NBR_BITS = LIMB_BITS * N;

  using Mag = unsigned __int128;

  IntMultiPrec() = default;
  virtual ~IntMultiPrec() = default;
  IntMultiPrec(const IntMultiPrec&) = default;
  IntMultiPrec& operator=(const IntMultiPrec&) = default;

  // Divides the magnitude by 2^n, adding half of the lowest kept unit first when round_flag.
  void shift_right(int n, bool round_flag);
  // Multiplies by other and keeps the N limbs from the highest non-zero product limb down.
  // Returns 2N - 1 - t, t being the index of that limb (0 for a zero product).
  int mul_normalise(const IntMultiPrec& other, bool round_flag);

  void clear();
  bool is_zero() const;
  bool is_neg() const { return _neg_flag; }
  void set_neg(bool flag) { _neg_flag = flag; }
  std::uint32_t get_limb(int index) const { return _limb_arr[index]; }
  void set_limb(int index, std::uint32_t val) { _limb_arr[index] = val; }

  // Position of the leading bit of the magnitude, -1 for zero.
  int get_leading_bit_pos() const;
  // Magnitude as one wide integer (the top limb may hold a carry).
  Mag get_mag() const;
  // Sets the magnitude; the value must fit in N limbs plus a carry in the top limb.
  void set_mag(Mag mag);
  // -1, 0 or 1 comparing the magnitudes.
  int cmp_mag(const IntMultiPrec& other) const;

private:
  std::uint32_t _limb_arr[N] = {};
  bool _neg_flag = false;
};

template <int N>
inline void IntMultiPrec<N>::clear() {
  for (auto& l : _limb_arr) {
    l = 0;
  }
  _neg_flag = false;
}

template <int N>
inline bool IntMultiPrec<N>::is_zero() const {
  std::uint32_t any = 0;
  for (auto l : _limb_arr) {
    any |= l;
  }
  return any == 0;
}

template <int N>
inline int IntMultiPrec<N>::get_leading_bit_pos() const {
  for (int i = N - 1; i >= 0; --i) {
    if (_limb_arr[i] != 0) {
      return i * LIMB_BITS + 31 - __builtin_clz(_limb_arr[i]);
    }
  }
  return -1;
}

template <int N>
inline typename IntMultiPrec<N>::Mag IntMultiPrec<N>::get_mag() const {
  Mag m = 0;
  for (int i = N - 1; i >= 0; --i) {
    m = (m << LIMB_BITS) + _limb_arr[i];
  }
  return m;
}

template <int N>
inline void IntMultiPrec<N>::set_mag(Mag mag) {
  for (int i = 0; i < N - 1; ++i) {
    _limb_arr[i] = static_cast<std::uint32_t>(mag) & LIMB_MASK;
    mag >>= LIMB_BITS;
  }
  _limb_arr[N - 1] = static_cast<std::uint32_t>(mag);
}

template <int N>
inline int IntMultiPrec<N>::cmp_mag(const IntMultiPrec& other) const {
  for (int i = N - 1; i >= 0; --i) {
    if (_limb_arr[i] != other._limb_arr[i]) {
      return (_limb_arr[i] < other._limb_arr[i]) ? -1 : 1;
    }
  }
  return 0;
}

}  // namespace zolt::math
