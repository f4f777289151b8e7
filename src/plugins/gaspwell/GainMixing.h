#pragma once
// Gains applied four frames at a time (a voice's input and output, the shaper's drive, the
// output level): the very products and sums of BasicMixing's copy_1_1_vlrauto, mix_1_1_vlrauto
// and scale_1_vlrauto (whose loops stay scalar), with a ramp's gains accumulated once for every
// channel. Blocks of up to 64 frames.

#include <emmintrin.h>

namespace gain_mixing {

constexpr long MAX_BLOCK = 64;

// The gain held over the block.
struct HeldGain {
  __m128 _v;
  float _g;
  __m128 at(long) const { return _v; }
  float at1(long) const { return _g; }
};

// The gain of each frame.
struct RampGain {
  alignas(16) float _g[MAX_BLOCK];
  __m128 at(long i) const { return _mm_load_ps(_g + i); }
  float at1(long i) const { return _g[i]; }
};

// Calls f with the gains of n frames going from g_beg to g_end as the vlrauto forms take them:
// held where the two are equal, else accumulated frame to frame from g_beg by (g_end - g_beg) / n.
// f's argument gives frames i .. i + 3 as at(i) (i a multiple of 4) and frame i as at1(i).
template <class F>
inline void with_gain(long n, float g_beg, float g_end, F f) {
  if (g_beg == g_end) {
    f(HeldGain{_mm_set1_ps(g_beg), g_beg});
    return;
  }
  RampGain r;
  const float step = (g_end - g_beg) / float(n);
  float g = g_beg;
  for (long i = 0; i < n; ++i) {
    r._g[i] = g;
    g += step;
  }
  f(r);
}

// d = g s.
template <class G>
inline void copy_gain(float* d, const float* s, long n, const G& g) {
  long i = 0;
  for (; i + 4 <= n; i += 4) _mm_storeu_ps(d + i, _mm_mul_ps(g.at(i), _mm_loadu_ps(s + i)));
  for (; i < n; ++i) d[i] = g.at1(i) * s[i];
}

// d = g s + d.
template <class G>
inline void mix_gain(float* d, const float* s, long n, const G& g) {
  long i = 0;
  for (; i + 4 <= n; i += 4) {
    _mm_storeu_ps(d + i, _mm_add_ps(_mm_mul_ps(g.at(i), _mm_loadu_ps(s + i)), _mm_loadu_ps(d + i)));
  }
  for (; i < n; ++i) d[i] = g.at1(i) * s[i] + d[i];
}

// d = g d.
template <class G>
inline void scale_gain(float* d, long n, const G& g) {
  long i = 0;
  for (; i + 4 <= n; i += 4) _mm_storeu_ps(d + i, _mm_mul_ps(g.at(i), _mm_loadu_ps(d + i)));
  for (; i < n; ++i) d[i] = g.at1(i) * d[i];
}

}  // namespace gain_mixing
