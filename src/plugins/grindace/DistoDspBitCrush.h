#pragma once
// "Bitcrush": the driven input rounded (halves up) to a grid of 1/Q and clamped to [-1, 1]. The
// resolution is t - 1 bits with t = 25 / (24 a + 1): about 24 bits at a = 0, Q = 1 at a = 1.

#include "grindace/DistoDspShaperBase.h"

#include <cmath>

#include <emmintrin.h>

class DistoDspBitCrush : public DistoDspShaperBase<DistoDspBitCrush> {
public:
  auto law() const {
    return [b = _bias, g = _pre_gain, q = _q, iq = _inv_q](float x) { return crush((x + b) * g, q, iq); };
  }
  auto transfer() const {
    return [q = _q, iq = _inv_q](float v) { return crush(v, q, iq); };
  }
  // law() on four lanes, bit for bit: the grid in two pairs of doubles, the clamp keeping NaN.
  auto law_lanes() const {
    return [b = _mm_set1_ps(_bias), g = _mm_set1_ps(_pre_gain), q = _mm_set1_pd(_q), iq = _mm_set1_pd(_inv_q)](__m128 x) {
      const __m128 v = _mm_mul_ps(_mm_add_ps(x, b), g);
      auto grid = [&](__m128 w) {
        const __m128d t = _mm_add_pd(_mm_mul_pd(_mm_cvtps_pd(w), q), _mm_set1_pd(0.5));
        return _mm_cvtpd_ps(_mm_mul_pd(floor_pd(t), iq));
      };
      const __m128 y = _mm_movelh_ps(grid(v), grid(_mm_movehl_ps(v, v)));
      const __m128 one = _mm_set1_ps(1.0f);
      const __m128 minus_one = _mm_set1_ps(-1.0f);
      const __m128 lo = _mm_cmplt_ps(y, minus_one);
      const __m128 hi = _mm_cmpgt_ps(y, one);
      return _mm_or_ps(_mm_or_ps(_mm_and_ps(lo, minus_one), _mm_and_ps(hi, one)),
                       _mm_andnot_ps(_mm_or_ps(lo, hi), y));
    };
  }

protected:
  void do_set_pre_gain(float gain) override { _pre_gain = gain; }
  void do_set_bias(float bias) override { _bias = bias; }
  bool do_has_bias() const override { return true; }
  void do_set_additional_parameter(float param) override {
    const float t = 1.0416666f / (param + 0.041666668f);
    const float u = 24 - (25 - t);
    _q = std::exp(double(u) * 0.6931471805599453);
    _inv_q = 1.0 / _q;
  }
  bool do_has_additional_parameter() const override { return true; }

private:
  static float crush(float v, double q, double inv_q) {
    const float y = float(std::floor(double(v) * q + 0.5) * inv_q);
    return (y < -1) ? -1.0f : (y > 1) ? 1.0f : y;
  }

  // The whole part of v q + 0.5 on two lanes, t, as std::floor gives it wherever the clamp
  // after it can tell: t rounded to an integer by adding and taking off 2^52 with t's sign, then
  // one taken off where that went up, exact below 2^52 in magnitude (t is never -0: -0.5 + 0.5
  // is +0). From there on the result keeps t's sign and is at least 2^51 in magnitude, as far
  // beyond the grid's range (q is at most 2^24) as t is; infinities and NaN pass through.
  static __m128d floor_pd(__m128d t) {
    const __m128d m = _mm_or_pd(_mm_set1_pd(4503599627370496.0), _mm_and_pd(t, _mm_set1_pd(-0.0)));
    const __m128d r = _mm_sub_pd(_mm_add_pd(t, m), m);
    return _mm_sub_pd(r, _mm_and_pd(_mm_cmpgt_pd(r, t), _mm_set1_pd(1.0)));
  }

  double _q = 1;
  double _inv_q = 1;
  float _bias = 0;
  float _pre_gain = 1;
};
