#pragma once
// Copies n floats between buffers that do not overlap. A span of up to MAX_SHORT floats (a
// sub-block of a host's small block, a chunk's last frames) is copied here, four a step, where the
// library's call would cost more than the copy; a longer one goes to memcpy.

#include <xmmintrin.h>

#include <cstddef>
#include <cstring>

namespace dsp {

template <long MAX_SHORT>
[[gnu::always_inline]] inline void copy_floats(float* dst, const float* src, long n) {
  if (n > MAX_SHORT) {
    std::memcpy(dst, src, sizeof(float) * std::size_t(n));
    return;
  }
  long i = 0;
  for (; i + 4 <= n; i += 4) _mm_storeu_ps(dst + i, _mm_loadu_ps(src + i));
  for (; i < n; ++i) dst[i] = src[i];
}

// Sets n floats to 0 the same way: up to MAX_SHORT here, four a step, a longer span by memset.
template <long MAX_SHORT>
[[gnu::always_inline]] inline void zero_floats(float* dst, long n) {
  if (n > MAX_SHORT) {
    std::memset(dst, 0, sizeof(float) * std::size_t(n));
    return;
  }
  long i = 0;
  for (; i + 4 <= n; i += 4) _mm_storeu_ps(dst + i, _mm_setzero_ps());
  for (; i < n; ++i) dst[i] = 0.0f;
}

// copy_floats on the first nbr_chn (1 or 2) of two channels' spans, in one pass (no dst[k]
// overlaps a src[k]). The empty asm statements hide the index from the compiler, which would
// otherwise make the short loops calls to memcpy, whose set-up costs more than a short span's
// few stores.
template <long MAX_SHORT>
[[gnu::always_inline]] inline void copy_floats_2(float* const dst[2], const float* const src[2], int nbr_chn, long n) {
  if (n > MAX_SHORT) {
    for (int k = 0; k < nbr_chn; ++k) std::memcpy(dst[k], src[k], sizeof(float) * std::size_t(n));
    return;
  }
  float* const d0 = dst[0];
  const float* const s0 = src[0];
  float* const d1 = (nbr_chn > 1) ? dst[1] : dst[0];
  const float* const s1 = (nbr_chn > 1) ? src[1] : src[0];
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

}  // namespace dsp
