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

void DistoDspAmpTubeLanes::Kept::give_back() {
  if (nbr == 0) return;
  const int nbr_lanes = (nbr == 6) ? NBR_LANES : (nbr == 4) ? NBR_STAGES : 2;
  for (int k = 0; k < nbr_lanes; ++k) s[k].store();
  for (int k = 0; k < nbr; ++k) t[k]->_held_by = nullptr;
  nbr = 0;
}

// The pair: its stages 1 and 2 as the four lanes of s[at], its stage 3 as lanes 0 and 1 of
// s[at + 1], whose lanes 2 and 3 hold zeros and are never written out (any table serves them).
bool DistoDspAmpTubeLanes::take_pair(Kept& r, int at, TubeStageCore* const core[][NBR_STAGES],
                                     const TubeLaneTransfer transfer[][NBR_STAGES]) {
  TubeStageCore* const c0[4] = {core[0][0], core[1][0], core[0][1], core[1][1]};
  TubeStageCore* const c1[2] = {core[0][2], core[1][2]};
  const TubeLaneTransfer* const t0[4] = {&transfer[0][0], &transfer[1][0], &transfer[0][1], &transfer[1][1]};
  const TubeLaneTransfer* const t1[4] = {&transfer[0][2], &transfer[1][2], &transfer[0][2], &transfer[1][2]};
  r.s[at].take(c0, 4);
  r.s[at + 1].take(c1, 2);
  r.q[at] = QuadTransfer(t0);
  r.q[at + 1] = QuadTransfer(t1);
  return r.q[at].is_plain() && r.q[at + 1].is_plain();
}

template <int N>
bool DistoDspAmpTubeLanes::take_run(DistoDspInterface* const d[N]) {
  static_assert(N == 2 || N == 4 || N == 6);
  // Each processor's stages settled first, wherever a run holds them (this one's own among
  // them: its Kept holds a run only with this processor first).
  for (int k = 0; k < N; ++k) {
    if (DistoDspAmpTubeLanes* const t = d[k]->use_tube_lanes()) t->settle();
  }
  _kept.give_back();
  TubeStageCore* core[N][NBR_STAGES];
  TubeLaneTransfer transfer[N][NBR_STAGES];
  if (!gather_stages<N>(d, core, transfer)) return false;
  Kept& r = _kept;
  if constexpr (N == 2) {
    r.quad_plain = false;
    r.pair_plain = take_pair(r, 0, core, transfer);
  } else {
    for (int st = 0; st < NBR_STAGES; ++st) {
      TubeStageCore* const c[4] = {core[0][st], core[1][st], core[2][st], core[3][st]};
      const TubeLaneTransfer* const tr[4] = {&transfer[0][st], &transfer[1][st], &transfer[2][st],
                                             &transfer[3][st]};
      r.s[st].take(c, 4);
      r.q[st] = QuadTransfer(tr);
    }
    r.quad_plain = r.q[0].is_plain() && r.q[1].is_plain() && r.q[2].is_plain();
  }
  if constexpr (N == 6) r.pair_plain = take_pair(r, 3, core + 4, transfer + 4);
  for (int k = 0; k < N; ++k) {
    r.d[k] = d[k];
    r.t[k] = d[k]->use_tube_lanes();
    r.t[k]->_held_by = &r;
  }
  r.nbr = N;
  return true;
}

// The ramp pairs' and ramp quads' runs (DistoDspAmpTubeRamp.cpp).
template bool DistoDspAmpTubeLanes::take_run<2>(DistoDspInterface* const d[2]);
template bool DistoDspAmpTubeLanes::take_run<4>(DistoDspInterface* const d[4]);

void DistoDspAmpTubeLanes::do_process_block_quad(DistoDspInterface* const d[4], float* const p[4], long nbr_spl) {
  if (nbr_spl <= 0 || !(_kept.holds(d, 4) || take_run<4>(d))) {
    DistoDspInterface::do_process_block_quad(d, p, nbr_spl);
    return;
  }
  process_quad_lanes(_kept, p, nbr_spl);
}

void DistoDspAmpTubeLanes::do_process_block_quad_pair(DistoDspInterface* const d[6], float* const p[6],
                                                      long nbr_spl) {
  if (nbr_spl <= 0 || !(_kept.holds(d, 6) || take_run<6>(d))) {
    DistoDspInterface::do_process_block_quad_pair(d, p, nbr_spl);
    return;
  }
  process_quad_pair_lanes(_kept, p, nbr_spl);
}

// One step of each of the N vectors of stages, vector k on x[k] (its output left there), their
// arithmetic interleaved part by part: the stages' bias loops are independent recursions, and
// their operations side by side give the pipeline work where one stage's alone would wait on
// its own chain. Each lookup's rows go straight into its cubic, so that the vectors' rows are
// not all held at once (more than the registers hold). Vector k with bit k of PLAIN set has no
// lane scaled: the lookups alone.
template <unsigned PLAIN, int N>
[[gnu::always_inline]] inline void DistoDspAmpTubeLanes::step_stages(TubeStageCore::Lanes* s, const QuadTransfer* t,
                                                                     __m128 (&x)[N]) {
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
[[gnu::always_inline]] inline void DistoDspAmpTubeLanes::run_stages(TubeStageCore::Lanes* s, const QuadTransfer* t,
                                                                    float* const p[], long nbr_spl) {
  static_assert(N == NBR_STAGES || N == NBR_STAGES + 2);
  constexpr bool PAIR = (N > NBR_STAGES);
  auto step = [&](int k, __m128 x) { return is_plain<PLAIN>(k) ? s[k].step(x, t[k].lookup()) : s[k].step(x, t[k]); };
  run_chunks<N>(s, nbr_spl, [&](long pos, long n) {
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
      step_stages<PLAIN, N>(s, t, v);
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

[[gnu::flatten]] void DistoDspAmpTubeLanes::process_quad_lanes(Kept& kept, float* const p[4], long nbr_spl) {
  // Where no lane of any stage is scaled the lookups alone, which give the same bits.
  if (kept.quad_plain) {
    run_stages<0x7, NBR_STAGES>(kept.s, kept.q, p, nbr_spl);
  } else {
    run_stages<0x0, NBR_STAGES>(kept.s, kept.q, p, nbr_spl);
  }
}

// Processors 0 to 3 as the quad, 4 and 5 as a pair beside it, every stage through its table lane.
[[gnu::flatten]] void DistoDspAmpTubeLanes::process_quad_pair_lanes(Kept& kept, float* const p[6], long nbr_spl) {
  // Where no lane of the quad's stages, or of the pair's, is scaled, their lookups alone, which
  // give the same bits.
  constexpr int N = Kept::NBR_LANES;
  if (kept.quad_plain && kept.pair_plain) {
    run_stages<0x1F, N>(kept.s, kept.q, p, nbr_spl);
  } else if (kept.quad_plain) {
    run_stages<0x07, N>(kept.s, kept.q, p, nbr_spl);
  } else if (kept.pair_plain) {
    run_stages<0x18, N>(kept.s, kept.q, p, nbr_spl);
  } else {
    run_stages<0x00, N>(kept.s, kept.q, p, nbr_spl);
  }
}
