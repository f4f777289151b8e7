// The pre-gain ramps of a pair of 3x processors as vector lanes, apart from the quad forms.
#include "grindace/DistoDspAmpTubeLanes.h"

// process_pair_lanes' layout, held as a run (s[0]: stages 1 and 2 of a and b, stage 2 one
// sample behind; s[1]: stages 3), with each step's gains from g: stage 1 on sample i takes g[i],
// stages 2 and 3 on sample i - 1 take g[i - 1]. No flush of the input low-passes:
// process_sample makes none.
bool DistoDspAmpTubeLanes::process_ramp_pair(DistoDspInterface& a, DistoDspInterface& b, float* a_ptr, float* b_ptr,
                                             long n, std::int64_t pos, float pre_end, float pre_step,
                                             const float* out_gain) {
  DistoDspAmpTubeLanes* const ta = a.use_tube_lanes();
  DistoDspInterface* const d[2] = {&a, &b};
  if (ta == nullptr || n <= 0 || n > MAX_RAMP || !(ta->_kept.holds(d, 2) || ta->take_run<2>(d))) {
    return false;
  }
  // Both processors' pre-gain is the same at each sample, and so is its stage gain.
  alignas(16) float g[MAX_RAMP];
  for (long j = 0; j < n; ++j) {
    const float k = float(pos - 1 - j);
    g[j] = stage_gain(pre_end - k * pre_step);
  }
  Kept& r = ta->_kept;
  pair_steps(r, a_ptr, b_ptr, n, g, out_gain);
  r.s[0].set_gain(g[n - 1]);
  r.s[1].set_gain(g[n - 1]);
  return true;
}

bool DistoDspAmpTubeLanes::process_pair_run(DistoDspInterface& a, DistoDspInterface& b, float* a_ptr, float* b_ptr,
                                            long nbr_spl) {
  DistoDspAmpTubeLanes* const ta = a.use_tube_lanes();
  DistoDspInterface* const d[2] = {&a, &b};
  if (ta == nullptr || nbr_spl <= 0 || !(ta->_kept.holds(d, 2) || ta->take_run<2>(d))) return false;
  Kept& r = ta->_kept;
  // The stages' own gains, where all six are one (bit for bit), as a ramp's that stands still,
  // and outputs scaled by 1, which gives each its bits (no step gives a signalling NaN).
  const __m128i front_g = _mm_castps_si128(r.s[0].gain());
  const __m128i g0 = _mm_shuffle_epi32(front_g, 0);
  const __m128i back_g = _mm_unpacklo_epi64(_mm_castps_si128(r.s[1].gain()), g0);
  if (_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi32(front_g, g0), _mm_cmpeq_epi32(back_g, g0))) != 0xFFFF) {
    return false;
  }
  alignas(16) float g[CHUNK];
  alignas(16) float one[CHUNK];
  const long m = std::min(CHUNK, nbr_spl);
  for (long i = 0; i < m; ++i) {
    g[i] = _mm_cvtss_f32(_mm_castsi128_ps(g0));
    one[i] = 1.0f;
  }
  // A flush at each chunk's end, as do_process_block's.
  for (long pos = 0; pos < nbr_spl; pos += CHUNK) {
    pair_steps(r, a_ptr + pos, b_ptr + pos, std::min(CHUNK, nbr_spl - pos), g, one);
    r.s[0].kill_denormal_in();
    r.s[1].kill_denormal_in();
  }
  return true;
}

[[gnu::flatten]] void DistoDspAmpTubeLanes::pair_steps(Kept& r, float* a_ptr, float* b_ptr, long n, const float* g,
                                                       const float* out_gain) {
  TubeStageCore::Lanes& front = r.s[0];
  TubeStageCore::Lanes& back = r.s[1];
  const auto run = [&](const auto& t, const auto& u) {
    auto in = [a_ptr, b_ptr](long i) { return _mm_unpacklo_ps(_mm_load_ss(a_ptr + i), _mm_load_ss(b_ptr + i)); };
    // Stage 3 on stage 2's output for sample i, scaled and written out.
    auto finish = [&](long i, __m128 f) {
      const __m128 y = _mm_mul_ps(_mm_set1_ps(out_gain[i]), back.step(_mm_movehl_ps(f, f), u, _mm_set1_ps(g[i])));
      _mm_store_ss(a_ptr + i, y);
      _mm_store_ss(b_ptr + i, _mm_shuffle_ps(y, y, _MM_SHUFFLE(1, 1, 1, 1)));
    };
    __m128 f = front.step_half<true>(in(0), t, _mm_set1_ps(g[0]));
    for (long i = 1; i < n; ++i) {
      f = front.step(_mm_movelh_ps(in(i), f), t, _mm_shuffle_ps(_mm_load_ss(g + i), _mm_load_ss(g + i - 1), 0));
      finish(i - 1, f);
    }
    f = front.step_half<false>(_mm_movelh_ps(f, f), t, _mm_set1_ps(g[n - 1]));
    finish(n - 1, f);
  };
  // The transfers in their general form alone (their lanes that are not scaled give the
  // lookups' bits through it): ramps and the pair blocks are the runs the quad forms leave, not
  // worth a second copy of the loop.
  run(r.q[0], r.q[1]);
}
