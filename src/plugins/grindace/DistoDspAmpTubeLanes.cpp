#include "grindace/DistoDspAmpTubeLanes.h"

#include "dsp/InterpFncFiniteAsym.h"
#include "dsp/LanesInPlace.h"
#include "grindace/DistoDspValve.h"

#include <algorithm>

namespace {

// Four stages' transfers side by side, each lane through its own table and, when scaled, its
// headroom: lane k gives what stage k's transfer gives.
class QuadTransfer {
public:
  explicit QuadTransfer(const TubeLaneTransfer (&t)[4])
  : _table(tables(t)), _h(_mm_setr_ps(t[0].headroom, t[1].headroom, t[2].headroom, t[3].headroom)),
    _ih(_mm_setr_ps(t[0].headroom_inv, t[1].headroom_inv, t[2].headroom_inv, t[3].headroom_inv)),
    _plain(_mm_castsi128_ps(_mm_setr_epi32(plain(t[0]), plain(t[1]), plain(t[2]), plain(t[3])))) {}

  __m128 operator()(__m128 v) const {
    return DistoDspValve::shape_lanes(v, _h, _ih, _plain, [this](__m128 x) { return _table.eval(x); });
  }

private:
  static dsp::InterpFncMixedLanes tables(const TubeLaneTransfer (&t)[4]) {
    const dsp::InterpLaneTable tab[4] = {t[0].table, t[1].table, t[2].table, t[3].table};
    return dsp::InterpFncMixedLanes(tab);
  }
  static int plain(const TubeLaneTransfer& t) { return t.scaled ? 0 : -1; }

  dsp::InterpFncMixedLanes _table;
  __m128 _h;
  __m128 _ih;
  __m128 _plain;
};

}  // namespace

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
