#include "grindace/DistoDspAmpTubeLanes.h"

#include <algorithm>

// Processor k's stages and transfers go straight into core[k] and transfer[k].
template <int N>
bool DistoDspAmpTubeLanes::gather_stages(DistoDspInterface* const d[N], TubeStageCore* core[N][NBR_STAGES],
                                         TubeLaneTransfer transfer[N][NBR_STAGES]) {
  for (int k = 0; k < N; ++k) {
    DistoDspAmpTubeLanes* const t = d[k]->use_tube_lanes();
    if (t == nullptr || std::find(d, d + k, d[k]) != d + k || !t->use_lane_stages(core[k], transfer[k])) {
      return false;
    }
  }
  return true;
}

bool DistoDspAmpTubeLanes::runs_as_lanes(DistoDspInterface* const d[4]) {
  TubeStageCore* core[4][NBR_STAGES];
  TubeLaneTransfer transfer[4][NBR_STAGES];
  return gather_stages<4>(d, core, transfer);
}

bool DistoDspAmpTubeLanes::runs_as_lanes_with_pair(DistoDspInterface* const d[6]) {
  TubeStageCore* core[6][NBR_STAGES];
  TubeLaneTransfer transfer[6][NBR_STAGES];
  return gather_stages<6>(d, core, transfer);
}

void DistoDspAmpTubeLanes::do_process_block_quad(DistoDspInterface* const d[4], float* const p[4], long nbr_spl) {
  TubeStageCore* core[4][NBR_STAGES];
  TubeLaneTransfer transfer[4][NBR_STAGES];
  if (nbr_spl <= 0 || !gather_stages<4>(d, core, transfer)) {
    DistoDspInterface::do_process_block_quad(d, p, nbr_spl);
    return;
  }
  process_quad_lanes(core, transfer, p, nbr_spl);
}

void DistoDspAmpTubeLanes::do_process_block_quad_pair(DistoDspInterface* const d[6], float* const p[6],
                                                      long nbr_spl) {
  TubeStageCore* core[6][NBR_STAGES];
  TubeLaneTransfer transfer[6][NBR_STAGES];
  if (nbr_spl <= 0 || !gather_stages<6>(d, core, transfer)) {
    DistoDspInterface::do_process_block_quad_pair(d, p, nbr_spl);
    return;
  }
  process_quad_pair_lanes(core, transfer, p, nbr_spl);
}

// One step of each of the N vectors of stages, vector k on x[k] (its output left there), their
// arithmetic interleaved part by part: the stages' bias loops are independent recursions, and
// their operations side by side give the pipeline work where one stage's alone would wait on
// its own chain. Each lookup's rows go straight into its cubic, so that the vectors' rows are
// not all held at once (more than the registers hold). Vector k with bit k of PLAIN set has no
// lane scaled: the lookups alone.
template <unsigned PLAIN, int N>
[[gnu::always_inline]] inline void DistoDspAmpTubeLanes::step_stages(TubeStageCore::Lanes (&s)[N],
                                                                     const QuadTransfer (&t)[N], __m128 (&x)[N]) {
  DistoDspValve::ShapeArg a[N];
  dsp::InterpFncMixedLanes::Place pl[N];
  __m128 y[N];
#pragma GCC unroll 5
  for (int k = 0; k < N; ++k) {
    const __m128 u = s[k].begin(x[k]);
    a[k] = is_plain<PLAIN>(k) ? DistoDspValve::ShapeArg{u, u} : t[k].arg(u);
  }
#pragma GCC unroll 5
  for (int k = 0; k < N; ++k) pl[k] = t[k].table().place(a[k].x);
#pragma GCC unroll 5
  for (int k = 0; k < N; ++k) {
    y[k] = dsp::InterpFncMixedLanes::cubic(a[k].x, dsp::InterpFncMixedLanes::rows(pl[k]));
  }
  // One test for the lookups: nearly always every lane is on its curve.
  __m128 in = pl[0].in;
#pragma GCC unroll 5
  for (int k = 1; k < N; ++k) in = _mm_and_ps(in, pl[k].in);
  if (_mm_movemask_ps(in) != 0xF) {
#pragma GCC unroll 5
    for (int k = 0; k < N; ++k) y[k] = t[k].table().off_curve(pl[k], y[k]);
  }
#pragma GCC unroll 5
  for (int k = 0; k < N; ++k) x[k] = s[k].finish(is_plain<PLAIN>(k) ? y[k] : t[k].result(a[k], y[k]));
}

// Each processor's do_process_block, side by side: the chunks, and the flushes at their ends,
// fall where they fall for each alone. s[0..2] are the quad's three stages, each running one
// sample behind the one before it: a step takes sample i into stage 1, stage 1's output for
// sample i - 1 into stage 2 and stage 2's for i - 2 into stage 3, so that the three steps depend
// on nothing of each other. With N = 5, s[3] and s[4] are a pair's (processors p[4] and p[5]):
// s[3] its stages 1 and 2 (stage 1 on lanes 0 and 1 on sample i, stage 2 on lanes 2 and 3 on
// stage 1's output for i - 1), s[4] its stage 3 (lanes 0 and 1, on stage 2's output for i - 2),
// both fed from s[3]'s output of the step before, so that a step of all five depends on nothing
// of itself. Stage k's lanes of the two quads run as each processor alone would.
template <unsigned PLAIN, int N>
[[gnu::always_inline]] inline void DistoDspAmpTubeLanes::run_stages(TubeStageCore::Lanes (&s)[N],
                                                                    const QuadTransfer (&t)[N], float* const p[],
                                                                    long nbr_spl) {
  static_assert(N == NBR_STAGES || N == NBR_STAGES + 2);
  constexpr bool PAIR = (N > NBR_STAGES);
  auto step = [&](int k, __m128 x) { return is_plain<PLAIN>(k) ? s[k].step(x, t[k].lookup()) : s[k].step(x, t[k]); };
  run_chunks(s, nbr_spl, [&](long pos, long n) {
    float* const q[4] = {p[0] + pos, p[1] + pos, p[2] + pos, p[3] + pos};
    auto in = [&q](long i) { return _mm_setr_ps(q[0][i], q[1][i], q[2][i], q[3][i]); };
    auto out = [&q](long i, __m128 y) {
      alignas(16) float w[4];
      _mm_store_ps(w, y);
      for (int k = 0; k < 4; ++k) q[k][i] = w[k];
    };
    // The pair's samples: in lanes 0 and 1, read and written one at a time.
    float* const pa = PAIR ? p[4] + pos : nullptr;
    float* const pb = PAIR ? p[5] + pos : nullptr;
    auto pair_in = [pa, pb](long i) { return _mm_unpacklo_ps(_mm_load_ss(pa + i), _mm_load_ss(pb + i)); };
    auto pair_out = [pa, pb](long i, __m128 y) {
      _mm_store_ss(pa + i, y);
      _mm_store_ss(pb + i, _mm_shuffle_ps(y, y, _MM_SHUFFLE(1, 1, 1, 1)));
    };
    // f: stage 1's output of the step before and stage 2's of the one before that; g: s[3]'s
    // output of the step before. A step of all takes input x (and the pair's sample i) and
    // gives stage 3's output.
    __m128 f[NBR_STAGES - 1];
    __m128 g = _mm_setzero_ps();
    auto step_all = [&](__m128 x, long i) {
      __m128 v[N];
      v[0] = x;
      v[1] = f[0];
      v[2] = f[1];
      if constexpr (PAIR) {
        v[N - 2] = _mm_movelh_ps(pair_in(i), g);
        v[N - 1] = _mm_movehl_ps(g, g);
      }
      step_stages<PLAIN>(s, t, v);
      f[0] = v[0];
      f[1] = v[1];
      if constexpr (PAIR) {
        g = v[N - 2];
        pair_out(i - 2, v[N - 1]);
      }
      return v[2];
    };
    f[0] = step(0, in(0));
    if constexpr (PAIR) g = s[N - 2].template step_half<true>(pair_in(0), t[N - 2]);
    if (n > 1) {
      f[1] = step(1, f[0]);
      f[0] = step(0, in(1));
      if constexpr (PAIR) g = s[N - 2].step(_mm_movelh_ps(pair_in(1), g), t[N - 2]);
      // o: the next sample written out, two behind the next one read, so that each write
      // lands on samples already read.
      long o = 0;
      for (; o + 6 <= n; o += 4) {
        __m128 r0 = _mm_loadu_ps(q[0] + o + 2);
        __m128 r1 = _mm_loadu_ps(q[1] + o + 2);
        __m128 r2 = _mm_loadu_ps(q[2] + o + 2);
        __m128 r3 = _mm_loadu_ps(q[3] + o + 2);
        _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
        r0 = step_all(r0, o + 2);
        r1 = step_all(r1, o + 3);
        r2 = step_all(r2, o + 4);
        r3 = step_all(r3, o + 5);
        _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
        _mm_storeu_ps(q[0] + o, r0);
        _mm_storeu_ps(q[1] + o, r1);
        _mm_storeu_ps(q[2] + o, r2);
        _mm_storeu_ps(q[3] + o, r3);
      }
      for (; o + 2 < n; ++o) out(o, step_all(in(o + 2), o + 2));
      out(n - 2, step(2, f[1]));
    }
    out(n - 1, step(2, step(1, f[0])));
    if constexpr (PAIR) {
      // The pair's stage 2 on its last sample, stage 3 on the two before.
      if (n > 1) pair_out(n - 2, step(N - 1, _mm_movehl_ps(g, g)));
      g = s[N - 2].template step_half<false>(_mm_movelh_ps(g, g), t[N - 2]);
      pair_out(n - 1, step(N - 1, _mm_movehl_ps(g, g)));
    }
  });
}

[[gnu::flatten]] void DistoDspAmpTubeLanes::process_quad_lanes(TubeStageCore* const core[4][NBR_STAGES],
                                                               const TubeLaneTransfer transfer[4][NBR_STAGES],
                                                               float* const p[4], long nbr_spl) {
  TubeStageCore* const stage_core[NBR_STAGES][4] = {{core[0][0], core[1][0], core[2][0], core[3][0]},
                                                    {core[0][1], core[1][1], core[2][1], core[3][1]},
                                                    {core[0][2], core[1][2], core[2][2], core[3][2]}};
  TubeStageCore::Lanes s[NBR_STAGES] = {{stage_core[0], 4}, {stage_core[1], 4}, {stage_core[2], 4}};
  auto lanes = [transfer](int st) {
    const TubeLaneTransfer* const t[4] = {&transfer[0][st], &transfer[1][st], &transfer[2][st], &transfer[3][st]};
    return QuadTransfer(t);
  };
  const QuadTransfer t[NBR_STAGES] = {lanes(0), lanes(1), lanes(2)};
  // Where no lane of any stage is scaled the lookups alone, which give the same bits.
  if (t[0].is_plain() && t[1].is_plain() && t[2].is_plain()) {
    run_stages<0x7>(s, t, p, nbr_spl);
  } else {
    run_stages<0x0>(s, t, p, nbr_spl);
  }
}

// Processors 0 to 3 as the quad, 4 and 5 as a pair beside it, every stage through its table lane.
[[gnu::flatten]] void DistoDspAmpTubeLanes::process_quad_pair_lanes(TubeStageCore* const core[6][NBR_STAGES],
                                                                    const TubeLaneTransfer transfer[6][NBR_STAGES],
                                                                    float* const p[6], long nbr_spl) {
  TubeStageCore* const stage_core[NBR_STAGES + 2][4] = {
      {core[0][0], core[1][0], core[2][0], core[3][0]},
      {core[0][1], core[1][1], core[2][1], core[3][1]},
      {core[0][2], core[1][2], core[2][2], core[3][2]},
      {core[4][0], core[5][0], core[4][1], core[5][1]},
      {core[4][2], core[5][2], nullptr, nullptr}};
  // Lanes 2 and 3 of the pair's stage 3 hold zeros and are never written out; any table serves.
  const TubeLaneTransfer* const stage_transfer[NBR_STAGES + 2][4] = {
      {&transfer[0][0], &transfer[1][0], &transfer[2][0], &transfer[3][0]},
      {&transfer[0][1], &transfer[1][1], &transfer[2][1], &transfer[3][1]},
      {&transfer[0][2], &transfer[1][2], &transfer[2][2], &transfer[3][2]},
      {&transfer[4][0], &transfer[5][0], &transfer[4][1], &transfer[5][1]},
      {&transfer[4][2], &transfer[5][2], &transfer[4][2], &transfer[5][2]}};
  TubeStageCore::Lanes s[NBR_STAGES + 2] = {
      {stage_core[0], 4}, {stage_core[1], 4}, {stage_core[2], 4}, {stage_core[3], 4}, {stage_core[4], 2}};
  const QuadTransfer t[NBR_STAGES + 2] = {QuadTransfer(stage_transfer[0]), QuadTransfer(stage_transfer[1]),
                                          QuadTransfer(stage_transfer[2]), QuadTransfer(stage_transfer[3]),
                                          QuadTransfer(stage_transfer[4])};
  // Where no lane of the quad's stages, or of the pair's, is scaled, their lookups alone, which
  // give the same bits.
  const bool quad_plain = t[0].is_plain() && t[1].is_plain() && t[2].is_plain();
  const bool pair_plain = t[3].is_plain() && t[4].is_plain();
  if (quad_plain && pair_plain) {
    run_stages<0x1F>(s, t, p, nbr_spl);
  } else if (quad_plain) {
    run_stages<0x07>(s, t, p, nbr_spl);
  } else if (pair_plain) {
    run_stages<0x18>(s, t, p, nbr_spl);
  } else {
    run_stages<0x00>(s, t, p, nbr_spl);
  }
}
