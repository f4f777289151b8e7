#include "zolt/dsp/wnd/HannPoisson.h"

#include <cmath>
#include <numbers>

namespace zolt::dsp::wnd {

void HannPoisson::do_make_win(double* data, long nbr_spl) {
  const double h = double(nbr_spl) * 0.5;
  for (long i = 0; i < nbr_spl; ++i) {
    const double x = (double(i) - h) / h;
    data[i] = 0.5 * (1 + std::cos(std::numbers::pi * x)) * std::exp(-_alpha * std::fabs(x));
  }
}

}  // namespace zolt::dsp::wnd
