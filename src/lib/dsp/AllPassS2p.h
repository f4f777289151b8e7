#pragma once
// Second-order all-pass designed from the analogue prototype (s^2 - b s + 1) / (s^2 + b s + 1),
// s normalised to the section's frequency and b the damping, by the bilinear transform
// prewarped at that frequency: the phase is -180 degrees there. The coefficients stay 0 until a
// transform runs.

#include "dsp/AllPassZ2p.h"

namespace dsp {

class AllPassS2p : public AllPassZ2p {
public:
  AllPassS2p() = default;

  void set_sample_freq(float fs) { _sample_freq = fs; }
  float get_sample_freq() const { return _sample_freq; }
  void set_freq(float f0) { _freq = f0; }
  float get_freq() const { return _freq; }
  void set_damping(float b) { _damping = b; }
  float get_damping() const { return _damping; }

  // Exact tangent, double precision.
  void transform_s_to_z();
  // transform_s_to_z from k = 1 / tan(pi f / fs) worked out by the caller, for sections that
  // share a frequency and a rate: the same coefficients as transform_s_to_z gives.
  void transform_s_to_z_k(double k);
  // Tangent by its Taylor polynomial, single precision.
  void transform_s_to_z_fast();

private:
  float _sample_freq = 44100.0f;
  float _freq = 1000.0f;
  float _damping = 1.0f;
};

}  // namespace dsp
