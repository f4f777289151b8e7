#pragma once
// Up to four dsp::Biquad filters as the lanes of one SSE vector, for loops that run other work
// beside the recursion: load the filters, step once per sample, store them back. Each lane gives
// what its filter's process_block gives; lanes past the filters have zero coefficients and
// memories and are never stored.

#include "dsp/Biquad.h"
#include "dsp/FloatBits.h"

#include <emmintrin.h>
#include <xmmintrin.h>

#include <cstddef>
#include <type_traits>

namespace dsp {

class BiquadLanes {
public:
  void load(const Biquad* const f[], int nbr_lanes) {
    // Each filter's words as rows: b0 b1 b2 a0 | a1 a2 x0 x1 | x1 y0 y1 pos (the last row starts
    // at the seventh word, so that it ends with the object). Rows past the filters are 0.
    // Transposed, the rows give one vector a word; x1, x2, y1 and y2 are then picked lane by lane
    // by each filter's memory position, 0 or 1.
    static_assert(std::is_standard_layout_v<Biquad> && sizeof(Biquad) == 11 * sizeof(float));
    static_assert(offsetof(Biquad, _z_eq_a) == 3 * sizeof(float) && offsetof(Biquad, _mem_x) == 6 * sizeof(float) &&
                  offsetof(Biquad, _mem_y) == 8 * sizeof(float) && offsetof(Biquad, _mem_pos) == 10 * sizeof(float));
    __m128 r0[4], r1[4], r2[4];
    for (int k = 0; k < 4; ++k) {
      if (k < nbr_lanes) {
        const float* w = reinterpret_cast<const float*>(f[k]);  // its words, laid out as asserted above
        r0[k] = _mm_loadu_ps(w);
        r1[k] = _mm_loadu_ps(w + 4);
        r2[k] = _mm_loadu_ps(w + 7);
      } else {
        r0[k] = r1[k] = r2[k] = _mm_setzero_ps();
      }
    }
    _MM_TRANSPOSE4_PS(r0[0], r0[1], r0[2], r0[3]);
    _MM_TRANSPOSE4_PS(r1[0], r1[1], r1[2], r1[3]);
    _MM_TRANSPOSE4_PS(r2[0], r2[1], r2[2], r2[3]);
    _b0 = r0[0];
    _b1 = r0[1];
    _b2 = r0[2];
    _a1 = r1[0];
    _a2 = r1[1];
    // All ones in the lanes whose memory position is 0.
    const __m128 pos0 = _mm_castsi128_ps(_mm_cmpeq_epi32(_mm_castps_si128(r2[3]), _mm_setzero_si128()));
    const auto pick = [pos0](__m128 if_0, __m128 if_1) {
      return _mm_or_ps(_mm_and_ps(pos0, if_0), _mm_andnot_ps(pos0, if_1));
    };
    _m.x1 = pick(r1[2], r1[3]);
    _m.x2 = pick(r1[3], r1[2]);
    _m.y1 = pick(r2[1], r2[2]);
    _m.y2 = pick(r2[2], r2[1]);
  }

  // load of two filters, into lanes 0 and 1, without the transposes.
  void load_2(const Biquad& f0, const Biquad& f1) {
    load_coefs_2(f0, f1);
    const int p0 = f0._mem_pos;
    const int p1 = f1._mem_pos;
    _m.x1 = pair(f0._mem_x[p0], f1._mem_x[p1]);
    _m.x2 = pair(f0._mem_x[1 - p0], f1._mem_x[1 - p1]);
    _m.y1 = pair(f0._mem_y[p0], f1._mem_y[p1]);
    _m.y2 = pair(f0._mem_y[1 - p0], f1._mem_y[1 - p1]);
  }

  // The coefficients alone of load_2, for lanes whose filters were redesigned since: the
  // memories the lanes carry stay.
  void load_coefs_2(const Biquad& f0, const Biquad& f1) {
    _b0 = pair(f0._z_eq_b[0], f1._z_eq_b[0]);
    _b1 = pair(f0._z_eq_b[1], f1._z_eq_b[1]);
    _b2 = pair(f0._z_eq_b[2], f1._z_eq_b[2]);
    _a1 = pair(f0._z_eq_a[1], f1._z_eq_a[1]);
    _a2 = pair(f0._z_eq_a[2], f1._z_eq_a[2]);
  }

  // The memories apart from the coefficients, for loops that hold them in registers while
  // they take the coefficients from memory at each step (see step_on).
  struct Mems {
    __m128 x1, x2, y1, y2;
  };
  void get_mems(Mems& m) const {
    m.x1 = _m.x1;
    m.x2 = _m.x2;
    m.y1 = _m.y1;
    m.y2 = _m.y2;
  }
  void set_mems(const Mems& m) {
    _m.x1 = m.x1;
    _m.x2 = m.x2;
    _m.y1 = m.y1;
    _m.y2 = m.y2;
  }

  // One sample of every lane, with the scalar recursion's grouping.
  __m128 step(__m128 x) { return step_on(_m, x); }

  // step with Biquad::process_sample_nd's grouping: off joins the feed-forward term right after
  // b0 * x.
  __m128 step_nd(__m128 x, __m128 off) { return step_nd_on(_m, x, off); }

  // step and step_nd with this object's coefficients on the memories m, which move on.
  __m128 step_on(Mems& m, __m128 x) const {
    return recurse(m, x, _mm_add_ps(_mm_mul_ps(_b0, x), _mm_add_ps(_mm_mul_ps(_b1, m.x1), _mm_mul_ps(_b2, m.x2))));
  }
  __m128 step_nd_on(Mems& m, __m128 x, __m128 off) const {
    return recurse(m, x, _mm_add_ps(_mm_add_ps(_mm_mul_ps(_b0, x), off),
                                    _mm_add_ps(_mm_mul_ps(_b1, m.x1), _mm_mul_ps(_b2, m.x2))));
  }

  // step_nd in its two halves, for loops that take the feed-forward terms of a run of inputs
  // ahead of the recursion: feed_forward_nd takes input x (the input memories move on),
  // feed_back its result (the output memories move on) and gives the output. A run of
  // feed_forward_nd then the same run of feed_back gives step_nd's bits.
  __m128 feed_forward_nd(__m128 x, __m128 off) {
    const __m128 ff = _mm_add_ps(_mm_add_ps(_mm_mul_ps(_b0, x), off), _mm_add_ps(_mm_mul_ps(_b1, _m.x1), _mm_mul_ps(_b2, _m.x2)));
    _m.x2 = _m.x1;
    _m.x1 = x;
    return ff;
  }
  __m128 feed_back(__m128 ff) {
    const __m128 y = _mm_sub_ps(ff, _mm_add_ps(_mm_mul_ps(_a1, _m.y1), _mm_mul_ps(_a2, _m.y2)));
    _m.y2 = _m.y1;
    _m.y1 = y;
    return y;
  }

  // Biquad::kill_denormal on every lane: output memories that hold a denormal or -0 become +0.
  void kill_denormal() {
    _m.y1 = kill_denormal_lanes(_m.y1);
    _m.y2 = kill_denormal_lanes(_m.y2);
  }

  // The memories back into the filters, after nbr_spl steps since load.
  void store(Biquad* const f[], int nbr_lanes, long nbr_spl) const {
    alignas(16) float m[4][4];
    _mm_store_ps(m[0], _m.x1);
    _mm_store_ps(m[1], _m.x2);
    _mm_store_ps(m[2], _m.y1);
    _mm_store_ps(m[3], _m.y2);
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
  // a in lane 0, b in lane 1, 0 above.
  static __m128 pair(float a, float b) { return _mm_unpacklo_ps(_mm_set_ss(a), _mm_set_ss(b)); }

  // The output from the feed-forward term ff, and the memories m moved on by one sample.
  __m128 recurse(Mems& m, __m128 x, __m128 ff) const {
    const __m128 y = _mm_sub_ps(ff, _mm_add_ps(_mm_mul_ps(_a1, m.y1), _mm_mul_ps(_a2, m.y2)));
    m.x2 = m.x1;
    m.x1 = x;
    m.y2 = m.y1;
    m.y1 = y;
    return y;
  }

  __m128 _b0, _b1, _b2, _a1, _a2;
  Mems _m;
};

}  // namespace dsp
