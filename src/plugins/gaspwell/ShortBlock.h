#pragma once
// A sub-block's buffers cleared, one or two channels: a block of a few frames in line, a longer
// one by memset (copies: dsp::copy_floats). The compiler makes any such loop a call to memset,
// whose set-up costs more than the few stores of a short block: the empty asm statement hides
// the index from it, so that the short loops stay.

#include <cstring>

#include <xmmintrin.h>

namespace short_block {

// Up to this many frames in line (copies too).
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

}  // namespace short_block
