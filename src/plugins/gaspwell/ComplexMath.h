#pragma once
// Complex values of the voices' feedback-path analysis (Voice::compute_loop_freq), in line with
// the very bits of std::complex<double>'s own forms: a sub-block whose pitch or feedback filter
// moves works out three filter responses, each call to the C runtime a good part of its cost.

#include <cmath>
#include <complex>

#include <emmintrin.h>

namespace complex_math {

// e^(i x) as std::polar(1.0, x) gives it, in one call where the C library has one for both:
// glibc's sincos gives the very values of its sin and cos.
inline std::complex<double> unit_phasor(double x) {
#if defined(__GLIBC__)
  double s;
  double c;
  ::sincos(x, &s, &c);
  return {c, s};
#else
  return std::polar(1.0, x);
#endif
}

// z * z as std::complex<double>'s product gives it for a z whose square is finite (a point of
// the unit circle): the same parts in the same order, without the runtime's recovery of
// infinities from a product that comes out NaN in both parts.
[[gnu::always_inline]] inline std::complex<double> square_finite(const std::complex<double>& z) {
  const double a = z.real();
  const double b = z.imag();
  return {a * a - b * b, a * b + b * a};
}

// a times b's conjugate, and a times b, for finite parts (no recovery of infinities).
[[gnu::always_inline]] inline std::complex<double> times_conj(const std::complex<double>& a,
                                                              const std::complex<double>& b) {
  return {a.real() * b.real() + a.imag() * b.imag(), a.imag() * b.real() - a.real() * b.imag()};
}
[[gnu::always_inline]] inline std::complex<double> product_finite(const std::complex<double>& a,
                                                                  const std::complex<double>& b) {
  return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}

// A sure answer to whether a, b, c and e all lie between 2^-400 and 2^400 in magnitude, from
// their high words (the sign cleared) in one comparison of four: at or above 2^-400's (whose
// low word is 0) is a magnitude at or above it, below 2^400's a magnitude below it. False leaves
// the question open (2^400 itself, a part just above it or below 2^-400, an infinity, a NaN).
[[gnu::always_inline]] inline bool surely_within(double a, double b, double c, double e) {
  constexpr int LO_HIGH_WORD = (1023 - 400) << 20;
  constexpr int HI_HIGH_WORD = (1023 + 400) << 20;
  const __m128 ab = _mm_castpd_ps(_mm_set_pd(b, a));
  const __m128 ce = _mm_castpd_ps(_mm_set_pd(e, c));
  const __m128i w = _mm_and_si128(_mm_castps_si128(_mm_shuffle_ps(ab, ce, _MM_SHUFFLE(3, 1, 3, 1))),
                                  _mm_set1_epi32(0x7fffffff));
  const __m128i in = _mm_and_si128(_mm_cmpgt_epi32(w, _mm_set1_epi32(LO_HIGH_WORD - 1)),
                                   _mm_cmplt_epi32(w, _mm_set1_epi32(HI_HIGH_WORD)));
  return _mm_movemask_ps(_mm_castsi128_ps(in)) == 0xF;
}

// n / d as std::complex<double>'s division gives it. Where every part lies between 2^-400 and
// 2^400 in magnitude, the runtime's division takes Smith's form, its scalings against over- and
// underflow by powers of two that change no bit and its recovery of infinities unused: the
// same form is worked out here. Anything else (a zero, a NaN, an infinity, a part too large or
// too small) goes to the runtime.
[[gnu::always_inline]] inline std::complex<double> divide(const std::complex<double>& n,
                                                          const std::complex<double>& d) {
  const double a = n.real();
  const double b = n.imag();
  const double c = d.real();
  const double e = d.imag();
  constexpr double LO = 0x1p-400;
  constexpr double HI = 0x1p400;
  const auto within = [](double x) {
    const double m = std::fabs(x);
    return m >= LO && m <= HI;
  };
  // The usual quotient's parts are answered at once, the others part by part.
  if (!surely_within(a, b, c, e) && !(within(a) && within(b) && within(c) && within(e))) return n / d;
  if (std::fabs(c) < std::fabs(e)) {
    const double ratio = c / e;
    const double denom = (c * ratio) + e;
    return {((a * ratio) + b) / denom, ((b * ratio) - a) / denom};
  }
  const double ratio = e / c;
  const double denom = (e * ratio) + c;
  return {((b * ratio) + a) / denom, (b - (a * ratio)) / denom};
}

}  // namespace complex_math
