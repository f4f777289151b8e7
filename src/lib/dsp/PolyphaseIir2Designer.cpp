/*
 * Turns a half-band specification into all-pass coefficients through fast-converging series. Both
 * methods that fill a vector derive k and q from the transition width, settle an odd order, from
 * the attenuation or from the requested count, and then evaluate compute_coef for each index. k, q
 * and order must belong to the same design, as every coefficient depends on all three. Nothing is
 * kept between calls.
 */
#include "dsp/PolyphaseIir2Designer.h"

#include "dsp/PowInt.h"

#include <cassert>
#include <cmath>
#include <numbers>

namespace dsp {

namespace {

constexpr double series_end = 1e-100;

// Sum over i >= first of (-1)^i * term(i), stopped after the first term whose magnitude is not
// above series_end (a NaN term stops it too).
template <class Term>
double sum_alternating(int first, Term term) {
  double acc = 0.0;
  double sign = ((first & 1) == 0) ? 1.0 : -1.0;
  double t;
  int i = first;
  // At least one term is added. The exponents grow with the square of i, so few are needed: with q
  // = 0.02, q^(i * i) drops below 1e-100 at i = 8.
  do {
    t = sign * term(i);
    acc += t;
    sign = -sign;
    ++i;
  } while (std::fabs(t) > series_end);
  return acc;
}

}  // namespace

int PolyphaseIir2Designer::compute_nbr_coefs_from_proto(double attenuation, double transition) {
  double k;
  double q;
  compute_transition_param(k, q, transition);
  const int order = compute_order(attenuation, q);
  return (order - 1) / 2;
}

void PolyphaseIir2Designer::compute_coefs(std::vector<double>& coefs, double attenuation,
                                          double transition) {
  double k;
  double q;
  compute_transition_param(k, q, transition);
  const int order = compute_order(attenuation, q);
  const int nbr_coefs = (order - 1) / 2;
  coefs.resize(size_t(nbr_coefs));
  for (int i = 0; i < nbr_coefs; ++i) {
    coefs[size_t(i)] = compute_coef(i, k, q, order);
  }
}

void PolyphaseIir2Designer::compute_coefs_spec_order_tbw(std::vector<double>& coefs,
                                                         int nbr_coefs, double transition) {
  if (nbr_coefs <= 0) {
    coefs.clear();
    return;
  }
  double k;
  double q;
  compute_transition_param(k, q, transition);
  const int order = nbr_coefs * 2 + 1;
  coefs.resize(size_t(nbr_coefs));
  for (int i = 0; i < nbr_coefs; ++i) {
    coefs[size_t(i)] = compute_coef(i, k, q, order);
  }
}

void PolyphaseIir2Designer::compute_transition_param(double& k, double& q, double transition) {
  // A narrower transition moves k towards 1 and raises q, and with it the order. For 0.1, tan(0.2
  // * pi) = 0.7265 gives k = 0.528 and q near 0.0204.
  k = std::tan((1.0 - transition * 2.0) * std::numbers::pi / 4.0);
  k *= k;
  const double kksqrt = std::pow(1.0 - k * k, 0.25);
  const double e = 0.5 * (1.0 - kksqrt) / (1.0 + kksqrt);
  const double e2 = e * e;
  const double e4 = e2 * e2;
  q = e * (1.0 + e4 * (2.0 + e4 * (15.0 + 150.0 * e4)));
}

int PolyphaseIir2Designer::compute_order(double attenuation, double q) {
  const double attn_p2 = std::pow(10.0, -attenuation / 10.0);
  const double a = attn_p2 / (1.0 - attn_p2);
  // With q = 0.0204, 90 dB gives 11.4, rounded up to 12 here and made odd below: order 13, so 6
  // coefficients.
  const double order_dbl = std::ceil(std::log(a * a / 16.0) / std::log(q));
  // A formula that gives no usable order (a NaN, an infinity, a value beyond int) falls back
  // to the smallest order, like a too-small one.
  constexpr double order_max = 2147483645.0;
  if (!(order_dbl >= 3.0 && order_dbl <= order_max)) {
    return 3;
  }
  int order = int(order_dbl);
  if ((order & 1) == 0) {
    ++order;
  }
  return order;
}

double PolyphaseIir2Designer::compute_coef(int index, double k, double q, int order) {
  assert(index >= 0);
  assert(index * 2 < order);
  // Counted from 1: at 0 every sine in the numerator would vanish and the coefficient would be 0.
  const int c = index + 1;
  const double num = compute_acc_num(q, order, c) * std::pow(q, 0.25);
  // Both series are taken at half their value, so the common factor 2 cancels and the
  // denominator's constant 1 becomes 0.5.
  const double den = compute_acc_den(q, order, c) + 0.5;
  const double ww = num / den;
  const double wwsq = ww * ww;
  const double x = std::sqrt((1.0 - wwsq * k) * (1.0 - wwsq / k)) / (1.0 + wwsq);
  return (1.0 - x) / (1.0 + x);
}

double PolyphaseIir2Designer::compute_acc_num(double q, int order, int c) {
  assert(c >= 1);
  assert(c < order * 2);
  return sum_alternating(0, [&](int i) {
    return pow_int_tpl<double>(q, long(i) * (i + 1)) *
           std::sin((i * 2 + 1) * c * std::numbers::pi / order);
  });
}

double PolyphaseIir2Designer::compute_acc_den(double q, int order, int c) {
  assert(c >= 1);
  assert(c < order * 2);
  // Starts at 1 because compute_coef adds the constant term itself.
  return sum_alternating(1, [&](int i) {
    return pow_int_tpl<double>(q, long(i) * i) * std::cos(i * 2 * c * std::numbers::pi / order);
  });
}

}  // namespace dsp
