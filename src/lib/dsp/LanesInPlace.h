#pragma once
// Recursions (filters) side by side as SSE lanes, four to a vector.

#include <algorithm>
#include <cassert>
#include <type_traits>

#include <emmintrin.h>
#include <xmmintrin.h>

namespace dsp {

// Up to 4 x NV recursions side by side as NV vectors of four SSE lanes (lane k in vector
// k / 4), lane k read from src[k] and written to dst[k] (a destination may be its own source,
// not another lane's; sources may be shared). `step(v, x)` takes one sample of every lane of
// vector v and returns their outputs, the lanes' states held by the caller; it runs once per
// sample and vector, in sample order, the vectors of one sample one after another, so that
// their recursions overlap. Lanes past nbr_lanes read lane 0's input and are never stored.
namespace lanes_detail {

// run_lanes for a lane count known at compile time (FULL, every lane of every vector used) or
// not, and for destinations known to be their sources (IN_PLACE) or not.
template <int NV, bool FULL, bool IN_PLACE, class Step>
inline void run_lanes(float* const dst[], const float* const src[], int nbr_lanes_arg, long nbr_spl, Step step) {
  const int nbr_lanes = FULL ? 4 * NV : nbr_lanes_arg;
  // The addresses in arrays of the function's own, which the stores into the buffers cannot
  // reach: they stay in registers through the loop, where the caller's arrays would be read
  // again after every store. In place, one array serves both. The copies are unrolled, so that
  // each address goes straight to a register rather than through a copy of the array on the
  // stack.
  float* d[4 * NV];
  const float* s_own[4 * NV];
  const float* const* const s = IN_PLACE ? d : s_own;
  if constexpr (IN_PLACE) {
#pragma GCC unroll 8
    for (int k = 0; k < 4 * NV; ++k) d[k] = (k < nbr_lanes) ? dst[k] : dst[0];
  } else {
#pragma GCC unroll 8
    for (int k = 0; k < 4 * NV; ++k) s_own[k] = (k < nbr_lanes) ? src[k] : src[0];
#pragma GCC unroll 8
    for (int k = 0; k < nbr_lanes; ++k) d[k] = dst[k];
  }
  long i = 0;
  for (; i + 4 <= nbr_spl; i += 4) {
    __m128 r[NV][4];
    for (int v = 0; v < NV; ++v) {
      for (int j = 0; j < 4; ++j) r[v][j] = _mm_loadu_ps(s[4 * v + j] + i);
      _MM_TRANSPOSE4_PS(r[v][0], r[v][1], r[v][2], r[v][3]);
    }
    for (int j = 0; j < 4; ++j) {
      for (int v = 0; v < NV; ++v) r[v][j] = step(v, r[v][j]);
    }
    for (int v = 0; v < NV; ++v) {
      _MM_TRANSPOSE4_PS(r[v][0], r[v][1], r[v][2], r[v][3]);
      for (int j = 0; j < 4 && 4 * v + j < nbr_lanes; ++j) _mm_storeu_ps(d[4 * v + j] + i, r[v][j]);
    }
  }
  for (; i < nbr_spl; ++i) {
    alignas(16) float y[NV][4];
    for (int v = 0; v < NV; ++v) {
      const float* const* q = s + 4 * v;
      _mm_store_ps(y[v], step(v, _mm_setr_ps(q[0][i], q[1][i], q[2][i], q[3][i])));
    }
    for (int k = 0; k < nbr_lanes; ++k) d[k][i] = y[k / 4][k % 4];
  }
}

template <int NV, bool IN_PLACE, class Step>
inline void run_lanes_any(float* const dst[], const float* const src[], int nbr_lanes, long nbr_spl, Step step) {
  static_assert(NV >= 1 && NV <= 2);
  assert(nbr_lanes >= 1 && nbr_lanes <= 4 * NV);
  if (nbr_lanes == 4 * NV) {
    run_lanes<NV, true, IN_PLACE>(dst, src, nbr_lanes, nbr_spl, step);
  } else {
    run_lanes<NV, false, IN_PLACE>(dst, src, nbr_lanes, nbr_spl, step);
  }
}

}  // namespace lanes_detail

template <int NV, class Step>
inline void run_lanes(float* const dst[], const float* const src[], int nbr_lanes, long nbr_spl, Step step) {
  lanes_detail::run_lanes_any<NV, false>(dst, src, nbr_lanes, nbr_spl, step);
}

// Up to 4 x NV recursions side by side, each in place on its own buffer (the buffers distinct):
// run_lanes on the buffers as both sources and destinations.
template <int NV, class Step>
inline void run_vectors_in_place(float* const buf[], int nbr_lanes, long nbr_spl, Step step) {
  lanes_detail::run_lanes_any<NV, true>(buf, buf, nbr_lanes, nbr_spl, step);
}

// Up to four recursions side by side, each in place on its own buffer (the buffers distinct):
// run_lanes with one vector, step(x) taking and giving one sample of every lane.
template <class Step>
inline void run_lanes_in_place(float* const buf[], int nbr_lanes, long nbr_spl, Step step) {
  lanes_detail::run_lanes_any<1, true>(buf, buf, nbr_lanes, nbr_spl, [&](int, __m128 x) { return step(x); });
}

// Two recursions side by side, each in place on its own buffer (the two distinct): lane 0 on
// buf[0], lane 1 on buf[1]. `step(x)` takes one sample of both lanes in lanes 0 and 1 and gives
// their outputs there; it runs once per sample, in sample order. Lanes 2 and 3 carry other
// frames' samples (or 0) and are never stored, so a step must keep its lanes apart. Four frames
// are read and written at a time with two loads and two stores, the pairs of samples taken
// from them by unpacking, where run_lanes_in_place transposes four rows.
template <class Step>
inline void run_pair_in_place(float* const buf[2], long nbr_spl, Step step) {
  float* const l = buf[0];
  float* const r = buf[1];
  long i = 0;
  for (; i + 4 <= nbr_spl; i += 4) {
    const __m128 xl = _mm_loadu_ps(l + i);
    const __m128 xr = _mm_loadu_ps(r + i);
    const __m128 x_lo = _mm_unpacklo_ps(xl, xr);  // l0 r0 l1 r1
    const __m128 x_hi = _mm_unpackhi_ps(xl, xr);  // l2 r2 l3 r3
    const __m128 y0 = step(x_lo);
    const __m128 y1 = step(_mm_movehl_ps(x_lo, x_lo));
    const __m128 y2 = step(x_hi);
    const __m128 y3 = step(_mm_movehl_ps(x_hi, x_hi));
    const __m128 y01 = _mm_unpacklo_ps(y0, y1);  // l0 l1 r0 r1
    const __m128 y23 = _mm_unpacklo_ps(y2, y3);  // l2 l3 r2 r3
    _mm_storeu_ps(l + i, _mm_movelh_ps(y01, y23));
    _mm_storeu_ps(r + i, _mm_movehl_ps(y23, y01));
  }
  for (; i < nbr_spl; ++i) {
    alignas(16) float y[4];
    _mm_store_ps(y, step(_mm_setr_ps(l[i], r[i], 0.0f, 0.0f)));
    l[i] = y[0];
    r[i] = y[1];
  }
}

// Up to four recursions side by side with two outputs each: lane k read from src[k] and
// written to a[k] and b[k] (either may be src[k]; none is another lane's source). `step(x, ya,
// yb)` takes one sample of every lane and sets both outputs; it runs once per sample, in sample
// order. Lanes past nbr_lanes read lane 0's input and are never stored.
template <class Step>
[[gnu::always_inline]] inline void run_lanes_2(float* const a[], float* const b[], const float* const src[],
                                               int nbr_lanes, long nbr_spl, Step step) {
  assert(nbr_lanes >= 1 && nbr_lanes <= 4);
  const float* s[4];
  for (int k = 0; k < 4; ++k) s[k] = (k < nbr_lanes) ? src[k] : src[0];
  long i = 0;
  for (; i + 4 <= nbr_spl; i += 4) {
    __m128 r[4];
    __m128 ya[4];
    __m128 yb[4];
    for (int j = 0; j < 4; ++j) r[j] = _mm_loadu_ps(s[j] + i);
    _MM_TRANSPOSE4_PS(r[0], r[1], r[2], r[3]);
    for (int j = 0; j < 4; ++j) step(r[j], ya[j], yb[j]);
    _MM_TRANSPOSE4_PS(ya[0], ya[1], ya[2], ya[3]);
    _MM_TRANSPOSE4_PS(yb[0], yb[1], yb[2], yb[3]);
    for (int j = 0; j < nbr_lanes; ++j) {
      _mm_storeu_ps(a[j] + i, ya[j]);
      _mm_storeu_ps(b[j] + i, yb[j]);
    }
  }
  for (; i < nbr_spl; ++i) {
    __m128 va;
    __m128 vb;
    step(_mm_setr_ps(s[0][i], s[1][i], s[2][i], s[3][i]), va, vb);
    alignas(16) float ya[4];
    alignas(16) float yb[4];
    _mm_store_ps(ya, va);
    _mm_store_ps(yb, vb);
    for (int k = 0; k < nbr_lanes; ++k) {
      a[k][i] = ya[k];
      b[k][i] = yb[k];
    }
  }
}

// Member m of objects f[0] .. f[nbr_lanes - 1] (1 to 4) as the lanes of a vector, 0 past them,
// and a vector's lanes back into that member.
template <class T>
inline __m128 member_lanes(T* const f[], int nbr_lanes, float T::*m) {
  // Full and half vectors without a test per lane.
  if (nbr_lanes == 4) return _mm_setr_ps(f[0]->*m, f[1]->*m, f[2]->*m, f[3]->*m);
  if (nbr_lanes == 2) return _mm_setr_ps(f[0]->*m, f[1]->*m, 0.0f, 0.0f);
  auto at = [&](int k) { return (k < nbr_lanes) ? f[k]->*m : 0.0f; };
  return _mm_setr_ps(at(0), at(1), at(2), at(3));
}
template <class T>
inline void store_member_lanes(T* const f[], int nbr_lanes, float T::*m, __m128 v) {
  if (nbr_lanes >= 2) {
    _mm_store_ss(&(f[0]->*m), v);
    _mm_store_ss(&(f[1]->*m), _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 1, 1, 1)));
    if (nbr_lanes == 2) return;
    if (nbr_lanes == 4) {
      _mm_store_ss(&(f[2]->*m), _mm_movehl_ps(v, v));
      _mm_store_ss(&(f[3]->*m), _mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 3, 3, 3)));
      return;
    }
  }
  alignas(16) float a[4];
  _mm_store_ps(a, v);
  for (int k = 0; k < nbr_lanes; ++k) f[k]->*m = a[k];
}

// Lanes of m take a, the others b.
inline __m128 select_lanes(__m128 m, __m128 a, __m128 b) { return _mm_or_ps(_mm_and_ps(m, a), _mm_andnot_ps(m, b)); }

// S recursions (2 or 3) in cascade on each of two channels, for C (1 or 2) such channel pairs
// at once, each channel in place on its own buffer (all distinct), pair c on buf[2 * c] and
// buf[2 * c + 1]: stage s of the pair's channel k in lane 2 * s + k of the pair's vectors
// (vector c * V holds stages 0 and 1, vector c * V + 1 stage 2, V being 1 for S = 2 and 2 for
// S = 3). Stage s works s samples behind the one before it, taking that one's output of the
// previous step, so the stages, and the pairs, overlap. `step(v, x, masked, m)` takes one
// sample of every lane of vector v and returns their outputs; `masked` is std::true_type at
// the cascade's ends, where only the lanes set in m have a sample and the others must keep
// their state, std::false_type (m all set) in between.
template <int S, int C, class Step>
inline void run_cascades(float* const buf_arg[], long nbr_spl, Step step) {
  static_assert(S == 2 || S == 3);
  static_assert(C == 1 || C == 2);
  constexpr int V = (S == 2) ? 1 : 2;
  // The addresses in an array of the function's own, which the stores into the buffers cannot
  // reach: they stay in registers, where the caller's would be read again after every store.
  float* buf[2 * C];
  for (int k = 0; k < 2 * C; ++k) buf[k] = buf_arg[k];
  __m128 y[C * V];
  for (int v = 0; v < C * V; ++v) y[v] = _mm_setzero_ps();
  auto at = [&](long t, auto masked) __attribute__((always_inline)) {
    __m128 x[C * V];
    for (int c = 0; c < C; ++c) {
      // Two loads that clear the lanes above and one unpack: the upper lanes, which the stages'
      // outputs fill next, are then known clear, where a vector set of the pair cleared them again.
      const __m128 fresh =
          (t < nbr_spl) ? _mm_unpacklo_ps(_mm_load_ss(&buf[2 * c][t]), _mm_load_ss(&buf[2 * c + 1][t])) : _mm_setzero_ps();
      x[c * V] = _mm_movelh_ps(fresh, y[c * V]);
      if constexpr (V == 2) x[c * V + 1] = _mm_movehl_ps(y[c * V], y[c * V]);
    }
    for (int c = 0; c < C; ++c) {
      for (int u = 0; u < V; ++u) {
        __m128 m = _mm_castsi128_ps(_mm_set1_epi32(-1));
        if constexpr (decltype(masked)::value) {
          // Stage s has a sample at step t when 0 <= t - s < nbr_spl.
          auto on = [&](int s) { return (t - s >= 0 && t - s < nbr_spl) ? -1 : 0; };
          m = _mm_castsi128_ps(_mm_setr_epi32(on(2 * u), on(2 * u), on(2 * u + 1), on(2 * u + 1)));
        }
        y[c * V + u] = step(c * V + u, x[c * V + u], masked, m);
      }
    }
    if (t >= S - 1) {
      for (int c = 0; c < C; ++c) {
        alignas(16) float a[4];
        _mm_store_ps(a, (S == 2) ? _mm_movehl_ps(y[c * V], y[c * V]) : y[c * V + V - 1]);
        buf[2 * c][t - (S - 1)] = a[0];
        buf[2 * c + 1][t - (S - 1)] = a[1];
      }
    }
  };
  if constexpr (S == 2) {
    // The first stage alone at step 0 and the second alone at step nbr_spl, named as such so
    // that their lanes' masks are constants (a block without a sample has no step).
    if (nbr_spl <= 0) return;
    at(0, std::true_type{});
    for (long t = 1; t < nbr_spl; ++t) at(t, std::false_type{});
    at(nbr_spl, std::true_type{});
  } else {
    const long end = nbr_spl + S - 1;
    long t = 0;
    for (; t < std::min(long(S - 1), end); ++t) at(t, std::true_type{});
    for (; t < nbr_spl; ++t) at(t, std::false_type{});
    for (; t < end; ++t) at(t, std::true_type{});
  }
}

// One channel pair's cascade: run_cascades with C = 1.
template <int S, class Step>
inline void run_cascade_2(float* const buf[2], long nbr_spl, Step step) {
  run_cascades<S, 1>(buf, nbr_spl, step);
}

// The objects behind lanes 0 to 3: obj[k], and rest past nbr_lanes. Chosen once for every
// member gathered from them.
template <class T>
struct LaneObjs {
  const T* p[4];
};
template <class T>
inline LaneObjs<T> lane_objs(const T* const obj[], int nbr_lanes, const T& rest) {
  LaneObjs<T> o;
  for (int k = 0; k < 4; ++k) o.p[k] = (k < nbr_lanes) ? obj[k] : &rest;
  return o;
}

// Lane k of the result is the member m of lane k's object.
template <class T>
inline __m128 gather_lanes(const LaneObjs<T>& o, float T::*m) {
  return _mm_setr_ps(o.p[0]->*m, o.p[1]->*m, o.p[2]->*m, o.p[3]->*m);
}

// Stores lane k of v into the member m of obj[k], for the first nbr_lanes lanes.
template <class T>
inline void scatter_lanes(T* const obj[], int nbr_lanes, __m128 v, float T::*m) {
  alignas(16) float a[4];
  _mm_store_ps(a, v);
  for (int k = 0; k < nbr_lanes; ++k) obj[k]->*m = a[k];
}

}  // namespace dsp
