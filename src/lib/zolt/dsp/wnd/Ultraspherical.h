#pragma once

#include "zolt/dsp/wnd/WndInterface.h"

namespace zolt::dsp::wnd {

// Ultraspherical (Gegenbauer) window of parameters mu and x_mu >= 1, with its design helpers.
class Ultraspherical : public WndInterface {
public:
  Ultraspherical(double mu, double x_mu) : _mu(mu), _x_mu(x_mu) {}

  void set_mu(double mu) { _mu = mu; }
  void set_x_mu(double x_mu) { _x_mu = x_mu; }
  double get_mu() const { return _mu; }
  double get_x_mu() const { return _x_mu; }

  // Gegenbauer polynomial C_n^mu(x) (1 for n = 0, 0 below).
  static double compute_c(long n, double mu, double x);
  // The same, also giving C_(n-1)^mu(x).
  static void compute_c(double& c_n, double& c_nm1, long n, double mu, double x);
  // Largest x with C_n^mu(x) = target, by Newton's method until a correction is below tol.
  static double compute_largest_zero_of_c(long n, double mu, double target, double tol);
  // Height of the largest side extremum of C_(n-1)^mu.
  static double compute_a(long n, double mu);
  static double compute_x_mu_for_prescribed_ripple_ratio(long n, double mu, double ripple);
  static double compute_x_mu_for_prescribed_main_lobe_width(long n, double mu, double width);

  static constexpr int MAX_NEWTON_ITER = 100;

protected:
  void do_make_win(double* data, long nbr_spl) override;

private:
  double _mu;
  double _x_mu;
};

}  // namespace zolt::dsp::wnd
