#include "grindace/DistoDspInterpolator.h"

#include <algorithm>
#include <bit>
#include <limits>

#include <emmintrin.h>

namespace {

// scale_groups on the four blocks p[0] .. p[3] in one loop, block k by gain[k]; each product the
// scalar one.
[[gnu::always_inline]] inline void scale_groups_4(float* const p[4], const float gain[4], long end, int left) {
  float* const a = p[0];
  float* const b = p[1];
  float* const c = p[2];
  float* const d = p[3];
  const float fa = gain[0];
  const float fb = gain[1];
  const float fc = gain[2];
  const float fd = gain[3];
  const __m128 ga = _mm_set1_ps(fa);
  const __m128 gb = _mm_set1_ps(fb);
  const __m128 gc = _mm_set1_ps(fc);
  const __m128 gd = _mm_set1_ps(fd);
  for (long i = 0; i < end; i += 4) {
    _mm_storeu_ps(a + i, _mm_mul_ps(ga, _mm_loadu_ps(a + i)));
    _mm_storeu_ps(b + i, _mm_mul_ps(gb, _mm_loadu_ps(b + i)));
    _mm_storeu_ps(c + i, _mm_mul_ps(gc, _mm_loadu_ps(c + i)));
    _mm_storeu_ps(d + i, _mm_mul_ps(gd, _mm_loadu_ps(d + i)));
  }
  // The last one to three samples (the bound keeps the compiler's loop analysis finite).
  for (int j = 0; j < left && j < 4; ++j) {
    a[end + j] = fa * a[end + j];
    b[end + j] = fb * b[end + j];
    c[end + j] = fc * c[end + j];
    d[end + j] = fd * d[end + j];
  }
}

}  // namespace

void DistoDspInterpolatorBase::scale_blocks_4(float* const p[4], const float gain[4], long nbr_spl) {
  scale_groups_4(p, gain, nbr_spl & ~3L, int(nbr_spl & 3L));
}

void DistoDspInterpolatorBase::scale_blocks_8(float* const p[8], const float gain[8], long nbr_spl) {
  // The groups' end and the samples past it worked out once.
  const long end = nbr_spl & ~3L;
  const int left = int(nbr_spl & 3L);
  scale_groups_4(p, gain, end, left);
  scale_groups_4(p + 4, gain + 4, end, left);
}

template <int N>
bool DistoDspInterpolatorBase::take_whole_inner(DistoDspInterface* const d[], DistoDspInterface* inner[], float gain[],
                                                long nbr_spl) {
  if (nbr_spl <= 0) return false;
#pragma GCC unroll 8
  for (int k = 0; k < N; ++k) {
    inner[k] = d[k]->use_whole_block_inner(gain[k]);
    if (inner[k] == nullptr) return false;
  }
  return true;
}

template bool DistoDspInterpolatorBase::take_whole_inner<4>(DistoDspInterface* const[], DistoDspInterface*[], float[],
                                                            long);
template bool DistoDspInterpolatorBase::take_whole_inner<6>(DistoDspInterface* const[], DistoDspInterface*[], float[],
                                                            long);
template bool DistoDspInterpolatorBase::take_whole_inner<8>(DistoDspInterface* const[], DistoDspInterface*[], float[],
                                                            long);

namespace {

// What gain_lanes takes of a DistoGainLanes, the exponent fields of its first row and the
// clamp on the row index as lanes, so that a loop builds them once.
struct GainTerms {
  const float* cells;
  int rows_per_oct;
  __m128i e0;
  __m128i top;
};

inline GainTerms gain_terms(const DistoGainLanes& m) {
  const int e0 = int((std::bit_cast<std::uint32_t>(m.rows[0]) >> 23) & 0xFFu);
  return {m.cells, m.rows_per_oct, _mm_set1_epi32(e0), _mm_set1_epi32(m.nbr_rows - 2)};
}

// DistoGainLanes::get_gain, inline in the ramp's loop.
[[gnu::always_inline]] inline __m128 gain_lanes(const GainTerms& m, __m128 pre_gain) {
  const __m128 lo = _mm_set1_ps(0.0625f);
  const __m128 keep = _mm_cmpge_ps(pre_gain, lo);
  const __m128 p = _mm_or_ps(_mm_and_ps(keep, pre_gain), _mm_andnot_ps(keep, lo));
  // pre_gain^A as DistoGainMap::power multiplies it.
  const auto mul = [](__m128 a, __m128 b) { return _mm_mul_ps(a, b); };
  const __m128 p2 = mul(p, p);
  __m128 x;
  switch (m.rows_per_oct) {
    case 1: x = p; break;
    case 2: x = p2; break;
    case 3: x = mul(p, p2); break;
    case 4: x = mul(p2, p2); break;
    case 5: x = mul(p, mul(p2, p2)); break;
    case 6: x = mul(p2, mul(p2, p2)); break;
    case 7: x = mul(mul(p, p2), mul(p2, p2)); break;
    default: x = mul(mul(p2, p2), mul(p2, p2)); break;
  }
  // x is at least the first row's (1/16^A, exactly): the row from the exponent field, clamped to
  // the table's last interval; infinity reads the last row.
  const __m128i e = _mm_and_si128(_mm_srli_epi32(_mm_castps_si128(x), 23), _mm_set1_epi32(0xFF));
  __m128i u = _mm_sub_epi32(e, m.e0);
  u = _mm_and_si128(u, _mm_cmpgt_epi32(u, _mm_setzero_si128()));
  const __m128i over = _mm_cmpgt_epi32(u, m.top);
  u = _mm_or_si128(_mm_andnot_si128(over, u), _mm_and_si128(over, m.top));
  // The rows' x are the powers of two 2^(LO + u) and their inverses 2^-(LO + u), all normal:
  // their bits from the exponent fields e0 + u and 254 - (e0 + u).
  const __m128i eu = _mm_add_epi32(m.e0, u);
  const __m128 row = _mm_castsi128_ps(_mm_slli_epi32(eu, 23));
  const __m128 row_inv = _mm_castsi128_ps(_mm_slli_epi32(_mm_sub_epi32(_mm_set1_epi32(254), eu), 23));
  alignas(16) std::int32_t r[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(r), u);
  // Each lane's two cells u and u + 1, side by side in the table.
  const auto pair = [&m, &r](int k) { return reinterpret_cast<const __m64*>(m.cells + r[k]); };
  const __m128 c01 = _mm_loadh_pi(_mm_loadl_pi(_mm_setzero_ps(), pair(0)), pair(1));
  const __m128 c23 = _mm_loadh_pi(_mm_loadl_pi(_mm_setzero_ps(), pair(2)), pair(3));
  const __m128 cell_u = _mm_shuffle_ps(c01, c23, _MM_SHUFFLE(2, 0, 2, 0));
  const __m128 cell_t = _mm_shuffle_ps(c01, c23, _MM_SHUFFLE(3, 1, 3, 1));
  const __m128 inf = _mm_cmpeq_ps(x, _mm_set1_ps(std::numeric_limits<float>::infinity()));
  __m128 w = _mm_mul_ps(_mm_sub_ps(x, row), row_inv);
  w = _mm_or_ps(_mm_andnot_ps(inf, w), _mm_and_ps(inf, _mm_set1_ps(1)));
  return _mm_add_ps(_mm_mul_ps(_mm_sub_ps(_mm_set1_ps(1), w), cell_u), _mm_mul_ps(w, cell_t));
}

}  // namespace

__m128 DistoGainLanes::get_gain(__m128 pre_gain) const { return gain_lanes(gain_terms(*this), pre_gain); }

void DistoDspInterpolatorBase::note_whole_blocks(DistoDspInterface* inner, std::int64_t ramp_pos, float gain) {
  _whole_inner = (ramp_pos == 0 && passes_signal(gain)) ? inner : nullptr;
  _whole_gain = gain;
}

void DistoDspInterpolatorBase::quad_pair_apart(DistoDspInterface* const d[6], float* const p[6], long nbr_spl) {
  // The pair that ramp_six leaves, or DistoDspInterface's form.
  int other = (nbr_spl > 0) ? ramp_six(d, p, nbr_spl) : -1;
  if (other < 0) {
    process_block_quad(d, p, nbr_spl);
    other = 2;
  }
  d[2 * other]->process_block_pair(*d[2 * other + 1], p[2 * other], p[2 * other + 1], nbr_spl);
}

void DistoDspInterpolatorBase::shaper_ramp(float* out_ptr, const float* in_ptr, long n, const RampTerms& t,
                                           const dsp::InterpLaneTable& law, const DistoGainLanes& map) {
  const dsp::InterpFncMixedLanes table({&law, &law, &law, &law});
  const GainTerms gain = gain_terms(map);
  // The ramp position stays within the ramp's length: its floats minus 1..4 are exact.
  const __m128 off = _mm_set_ps(4, 3, 2, 1);
  const __m128d one = _mm_set1_pd(1.0);
  const auto eff = [one](__m128 b, __m128 p) {
    return _mm_cvtpd_ps(_mm_mul_pd(_mm_cvtps_pd(b), _mm_div_pd(one, _mm_sqrt_pd(_mm_cvtps_pd(p)))));
  };
  std::int64_t pos = t.pos;
  for (long j = 0; j < n; j += 4, pos -= 4) {
    const __m128 k = _mm_sub_ps(_mm_set1_ps(float(pos)), off);
    const __m128 pre = _mm_sub_ps(_mm_set1_ps(t.pre_end), _mm_mul_ps(k, _mm_set1_ps(t.pre_step)));
    const __m128 b = t.bias_flag ? _mm_sub_ps(_mm_set1_ps(t.bias_end), _mm_mul_ps(k, _mm_set1_ps(t.bias_step)))
                                 : _mm_set1_ps(t.bias_fix);
    const __m128 p = t.pre_flag ? pre : _mm_set1_ps(t.pre_fix);
    const __m128 be = _mm_movelh_ps(eff(b, p), eff(_mm_movehl_ps(b, b), _mm_movehl_ps(p, p)));
    const __m128 y = table.eval(_mm_mul_ps(_mm_add_ps(_mm_loadu_ps(in_ptr + j), be), p));
    _mm_storeu_ps(out_ptr + j, _mm_mul_ps(gain_lanes(gain, pre), y));
  }
}

void DistoDspInterpolatorBase::ramp_gains(float* gain_ptr, long n, std::int64_t pos, float pre_end, float pre_step,
                                          const DistoGainLanes& map) {
  const GainTerms gain = gain_terms(map);
  // As in shaper_ramp: the position's floats minus 1..4 are exact, past the ramp's end too.
  const __m128 off = _mm_set_ps(4, 3, 2, 1);
  for (long j = 0; j < n; j += 4, pos -= 4) {
    const __m128 k = _mm_sub_ps(_mm_set1_ps(float(pos)), off);
    const __m128 pre = _mm_sub_ps(_mm_set1_ps(pre_end), _mm_mul_ps(k, _mm_set1_ps(pre_step)));
    _mm_store_ps(gain_ptr + j, gain_lanes(gain, pre));
  }
}

bool DistoDspInterpolatorBase::ramp_pair(const RampSide& a, const RampSide& b, float pre_end, float pre_step,
                                         const DistoGainLanes& map, float* a_ptr, float* b_ptr, long nbr_spl,
                                         RampRun run) {
  const std::int64_t pos = *a.ramp_pos;
  const long m = long(std::min<std::int64_t>(pos, nbr_spl));
  if (m > MAX_RAMP_GAINS) return false;
  // Each sample scaled by the gain map's gain at its pre-gain, as the sample loop scales it.
  alignas(16) float gain[MAX_RAMP_GAINS];
  ramp_gains(gain, m, pos, pre_end, pre_step, map);
  if (!run(*a.inner, *b.inner, a_ptr, b_ptr, m, pos, pre_end, pre_step, gain)) return false;
  // Then the rest of each block as the wrapper's own: past the ramp, whole.
  const RampSide* const side[2] = {&a, &b};
  float* const ptr[2] = {a_ptr, b_ptr};
  for (int c = 0; c < 2; ++c) {
    const RampSide& s = *side[c];
    *s.ramp_pos -= m;
    s.inner->update();
    s.wrapper->note_whole_blocks(s.inner, *s.ramp_pos, s.gain);
    if (m < nbr_spl) {
      s.inner->process_block(ptr[c] + m, ptr[c] + m, nbr_spl - m);
      scale_block(ptr[c] + m, nbr_spl - m, s.gain);
    }
  }
  return true;
}

void DistoDspInterpolatorBase::blocks_apart(DistoDspInterface& a, DistoDspInterface& b, float* a_ptr, float* b_ptr,
                                            long nbr_spl) {
  a.process_block(a_ptr, nbr_spl);
  b.process_block(b_ptr, nbr_spl);
}

void DistoDspInterpolatorBase::shaper_pair(float* a_ptr, float* b_ptr, long nbr_spl, const PairTerms& t,
                                           const dsp::InterpLaneTable& law) {
  const dsp::InterpFncMixedLanes table({&law, &law, &law, &law});
  float* const ptr[2] = {a_ptr, b_ptr};
  const long nbr_quads = nbr_spl > 0 ? nbr_spl / 4 : 0;
  const auto run = [&](int c, float* p) {
    _mm_storeu_ps(p, _mm_mul_ps(t.gain[c], table.eval(_mm_mul_ps(_mm_add_ps(_mm_loadu_ps(p), t.bias_eff[c]), t.pre_gain[c]))));
  };
  long i = 0;
  for (long q = 0; q < nbr_quads; ++q, i += 4) {
    run(0, a_ptr + i);
    run(1, b_ptr + i);
  }
  // The last one to three samples of each through the lanes too, from a padded copy.
  const int left = int(nbr_spl - i);
  if (left > 0) {
#pragma GCC unroll 1
    for (int c = 0; c < 2; ++c) {
      alignas(16) float tail[4] = {0, 0, 0, 0};
      for (int k = 0; k < left && k < 4; ++k) tail[k] = ptr[c][i + k];
      run(c, tail);
      for (int k = 0; k < left && k < 4; ++k) ptr[c][i + k] = tail[k];
    }
  }
}
