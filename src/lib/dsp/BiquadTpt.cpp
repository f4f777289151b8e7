#include "dsp/BiquadTpt.h"
#include "dsp/BiquadTptLanes.h"

#include "dsp/BiquadS.h"
#include "dsp/FilterSTransform.h"
#include "dsp/FloatBits.h"
#include "dsp/LanesInPlace.h"
#include "dsp/OnePole.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <initializer_list>
#include <type_traits>
#include <numbers>


namespace dsp {

void BiquadTpt::update(const BiquadS& design) {
  const float* sb = design.use_s_eq_b();
  const float* sa = design.use_s_eq_a();
  const double fs = design.get_sample_freq();
  const double f0 = FilterSTransform::clamp_freq(fs, design.get_freq());
  const double t = std::tan(std::numbers::pi * f0 / fs);
  const double a0 = sa[0];
  const double a2 = sa[2];
  const double r = std::sqrt(a0 * a2);
  // Denominator s^2 + k w s + w^2 once divided by a2: the loop's natural frequency w, in units of
  // the section frequency, and its damping k.
  const double w = std::sqrt(a0 / a2);
  const double k = double(sa[1]) / r;
  const double g = w * t;
  _g = float(g);
  _gk = float(g + k);
  _h = float(1 / (1 + g * (g + k)));
  // H = (b2 s^2 + b1 s + b0) / D as a mix of the high-pass s^2 / D, band-pass w s / D and
  // low-pass w^2 / D outputs.
  _m_hp = float(double(sb[2]) / a2);
  _m_bp = float(double(sb[1]) / r);
  _m_lp = float(double(sb[0]) / a0);
  // A free ring at w has |lp| = |bp| = |hp| with hp = -lp.
  const float ring_gain = float(std::hypot(double(_m_lp) - double(_m_hp), double(_m_bp)));
  if (ring_gain > _ring_gain && _ring_gain > 0) {
    const float k_down = _ring_gain / ring_gain;
    _s1 *= k_down;
    _s2 *= k_down;
  }
  _ring_gain = ring_gain;
}

void BiquadTpt::process_block(float* dst, const float* src, long nbr_spl) {
  const float g = _g;
  const float gk = _gk;
  const float h = _h;
  const float m_lp = _m_lp;
  const float m_bp = _m_bp;
  const float m_hp = _m_hp;
  float s1 = _s1;
  float s2 = _s2;
  for (long i = 0; i < nbr_spl; ++i) {
    const float hp = (src[i] - gk * s1 - s2) * h;
    const float v1 = g * hp;
    const float bp = v1 + s1;
    s1 = bp + v1;
    const float v2 = g * bp;
    const float lp = v2 + s2;
    s2 = lp + v2;
    dst[i] = m_hp * hp + m_bp * bp + m_lp * lp;
  }
  _s1 = s1;
  _s2 = s2;
}

namespace {

using TptLanes = BiquadTptLanes;

}  // namespace

void BiquadTpt::gather(const BiquadTpt* const f[], int nbr_lanes, void* lanes) {
  // Each section's words as rows: g gk h m_lp | m_bp m_hp ring s1 | m_hp ring s1 s2 (the last
  // row starts at the sixth word, so that it ends with the object). Rows past the sections are
  // 0, which gives lanes that stay 0 and are never stored. Transposed, the rows give one vector
  // a word.
  static_assert(std::is_standard_layout_v<BiquadTpt> && sizeof(BiquadTpt) == 9 * sizeof(float));
  static_assert(offsetof(BiquadTpt, _gk) == 1 * sizeof(float) && offsetof(BiquadTpt, _h) == 2 * sizeof(float) &&
                offsetof(BiquadTpt, _m_lp) == 3 * sizeof(float) && offsetof(BiquadTpt, _m_bp) == 4 * sizeof(float) &&
                offsetof(BiquadTpt, _m_hp) == 5 * sizeof(float) && offsetof(BiquadTpt, _s1) == 7 * sizeof(float) &&
                offsetof(BiquadTpt, _s2) == 8 * sizeof(float));
  static constexpr float zero_words[9] = {};
  __m128 r0[4], r1[4], r2[4];
  for (int k = 0; k < 4; ++k) {
    // Its words, laid out as asserted above.
    const float* w = (k < nbr_lanes) ? reinterpret_cast<const float*>(f[k]) : zero_words;
    r0[k] = _mm_loadu_ps(w);
    r1[k] = _mm_loadu_ps(w + 4);
    r2[k] = _mm_loadu_ps(w + 5);
  }
  _MM_TRANSPOSE4_PS(r0[0], r0[1], r0[2], r0[3]);
  _MM_TRANSPOSE4_PS(r1[0], r1[1], r1[2], r1[3]);
  _MM_TRANSPOSE4_PS(r2[0], r2[1], r2[2], r2[3]);
  TptLanes& t = *static_cast<TptLanes*>(lanes);
  t.g = r0[0];
  t.gk = r0[1];
  t.h = r0[2];
  t.m_lp = r0[3];
  t.m_bp = r1[0];
  t.m_hp = r1[1];
  t.s1 = r1[3];
  t.s2 = r2[3];
}

void BiquadTpt::scatter(BiquadTpt* const f[], int nbr_lanes, const void* lanes) {
  const TptLanes& t = *static_cast<const TptLanes*>(lanes);
  scatter_lanes(f, nbr_lanes, t.s1, &BiquadTpt::_s1);
  scatter_lanes(f, nbr_lanes, t.s2, &BiquadTpt::_s2);
}

void BiquadTpt::process_block_lanes(BiquadTpt* const f[], int nbr_lanes, float* const buf[], long nbr_spl) {
  if (nbr_lanes == 2) {
    run_pair(f, buf, nbr_spl, [](__m128 y) { return y; });
    return;
  }
  if (nbr_lanes > 4) {
    // Sections 0 to 3 in one vector, the rest in another: the two recursions overlap.
    TptLanes t[2];
    gather(f, 4, &t[0]);
    gather(f + 4, nbr_lanes - 4, &t[1]);
    run_lanes<2>(buf, buf, nbr_lanes, nbr_spl, [&](int v, __m128 x) { return t[v].step(x); });
    scatter(f, 4, &t[0]);
    scatter(f + 4, nbr_lanes - 4, &t[1]);
    return;
  }
  TptLanes t;
  gather(f, nbr_lanes, &t);
  run_lanes_in_place(buf, nbr_lanes, nbr_spl, [&](__m128 x) { return t.step(x); });
  scatter(f, nbr_lanes, &t);
}

template <class Out>
void BiquadTpt::run_pair(BiquadTpt* const f[2], float* const buf[2], long nbr_spl, Out fnc) {
  // The pair's own load and store: the lanes gather and scatter give two sections, in fewer
  // shuffles than their four-row transposes.
  TptLanes t;
  load_pair(f, t);
  run_pair_in_place(buf, nbr_spl, [&t, fnc](__m128 x) { return fnc(t.step(x)); });
  store_pair(f, t);
}

void BiquadTpt::process_block_pair(BiquadTpt* const f[2], float* const buf[2], long nbr_spl, float gain_l,
                                   float gain_r) {
  const __m128 g = _mm_setr_ps(gain_l, gain_r, 0.0f, 0.0f);
  run_pair(f, buf, nbr_spl, [g](__m128 y) { return _mm_mul_ps(g, y); });
}

void BiquadTpt::process_block_lanes_gain(BiquadTpt* const f[], int nbr_lanes, float* const buf[], long nbr_spl,
                                         const float gain[], OnePole* const pre[], const float* const src[]) {
  assert(nbr_lanes >= 1 && nbr_lanes <= ((pre == nullptr) ? 8 : 4));
  assert(src == nullptr || pre != nullptr);
  float g_arr[8] = {};
  for (int k = 0; k < nbr_lanes; ++k) g_arr[k] = gain[k];
  if (nbr_lanes > 4) {
    // Two vectors, as process_block_lanes runs them.
    const __m128 gv[2] = {_mm_loadu_ps(g_arr), _mm_loadu_ps(g_arr + 4)};
    TptLanes t[2];
    gather(f, 4, &t[0]);
    gather(f + 4, nbr_lanes - 4, &t[1]);
    run_lanes<2>(buf, buf, nbr_lanes, nbr_spl, [&](int v, __m128 x) { return _mm_mul_ps(gv[v], t[v].step(x)); });
    scatter(f, 4, &t[0]);
    scatter(f + 4, nbr_lanes - 4, &t[1]);
    return;
  }
  const __m128 g = _mm_loadu_ps(g_arr);
  TptLanes t;
  gather(f, nbr_lanes, &t);
  if (pre == nullptr) {
    run_lanes_in_place(buf, nbr_lanes, nbr_spl, [&](__m128 x) { return _mm_mul_ps(g, t.step(x)); });
  } else {
    // The one-poles' coefficients and memories as lanes, their step that of
    // OnePole::process_block_lanes; lanes past the filters pass their input and are never stored.
    float b0[4] = {1, 1, 1, 1};
    float b1[4] = {};
    float a1[4] = {};
    float mx[4] = {};
    float my[4] = {};
    for (int k = 0; k < nbr_lanes; ++k) {
      b0[k] = pre[k]->use_z_eq_b()[0];
      b1[k] = pre[k]->use_z_eq_b()[1];
      a1[k] = pre[k]->use_z_eq_a()[1];
      mx[k] = pre[k]->get_mem_x();
      my[k] = pre[k]->get_mem_y();
    }
    const __m128 pb0 = _mm_loadu_ps(b0);
    const __m128 pb1 = _mm_loadu_ps(b1);
    const __m128 pa1 = _mm_loadu_ps(a1);
    __m128 x1 = _mm_loadu_ps(mx);
    __m128 y1 = _mm_loadu_ps(my);
    const auto step = [&](int, __m128 x) {
      const __m128 y = _mm_sub_ps(_mm_add_ps(_mm_mul_ps(pb0, x), _mm_mul_ps(pb1, x1)), _mm_mul_ps(pa1, y1));
      x1 = x;
      y1 = y;
      return _mm_mul_ps(g, t.step(y));
    };
    if (src == nullptr) {
      run_vectors_in_place<1>(buf, nbr_lanes, nbr_spl, step);
    } else {
      run_lanes<1>(buf, src, nbr_lanes, nbr_spl, step);
    }
    _mm_storeu_ps(mx, x1);
    _mm_storeu_ps(my, y1);
    for (int k = 0; k < nbr_lanes; ++k) pre[k]->set_mem(mx[k], my[k]);
  }
  scatter(f, nbr_lanes, &t);
}

namespace {

template <int S, int C>
void cascade_tpt(float* const buf[], long nbr_spl, TptLanes (&t)[4]) {
  run_cascades<S, C>(buf, nbr_spl, [&](int v, __m128 x, auto masked, __m128 m) {
    if constexpr (decltype(masked)::value) {
      const __m128 s1 = t[v].s1;
      const __m128 s2 = t[v].s2;
      const __m128 y = t[v].step(x);
      t[v].s1 = select_lanes(m, t[v].s1, s1);
      t[v].s2 = select_lanes(m, t[v].s2, s2);
      return y;
    } else {
      return t[v].step(x);
    }
  });
}

}  // namespace

void BiquadTpt::process_block_cascade_2(BiquadTpt* const casc[], int nbr_stages, float* const buf[2], long nbr_spl) {
  process_block_cascades(casc, nbr_stages, 1, buf, nbr_spl);
}

void BiquadTpt::process_block_cascades(BiquadTpt* const casc[], int nbr_stages, int nbr_pairs, float* const buf[],
                                       long nbr_spl) {
  assert(nbr_stages == 2 || nbr_stages == 3);
  assert(nbr_pairs == 1 || nbr_pairs == 2);
  // Pair c's vectors from c * nv on, its sections from casc + c * 2 * nbr_stages on.
  TptLanes t[4];
  const int nv = (nbr_stages == 2) ? 1 : 2;
  auto for_each_vector = [&](auto fnc) {
    for (int c = 0; c < nbr_pairs; ++c) {
      for (int u = 0; u < nv; ++u) fnc(t[c * nv + u], casc + c * 2 * nbr_stages + 4 * u, std::min(4, 2 * nbr_stages - 4 * u));
    }
  };
  for_each_vector([](TptLanes& l, BiquadTpt* const* f, int n) { gather(f, n, &l); });
  if (nbr_stages == 2) {
    (nbr_pairs == 1) ? cascade_tpt<2, 1>(buf, nbr_spl, t) : cascade_tpt<2, 2>(buf, nbr_spl, t);
  } else {
    (nbr_pairs == 1) ? cascade_tpt<3, 1>(buf, nbr_spl, t) : cascade_tpt<3, 2>(buf, nbr_spl, t);
  }
  for_each_vector([](const TptLanes& l, BiquadTpt* const* f, int n) { scatter(f, n, &l); });
}

void BiquadTpt::clip_memory(float lim) {
  for (float* s : {&_s1, &_s2}) {
    if (*s > lim) {
      *s = lim;
    } else if (*s < -lim) {
      *s = -lim;
    }
  }
}

void BiquadTptPair::load(const BiquadTpt& l, const BiquadTpt& r) {
  static_assert(sizeof(TptLanes) == sizeof(_lanes));
  const BiquadTpt* const f[2] = {&l, &r};
  TptLanes t;
  BiquadTpt::gather(f, 2, &t);
  std::memcpy(_lanes, &t, sizeof(t));
}

void BiquadTptPair::store(BiquadTpt& l, BiquadTpt& r) const {
  BiquadTpt* const f[2] = {&l, &r};
  TptLanes t;
  std::memcpy(&t, _lanes, sizeof(t));
  BiquadTpt::scatter(f, 2, &t);
}

void BiquadTptPair::process_block_nd_first(float* buf, long nbr_spl) {
  TptLanes t;
  std::memcpy(&t, _lanes, sizeof(t));
  // Lane 0 alone: the other lanes run from a zero state on zero input, so they stay 0, and
  // their states are kept as stored.
  const __m128 s1 = t.s1;
  const __m128 s2 = t.s2;
  t.s1 = _mm_move_ss(_mm_setzero_ps(), s1);
  t.s2 = _mm_move_ss(_mm_setzero_ps(), s2);
  for (long i = 0; i < nbr_spl; ++i) _mm_store_ss(buf + i, t.step(_mm_load_ss(buf + i)));
  _mm_store_ps(_lanes[6], _mm_move_ss(s1, kill_denormal_lanes(t.s1)));
  _mm_store_ps(_lanes[7], _mm_move_ss(s2, kill_denormal_lanes(t.s2)));
}

void BiquadTptPair::clear_buffers() {
  std::fill(std::begin(_lanes[6]), std::end(_lanes[6]), 0.0f);
  std::fill(std::begin(_lanes[7]), std::end(_lanes[7]), 0.0f);
}

void BiquadTpt::clear_buffers() {
  _s1 = 0;
  _s2 = 0;
}

void BiquadTpt::kill_denormal_state() {
  if (is_denormal_flt(_s1)) _s1 = 0;
  if (is_denormal_flt(_s2)) _s2 = 0;
}

}  // namespace dsp
