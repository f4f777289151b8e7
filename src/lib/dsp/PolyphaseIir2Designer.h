#pragma once
// Coefficients of the polyphase half-band IIR filters: an elliptic half-band low-pass in the
// form of two parallel chains of first-order all-pass sections in z^2, in closed form from the
// elliptic prototype. Coefficient i belongs to chain i mod 2.
//
// attenuation: stop-band attenuation in dB (positive).
// transition:  transition band width relative to the sample rate, 0 < transition < 0.5; the
//              pass band ends at 0.25 - transition / 2, the stop band begins at
//              0.25 + transition / 2.
// order:       odd, at least 3; (order - 1) / 2 coefficients.
//
// Design work, not for the audio thread: compute_coefs resizes the vector.

#include <vector>

namespace dsp {

class PolyphaseIir2Designer {
public:
  PolyphaseIir2Designer() = delete;

  static int compute_nbr_coefs_from_proto(double attenuation, double transition);
  // Resizes coefs to the count that attenuation and transition need, and fills it.
  static void compute_coefs(std::vector<double>& coefs, double attenuation, double transition);
  // Order 2 * nbr_coefs + 1 for the given transition (the attenuation follows); a count of 0
  // or less leaves the vector empty.
  static void compute_coefs_spec_order_tbw(std::vector<double>& coefs, int nbr_coefs,
                                           double transition);

  static void compute_transition_param(double& k, double& q, double transition);
  static int compute_order(double attenuation, double q);
  static double compute_coef(int index, double k, double q, int order);
  static double compute_acc_num(double q, int order, int c);
  static double compute_acc_den(double q, int order, int c);
};

}  // namespace dsp
