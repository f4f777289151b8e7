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

}  // namespace dsp
