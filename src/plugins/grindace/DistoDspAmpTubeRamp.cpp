// The pre-gain ramps of a pair of 3x processors as vector lanes, apart from the quad forms.
#include "grindace/DistoDspAmpTubeLanes.h"
#include "grindace/DistoDspInterpolator.h"

#include <cstdint>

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

__m128 DistoDspAmpTubeLanes::ramp_step(TubeStageCore::Lanes& s, const QuadTransfer& t, __m128 x, __m128 gain) {
  return s.step(x, t, gain);
}

// process_quad_lanes' layout and pipeline (run_stages) over the block as one chunk, every vector
// through its transfers' general form (their lanes that are not scaled give the lookups' bits
// through it), each step's lanes taking the stage gain of their pair's ramp at the sample they
// step. No flush of the input low-passes: process_sample makes none.
bool DistoDspAmpTubeLanes::process_ramp_quad(DistoDspInterface* const d[4], float* const p[4], long n,
                                             const QuadRamps& r) {
  DistoDspAmpTubeLanes* const t0 = d[0]->use_tube_lanes();
  if (t0 == nullptr || n <= 0 || n > MAX_RAMP || !(t0->_kept.holds(d, 4) || t0->take_run<4>(d))) return false;
  TubeStageCore::Lanes* const s = t0->_kept.s;
  const QuadTransfer* const t = t0->_kept.q;
  // Each lane's stage gain at samples 0 to n - 1: pair c's on lanes 2c and 2c + 1.
  alignas(16) __m128 g[MAX_RAMP];
#pragma GCC unroll 1
  for (long j = 0; j < n; ++j) {
    const float g0 = stage_gain(r.pre_end[0] - float(r.pos[0] - 1 - j) * r.pre_step[0]);
    const float g1 = stage_gain(r.pre_end[1] - float(r.pos[1] - 1 - j) * r.pre_step[1]);
    g[j] = _mm_setr_ps(g0, g0, g1, g1);
  }
  float* const q[4] = {p[0], p[1], p[2], p[3]};
  auto in = [&q](long i) { return _mm_setr_ps(q[0][i], q[1][i], q[2][i], q[3][i]); };
  const float* const og0 = r.out_gain[0];
  const float* const og1 = r.out_gain[1];
  auto out = [&q, og0, og1](long i, __m128 y) {
    const __m128 og = _mm_shuffle_ps(_mm_load_ss(og0 + i), _mm_load_ss(og1 + i), _MM_SHUFFLE(0, 0, 0, 0));
    alignas(16) float w[4];
    _mm_store_ps(w, _mm_mul_ps(og, y));
    for (int k = 0; k < 4; ++k) q[k][i] = w[k];
  };
  // As run_stages: step i takes sample i into s[0], i - 1 into s[1] and i - 2 into s[2].
  __m128 f0 = ramp_step(s[0], t[0], in(0), g[0]);
  if (n > 1) {
    __m128 f1 = ramp_step(s[1], t[1], f0, g[0]);
    f0 = ramp_step(s[0], t[0], in(1), g[1]);
    // The loop's steps in line, the few before and after it out of line.
#pragma GCC unroll 1
    for (long i = 2; i < n; ++i) {
      out(i - 2, s[2].step(f1, t[2], g[i - 2]));
      f1 = s[1].step(f0, t[1], g[i - 1]);
      f0 = s[0].step(in(i), t[0], g[i]);
    }
    out(n - 2, ramp_step(s[2], t[2], f1, g[n - 2]));
  }
  out(n - 1, ramp_step(s[2], t[2], ramp_step(s[1], t[1], f0, g[n - 1]), g[n - 1]));
  // The stages are left with the last sample's gains.
  for (int k = 0; k < NBR_STAGES; ++k) s[k].set_gains(g[n - 1]);
  return true;
}

// Two pairs of the six whose wrappers (use_lane_ramp) each ramp the pre-gain alone, in step (the
// same position, end and step, bit for bit, and the same map), over the whole block; gives the
// third pair, which it leaves alone, or -1 where it does nothing.
int DistoDspInterpolatorBase::ramp_six(DistoDspInterface* const d[6], float* const p[6], long nbr_spl) {
  if (nbr_spl > MAX_RAMP_GAINS) return -1;
  DistoDspInterpolatorBase* w[4];
  DistoDspInterface* inner[4];
  float* ptr[4];
  DistoGainLanes map[2];
  DistoDspAmpTubeLanes::QuadRamps terms;
  int nbr = 0;
  int other = -1;
#pragma GCC unroll 1
  for (int c = 0; c < 3; ++c) {
    DistoDspInterpolatorBase* const a = d[2 * c]->use_lane_ramp();
    DistoDspInterpolatorBase* const b = d[2 * c + 1]->use_lane_ramp();
    if (nbr == 2 || a == nullptr || b == nullptr || a->_ramp_pos < nbr_spl || !a->ramps_pre_gain_with(*b)) {
      if (other >= 0) return -1;
      other = c;
      continue;
    }
    DistoGainLanes mb;
    w[2 * nbr] = a;
    w[2 * nbr + 1] = b;
    inner[2 * nbr] = a->lane_inner()(*a, map[nbr]);
    inner[2 * nbr + 1] = b->lane_inner()(*b, mb);
    if (mb.cells != map[nbr].cells || mb.rows_per_oct != map[nbr].rows_per_oct) return -1;
    ptr[2 * nbr] = p[2 * c];
    ptr[2 * nbr + 1] = p[2 * c + 1];
    terms.pos[nbr] = a->_ramp_pos;
    terms.pre_end[nbr] = a->_end_arr[2];
    terms.pre_step[nbr] = a->_step_arr[2];
    ++nbr;
  }
  // Each sample scaled by the gain map's gain at its pre-gain, as the sample loop scales it (a
  // pair's gains are the same).
  alignas(16) float out_gain[2][MAX_RAMP_GAINS];
#pragma GCC unroll 1
  for (int r = 0; r < 2; ++r) {
    ramp_gains(out_gain[r], nbr_spl, terms.pos[r], terms.pre_end[r], terms.pre_step[r], map[r]);
    terms.out_gain[r] = out_gain[r];
  }
  if (!DistoDspAmpTubeLanes::process_ramp_quad(inner, ptr, nbr_spl, terms)) return -1;
  // The wrappers past the block's samples of their ramps.
#pragma GCC unroll 1
  for (int k = 0; k < 4; ++k) {
    w[k]->_ramp_pos -= nbr_spl;
    inner[k]->update();
    w[k]->note_whole_blocks(inner[k], w[k]->_ramp_pos, w[k]->_gain);
  }
  return other;
}
