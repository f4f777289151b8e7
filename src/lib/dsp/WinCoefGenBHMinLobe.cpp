/*
 * Evaluates the cosine sum; at x = 1 the terms 0.355768 - 0.487396 + 0.144232 - 0.012604 cancel to
 * 0.
 */
#include "dsp/WinCoefGenBHMinLobe.h"

#include <cmath>
#include <numbers>

namespace dsp {

double WinCoefGenBHMinLobe::operator()(double x) const {
  const double a = std::numbers::pi * x;
  return 0.355768 + 0.487396 * std::cos(a) + 0.144232 * std::cos(2.0 * a) +
         0.012604 * std::cos(3.0 * a);
}

}  // namespace dsp
