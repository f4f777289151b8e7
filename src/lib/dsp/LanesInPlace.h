#pragma once
// Up to four recursions side by side as SSE lanes, each in place on its own buffer (the
// buffers distinct). `step(x)` takes one sample of every lane and returns their outputs, the
// lanes' states held by the caller; it runs once per sample, in sample order. Lanes past
// nbr_lanes read lane 0's input and are never stored.

#include <cassert>

#include <xmmintrin.h>

namespace dsp {

template <class Step>
inline void run_lanes_in_place(float* const buf[], int nbr_lanes, long nbr_spl, Step step) {
  assert(nbr_lanes >= 1 && nbr_lanes <= 4);
  float* b[4];
  for (int k = 0; k < 4; ++k) b[k] = (k < nbr_lanes) ? buf[k] : buf[0];
  long i = 0;
  for (; i + 4 <= nbr_spl; i += 4) {
    __m128 r0 = _mm_loadu_ps(b[0] + i);
    __m128 r1 = _mm_loadu_ps(b[1] + i);
    __m128 r2 = _mm_loadu_ps(b[2] + i);
    __m128 r3 = _mm_loadu_ps(b[3] + i);
    _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
    r0 = step(r0);
    r1 = step(r1);
    r2 = step(r2);
    r3 = step(r3);
    _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
    _mm_storeu_ps(b[0] + i, r0);
    if (nbr_lanes > 1) _mm_storeu_ps(b[1] + i, r1);
    if (nbr_lanes > 2) _mm_storeu_ps(b[2] + i, r2);
    if (nbr_lanes > 3) _mm_storeu_ps(b[3] + i, r3);
  }
  for (; i < nbr_spl; ++i) {
    alignas(16) float y[4];
    _mm_store_ps(y, step(_mm_setr_ps(b[0][i], b[1][i], b[2][i], b[3][i])));
    for (int k = 0; k < nbr_lanes; ++k) b[k][i] = y[k];
  }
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
