#include "grindace/DistoDspAmpTubeLanes.h"

#include <algorithm>

bool DistoDspAmpTubeLanes::gather_stages(DistoDspInterface* const d[4], TubeStageCore* core[NBR_STAGES][4],
                                         TubeLaneTransfer transfer[NBR_STAGES][4]) {
  for (int k = 0; k < 4; ++k) {
    DistoDspAmpTubeLanes* const t = d[k]->use_tube_lanes();
    TubeStageCore* c[NBR_STAGES];
    TubeLaneTransfer tr[NBR_STAGES];
    if (t == nullptr || std::find(d, d + k, d[k]) != d + k || !t->use_lane_stages(c, tr)) {
      return false;
    }
    for (int s = 0; s < NBR_STAGES; ++s) {
      core[s][k] = c[s];
      transfer[s][k] = tr[s];
    }
  }
  return true;
}

bool DistoDspAmpTubeLanes::runs_as_lanes(DistoDspInterface* const d[4]) {
  TubeStageCore* core[NBR_STAGES][4];
  TubeLaneTransfer transfer[NBR_STAGES][4];
  return gather_stages(d, core, transfer);
}

void DistoDspAmpTubeLanes::do_process_block_quad(DistoDspInterface* const d[4], float* const p[4], long nbr_spl) {
  TubeStageCore* core[NBR_STAGES][4];
  TubeLaneTransfer transfer[NBR_STAGES][4];
  if (nbr_spl <= 0 || !gather_stages(d, core, transfer)) {
    DistoDspInterface::do_process_block_quad(d, p, nbr_spl);
    return;
  }
  process_quad_lanes(core, transfer, p, nbr_spl);
}

// One step of each of the three stages, stage k on x[k] (its output left there), their
// arithmetic interleaved part by part: the stages' bias loops are independent recursions, and
// their operations side by side give the pipeline work where one stage's alone would wait on
// its own chain. PLAIN where no lane is scaled, the lookups alone.
template <bool PLAIN>
[[gnu::always_inline]] inline void DistoDspAmpTubeLanes::step_stages(TubeStageCore::Lanes (&s)[NBR_STAGES],
                                                                     const QuadTransfer (&t)[NBR_STAGES],
                                                                     __m128 (&x)[NBR_STAGES]) {
  DistoDspValve::ShapeArg a[NBR_STAGES];
  dsp::InterpFncMixedLanes::Place pl[NBR_STAGES];
  dsp::InterpFncMixedLanes::Rows r[NBR_STAGES];
  __m128 y[NBR_STAGES];
#pragma GCC unroll 3
  for (int k = 0; k < NBR_STAGES; ++k) {
    const __m128 u = s[k].begin(x[k]);
    a[k] = PLAIN ? DistoDspValve::ShapeArg{u, u} : t[k].arg(u);
  }
#pragma GCC unroll 3
  for (int k = 0; k < NBR_STAGES; ++k) pl[k] = t[k].table().place(a[k].x);
#pragma GCC unroll 3
  for (int k = 0; k < NBR_STAGES; ++k) r[k] = dsp::InterpFncMixedLanes::rows(pl[k]);
#pragma GCC unroll 3
  for (int k = 0; k < NBR_STAGES; ++k) y[k] = dsp::InterpFncMixedLanes::cubic(a[k].x, r[k]);
  // One test for the three lookups: nearly always every lane is on its curve.
  if (_mm_movemask_ps(_mm_and_ps(_mm_and_ps(pl[0].in, pl[1].in), pl[2].in)) != 0xF) {
#pragma GCC unroll 3
    for (int k = 0; k < NBR_STAGES; ++k) y[k] = t[k].table().off_curve(pl[k], y[k]);
  }
#pragma GCC unroll 3
  for (int k = 0; k < NBR_STAGES; ++k) x[k] = s[k].finish(PLAIN ? y[k] : t[k].result(a[k], y[k]));
}

// Each processor's do_process_block, the four side by side: the chunks, and the flushes at
// their ends, fall where they fall for each alone. Each stage runs one sample behind the one
// before it: a step takes sample i into stage 1, stage 1's output for sample i - 1 into stage 2
// and stage 2's for i - 2 into stage 3, so that the three steps depend on nothing of each other.
template <bool PLAIN>
[[gnu::always_inline]] inline void DistoDspAmpTubeLanes::run_stages(TubeStageCore::Lanes (&s)[NBR_STAGES],
                                                                    const QuadTransfer (&t)[NBR_STAGES],
                                                                    float* const p[4], long nbr_spl) {
  auto step = [&](int k, __m128 x) { return PLAIN ? s[k].step(x, t[k].lookup()) : s[k].step(x, t[k]); };
  run_chunks(s, nbr_spl, [&](long pos, long n) {
    float* const q[4] = {p[0] + pos, p[1] + pos, p[2] + pos, p[3] + pos};
    auto in = [&q](long i) { return _mm_setr_ps(q[0][i], q[1][i], q[2][i], q[3][i]); };
    auto out = [&q](long i, __m128 y) {
      alignas(16) float w[4];
      _mm_store_ps(w, y);
      for (int k = 0; k < 4; ++k) q[k][i] = w[k];
    };
    // f: stage 1's output of the step before and stage 2's of the one before that. A step of
    // all three takes input x and gives stage 3's output.
    __m128 f[NBR_STAGES - 1];
    auto step_all = [&](__m128 x) {
      __m128 v[NBR_STAGES] = {x, f[0], f[1]};
      step_stages<PLAIN>(s, t, v);
      f[0] = v[0];
      f[1] = v[1];
      return v[2];
    };
    f[0] = step(0, in(0));
    if (n > 1) {
      f[1] = step(1, f[0]);
      f[0] = step(0, in(1));
      // o: the next sample written out, two behind the next one read, so that each write
      // lands on samples already read.
      long o = 0;
      for (; o + 6 <= n; o += 4) {
        __m128 r0 = _mm_loadu_ps(q[0] + o + 2);
        __m128 r1 = _mm_loadu_ps(q[1] + o + 2);
        __m128 r2 = _mm_loadu_ps(q[2] + o + 2);
        __m128 r3 = _mm_loadu_ps(q[3] + o + 2);
        _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
        r0 = step_all(r0);
        r1 = step_all(r1);
        r2 = step_all(r2);
        r3 = step_all(r3);
        _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
        _mm_storeu_ps(q[0] + o, r0);
        _mm_storeu_ps(q[1] + o, r1);
        _mm_storeu_ps(q[2] + o, r2);
        _mm_storeu_ps(q[3] + o, r3);
      }
      for (; o + 2 < n; ++o) out(o, step_all(in(o + 2)));
      out(n - 2, step(2, f[1]));
    }
    out(n - 1, step(2, step(1, f[0])));
  });
}

[[gnu::flatten]] void DistoDspAmpTubeLanes::process_quad_lanes(TubeStageCore* const core[NBR_STAGES][4],
                                                               const TubeLaneTransfer transfer[NBR_STAGES][4],
                                                               float* const p[4], long nbr_spl) {
  TubeStageCore::Lanes s[NBR_STAGES] = {{core[0], 4}, {core[1], 4}, {core[2], 4}};
  const QuadTransfer t[NBR_STAGES] = {QuadTransfer(transfer[0]), QuadTransfer(transfer[1]), QuadTransfer(transfer[2])};
  // Where no lane of any stage is scaled the lookups alone, which give the same bits.
  if (t[0].is_plain() && t[1].is_plain() && t[2].is_plain()) {
    run_stages<true>(s, t, p, nbr_spl);
  } else {
    run_stages<false>(s, t, p, nbr_spl);
  }
}
