#pragma once
// The offsets the effect's chain adds to its signals against denormals: up on even samples and
// down on odd ones of a block, the last pair or sample left alone.

#include <xmmintrin.h>

namespace grindace_nd {

constexpr float DENORMAL_OFFSET = 0.0000000001f;

// The offsets of a block of nbr_spl samples end here: they come before it.
inline long offset_end(long nbr_spl) { return (nbr_spl > 2) ? 2 * ((nbr_spl - 1) / 2) : 0; }

inline __m128 offset_lanes() {
  return _mm_setr_ps(DENORMAL_OFFSET, -DENORMAL_OFFSET, DENORMAL_OFFSET, -DENORMAL_OFFSET);
}

// x, samples i to i + 3, with the offsets d of those before end added (end is even).
inline __m128 offset_group(__m128 x, long i, long end, __m128 d) {
  if (i + 4 <= end) return _mm_add_ps(x, d);
  if (i < end) return _mm_shuffle_ps(_mm_add_ps(x, d), x, _MM_SHUFFLE(3, 2, 1, 0));  // the last pair
  return x;
}

// x, sample i, with its offset added if it comes before end.
inline float offset_one(float x, long i, long end) {
  if (i >= end) return x;
  return x + (((i & 1) == 0) ? DENORMAL_OFFSET : -DENORMAL_OFFSET);
}

}  // namespace grindace_nd
