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
    alignas(16) float c[9][4] = {};
    for (int k = 0; k < nbr_lanes; ++k) {
      const Biquad& q = *f[k];
      c[0][k] = q._z_eq_b[0];
      c[1][k] = q._z_eq_b[1];
      c[2][k] = q._z_eq_b[2];
      c[3][k] = q._z_eq_a[1];
      c[4][k] = q._z_eq_a[2];
      c[5][k] = q._mem_x[q._mem_pos];
      c[6][k] = q._mem_x[1 - q._mem_pos];
      c[7][k] = q._mem_y[q._mem_pos];
      c[8][k] = q._mem_y[1 - q._mem_pos];
    }
    __m128* const v[9] = {&_b0, &_b1, &_b2, &_a1, &_a2, &_x1, &_x2, &_y1, &_y2};
    for (int i = 0; i < 9; ++i) *v[i] = _mm_load_ps(c[i]);
  }

  // One sample of every lane, with the scalar recursion's grouping.
  __m128 step(__m128 x) {
    const __m128 ff = _mm_add_ps(_mm_mul_ps(_b0, x), _mm_add_ps(_mm_mul_ps(_b1, _x1), _mm_mul_ps(_b2, _x2)));
    const __m128 y = _mm_sub_ps(ff, _mm_add_ps(_mm_mul_ps(_a1, _y1), _mm_mul_ps(_a2, _y2)));
    _x2 = _x1;
    _x1 = x;
    _y2 = _y1;
    _y1 = y;
    return y;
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
  __m128 _b0, _b1, _b2, _a1, _a2, _x1, _x2, _y1, _y2;
};

}  // namespace dsp
