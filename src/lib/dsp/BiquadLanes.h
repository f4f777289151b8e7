#pragma once
// Up to four dsp::Biquad filters as the lanes of one SSE vector, for loops that run other work
// beside the recursion: load the filters, step once per sample, store them back. Each lane gives
// what its filter's process_block gives; lanes past the filters have zero coefficients and
// memories and are never stored.

#include "dsp/Biquad.h"

#include <xmmintrin.h>

namespace dsp {

class BiquadLanes {
public:
  void load(const Biquad* const f[], int nbr_lanes) {
    // Lane k of the result is get(*f[k]), 0 past the filters.
    auto lanes = [&](auto get) {
      // Full and half vectors without a test per lane.
      if (nbr_lanes == 4) return _mm_setr_ps(get(*f[0]), get(*f[1]), get(*f[2]), get(*f[3]));
      if (nbr_lanes == 2) return _mm_setr_ps(get(*f[0]), get(*f[1]), 0.0f, 0.0f);
      auto at = [&](int k) { return (k < nbr_lanes) ? get(*f[k]) : 0.0f; };
      return _mm_setr_ps(at(0), at(1), at(2), at(3));
    };
    _b0 = lanes([](const Biquad& q) { return q._z_eq_b[0]; });
    _b1 = lanes([](const Biquad& q) { return q._z_eq_b[1]; });
    _b2 = lanes([](const Biquad& q) { return q._z_eq_b[2]; });
    _a1 = lanes([](const Biquad& q) { return q._z_eq_a[1]; });
    _a2 = lanes([](const Biquad& q) { return q._z_eq_a[2]; });
    _x1 = lanes([](const Biquad& q) { return q._mem_x[q._mem_pos]; });
    _x2 = lanes([](const Biquad& q) { return q._mem_x[1 - q._mem_pos]; });
    _y1 = lanes([](const Biquad& q) { return q._mem_y[q._mem_pos]; });
    _y2 = lanes([](const Biquad& q) { return q._mem_y[1 - q._mem_pos]; });
  }

  // One sample of every lane, with the scalar recursion's grouping.
  __m128 step(__m128 x) {
    return recurse(x, _mm_add_ps(_mm_mul_ps(_b0, x), _mm_add_ps(_mm_mul_ps(_b1, _x1), _mm_mul_ps(_b2, _x2))));
  }

  // step with Biquad::process_sample_nd's grouping: off joins the feed-forward term right after
  // b0 * x.
  __m128 step_nd(__m128 x, __m128 off) {
    return recurse(x, _mm_add_ps(_mm_add_ps(_mm_mul_ps(_b0, x), off),
                                 _mm_add_ps(_mm_mul_ps(_b1, _x1), _mm_mul_ps(_b2, _x2))));
  }

  // The memories back into the filters, after nbr_spl steps since load.
  void store(Biquad* const f[], int nbr_lanes, long nbr_spl) const {
    alignas(16) float m[4][4];
    _mm_store_ps(m[0], _x1);
    _mm_store_ps(m[1], _x2);
    _mm_store_ps(m[2], _y1);
    _mm_store_ps(m[3], _y2);
    for (int k = 0; k < nbr_lanes; ++k) {
      Biquad& q = *f[k];
      q._mem_pos ^= int(nbr_spl & 1);
      q._mem_x[q._mem_pos] = m[0][k];
      q._mem_x[1 - q._mem_pos] = m[1][k];
      q._mem_y[q._mem_pos] = m[2][k];
      q._mem_y[1 - q._mem_pos] = m[3][k];
    }
  }

private:
  // The output from the feed-forward term ff, and the memories moved on by one sample.
  __m128 recurse(__m128 x, __m128 ff) {
    const __m128 y = _mm_sub_ps(ff, _mm_add_ps(_mm_mul_ps(_a1, _y1), _mm_mul_ps(_a2, _y2)));
    _x2 = _x1;
    _x1 = x;
    _y2 = _y1;
    _y1 = y;
    return y;
  }

  __m128 _b0, _b1, _b2, _a1, _a2, _x1, _x2, _y1, _y2;
};

}  // namespace dsp
