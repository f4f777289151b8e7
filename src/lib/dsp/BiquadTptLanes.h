#pragma once
// The coefficients and states of up to four dsp::BiquadTpt sections as the lanes of SSE2
// vectors, for loops that run them beside other work: BiquadTpt::load_pair fills lanes 0 and 1
// from a stereo pair, step runs one sample of every lane, BiquadTpt::store_pair hands the states
// back. Lanes past the sections have zero coefficients and states and are never stored.

#include <xmmintrin.h>

namespace dsp {

struct BiquadTptLanes {
  __m128 g, gk, h, m_lp, m_bp, m_hp, s1, s2;
  // BiquadTpt::process_block's operations in its order.
  __m128 step(__m128 x) {
    const __m128 hp = _mm_mul_ps(_mm_sub_ps(_mm_sub_ps(x, _mm_mul_ps(gk, s1)), s2), h);
    const __m128 v1 = _mm_mul_ps(g, hp);
    const __m128 bp = _mm_add_ps(v1, s1);
    s1 = _mm_add_ps(bp, v1);
    const __m128 v2 = _mm_mul_ps(g, bp);
    const __m128 lp = _mm_add_ps(v2, s2);
    s2 = _mm_add_ps(lp, v2);
    return _mm_add_ps(_mm_add_ps(_mm_mul_ps(m_hp, hp), _mm_mul_ps(m_bp, bp)), _mm_mul_ps(m_lp, lp));
  }
};

}  // namespace dsp
