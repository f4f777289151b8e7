#include "dsp/AllPassZ2p.h"

#include "dsp/FloatBits.h"
#include "dsp/LanesInPlace.h"

#include <xmmintrin.h>

namespace dsp {

namespace {

constexpr float anti_denormal = 1e-20f;

template <bool ND>
inline float out_nd(float y) {
  if constexpr (ND) {
    return y + anti_denormal;
  } else {
    return y;
  }
}

// Samples go in pairs: within a pair the roles of the two memory slots swap, so no value is
// moved between them.
template <bool ND>
inline void all_pass_2p_run(float* dst, const float* src, long nbr_spl, float a1, float a2,
                            float& mem_x1, float& mem_x2, float& mem_y1, float& mem_y2) {
  float x1 = mem_x1;
  float x2 = mem_x2;
  float y1 = mem_y1;
  float y2 = mem_y2;
  long i = 0;
  for (; i + 1 < nbr_spl; i += 2) {
    const float xa = src[i];
    const float ya = out_nd<ND>(a2 * (xa - y2) + a1 * (x1 - y1) + x2);
    dst[i] = ya;
    const float xb = src[i + 1];
    const float yb = out_nd<ND>(a2 * (xb - y1) + a1 * (xa - ya) + x1);
    dst[i + 1] = yb;
    x2 = xa;
    x1 = xb;
    y2 = ya;
    y1 = yb;
  }
  if (i < nbr_spl) {
    const float x = src[i];
    const float y = out_nd<ND>(a2 * (x - y2) + a1 * (x1 - y1) + x2);
    dst[i] = y;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
  }
  mem_x1 = x1;
  mem_x2 = x2;
  mem_y1 = y1;
  mem_y2 = y2;
}

}  // namespace

void AllPassZ2p::process_block(float* dst, const float* src, long nbr_spl) {
  all_pass_2p_run<false>(dst, src, nbr_spl, _a1, _a2, _x1, _x2, _y1, _y2);
}

void AllPassZ2p::process_block(float* data, long nbr_spl) {
  all_pass_2p_run<false>(data, data, nbr_spl, _a1, _a2, _x1, _x2, _y1, _y2);
}

void AllPassZ2p::process_block_nd(float* dst, const float* src, long nbr_spl) {
  all_pass_2p_run<true>(dst, src, nbr_spl, _a1, _a2, _x1, _x2, _y1, _y2);
}

void AllPassZ2p::process_block_nd(float* data, long nbr_spl) {
  all_pass_2p_run<true>(data, data, nbr_spl, _a1, _a2, _x1, _x2, _y1, _y2);
}

void AllPassZ2p::run_lanes(AllPassZ2p* const f[], int nbr_lanes, float* const dst[], const float* const src[],
                           long nbr_spl) {
  if (nbr_spl <= 0) return;
  const __m128 a1 = member_lanes(f, nbr_lanes, &AllPassZ2p::_a1);
  const __m128 a2 = member_lanes(f, nbr_lanes, &AllPassZ2p::_a2);
  __m128 x1 = member_lanes(f, nbr_lanes, &AllPassZ2p::_x1);
  __m128 x2 = member_lanes(f, nbr_lanes, &AllPassZ2p::_x2);
  __m128 y1 = member_lanes(f, nbr_lanes, &AllPassZ2p::_y1);
  __m128 y2 = member_lanes(f, nbr_lanes, &AllPassZ2p::_y2);
  // The sample form's grouping: (a2 (x - y2) + a1 (x1 - y1)) + x2.
  dsp::run_lanes<1>(dst, src, nbr_lanes, nbr_spl, [&](int, __m128 x) {
    const __m128 y = _mm_add_ps(_mm_add_ps(_mm_mul_ps(a2, _mm_sub_ps(x, y2)), _mm_mul_ps(a1, _mm_sub_ps(x1, y1))), x2);
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  });
  store_member_lanes(f, nbr_lanes, &AllPassZ2p::_x1, x1);
  store_member_lanes(f, nbr_lanes, &AllPassZ2p::_x2, x2);
  store_member_lanes(f, nbr_lanes, &AllPassZ2p::_y1, y1);
  store_member_lanes(f, nbr_lanes, &AllPassZ2p::_y2, y2);
}

void AllPassZ2p::clip_memory(float lim) {
  if (_y1 > lim) {
    _y1 = lim;
  } else if (_y1 < -lim) {
    _y1 = -lim;
  }
}

bool AllPassZ2p::check_denormal() const { return !(is_denormal_flt(_y1) || is_denormal_flt(_y2)); }

void AllPassZ2p::clear_buffers() {
  _x1 = 0.0f;
  _x2 = 0.0f;
  _y1 = 0.0f;
  _y2 = 0.0f;
}

}  // namespace dsp
