#include "dsp/WsInterFtorAsym1.h"

#include <cmath>

namespace dsp {

namespace {

inline double g(double a) { return a * a * a * (2.0 - a * a); }

}  // namespace

// The curve is -2 (g(a) - g(sqrt(0.6))) with a = sqrt(0.6) - 5x/18 held within [0, sqrt(1.2)],
// where g peaks. The two constants are made once, under the guarded initialisation of
// function-local statics, so tables may be filled on several threads at once.
double WsInterFtorAsym1::operator()(double x) const {
  static const double x0 = std::sqrt(0.6);
  static const double y0 = g(x0);
  const double a_max = 1.0954451150103321;
  double a = x0 - x * 0.2777777777777778;
  if (a > a_max || std::isnan(a)) {
    a = a_max;
  } else if (a < 0) {
    a = 0;
  }
  return -2.0 * (g(a) - y0);
}

}  // namespace dsp
