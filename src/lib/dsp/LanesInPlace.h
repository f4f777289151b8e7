#pragma once
// Recursions (filters) side by side as SSE lanes, four to a vector.

#include <cassert>

#include <xmmintrin.h>

namespace dsp {

// Up to 4 x NV recursions side by side as NV vectors of four SSE lanes (lane k in vector
// k / 4), lane k read from src[k] and written to dst[k] (a destination may be its own source,
// not another lane's; sources may be shared). `step(v, x)` takes one sample of every lane of
// vector v and returns their outputs, the lanes' states held by the caller; it runs once per
// sample and vector, in sample order, the vectors of one sample one after another, so that
// their recursions overlap. Lanes past nbr_lanes read lane 0's input and are never stored.
template <int NV, class Step>
inline void run_lanes(float* const dst[], const float* const src[], int nbr_lanes, long nbr_spl, Step step) {
  static_assert(NV >= 1 && NV <= 2);
  assert(nbr_lanes >= 1 && nbr_lanes <= 4 * NV);
  const float* s[4 * NV];
  for (int k = 0; k < 4 * NV; ++k) s[k] = (k < nbr_lanes) ? src[k] : src[0];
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
      for (int j = 0; j < 4 && 4 * v + j < nbr_lanes; ++j) _mm_storeu_ps(dst[4 * v + j] + i, r[v][j]);
    }
  }
  for (; i < nbr_spl; ++i) {
    alignas(16) float y[NV][4];
    for (int v = 0; v < NV; ++v) {
      const float* const* q = s + 4 * v;
      _mm_store_ps(y[v], step(v, _mm_setr_ps(q[0][i], q[1][i], q[2][i], q[3][i])));
    }
    for (int k = 0; k < nbr_lanes; ++k) dst[k][i] = y[k / 4][k % 4];
  }
}

// Up to four recursions side by side, each in place on its own buffer (the buffers distinct):
// run_lanes with one vector, step(x) taking and giving one sample of every lane.
template <class Step>
inline void run_lanes_in_place(float* const buf[], int nbr_lanes, long nbr_spl, Step step) {
  run_lanes<1>(buf, buf, nbr_lanes, nbr_spl, [&](int, __m128 x) { return step(x); });
}

// Lane k of the result is the member m of obj[k]; lanes past nbr_lanes take rest's.
template <class T>
inline __m128 gather_lanes(const T* const obj[], int nbr_lanes, const T& rest, float T::*m) {
  auto at = [&](int k) { return (k < nbr_lanes) ? obj[k]->*m : rest.*m; };
  return _mm_setr_ps(at(0), at(1), at(2), at(3));
}

// Stores lane k of v into the member m of obj[k], for the first nbr_lanes lanes.
template <class T>
inline void scatter_lanes(T* const obj[], int nbr_lanes, __m128 v, float T::*m) {
  alignas(16) float a[4];
  _mm_store_ps(a, v);
  for (int k = 0; k < nbr_lanes; ++k) obj[k]->*m = a[k];
}

}  // namespace dsp
