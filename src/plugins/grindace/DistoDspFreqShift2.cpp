#include "grindace/DistoDspFreqShift2.h"

#include <cmath>

float freq_shift_from_amount(float amount) {
  constexpr double l = 4.605170185988092;  // ln 100
  const double den = std::exp(l) - 1;
  double f;
  if (amount >= 0) {
    f = ((std::exp(double(amount) * l) - 1) / den) * 2000;
  } else {
    f = ((std::exp(-double(amount) * l) - 1) / den) * -200;
  }
  return float(f);
}
