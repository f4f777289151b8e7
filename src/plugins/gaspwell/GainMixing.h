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
// with_ramp: the gains of two that differ.
template <class F>
[[gnu::always_inline]] inline void with_ramp(long n, float g_beg, float g_end, F f) {
  RampGain r;
  const float step = (g_end - g_beg) / float(n);
  float g = g_beg;
  for (long i = 0; i < n; ++i) {
    r._g[i] = g;
    g += step;
  }
  f(r);
}
template <class F>
[[gnu::always_inline]] inline void with_gain(long n, float g_beg, float g_end, F f) {
  if (g_beg == g_end) {
    f(HeldGain{_mm_set1_ps(g_beg), g_beg});
    return;
  }
  with_ramp(n, g_beg, g_end, f);
}

// The kernels take C channels (1 or 2) of one gain, frame by frame: d[c] = k(g, s[c], d[c]), k
// taking vectors of four frames and single frames alike. The pointers are copied first, so
// that the loops keep them at hand.
template <int C, class G, class K>
inline void run_frames(float* const d[], const float* const s[], long n, const G& g, K k) {
  float* dc[C];
  const float* sc[C];
  for (int c = 0; c < C; ++c) {
    dc[c] = d[c];
    sc[c] = s[c];
  }
  long i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128 gv = g.at(i);
    for (int c = 0; c < C; ++c) _mm_storeu_ps(dc[c] + i, k(gv, _mm_loadu_ps(sc[c] + i), _mm_loadu_ps(dc[c] + i)));
  }
  for (; i < n; ++i) {
    for (int c = 0; c < C; ++c) dc[c][i] = k(g.at1(i), sc[c][i], dc[c][i]);
  }
}

struct Product {
  __m128 operator()(__m128 g, __m128 s, __m128) const { return _mm_mul_ps(g, s); }
  float operator()(float g, float s, float) const { return g * s; }
};
struct SumOfProduct {
  __m128 operator()(__m128 g, __m128 s, __m128 d) const { return _mm_add_ps(_mm_mul_ps(g, s), d); }
  float operator()(float g, float s, float d) const { return g * s + d; }
};

// d[c] = g s[c].
template <int C, class G>
inline void copy_gain(float* const d[], const float* const s[], long n, const G& g) {
  run_frames<C>(d, s, n, g, Product{});
}

// d[c] = g s[c] + d[c].
template <int C, class G>
inline void mix_gain(float* const d[], const float* const s[], long n, const G& g) {
  run_frames<C>(d, s, n, g, SumOfProduct{});
}

// d[c] = g d[c].
template <int C, class G>
inline void scale_gain(float* const d[], long n, const G& g) {
  run_frames<C>(d, d, n, g, Product{});
}

}  // namespace gain_mixing
