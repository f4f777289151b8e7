#pragma once
// A sub-block's buffers cleared and copied, one or two channels: a block of a few frames in
// line, a longer one by memset and memcpy. The compiler makes any such loop calls to those,
// whose set-up costs more than the few stores of a short block: the empty asm statement hides
// the index from it, so that the short loops stay.

#include <cstring>

#include <xmmintrin.h>

namespace short_block {

// Up to this many frames in line.
constexpr long MAX_INLINE = 16;

// The first c of d[0], d[1] cleared over n frames (c is 1 or 2).
inline void zero(float* const d[2], int c, long n) {
  if (n > MAX_INLINE) {
    for (int k = 0; k < c; ++k) std::memset(d[k], 0, sizeof(float) * std::size_t(n));
    return;
  }
  float* const d0 = d[0];
  float* const d1 = (c > 1) ? d[1] : d[0];
  long i = 0;
  for (; i + 4 <= n; i += 4) {
    __asm__("" : "+r"(i));
    _mm_storeu_ps(d0 + i, _mm_setzero_ps());
    _mm_storeu_ps(d1 + i, _mm_setzero_ps());
  }
  for (; i < n; ++i) {
    __asm__("" : "+r"(i));
    d0[i] = 0;
    d1[i] = 0;
  }
}

// s[k] into d[k] over n frames for the first c channels (1 or 2); no d[k] overlaps an s[k].
inline void copy(float* const d[2], const float* const s[2], int c, long n) {
  if (n > MAX_INLINE) {
    for (int k = 0; k < c; ++k) std::memcpy(d[k], s[k], sizeof(float) * std::size_t(n));
    return;
  }
  float* const d0 = d[0];
  const float* const s0 = s[0];
  float* const d1 = (c > 1) ? d[1] : d[0];
  const float* const s1 = (c > 1) ? s[1] : s[0];
  long i = 0;
  for (; i + 4 <= n; i += 4) {
    __asm__("" : "+r"(i));
    _mm_storeu_ps(d0 + i, _mm_loadu_ps(s0 + i));
    _mm_storeu_ps(d1 + i, _mm_loadu_ps(s1 + i));
  }
  for (; i < n; ++i) {
    __asm__("" : "+r"(i));
    d0[i] = s0[i];
    d1[i] = s1[i];
  }
}

}  // namespace short_block
