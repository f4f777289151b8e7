#include "grindace/DistoDspAmpTubeLanes.h"

#include "dsp/LanesInPlace.h"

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

// Each processor's do_process_block, the four side by side: the chunks, and the flushes at
// their ends, fall where they fall for each alone.
[[gnu::flatten]] void DistoDspAmpTubeLanes::process_quad_lanes(TubeStageCore* const core[NBR_STAGES][4],
                                                               const TubeLaneTransfer transfer[NBR_STAGES][4],
                                                               float* const p[4], long nbr_spl) {
  TubeStageCore::Lanes s[NBR_STAGES] = {{core[0], 4}, {core[1], 4}, {core[2], 4}};
  const QuadTransfer t[NBR_STAGES] = {QuadTransfer(transfer[0]), QuadTransfer(transfer[1]), QuadTransfer(transfer[2])};
  run_chunks(s, nbr_spl, [&](long pos, long n) {
    float* const q[4] = {p[0] + pos, p[1] + pos, p[2] + pos, p[3] + pos};
    dsp::run_lanes_in_place(q, 4, n, [&](__m128 x) { return s[2].step(s[1].step(s[0].step(x, t[0]), t[1]), t[2]); });
  });
}
