#include "zolt/dsp/wnd/Ultraspherical.h"

#include "zolt/mem/DynArray.h"

#include <cmath>
#include <numbers>

namespace zolt::dsp::wnd {

double Ultraspherical::compute_c(long n, double mu, double x) {
  double c_n = 0;
  double c_nm1 = 0;
  compute_c(c_n, c_nm1, n, mu, x);
  return c_n;
}

void Ultraspherical::compute_c(double& c_n, double& c_nm1, long n, double mu, double x) {
  if (n < 0) {
    c_n = 0;
    c_nm1 = 0;
    return;
  }
  double prev = 0;  // C_(-1)
  double cur = 1;   // C_0
  if (n >= 1) {
    prev = cur;
    cur = 2 * mu * x;
  }
  for (long k = 2; k <= n; ++k) {
    const double next = (2 * x * (double(k) + mu - 1) * cur - (double(k) + 2 * mu - 2) * prev) / double(k);
    prev = cur;
    cur = next;
  }
  c_n = cur;
  c_nm1 = prev;
}

double Ultraspherical::compute_largest_zero_of_c(long n, double mu, double target, double tol) {
  if (mu == 0) {
    return std::cos(std::numbers::pi / double(2 * n));
  }
  const double nd = double(n);
  double x = std::sqrt(nd * nd + 2 * nd * mu - 2 * mu - 1) / (mu + nd);
  // Newton's method converges within a few steps from this start; the bound ends the loop when it
  // cannot (a tolerance of 0, a NaN, a flat derivative).
  for (int iter = 0; iter < MAX_NEWTON_ITER; ++iter) {
    const double f = compute_c(n, mu, x) - target;
    const double df = 2 * mu * compute_c(n - 1, mu + 1, x);
    const double corr = f / df;
    x -= corr;
    if (!(std::fabs(corr) >= tol)) {
      break;
    }
  }
  return x;
}

double Ultraspherical::compute_a(long n, double mu) {
  if (n == 1) {
    return 1;
  }
  const double x_e = compute_largest_zero_of_c(n - 2, mu + 1, 0, 1e-6);
  if (n == 2) {
    return std::fabs(2 * mu * x_e);
  }
  return std::fabs(compute_c(n - 1, mu, x_e));
}

double Ultraspherical::compute_x_mu_for_prescribed_ripple_ratio(long n, double mu, double ripple) {
  return compute_largest_zero_of_c(n - 1, mu, compute_a(n, mu) / ripple, 1e-6);
}

double Ultraspherical::compute_x_mu_for_prescribed_main_lobe_width(long n, double mu, double width) {
  return compute_largest_zero_of_c(n - 1, mu, compute_a(n, mu), 1e-6) / std::cos(width * std::numbers::pi / 2);
}

void Ultraspherical::do_make_win(double* data, long nbr_spl) {
  const long n = nbr_spl / 2;
  const long big_n = 2 * n + 1;
  const double s = (nbr_spl & 1) != 0 ? 0.0 : 0.5;
  mem::DynArray<double, 1> w;
  w.resize_loss(n + 1);
  for (long k = 0; k <= n; ++k) {
    const double v = compute_c(2 * n, _mu, _x_mu * std::cos(double(k) * std::numbers::pi / double(big_n)));
    w[k] = k >= 1 ? 2 * v : v;
  }
  const long nbr_val = (nbr_spl & 1) != 0 ? n + 1 : n;
  double ref = 1;
  for (long j = 0; j < nbr_val; ++j) {
    const double theta = 2 * std::numbers::pi * (double(j) + s) / double(big_n);
    double sum = w[0];
    for (long k = 1; k <= n; ++k) {
      sum += w[k] * std::cos(double(k) * theta);
    }
    const double val = sum / double(big_n);
    if (j == 0) {
      ref = val;
    }
    if ((nbr_spl & 1) != 0) {
      data[n + j] = val / ref;
      data[n - j] = val / ref;
    } else {
      data[n + j] = val / ref;
      data[n - 1 - j] = val / ref;
    }
  }
}

}  // namespace zolt::dsp::wnd
