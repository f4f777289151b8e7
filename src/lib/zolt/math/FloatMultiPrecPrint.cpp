#include "zolt/math/FloatMultiPrecPrint.h"

#include <cmath>

namespace zolt::math {

namespace {

template <int N>
FloatMultiPrec<N> compute_log2(int base) {
  FloatMultiPrec<N> l(base);
  l.log2();
  return l;
}

// log2 of the base, kept for the usual bases.
template <int N>
FloatMultiPrec<N> log2_of_base(int base) {
  switch (base) {
    case 2: {
      static const FloatMultiPrec<N> l = compute_log2<N>(2);
      return l;
    }
    case 10: {
      static const FloatMultiPrec<N> l = compute_log2<N>(10);
      return l;
    }
    case 16: {
      static const FloatMultiPrec<N> l = compute_log2<N>(16);
      return l;
    }
    default: return compute_log2<N>(base);
  }
}

}  // namespace

// base^|e| by square-and-multiply; the reciprocal for a negative e.
template <int N>
typename FloatMultiPrecPrint<N>::Flt FloatMultiPrecPrint<N>::power_of_base(int e) const {
  Flt res(1);
  Flt sq(_base);
  unsigned int n = (e < 0) ? 0u - static_cast<unsigned int>(e) : static_cast<unsigned int>(e);
  while (n != 0) {
    if ((n & 1) != 0) {
      res *= sq;
    }
    n >>= 1;
    if (n != 0) {
      sq *= sq;
    }
  }
  if (e < 0) {
    res.recip();
  }
  return res;
}

template <int N>
void FloatMultiPrecPrint<N>::prepare() {
  const std::int64_t g = _v.get_bit_exp();
  Flt u(1);
  u.scale2_int(static_cast<int>(g - _prec + 1));
  Flt two_g(1);
  two_g.scale2_int(static_cast<int>(g));

  _m_plus = _v;
  _m_plus += u;
  _m_plus += _v;
  _m_plus.scale2_int(-1);
  if (_prec == 1 && _v == two_g) {
    Flt q = u;
    q.scale2_int(-1);
    _m_minus = _v;
    _m_minus -= q;
  } else {
    _m_minus = _v;
    _m_minus -= u;
  }
  _m_minus += _v;
  _m_minus.scale2_int(-1);

  Flt lm = _m_plus;
  lm.log2();
  lm /= log2_of_base<N>(_base);
  lm.neg();
  lm.floor();
  lm.neg();
  _k = static_cast<int>(std::floor(lm.to_dbl() + 0.5));

  // The logarithms may land on the wrong side when M+ is a power of the base.
  _s = power_of_base(_k);
  if (_s < _m_plus) {
    ++_k;
    _s = power_of_base(_k);
  } else {
    // B^(k - 1) < M+ exactly when B^k < M+ * B.
    Flt m_plus_b = _m_plus;
    m_plus_b *= Flt(_base);
    if (!(_s < m_plus_b)) {
      --_k;
      _s = power_of_base(_k);
    }
  }
}

template <int N>
void FloatMultiPrecPrint<N>::start() {
  _digit = 0;
  _digit_index = 0;
  _r = _v;
  _r /= _s;
  _t = Flt();
  _w = Flt(1);
  _finished_flag = false;
  iterate_internal();
}

template <int N>
void FloatMultiPrecPrint<N>::advance() {
  if (_digit_index == -1) {
    return;
  }
  if (_finished_flag) {
    _digit_index = -1;
    return;
  }
  iterate_internal();
}

template <int N>
void FloatMultiPrecPrint<N>::iterate_internal() {
  ++_digit_index;
  const Flt base(_base);
  _r *= base;
  Flt fl = _r;
  fl.floor();
  const int d = static_cast<int>(std::floor(fl.to_dbl() + 0.5));
  _digit = d;
  _w *= base;
  _t *= base;
  _t += Flt(d);

  // Weight of this digit, S / W = B^(k - n). From the units digit up it is an integer power,
  // formed exactly rather than through the rounded reciprocal of W, so that a value spelt by
  // these digits that equals M- exactly is not taken as lying inside the interval.
  Flt q;
  if (_k - _digit_index >= 0) {
    q = power_of_base(_k - _digit_index);
  } else {
    q = _s;
    q /= _w;
  }
  Flt x = _t;
  x *= q;
  Flt y = x;
  y += q;
  y.round_to_bits(_prec + 8);

  const bool low = _m_minus < x;
  const bool high = y < _m_plus;
  if (high && low) {
    Flt dx = x;
    dx -= _v;
    dx.abs();
    Flt dy = y;
    dy -= _v;
    dy.abs();
    if (!(x == _v) && !(dx < dy)) {
      _digit = d + 1;
    }
    _finished_flag = true;
  } else if (high) {
    _digit = d + 1;
    _finished_flag = true;
  } else if (low) {
    _finished_flag = true;
  } else {
    _r -= Flt(d);
  }
}

template class FloatMultiPrecPrint<4>;

}  // namespace zolt::math
