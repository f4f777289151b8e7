#pragma once
// A sub-block's buffers cleared, copied or looked at for a non-finite sample, one or two channels:
// a block of a few frames in line, a longer one by memset, memcpy or the general look. The
// compiler makes any such loop a call to memset, whose set-up costs more than the few stores of a
// short block: the empty asm statement hides the index from it, so that the short loops stay.

#include <cstring>

#include <xmmintrin.h>

#include "dsp/CopyFloats.h"
#include "rezi/HostBlockGuards.h"

namespace short_block {

// Up to this many frames in line (copies too).
constexpr long MAX_INLINE = 16;

// A block of 4 to 8 frames (the usual sub-block), told from the others by one comparison: it is
// written as its first four frames and its last four, which overlap below 8, with no loop to set up.
inline bool is_4_to_8(long n) { return static_cast<unsigned long>(n) - 4u <= 4u; }

// The first c of d[0], d[1] cleared over n frames (c is 1 or 2).
inline void zero(float* const d[2], int c, long n) {
  if (n > MAX_INLINE) {
    for (int k = 0; k < c; ++k) std::memset(d[k], 0, sizeof(float) * std::size_t(n));
    return;
  }
  float* const d0 = d[0];
  float* const d1 = (c > 1) ? d[1] : d[0];
  if (is_4_to_8(n)) {
    _mm_storeu_ps(d0, _mm_setzero_ps());
    _mm_storeu_ps(d0 + n - 4, _mm_setzero_ps());
    _mm_storeu_ps(d1, _mm_setzero_ps());
    _mm_storeu_ps(d1 + n - 4, _mm_setzero_ps());
    return;
  }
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

// One channel's 4 to 8 frames copied as zero writes them (dst does not overlap src).
[[gnu::always_inline]] inline void copy_4_to_8(float* dst, const float* src, long n) {
  const __m128 head = _mm_loadu_ps(src);
  const __m128 tail = _mm_loadu_ps(src + n - 4);
  _mm_storeu_ps(dst, head);
  _mm_storeu_ps(dst + n - 4, tail);
}

// The first c of s[0], s[1] copied to d[0], d[1] over n frames (c is 1 or 2; no d[k] overlaps an
// s[k]): 4 to 8 frames by copy_4_to_8, any other length by dsp::copy_floats_2.
[[gnu::always_inline]] inline void copy(float* const d[2], const float* const s[2], int c, long n) {
  if (!is_4_to_8(n)) {
    dsp::copy_floats_2<MAX_INLINE>(d, s, c, n);
    return;
  }
  copy_4_to_8(d[0], s[0], n);
  if (c > 1) copy_4_to_8(d[1], s[1], n);
}

// rezi::silence_non_finite_in on the first c of d[0], d[1] over n frames (c is 1 or 2, neither
// null). A stereo block of 9 to 16 frames is looked at in line too, as its first eight frames and
// its last eight (overlapping below 16) by the 4-to-8-frame look, where the general look calls a
// loop for every block past 8 frames; where a channel may hold a non-finite sample, the general
// look answers and clears. The other lengths take the general look's tests as they were, a
// longer block's call the first after the 4-to-8-frame test.
[[gnu::always_inline]] inline bool silence_non_finite(float* const d[2], int c, long n) {
  if (c == 2 && !is_4_to_8(n)) {
    if (n > 16) return rezi::silence_non_finite_in(d, 2, n);
    if (n >= 9 && !rezi::pair_is_non_finite_short(d[0], d[1], 8) &&
        !rezi::pair_is_non_finite_short(d[0] + n - 8, d[1] + n - 8, 8)) {
      return false;
    }
  }
  return rezi::silence_non_finite_in(d, c, n);
}

}  // namespace short_block
