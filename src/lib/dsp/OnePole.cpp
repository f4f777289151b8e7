#include "dsp/OnePole.h"

#include "dsp/FloatBits.h"
#include "dsp/LanesInPlace.h"

#include <emmintrin.h>

#include <algorithm>
#include <cassert>
#include <type_traits>

namespace dsp {

void OnePole::process_block_2_nd(OnePole& f0, float* buf_0, OnePole& f1, float* buf_1, long nbr_spl) {
  run_pair<true>(f0, buf_0, f1, buf_1, nbr_spl);
}

void OnePole::Pair::take(const OnePole& f0, const OnePole& f1) {
  const Packed p = pack(f0, f1);
  _b0 = p.b0;
  _b1 = p.b1;
  _a1 = p.a1;
  _x1 = p.x1;
  _y1 = p.y1;
}

void OnePole::Pair::give_back(OnePole& f0, OnePole& f1) const { unpack(_x1, _y1, f0, f1); }

void OnePole::process_block_2_chain(OnePole& f0, OnePole& g0, float* buf_0, OnePole& f1, OnePole& g1, float* buf_1,
                                    long nbr_spl) {
  PairChain c;
  c.take(f0, g0, f1, g1);
  c.process(buf_0, buf_1, nbr_spl);
  c.give_back(f0, g0, f1, g1);
}

void OnePole::PairChain::take(const OnePole& f0, const OnePole& g0, const OnePole& f1, const OnePole& g1) {
  _b0 = _mm_setr_ps(f0._z_eq_b[0], f1._z_eq_b[0], g0._z_eq_b[0], g1._z_eq_b[0]);
  _b1 = _mm_setr_ps(f0._z_eq_b[1], f1._z_eq_b[1], g0._z_eq_b[1], g1._z_eq_b[1]);
  _a1 = _mm_setr_ps(f0._z_eq_a[1], f1._z_eq_a[1], g0._z_eq_a[1], g1._z_eq_a[1]);
  _x1 = _mm_setr_ps(f0._mem_x, f1._mem_x, g0._mem_x, g1._mem_x);
  _y1 = _mm_setr_ps(f0._mem_y, f1._mem_y, g0._mem_y, g1._mem_y);
}

void OnePole::PairChain::give_back(OnePole& f0, OnePole& g0, OnePole& f1, OnePole& g1) const {
  alignas(16) float m[2][4];
  _mm_store_ps(m[0], _x1);
  _mm_store_ps(m[1], _y1);
  OnePole* const f[4] = {&f0, &f1, &g0, &g1};
  for (int k = 0; k < 4; ++k) {
    f[k]->_mem_x = m[0][k];
    f[k]->_mem_y = m[1][k];
  }
}

// Lanes 0 and 1 are f0 and f1, lanes 2 and 3 g0 and g1, one sample behind: each step takes
// sample i into the first filters and their output for sample i - 1 into the second ones. The
// first step leaves the second filters' memories as they were, the last one the first filters'.
void OnePole::PairChain::process(float* buf_0, float* buf_1, long nbr_spl) {
  if (nbr_spl <= 0) {
    return;
  }
  const __m128 b0 = _b0;
  const __m128 b1 = _b1;
  const __m128 a1 = _a1;
  __m128 x1 = _x1;
  __m128 y1 = _y1;
  auto step = [&](__m128 x) {
    const __m128 y = _mm_sub_ps(_mm_add_ps(_mm_mul_ps(b0, x), _mm_mul_ps(b1, x1)), _mm_mul_ps(a1, y1));
    x1 = x;
    y1 = y;
    return y;
  };
  // Lanes 0 and 1 of a from a, lanes 2 and 3 from b.
  auto low_high = [](__m128 a, __m128 b) { return _mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 2, 1, 0)); };
  // The first step of a run: the second filters' memories stay.
  auto first_step = [&](__m128 x) {
    const __m128 keep_x = x1;
    const __m128 keep_y = y1;
    step(x);
    x1 = low_high(x1, keep_x);
    y1 = low_high(y1, keep_y);
  };
  // Samples i .. i + 3, four of each, giving the outputs of samples i - 1 .. i + 2; at the
  // start of the run (FIRST), those of i .. i + 2, written to i .. i + 3, sample i + 3's output
  // to be written over by the next step.
  auto group = [&](long i, auto first) {
    const __m128 v0 = _mm_loadu_ps(buf_0 + i);
    const __m128 v1 = _mm_loadu_ps(buf_1 + i);
    const __m128 q01 = _mm_unpacklo_ps(v0, v1);  // f0's t0, f1's t0, f0's t1, f1's t1
    const __m128 q23 = _mm_unpackhi_ps(v0, v1);
    __m128 y0 = y1;
    if constexpr (decltype(first)::value) {
      first_step(_mm_movelh_ps(q01, y1));
    } else {
      y0 = step(_mm_movelh_ps(q01, y1));
    }
    const __m128 y1_ = step(_mm_shuffle_ps(q01, y1, _MM_SHUFFLE(1, 0, 3, 2)));
    const __m128 y2 = step(_mm_movelh_ps(q23, y1));
    const __m128 y3 = step(_mm_shuffle_ps(q23, y1, _MM_SHUFFLE(1, 0, 3, 2)));
    __m128 h01;
    __m128 h23;
    long at = i - 1;
    if constexpr (decltype(first)::value) {
      h01 = _mm_movehl_ps(y2, y1_);
      h23 = _mm_movehl_ps(y3, y3);
      at = i;
    } else {
      h01 = _mm_movehl_ps(y1_, y0);
      h23 = _mm_movehl_ps(y3, y2);
    }
    _mm_storeu_ps(buf_0 + at, _mm_shuffle_ps(h01, h23, _MM_SHUFFLE(2, 0, 2, 0)));
    _mm_storeu_ps(buf_1 + at, _mm_shuffle_ps(h01, h23, _MM_SHUFFLE(3, 1, 3, 1)));
  };
  long i = 0;
  if (nbr_spl >= 4) {
    group(0, std::true_type{});
    i = 4;
  } else {
    first_step(_mm_unpacklo_ps(_mm_load_ss(buf_0), _mm_load_ss(buf_1)));
    i = 1;
  }
  for (; i + 3 < nbr_spl; i += 4) {
    group(i, std::false_type{});
  }
  for (; i < nbr_spl; ++i) {
    const __m128 y = step(_mm_movelh_ps(_mm_unpacklo_ps(_mm_load_ss(buf_0 + i), _mm_load_ss(buf_1 + i)), y1));
    _mm_store_ss(buf_0 + i - 1, _mm_movehl_ps(y, y));
    _mm_store_ss(buf_1 + i - 1, _mm_shuffle_ps(y, y, _MM_SHUFFLE(3, 3, 3, 3)));
  }
  {
    const __m128 keep_x = x1;
    const __m128 keep_y = y1;
    const __m128 y = step(_mm_movelh_ps(y1, y1));
    x1 = low_high(keep_x, x1);
    y1 = low_high(keep_y, y1);
    _mm_store_ss(buf_0 + nbr_spl - 1, _mm_movehl_ps(y, y));
    _mm_store_ss(buf_1 + nbr_spl - 1, _mm_shuffle_ps(y, y, _MM_SHUFFLE(3, 3, 3, 3)));
  }
  _x1 = x1;
  _y1 = y1;
}

// NV vectors of four lanes, filter k in lane k % 4 of vector k / 4: the vectors' recursions
// interleave, each sample's steps one after another.
template <int NV>
void OnePole::run_vectors(OnePole* const f[], int nbr_lanes, float* const buf[], long nbr_spl) {
  const OnePole rest;
  __m128 b0[NV], b1[NV], a1[NV], x1[NV], y1[NV];
  for (int v = 0; v < NV; ++v) {
    const LaneObjs<OnePole> o = lane_objs<OnePole>(f + 4 * v, std::min(4, nbr_lanes - 4 * v), rest);
    auto coef = [&](int c, bool a) {
      auto at = [&](int k) { return a ? o.p[k]->_z_eq_a[c] : o.p[k]->_z_eq_b[c]; };
      return _mm_setr_ps(at(0), at(1), at(2), at(3));
    };
    b0[v] = coef(0, false);
    b1[v] = coef(1, false);
    a1[v] = coef(1, true);
    x1[v] = gather_lanes(o, &OnePole::_mem_x);
    y1[v] = gather_lanes(o, &OnePole::_mem_y);
  }
  lanes_detail::run_lanes_any<NV, true>(buf, buf, nbr_lanes, nbr_spl, [&](int v, __m128 x) {
    const __m128 y = _mm_sub_ps(_mm_add_ps(_mm_mul_ps(b0[v], x), _mm_mul_ps(b1[v], x1[v])), _mm_mul_ps(a1[v], y1[v]));
    x1[v] = x;
    y1[v] = y;
    return y;
  });
  for (int v = 0; v < NV; ++v) {
    const int n = std::min(4, nbr_lanes - 4 * v);
    scatter_lanes(f + 4 * v, n, x1[v], &OnePole::_mem_x);
    scatter_lanes(f + 4 * v, n, y1[v], &OnePole::_mem_y);
  }
}

void OnePole::process_block_lanes(OnePole* const f[], int nbr_lanes, float* const buf[], long nbr_spl) {
  assert(nbr_lanes >= 1 && nbr_lanes <= 8);
  if (nbr_lanes <= 4) {
    run_vectors<1>(f, nbr_lanes, buf, nbr_spl);
  } else {
    run_vectors<2>(f, nbr_lanes, buf, nbr_spl);
  }
}

void OnePole::process_block_nd(float* dst, const float* src, long nbr_spl) { run_block<true>(dst, src, nbr_spl); }

void OnePole::clip_memory(float lim) {
  if (_mem_y > lim) {
    _mem_y = lim;
  } else if (_mem_y < -lim) {
    _mem_y = -lim;
  }
}

bool OnePole::check_denormal() const { return !is_denormal_flt(_mem_y); }

void OnePole::kill_denormal() {
  if (is_denormal_flt(_mem_y)) {
    _mem_y = 0.0f;
  }
}

void OnePole::clear_buffers() {
  _mem_x = 0.0f;
  _mem_y = 0.0f;
}

}  // namespace dsp
