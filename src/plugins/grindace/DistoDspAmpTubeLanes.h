#pragma once
// What the "3x" processors of every algorithm share for the quad form: two bands' channel pairs
// (four processors) whose algorithms give their transfers as table lanes run as the four lanes
// of one vector, stage by stage, whatever their algorithms; others take the pairs' form.

#include "dsp/InterpFncFiniteAsym.h"
#include "grindace/DistoDspInterface.h"
#include "grindace/DistoDspValve.h"
#include "grindace/TubeStage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

class DistoDspAmpTubeLanes : public DistoDspInterface {
public:
  static constexpr int NBR_STAGES = 3;

  // True when process_block_quad on these four (distinct) runs them as the lanes of one vector:
  // each a 3x processor whose algorithm has a table lane.
  static bool runs_as_lanes(DistoDspInterface* const d[4]);
  // The same for process_block_quad_pair on six: the six as the quad and a pair beside it.
  static bool runs_as_lanes_with_pair(DistoDspInterface* const d[6]);

  // The stages' gain for a pre-gain: its cube root, spread evenly (in dB) over the three.
  static float stage_gain(float gain) { return (gain > 0.0f) ? std::exp(std::log(gain) / 3.0f) : 0.0f; }

  // The longest ramp process_ramp_pair takes.
  static constexpr long MAX_RAMP = 64;
  // n samples (1 to MAX_RAMP) of a pre-gain ramp on a and b, in place, each sample j as
  // set_pre_gain(pre_end - (pos - 1 - j) pre_step) then process_sample give it on each, times
  // out_gain[j]; the stages are left with the last sample's gain. The two processors' stages run
  // as vector lanes, each sample's stage gain worked out once for both, and stay the lanes from
  // one call to the next on the same two (a run of blocks, as for the quad forms). False, with
  // nothing done but the stages settled, unless a and b are two distinct 3x processors whose
  // algorithms have table lanes.
  static bool process_ramp_pair(DistoDspInterface& a, DistoDspInterface& b, float* a_ptr, float* b_ptr, long n,
                                std::int64_t pos, float pre_end, float pre_step, const float* out_gain);

  // process_block_pair on a and b, their stages as the lanes of process_ramp_pair's run (stages 1
  // and 2 of both as the four lanes of one vector, stage 2 a sample behind, stages 3 as lanes 0
  // and 1 of another), held from one block to the next, in chunks whose ends flush the input
  // low-passes as each processor's do_process_block does. False, with nothing done but the
  // stages settled or held, unless a and b are two distinct 3x processors whose algorithms have
  // table lanes and whose six stages have one gain (the steps take it as a ramp's that stands
  // still).
  static bool process_pair_run(DistoDspInterface& a, DistoDspInterface& b, float* a_ptr, float* b_ptr, long nbr_spl);

  // The pre-gain ramps of two pairs as one run of four: pair c (processors d[2c] and d[2c + 1],
  // each pair ramping in step) ramps from position pos[c] to pre_end[c] by pre_step[c], its
  // outputs times out_gain[c][j].
  struct QuadRamps {
    std::int64_t pos[2];
    float pre_end[2];
    float pre_step[2];
    const float* out_gain[2];
  };
  // n samples (1 to MAX_RAMP) of the four in place, each pair as process_ramp_pair gives it,
  // their stages as the lanes of the quad form's run (held from one call to the next, as
  // process_block_quad holds them). False, with nothing done but the stages settled, unless the
  // four are distinct 3x processors whose algorithms have table lanes.
  static bool process_ramp_quad(DistoDspInterface* const d[4], float* const p[4], long n, const QuadRamps& r);

protected:
  // Four stages' transfers side by side, each lane through its own table and, when scaled, its
  // headroom: lane k gives what stage k's transfer gives. A lane that is not scaled takes a
  // headroom of 1, whose scaling gives back its argument and its value bit for bit (neither is
  // ever a signalling NaN), so that no mask keeps the scaling off it.
  class QuadTransfer {
  public:
    QuadTransfer() = default;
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
    __m128 _h = _mm_set1_ps(1.0f);
    __m128 _ih = _mm_set1_ps(1.0f);
    bool _plain = true;
  };

  // The run a block's stage states stay in registers over, between flushes of the input
  // low-passes' subnormal memories.
  static constexpr long CHUNK = 64;

  // The stages' filters and bias loops, and their algorithms' table lanes; false when the
  // algorithm has none.
  virtual bool use_lane_stages(TubeStageCore* (&core)[NBR_STAGES], TubeLaneTransfer (&transfer)[NBR_STAGES]) = 0;

  DistoDspAmpTubeLanes() { _family = Family::TUBE_LANES; }

  void do_process_block_quad(DistoDspInterface* const d[4], float* const p[4], long nbr_spl) override;
  void do_process_block_quad_pair(DistoDspInterface* const d[6], float* const p[6], long nbr_spl) override;

  // A block through the N stages' lanes s in chunks, run(pos, n) taking the chunk's n samples
  // from pos; the input low-passes are flushed at each chunk's end, as do_process_block flushes
  // each processor's. The state stays in the lanes.
  template <int N, class Run>
  static void run_chunks(TubeStageCore::Lanes* s, long nbr_spl, Run run) {
    for (long pos = 0; pos < nbr_spl; pos += CHUNK) {
      run(pos, std::min(CHUNK, nbr_spl - pos));
      for (int k = 0; k < N; ++k) s[k].kill_denormal_in();
    }
  }

  // Gives the stages their state back when a run of blocks holds them as lanes (see Kept):
  // every use of this processor's stages other than the quad forms' runs calls it first.
  void settle() const {
    if (_held_by != nullptr) _held_by->give_back();
  }

private:
  // A run of blocks of the same two processors (process_ramp_pair), four (process_block_quad) or
  // six (process_block_quad_pair), in the same order: their stages stay the lanes of the run's
  // vectors from one block to the next, gathered when the run starts and handed back by
  // give_back, at the first other use of any of them (settle), a run of another set or order,
  // or the destruction of one. The first processor's Kept holds the run.
  struct Kept {
    static constexpr int NBR_LANES = NBR_STAGES + 2;
    DistoDspInterface* d[6] = {};
    DistoDspAmpTubeLanes* t[6] = {};
    int nbr = 0;  // 2, 4 or 6 while it holds a run, else 0
    // The quad's stages 1 to 3 in s[0..2]; for six, the pair's in s[3] and s[4]
    // (process_quad_pair_lanes' layout); for two, the pair's in s[0] and s[1] (the same layout).
    TubeStageCore::Lanes s[NBR_LANES];
    QuadTransfer q[NBR_LANES];
    bool quad_plain = false;
    bool pair_plain = false;

    bool holds(DistoDspInterface* const dd[], int n) const {
      if (nbr != n) return false;
      for (int k = 0; k < n; ++k) {
        if (d[k] != dd[k]) return false;
      }
      return true;
    }
    void give_back();
  };

  // Starts a run of the N (2, 4 or 6) processors d on this one's Kept (this is d[0]); false, holding
  // nothing, unless each is a distinct 3x processor whose algorithm has a table lane.
  template <int N>
  bool take_run(DistoDspInterface* const d[N]);

  // Two processors' stages and table lanes (core[k], transfer[k]) taken into r as a pair at
  // s[at] and s[at + 1]; true when neither of its vectors is scaled.
  [[gnu::noinline]] static bool take_pair(Kept& r, int at, TubeStageCore* const core[][NBR_STAGES],
                                          const TubeLaneTransfer transfer[][NBR_STAGES]);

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
  static void step_stages(TubeStageCore::Lanes* s, const QuadTransfer* t, __m128 (&x)[N]);
  // One vector's step with its lanes' gains given, out of line: process_ramp_quad's steps before and
  // after its loop (the loop's own in line).
  [[gnu::noinline]] static __m128 ramp_step(TubeStageCore::Lanes& s, const QuadTransfer& t, __m128 x, __m128 gain);
  template <unsigned PLAIN, int N>
  static void run_stages(TubeStageCore::Lanes* s, const QuadTransfer* t, float* const p[], long nbr_spl);
  // n samples (1 to MAX_RAMP) of the run of two r in place, as process_ramp_pair gives them:
  // each step's gains from g, each output times out_gain.
  static void pair_steps(Kept& r, float* a_ptr, float* b_ptr, long n, const float* g, const float* out_gain);
  // A block of the run this Kept holds.
  static void process_quad_lanes(Kept& kept, float* const p[4], long nbr_spl);
  static void process_quad_pair_lanes(Kept& kept, float* const p[6], long nbr_spl);

  Kept _kept;
  mutable Kept* _held_by = nullptr;  // the run that holds this processor's stages, if any
};

inline DistoDspAmpTubeLanes* DistoDspInterface::use_tube_lanes() {
  return (_family == Family::TUBE_LANES) ? static_cast<DistoDspAmpTubeLanes*>(this) : nullptr;
}
