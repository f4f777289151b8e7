#pragma once
// What the "3x" processors of every algorithm share for the quad form: two bands' channel pairs
// (four processors) whose algorithms give their transfers as table lanes run as the four lanes
// of one vector, stage by stage, whatever their algorithms; others take the pairs' form.

#include "dsp/InterpFncFiniteAsym.h"
#include "grindace/DistoDspInterface.h"
#include "grindace/DistoDspValve.h"
#include "grindace/TubeStage.h"

#include <algorithm>

class DistoDspAmpTubeLanes : public DistoDspInterface {
public:
  static constexpr int NBR_STAGES = 3;

  // True when process_block_quad on these four (distinct) runs them as the lanes of one vector:
  // each a 3x processor whose algorithm has a table lane.
  static bool runs_as_lanes(DistoDspInterface* const d[4]);
  // The same for process_block_quad_pair on six: the six as the quad and a pair beside it.
  static bool runs_as_lanes_with_pair(DistoDspInterface* const d[6]);

protected:
  // Four stages' transfers side by side, each lane through its own table and, when scaled, its
  // headroom: lane k gives what stage k's transfer gives. A lane that is not scaled takes a
  // headroom of 1, whose scaling gives back its argument and its value bit for bit (neither is
  // ever a signalling NaN), so that no mask keeps the scaling off it.
  class QuadTransfer {
  public:
    // Lane k from *t[k], read where it is.
    explicit QuadTransfer(const TubeLaneTransfer* const (&t)[4])
    : _table({&t[0]->table, &t[1]->table, &t[2]->table, &t[3]->table}),
      _h(_mm_setr_ps(headroom(*t[0]), headroom(*t[1]), headroom(*t[2]), headroom(*t[3]))),
      _ih(_mm_setr_ps(headroom_inv(*t[0]), headroom_inv(*t[1]), headroom_inv(*t[2]), headroom_inv(*t[3]))),
      _plain(!t[0]->scaled && !t[1]->scaled && !t[2]->scaled && !t[3]->scaled) {}

    __m128 operator()(__m128 v) const {
      return DistoDspValve::shape_lanes(v, _h, _ih, _mm_setzero_ps(), [this](__m128 x) { return _table.eval(x); });
    }

    // The steps of operator(), for callers that interleave independent transfers: the
    // headroom scaling's argument, the table, and its value scaled back.
    DistoDspValve::ShapeArg arg(__m128 v) const { return DistoDspValve::shape_arg(v, _ih, _mm_setzero_ps()); }
    const dsp::InterpFncMixedLanes& table() const { return _table; }
    __m128 result(const DistoDspValve::ShapeArg& a, __m128 y) const { return DistoDspValve::shape_result(a, _h, y); }

    // True where no lane is scaled: the lookup alone then gives this transfer's bits (the
    // headroom scaling passes every lane through unchanged).
    bool is_plain() const { return _plain; }
    auto lookup() const {
      return [this](__m128 v) { return _table.eval(v); };
    }

    // run(t) with t this transfer, or where no lane is scaled the lookup alone.
    template <class Run>
    void with_plain_form(Run run) const {
      if (is_plain()) {
        run(lookup());
      } else {
        run(*this);
      }
    }

  private:
    static float headroom(const TubeLaneTransfer& t) { return t.scaled ? t.headroom : 1.0f; }
    static float headroom_inv(const TubeLaneTransfer& t) { return t.scaled ? t.headroom_inv : 1.0f; }

    dsp::InterpFncMixedLanes _table;
    __m128 _h;
    __m128 _ih;
    bool _plain;
  };

  // The run a block's stage states stay in registers over, between flushes of the input
  // low-passes' subnormal memories.
  static constexpr long CHUNK = 64;

  // The stages' filters and bias loops, and their algorithms' table lanes; false when the
  // algorithm has none.
  virtual bool use_lane_stages(TubeStageCore* (&core)[NBR_STAGES], TubeLaneTransfer (&transfer)[NBR_STAGES]) = 0;

  DistoDspAmpTubeLanes* do_use_tube_lanes() override { return this; }

  void do_process_block_quad(DistoDspInterface* const d[4], float* const p[4], long nbr_spl) override;
  void do_process_block_quad_pair(DistoDspInterface* const d[6], float* const p[6], long nbr_spl) override;

  // A block through the stages' lanes s (TubeStage::Pair or TubeStageCore::Lanes) in
  // chunks, run(pos, n) taking the chunk's n samples from pos; the input low-passes are flushed
  // at each chunk's end, as do_process_block flushes each processor's, and the state handed
  // back at the end.
  template <class S, int N, class Run>
  static void run_chunks(S (&s)[N], long nbr_spl, Run run) {
    for (long pos = 0; pos < nbr_spl; pos += CHUNK) {
      run(pos, std::min(CHUNK, nbr_spl - pos));
      for (S& st : s) st.kill_denormal_in();
    }
    for (S& st : s) st.store();
  }

private:
  // The stages and table lanes of the N processors d, when each is a distinct 3x processor
  // whose algorithm has a table lane.
  template <int N>
  static bool gather_stages(DistoDspInterface* const d[N], TubeStageCore* core[N][NBR_STAGES],
                            TubeLaneTransfer transfer[N][NBR_STAGES]);
  // Whether vector k of a run is plain, bit k of PLAIN.
  template <unsigned PLAIN>
  static constexpr bool is_plain(int k) {
    return ((PLAIN >> k) & 1u) != 0;
  }
  template <unsigned PLAIN, int N>
  static void step_stages(TubeStageCore::Lanes (&s)[N], const QuadTransfer (&t)[N], __m128 (&x)[N]);
  template <unsigned PLAIN, int N>
  static void run_stages(TubeStageCore::Lanes (&s)[N], const QuadTransfer (&t)[N], float* const p[], long nbr_spl);
  static void process_quad_lanes(TubeStageCore* const core[4][NBR_STAGES],
                                 const TubeLaneTransfer transfer[4][NBR_STAGES], float* const p[4], long nbr_spl);
  static void process_quad_pair_lanes(TubeStageCore* const core[6][NBR_STAGES],
                                      const TubeLaneTransfer transfer[6][NBR_STAGES], float* const p[6],
                                      long nbr_spl);
};
