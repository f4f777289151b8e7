#pragma once
// The vector drivers and kernels behind BasicMixingSseGccAlign, inline for a caller that runs one
// of its loops in place (a short block in an engine's own loop): the same operations in the same
// order, so the results equal the kernel's. Every pointer must be 16-byte aligned.

#include <emmintrin.h>

#include "dsp/StereoLevel.h"

namespace dsp::sse_vec {

// Vector drivers. A kernel k is called as k(j, g) for the vector j (frames 4j to 4j + 3)
// with the gain vector of those frames. Then the leftover frames go to the scalar member,
// whose call the driver's caller gives as a callable taking (offset, count, gain start).

// Constant gain in all lanes.
template <class K, class T>
inline void vec_const(long n, float g, K k, T tail) {
  if (n <= 0) {
    return;
  }
  const long nv = n >> 2;
  const __m128 gv = _mm_set1_ps(g);
  long j = 0;
  for (; j + 1 < nv; j += 2) {  // two vectors per step
    k(j, gv);
    k(j + 1, gv);
  }
  if (j < nv) {
    k(j, gv);
  }
  const long rem = n & 3;
  if (rem > 0) {
    tail(nv * 4, rem, g);
  }
}

template <bool MIX>
inline void vput(float* d, __m128 t) {
  if constexpr (MIX) {
    _mm_store_ps(d, _mm_add_ps(t, _mm_load_ps(d)));
  } else {
    _mm_store_ps(d, t);
  }
}

inline __m128 ld(const float* p) { return _mm_load_ps(p); }

// Two channels as two buffers: get(j, l, r) reads frames 4j to 4j + 3 of both.
struct VIn2 {
  const float* s1;
  const float* s2;
  void get(long j, __m128& l, __m128& r) const {
    l = ld(s1 + 4 * j);
    r = ld(s2 + 4 * j);
  }
};

// Both channels of a pair summed into one output.
template <bool MIX, bool G, class I>
struct VP1 {
  float* d;
  I in;
  void operator()(long j, __m128 g) const {
    __m128 l;
    __m128 r;
    in.get(j, l, r);
    const __m128 sum = _mm_add_ps(l, r);
    vput<MIX>(d + 4 * j, G ? _mm_mul_ps(sum, g) : sum);
  }
};

// The copying 2_1 form keeps the scalar grouping (s1 + s2) * g.
template <bool G>
using V21Copy = VP1<false, G, VIn2>;

// Stereo matrix, four gain vectors.
template <bool MIX>
inline void vmat(float* d1, float* d2, const float* s1, const float* s2, long j, __m128 ll,
                 __m128 lr, __m128 rl, __m128 rr) {
  const __m128 a = ld(s1 + 4 * j);
  const __m128 b = ld(s2 + 4 * j);
  const __m128 t1 = _mm_add_ps(_mm_mul_ps(a, ll), _mm_mul_ps(b, rl));
  const __m128 t2 = _mm_add_ps(_mm_mul_ps(a, lr), _mm_mul_ps(b, rr));
  vput<MIX>(d1 + 4 * j, t1);
  vput<MIX>(d2 + 4 * j, t2);
}

// The steady matrix over nv whole vectors (frames 0 to 4 nv - 1).
template <bool MIX>
inline void mat_const_vectors(float* d1, float* d2, const float* s1, const float* s2, long nv,
                              const StereoLevel& m) {
  const __m128 ll = _mm_set1_ps(m.l_to_l);
  const __m128 lr = _mm_set1_ps(m.l_to_r);
  const __m128 rl = _mm_set1_ps(m.r_to_l);
  const __m128 rr = _mm_set1_ps(m.r_to_r);
  for (long j = 0; j < nv; ++j) {
    vmat<MIX>(d1, d2, s1, s2, j, ll, lr, rl, rr);
  }
}

}  // namespace dsp::sse_vec
