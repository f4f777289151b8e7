#include "zolt/dsp/wnd/Kaiser.h"

#include "zolt/mem/DynArray.h"

#include <cmath>
#include <numbers>

namespace zolt::dsp::wnd {

double Kaiser::compute_i0(double x) {
  // The series converges for every finite x long before this many terms; the bound only ends
  // the loop for arguments that give no finite sum (NaN, or beyond the double range).
  constexpr int max_nbr_terms = 4096;
  const double half = x * 0.5;
  double term = 1;
  double sum = 1;
  for (int k = 1; k < max_nbr_terms; ++k) {
    const double f = half / double(k);
    term *= f * f;
    sum += term;
    if (term < sum * 1e-10) {
      break;
    }
  }
  return sum;
}

double Kaiser::compute_wp(long pos, long len, float alpha) {
  const double quarter = double(len) / 4;
  const double u = (double(pos) - quarter) / quarter;
  return compute_i0(std::numbers::pi * double(alpha) * std::sqrt(1 - u * u));
}

void Kaiser::do_make_win(double* data, long nbr_spl) {
  const long h = nbr_spl / 2;
  const float alpha = float(_alpha);
  mem::DynArray<double, 1> cumul;
  cumul.resize_loss(h + 1);
  double total = 0;
  for (long i = 0; i <= h; ++i) {
    total += compute_wp(i, nbr_spl, alpha);
    cumul[i] = total;
  }
  data[h] = 1;
  for (long i = 0; i < h; ++i) {
    const double v = std::sqrt(cumul[i] / total);
    data[i] = v;
    data[nbr_spl - 1 - i] = v;
  }
}

}  // namespace zolt::dsp::wnd
