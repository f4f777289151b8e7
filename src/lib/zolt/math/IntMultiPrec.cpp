#include "zolt/math/IntMultiPrec.h"

namespace zolt::math {

template <int N>
void IntMultiPrec<N>::clear() {
  for (auto& l : _limb_arr) {
    l = 0;
  }
  _neg_flag = false;
}

template <int N>
bool IntMultiPrec<N>::is_zero() const {
  for (auto l : _limb_arr) {
    if (l != 0) {
      return false;
    }
  }
  return true;
}

template <int N>
int IntMultiPrec<N>::get_leading_bit_pos() const {
  for (int i = N - 1; i >= 0; --i) {
    if (_limb_arr[i] != 0) {
      return i * LIMB_BITS + 31 - __builtin_clz(_limb_arr[i]);
    }
  }
  return -1;
}

template <int N>
typename IntMultiPrec<N>::Mag IntMultiPrec<N>::get_mag() const {
  Mag m = 0;
  for (int i = N - 1; i >= 0; --i) {
    m = (m << LIMB_BITS) + _limb_arr[i];
  }
  return m;
}

template <int N>
void IntMultiPrec<N>::set_mag(Mag mag) {
  for (int i = 0; i < N - 1; ++i) {
    _limb_arr[i] = static_cast<std::uint32_t>(mag) & LIMB_MASK;
    mag >>= LIMB_BITS;
  }
  _limb_arr[N - 1] = static_cast<std::uint32_t>(mag);
}

template <int N>
int IntMultiPrec<N>::cmp_mag(const IntMultiPrec& other) const {
  for (int i = N - 1; i >= 0; --i) {
    if (_limb_arr[i] != other._limb_arr[i]) {
      return (_limb_arr[i] < other._limb_arr[i]) ? -1 : 1;
    }
  }
  return 0;
}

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
    prod[t - N] += std::uint64_t(1) << (LIMB_BITS - 1);
    for (int i = t - N; i <= NP - 1 && prod[i] > LIMB_MASK; ++i) {
      prod[i + 1] += prod[i] >> LIMB_BITS;
      prod[i] &= LIMB_MASK;
    }
    if (prod[t + 1] != 0) {
      ++t;
    }
  }
  for (int i = 0; i < N; ++i) {
    const int src = t - (N - 1) + i;
    _limb_arr[i] = (src >= 0) ? static_cast<std::uint32_t>(prod[src]) : 0;
  }
  return NP - 1 - t;
}

template class IntMultiPrec<4>;

}  // namespace zolt::math
