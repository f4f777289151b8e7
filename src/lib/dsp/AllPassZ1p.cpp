/*
 * Runs the first-order recursion over blocks, either one section at a time through a shared scalar
 * loop or up to four at once as SIMD lanes. Both ways start from the memories in the section
 * objects and write them back at the end, so consecutive blocks continue one signal and the two
 * ways can alternate between blocks.
 */
#include "dsp/AllPassZ1p.h"

#include "dsp/FloatBits.h"
#include "dsp/LanesInPlace.h"

#include <xmmintrin.h>

namespace dsp {

namespace {

// Near 0.5 adjacent floats lie about 6e-8 apart, so this offset rounds away there; it only matters
// once the output has decayed to tiny values.
constexpr float anti_denormal = 1e-20f;

template <bool ND>
inline void all_pass_1p_run(float* dst, const float* src, long nbr_spl, float a, float& mem_x,
                            float& mem_y) {
  float x1 = mem_x;
  float y1 = mem_y;
  auto step = [&](long i) {
    // The input is read before dst[i] is written, because dst may be src.
    const float x = src[i];
    float y = a * (x - y1) + x1;
    if constexpr (ND) {
      y += anti_denormal;
    }
    dst[i] = y;
    x1 = x;
    y1 = y;
  };
  // Ten samples take one pass of eight, then two single steps.
  long i = 0;
  for (; i + 7 < nbr_spl; i += 8) {
    step(i);
    step(i + 1);
    step(i + 2);
    step(i + 3);
    step(i + 4);
    step(i + 5);
    step(i + 6);
    step(i + 7);
  }
  for (; i < nbr_spl; ++i) {
    step(i);
  }
  mem_x = x1;
  mem_y = y1;
}

}  // namespace

void AllPassZ1p::Lanes::load(AllPassZ1p* const f[], int nbr_lanes) {
  a = member_lanes(f, nbr_lanes, &AllPassZ1p::_coef);
  x1 = member_lanes(f, nbr_lanes, &AllPassZ1p::_mem_x);
  y1 = member_lanes(f, nbr_lanes, &AllPassZ1p::_mem_y);
}

// Only the memories go back; stepping leaves the coefficient alone.
void AllPassZ1p::Lanes::store(AllPassZ1p* const f[], int nbr_lanes) const {
  store_member_lanes(f, nbr_lanes, &AllPassZ1p::_mem_x, x1);
  store_member_lanes(f, nbr_lanes, &AllPassZ1p::_mem_y, y1);
}

void AllPassZ1p::run_lanes(AllPassZ1p* const f[], int nbr_lanes, float* const dst[], const float* const src[],
                           long nbr_spl) {
  if (nbr_spl <= 0) return;
  Lanes l;
  l.load(f, nbr_lanes);
  dsp::run_lanes<1>(dst, src, nbr_lanes, nbr_spl, [&](int, __m128 x) { return l.step(x); });
  l.store(f, nbr_lanes);
}

void AllPassZ1p::process_block(float* dst, const float* src, long nbr_spl) {
  all_pass_1p_run<false>(dst, src, nbr_spl, _coef, _mem_x, _mem_y);
}

void AllPassZ1p::process_block(float* data, long nbr_spl) {
  all_pass_1p_run<false>(data, data, nbr_spl, _coef, _mem_x, _mem_y);
}

void AllPassZ1p::process_block_nd(float* dst, const float* src, long nbr_spl) {
  all_pass_1p_run<true>(dst, src, nbr_spl, _coef, _mem_x, _mem_y);
}

void AllPassZ1p::process_block_nd(float* data, long nbr_spl) {
  all_pass_1p_run<true>(data, data, nbr_spl, _coef, _mem_x, _mem_y);
}

void AllPassZ1p::clip_memory(float lim) {
  if (_mem_y > lim) {
    _mem_y = lim;
  } else if (_mem_y < -lim) {
    _mem_y = -lim;
  }
}

bool AllPassZ1p::check_denormal() const { return !is_denormal_flt(_mem_y); }

void AllPassZ1p::clear_buffers() {
  _mem_x = 0.0f;
  _mem_y = 0.0f;
}

}  // namespace dsp
