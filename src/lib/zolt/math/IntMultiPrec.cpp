/*
 * Rescales limb magnitudes through one wide integer, and builds products limb by limb before
 * cutting them back to N limbs.
 */
#include "zolt/math/IntMultiPrec.h"

namespace zolt::math {

template <int N>
void IntMultiPrec<N>::shift_right(int n, bool round_flag) {
  if (n <= 0) {
    return;
  }
  Mag m = get_mag();
  if (n > NBR_BITS + 1) {
    m = 0;
  } else {
    if (round_flag) {
      m += Mag(1) << (n - 1);
    }
    m >>= n;
  }
  set_mag(m);
}

template <int N>
int IntMultiPrec<N>::mul_normalise(const IntMultiPrec& other, bool round_flag) {
  constexpr int NP = 2 * N;
  std::uint64_t prod[NP + 1] = {};
  std::uint64_t carry = 0;
  for (int c = 0; c < NP - 1; ++c) {
    // With 28-bit limbs, four 56-bit products plus the carry stay below 2^59, so a column fits in
    // 64 bits.
    std::uint64_t sum = carry;
    for (int i = 0; i < N; ++i) {
      const int j = c - i;
      if (j >= 0 && j < N) {
        sum += std::uint64_t(_limb_arr[i]) * other._limb_arr[j];
      }
    }
    prod[c] = sum & LIMB_MASK;
    carry = sum >> LIMB_BITS;
  }
  prod[NP - 1] = carry;

  _neg_flag = (_neg_flag != other._neg_flag);
  int t = NP - 1;
  while (t >= 0 && prod[t] == 0) {
    --t;
  }
  if (t < 0) {
    clear();
    return 0;
  }
  if (round_flag && t >= N) {
    // Adds half a unit of the lowest kept limb; a carry into prod[t + 1] moves the window up.
    prod[t - N] += std::uint64_t(1) << (LIMB_BITS - 1);
    for (int i = t - N; i <= NP - 1 && prod[i] > LIMB_MASK; ++i) {
      prod[i + 1] += prod[i] >> LIMB_BITS;
      prod[i] &= LIMB_MASK;
    }
    if (prod[t + 1] != 0) {
      ++t;
    }
  }
  // For 1 * 1, t is 0: limb 3 receives prod[0], the others become 0, and 7 is returned.
  for (int i = 0; i < N; ++i) {
    const int src = t - (N - 1) + i;
    _limb_arr[i] = (src >= 0) ? static_cast<std::uint32_t>(prod[src]) : 0;
  }
  return NP - 1 - t;
}

template class IntMultiPrec<4>;

}  // namespace zolt::math
