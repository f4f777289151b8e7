#pragma once
// First-order all-pass designed from the analogue prototype (1 - s) / (1 + s), s normalised to
// the section's frequency, by the bilinear transform prewarped at that frequency: the phase is
// -90 degrees there. The coefficient stays 0 until a transform runs.

#include "dsp/AllPassZ1p.h"

namespace dsp {

class AllPassS1p : public AllPassZ1p {
public:
  AllPassS1p() = default;

  void set_sample_freq(float fs) { _sample_freq = fs; }
  float get_sample_freq() const { return _sample_freq; }
  void set_freq(float f0) { _freq = f0; }
  float get_freq() const { return _freq; }

  // Exact tangent, double precision.
  void transform_s_to_z();
  // transform_s_to_z from k = 1 / tan(pi f / fs) worked out by the caller, for sections that
  // share a frequency and a rate: the same coefficient as transform_s_to_z gives.
  void transform_s_to_z_k(double k);
  // Tangent by its Taylor polynomial, single precision.
  void transform_s_to_z_fast();

private:
  float _sample_freq = 44100.0f;
  float _freq = 1000.0f;
};

}  // namespace dsp
