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

namespace {

// The first n samples of the four buffers q as one vector a sample (lane k from q[k]), and back.
void to_sample_vectors(float* const q[4], long n, __m128* v) {
  long i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128 r0 = _mm_loadu_ps(q[0] + i);
    __m128 r1 = _mm_loadu_ps(q[1] + i);
    __m128 r2 = _mm_loadu_ps(q[2] + i);
    __m128 r3 = _mm_loadu_ps(q[3] + i);
    _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
    v[i] = r0;
    v[i + 1] = r1;
    v[i + 2] = r2;
    v[i + 3] = r3;
  }
  for (; i < n; ++i) v[i] = _mm_setr_ps(q[0][i], q[1][i], q[2][i], q[3][i]);
}

void from_sample_vectors(const __m128* v, long n, float* const q[4]) {
  long i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128 r0 = v[i];
    __m128 r1 = v[i + 1];
    __m128 r2 = v[i + 2];
    __m128 r3 = v[i + 3];
    _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
    _mm_storeu_ps(q[0] + i, r0);
    _mm_storeu_ps(q[1] + i, r1);
    _mm_storeu_ps(q[2] + i, r2);
    _mm_storeu_ps(q[3] + i, r3);
  }
  for (; i < n; ++i) {
    alignas(16) float y[4];
    _mm_store_ps(y, v[i]);
    for (int k = 0; k < 4; ++k) q[k][i] = y[k];
  }
}

}  // namespace

// Each processor's do_process_block, the four side by side: the chunks, and the flushes at
// their ends, fall where they fall for each alone. Each stage runs one sample behind the one
// before it: a step takes sample i into stage 1, stage 1's output for sample i - 1 into stage 2
// and stage 2's for i - 2 into stage 3, so that the three bias loops of a step depend on nothing
// of each other's and overlap in the pipeline.
[[gnu::flatten]] void DistoDspAmpTubeLanes::process_quad_lanes(TubeStageCore* const core[NBR_STAGES][4],
                                                               const TubeLaneTransfer transfer[NBR_STAGES][4],
                                                               float* const p[4], long nbr_spl) {
  TubeStageCore::Lanes s[NBR_STAGES] = {{core[0], 4}, {core[1], 4}, {core[2], 4}};
  const QuadTransfer t[NBR_STAGES] = {QuadTransfer(transfer[0]), QuadTransfer(transfer[1]), QuadTransfer(transfer[2])};
  auto run = [&](const auto& t0, const auto& t1, const auto& t2) {
    run_chunks(s, nbr_spl, [&](long pos, long n) {
      float* const q[4] = {p[0] + pos, p[1] + pos, p[2] + pos, p[3] + pos};
      // The chunk's samples, each stage 3 output written over the input it came from.
      __m128 v[CHUNK];
      to_sample_vectors(q, n, v);
      __m128 f0 = s[0].step(v[0], t0);
      if (n > 1) {
        __m128 f1 = s[1].step(f0, t1);
        f0 = s[0].step(v[1], t0);
        for (long i = 2; i < n; ++i) {
          const __m128 y = s[2].step(f1, t2);
          f1 = s[1].step(f0, t1);
          f0 = s[0].step(v[i], t0);
          v[i - 2] = y;
        }
        v[n - 2] = s[2].step(f1, t2);
      }
      v[n - 1] = s[2].step(s[1].step(f0, t1), t2);
      from_sample_vectors(v, n, q);
    });
  };
  // Where no lane of any stage is scaled the lookups alone, which give the same bits.
  if (t[0].is_plain() && t[1].is_plain() && t[2].is_plain()) {
    run(t[0].lookup(), t[1].lookup(), t[2].lookup());
  } else {
    run(t[0], t[1], t[2]);
  }
}
