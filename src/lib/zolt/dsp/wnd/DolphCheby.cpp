#include "zolt/dsp/wnd/DolphCheby.h"

#include <cmath>
#include <numbers>

namespace zolt::dsp::wnd {

namespace {
double acosh_log(double a) { return std::log(a + std::sqrt(a * a - 1)); }
}  // namespace

double DolphCheby::cheby_poly(double x, int n) {
  if (x < -1) {
    // T_n(-x) = (-1)^n T_n(x)
    const double t = std::cosh(n * acosh_log(-x));
    return (n & 1) != 0 ? -t : t;
  }
  if (!(std::fabs(x) <= 1)) {
    return std::cosh(n * acosh_log(x));
  }
  return std::cos(n * std::acos(x));
}

void DolphCheby::do_make_win(double* data, long nbr_spl) {
  const long m = (nbr_spl - 1) / 2;
  const double x0 = std::cosh(acosh_log(1 / _ripple_ratio) / double(2 * m));
  const double d = 2 * std::numbers::pi / double(2 * m + 1);
  const long c = nbr_spl - m - 1;
  data[0] = 0;
  data[c] = 1;
  double v0 = 1;
  for (long i = 0; i <= m; ++i) {
    double sum = 0;
    for (long k = 1; k <= m; ++k) {
      sum += cheby_poly(x0 * std::cos(double(k) * d / 2), int(2 * m)) * std::cos(double(k * i) * d);
    }
    const double v = 1 + 2 * _ripple_ratio * sum;
    if (i == 0) {
      v0 = v;
    } else {
      data[c - i] = v / v0;
      data[c + i] = v / v0;
    }
  }
}

}  // namespace zolt::dsp::wnd
