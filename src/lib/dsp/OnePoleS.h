#pragma once
// First-order filter designed as a normalised s-plane prototype and mapped by the bilinear
// transform.

#include "dsp/BilinearPrewarp.h"
#include "dsp/FilterSTransform.h"
#include "dsp/OnePole.h"

namespace dsp {

class OnePoleS : public OnePole {
public:
  OnePoleS() = default;

  float* use_s_eq_b() { return _s_eq_b; }
  float* use_s_eq_a() { return _s_eq_a; }
  const float* use_s_eq_b() const { return _s_eq_b; }
  const float* use_s_eq_a() const { return _s_eq_a; }
  void set_s_eq(const float b[2], const float a[2]);

  void set_sample_freq(float fs) { _sample_freq = fs; }
  float get_sample_freq() const { return _sample_freq; }
  void set_freq(float f0) { _freq = f0; }
  float get_freq() const { return _freq; }

  void transform_s_to_z();
  // The same, taking the prewarp factor of a second-order design (BiquadS::transform_s_to_z's)
  // where it was worked out at this filter's rate and (clamped) frequency. In line, as a design
  // beside another's, made again and again as a filter moves, finds it. That design's frequency
  // came through FilterSTransform::clamp_freq, whose range lies inside the first-order clamp's:
  // a frequency equal to it is one this clamp leaves as it is, and goes unclamped.
  void transform_s_to_z(const BilinearPrewarp& other) {
    const double f0 = double(_freq);
    // Two tests apart, each a comparison and a branch, where one of both takes flags of each.
    if (f0 == other._f0) {
      if (double(_sample_freq) == other._fs) {
        map_s_to_z(other._k);
        return;
      }
    }
    map_s_to_z(other.k_at(_sample_freq, FilterSTransform::clamp_freq_1st_order(_sample_freq, f0)));
  }

private:
  void map_s_to_z(double k) {
    const double b0 = _s_eq_b[0], b1 = _s_eq_b[1];
    const double a0 = _s_eq_a[0], a1 = _s_eq_a[1];
    const double n = 1.0 / (a0 + a1 * k);
    float* zb = use_z_eq_b();
    float* za = use_z_eq_a();
    zb[0] = float((b0 + b1 * k) * n);
    zb[1] = float((b0 - b1 * k) * n);
    za[0] = 1.0f;
    za[1] = float((a0 - a1 * k) * n);
  }

  float _s_eq_b[2] = {1.0f, 1.0f};
  float _s_eq_a[2] = {1.0f, 1.0f};
  float _sample_freq = 44100.0f;
  float _freq = 1000.0f;
};

}  // namespace dsp
